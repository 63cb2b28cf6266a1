/*
 * Turns calendar dates, clock times, fiscal periods, ISO weeks and tree codes into text and back,
 * and dates into day numbers. Day arithmetic rests on julianOfFirst: DateToJulian and the week
 * functions build on it, and JulianToDate is its inverse. The readers reset their output first,
 * trim the text, cut it into digit groups by separator or by length, and store a result only after
 * the range checks, so a failed read leaves the null value. Today's date, which fills in missing
 * parts of a typed date, comes from the clock unless setFixedNow has set one; that setting is
 * shared by all threads.
 */
#include "utils/date.h"
#include "utils/week_date.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "utils/intl.h"
#include "utils/strings.h"

namespace {

// Both bounds agree with julianOfFirst: January of year 1 gives 1 + 306 + 1752000 + 1200 - 48 + 12
// - 32045 = 1721426.
constexpr DWORD kFirstJulian = 1721426;  // 1 January 1
constexpr DWORD kLastJulian = 5373484;   // 31 December 9999

// Indexed by month - 1, so a caller must check 1-12 before the lookup.
const char* const kLongMonth[12] = {"Januar", "Februar", "März", "April", "Mai", "Juni",
                                    "Juli", "August", "September", "Oktober", "November",
                                    "Dezember"};
const char* const kShortMonth[12] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                     "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};

// Date and time carry separate flags, so a fixed date can go with a running clock.
struct FixedNow {
    bool hasDate = false;
    tagKDATE date{};
    bool hasTime = false;
    tagKTIME time{};
};

FixedNow& fixedNow()
{
    static FixedNow f;
    return f;
}

// Julian day number of the first of a month (Fliegel and Van Flandern).
long julianOfFirst(int month, int year)
{
    // a is 1 for January and February, which then count as months 10 and 11 of the year before.
    // With years starting in March the leap day comes last and shifts no other month.
    long a = (14 - month) / 12;
    long y = year + 4800 - a;
    long m = month + 12 * a - 3;
    // (153 * m + 2) / 5 is the number of days before month m, counted from March = 0: April gives
    // 155 / 5 = 31, May 308 / 5 = 61.
    return 1 + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

// Typed and pasted dates may carry any white space around them.
std::string_view trimSpace(std::string_view s) { return qvx::trim(s, " \t\n\v\f\r"); }

// Empty text is not a number here; it falls through to splitGroups, which refuses it.
bool allDigits(std::string_view s)
{
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Expects digits only and does not check for overflow; the callers limit the length first, to five
// digits at most.
int number(std::string_view digits)
{
    int v = 0;
    for (char c : digits) v = v * 10 + (c - '0');
    return v;
}

// Splits "15.03.2024" into digit groups at any of the separators. A trailing
// separator is allowed; empty groups, other characters or more than
// maxGroups groups make the text unreadable.
std::optional<std::vector<std::string_view>> splitGroups(std::string_view text,
                                                         std::string_view seps,
                                                         size_t maxGroups)
{
    std::vector<std::string_view> groups;
    size_t start = 0;
    // Runs one step past the last character, so that the end of the text closes the last group as
    // a separator would. "15.03." gives "15" and "03" and an empty rest that is allowed; "15..03"
    // fails at the second dot.
    for (size_t i = 0; i <= text.size(); ++i) {
        bool end = i == text.size();
        if (!end && std::isdigit(static_cast<unsigned char>(text[i]))) continue;
        if (!end && seps.find(text[i]) == std::string_view::npos) return std::nullopt;
        std::string_view g = text.substr(start, i - start);
        if (g.empty()) {
            // Only the position after a final separator may be empty.
            if (!(end && !groups.empty() && i > 0)) return std::nullopt;
        } else {
            groups.push_back(g);
        }
        start = i + 1;
    }
    if (groups.empty() || groups.size() > maxGroups) return std::nullopt;
    return groups;
}

// Day or month: one or two digits.
int smallGroup(std::string_view g)
{
    // The -1 for longer groups lies outside every valid range, so makeDate refuses it; StrToTimeEx
    // tests for it itself.
    return g.size() <= 2 ? number(g) : -1;
}

// Year: two digits (or one) are completed, four are taken as they stand.
int yearGroup(std::string_view g)
{
    if (g.size() <= 2) return qvx::expandTwoDigitYear(number(g));
    if (g.size() == 4) return number(g);
    return -1;
}

// Checks the plain ints before they are narrowed, so 257 cannot pass as day 1. out is untouched on
// failure.
bool makeDate(int day, int month, int year, tagKDATE* out)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > qvx::daysInMonth(month, year))
        return false;
    out->day = static_cast<BYTE>(day);
    out->month = static_cast<BYTE>(month);
    out->year = static_cast<WORD>(year);
    return true;
}

// Digits only: 1-2 a day, 4 day and month (month and day), 6 with a
// two-digit year, 8 with a four-digit year; the order decides the places.
bool readDigitDate(std::string_view s, int order, const tagKDATE& today, tagKDATE* out)
{
    // Parts the text lacks keep today's values: "15" typed in March 2024 is 15 March 2024.
    int d = 0, m = today.month, y = today.year;
    switch (s.size()) {
    case 1:
    case 2:
        d = number(s);
        break;
    case 4:
        if (order == 1) {
            d = number(s.substr(0, 2));
            m = number(s.substr(2, 2));
        } else {
            // Orders 0 and 2 both put the month before the day once the year is gone, so "0315" is
            // 15 March in either.
            m = number(s.substr(0, 2));
            d = number(s.substr(2, 2));
        }
        break;
    case 6:
    case 8: {
        // Length of the year: 2 for "240315", 4 for "20240315".
        size_t yl = s.size() - 4;
        if (order == 2) {
            y = yearGroup(s.substr(0, yl));
            m = number(s.substr(yl, 2));
            d = number(s.substr(yl + 2, 2));
        } else {
            int first = number(s.substr(0, 2)), second = number(s.substr(2, 2));
            d = order == 1 ? first : second;
            m = order == 1 ? second : first;
            y = yearGroup(s.substr(4));
        }
        break;
    }
    // Three, five or seven digits have no clear split and are refused.
    default:
        return false;
    }
    return makeDate(d, m, y, out);
}

bool readGroupedDate(const std::vector<std::string_view>& g, int order, const tagKDATE& today,
                     tagKDATE* out)
{
    int d = -1, m = today.month, y = today.year;
    // A single group is a day in any order, as in "15.".
    if (g.size() == 1) {
        d = smallGroup(g[0]);
    } else if (order == 1) {
        d = smallGroup(g[0]);
        m = smallGroup(g[1]);
        if (g.size() == 3) y = yearGroup(g[2]);
    } else if (order == 0 || g.size() == 2) {
        // month-day-year, and the year-less form month-day of year-month-day
        m = smallGroup(g[0]);
        d = smallGroup(g[1]);
        if (g.size() == 3) y = yearGroup(g[2]);
    } else {
        y = yearGroup(g[0]);
        m = smallGroup(g[1]);
        d = smallGroup(g[2]);
    }
    return makeDate(d, m, y, out);
}

// snprintf returns the length the whole text needs without its terminator, so a length equal to
// size has already been cut: "23:59:59" has 8 characters and needs 9 bytes.
bool fits(int written, size_t size)
{
    return written >= 0 && static_cast<size_t>(written) < size;
}

// Writes a formatted text into out, or the empty text when it does not fit.
template <typename... Args>
BOOL writeText(char* out, size_t size, const char* fmt, Args... args)
{
    if (!out || size == 0) return 0;
    int n = std::snprintf(out, size, fmt, args...);
    if (fits(n, size)) return 1;
    // snprintf has left a cut text behind; it is cleared so that nobody shows half a value.
    out[0] = 0;
    return 0;
}

// Appends v with at least `width` digits, zeros in front.
char* putDigits(char* p, unsigned v, int width)
{
    // Digits come out lowest first, so they are collected here and copied backwards. The array
    // holds the ten digits of the largest 32-bit number; width must not exceed 12.
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n < width) digits[n++] = '0';
    while (n > 0) *p++ = digits[--n];
    return p;
}

// Three numbers of the given widths with the separator between them, as
// "%02d.%02d.%04d" writes them, without a formatted print: lists write a
// date on every line.
BOOL writeDateParts(char* out, size_t size, const std::array<std::pair<unsigned, int>, 3>& parts, char separator)
{
    if (!out || size == 0) return 0;
    // Three numbers of up to 12 digits and two separators take 38 characters. The text is built
    // here first, so out receives either all of it or nothing.
    char text[40];
    char* p = text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) *p++ = separator;
        p = putDigits(p, parts[i].first, parts[i].second);
    }
    const auto n = static_cast<std::size_t>(p - text);
    if (n >= size) {
        out[0] = 0;
        return 0;
    }
    std::memcpy(out, text, n);
    out[n] = 0;
    return 1;
}

// The caller chooses the result: 1 where the empty text stands for a null value, 0 for a failure.
// Without room for the terminator it is 0 either way.
BOOL emptyText(char* out, size_t size, BOOL result)
{
    if (!out || size == 0) return 0;
    out[0] = 0;
    return result;
}

// Reads "N/YYYY", "N/YY", "N", "NNYYYY" or "NNYY" into number and year
// (year 0 when missing).
bool readNumberAndYear(const char* text, int& n, int& year)
{
    if (!text) return false;
    std::string_view s = trimSpace(text);
    year = 0;
    // Without a separator the length decides: "3" is number 3 with no year, while "0324" and
    // "032024" are both 3 of 2024.
    if (allDigits(s)) {
        if (s.size() <= 2) {
            n = number(s);
            return true;
        }
        if (s.size() != 4 && s.size() != 6) return false;
        n = number(s.substr(0, 2));
        year = yearGroup(s.substr(2));
        return year >= 0;
    }
    auto g = splitGroups(s, "/.", 2);
    if (!g || (*g)[0].size() > 2) return false;
    n = number((*g)[0]);
    if (g->size() == 2) year = yearGroup((*g)[1]);
    // yearGroup gives -1 for a year of three digits or more than four, which fails here; 0 still
    // means that no year was typed.
    return year >= 0;
}

}  // namespace

namespace qvx {

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int month, int year)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The 0 protects the table lookup and also makes makeDate refuse any day of such a month.
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// The pivot is fixed and does not move with today's date: 69 is 2069, 70 is 1970.
int expandTwoDigitYear(int year)
{
    return year < 70 ? 2000 + year : 1900 + year;
}

int isoWeeksInYear(int year)
{
    // A year has 53 weeks when it begins on a Thursday, or on a Wednesday in
    // a leap year. Weekday of 1 January: Julian day number mod 7 (0 Monday).
    long wd = julianOfFirst(1, year) % 7;
    // 2026 begins on a Thursday and the leap year 2020 on a Wednesday, so both have 53 weeks.
    return wd == 3 || (wd == 2 && isLeapYear(year)) ? 53 : 52;
}

// The values are copied, so the pointers need not outlive the call. Each call sets both parts
// anew: passing only a date drops a time fixed earlier.
void setFixedNow(const tagKDATE* date, const tagKTIME* time)
{
    FixedNow& f = fixedNow();
    f.hasDate = date != nullptr;
    if (date) f.date = *date;
    f.hasTime = time != nullptr;
    if (time) f.time = *time;
}

}  // namespace qvx

void GetCurDate(tagKDATE* date)
{
    if (!date) return;
    if (fixedNow().hasDate) {
        *date = fixedNow().date;
        return;
    }
    // The local date of the second last asked for is kept: a database write
    // stamps every row with today, and the time zone conversion costs more
    // than the row's other values.
    thread_local std::time_t keptSecond = -1;
    // One copy per thread needs no lock. keptSecond starts at -1, so a thread's first call
    // converts.
    thread_local tagKDATE kept{};
    const std::time_t now = std::time(nullptr);
    if (now != keptSecond) {
        std::tm tm{};
        localtime_r(&now, &tm);
        kept.day = static_cast<BYTE>(tm.tm_mday);
        kept.month = static_cast<BYTE>(tm.tm_mon + 1);
        // tm_year counts from 1900, as tm_mon above counts from 0.
        kept.year = static_cast<WORD>(tm.tm_year + 1900);
        keptSecond = now;
    }
    *date = kept;
}

void GetCurTime(tagKTIME* time)
{
    if (!time) return;
    if (fixedNow().hasTime) {
        *time = fixedNow().time;
        return;
    }
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    time->hour = static_cast<BYTE>(tm.tm_hour);
    time->minute = static_cast<BYTE>(tm.tm_min);
    // The clock may report a leap second as 60, which TimeToStr would refuse.
    time->second = static_cast<BYTE>(tm.tm_sec > 59 ? 59 : tm.tm_sec);
    // A hundredth is 10,000,000 nanoseconds, so the result stays within 0-99.
    time->hsecond = static_cast<BYTE>(ts.tv_nsec / 10000000);
}

DWORD DateToJulian(const tagKDATE* date)
{
    if (!date || date->month < 1 || date->month > 12 || date->year < 1 || date->year > 9999)
        return 0;
    // The day is added unchecked, which produces the rollover; DateToKW, which needs a real date,
    // calls DateIsValid first.
    return static_cast<DWORD>(julianOfFirst(date->month, date->year) + date->day - 1);
}

BOOL JulianToDate(tagKDATE* date, DWORD julian)
{
    if (!date) return 0;
    *date = tagKDATE{};
    if (julian < kFirstJulian || julian > kLastJulian) return 0;
    // Undoes julianOfFirst: a counts days from 1 March of year -4800, b is the century, c the day
    // in it, d the year of the century, e the day of the March-based year and m its month. For
    // 2451545: a = 2483589, b = 67, c = 36465, d = 99, e = 306, m = 10, hence 1 January 2000.
    long a = static_cast<long>(julian) + 32044;
    long b = (4 * a + 3) / 146097;
    long c = a - 146097 * b / 4;
    long d = (4 * c + 3) / 1461;
    long e = c - 1461 * d / 4;
    long m = (5 * e + 2) / 153;
    date->day = static_cast<BYTE>(e - (153 * m + 2) / 5 + 1);
    date->month = static_cast<BYTE>(m + 3 - 12 * (m / 10));
    date->year = static_cast<WORD>(100 * b + d - 4800 + m / 10);
    return 1;
}

BOOL DateIsValid(const tagKDATE* date)
{
    tagKDATE tmp;
    return date && makeDate(date->day, date->month, date->year, &tmp);
}

int DateCmp(const tagKDATE* a, const tagKDATE* b)
{
    // Year, month and day are packed so that number order is calendar order: 15 March 2024 is
    // 0x07E8030F. A null pointer ranks with the null date.
    auto key = [](const tagKDATE* d) {
        return d ? (static_cast<DWORD>(d->year) << 16) | (d->month << 8) | d->day : 0u;
    };
    DWORD ka = key(a), kb = key(b);
    return ka < kb ? -1 : ka > kb ? 1 : 0;
}

BOOL DateToStr(const tagKDATE* date, char* out, size_t size)
{
    // Must come before the validity check, which refuses the null date.
    if (!date || (date->day == 0 && date->month == 0 && date->year == 0))
        return emptyText(out, size, 1);
    if (!DateIsValid(date)) return emptyText(out, size, 0);
    const tagINTL* intl = GetIntl();
    char s = intl->sDate;
    switch (intl->iDate) {
    case 0: return writeDateParts(out, size, {{{date->month, 2}, {date->day, 2}, {date->year, 4}}}, s);
    case 2: return writeDateParts(out, size, {{{date->year, 4}, {date->month, 2}, {date->day, 2}}}, s);
    default: return writeDateParts(out, size, {{{date->day, 2}, {date->month, 2}, {date->year, 4}}}, s);
    }
}

BOOL StrToDate(const char* text, tagKDATE* date)
{
    return StrToDateEx(text, date, GetIntl()->iDate, 0);
}

BOOL StrToDateEx(const char* text, tagKDATE* date, int order, char separator)
{
    if (!date) return 0;
    *date = tagKDATE{};
    if (!text || order < 0 || order > 2) return 0;
    std::string_view s = trimSpace(text);
    tagKDATE today;
    GetCurDate(&today);
    tagKDATE result{};
    bool ok;
    if (allDigits(s)) {
        ok = readDigitDate(s, order, today, &result);
    } else {
        // The zeros behind the separators end the set for strlen, so the array needs one place
        // more than the four separators.
        char seps[5] = {separator, 0, 0, 0, 0};
        if (separator == 0) {
            seps[0] = '.', seps[1] = '/', seps[2] = '-', seps[3] = GetIntl()->sDate;
        }
        auto groups = splitGroups(s, std::string_view(seps, std::strlen(seps)), 3);
        ok = groups && readGroupedDate(*groups, order, today, &result);
    }
    if (!ok) return 0;
    *date = result;
    return 1;
}

BOOL GetLongMonName(int month, char* out, size_t size)
{
    if (month < 1 || month > 12) return emptyText(out, size, 0);
    return writeText(out, size, "%s", kLongMonth[month - 1]);
}

BOOL GetMonName(int month, char* out, size_t size)
{
    if (month < 1 || month > 12) return emptyText(out, size, 0);
    return writeText(out, size, "%s", kShortMonth[month - 1]);
}

BOOL TimeToStr(const tagKTIME* time, char* out, size_t size)
{
    // Hundredths must be in range too, although the text leaves them out.
    if (!time || time->hour > 23 || time->minute > 59 || time->second > 59 || time->hsecond > 99)
        return emptyText(out, size, 0);
    char s = GetIntl()->sTime;
    return writeText(out, size, "%02d%c%02d%c%02d", time->hour, s, time->minute, s, time->second);
}

BOOL StrToTime(const char* text, tagKTIME* time)
{
    return StrToTimeEx(text, time, 0);
}

BOOL StrToTimeEx(const char* text, tagKTIME* time, char separator)
{
    if (!time) return 0;
    *time = tagKTIME{};
    if (!text) return 0;
    std::string_view s = trimSpace(text);
    // Parts not typed stay 0: "9:30" is 09:30:00.
    int part[3] = {0, 0, 0};
    if (allDigits(s)) {
        if (s.size() <= 2) {
            part[0] = number(s);
        } else if (s.size() == 4 || s.size() == 6) {
            // Two digits per part: "0930" fills hours and minutes, "093015" the seconds as well.
            for (size_t i = 0; i < s.size() / 2; ++i) part[i] = number(s.substr(2 * i, 2));
        } else {
            return 0;
        }
    } else {
        char seps[4] = {separator, 0, 0, 0};
        if (separator == 0) seps[0] = ':', seps[1] = '.', seps[2] = GetIntl()->sTime;
        auto groups = splitGroups(s, std::string_view(seps, std::strlen(seps)), 3);
        if (!groups) return 0;
        for (size_t i = 0; i < groups->size(); ++i) {
            part[i] = smallGroup((*groups)[i]);
            if (part[i] < 0) return 0;
        }
    }
    // Only upper limits are needed, since negative parts were refused above. 24:00 is not
    // accepted.
    if (part[0] > 23 || part[1] > 59 || part[2] > 59) return 0;
    time->hour = static_cast<BYTE>(part[0]);
    time->minute = static_cast<BYTE>(part[1]);
    time->second = static_cast<BYTE>(part[2]);
    return 1;
}

BOOL periodetoa(PERIODE period, char* out, size_t size)
{
    // Only the whole value 0 is null; period 0 of 2024 is written as "00/2024".
    if (period == 0) return emptyText(out, size, 1);
    if (PeriodeGetPeriode(period) > 13) return emptyText(out, size, 0);
    return writeText(out, size, "%02u/%04u", PeriodeGetPeriode(period), PeriodeGetJahr(period));
}

BOOL atoperiode(const char* text, PERIODE* period)
{
    if (!period) return 0;
    *period = 0;
    int n = 0, year = 0;
    // A typed "0" succeeds and yields the null period, so a result of 1 does not promise a period.
    if (!readNumberAndYear(text, n, year) || n > 13) return 0;
    *period = MakePeriode(n, year);
    return 1;
}

BOOL kwtoa(KALWOCHE week, char* out, size_t size)
{
    if (week == 0) return emptyText(out, size, 1);
    if (KWGetWoche(week) > 53) return emptyText(out, size, 0);
    return writeText(out, size, "%02u/%04u", KWGetWoche(week), KWGetJahr(week));
}

BOOL atokw(const char* text, KALWOCHE* week)
{
    if (!week) return 0;
    *week = 0;
    int n = 0, year = 0;
    if (!readNumberAndYear(text, n, year) || n > 53) return 0;
    // Week 53 typed without a year passes, as there is no year to check it against; "53/2024" is
    // refused.
    if (n == 53 && year != 0 && qvx::isoWeeksInYear(year) < 53) return 0;
    *week = MakeKW(n, year);
    return 1;
}

KALWOCHE DateToKW(const tagKDATE* date)
{
    if (!DateIsValid(date)) return 0;
    long jd = DateToJulian(date);
    long weekday = jd % 7;  // 0 Monday
    // The week belongs to the year of its Thursday.
    tagKDATE thursday;
    if (!JulianToDate(&thursday, static_cast<DWORD>(jd - weekday + 3))) return 0;
    long firstOfYear = julianOfFirst(1, thursday.year);
    // Whole weeks from 1 January to the week's Thursday. For Friday, 1 January 2027, that Thursday
    // is 31 December 2026, 364 days in: 364 / 7 + 1 = week 53 of 2026.
    long week = (jd - weekday + 3 - firstOfYear) / 7 + 1;
    return MakeKW(static_cast<unsigned>(week), thursday.year);
}

tagKDATE KWToDate(KALWOCHE week)
{
    const int w = int(KWGetWoche(week)), year = int(KWGetJahr(week));
    if (w < 1 || year < 1) return tagKDATE{};
    // 4 January lies in week 1; its week's Monday starts week 1.
    tagKDATE jan4{};
    jan4.day = 4;
    jan4.month = 1;
    jan4.year = static_cast<decltype(jan4.year)>(year);
    const DWORD j = DateToJulian(&jan4);
    // The Monday may lie in the year before: 4 January 2026 is a Sunday, so week 1 starts on 29
    // December 2025. Past year 9999 j is 0, and JulianToDate then leaves the null date.
    const DWORD monday = j - (j % 7) + 7 * DWORD(w - 1);  // Julian day % 7 == 0 is a Monday
    tagKDATE date{};
    JulianToDate(&date, monday);
    return date;
}

BOOL treevaltoa(const tagTREEVAL* value, char* out, size_t size)
{
    if (!value || !out || size == 0) return 0;
    int last = -1;  // deepest level in use, counted from the top
    // Zeros above the deepest used level are kept, so levels 1, 0, 2 become "01.00.02" and no
    // level changes its place.
    for (int i = 0; i < 10; ++i)
        if (value->level[9 - i] != 0) last = i;
    out[0] = 0;
    size_t used = 0;
    for (int i = 0; i <= last; ++i) {
        int n = std::snprintf(out + used, size - used, i == 0 ? "%02u" : ".%02u",
                              static_cast<unsigned>(value->level[9 - i]));
        if (!fits(n, size - used)) return emptyText(out, size, 0);
        used += static_cast<size_t>(n);
    }
    return 1;
}

BOOL atotreeval(const char* text, tagTREEVAL* value)
{
    if (!value) return 0;
    *value = tagTREEVAL{};
    if (!text) return 0;
    auto groups = splitGroups(trimSpace(text), ".", 10);
    if (!groups) return 0;
    tagTREEVAL result{};
    for (size_t i = 0; i < groups->size(); ++i) {
        std::string_view g = (*groups)[i];
        // The length is tested first, so number cannot overflow; the second test refuses
        // 65536-99999, which a WORD cannot hold.
        if (g.size() > 5 || number(g) > 0xFFFF) return 0;
        // The first group is the top level: "1.2" sets level[9] to 1 and level[8] to 2.
        result.level[9 - i] = static_cast<WORD>(number(g));
    }
    *value = result;
    return 1;
}
