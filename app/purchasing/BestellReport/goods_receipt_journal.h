#pragma once
// The goods-receipt journal ("Wareneingangsbuch"): every posted goods
// receipt not journalled yet, one line per receipt and tax rate (or the
// receipt with its article positions), amounts in the statistics currency
// printed in the chosen one, the tax summary of the run above every page
// footer, and pages numbered on from the last final journal.
//
// An info print writes nothing. A final print reads the rows, prints them
// and, once the user confirms the printout, writes in one short
// transaction what it printed: the rows journalled with their pages, their
// receipts marked, the next page (the last page + 1) and, in Austria, a
// copy of every printed line for the extended retention. No transaction is
// open while the job prints or the question waits, so other workstations
// work on; a row changed meanwhile (posted again, removed) keeps the whole
// run from being marked.
//
// The reset takes every mark back (rows and receipts unjournalled, next
// page 1). It needs the journal right and the right to delete movement
// data, two confirmations, and it is written to the company's protocol;
// the Austrian retention rows stay.
#include "win/types.h"

namespace bestellreport {

// Rights of purchasing (module 3): the purchasing reports, the journal,
// deleting movement data.
inline constexpr int kPurchaseRights = 3;
inline constexpr DWORD kRightReports = 32, kRightJournal = 64, kRightDeleteMovements = 128;

struct JournalRun {
    LONG result = 0;
    bool again = false;  // the dialog is shown again
};

// One run: final ("&Druck...") or info print, from the entered page, with
// the receipts' article positions or one line per tax rate, printed in the
// currency.
JournalRun RunGoodsReceiptJournal(HWND mainWindow, bool final, LONG enteredPage, bool withArticles, int currency);
// The reset with its questions; true when the journal was reset.
bool ResetGoodsReceiptJournal(HWND mainWindow);
// The next page of the order-processing constants.
LONG NextGoodsReceiptPage(HWND mainWindow);

}  // namespace bestellreport

// The command "Wareneingangsbuch..." (its dialog "WEBuch"): 1 when a final
// journal was printed and confirmed.
LONG WEBuch(HWND mainWindow);
