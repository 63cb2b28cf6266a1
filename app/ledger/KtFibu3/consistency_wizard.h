#pragma once
// The consistency-check wizard ("Konsistenzprüfungsassistent"): the ledger's
// maintenance assistant. It collects the user's choice of one function (the
// master-data check, the posting and open-item check, rebuilding a year's
// balances or comparing the open items, re-reading parameters from a chart
// of accounts), writes an optional protocol and runs the function through
// the ledger services. After each function the wizard returns to its choice
// and ends through its cancel button.
#include "win/types.h"

// Runs the wizard on the main window: its end code, 0 when it cannot be
// opened.
int KonsistenzPruefung(HWND mainWindow);
