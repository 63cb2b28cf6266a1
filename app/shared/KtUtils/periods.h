#pragma once
// Fiscal periods of the open company. A fiscal year has twelve periods from
// the start month of the company's first fiscal year on (FKonstAnfBuchJahr,
// only month and year count) and the closing period 13; it carries the
// calendar year in which it begins. Which years exist and how far they are
// closed comes from the fiscal-year headers (*bFibuHd); deleted years count
// only in the product variants 5 and 7, which ignore the deleted mark.
//
// Two-digit years: DateToPeriode reads a year below 1900 by its last two
// digits (below 70: 20xx, else 19xx); PeriodeToDate and PeriodeToStr do so
// for a year below 100 only.
//
// Results: nonzero on success; 0 without company constants (no participant
// or no company at the window's context).
#include <cstddef>

#include "utils/date.h"
#include "win/types.h"

// The period of the date; 1 when the date lies on or after the start of the
// first fiscal year, else 0 (the period is filled in both cases).
BOOL DateToPeriode(HWND mainWindow, const tagKDATE* date, PERIODE* periode);
// The first day of the period's month; for period 13 the last day of the
// fiscal year. 0 for a period above 13.
BOOL PeriodeToDate(HWND mainWindow, PERIODE periode, tagKDATE* date);
// "März 2001"; period 13 as "Abschluß 2000".
BOOL PeriodeToStr(HWND mainWindow, PERIODE periode, char* buffer, std::size_t size);

// The first and last fiscal year (either pointer may be null; both outs are
// 0 first). 1 when the years asked for were found.
BOOL FibuGetFirstLastJahr(HWND mainWindow, LONG* first, LONG* last);
// The closed periods of one fiscal year, or (year null) of the run of years
// from the first one up to a deleted year: first = period 1 of the first year
// with closed periods, last = the last closed period. 1 when any was closed.
BOOL FibuGetFirstLastAbgPeriode(HWND mainWindow, const LONG* year, PERIODE* first, PERIODE* last);
// The last fully closed fiscal year (closed up to 12 in the variants 5 and
// 7, else up to 13) with its last period; when none is, 0 and the period
// "full count" of the year before the first one.
BOOL FibuGetLastAbgBuchJahr(HWND mainWindow, PERIODE* periode);

namespace ktutils {

// The thirteenth period of a fiscal year, the one of its closing entries.
inline constexpr int kClosingPeriod = 13;

// Periods of a fiscal year that take postings: 12 in the product variants 5
// and 7, else 13 (the thirteenth is the closing period).
unsigned PeriodsOfYear(HWND mainWindow);

// The same conversions from the start date of the first fiscal year.
BOOL PeriodOfDate(const tagKDATE& start, const tagKDATE& date, PERIODE* periode);
BOOL FirstDayOfPeriod(const tagKDATE& start, PERIODE periode, tagKDATE* date);
BOOL PeriodText(const tagKDATE& start, PERIODE periode, char* buffer, std::size_t size);

}  // namespace ktutils
