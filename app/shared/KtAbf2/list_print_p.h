#pragma once
// What the lists and cards of the document engine share in their print:
// the module's form library, the open mode that asks for the print options,
// the style of the message that nothing was selected and the currency the
// choice of the print's currency starts with.
#include "win/types.h"

namespace ktabf2::lists {

inline constexpr char kFormFile[] = "ktabf2.frf";
inline constexpr DWORD kShowPrintDialog = 6;
inline constexpr UINT kNoDataStyle = 320;  // information, task modal

// The ledger currency of the fiscal year of the current posting date, which
// the prints' currency choice starts with; -1 when it cannot be read.
LONG PostingYearCurrency(HWND mainWindow);

}  // namespace ktabf2::lists
