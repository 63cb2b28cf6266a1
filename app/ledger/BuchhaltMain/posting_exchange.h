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

}  // namespace buchhaltmain
