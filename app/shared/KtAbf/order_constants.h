#pragma once
// The order-processing and purchasing constants of a company (*sABFKons):
// their dialog with six pages, their print "ABF-Konstanten", and two
// questions of the document modules about the account structure.
//
// The dialog holds the constants locked in the participant context while it
// runs; saving stores the row, discarding reads it again. A price group
// that gets another currency or tax kind has its prices converted (each in
// a transaction of its own, committed at once, as the recalculation says);
// a declined conversion keeps the group's old currency. Discarding keeps
// the currency of a group whose prices were converted.
#include "win/types.h"

struct tagWUXRECORD;

// Runs the dialog: nonzero when the user saved, 0 when discarded or the
// constants are locked by another dialog.
LONG PromptFKAbf(HWND mainWindow);
// *result 1 when revenue accounts are built from the article's revenue
// group, -1 when not; 0 (and *result 0) when the constants cannot be read.
LONG KtCheckABFErloesKonto(HWND mainWindow, LONG* result);
// The same for expense accounts, -1 whenever goods receipt is not passed to
// the ledger.
LONG KtCheckABFAufwandKonto(HWND mainWindow, LONG* result);
// Prints the constants of the record; 1 when printed.
LONG PrintFKAbf(HWND mainWindow, tagWUXRECORD* constants);
