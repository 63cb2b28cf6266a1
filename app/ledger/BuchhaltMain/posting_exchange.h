#pragma once
// The export and import of the ledger's data: postings of a period range
// into the booking text file, the movements of one account and the
// balances of a range of accounts into an export file, and the posting of
// a booking text file.
#include "win/types.h"

namespace buchhaltmain {

// The multi-page export dialog; 1 after it ran, 0 when it cannot be opened.
LONG Export(HWND mainWindow);
// Lets the user choose a booking text file and posts it: the result of the
// ledger's import, 0 when the choice is cancelled.
LONG Import(HWND mainWindow);

// The intervals the movements of an account are written in.
enum MovementSpan : LONG { kSpanPeriods = 0, kSpanQuarters = 1, kSpanHalfYears = 2, kSpanYears = 3 };

// Whether an interval of the span ends at the period, last being the last
// period of the year that the range takes: every period, the quarters at
// 3, 6 and 9, the half-years at 6, and every span at the last period.
bool EndsInterval(LONG span, unsigned period, unsigned last);
// The quarter of a period (the closing period 13 belongs to the fourth)
// and its half-year.
LONG QuarterOf(unsigned period);
LONG HalfYearOf(unsigned period);

}  // namespace buchhaltmain
