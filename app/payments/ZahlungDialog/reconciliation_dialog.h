#pragma once
// The statement reconciliation ("Kontoauszug Schnellerfassung"): the lines
// of a house bank's statement in a grid, entered or read from the bank's
// statement file, each given an account, and posted all at once. Lines
// that are not posted are kept for the house bank's next reconciliation.
#include "win/types.h"

namespace zvkdlg {

// Runs the reconciliation: 1 when it was posted, 0 when the user left it
// or it could not start.
LONG DoAbgleich(HWND mainWindow);

}  // namespace zvkdlg
