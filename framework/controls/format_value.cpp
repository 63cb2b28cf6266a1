/*
 * Turns typed text and stored values into the written form a format record asks for, and judges
 * text while it is still being typed. NormaliseText is the centre: it splits off an optional kind
 * letter, hands the rest to one helper per mask type and reports whether the result differs from
 * the input. The value writers near the end make plain text from a value and pass it through
 * NormaliseText, with shortcuts for lists, plain texts, whole numbers and amounts. IsCharAllowed
 * judges one character and CheckPartialInput the whole text so far; neither changes the record.
 * Writers that take a handle hold its slot through FormatAccess while they work, and AllocFormat
 * refuses new slots during that time.
 */
#include "controls/format_value.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "controls/format_locale.h"
#include "controls/format_table.h"
#include "controls/library.h"
#include "ids/QVXClass.h"
#include "utils/date.h"
#include "utils/intl.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/module.h"

using namespace qvx;

namespace {

// Stands for "no limit" wherever a room or cut is passed on. A fieldLen of 0 is mapped to it,
// because a room of 0 is a real value here: nothing fits after the prefix.
constexpr std::size_t kUnlimited = static_cast<std::size_t>(-1);
constexpr UINT kAccountWildcardString = 640;  // "S Div.  "

bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }

// The system's letter test on Windows-1252 text, for code points.
bool isLetter(char32_t c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    if (c == 0xAA || c == 0xB5 || c == 0xBA) return true;
    return c >= 0xC0 && c != 0xD7 && c != 0xF7;
}

// Amounts are read and written by the run time in the German form; the
// separators of the settings are mapped onto it and back.
std::string toGermanNumber(std::string_view text)
{
    // Both separators are exchanged in one pass, character by character. Two replacements one
    // after the other would turn the commas just written into points again. With "," for thousands
    // and "." for decimals, "1,234.56" becomes "1.234,56".
    const FormatLocale& loc = formatLocale();
    std::string out(text);
    if (loc.thousandsSep == '.' && loc.decimalSep == ',') return out;
    for (char& c : out) {
        if (c == loc.decimalSep)
            c = ',';
        else if (c == loc.thousandsSep)
            c = '.';
    }
    return out;
}

// The reverse mapping, again in a single pass so that no character is exchanged twice: "1.234,56"
// becomes "1,234.56" where the settings have the separators the other way round.
std::string fromGermanNumber(std::string_view text)
{
    const FormatLocale& loc = formatLocale();
    std::string out(text);
    if (loc.thousandsSep == '.' && loc.decimalSep == ',') return out;
    for (char& c : out) {
        if (c == ',')
            c = loc.decimalSep;
        else if (c == '.')
            c = loc.thousandsSep;
    }
    return out;
}

// Decimals of a number text after its separator, trailing zeros not counted.
int significantDecimals(std::string_view text, char separator)
{
    // "12,50" counts 1 and "12,00" counts 0, so zeros typed out of habit are not held against a
    // mask with fewer decimals. Blanks at the end are dropped along with the zeros.
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return 0;
    std::string_view decimals = text.substr(at + 1);
    while (!decimals.empty() && (decimals.back() == '0' || decimals.back() == ' ')) decimals.remove_suffix(1);
    return static_cast<int>(decimals.size());
}

// An amount as a bookkeeper types it: the German form ("1.234,56",
// "-12,50"), or the plain form with a decimal point ("1234.56") where the
// point cannot be a thousands separator ("1.234" is 1234). decimals, when
// given, takes the number of decimals typed that matter.
bool readAmount(std::string_view text, Currency& amount, int* decimals = nullptr)
{
    const std::string german = toGermanNumber(text);
    tagCY cy;
    char separator = ',';
    // The German reading goes first and wins, which settles "1.234" as a whole number. The second
    // try is made only for a text with exactly one point and no comma, and the point is then the
    // separator at which the decimals are counted.
    if (!atocurr(german.c_str(), &cy, 0)) {
        const bool plain = german.find(',') == std::string::npos && std::count(german.begin(), german.end(), '.') == 1;
        if (!plain || !atocurr(german.c_str(), &cy, 1)) return false;
        separator = '.';
    }
    if (decimals) *decimals = significantDecimals(german, separator);
    amount = Currency(cy);
    return true;
}

// Tests the up to three extra character ranges of a mask, both ends included. A range whose start
// is 0 is unused. The bounds go through unsigned char, since a plain char above 127 may be
// negative and would not compare with a code point.
bool inRange(const tagFORMATINFO* f, char32_t c)
{
    for (int i = 0; i < 3; ++i) {
        if (!f->rangeStart[i]) continue;
        const auto lo = static_cast<unsigned char>(f->rangeStart[i]);
        const auto hi = static_cast<unsigned char>(f->rangeEnd[i]);
        if (c >= lo && c <= hi) return true;
    }
    return false;
}

// A negative index means that a currency is not set; conversion and the leading "*" need both.
bool currenciesSet(const tagFORMATINFO* f) { return f->fieldCurrency >= 0 && f->entryCurrency >= 0; }

bool realCurrencyAmount(const tagFORMATINFO* f) { return maskType(*f) == FT_AMOUNT && f->realCurrency; }

// --- NormaliseText by mask type ---------------------------------------------

// A whole number in the mask's form: blank when zero if asked, held within
// the mask's bounds.
void integerText(const tagFORMATINFO* f, long long v, std::string& out)
{
    // The blank test comes before the bounds, so a zero still shows as empty when the minimum lies
    // above it.
    if ((f->type & FM_BLANKZERO) && v == 0) {
        out.clear();
        return;
    }
    // The bounds are kept in hundredths: a maximum of 99900 holds the number to 999. Two equal
    // bounds are no range: both 0 means unbounded, while any other equal pair puts that fixed
    // number in place of whatever was typed.
    if (f->minimum != f->maximum) {
        if (v < f->minimum / 100) v = f->minimum / 100;
        if (v > f->maximum / 100) v = f->maximum / 100;
    } else if (f->minimum != 0) {
        v = f->minimum / 100;
    }
    out = std::to_string(v);
}

// Cannot fail: strtoll reads the leading number, gives 0 when there is none and saturates on
// overflow. The value is then held to 32 bits before the mask's own bounds apply.
bool normaliseInteger(const tagFORMATINFO* f, const std::string& text, std::string& out)
{
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    integerText(f, v, out);
    return true;
}

// Whether the mask shows the amount as the empty text.
bool blankAmount(const tagFORMATINFO* f, const Currency& amount)
{
    return ((f->type & FM_BLANKZERO) && amount.Value() == 0) || ((f->type & FM_NONEGATIVE) && amount.Value() < 0);
}

// An amount with the mask's decimals and thousands separators.
bool amountText(const tagFORMATINFO* f, const Currency& amount, std::string& out)
{
    // The record may carry any number of decimals, but ToStr is asked for 0 to 4 only. Its German
    // result is then mapped to the separators of the settings.
    const int decimals = f->decimals < 0 ? 0 : (f->decimals > 4 ? 4 : f->decimals);
    char buffer[kCurrTextSize];
    if (!amount.ToStr(buffer, decimals, 1)) return false;
    out = fromGermanNumber(buffer);
    return true;
}

// A leading "*" marks an amount typed in the entry currency. It is converted to the field currency
// when both currencies are set and differ; otherwise only the star is dropped.
bool normaliseAmount(const tagFORMATINFO* f, std::string_view text, std::string& out, Currency* record)
{
    const bool entryCurrency = !text.empty() && text[0] == '*';
    if (entryCurrency) text.remove_prefix(1);
    Currency amount;
    if (!readAmount(text, amount)) return false;
    if (blankAmount(f, amount)) {
        out.clear();
        return true;
    }
    if (entryCurrency && currenciesSet(f) && f->fieldCurrency != f->entryCurrency) {
        if (!amount.DoConvert(f->entryCurrency, f->fieldCurrency, nullptr)) return false;
    }
    // The record receives the amount after conversion but before it is written with the mask's
    // decimals, so it can be more exact than the text shown.
    if (record && *record != amount) *record = amount;
    return amountText(f, amount, out);
}

// Real numbers: at least `decimals` and at most `maxDecimals` decimals,
// trailing zeros beyond the first dropped, no grouping.
std::string realText(double v, int decimals, int maxDecimals)
{
    decimals = decimals < 0 ? 0 : (decimals > 15 ? 15 : decimals);
    maxDecimals = maxDecimals < decimals ? decimals : (maxDecimals > 15 ? 15 : maxDecimals);
    // The longest fixed form of a double has a sign, 309 digits, the point and 15 decimals, which
    // fits with room to spare.
    char buffer[400];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, maxDecimals);
    if (ec != std::errc()) return {};
    std::string text(buffer, end);
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        // The length up to which zeros must stay. With 2 decimals "12.5000" keeps 2 + 1 + 2 = 5
        // characters and becomes "12.50"; with 0 decimals "12.000" shrinks to "12." and then loses
        // its point as well.
        const std::size_t keep = point + 1 + static_cast<std::size_t>(decimals);
        while (text.size() > keep && text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
        else text[point] = formatLocale().decimalSep;
    }
    if (text.find_first_not_of("-0") == std::string::npos) return "0";  // no "-0"
    // A small negative number can round to zero, as in "-0,00". Only its sign is removed here, so
    // the decimals the mask demands remain.
    if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("-0.,") == std::string::npos)
        text.erase(0, 1);
    return text;
}

// Infinity and NaN are refused like unreadable text. An empty result from realText also counts as
// failure, since a real number has no blank form here.
bool normaliseReal(const tagFORMATINFO* f, const std::string& text, std::string& out)
{
    double v = 0;
    if (!StrToValue(text.c_str(), QVT_DOUBLE, &v, 0) || !std::isfinite(v)) return false;
    out = realText(v, f->decimals, f->maxDecimals);
    return !out.empty();
}

// Sets a date relative to today from one letter, in either case: s today, m and t the first and
// last day of this month, v the last day of the previous month, j and r the first and last day of
// this year. Any other letter gives false, though date has by then been set to today.
bool dateShortcut(char letter, tagKDATE& date)
{
    tagKDATE today;
    GetCurDate(&today);
    date = today;
    switch (letter | 0x20) {
    case 's': return true;
    case 'm': date.day = 1; return true;
    case 't': date.day = static_cast<BYTE>(daysInMonth(today.month, today.year)); return true;
    case 'v': date.day = 0; return true;  // rolls back to the last day of the month before
    case 'j': date.day = 1; date.month = 1; return true;
    case 'r': date.day = 31; date.month = 12; return true;
    default: return false;
    }
}

// A date typed: a shortcut letter or a text StrToDate reads.
bool readDate(const std::string& text, tagKDATE& date)
{
    // An unknown single letter is not refused at once; it still goes to StrToDate like any longer
    // text.
    const bool shortcut = text.size() == 1 && isLetter(static_cast<unsigned char>(text[0])) &&
                          dateShortcut(text[0], date);
    return shortcut || StrToDate(text.c_str(), &date);
}

bool normaliseDate(const std::string& text, std::string& out)
{
    tagKDATE date{};
    if (!readDate(text, date)) return false;
    // The way through the day number and back makes a real date of the day 0 that the shortcut v
    // leaves: day 0 of March 2024 comes out as 29 February. Writing the date directly would show
    // the 0.
    tagKDATE canonical{};
    if (!JulianToDate(&canonical, DateToJulian(&date))) return false;
    char buffer[DATE_TEXT_SIZE];
    if (!DateToStr(&canonical, buffer)) return false;
    out = buffer;
    return true;
}

bool normaliseTime(const std::string& text, std::string& out)
{
    tagKTIME time{};
    if (text == "s" || text == "S")
        GetCurTime(&time);
    else if (!StrToTime(text.c_str(), &time))
        return false;
    char buffer[TIME_TEXT_SIZE];
    if (!TimeToStr(&time, buffer)) return false;
    out = buffer;
    return true;
}

// All levels 0 give the empty text, blank when zero or not.
bool normaliseTree(const std::string& text, std::string& out)
{
    tagTREEVAL value{};
    if (!atotreeval(text.c_str(), &value)) return false;
    char buffer[TREEVAL_TEXT_SIZE];
    if (!treevaltoa(&value, buffer)) return false;
    out = buffer;
    return true;
}

// The year of today's date, or of today's calendar week.
unsigned currentYear(bool week)
{
    // The two years can differ around New Year, when the current week may belong to the
    // neighbouring year. A week typed without a year therefore needs the week's own year.
    tagKDATE today;
    GetCurDate(&today);
    return week ? KWGetJahr(DateToKW(&today)) : today.year;
}

// v = year * m + number, bounded by the mask's minimum and maximum.
long long boundPeriod(const tagFORMATINFO* f, long long v)
{
    // A bound of 0 is no bound. The comparison sorts by year first and number second because the
    // multiplier is larger than any period or week number; the bounds in the record must be built
    // with the same multiplier as v.
    if (f->minimum != 0 && v < f->minimum)
        v = f->minimum;
    else if (f->maximum != 0 && v > f->maximum)
        v = f->maximum;
    return v;
}

// Year and period are joined into one number, bounded, and split again. With the multiplier 14,
// period 5 of 2024 is 2024 * 14 + 5 = 28341, which divides back into 2024 with remainder 5.
bool normalisePeriod(const tagFORMATINFO* f, const std::string& text, std::string& out)
{
    PERIODE p = 0;
    if (!atoperiode(text.c_str(), &p)) return false;
    unsigned year = PeriodeGetJahr(p);
    // The blank test looks at the year as it was typed and so must stand before the current year
    // is filled in; afterwards the year is no longer 0.
    if ((f->type & FM_BLANKZERO) && year == 0) {
        out.clear();
        return true;
    }
    // A period typed without its year belongs to the current year.
    if (year == 0) year = currentYear(false);
    const long long v = boundPeriod(f, static_cast<long long>(year) * 14 + PeriodeGetPeriode(p));
    // The period is checked again after bounding, because a bound may carry a remainder that the
    // mask does not have. It ends up between 1 and 12 or 1 and 13, depending on the mask type.
    unsigned period = static_cast<unsigned>(v % 14);
    const unsigned highest = maskType(*f) == FT_PERIOD12 ? 12 : 13;
    if (period > highest) period = highest;
    if (period == 0) period = 1;
    char buffer[PERIODE_TEXT_SIZE];
    if (!periodetoa(MakePeriode(period, static_cast<unsigned>(v / 14)), buffer)) return false;
    out = buffer;
    return true;
}

// Works like normalisePeriod, but with the multiplier 54, which leaves room for week 53: week 7 of
// 2024 is 2024 * 54 + 7 = 109303.
bool normaliseWeek(const tagFORMATINFO* f, const std::string& text, std::string& out)
{
    KALWOCHE w = 0;
    if (!atokw(text.c_str(), &w)) return false;
    unsigned year = KWGetJahr(w);
    if ((f->type & FM_BLANKZERO) && year == 0) {
        out.clear();
        return true;
    }
    if (year == 0) year = currentYear(true);
    const long long v = boundPeriod(f, static_cast<long long>(year) * 54 + KWGetWoche(w));
    char buffer[KW_TEXT_SIZE];
    if (!kwtoa(MakeKW(static_cast<unsigned>(v % 54), static_cast<unsigned>(v / 54)), buffer)) return false;
    out = buffer;
    return true;
}

// Right-filled: "1000" in room 6 becomes "100000"; a text whose second
// character is no digit is kept as it is.
void fillRight(const tagFORMATINFO* f, std::string_view rest, std::size_t room, std::string& out)
{
    if (utf8Length(rest) >= 2) {
        char32_t second;
        std::size_t i = utf8Next(rest, 0, second);
        utf8Next(rest, i, second);
        if (!isDigit(second)) {
            out += rest;
            return;
        }
    }
    // Room counts characters, not bytes. Cutting first also keeps the subtraction below from
    // wrapping, as the taken text is never longer than the room. Without a limit there is no
    // length to fill up to.
    const std::string_view taken = room == kUnlimited ? rest : utf8Left(rest, room);
    out += taken;
    if (room != kUnlimited) out.append(room - utf8Length(taken), f->fill);
}

// Left-filled: "123" in room 6 becomes "000123"; a text longer than the room
// writes nothing.
void fillLeft(const tagFORMATINFO* f, std::string_view rest, std::size_t room, std::string& out)
{
    const std::size_t n = utf8Length(rest);
    // Also protects the next line, where room - n would wrap to a huge count.
    if (room != kUnlimited && n > room) return;
    if (room != kUnlimited) out.append(room - n, f->fill);
    out += rest;
}

// --- CheckPartialInput ---------------------------------------------------------

struct Separator {
    char c = 0;
    int most = -1;  // -1: the type has none
};

// Gives the separator a mask type watches for while typing and how many may stand in the text. A
// count of 0 differs from -1: whole numbers know the decimal separator and refuse its first
// appearance, while types with -1 do not look for any.
Separator separatorOf(BYTE type)
{
    const FormatLocale& loc = formatLocale();
    switch (type) {
    case FT_INTEGER: return {loc.decimalSep, 0};
    case FT_REAL:
    case FT_FIXED2:
    case FT_AMOUNT: return {loc.decimalSep, 1};
    case FT_DATE: return {loc.dateSep, 2};
    case FT_TIME: return {loc.timeSep, 2};
    case FT_FILENAME: return {'.', 1};
    case FT_TREE: return {'.', 9};
    case FT_PERIOD:
    case FT_WEEK:
    case FT_PERIOD12: return {'/', 1};
    default: return {};
    }
}

// What one pass over a partly typed text collects. The text is split at the separators of its
// type; ten groups match the nine separators a tree value may have, and current() stays inside the
// array whatever the count.
struct PartialScan {
    int separators = 0;
    long long groups[10] = {};  // value of each group, by separators before it
    int groupDigits = 0;        // digits of the current group
    int decimals = 0;
    bool minus = false;
    int nameChars = 0;  // file names: characters before the "."
    long long current() const { return groups[separators < 10 ? separators : 9]; }
};

// Walks the text once and returns false at the first thing that breaks the form, leaving the
// counts for the group checks. Characters it has no rule for are passed over, as judging single
// characters is the task of IsCharAllowed.
bool scanPartial(const tagFORMATINFO* f, std::string_view text, PartialScan& s)
{
    const BYTE type = maskType(*f);
    const Separator sep = separatorOf(type);
    int kindLetters = 0;
    std::size_t i = 0;
    // The leading "*" of an entry currency amount is skipped under the same condition under which
    // IsCharAllowed lets it in.
    if (realCurrencyAmount(f) && currenciesSet(f) && !text.empty() && text[0] == '*') i = 1;
    char32_t c;
    for (std::size_t len; i < text.size(); i += len) {
        len = utf8Next(text, i, c);
        if (f->prefix && isSingleChar(*f, c) && ++kindLetters > 1) return false;
        // The test relies on the numeric order of the mask type constants from FT_INTEGER to
        // FT_AMOUNT. Only a second minus is refused here, not its position.
        if (c == '-' && type >= FT_INTEGER && type <= FT_AMOUNT) {
            if (s.minus) return false;
            s.minus = true;
            continue;
        }
        if (sep.most >= 0 && c == static_cast<unsigned char>(sep.c)) {
            // A date group must hold a value other than 0 before it can be closed, so "0." and two
            // separators in a row are refused.
            if (type == FT_DATE && (s.groupDigits == 0 || s.current() == 0)) return false;
            if (++s.separators > sep.most) return false;
            if (type == FT_AMOUNT && f->decimals == 0) return false;
            s.groupDigits = 0;
            continue;
        }
        if (type == FT_FILENAME) {
            // A name may have 8 characters before the point; the mask's decimals serve as the
            // longest extension after it.
            if (s.separators == 0 ? ++s.nameChars > 8 : ++s.decimals > f->decimals) return false;
            continue;
        }
        if (isDigit(c)) {
            long long& g = s.groups[s.separators < 10 ? s.separators : 9];
            // The group stops growing once it reaches 1000000000000, so endless digits cannot
            // overflow it. The value is still far above every limit it is compared with.
            if (g < 1000000000000LL) g = g * 10 + (c - '0');
            // Digits after the first separator are counted for dates and times too, so 0 has to
            // mean "no limit" here. Amounts without decimals were already stopped at their
            // separator.
            if (s.separators > 0 && ++s.decimals > f->decimals && f->decimals != 0) return false;
            ++s.groupDigits;
        }
    }
    return true;
}

// A period or week group while typing: 1 to the highest number; a single
// leading zero can still become one ("0" of "05/2024").
bool numberGroupOk(const PartialScan& s, long long highest)
{
    // Only the number before the "/" is judged; behind it the year is left alone. With a highest
    // period of 13, "0" and "13" pass while "00" and "14" do not.
    if (s.separators != 0) return true;
    const long long v = s.current();
    if (v == 0 && s.groupDigits <= 1) return true;
    return v >= 1 && v <= highest;
}

bool dateGroupOk(const PartialScan& s)
{
    // One row for each date order, one column for each group: month, day, year; then day, month,
    // year; then year, month, day. In the middle row the first limit also lets six digits without
    // separators through, such as 311224. The column index stays within 0 to 2 because scanPartial
    // refuses a third separator.
    static const long long limits[3][3] = {{12, 31, 9999}, {311299, 12, 9999}, {9999, 12, 31}};
    int order = formatLocale().dateOrder;
    if (order < 0 || order > 2) order = 1;
    if (s.groupDigits > 6) return false;
    return s.current() <= limits[order][s.separators];
}

// The hour 24 stands only for the end of the day: its minutes and seconds
// must be 0, so 24:00 passes while 24:59 does not.
bool timeGroupOk(const PartialScan& s)
{
    if (s.groupDigits > 2) return false;
    if (s.groups[0] > 24) return false;
    for (int g = 1; g <= s.separators; ++g) {
        if (s.groups[g] > 59) return false;
        if (s.groups[0] == 24 && s.groups[g] != 0) return false;
    }
    return true;
}

bool belowMaximum(const tagFORMATINFO* f, std::string_view text)
{
    // Only the maximum is tested. A number below the minimum may still grow into the range, as "1"
    // does on its way to "15", so it must not be refused while typing.
    if (f->minimum == f->maximum) return true;
    Currency amount;
    if (!readAmount(text, amount)) return true;  // not yet a number: nothing to compare
    // The bound is in hundredths, the second argument in ten-thousandths: 99950 gives 999 and 50 *
    // 100 = 5000, that is 999,50.
    const Currency maximum(static_cast<int>(f->maximum / 100), static_cast<int>(f->maximum % 100) * 100);
    return amount <= maximum;
}

// Counts the closing zero and copies all or nothing; a text that does not fit leaves the buffer as
// it was.
bool fitsBuffer(const std::string& text, char* buffer, std::size_t len)
{
    if (text.size() + 1 > len) return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

}  // namespace

// --- Interfaces ------------------------------------------------------------------

int NormaliseText(const tagFORMATINFO* f, const char* text, std::string& out, Currency* record)
{
    // The result 1 means that out should replace the typed text, even when out is empty, as for a
    // blank zero. The result 0 means that the typed text stays, because it was refused or already
    // has the right form; a difference in case alone also counts as the right form.
    out.clear();
    if (!f || !text || !*text) return 0;
    BYTE type = maskType(*f);
    if (type == FT_TEXT || type == FT_FILENAME) return 0;  // kept as typed
    const std::string input(text);

    if (type == FT_ACCOUNT && input[0] == '*') {
        out = LibraryString(kAccountWildcardString);
        return out.empty() ? 0 : 1;
    }
    // A search pattern is no value yet and would be spoiled by reading or filling it.
    if ((f->allowed & FA_WILDCARD) && input.find_first_of("?*") != std::string::npos) return 0;
    if (type == FT_ACCOUNT) {
        // An account number in either form becomes the stored one; a number
        // too long for the field stays as typed, for the field's owner to
        // refuse, never cut.
        out = AccountNumberText(f, input);
        if (!out.empty()) return compareNoCase(out, input) != 0 ? 1 : 0;
        const std::size_t digitsFrom = isDigit(static_cast<unsigned char>(input[0])) ? 0 : 1;
        if (input.size() > digitsFrom && std::all_of(input.begin() + static_cast<std::ptrdiff_t>(digitsFrom),
                                                     input.end(), [](char c) { return isDigit(static_cast<unsigned char>(c)); }))
            return 0;
    }

    // The kind letter is taken from the text if one stands there, otherwise the mask's own letter
    // is put in front. Either way it uses one place of the field, so only the remaining room is
    // filled.
    std::string_view rest = input;
    std::size_t room = f->fieldLen ? f->fieldLen : kUnlimited;
    char first = 0;
    if (f->prefix) {
        if (isSingleChar(*f, static_cast<unsigned char>(input[0]))) {
            first = input[0];
            rest.remove_prefix(1);
        } else {
            first = f->prefix;
        }
        out += first;
        if (room != kUnlimited) room = room > 0 ? room - 1 : 0;
    }
    // Accounts that reach this point are filled by kind: S to the right, others to the left, as in
    // AccountNumberText.
    if (type == FT_ACCOUNT) type = first == 'S' ? FT_RIGHTFILL : FT_LEFTFILL;

    std::string result;
    bool ok = true;
    switch (type) {
    case FT_INTEGER: ok = normaliseInteger(f, std::string(rest), result); break;
    case FT_REAL: ok = normaliseReal(f, std::string(rest), result); break;
    case FT_FIXED2:
    case FT_AMOUNT: ok = normaliseAmount(f, rest, result, record); break;
    case FT_DATE: ok = normaliseDate(std::string(rest), result); break;
    case FT_TIME: ok = normaliseTime(std::string(rest), result); break;
    case FT_RIGHTFILL: fillRight(f, rest, room, result); break;
    case FT_LEFTFILL: fillLeft(f, rest, room, result); break;
    case FT_TREE: ok = normaliseTree(std::string(rest), result); break;
    case FT_PERIOD:
    case FT_PERIOD12: ok = normalisePeriod(f, std::string(rest), result); break;
    case FT_WEEK: ok = normaliseWeek(f, std::string(rest), result); break;
    default:
        out.clear();
        return 0;
    }
    // The kind letter may already stand in out, so a refusal has to clear it again.
    if (!ok) {
        out.clear();
        return 0;
    }
    out += result;
    return compareNoCase(out, input) != 0 ? 1 : 0;
}

std::string RefusedInput(const tagFORMATINFO* f, const char* text)
{
    // An empty result means that the text is accepted. Dates and amounts go through the same
    // readers as in NormaliseText, so both agree on what can be read; on top of that come the
    // number of decimals and the sign, which NormaliseText does not refuse.
    if (!f || !text || !*text) return {};
    const HINSTANCE library = ModuleRegister("QVXClass");
    const auto message = [&](UINT id, int number = 0) {
        // If the message cannot be loaded, the typed text stands in for it. It is known not to be
        // empty, so a refusal cannot be mistaken for acceptance.
        StringPtr formatted(StringLoadf(nullptr, library, id, FALSE, text, number));
        return std::string(formatted ? formatted.get() : text);
    };
    const std::string typed(trim(text));
    switch (maskType(*f)) {
    case FT_DATE: {
        tagKDATE date{};
        return readDate(typed, date) ? std::string() : message(ids::QVXClass::sDatumUngueltig);
    }
    case FT_FIXED2:
    case FT_AMOUNT: {
        std::string_view amountText = typed;
        if (!amountText.empty() && amountText[0] == '*') amountText.remove_prefix(1);
        Currency amount;
        int decimals = 0;
        if (!readAmount(amountText, amount, &decimals)) return message(ids::QVXClass::sBetragUngueltig);
        const int shown = f->decimals < 0 ? 0 : f->decimals;
        // With 2 decimals in the mask "12,500" passes, since only one of its decimals matters,
        // while "12,505" is refused rather than rounded.
        if (decimals > shown) return message(ids::QVXClass::sBetragNachkomma, shown);
        if ((f->type & FM_NONEGATIVE) && amount.Value() < 0) return message(ids::QVXClass::sBetragNegativ);
        return {};
    }
    default: return {};
    }
}

// Names the mask types for which RefusedInput has a case of its own; the two must be kept in step.
bool JudgedMask(const tagFORMATINFO& f)
{
    const BYTE type = maskType(f);
    return type == FT_DATE || type == FT_AMOUNT || type == FT_FIXED2;
}

std::string AccountNumberText(const tagFORMATINFO* f, std::string_view text)
{
    if (!f || maskType(*f) != FT_ACCOUNT || text.empty() || !f->prefix) return {};
    // The mask's letter is the default, and a letter typed in front replaces it after being raised
    // to upper case, provided the mask knows it as a kind. An empty result means that the text is
    // no account number for this mask.
    char kind = f->prefix;
    const unsigned char first = static_cast<unsigned char>(text[0]);
    if (!isDigit(first)) {
        kind = static_cast<char>(std::toupper(first));
        if (!isSingleChar(*f, static_cast<unsigned char>(kind))) return {};
        text.remove_prefix(1);
    }
    // The kind letter takes one place. A field length of 0 or 1 leaves no room, so every number is
    // then refused.
    const std::size_t room = f->fieldLen > 1 ? f->fieldLen - 1u : 0u;
    if (text.empty() || text.size() > room ||
        !std::all_of(text.begin(), text.end(), [](char c) { return isDigit(static_cast<unsigned char>(c)); }))
        return {};
    std::string out(1, kind);
    // With length 7 and the fill character "0", kind S turns "1000" into "S100000", while a kind D
    // turns "123" into "D000123". The subtraction cannot wrap because the length was checked
    // above.
    if (kind == 'S') {
        out += text;
        out.append(room - text.size(), f->fill);
    } else {
        out.append(room - text.size(), f->fill);
        out += text;
    }
    return out;
}

int IsCharAllowed(const tagFORMATINFO* f, char32_t* c, int pos, int /*selEnd*/)
{
    if (!f || !c) return 0;
    const char32_t ch = *c;
    // Control characters such as backspace are not text and must reach the control.
    if (ch < 32) return 1;
    if (ch == '*' && pos == 0 && realCurrencyAmount(f) && currenciesSet(f)) return 1;
    // Ranges and kind letters of the mask come before the class flags, so a mask can admit a
    // single character whose class it otherwise forbids.
    if (f->allowed == FA_ALL || inRange(f, ch) || isSingleChar(*f, ch)) return 1;
    switch (ch) {
    case ' ': return (f->allowed & FA_BLANK) ? 1 : 0;
    case '*':
    case '?': return (f->allowed & FA_WILDCARD) ? 1 : 0;
    case ',':
        // The character is changed in the caller's variable, so a comma typed in a date arrives as
        // a point. This does not depend on FA_COMMA.
        if (maskType(*f) == FT_DATE) {
            *c = '.';
            return 1;
        }
        return (f->allowed & FA_COMMA) ? 1 : 0;
    case '-':
        // A minus has to stand first unless letters are allowed too, where it may be part of a
        // word. A range that starts at 0 and has a maximum contains no negative number, so the
        // sign is refused at once.
        if (!(f->allowed & FA_MINUS)) return 0;
        if (pos != 0 && !(f->allowed & FA_LETTERS)) return 0;
        if (f->minimum == 0 && f->maximum != 0) return 0;
        return 1;
    case '.': return (f->allowed & FA_DOT) ? 1 : 0;
    default: break;
    }
    if (isDigit(ch)) return (f->allowed & FA_DIGITS) ? 1 : 0;
    if (isLetter(ch)) return (f->allowed & FA_LETTERS) ? 1 : 0;
    return 0;
}

int CheckPartialInput(const tagFORMATINFO* f, const char* text)
{
    if (!f) return 0;
    if (!text || !*text) return 1;
    const std::string_view t(text);
    const std::size_t length = utf8Length(t);
    if (f->fieldLen && length > f->fieldLen) return 0;
    const BYTE type = maskType(*f);
    // In a full account field the first place must hold the kind letter. With length 7 "D123456"
    // passes, but "1234567" leaves no place for the letter that NormaliseText would add.
    if (type == FT_ACCOUNT && length == f->fieldLen && !(t[0] >= 'A' && t[0] <= 'Z')) return 0;

    PartialScan s;
    if (!scanPartial(f, t, s)) return 0;
    if (s.minus) s.groups[s.separators < 10 ? s.separators : 9] *= -1;
    switch (type) {
    case FT_DATE: return dateGroupOk(s) ? 1 : 0;
    case FT_TIME: return timeGroupOk(s) ? 1 : 0;
    case FT_TREE: return (!s.minus && s.current() <= 99) ? 1 : 0;
    case FT_PERIOD: return numberGroupOk(s, 13) ? 1 : 0;
    case FT_WEEK: return numberGroupOk(s, 53) ? 1 : 0;
    case FT_PERIOD12: return numberGroupOk(s, 12) ? 1 : 0;
    default: {
        // The star is no part of the number; left in place, it would make the amount unreadable
        // and the maximum would go unchecked.
        const bool entryStar = realCurrencyAmount(f) && currenciesSet(f) && t[0] == '*';
        return belowMaximum(f, entryStar ? t.substr(1) : t) ? 1 : 0;
    }
    }
}

// The text of a value before it is brought into the mask's form; false when
// the value cannot be written. Lists are handled by the caller.
static void rawText(const char* value, std::size_t cut, std::string& text)
{
    // FormatPlainString takes 0 as "uncut", so the marker for no limit is translated here.
    FormatPlainString(value, cut == kUnlimited ? 0 : cut, text);
}

// The plain text of a value, a text cut to `cut` characters.
static bool plainText(int type, const void* value, std::size_t cut, std::string& text)
{
    if (type == QVT_TEXT) {
        rawText(static_cast<const char*>(value), cut, text);
        return true;
    }
    // No value's plain text comes near this length; a longer one is refused.
    constexpr std::size_t kLongest = 79;
    return ValueToText(type, value, text) && text.size() <= kLongest;
}

static bool rawValueText(const tagFORMATINFO* f, int type, const void* value, std::size_t cut, std::string& text)
{
    if (type != QVT_TEXT && (f->type & FM_BLANKZERO) && ValueIsNull(value, type)) {
        text.clear();
        return true;
    }
    return plainText(type, value, cut, text);
}

// Option set and choice: the item text, or (item false) the empty text or "?".
static std::string listValueText(const tagFORMATINFO* f, int type, const void* value, bool& item)
{
    item = false;
    // Record rows are packed to two bytes: the value may stand unaligned.
    LONG v = 0;
    std::memcpy(&v, value, sizeof v);
    // An empty option set and a negative choice mean that nothing is chosen and give the empty
    // text; "?" is kept for a choice that the list has no item for.
    if ((type == QVT_OPTIONSET && v == 0) || (type == QVT_CHOICE && v < 0)) return {};
    int n = 0;
    if (type == QVT_CHOICE) {
        n = v;
    } else {
        // Finds the place of the option's bit: a value of 4 gives n = 2, the third item. Stopping
        // at 31 keeps the shift within the width of a DWORD.
        const DWORD bits = static_cast<DWORD>(v);
        while (n < 31 && (DWORD{1} << n) < bits) ++n;
    }
    std::string text;
    if (!f->listText || !listItem(*f->listText, n, text)) return "?";
    item = true;
    return text;
}

static void normaliseInto(const tagFORMATINFO* f, std::string& text)
{
    // Texts and file names stay as they are (NormaliseText): a list prints
    // many of them.
    const BYTE type = maskType(*f);
    if (type == FT_TEXT || type == FT_FILENAME) return;
    std::string out;
    // When NormaliseText returns 0 the plain text stays, so a value the mask cannot read is still
    // shown.
    if (NormaliseText(f, text.c_str(), out, nullptr)) text.swap(out);
}

// Whether numbers are written and read in the German form both by the
// settings and by the masks.
static bool germanNumbers()
{
    const FormatLocale& loc = formatLocale();
    const tagINTL* intl = GetIntl();
    return loc.thousandsSep == '.' && loc.decimalSep == ',' && intl->sThousand == '.' && intl->sDecimal == ',';
}

// Whole numbers and amounts under a mask without a prefix written straight
// from the value: the same text as writing the value plainly and bringing
// that into the mask's form, without the round trip through the text. False
// when the value takes the general way.
static bool numberText(const tagFORMATINFO* f, int type, const void* value, std::string& text)
{
    // The kind letter is put in front only by NormaliseText, so masks with a prefix take the
    // general way.
    if (f->prefix) return false;
    const BYTE mask = maskType(*f);
    if (type == QVT_LONG && mask == FT_INTEGER) {
        std::int32_t v = 0;
        std::memcpy(&v, value, sizeof v);
        integerText(f, v, text);
        return true;
    }
    // The general way writes with one set of separators and reads with the other. Only when both
    // are German is the direct text certain to be the same.
    if (type == QVT_CURRENCY && (mask == FT_AMOUNT || mask == FT_FIXED2) && germanNumbers()) {
        tagCY cy;
        std::memcpy(&cy, value, sizeof cy);
        const Currency amount(cy);
        if (blankAmount(f, amount)) {
            text.clear();
            return true;
        }
        return amountText(f, amount, text);
    }
    return false;
}

bool FormatWritesPlainText(DWORD handle, std::size_t* cut)
{
    FormatAccess f(handle);
    if (!f) return false;
    // Neither a number's own form (numberText) nor the normalising
    // (normaliseInto) applies to these masks.
    const BYTE type = maskType(*f.get());
    if ((type != FT_TEXT && type != FT_FILENAME) || (f->type & FM_BLANKZERO)) return false;
    // Handed over as it stands: 0 means uncut, just as FormatPlainString understands it.
    if (cut) *cut = f->fieldLen;
    return true;
}

void FormatPlainString(std::string_view text, std::size_t cut, std::string& out)
{
    // The cut counts characters, so a character of several bytes is not split.
    out.assign(cut == 0 ? text : utf8Left(text, cut));
}

bool FormatPlainText(int type, const void* value, std::size_t cut, std::string& out)
{
    return value && type != QVT_MEMO && type != QVT_OPTIONSET && type != QVT_CHOICE &&
           plainText(type, value, cut ? cut : kUnlimited, out);
}

// Returns 1 only for option sets and choices. For other types the result is 0 even when block has
// been written, so it must not be read as success; a value that cannot be written leaves block
// unchanged.
int FormatSethGlobal(DWORD handle, int type, const void* value, std::string* block)
{
    FormatAccess f(handle);
    if (!f || !block || !value || type == QVT_MEMO) return 0;
    if (type == QVT_OPTIONSET || type == QVT_CHOICE) {
        bool item;
        *block = listValueText(f.get(), type, value, item);
        return 1;
    }
    if (type == QVT_TEXT) {
        // Written in place: the caller's string keeps its memory.
        rawText(static_cast<const char*>(value), f->fieldLen ? f->fieldLen : kUnlimited, *block);
        normaliseInto(f.get(), *block);
        return 0;
    }
    std::string text;
    if (!numberText(f.get(), type, value, text)) {
        if (!rawValueText(f.get(), type, value, f->fieldLen ? f->fieldLen : kUnlimited, text)) return 0;
        normaliseInto(f.get(), text);
    }
    *block = std::move(text);
    return 0;
}

// Unlike FormatSetStr it demands enough room beforehand and does not cut texts to the field
// length. The result is 1 only for option sets and choices.
int FormatSetString(DWORD handle, int type, const void* value, char* buffer, std::size_t len)
{
    FormatAccess f(handle);
    if (!f || !buffer || !value) return 0;
    if (len > 0) buffer[0] = 0;
    if (type == QVT_OPTIONSET || type == QVT_CHOICE) {
        bool item;
        const std::string text = listValueText(f.get(), type, value, item);
        // The empty text and "?" also require at least 3 bytes, while an item text needs only its
        // own length and the closing zero.
        if ((!item && len < 3) || !fitsBuffer(text, buffer, len)) return 0;
        return 1;
    }
    std::size_t needed = 30;
    if (type == QVT_TEXT)
        needed = std::strlen(static_cast<const char*>(value)) + 1;
    else if (type == QVT_MEMO)
        needed = 80;
    if (len < needed) return 0;
    std::string text;
    if (!rawValueText(f.get(), type, value, kUnlimited, text)) return 0;
    normaliseInto(f.get(), text);
    // Normalising can lengthen the text, for instance by filling. If it no longer fits, the buffer
    // keeps the empty string set at the start.
    fitsBuffer(text, buffer, len);
    return 0;
}

int FormatSetStr(DWORD handle, int type, const void* value, char* buffer, std::size_t len)
{
    if (!buffer || len == 0) return 0;
    buffer[0] = 0;
    std::string text;
    const int result = FormatSethGlobal(handle, type, value, &text);
    // A text too long for the buffer is not cut; the buffer then stays empty and the result is 0.
    if (!fitsBuffer(text, buffer, len)) return 0;
    return result;
}

int FormatGetStr(DWORD handle, const char* text, int type, void* value, int flags, std::size_t textSize)
{
    if (type == QVT_OPTIONSET || type == QVT_CHOICE || type == QVT_MEMO) return 0;
    // The slot is opened only to see that the handle is in use and is closed again before the next
    // line. The mask itself has no part in reading the value.
    if (!FormatAccess(handle) || !text || !value) return 0;
    return StrToValue(text, type, value, flags, textSize);
}

namespace qvx {

// Items are counted from 0 and may be empty: in "A;B;" number 1 is "B" and number 2 is an empty
// item, while number 3 does not exist.
bool listItem(const std::string& list, int n, std::string& item)
{
    if (n < 0) return false;
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t semi = list.find(';', start);
        if (semi == std::string::npos) return false;
        start = semi + 1;
    }
    if (start > list.size()) return false;
    const std::size_t end = list.find(';', start);
    item = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return true;
}

// Joins the items of all bits set, bit 0 being the first item: bits 5 with "A;B;C" give "A;C". The
// first missing item ends the loop, because no higher number can exist after it.
std::string listItemsFromBits(const std::string& list, DWORD bits)
{
    std::string out;
    std::string item;
    for (int n = 0; n < 32; ++n) {
        if (!(bits & (DWORD{1} << n))) continue;
        if (!listItem(list, n, item)) break;
        out += item;
        out += ';';
    }
    if (!out.empty()) out.pop_back();
    return out;
}

}  // namespace qvx
