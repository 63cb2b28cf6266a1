#pragma once
// Search and replace over the rows of the cash-book window: one modeless
// dialog beside the window ("DLGSEARCH" or "DLGREPLACE"), so the cashier
// keeps editing while searching. A match in a field that can be replaced
// gets the focus, otherwise its row becomes the current row; the next
// search goes on with the following field. Rows taken over from the
// ledger are found but never changed.
#include "win/types.h"

namespace kabu {

class KabuFenster;

// Opens the search (replace false) or replace dialog, or activates it when
// it is open; the other one closes first.
void SuchenOeffnen(HWND mainWindow, KabuFenster* fenster, bool ersetzen);
// Closes the dialog when it is open.
void SuchenSchliessen();
// The open search or replace dialog, null when none.
HWND SuchDialog();

}  // namespace kabu
