#pragma once
// The fiscal-year list of the ledger: one line per year, a year expanded
// into its periods with their journal, account-sheet and closing marks,
// and the deletion of a year from it; and the first page of a period's
// final journal.
#include <cstddef>

#include "win/types.h"

// Runs the list; without deleteAllowed the delete button is hidden. 1 after
// the dialog closed, 0 when the fiscal-year headers cannot be opened for
// writing.
LONG BrowseFibuKopf(HWND mainWindow, BOOL deleteAllowed);
// The list as the applications' task trees open it: years may be deleted
// with the participant's system right 16 only.
LONG BrowseFibuKopfMitRecht(HWND mainWindow);

// The first page number of the period's final journal: 1 + the pages of
// the year's earlier periods when the period is printed finally, else 0.
// text (may be null, size bytes) gets the reason of a failure, else "".
// Nonzero when the year was found.
LONG GetJournalSeiteDATEV(HWND mainWindow, LONG year, LONG period, LONG* page, char* text, std::size_t size = 256);
