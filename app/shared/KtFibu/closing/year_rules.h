#pragma once
// Helpers of the year maintenance: a year's posting currency and the sum
// of a balance vector. Periods per year and which header counts as an
// existing year are the closing checks' rules (closing_checks.h).
#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

// The posting currency of the year, -1 when the year has no header.
LONG YearCurrency(HWND mainWindow, LONG year);

// The sum of the first count elements of a 13-element money vector.
Currency SumOfPeriods(const tagWUXRECORD* record, WORD field, LONG count);

}  // namespace ktfibu
