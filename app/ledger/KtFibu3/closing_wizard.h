#pragma once
// The closing wizard ("Abschlußarbeiten"): the ledger's one entry point for
// the year change and every final operation on a fiscal year. Its start page
// offers only the steps the company's state allows (new fiscal year, period
// closing, depreciation, final journal and account-sheet prints, carrying
// balances forward, the final closing, resets and deleting a year); each
// step's page takes its options, a summary page names what will be done and
// OK runs exactly that step through the ledger services. After a step the
// user may go on with the next one; the pages are then filled afresh.
#include "win/types.h"

// Runs the wizard (conversion mode: the final closing converts the company
// to the euro). The wizard's end code; 0 when it cannot be opened.
int StartAbschlWiz(HWND mainWindow);
int StartAbschlKonvertWiz(HWND mainWindow);
