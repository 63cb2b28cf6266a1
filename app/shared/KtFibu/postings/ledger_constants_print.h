#pragma once
// The print of the ledger settings: the constants and the fixed accounts
// as one list on the form "Fibukonstanten" of the form library "KtFibu".
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

// Prints the values of the records as they stand (a record of $sFibuK and
// one of $sFestKto); periodWarning: the warning on a voucher date outside
// the posting period is on. False when the form could not be opened or its
// print dialog was cancelled: nothing is printed then.
bool PrintLedgerConstants(HWND mainWindow, const tagWUXRECORD* constants, const tagWUXRECORD* fixed,
                          bool periodWarning);

}  // namespace ktfibu
