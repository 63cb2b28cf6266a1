#pragma once
// Small readings of the ledger that the asset screens share: the fiscal
// period of a date, whether a year's depreciation is closed, the ledger's
// asset amounts and the end of an asset's useful life.
#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace buchhaltmain {

// Ledger items of the asset amounts.
inline constexpr int kInfoLowValueLimit = 7;
inline constexpr int kInfoMemoValue = 8;  // FKAnbuRem
inline constexpr int kInfoRecordingThreshold = 10;
inline constexpr int kInfoMonthlyAccruals = 11;

PERIODE PeriodOf(HWND mainWindow, const tagKDATE& date);
inline LONG YearOf(PERIODE p) { return static_cast<LONG>(PeriodeGetJahr(p)); }
inline bool DateEmpty(const tagKDATE& d) { return d.day == 0 && d.month == 0 && d.year == 0; }
tagKDATE DateField(const tagWUXRECORD* record, WORD id);
// Whether the year's depreciation is posted or the year lies before the
// posting year; false as well for a year that does not exist (*exists).
bool DepreciationClosed(HWND mainWindow, LONG year, bool* exists = nullptr);
// An amount of the ledger constants (items above).
Currency LedgerAmount(HWND mainWindow, int item);
// The highest declining rate allowed at the date; 0 when none.
Currency LegalDecliningRate(HWND mainWindow, const tagKDATE& date);
// The last period of a useful life that starts in `acquired`: the same
// period `life` years later, stepped back one, never the closing period.
PERIODE EndOfLife(PERIODE acquired, LONG life);

}  // namespace buchhaltmain
