#pragma once
// The settings dialog of the ledger: the pages "Allgemein", "Festkonten"
// and "Anlagenbuchhaltung" edit the one ledger-constants record ($sFibuK)
// and the first fixed-account entry ($sFestKto). OK stores both in one
// transaction and then checks the fixed accounts; without the right to
// change the ledger master data OK closes the dialog and stores nothing.
#include "win/types.h"

// Runs the dialog for the main window: its end code, 0 when it cannot be
// built.
LONG PromptFibuKonst(HWND mainWindow);

// Sets the internal ledger currency (FKInterneWaehrung) of the stored
// constants: 1 when written, 0 when the company has no constants record or
// the write fails. The document-currency choice (FKFibuManWaehrung) is left
// as it is: it holds "from the account"/"by hand", not a currency.
LONG SetWaehrungFibuKonst(HWND mainWindow, LONG currency);
