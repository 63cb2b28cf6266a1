/*
 * Converts single values, given as a type code and a pointer, to and from text, and compares,
 * clears and increments them. The public text functions choose a form, the user's settings or the
 * fixed internal one, and pass it down to toText or fromText, which switch on the type code. Most
 * values are copied out of the record, worked on as locals and stored back only on success, so a
 * failed read or step leaves the record as it was. Texts and Currency objects are reached through
 * their pointers instead. A type code without a case in a switch falls to its default, so a new
 * type has to be considered in each of them.
 */
#include "utils/values.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "utils/codepage.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/intl.h"
#include "utils/strings.h"
#include "win/text.h"

namespace {

// How numbers, money and dates look in a text: for users (settings) or for
// machines (internal).
struct TextForm {
    // Beyond the separators, this selects the fixed layouts: four decimals for money,
    // year-month-day for dates and 24-hour times.
    bool internal;
    char decimal;
    // 0 means no grouping: writeMoney then leaves the separator out and plainNumber does not look
    // for groups.
    char thousand;
};

// Asks for the settings on every call, so nothing here keeps an outdated separator between two
// conversions.
TextForm userForm()
{
    const tagINTL* intl = GetIntl();
    return {false, intl->sDecimal, intl->sThousand};
}

// With no thousands separator, "1,234" reaches from_chars as it stands, which stops at the comma,
// and the number is refused.
constexpr TextForm kInternalForm = {true, '.', 0};

// Values may sit at any offset of a record row: copy, never cast.
template <typename T>
T load(const void* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Overwrites exactly sizeof(T) bytes, so T must have the width of the field; a wider type would
// run into the next field of the row. Where T is deduced, the type of the argument decides the
// width.
template <typename T>
void store(void* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

// Compares instead of subtracting, so values far apart cannot overflow. A NaN is neither smaller
// nor greater than anything and therefore gives 0.
template <typename T>
int sign(T a, T b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

// Whole number with optional sign, nothing else.
std::optional<long long> readInteger(std::string_view s, long long min, long long max)
{
    // from_chars accepts a leading minus but no plus, so the plus is removed here; "+-5" must then
    // be refused explicitly or it would read as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return std::nullopt;
    }
    if (s.empty() || s.front() == '+') return std::nullopt;
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up and the number must fit: for a byte, "12a" stops before the
    // a, and "300" parses but exceeds 255.
    if (ec != std::errc() || end != s.data() + s.size() || v < min || v > max) return std::nullopt;
    return v;
}

// A decimal number in the given form brought into the C form ("-1234.5"):
// thousands separators are allowed only in complete groups of three before
// the decimal separator, so "1.5" in German is refused rather than read as 15.
std::optional<std::string> plainNumber(std::string_view s, const TextForm& form)
{
    std::string out;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        if (s.front() == '-') out += '-';
        s.remove_prefix(1);
    }
    // The whole part ends at the decimal separator or at an exponent, so "1e5" is split before the
    // e and its digits are not taken for a group.
    size_t intEnd = s.find_first_of(std::string{form.decimal, 'e', 'E'});
    std::string_view intPart = s.substr(0, intEnd);
    std::string_view rest = intEnd == std::string_view::npos ? std::string_view() : s.substr(intEnd);
    if (form.thousand != 0 && intPart.find(form.thousand) != std::string_view::npos) {
        size_t groupLen = 0;
        bool first = true;
        for (char c : intPart) {
            if (c == form.thousand) {
                // The first group has one to three digits and each later one exactly three:
                // "1.234.567" passes with a point as separator, "1234.567" fails at its first
                // group of four.
                if ((first && (groupLen == 0 || groupLen > 3)) || (!first && groupLen != 3))
                    return std::nullopt;
                first = false;
                groupLen = 0;
            } else if (qvx::asciiDigit(c)) {
                out += c;
                ++groupLen;
            } else {
                return std::nullopt;
            }
        }
        // The last group has no separator after it to trigger the check in the loop, so it is
        // checked here.
        if (groupLen != 3) return std::nullopt;
    } else {
        out += intPart;
    }
    if (!rest.empty() && rest.front() == form.decimal) {
        out += '.';
        rest.remove_prefix(1);
    }
    // The rest is taken over unchecked; from_chars in readDouble finds leftovers. With a decimal
    // comma, "1,2.3" becomes "1.2.3", where parsing stops at the second point and the text is
    // refused.
    out += rest;
    return out;
}

std::optional<double> readDouble(std::string_view s, const TextForm& form)
{
    auto plain = plainNumber(s, form);
    if (!plain || plain->empty()) return std::nullopt;
    const std::string& p = *plain;
    // Digits must stand before or after the point.
    size_t firstDigit = p.find_first_of("0123456789");
    // Refuses "inf" and "nan", which from_chars would accept, and an exponent without digits
    // before it, such as "e5". Without an exponent the search gives npos, the largest value, so
    // the comparison is false.
    if (firstDigit == std::string::npos || p.find_first_of("eE") < firstDigit) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), v);
    if (ec != std::errc() || end != p.data() + p.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string writeDouble(double v, const TextForm& form)
{
    char buf[64];
    double a = std::fabs(v);
    // Without a precision, to_chars writes the shortest digits that read back as the same double.
    // Magnitudes from 1e-6 to below 1e15 are forced to plain decimals, which fit the buffer
    // easily; beyond that range an exponent may appear.
    auto fmt = a == 0 || (a >= 1e-6 && a < 1e15) ? std::chars_format::fixed : std::chars_format::general;
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, fmt);
    if (ec != std::errc()) return {};
    std::string s(buf, end);
    for (char& c : s)
        if (c == '.') c = form.decimal;
    return s;
}

// Sets `out` to [p, end): cleared and appended, which costs a fraction of
// a general assign (that allows the source to lie within the string).
void putText(std::string& out, const char* p, const char* end)
{
    out.clear();
    out.append(p, static_cast<std::size_t>(end - p));
}

// "00" to "99": two digits of a number written at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        // The pair for i starts at position 2 * i: 42 puts '4' at 84 and '2' at 85.
        pairs[std::size_t(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[std::size_t(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writes the last `count` digits of v before p (leading zeros included);
// the new start.
char* putDigitsBefore(char* p, unsigned v, int count)
{
    // Works from the lowest digits up. For v = 7 and count = 3 it writes "07", then the single '0'
    // below, giving "007". Digits of v beyond count are dropped, so callers pass a count that
    // covers the number.
    for (; count >= 2; count -= 2, v /= 100) {
        p -= 2;
        std::memcpy(p, &kDigitPairs[2 * (v % 100)], 2);
    }
    if (count > 0) *--p = static_cast<char>('0' + v % 10);
    return p;
}

// Money: all four decimals for machines; for users at least the currency
// decimals of the settings and more only when the amount has them; grouped,
// the whole units in threes by the form's thousands separator (where it has
// one). The digits are written from the right into one buffer, two at a
// time, then into `out` in place: a list writes an amount on every line,
// and the string keeps its memory.
void writeMoney(const tagCY& cy, const TextForm& form, std::string& out, bool grouped = false)
{
    const tagINTL* intl = GetIntl();
    const bool negative = cy.int64 < 0;
    // Negating as unsigned also works for the smallest 64-bit amount, whose positive counterpart
    // does not fit a signed integer.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(cy.int64)
                                             : static_cast<std::uint64_t>(cy.int64);
    // An amount of 12.34 is held as 123400, which splits into 12 units and a fraction of 3400.
    std::uint64_t units = magnitude / 10000;
    auto fraction = static_cast<unsigned>(magnitude % 10000);
    // A settings' decimal separator of 0 ends the text at the decimals.
    int decimals = intl->sDecimal == 0 ? 0 : 4;
    // Drops trailing zeros only, never a digit that counts. With two currency digits, 3400 shrinks
    // to 34 and gives "12,34", while 3450 stops at 345 and gives "12,345". The fraction shrinks
    // along with decimals, so putDigitsBefore gets a matching pair.
    if (!form.internal && intl->iCurrDigits >= 0)
        for (; decimals > intl->iCurrDigits && fraction % 10 == 0; --decimals) fraction /= 10;
    // At most 15 digits of whole units (the magnitude is at most 2^63 in
    // ten-thousandths), 4 separators, the decimal separator, 4 decimals and
    // a sign.
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    char* p = end;
    if (decimals > 0) {
        p = putDigitsBefore(p, fraction, decimals);
        *--p = form.decimal;
    }
    // The whole units by threes from the right, the first group without
    // leading zeros.
    const char separator = grouped ? form.thousand : 0;
    // For 1234567 this writes 567, then 234, each followed by a separator on its left if there is
    // one, and leaves 1 for the first group.
    for (; units >= 1000; units /= 1000) {
        p = putDigitsBefore(p, static_cast<unsigned>(units % 1000), 3);
        if (separator) *--p = separator;
    }
    const auto first = static_cast<unsigned>(units);
    // At least one digit is written, so amounts below one unit begin with "0".
    p = putDigitsBefore(p, first, first >= 100 ? 3 : first >= 10 ? 2 : 1);
    // The sign comes from the whole amount, not from the units, so minus one half still shows its
    // minus before the "0".
    if (negative) *--p = '-';
    putText(out, p, end);
}

// A whole number as std::to_string writes it, into `out` in place.
void writeInteger(std::int64_t v, std::string& out)
{
    // A 64-bit number needs at most 19 digits and a sign, so 24 bytes are enough.
    char buffer[24];
    char* const end = buffer + sizeof buffer;
    char* p = end;
    const bool negative = v < 0;
    auto magnitude = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    // The loop body runs before the test, so 0 gives "0" and not an empty text.
    do *--p = static_cast<char>('0' + static_cast<int>(magnitude % 10));
    while ((magnitude /= 10) > 0);
    if (negative) *--p = '-';
    putText(out, p, end);
}

bool readMoney(std::string_view s, const TextForm& form, tagCY& out)
{
    // atocurr takes a C string, and a string_view need not end in a zero, hence the copy.
    std::string text(s);
    return atocurr(text.c_str(), &out, form.internal ? 1 : 0) != 0;
}

// Writes a fixed-size text through one of the date module's writers.
template <typename Fn>
bool viaBuffer(std::string& out, Fn fn)
{
    char buf[TREEVAL_TEXT_SIZE];
    // On failure the writer's buffer is dropped and out keeps its previous content.
    if (!fn(buf, sizeof buf)) return false;
    out = buf;
    return true;
}

bool isNullBytes(const void* value, size_t n)
{
    auto p = static_cast<const unsigned char*>(value);
    for (size_t i = 0; i < n; ++i)
        if (p[i]) return false;
    return true;
}

// Returns false for an unknown type or a value that has no text. In that case out may hold old or
// empty text, and the callers must not use it.
bool toText(int type, const void* v, const TextForm& form, std::string& out)
{
    switch (type) {
    case QVT_CHAR: {
        char c = load<char>(v);
        // One Windows-1252 byte can become several UTF-8 bytes; a zero byte is the null value and
        // gives the empty text.
        out = c ? qvx::cp1252ToUtf8(std::string_view(&c, 1)) : std::string();
        return true;
    }
    case QVT_BYTE: writeInteger(load<std::uint8_t>(v), out); return true;
    case QVT_SHORT: writeInteger(load<std::int16_t>(v), out); return true;
    case QVT_LONG:
    case QVT_LFDNR:
    case QVT_CHOICE:
    case QVT_LISTVALUE: writeInteger(load<std::int32_t>(v), out); return true;
    case QVT_ULONG:
    case QVT_OPTIONSET:
    case QVT_MEMO: writeInteger(load<std::uint32_t>(v), out); return true;
    case QVT_BOOL: out = load<std::int32_t>(v) ? "1" : "0"; return true;
    // writeDouble returns an empty string only when the conversion failed, so emptiness serves as
    // the error sign.
    case QVT_DOUBLE: out = writeDouble(load<double>(v), form); return !out.empty();
    case QVT_CURRENCY: writeMoney(load<tagCY>(v), form, out); return !out.empty();
    case QVT_CURRENCYREC: writeMoney(static_cast<const Currency*>(v)->Cy(), form, out); return !out.empty();
    case QVT_TEXT: out = static_cast<const char*>(v); return true;
    case QVT_DATE: {
        auto d = load<tagKDATE>(v);
        // An all-zero date is not a valid calendar date, so it skips this branch and goes to
        // DateToStr in both forms instead of being refused.
        if (form.internal && (d.day || d.month || d.year)) {
            if (!DateIsValid(&d)) return false;
            char buf[32];
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
            out = buf;
            return true;
        }
        return viaBuffer(out, [&](char* b, size_t n) { return DateToStr(&d, b, n); });
    }
    case QVT_TIME: {
        auto t = load<tagKTIME>(v);
        if (form.internal) {
            // Midnight is all zeros like the null time, so both are written as "00:00:00" here.
            // Hundredths of a second are not written.
            if (t.hour > 23 || t.minute > 59 || t.second > 59) return false;
            char buf[32];
            std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
            out = buf;
            return true;
        }
        return viaBuffer(out, [&](char* b, size_t n) { return TimeToStr(&t, b, n); });
    }
    case QVT_PERIODE:
        return viaBuffer(out, [&](char* b, size_t n) { return periodetoa(load<PERIODE>(v), b, n); });
    case QVT_KW:
        return viaBuffer(out, [&](char* b, size_t n) { return kwtoa(load<KALWOCHE>(v), b, n); });
    case QVT_SEARCHCODE: {
        auto tv = load<tagTREEVAL>(v);
        return viaBuffer(out, [&](char* b, size_t n) { return treevaltoa(&tv, b, n); });
    }
    default: return false;
    }
}

// min and max must lie within the range of T; the check in readInteger is what makes the narrowing
// cast lossless.
template <typename T>
bool putInteger(std::string_view s, void* out, long long min, long long max)
{
    auto v = readInteger(s, min, max);
    if (!v) return false;
    store<T>(out, static_cast<T>(*v));
    return true;
}

bool readBool(std::string_view s, std::int32_t& v)
{
    // Upper and lower case count the same, so "Ja" and "TRUE" work; other words and numbers, such
    // as "2", are refused.
    const std::string t = qvx::asciiLower(s);
    if (t == "1" || t == "ja" || t == "j" || t == "true") v = 1;
    else if (t == "0" || t == "nein" || t == "n" || t == "false") v = 0;
    else return false;
    return true;
}

// Reads into a temporary through one of the date module's readers and
// stores it only on success.
template <typename T, typename Fn>
bool putParsed(void* out, Fn fn)
{
    T v{};
    if (!fn(&v)) return false;
    store<T>(out, v);
    return true;
}

bool fromText(std::string_view s, int type, void* out, const TextForm& form, size_t textSize)
{
    constexpr long long i32min = std::numeric_limits<std::int32_t>::min();
    constexpr long long i32max = std::numeric_limits<std::int32_t>::max();
    constexpr long long u32max = std::numeric_limits<std::uint32_t>::max();
    // Texts are handled before the trimming below, so their leading and trailing blanks are kept.
    if (type == QVT_TEXT) {
        std::string_view raw = s;
        // An equal size is already too long because the terminating zero needs a byte: "abc" takes
        // a textSize of at least 4. The length counts UTF-8 bytes, not characters.
        if (textSize == 0 || raw.size() >= textSize) return false;
        std::memcpy(out, raw.data(), raw.size());
        static_cast<char*>(out)[raw.size()] = 0;
        return true;
    }
    s = qvx::trim(s);
    // A blank text sets the null value. Memos are left out so that they reach the default case and
    // fail, since a blank must not clear a memo reference.
    if (s.empty() && type != QVT_MEMO) return ValueSetNull(out, type) != 0;
    std::string text(s);
    switch (type) {
    case QVT_CHAR: {
        bool ok = false;
        std::string b = qvx::utf8ToCp1252(s, &ok);
        // The length is tested after the conversion: "ä" has two bytes in UTF-8 but one in
        // Windows-1252 and passes, while "ab" is refused.
        if (!ok || b.size() != 1) return false;
        store<char>(out, b[0]);
        return true;
    }
    case QVT_BYTE: return putInteger<std::uint8_t>(s, out, 0, 255);
    case QVT_SHORT: return putInteger<std::int16_t>(s, out, -32768, 32767);
    case QVT_LONG:
    case QVT_LFDNR:
    case QVT_CHOICE:
    case QVT_LISTVALUE: return putInteger<std::int32_t>(s, out, i32min, i32max);
    case QVT_ULONG:
    case QVT_OPTIONSET: return putInteger<std::uint32_t>(s, out, 0, u32max);
    case QVT_BOOL: {
        // Must stay 32 bits wide, because store takes the number of bytes to write from this type.
        std::int32_t v;
        if (!readBool(s, v)) return false;
        store(out, v);
        return true;
    }
    case QVT_DOUBLE: {
        auto v = readDouble(s, form);
        if (!v) return false;
        store(out, *v);
        return true;
    }
    case QVT_CURRENCY: {
        // Read into a local first, so that a refused text leaves the amount in the record
        // untouched.
        tagCY cy;
        if (!readMoney(s, form, cy)) return false;
        store(out, cy);
        return true;
    }
    case QVT_CURRENCYREC: {
        tagCY cy;
        if (!readMoney(s, form, cy)) return false;
        // The record keeps its currency; only the amount is new.
        *static_cast<Currency*>(out)->CyPtr() = cy;
        return true;
    }
    case QVT_DATE:
        return putParsed<tagKDATE>(out, [&](tagKDATE* d) {
            return form.internal ? StrToDateEx(text.c_str(), d, 2, '-') : StrToDate(text.c_str(), d);
        });
    case QVT_TIME:
        return putParsed<tagKTIME>(out, [&](tagKTIME* t) {
            return form.internal ? StrToTimeEx(text.c_str(), t, ':') : StrToTime(text.c_str(), t);
        });
    case QVT_PERIODE:
        return putParsed<PERIODE>(out, [&](PERIODE* p) { return atoperiode(text.c_str(), p); });
    case QVT_KW:
        return putParsed<KALWOCHE>(out, [&](KALWOCHE* w) { return atokw(text.c_str(), w); });
    case QVT_SEARCHCODE:
        return putParsed<tagTREEVAL>(out, [&](tagTREEVAL* t) { return atotreeval(text.c_str(), t); });
    default: return false;  // memo references and unknown types
    }
}

BOOL writeOut(const std::string& text, bool ok, char* out, size_t size)
{
    if (!out || size == 0) return 0;
    // The terminator needs a byte as well: a text of 4 bytes requires a size of 5. A text that
    // does not fit is not cut off; the caller gets the empty text and 0.
    if (!ok || text.size() >= size) {
        out[0] = 0;
        return 0;
    }
    std::memcpy(out, text.c_str(), text.size() + 1);
    return 1;
}

BOOL valueToStr(int type, const void* value, char* out, size_t size, const TextForm& form)
{
    std::string text;
    // A null value pointer counts as a failure, and writeOut then still leaves a terminated empty
    // text in the buffer.
    bool ok = value && toText(type, value, form, text);
    return writeOut(text, ok, out, size);
}

BOOL strToValue(const char* text, int type, void* out, size_t textSize, const TextForm& form)
{
    return text && out && fromText(text, type, out, form, textSize);
}

int compareTreeValues(const tagTREEVAL& a, const tagTREEVAL& b)
{
    // Level 9 is the most significant one. The first level that differs decides, and the lower
    // ones no longer matter.
    for (int i = 9; i >= 0; --i)
        if (a.level[i] != b.level[i]) return sign(a.level[i], b.level[i]);
    return 0;
}

int compareTimes(const tagKTIME& a, const tagKTIME& b)
{
    auto key = [](const tagKTIME& t) {
        // Turns the time into hundredths of a second, at most 8639999 for 23:59:59.99, which an
        // int holds easily.
        return ((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hsecond;
    };
    return sign(key(a), key(b));
}

bool incrementPeriode(PERIODE& p)
{
    unsigned n = PeriodeGetPeriode(p), y = PeriodeGetJahr(p);
    if (n == 0 || n > 13) return false;
    // Period 11 still steps to 12, but 12 and 13 both go on to period 1 of the next year, so
    // stepping does not lead into period 13.
    if (n < 12) {
        p = MakePeriode(n + 1, y);
        return true;
    }
    if (y >= 0xFFFF) return false;
    p = MakePeriode(1, y + 1);
    return true;
}

bool incrementWeek(KALWOCHE& w)
{
    unsigned n = KWGetWoche(w), y = KWGetJahr(w);
    if (n == 0 || n > 53 || y == 0) return false;
    // ISO years have 52 or 53 weeks. Week 52 of 2020 is followed by week 53, week 52 of 2021 by
    // week 1 of 2022.
    if (static_cast<int>(n) < qvx::isoWeeksInYear(static_cast<int>(y))) {
        w = MakeKW(n + 1, y);
        return true;
    }
    if (y >= 9999) return false;
    w = MakeKW(1, y + 1);
    return true;
}

template <typename T>
bool incrementInteger(void* value, long long max)
{
    T v = load<T>(value);
    // Tested before adding, so the largest value is refused instead of wrapping around to the
    // smallest. max must be the upper limit of T.
    if (static_cast<long long>(v) >= max) return false;
    store<T>(value, static_cast<T>(v + 1));
    return true;
}

bool incrementMoney(tagCY& cy)
{
    tagCY one;
    CurrSet(&one, 1, 0);
    // Callers pass a local copy and store it only when this succeeds, so a failed addition does
    // not reach the record.
    return CurrAdd(&cy, one) != 0;
}

}  // namespace

// ValueIsNull and ValueSetNull read or clear exactly this many bytes, so each size has to agree
// with the type that load and store use for the same code. Text gives 0 because its length does
// not follow from the type.
UINT ValueGetSize(int type)
{
    switch (type) {
    case QVT_CHAR:
    case QVT_BYTE: return 1;
    case QVT_SHORT: return 2;
    case QVT_LONG:
    case QVT_LFDNR:
    case QVT_ULONG:
    case QVT_BOOL:
    case QVT_DATE:
    case QVT_TIME:
    case QVT_OPTIONSET:
    case QVT_CHOICE:
    case QVT_LISTVALUE:
    case QVT_MEMO:
    case QVT_PERIODE:
    case QVT_KW: return 4;
    case QVT_DOUBLE:
    case QVT_CURRENCY: return 8;
    case QVT_SEARCHCODE: return 20;
    case QVT_CURRENCYREC: return sizeof(Currency);
    default: return 0;
    }
}

BOOL ValueIsNull(const void* value, int type)
{
    // No pointer at all counts as null, and so does a value of unknown type, for which the size
    // below is 0.
    if (!value) return 1;
    switch (type) {
    case QVT_TEXT: return static_cast<const char*>(value)[0] == 0;
    // Compared as a number and not by bytes: -0.0 has its sign bit set but is null as well.
    case QVT_DOUBLE: return load<double>(value) == 0.0;
    case QVT_CURRENCYREC: return static_cast<const Currency*>(value)->Value() == 0;
    default: {
        UINT n = ValueGetSize(type);
        return n == 0 || isNullBytes(value, n);
    }
    }
}

BOOL ValueSetNull(void* value, int type)
{
    if (!value) return 0;
    switch (type) {
    // Only the first byte is written, since the size of the buffer is not known here; it must hold
    // at least one byte.
    case QVT_TEXT: static_cast<char*>(value)[0] = 0; return 1;
    // Only the amount is cleared; zeroing the bytes of the whole object would also wipe what else
    // it holds.
    case QVT_CURRENCYREC: *static_cast<Currency*>(value)->CyPtr() = tagCY{}; return 1;
    default: {
        UINT n = ValueGetSize(type);
        if (n == 0) return 0;
        std::memset(value, 0, n);
        return 1;
    }
    }
}

int ValueCompare(const void* a, const void* b, int type)
{
    // A missing value sorts before a present one, and two missing ones are equal, so lists with
    // gaps still have an order.
    if (!a || !b) return sign(a != nullptr, b != nullptr);
    switch (type) {
    case QVT_CHAR:
    // Characters are compared as unsigned bytes, so those from 128 up, such as umlauts, sort after
    // ASCII even where char is signed.
    case QVT_BYTE: return sign(load<std::uint8_t>(a), load<std::uint8_t>(b));
    case QVT_SHORT: return sign(load<std::int16_t>(a), load<std::int16_t>(b));
    case QVT_LONG:
    case QVT_LFDNR:
    case QVT_CHOICE:
    case QVT_LISTVALUE:
    case QVT_BOOL: return sign(load<std::int32_t>(a), load<std::int32_t>(b));
    case QVT_ULONG:
    case QVT_OPTIONSET:
    case QVT_MEMO:
    case QVT_PERIODE:
    case QVT_KW: return sign(load<std::uint32_t>(a), load<std::uint32_t>(b));
    case QVT_DOUBLE: return sign(load<double>(a), load<double>(b));
    case QVT_CURRENCY: return CurrCompare(load<tagCY>(a), load<tagCY>(b));
    case QVT_CURRENCYREC:
        return CurrCompare(static_cast<const Currency*>(a)->Cy(), static_cast<const Currency*>(b)->Cy());
    case QVT_TEXT: {
        int c = std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b));
        // strcmp promises only the sign of its result, so it is reduced to -1, 0 or 1 like the
        // other cases.
        return sign(c, 0);
    }
    case QVT_DATE: {
        auto da = load<tagKDATE>(a), db = load<tagKDATE>(b);
        return DateCmp(&da, &db);
    }
    case QVT_TIME: return compareTimes(load<tagKTIME>(a), load<tagKTIME>(b));
    case QVT_SEARCHCODE: return compareTreeValues(load<tagTREEVAL>(a), load<tagTREEVAL>(b));
    default: return 0;
    }
}

BOOL ValueIncrement(void* value, int type)
{
    if (!value) return 0;
    switch (type) {
    case QVT_BYTE: return incrementInteger<std::uint8_t>(value, 255);
    case QVT_SHORT: return incrementInteger<std::int16_t>(value, 32767);
    case QVT_LONG:
    case QVT_LFDNR:
    case QVT_CHOICE:
    case QVT_LISTVALUE: return incrementInteger<std::int32_t>(value, std::numeric_limits<std::int32_t>::max());
    case QVT_ULONG: return incrementInteger<std::uint32_t>(value, std::numeric_limits<std::uint32_t>::max());
    case QVT_DOUBLE: store(value, load<double>(value) + 1.0); return 1;
    case QVT_CURRENCY: {
        auto cy = load<tagCY>(value);
        if (!incrementMoney(cy)) return 0;
        store(value, cy);
        return 1;
    }
    case QVT_CURRENCYREC: {
        auto* c = static_cast<Currency*>(value);
        tagCY cy = c->Cy();
        if (!incrementMoney(cy)) return 0;
        *c->CyPtr() = cy;
        return 1;
    }
    case QVT_DATE: {
        auto d = load<tagKDATE>(value);
        DWORD jd = DateIsValid(&d) ? DateToJulian(&d) : 0;
        // Going through the day number takes care of month ends and leap years. A null or invalid
        // date gets day number 0 and is refused.
        if (jd == 0 || !JulianToDate(&d, jd + 1)) return 0;
        store(value, d);
        return 1;
    }
    case QVT_TIME: {
        auto t = load<tagKTIME>(value);
        if (t.hour > 23 || t.minute > 59 || t.second > 59) return 0;
        int secs = (t.hour * 60 + t.minute) * 60 + t.second + 1;
        // 23:59:59 would become 86400 seconds, the next day, which a time cannot express, so it
        // fails instead of wrapping to midnight.
        if (secs >= 24 * 3600) return 0;
        // 10:59:59 gives 39600 seconds and splits into 11:00:00. The hundredths stay as they were.
        t.hour = static_cast<BYTE>(secs / 3600);
        t.minute = static_cast<BYTE>(secs / 60 % 60);
        t.second = static_cast<BYTE>(secs % 60);
        store(value, t);
        return 1;
    }
    case QVT_PERIODE: {
        auto p = load<PERIODE>(value);
        if (!incrementPeriode(p)) return 0;
        store(value, p);
        return 1;
    }
    case QVT_KW: {
        auto w = load<KALWOCHE>(value);
        if (!incrementWeek(w)) return 0;
        store(value, w);
        return 1;
    }
    default: return 0;
    }
}

BOOL ValueToStr(int type, const void* value, char* out, size_t size)
{
    return valueToStr(type, value, out, size, userForm());
}

bool ValueToText(int type, const void* value, std::string& out)
{
    // No buffer size can make this fail, unlike ValueToStr, but a failure does not empty the
    // string either.
    return value && toText(type, value, userForm(), out);
}

void GroupedMoneyToText(const tagCY& amount, std::string& out) { writeMoney(amount, userForm(), out, true); }

BOOL StrToValue(const char* text, int type, void* out, int /*flags*/, size_t textSize)
{
    // flags has no name in the parameter list, so whatever is passed for it has no effect.
    return strToValue(text, type, out, textSize, userForm());
}

BOOL InternalValueToStr(int type, const void* value, char* out, size_t size)
{
    return valueToStr(type, value, out, size, kInternalForm);
}

BOOL InternalStrToValue(const char* text, int type, void* out, int /*flags*/, size_t textSize)
{
    // Shares the parser with StrToValue; the form alone decides that "1.5" is one and a half here,
    // whatever the user's settings say.
    return strToValue(text, type, out, textSize, kInternalForm);
}
