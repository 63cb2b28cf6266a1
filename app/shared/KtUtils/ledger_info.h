#pragma once
// The ledger settings that the company services and the fiscal-year
// dialogs read: the fiscal-year headers (*bFibuHd) and the ledger currency of
// the company constants. All calls take the main window first and read the
// open company; a year that has no header, or whose header is marked
// deleted, is not found.
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktutils {

// Items of the ledger information. FibuGetInfo answers 28, 34 and 37; the
// items of the ledger constants (36, 40 ...) only the ledger's LedgerInfo.
inline constexpr int kInfoIncomeSurplus = 28;   // the year's FKopfEUR
inline constexpr int kInfoYearCurrency = 34;    // the year's FKopfBuchWaehrung
inline constexpr int kInfoShowSettledItems = 36;  // open-item lists show settled items
inline constexpr int kInfoLedgerCurrency = 37;  // FKonstFibuWaehrung of the company
inline constexpr int kInfoZession = 40;         // assignment of receivables: 0 none, 1 silent, 2 open

// Kinds of account sheets.
enum class SheetKind { All, GeneralLedger, Customers, Suppliers };

// Whether the header is marked deleted.
bool YearIsDeleted(const tagWUXRECORD* header);

// The header of the year into *header (a record open on *bFibuHd); false
// when there is none or it is marked deleted.
bool FindFiscalYear(tagWUXRECORD* header, LONG year);

// The last period through which account sheets of the kind were printed in
// the header's year (all kinds: the least of the three).
LONG LastSheetPrintPeriod(tagWUXRECORD* header, SheetKind kind);

}  // namespace ktutils

// One ledger setting: the item for the fiscal year (0: the last existing
// year); nonzero when it could be read.
BOOL FibuGetInfo(HWND mainWindow, LONG year, int item, LONG* value);
