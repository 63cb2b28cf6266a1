/*
 * Converts between calendar dates and fiscal periods and finds out which fiscal years and periods
 * are closed. The public conversions fetch the start of the books from the company constants and
 * pass it to functions in ktutils that need no database. The queries on closed periods read the
 * fiscal-year headers through FiscalYears, which each call opens anew. FibuGetLastAbgBuchJahr
 * builds on the two other queries: one gives it the range of years, the other the closed periods
 * of each year.
 */
#include "KtUtils/periods.h"

#include <string>

#include "KtUtils/context.h"
#include "KtUtils/entry.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "win/module.h"
#include "win/text.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace s = ids::KtUtils;

namespace {

// A two-digit year as a full one: below 70 is 20xx, else 19xx.
int fullYear(int year) { return year % 100 < 70 ? 2000 + year % 100 : 1900 + year % 100; }
// A date's year below 1900 is reduced to its last two digits and expanded: 99 becomes 1999, 25
// becomes 2025. The year of a period, below, is expanded only under 100.
int yearOfDate(int year) { return year < 1900 ? fullYear(year) : year; }
int yearOfPeriod(int year) { return year < 100 ? fullYear(year) : year; }

// The start date of the company's first fiscal year.
bool startOfBooks(HWND mainWindow, tagKDATE* start)
{
    tagWUXRECORD* fkonst = nullptr;
    return KtGetFKonst(mainWindow, &fkonst, FALSE) && GetFieldValue(fkonst, k::FKonstAnfBuchJahr, start);
}

// Variants 5 and 7 ignore the deleted mark of a fiscal year.
bool deletedYearsCount(HWND mainWindow)
{
    const LONG variant = KtGetAppType(mainWindow);
    return variant != 5 && variant != 7;
}

// Reads the fiscal-year headers of the window's company.
class FiscalYears {
public:
    explicit FiscalYears(HWND mainWindow)
        : years_(CreateRecord(mainWindow, ModuleFind("KtUtils"), "*bFibuHd")),
          skipDeleted_(deletedYearsCount(mainWindow))
    {
        // Dropping the record when it cannot be opened lets open() answer for both failures.
        // Callers must check it before any other method, since those use the record untested.
        if (years_ && !dbOpenRecord(years_.get(), ktutils::kOpenRead)) years_.reset();
    }
    bool open() const { return years_ != nullptr; }

    // First / last / next / previous header, passing over deleted years
    // where they do not count.
    bool first() { return step(dbGetFirst(rec(), k::FKopfBuchJahr), &dbGetNext); }
    // Moves backwards from the end, so a deleted last year leads to the one before it.
    bool last() { return step(dbGetLast(rec(), k::FKopfBuchJahr), &dbGetPrev); }
    bool next() { return dbGetNext(rec(), k::FKopfBuchJahr); }
    // Puts the year into the record as the search key. A deleted year is found too, so the caller
    // has to ask deleted() itself.
    bool find(LONG year)
    {
        SetFieldValue(years_.get(), k::FKopfBuchJahr, &year);
        return dbFind(years_.get(), k::FKopfBuchJahr);
    }
    // A year counts as deleted when its mark is not null, whatever the value; for variants 5 and 7
    // the answer is false throughout.
    bool deleted() const { return skipDeleted_ && !FieldValueIsNull(years_.get(), k::FKopfIsDeleted); }
    LONG year() const { return value(k::FKopfBuchJahr); }
    LONG closedUpTo() const { return value(k::FKopfAbgMonat); }

private:
    tagWUXRECORD* rec() { return years_.get(); }
    bool step(bool found, BOOL (*move)(tagWUXRECORD*, WORD))
    {
        while (found && deleted()) found = move(years_.get(), k::FKopfBuchJahr);
        return found;
    }
    LONG value(WORD field) const
    {
        LONG v = 0;
        GetFieldValue(years_.get(), field, &v);
        return v;
    }

    qvx::RecordPtr years_;
    bool skipDeleted_;
};

}  // namespace

namespace ktutils {

unsigned PeriodsOfYear(HWND mainWindow)
{
    const LONG variant = KtGetAppType(mainWindow);
    return variant == kVariantStart || variant == kVariantOffice ? 12 : kClosingPeriod;
}

// Only months and years count, not the day. With books starting in April 2020, February 2021 gives
// 2 - 4 + 13 = period 11 of 2020, and April 2021 gives period 1 of 2021. The result is FALSE for a
// month before the start of the books, but the period is filled in all the same.
BOOL PeriodOfDate(const tagKDATE& start, const tagKDATE& date, PERIODE* periode)
{
    const int startMonth = start.month;
    const int startYear = yearOfDate(start.year);
    const int year = yearOfDate(date.year);
    const int month = date.month;
    // A month before the start month belongs to the fiscal year that began
    // in the calendar year before, also before the books' first year: such
    // a date gets the period it has, never one of the first year.
    if (month < startMonth)
        *periode = MakePeriode(month - startMonth + 13, year - 1);
    else
        *periode = MakePeriode(month - startMonth + 1, year);
    if (year != startYear) return year > startYear;
    return month >= startMonth;
}

BOOL FirstDayOfPeriod(const tagKDATE& start, PERIODE periode, tagKDATE* date)
{
    const unsigned period = PeriodeGetPeriode(periode);
    if (period > kClosingPeriod) return FALSE;
    const int year = yearOfPeriod(static_cast<int>(PeriodeGetJahr(periode)));
    // m is one more than the calendar month, counted on past December. With an April start, period
    // 9 gives 13 and thus December of the same year; period 10 gives 14 and thus January of the
    // next.
    const unsigned m = (period + start.month) & 0xFF;
    if (m > 13)
        *date = tagKDATE{1, static_cast<BYTE>(m - 13), static_cast<WORD>(year + 1)};
    else
        *date = tagKDATE{1, static_cast<BYTE>(m - 1), static_cast<WORD>(year)};
    // The closing period gets the day before the computed first of the month. Going through the
    // day number carries the step correctly over the end of a month or year.
    if (period == kClosingPeriod) return JulianToDate(date, DateToJulian(date) - 1);
    return TRUE;
}

BOOL PeriodText(const tagKDATE& start, PERIODE periode, char* buffer, std::size_t size)
{
    if (!buffer || size == 0) return FALSE;
    const unsigned period = PeriodeGetPeriode(periode);
    int year = yearOfPeriod(static_cast<int>(PeriodeGetJahr(periode)));
    std::string name;
    if (period == kClosingPeriod) {
        const std::string* closing = ModuleFindString(ModuleFind("KtUtils"), s::sAbschlussPeriode);
        name = closing ? *closing : std::string();
    } else {
        // With an April start, period 10 gives 13, which becomes January of the following year.
        // The closing period above keeps the fiscal year's own number.
        int month = static_cast<int>(period) + start.month - 1;
        if (month > 12) {
            month -= 12;
            ++year;
        }
        char monthName[MONTHNAME_TEXT_SIZE] = {};
        if (!GetLongMonName(month, monthName)) return FALSE;
        name = monthName;
    }
    return qvx::copyWholeText(buffer, size, name + " " + std::to_string(year));
}

}  // namespace ktutils

// On FALSE the period may still have been set, namely when the date lies before the start of the
// books; it stays untouched when a pointer is null or the start cannot be read.
BOOL DateToPeriode(HWND mainWindow, const tagKDATE* date, PERIODE* periode)
{
    tagKDATE start{};
    return date && periode && startOfBooks(mainWindow, &start) && ktutils::PeriodOfDate(start, *date, periode);
}

BOOL PeriodeToDate(HWND mainWindow, PERIODE periode, tagKDATE* date)
{
    tagKDATE start{};
    return date && startOfBooks(mainWindow, &start) && ktutils::FirstDayOfPeriod(start, periode, date);
}

BOOL PeriodeToStr(HWND mainWindow, PERIODE periode, char* buffer, std::size_t size)
{
    tagKDATE start{};
    return startOfBooks(mainWindow, &start) && ktutils::PeriodText(start, periode, buffer, size);
}

// Either pointer may be null if that end is not wanted; with both null nothing is opened and the
// answer is TRUE. A table without a countable year gives FALSE.
BOOL FibuGetFirstLastJahr(HWND mainWindow, LONG* first, LONG* last)
{
    if (first) *first = 0;
    if (last) *last = 0;
    if (!first && !last) return TRUE;
    FiscalYears years(mainWindow);
    if (!years.open()) return FALSE;
    if (first) {
        if (!years.first()) return FALSE;
        *first = years.year();
    }
    if (last) {
        if (!years.last()) return FALSE;
        *last = years.year();
    }
    return TRUE;
}

// With a year given, only that year is looked at; without one, the range spans the years from the
// first on. If 2021 is closed up to 12, 2022 not at all and 2023 up to 3, the result is period 1
// of 2021 to period 3 of 2023. Where nothing is closed, both stay 0 and the answer is FALSE.
BOOL FibuGetFirstLastAbgPeriode(HWND mainWindow, const LONG* year, PERIODE* first, PERIODE* last)
{
    if (!first || !last) return FALSE;
    *first = *last = 0;
    FiscalYears years(mainWindow);
    if (!years.open()) return FALSE;
    if (year) {
        if (!years.find(*year) || years.deleted() || years.closedUpTo() == 0) return FALSE;
        *first = MakePeriode(1, *year);
        *last = MakePeriode(years.closedUpTo(), *year);
        return TRUE;
    }
    bool any = false;
    for (bool more = years.first(); more && !years.deleted(); more = years.next()) {
        if (years.closedUpTo() == 0) continue;
        // The first period is set once, the last one is overwritten by each later year with closed
        // periods.
        if (!any) *first = MakePeriode(1, years.year());
        *last = MakePeriode(years.closedUpTo(), years.year());
        any = true;
    }
    return any;
}

BOOL FibuGetLastAbgBuchJahr(HWND mainWindow, PERIODE* periode)
{
    if (!periode) return FALSE;
    const unsigned full = ktutils::PeriodsOfYear(mainWindow);
    LONG firstYear = 0;
    LONG lastYear = 0;
    if (!FibuGetFirstLastJahr(mainWindow, &firstYear, &lastYear)) return FALSE;
    // Runs from the newest year back, so the first fully closed one is the latest. A number
    // without a header just fails the lookup and is passed over. If no year is fully closed, the
    // caller gets FALSE together with the last period before the first year: with 12 periods and
    // 2020 as first year, period 12 of 2019.
    for (LONG year = lastYear; year >= firstYear; --year) {
        PERIODE first = 0;
        PERIODE last = 0;
        if (FibuGetFirstLastAbgPeriode(mainWindow, &year, &first, &last) && PeriodeGetPeriode(last) == full) {
            *periode = last;
            return TRUE;
        }
    }
    *periode = MakePeriode(full, firstYear - 1);
    return FALSE;
}
