#pragma once
// Rules of fiscal years shared by the year-end closing, the year deletion,
// the balance rebuild and the fiscal-year list: the number of periods of a
// year and which header counts as an existing year.
#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

// Periods of a fiscal year: 12 in the product variants 5 and 7, which have
// no closing period, else 13.
LONG PeriodsPerYear(HWND mainWindow);

// Whether deletion marks of fiscal-year headers count: not in the product
// variants 5 and 7.
bool DeletionMarksCount(HWND mainWindow);

// The header of the year into *header (a record on *bFibuHd); false when
// the year has no header, or (where marks count) it is marked deleted.
bool FindYear(HWND mainWindow, tagWUXRECORD* header, LONG year);

// The posting currency of the year, -1 when the year has no header.
LONG YearCurrency(HWND mainWindow, LONG year);

// The sum of the first count elements of a 13-element money vector.
Currency SumOfPeriods(const tagWUXRECORD* record, WORD field, LONG count);

}  // namespace ktfibu
