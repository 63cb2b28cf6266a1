#pragma once
// Calendar dates, times, fiscal periods, calendar weeks and tree values of the
// run time: day numbers, today's date and the texts a user reads and types.
// Texts follow the international settings (utils/intl.h); reading a text
// that does not name a real date, time, period or week fails and leaves a
// null value, never a guessed one.
#include <cstddef>

#include "win/types.h"

// A calendar date; all zero is the null date.
struct tagKDATE {
    BYTE day;
    BYTE month;
    WORD year;
};
static_assert(sizeof(tagKDATE) == 4);

// A time of day; all zero doubles as the null time.
struct tagKTIME {
    BYTE hour;
    BYTE minute;
    BYTE second;
    BYTE hsecond;  // hundredths of a second
};
static_assert(sizeof(tagKTIME) == 4);

// A fiscal period: low 16 bits the period (1-12, 13 the closing period),
// high 16 bits the fiscal year. Two periods compare as plain numbers.
using PERIODE = DWORD;
// A calendar week (ISO 8601): low 16 bits the week (1-53), high 16 bits the
// year the week belongs to.
using KALWOCHE = DWORD;

// A search code of a tree (article tree, business transactions): level[9] is
// the top level, level[0] the deepest. Unused levels are 0.
struct tagTREEVAL {
    WORD level[10];
};
static_assert(sizeof(tagTREEVAL) == 20);

constexpr PERIODE MakePeriode(unsigned period, unsigned year)
{
    return (static_cast<DWORD>(year & 0xFFFF) << 16) | (period & 0xFFFF);
}
constexpr unsigned PeriodeGetPeriode(PERIODE p) { return p & 0xFFFF; }
constexpr unsigned PeriodeGetJahr(PERIODE p) { return p >> 16; }
constexpr KALWOCHE MakeKW(unsigned week, unsigned year) { return MakePeriode(week, year); }
constexpr unsigned KWGetWoche(KALWOCHE w) { return w & 0xFFFF; }
constexpr unsigned KWGetJahr(KALWOCHE w) { return w >> 16; }

// Buffer sizes that hold every text of a kind with its terminator.
constexpr size_t DATE_TEXT_SIZE = 11;      // "31.12.2024"
constexpr size_t TIME_TEXT_SIZE = 9;       // "23:59:59"
constexpr size_t PERIODE_TEXT_SIZE = 8;    // "13/2024"
constexpr size_t KW_TEXT_SIZE = 8;         // "53/2026"
constexpr size_t TREEVAL_TEXT_SIZE = 60;   // ten levels up to 65535
constexpr size_t MONTHNAME_TEXT_SIZE = 12; // "September", "März" in UTF-8

// Today's date and the current time of the local clock.
void GetCurDate(tagKDATE* date);
void GetCurTime(tagKTIME* time);

// Julian day number of a date (1 January 2000 is 2451545). A day the month
// lacks rolls over into the following month (31 February 2001 is 3 March,
// day 0 the last day of the month before). 0 for the null date, a month
// outside 1-12 or a year outside 1-9999.
DWORD DateToJulian(const tagKDATE* date);
// The date of a Julian day number; 0 (and the null date) when it lies
// outside the years 1-9999.
BOOL JulianToDate(tagKDATE* date, DWORD julian);
// Nonzero when the date exists in the calendar.
BOOL DateIsValid(const tagKDATE* date);
// 1, 0 or -1 by year, month and day; the null date is the smallest.
int DateCmp(const tagKDATE* a, const tagKDATE* b);

// The date as text in the order and with the separator of the settings,
// day and month with two digits, the year with four ("15.03.2024"). The null
// date gives the empty text (result 1); an impossible date or a buffer that
// is too small gives result 0 and the empty text.
BOOL DateToStr(const tagKDATE* date, char* out, size_t size);
template <size_t N>
BOOL DateToStr(const tagKDATE* date, char (&out)[N]) { return DateToStr(date, out, N); }

// Reads a date typed in the settings' order (see StrToDateEx).
BOOL StrToDate(const char* text, tagKDATE* date);
// Reads a date in the given order (0 month-day-year, 1 day-month-year,
// 2 year-month-day) with the given separator (0: any of "." "/" "-" and the
// settings' date separator). Forms: one to three groups of digits with
// separators, a missing year (and month) taken from today, a trailing
// separator allowed ("15.03."), or digits only: 1-2 (day), 4 (day and month),
// 6 (with a two-digit year) or 8 digits. Two-digit years below 70 are 20xx,
// others 19xx. Result 0 and the null date for anything else, including dates
// the calendar lacks (31.02., month 13).
BOOL StrToDateEx(const char* text, tagKDATE* date, int order, char separator);

// German month names, "Januar" ... "Dezember" and "Jan" ... "Dez"; result 0
// and the empty text for a month outside 1-12.
BOOL GetLongMonName(int month, char* out, size_t size);
template <size_t N>
BOOL GetLongMonName(int month, char (&out)[N]) { return GetLongMonName(month, out, N); }
BOOL GetMonName(int month, char* out, size_t size);
template <size_t N>
BOOL GetMonName(int month, char (&out)[N]) { return GetMonName(month, out, N); }

// Time as "HH:MM:SS" with the settings' time separator; 0 for an impossible
// time or a buffer too small.
BOOL TimeToStr(const tagKTIME* time, char* out, size_t size);
template <size_t N>
BOOL TimeToStr(const tagKTIME* time, char (&out)[N]) { return TimeToStr(time, out, N); }
// Reads "H", "H:M", "H:M:S" (any of ":" "." and the settings' separator) or
// the digits "HHMM" / "HHMMSS"; hours 0-23, minutes and seconds 0-59.
BOOL StrToTime(const char* text, tagKTIME* time);
BOOL StrToTimeEx(const char* text, tagKTIME* time, char separator);

// Period as "PP/YYYY" ("03/2024", "13/2024"); period 0 of year 0 is the null
// period and gives the empty text; a period above 13 gives 0.
BOOL periodetoa(PERIODE period, char* out, size_t size);
template <size_t N>
BOOL periodetoa(PERIODE period, char (&out)[N]) { return periodetoa(period, out, N); }
// Reads "P/YYYY", "P/YY", "P" (year 0: the caller supplies it), "PPYYYY" or
// "PPYY"; the separator may be "/" or ".". Periods 0-13; two-digit years as
// for dates.
BOOL atoperiode(const char* text, PERIODE* period);

// Calendar week as "WW/YYYY"; reading as for periods with weeks 0-53, and a
// week 53 only in a year that has one.
BOOL kwtoa(KALWOCHE week, char* out, size_t size);
template <size_t N>
BOOL kwtoa(KALWOCHE week, char (&out)[N]) { return kwtoa(week, out, N); }
BOOL atokw(const char* text, KALWOCHE* week);
// The ISO 8601 week of a date; 0 for an impossible date.
KALWOCHE DateToKW(const tagKDATE* date);

// Tree value as its levels from the top, two digits at least, joined by
// "." up to the last level that is not 0 ("01.02"); all zero gives the empty
// text. Reading takes up to ten groups of digits separated by "." with an
// optional trailing "." ("01.02." as well as "1.2").
BOOL treevaltoa(const tagTREEVAL* value, char* out, size_t size);
template <size_t N>
BOOL treevaltoa(const tagTREEVAL* value, char (&out)[N]) { return treevaltoa(value, out, N); }
BOOL atotreeval(const char* text, tagTREEVAL* value);

namespace qvx {

bool isLeapYear(int year);
int daysInMonth(int month, int year);  // 0 for a month outside 1-12
// A year typed with one or two digits: below 70 is 20xx, else 19xx.
int expandTwoDigitYear(int year);
// 52 or 53.
int isoWeeksInYear(int year);

// Fixes today's date and the current time (tests, reproducible runs); null
// returns to the clock. A null time keeps the clock's time.
void setFixedNow(const tagKDATE* date, const tagKTIME* time = nullptr);

}  // namespace qvx
