/*
 * Turns a text into a list of module widths and paints that list as filled rectangles. The
 * symbologies share one representation, in which even positions are bars and odd ones spaces, so
 * one element too many or too few inverts everything after it. EncodeBarcode picks a builder,
 * which checks its input before any table lookup, then adds guards and check values and keeps the
 * printable text. DrawBarcodeBars encodes, scales to whole pixels and paints; BarcodeTypeOf
 * separately maps a stored id to the kind and option that encoding expects.
 */
#include "forms/barcode.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "win/text.h"

namespace qvx::forms {
namespace {

constexpr int kQuietModules = 10;
constexpr int kWide = 3;  // wide elements of Code 39 and 2 of 5, in narrow modules

// The error pointer may be null, as it is when DrawBarcodeBars encodes; the empty result alone
// then signals the refusal.
std::optional<BarcodeSymbol> refuse(std::string* error, std::string reason)
{
    if (error) *error = std::move(reason);
    return std::nullopt;
}

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Appends widths written as a digit string ("2331112").
void appendWidths(std::vector<int>& out, std::string_view widths)
{
    for (char c : widths) out.push_back(c - '0');
}

// Appends elements written as narrow/wide marks ('w' wide).
void appendNarrowWide(std::vector<int>& out, std::string_view marks, int wide = kWide)
{
    for (char c : marks) out.push_back(c == 'w' ? wide : 1);
}

// ------------------------------------------------------------------ Code 39

constexpr std::string_view kCode39Chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

// Nine elements per character (bar first), 1 marks a wide one; '*' is the
// start and stop character.
constexpr std::array<const char*, 44> kCode39Patterns = {
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000", "000100101", "100100100",
    "001100100", "100001001", "001001001", "101001000", "000011001", "100011000", "001011000", "000001101", "100001100",
    "001001100", "000011100", "100000011", "001000011", "101000010", "000010011", "100010010", "001010010", "000000111",
    "100000110", "001000110", "000010110", "110000001", "011000001", "111000000", "010010001", "110010000", "011010000",
    "010000101", "110000100", "011000100", "010101000", "010100010", "010001010", "000101010", "010010100"};

// A character has nine elements and so ends on a bar. The gap makes ten, which puts the next
// character's first element on an even position, a bar again.
void appendCode39(std::vector<int>& out, std::size_t index)
{
    if (!out.empty()) out.push_back(1);  // the narrow gap between characters
    for (const char* p = kCode39Patterns[index]; *p; ++p) out.push_back(*p == '1' ? kWide : 1);
}

std::optional<BarcodeSymbol> code39(std::string_view text, int option, std::string* error)
{
    std::string data = asciiUpper(text);
    // The '*' is not among the 43 characters and is refused too, so data cannot hold a stop
    // character. After this loop every find yields a valid pattern index.
    for (char c : data)
        if (kCode39Chars.find(c) == std::string_view::npos)
            return refuse(error, std::string("Das Zeichen \"") + c + "\" ist in Code 39 nicht darstellbar.");
    if (option & kBarcodeCheckChar) data += Code39CheckChar(data);
    BarcodeSymbol s;
    appendCode39(s.widths, 43);
    for (char c : data) appendCode39(s.widths, kCode39Chars.find(c));
    appendCode39(s.widths, 43);
    s.text = data;
    return s;
}

// ------------------------------------------------------------------ Interleaved 2 of 5

constexpr std::array<const char*, 10> k2of5Patterns = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                                       "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};

int wideOf(int option) { return option & kBarcodeWideTwice ? 2 : kWide; }

std::optional<BarcodeSymbol> interleaved2of5(std::string_view text, int option, std::string* error)
{
    if (!allDigits(text)) return refuse(error, "Interleaved 2 of 5 nimmt nur Ziffern auf.");
    std::string data(text);
    const int wide = wideOf(option);
    // The check digit comes before the padding because it changes whether the count is even: "12"
    // sums to 2*3 + 1*1 = 7, giving check digit 3, and "123" is then padded to "0123".
    if (option & kBarcodeCheckChar) data += static_cast<char>('0' + Modulo10CheckDigit(data));
    if (data.size() % 2) data.insert(0, "0");
    BarcodeSymbol s;
    appendNarrowWide(s.widths, "nnnn", wide);
    for (std::size_t i = 0; i < data.size(); i += 2) {
        const char* bars = k2of5Patterns[data[i] - '0'];
        const char* spaces = k2of5Patterns[data[i + 1] - '0'];
        // The first digit of a pair sets the five bars, the second the five spaces between them,
        // hence the even digit count. A pair adds ten elements, so whatever follows starts on a
        // bar.
        for (int k = 0; k < 5; ++k) {
            s.widths.push_back(bars[k] == 'w' ? wide : 1);
            s.widths.push_back(spaces[k] == 'w' ? wide : 1);
        }
    }
    appendNarrowWide(s.widths, "wnn", wide);
    s.text = data;
    return s;
}

// ------------------------------------------------------------------ EAN

// Set A (odd parity) of a digit: space, bar, space, bar. Set C is the same
// widths starting with a bar, set B the widths reversed.
constexpr std::array<const char*, 10> kEanWidths = {"3211", "2221", "2122", "1411", "1132",
                                                    "1231", "1114", "1312", "1213", "3112"};
// Sets of the six left digits of EAN-13 by the leading digit ('B' even parity).
constexpr std::array<const char*, 10> kEanParity = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                                    "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

// The same widths serve both halves because the position decides the colour: after the three guard
// elements a digit starts on a space, after the five centre elements on a bar.
void appendEanDigit(std::vector<int>& out, char digit, bool reversed)
{
    std::string w = kEanWidths[digit - '0'];
    if (reversed) std::reverse(w.begin(), w.end());
    appendWidths(out, w);
}

std::optional<BarcodeSymbol> ean(std::string_view text, std::size_t length, std::string* error)
{
    const std::string name = length == 13 ? "EAN-13" : "EAN-8";
    if (!allDigits(text) || (text.size() != length && text.size() != length - 1))
        return refuse(
            error, name + " braucht " + std::to_string(length - 1) + " oder " + std::to_string(length) + " Ziffern.");
    std::string data(text.substr(0, length - 1));
    // The check digit is computed even when the caller supplied one, so the two can be compared
    // below: "400638133393" sums to 89, which gives 1, and a thirteenth digit must then be 1.
    data += static_cast<char>('0' + Modulo10CheckDigit(data));
    if (text.size() == length && text.back() != data.back())
        return refuse(error, "Die Prüfziffer des " + name + "-Codes " + std::string(text) + " ist falsch.");
    // EAN-13 encodes its first digit in the parity of the left half.
    const std::string_view parity = length == 13 ? kEanParity[data[0] - '0'] : "AAAA";
    // The leading digit of EAN-13 gets no bars of its own, which leaves six digits per half; EAN-8
    // has four. The view points into data, which must not change from here on.
    const std::string_view digits = length == 13 ? std::string_view(data).substr(1) : std::string_view(data);
    const std::size_t half = digits.size() / 2;
    BarcodeSymbol s;
    appendWidths(s.widths, "111");
    for (std::size_t i = 0; i < half; ++i) appendEanDigit(s.widths, digits[i], parity[i] == 'B');
    appendWidths(s.widths, "11111");
    for (std::size_t i = half; i < digits.size(); ++i) appendEanDigit(s.widths, digits[i], false);
    appendWidths(s.widths, "111");
    s.text = data;
    return s;
}

// ------------------------------------------------------------------ Code 128

constexpr std::array<const char*, 107> kCode128Patterns = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

// These values index kCode128Patterns as data values do. Their meaning depends on the active set:
// 99 switches to set C from A or B, but within set C it is the digit pair 99.
enum : int {
    kCodeC = 99,
    kCodeB = 100,
    kCodeA = 101,
    kFnc1 = 102,
    kStartA = 103,
    kStartB = 104,
    kStartC = 105,
    kStop = 106
};

std::size_t digitRun(std::string_view text, std::size_t from)
{
    std::size_t n = 0;
    while (from + n < text.size() && text[from + n] >= '0' && text[from + n] <= '9') ++n;
    return n;
}

// Code values of the text: set C for digit runs of four or more (the
// whole text when it is an even run of two or more), set A where control
// characters come, else set B.
std::vector<int> code128Values(std::string_view text, bool fnc1)
{
    std::vector<int> v;
    int set = 0;  // kCodeA, kCodeB or kCodeC once started
    // The first call writes a start code, later ones a switch code, and only when the set changes.
    // The size test holds only right after the start code, so FNC1 is written once.
    auto use = [&](int wanted) {
        if (set == wanted) return;
        v.push_back(set == 0 ? (wanted == kCodeA ? kStartA : wanted == kCodeB ? kStartB : kStartC) : wanted);
        set = wanted;
        if (fnc1 && v.size() == 1) v.push_back(kFnc1);
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t run = digitRun(text, i);
        // Once set C is active, two digits are enough to stay in it. The whole-text test can hold
        // only at position 0, because the run is counted from i.
        const bool packed = run >= 4 || (run == text.size() && run >= 2 && run % 2 == 0) || (set == kCodeC && run >= 2);
        // "12345" becomes start B, 17 for the '1', switch 99, then 23 and 45. Spending the odd
        // digit first leaves an even run for set C.
        if (packed && run % 2 == 1 && set != kCodeC) {
            // An odd run: its first digit in the text set, the rest in pairs.
            use(set == kCodeA ? kCodeA : kCodeB);
            v.push_back(text[i++] - 32);
            continue;
        }
        if (packed && run >= 2) {
            use(kCodeC);
            v.push_back((text[i] - '0') * 10 + (text[i + 1] - '0'));
            i += 2;
            continue;
        }
        // Characters 32 to 95 exist in both text sets, so an active set A is kept for them; from
        // 96 on only set B will do.
        const int c = static_cast<unsigned char>(text[i]);
        if (c < 32)
            use(kCodeA);
        else if (c >= 96 || set != kCodeA)
            use(kCodeB);
        // Tab (9) becomes 73 in set A, while 'A' (65) is 33 in either text set.
        v.push_back(c < 32 ? c + 64 : c - 32);
        ++i;
    }
    if (v.empty()) use(kCodeB);
    return v;
}

std::optional<BarcodeSymbol> code128(std::string_view text, bool fnc1, std::string* error)
{
    // A larger byte could give a value past the end of the pattern table, so it is refused before
    // encoding. The cast matters where char is signed.
    for (char c : text)
        if (static_cast<unsigned char>(c) > 127) return refuse(error, "Code 128 nimmt nur ASCII-Zeichen auf.");
    if (text.empty()) return refuse(error, "Ein leerer Text ergibt keinen Barcode.");
    std::vector<int> values = code128Values(text, fnc1);
    // The start code counts once and each later value is weighted by its position, FNC1 included.
    // For "1234": 105 + 12*1 + 34*2 = 185, and 185 mod 103 is 82. The stop code takes no part.
    int sum = values[0];
    for (std::size_t i = 1; i < values.size(); ++i) sum += values[i] * static_cast<int>(i);
    values.push_back(sum % 103);
    values.push_back(kStop);
    BarcodeSymbol s;
    for (int value : values) appendWidths(s.widths, kCode128Patterns[value]);
    s.text = std::string(text);
    return s;
}

}  // namespace

int BarcodeSymbol::modules() const { return std::accumulate(widths.begin(), widths.end(), 0); }

// Expects digits only, without the check digit itself. The last digit weighs 3 whatever the
// length, and the outer modulo turns the 10 left by a sum such as 90 into 0.
int Modulo10CheckDigit(std::string_view digits)
{
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) sum += (digits[digits.size() - 1 - i] - '0') * (i % 2 == 0 ? 3 : 1);
    return (10 - sum % 10) % 10;
}

// The text must hold only characters of kCode39Chars, which code39 ensures beforehand; there is no
// error path here.
char Code39CheckChar(std::string_view text)
{
    int sum = 0;
    for (char c : text) sum += static_cast<int>(kCode39Chars.find(c));
    return kCode39Chars[sum % 43];
}

// Only Interleaved 2 of 5 and Code 39 receive the option bits. Industrial 2 of 5 has no case and
// ends in the refusal below, as kind 0 does.
std::optional<BarcodeSymbol> EncodeBarcode(int kind, std::string_view text, int option, std::string* error)
{
    switch (kind) {
    case kBarcodeInterleaved2of5: return interleaved2of5(text, option, error);
    case kBarcodeCode39: return code39(text, option, error);
    case kBarcodeEan8: return ean(text, 8, error);
    case kBarcodeEan13: return ean(text, 13, error);
    case kBarcodeGs1_128: return code128(text, true, error);
    case kBarcodeCode128: return code128(text, false, error);
    }
    return refuse(error, "Die Barcodeart " + std::to_string(kind) + " ist unbekannt.");
}

BarcodeType BarcodeTypeOf(int id)
{
    // The older ids 1 to 6 and the same with 128 added.
    static constexpr int kOlder[] = {kBarcodeEan8, kBarcodeEan13, kBarcodeGs1_128, kBarcodeInterleaved2of5,
                                     kBarcodeIndustrial2of5, kBarcodeCode39};
    const int low = id & 0x7F;
    // The low seven bits alone do not decide: 257 also leaves 1, but is neither 1 nor 129 and so
    // goes on to the range below. Both 1 and 129 mean EAN-8, yet only 1 is reported as legacy.
    if ((id == low || id == low + 128) && low >= 1 && low <= 6) return {kOlder[low - 1], id == low, 0};
    if (id == 16) return {kBarcodeInterleaved2of5, false, kBarcodeWideTwice};
    // The kind is not checked here: id 300 yields kind 44, which EncodeBarcode refuses. GS1-128 is
    // 272 in this range, since a plain 16 was taken above.
    if (id >= 257 && id <= 511) {
        const int kind = id - 256;
        return {kind, kind == kBarcodeEan8 || kind == kBarcodeEan13 || kind == kBarcodeGs1_128, 0};
    }
    return {};
}

void DefaultBarcodeSize(int id, int& width, int& height)
{
    width = height = 100;
    if (id == 1 || id == 129) width = 218, height = 150;
    if (id == 2 || id == 130) width = 305, height = 150;
}

std::vector<BarcodeChoice> BarcodeTypeChoices()
{
    std::vector<BarcodeChoice> list{{0, "Kein Barcode"}};
    const BarcodeChoice kinds[] = {{kBarcodeInterleaved2of5, "Code 2OF5 Interleaved"},
                                   {kBarcodeCode39, "Code 39"},
                                   {kBarcodeEan8, "EAN8"},
                                   {kBarcodeEan13, "EAN13"},
                                   {kBarcodeGs1_128, "EAN128"},
                                   {kBarcodeCode128, "Code 128"}};
    // The ids offered are those BarcodeTypeOf reads back: 259 returns as kind 3.
    for (const BarcodeChoice& k : kinds) {
        list.push_back({256 + k.id, k.name});
        if (k.id == kBarcodeInterleaved2of5) list.push_back({16, "Code 2OF5 German Parcel"});
    }
    return list;
}

bool DrawBarcodeBars(FormPainter& painter, const BarcodeItem& item)
{
    std::optional<BarcodeSymbol> symbol = EncodeBarcode(item.kind, item.text, item.option);
    if (!symbol) return false;
    const int total = symbol->modules() + 2 * kQuietModules;
    const int width = item.right - item.left, height = item.bottom - item.top;
    // Rounding down gives every module the same whole number of pixels. EAN-13 has 95 modules, 115
    // with its margins: 300 pixels give 2 each, and fewer than 115 give 0, which is refused.
    const int module = width / total;
    if (module < 1 || height < 1) return false;
    // The text line below the bars, in 8 pt, when it leaves the bars two
    // thirds of the height.
    LogFont font;
    font.setFace("Arial");
    // At 600 dpi the font height is 66 pixels and the text line takes 79, so the text appears from
    // a rectangle height of 237 pixels.
    font.height = -(painter.dpiY() * 8 / 72);
    const int textHeight = -font.height * 6 / 5;
    const bool withText = height >= 3 * textHeight;
    const int barsBottom = item.bottom - (withText ? textHeight : 0);
    // Pixels left over by the rounding are split between the sides: 300 - 230 leaves 70, so the
    // first bar starts 35 + 20 = 55 pixels in.
    int x = item.left + (width - total * module) / 2 + kQuietModules * module;
    const Brush black{0, 0, rgb(0, 0, 0)};
    for (std::size_t i = 0; i < symbol->widths.size(); ++i) {
        const int w = symbol->widths[i] * module;
        if (i % 2 == 0) painter.drawRect(x, item.top, x + w, barsBottom, nullptr, black);
        x += w;
    }
    if (withText) {
        TextItem t;
        t.font = font;
        t.text = symbol->text;
        t.fieldX = item.left;
        t.fieldWidth = width;
        t.x = item.left + (width - painter.textWidth(font, t.text)) / 2;
        // Raising the baseline by the descent keeps descenders inside the rectangle.
        t.baseline = item.bottom - painter.metrics(font).descent;
        painter.drawText(t);
    }
    return true;
}

}  // namespace qvx::forms
