// Bank-file fields, the recursive modulo-10 check digit and the digit helpers.
#include "KtZvk/fields.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "KtZvk/module_instance.h"
#include "KtZvk/payment_constants.h"
#include "ids/KtZvk.h"
#include "utils/codepage.h"
#include "utils/currency.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktzvk {

namespace {

// The published table of the recursive modulo-10 check digit: row r is
// "0946827135" rotated left by r places; the carry after digit d is the
// digit at position d of the row of the carry before.
constexpr char kMod10Reihe[] = "0946827135";

// Adding the carry to the index replaces the rotated rows. From carry 0, digit 1 reads index 1 and
// gives 9; digit 2 then reads (9 + 2) % 10 = 1 and gives 9 again.
int mod10Carry(int carry, int digit) { return kMod10Reihe[(carry + digit) % 10] - '0'; }

// The outer % 10 turns carry 0 into "0" instead of 10. The digits "12" leave carry 9, so their
// check digit is "1".
char mod10Check(int carry) { return static_cast<char>('0' + (10 - carry) % 10); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string onlyDigits(const std::string& text) { return NurZiffern(text); }

// Upper case in the ANSI code page: a-z and the Latin-1 letters from 0xE0
// (ß and ÿ stay).
unsigned char ansiUpper(unsigned char c)
{
    // Upper and lower case lie 32 apart in both ranges. 0xF7 is the division sign within the
    // letter range and must not be shifted.
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    return c;
}

// The bank character of one ANSI character (0 for the umlauts and ß, which
// the caller handles).
char bankChar(unsigned char c)
{
    // Expects ansiUpper to have run: a lower-case letter would end in the default and become a
    // blank. Each character yields one byte, so only the expansion of umlauts can lengthen a text.
    if (c == ' ' || c == '$' || c == '%' || c == '&' || c == '*' || c == '+' || c == ',' || c == '-' || c == '.' ||
        c == '/' || isDigit(static_cast<char>(c)) || (c >= 'A' && c <= 'Z'))
        return static_cast<char>(c);
    switch (c) {
    case '!': case ':': case ';': case '?': return '.';
    case '"': case '\'': return ' ';
    case '#': return '+';
    case '(': case ')': case '[': case '\\': case ']': case '{': case '|': case '}': return '/';
    case '<': case '=': case '>': return '-';
    case '@': case 0xC0: case 0xC1: case 0xC2: case 0xC3: case 0xC5: case 0xC6: return 'A';
    case 0xC7: return 'C';
    case 0xC8: case 0xC9: case 0xCA: case 0xCB: return 'E';
    case 0xCC: case 0xCD: case 0xCE: case 0xCF: return 'I';
    case 0xD2: case 0xD3: case 0xD4: case 0xD5: return 'O';
    case 0xD9: case 0xDA: case 0xDB: return 'U';
    case 0xC4: case 0xD6: case 0xDC: case 0xDF: return 0;
    default: return ' ';
    }
}

// The translation into the bank character set (single bytes of the ANSI code
// page, umlauts still as such unless expanded or coded).
std::string translate(const std::string& ansi, std::size_t width, bool keepUmlauts, bool codedUmlauts)
{
    // Three ways for umlauts: coded bytes, kept as they are, or expanded. A character without a
    // counterpart has become a blank by then.
    std::string out;
    // The spare places of the field, signed because the count runs below zero once they are used
    // up. "MÜLLER" in 7 places has one spare and becomes "MUELLER"; in 6 places it has none and
    // becomes "MULLER". The result therefore never outgrows a field that holds the original.
    long room = static_cast<long>(width) - static_cast<long>(ansi.size());
    for (char ch : ansi) {
        const unsigned char c = ansiUpper(static_cast<unsigned char>(ch));
        const char mapped = bankChar(c);
        if (mapped) {
            out += mapped;
            continue;
        }
        const bool sharpS = c == 0xDF;
        const char first = sharpS ? 'S' : c == 0xC4 ? 'A' : c == 0xD6 ? 'O' : 'U';
        const char second = sharpS ? 'S' : 'E';
        // The coded set has no byte for ß here, so it drops through to the expansion and becomes
        // "SS", or "S" when no place is spare.
        if (codedUmlauts && !sharpS) {
            out += static_cast<char>(c == 0xC4 ? 0xE8 : c == 0xD6 ? 0xEE : 0xF4);
            continue;
        }
        if (keepUmlauts && !codedUmlauts) {
            out += static_cast<char>(c);
            continue;
        }
        // Expanded while there is room; each one uses up a place of it.
        out += first;
        if (room > 0) out += second;
        --room;
    }
    return out;
}

// The characters kept above 127 in code page 850.
void toOem(std::string& text)
{
    // Only these four can stand above 127 after translate with kept umlauts; the other accented
    // letters have already become ASCII. Running it before translate would hide the umlauts from
    // bankChar.
    for (char& ch : text) {
        switch (static_cast<unsigned char>(ch)) {
        case 0xC4: ch = static_cast<char>(0x8E); break;
        case 0xD6: ch = static_cast<char>(0x99); break;
        case 0xDC: ch = static_cast<char>(0x9A); break;
        case 0xDF: ch = static_cast<char>(0xE1); break;
        default: break;
        }
    }
}

// Number of characters of a UTF-8 text.
std::size_t utf8Length(const std::string& text)
{
    // Counts the bytes that start a character; continuation bytes have the bits 10 in front and
    // are skipped. "Ü" takes two bytes and counts as 1.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string utf8Prefix(const std::string& text, std::size_t characters)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Stops at the first byte of the character after the last wanted one, so the cut never
        // falls inside a sequence. The counter rises only on starting bytes; a shorter text comes
        // back whole.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && count++ == characters) return text.substr(0, i);
    }
    return text;
}

// The common case of a text of ASCII characters only, translated straight
// into the field with the same result as the general path; false (field
// untouched) for any other text.
bool asciiText(char* field, int width, const char* text, char fill)
{
    // The scan for non-ASCII bytes must finish before memset, because the caller goes on to the
    // general path with an untouched field. Text beyond the width is cut from the end, even when
    // right-aligned, just as utf8Prefix does in SetStr.
    const std::size_t w = static_cast<std::size_t>(width < 0 ? -width : width);
    std::size_t n = 0;
    for (; text[n]; ++n)
        if (static_cast<unsigned char>(text[n]) >= 0x80) return false;
    n = std::min(n, w);
    std::memset(field, fill, w);
    char* out = width > 0 ? field : field + (w - n);
    for (std::size_t i = 0; i < n; ++i) out[i] = bankChar(ansiUpper(static_cast<unsigned char>(text[i])));
    return true;
}

}  // namespace

int SetStr(char* field, int width, int valueType, const void* value, char fill, const char* fieldName,
           std::string* log, bool digitsOnly, int fieldKind, bool expandUmlauts)
{
    if (!value || !field) return 0;
    const std::size_t w = static_cast<std::size_t>(width < 0 ? -width : width);
    // The limit of 199 must match the one in the switch below; otherwise wide ASCII fields would
    // be written here while others are refused.
    if (valueType == QVT_TEXT && w <= 199 && asciiText(field, width, static_cast<const char*>(value), fill)) return 1;
    std::string work;
    switch (valueType) {
    case QVT_CURRENCY: {
        char text[qvx::kCurrTextSize] = {};
        currtoa(*static_cast<const tagCY*>(value), text);
        work = text;
        // Cuts the last two characters without rounding, so 12,3456 becomes 12,34. With digitsOnly
        // that leaves "1234"; a minus sign is lost along with the separator.
        if (work.size() >= 2) work.resize(work.size() - 2);
        if (digitsOnly) work = onlyDigits(work);
        break;
    }
    case QVT_TEXT:
        if (w > 199) {
            if (fieldName && log) *log += Formatted(ids::KtZvk::sFeldZuLang, fieldName, static_cast<const char*>(value),
                                                    static_cast<int>(w));
            LogMsg(-1, "Eingangsstring kann nicht durch den Buffer von SetStr() aufgenommen werden!");
            return 0;
        }
        // A text is cut to the field here, so the length check after the switch can refuse only
        // the other types. Callers that must not lose characters have to check beforehand, as
        // SchreibeGruppe does.
        work = utf8Prefix(static_cast<const char*>(value), w);
        break;
    case QVT_DATE: {
        const auto* date = static_cast<const tagKDATE*>(value);
        char text[16];
        std::snprintf(text, sizeof text, "%02d%02d%02d", date->year % 100, date->month, date->day);
        work = text;
        break;
    }
    default: {
        // ValueToStr gets no buffer size, so its result has to fit these 256 bytes.
        char text[256] = {};
        ValueToStr(valueType, value, text);
        work = text;
        break;
    }
    }
    // Measured in characters, not bytes, because each one becomes a single byte in the bank file.
    // The check stands before memset so that a refused value leaves the field untouched.
    if (utf8Length(work) > w) {
        if (fieldName && log) *log += Formatted(ids::KtZvk::sWertZuLang, fieldName, static_cast<int>(w));
        return 0;
    }
    std::memset(field, fill, w);
    // An empty value is a success: the field then consists of fill characters only.
    if (work.empty()) return 1;

    const bool coded = fieldKind == kFeldSAD || fieldKind == kFeldBAD;
    // Expansion wins over the coded kinds: with expandUmlauts set, even kFeldSAD and kFeldBAD get
    // "AE" instead of a coded byte.
    const bool expand =
        expandUmlauts || fieldKind == kFeldDtaCH || fieldKind == kFeldVesr042 || fieldKind == kFeldLSV;
    std::string bank = translate(qvx::utf8ToCp1252(work), w, !expand, coded && !expand);
    if (!coded) toOem(bank);
    bank.resize(std::min(bank.size(), w));
    // A negative width moves the start so that the text ends at the last byte. Exactly bank.size()
    // bytes are copied, without a terminator, since the next field may follow directly.
    std::memcpy(width > 0 ? field : field + (w - bank.size()), bank.data(), bank.size());
    return 1;
}

std::size_t Utf8Laenge(const std::string& text) { return utf8Length(text); }

// A start beyond the end gives an empty text: the head is then the whole text, and substr at its
// very end is allowed.
std::string Utf8Teil(const std::string& text, std::size_t from, std::size_t count)
{
    const std::string head = utf8Prefix(text, from);
    return utf8Prefix(text.substr(head.size()), count);
}

// Keeps the first max digits and skips everything else, so "12-34" with max 3 gives "123".
std::string NurZiffern(const std::string& text, std::size_t max)
{
    std::string digits;
    for (char c : text)
        if (isDigit(c) && digits.size() < max) digits += c;
    return digits;
}

// The line must already reach to at plus the width, as the bytes are written in place without a
// check. The length is compared in bytes, so an umlaut counts as two.
void SchreibeGruppe(std::string& line, std::size_t at, int width, const std::string& text, char fill)
{
    // A cut number would print a wrong one: the group stays blank instead.
    if (text.size() > static_cast<std::size_t>(width < 0 ? -width : width)) return;
    SetStr(line.data() + at, width, QVT_TEXT, text.c_str(), fill, nullptr, nullptr, false, kFeldStandard, false);
}

// The loop leaves out the last character, which is only compared: "121" passes because "12" yields
// "1". A non-digit at the end can never equal the check digit, and a lone "0" passes.
int Modulo10(const char* digits)
{
    if (!digits || !*digits) return 0;
    const std::size_t n = std::strlen(digits);
    int carry = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (!isDigit(digits[i])) return 0;
        carry = mod10Carry(carry, digits[i] - '0');
    }
    return mod10Check(carry) == digits[n - 1] ? 1 : 0;
}

// Only a null or empty text gives 0xAD. A text without digits leaves carry 0 and answers "0".
char Mod10Gen(const char* text)
{
    if (!text || !*text) return static_cast<char>(0xAD);
    int carry = 0;
    for (const char* p = text; *p; ++p)
        if (isDigit(*p)) carry = mod10Carry(carry, *p - '0');
    return mod10Check(carry);
}

int KtoPump(char* account)
{
    if (!account || std::strlen(account) < 6) return 1;
    const std::string digits = onlyDigits(account);
    std::string rest = digits.size() > 2 ? digits.substr(2) : "";
    // Behind the two leading digits come seven places, filled with zeros in front: "80-1234-5"
    // becomes "800012345". Surplus digits are dropped from the front of this part, and an account
    // already in nine digits comes out unchanged.
    if (rest.size() > 7) rest = rest.substr(rest.size() - 7);
    const std::string pumped = digits.substr(0, std::min<std::size_t>(2, digits.size())) +
                               std::string(7 - rest.size(), '0') + rest;
    std::memcpy(account, pumped.c_str(), pumped.size() + 1);
    return 1;
}

int KtoPack(char* account)
{
    if (!account || std::strlen(account) < 9) return 0;
    const std::string in(account, 9);
    account[2] = '-';
    // The middle number has up to six digits: all of the third to eighth.
    std::string middle = in.substr(2, 6);
    // With nothing but zeros the search finds no position, and the min erases the whole text,
    // which the next line turns into 0. "800012345" has the middle "001234" and becomes
    // "80-1234-5".
    middle.erase(0, std::min(middle.find_first_not_of('0'), middle.size()));
    if (middle.empty()) return 0;
    const std::string packed = in.substr(0, 2) + "-" + middle + "-" + in[8];
    // The result can be longer than the input: "801234567" becomes "80-123456-7", so the buffer
    // needs 12 bytes.
    std::memcpy(account, packed.c_str(), packed.size() + 1);
    return 1;
}

int ErsteNullenRaus(const char** text)
{
    if (!text || !*text) return 1;
    // Skips every character other than 1 to 9, not just zeros: "00-120" ends up at "120". The
    // pointer moves within the caller's text; nothing is copied.
    const char* p = *text;
    while (*p && !(*p >= '1' && *p <= '9')) ++p;
    *text = p;
    return 1;
}

int JJMMTTtoDate(tagKDATE* date, const char* yymmdd)
{
    // Does plain arithmetic on the characters without checking them, so the caller must supply six
    // digits.
    auto two = [&](int at) { return (yymmdd[at] - '0') * 10 + (yymmdd[at + 1] - '0'); };
    const int year = two(0);
    date->day = static_cast<BYTE>(two(4));
    date->month = static_cast<BYTE>(two(2));
    date->year = static_cast<WORD>(year <= 94 ? 2000 + year : 1900 + year);
    return 1;
}

int BetragFormat(char* out, const char* digits, int count, bool withComma)
{
    if (!out) return 0;
    // The zero amount is written first, so out is usable even when the answer is 0. It needs room
    // for count + 2 bytes, and at least 5.
    std::strcpy(out, withComma ? "0,00" : "00");
    if (!digits || count < 1) return 0;
    // digits must be zero-terminated even when count is smaller, because strlen reads to its end.
    // "000012345" becomes "123,45" with comma, and "5" becomes "0,05".
    std::string d(digits, std::min<std::size_t>(static_cast<std::size_t>(count), std::strlen(digits)));
    while (d.size() > 1 && d[0] == '0') d.erase(0, 1);
    std::string text;
    if (d.size() >= 3)
        text = withComma ? d.substr(0, d.size() - 2) + "," + d.substr(d.size() - 2) : d;
    else if (d.size() == 2)
        text = withComma ? "0," + d : d;
    else
        text = withComma ? "0,0" + d : "0" + d;
    std::strcpy(out, text.c_str());
    return 1;
}

int ZeichenRaus(char* text)
{
    if (!text) return 1;
    // Writing never overtakes reading, so the text can be packed in its own buffer.
    char* to = text;
    for (const char* p = text; *p; ++p)
        if (isDigit(*p)) *to++ = *p;
    *to = 0;
    return 1;
}

int ClsZeichenRaus(std::string* text)
{
    // Only the first 51 bytes are looked at; digits behind them are lost.
    if (text) *text = onlyDigits(text->substr(0, 51));
    return 1;
}

int Anfuegen(char* list, const char* text, int maxLength)
{
    if (!list || !text || !*text) return 1;
    const std::size_t length = std::strlen(list);
    const std::size_t max = static_cast<std::size_t>(std::max(maxLength, 0));
    if (max > length + std::strlen(text)) {
        // ", " counts toward the room as the list grows by it.
        if (max >= length + std::strlen(text) + 2) {
            std::strcat(list, ", ");
            std::strcat(list, text);
            return 1;
        }
    }
    // A list that is already just "..." stays so; otherwise the dots would be appended to it
    // again.
    if (std::strcmp(list, "...") == 0) return 1;
    if (max > length + 3)
        std::strcat(list, "...");
    else
        std::strcpy(list, "...");
    return 1;
}

int ZahlCmp(const char* a, const char* b)
{
    // The 40 are counted before the other characters drop out. Leading zeros matter, so "007" and
    // "7" differ, while null equals any text without digits.
    auto digits = [](const char* s) { return onlyDigits(std::string(s ? s : "").substr(0, 40)); };
    return digits(a) == digits(b) ? 1 : 0;
}

int StrCmp(const char* a, const char* b)
{
    auto norm = [](const char* s) {
        // The limit of 99 applies to the UTF-8 bytes, before blanks are dropped. "Müller GmbH"
        // equals "MÜLLERGMBH", but ß stays itself and does not match "SS".
        std::string ansi = qvx::utf8ToCp1252(std::string(s ? s : "").substr(0, 99));
        std::string out;
        for (char ch : ansi) {
            const auto c = static_cast<unsigned char>(ch);
            if (c <= ' ' || c == 0xFF) continue;
            out += static_cast<char>(ansiUpper(c));
        }
        return out;
    };
    return norm(a) == norm(b) ? 1 : 0;
}

namespace {

// The fallback applies when the record cannot be created and when the field is zero or blank. The
// constants are read anew on each call, so a caller writing many lines does well to keep the
// character.
char symbol(HWND mainWindow, WORD field, char fallback)
{
    qvx::RecordPtr konst(CreateRecord(mainWindow, Instance(), "$sZvkK"));
    if (!konst) return fallback;
    ZvkReadKonst(mainWindow, konst.get());
    const char c = qvx::CharField(konst.get(), field);
    return c && c != ' ' ? c : fallback;
}

}  // namespace

char GetStuhl(HWND mainWindow) { return symbol(mainWindow, ids::KtZvk::cStuhl, '#'); }
char GetHaken(HWND mainWindow) { return symbol(mainWindow, ids::KtZvk::cHaken, '@'); }
char GetGabel(HWND mainWindow) { return symbol(mainWindow, ids::KtZvk::cGabel, '!'); }

}  // namespace ktzvk
