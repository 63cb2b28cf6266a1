#pragma once
// The invoice-out journal ("Rechnungsausgangsbuch"): every posted document
// once, on pages whose numbers run on from one final print to the next.
//
// A run prints the rows not printed finally yet. An info print writes
// nothing. A final print reads the rows, prints them and, once the user
// confirms the printout, writes in one short transaction what it printed:
// the rows and their documents marked printed with their pages, the next
// page number (the last page + 1) and, in Austria, the copy of every
// printed line for the extended retention. No transaction is open while
// the job prints or the question waits, so other workstations post on;
// a row another workstation changed meanwhile (posted again) keeps the
// whole run from being marked.
//
// The reset takes every mark back (rows and documents unprinted, next page
// 1). It needs the journal right and the right to purge movement data, two
// confirmations, and it is written to the company's protocol; the Austrian
// retention rows stay.
#include "win/types.h"

namespace auftragreport {

// What became of a run: the command's result and whether the dialog is
// shown again (a retry that can succeed).
struct JournalRunResult {
    LONG result = 0;
    bool again = false;
};

// One run of the journal; final: "&Druck...", else the info print.
// enteredPage: the first page number the dialog shows.
JournalRunResult RunInvoiceJournal(HWND mainWindow, bool final, LONG enteredPage);

// The reset, with its questions; true when the journal was reset.
bool ResetInvoiceJournal(HWND mainWindow);

// The next page number of the order-processing constants.
LONG NextJournalPage(HWND mainWindow);

}  // namespace auftragreport

// The command "Rechnungsausgangsbuch..." (its dialog "RABuch").
LONG RABuchCommand(HWND mainWindow);
