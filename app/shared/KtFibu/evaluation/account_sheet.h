#pragma once
// The account sheets: for every account of a range, the postings of a
// period range of one fiscal year with the running balance, printed through
// the form "Pers.-Kontenblatt". General-ledger accounts take their lines
// from the posting lines (an account kept with collective postings prints
// one or two summary lines per period), customers and suppliers from the
// posting headers. Each account's pages are numbered on their own,
// continuing from the account's last final print.
//
// The information print changes nothing stored. The final print takes only
// lines of journalled postings not yet printed on a sheet and starts every
// account from the totals its last final print carried. It reads and prints
// first and writes nothing until the user confirms that the pages came out;
// then one short transaction records the balances' print state, the marks
// of the postings and lines, the fiscal year's printed-up-to periods and,
// for Austrian companies, a copy of every printed line in the run table.
// Answering No, cancelling the print dialog or any failure leaves every
// table as it was. Account ranges are bound into the queries, never pasted.
#include "win/types.h"

namespace ktfibu {

// Account kinds of a run, each with its own range.
enum AccountSheetKind : int { kSheetSachkonten = 1, kSheetKunden = 2, kSheetLieferanten = 4 };
// Order of the lines of a period.
enum AccountSheetSort : int { kSheetNachJournal = 0, kSheetNachBelegdatum = 1 };

struct AccountSheetRange {
    bool wanted = false;
    const char* first = "";
    const char* last = "";
};

struct AccountSheetJob {
    LONG year = 0;
    LONG periodFrom = 1, periodTo = 1;
    bool info = true;
    bool withoutPrinting = false;  // final print that records without printing
    int printCurrency = 0;
    int sort = kSheetNachJournal;
    AccountSheetRange sach, kunden, lieferanten;
};

// Runs one print of the sheets. True only for a final print that was
// confirmed and recorded; an information print gives false after printing.
bool PrintAccountSheets(HWND mainWindow, const AccountSheetJob& job);

}  // namespace ktfibu

// The information print's dialog "KtoBlat" (the ledger's report menu calls
// it with 1, 1): it stays open after each print and gives 0 when closed.
// The customer and supplier rows show only when asked for.
LONG Kontenblaetter(HWND mainWindow, LONG withCustomers, LONG withSuppliers);

// The final print of the year-end closing: the full ranges of the kinds
// asked for, periods first to last; withoutPrinting records as if printed.
// 1 when the run was confirmed and recorded, else 0.
LONG KontenBlaetterDruckFromAblWiz(HWND mainWindow, LONG year, LONG periodFrom, LONG periodTo, LONG printCurrency,
                                   LONG withSachkonten, LONG withKunden, LONG withLieferanten, LONG withoutPrinting);
