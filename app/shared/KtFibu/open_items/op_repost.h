#pragma once
// Re-posting open items: an item of a personal account is moved onto another
// number of the same account, either a new item or an existing one that it
// is merged into. No posting is written; the item rows and their movements
// are rewritten in one transaction, and the source item ceases to exist.
//
// Each re-posted item is first recorded in the log table $OpProt (a snapshot
// of the item before the change, with the target number and the amount);
// the journal prints the log, and the printed lines can then be deleted.
#include <array>
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace ktfibu {

// What a new target item takes from the caller (a merge keeps the target's
// own terms, dates, currency and collection data).
struct OpUmbuchungNeu {
    LONG zkd = 0;                 // payment-terms key
    tagKDATE rgDatum{};           // invoice date; the due date follows from the day counts
    std::array<LONG, 3> tage{};   // discount days 1 and 2, net days
    std::array<Currency, 2> saetze{};  // discount rates in per cent
    LONG mahnKz = 0;
    const char* refNr = nullptr;  // null: none
    DWORD inkassoFlags = 0;       // tagInkassoFlags
    LONG inkassoIdx = 0;
    LONG waehrung = 0;            // the new item's currency
};

}  // namespace ktfibu

// Moves the item (konto, nummerAlt) onto nummerNeu of the same account:
// a missing target is made from the source with the values of `neu`; an
// existing one takes the source's amounts, pots and movements (numbered on
// after its own). 1 when re-posted and committed; 0 otherwise, with nothing
// changed: equal or empty numbers, a missing source, a currency that cannot
// be converted, more than ten tax keys on the merged item, a failed write.
int OPUmbuchen(HWND mainWindow, const char* konto, const char* nummerNeu, const char* nummerAlt,
               const ktfibu::OpUmbuchungNeu& neu);

// Stores the log line of re-posting the item (konto, nummer) onto
// nummerNeu; betrag (in currency waehrung) is logged in the item's currency.
// Nonzero when stored; 0 when the item does not exist, the amount cannot be
// converted or the line cannot be stored.
int WriteOPUmBuchLine(HWND mainWindow, const char* konto, const char* nummerNeu, const char* nummer,
                      Currency betrag, int waehrung);

// Marks the log lines of the running numbers as printed. 1 when all were
// marked (in one transaction), else 0 with none marked.
int MarkOPUmbProtPrinted(HWND mainWindow, const std::vector<LONG>& lfdNrs);

// Deletes the printed log lines; lines written after the print stay. 1 when
// done, 0 when the log cannot be opened or the delete fails.
int DeletePrintedOPUmbProt(HWND mainWindow);

// Prints the log through the form "OP-Umbuchung", customers and suppliers
// on pages of their own, by date of re-posting or by account and number.
// With nothing logged it says so. After an output the printed lines are
// marked and the user is asked whether they go; only printed lines are
// deleted. 1 when something was printed.
int PrintOPUmbuchungsJournal(HWND mainWindow, bool byAccount);

// The journal dialog: the sort order, then the print. 1 when it ended with
// OK (printed), else 0.
int OPUmbuchungsJournal(HWND mainWindow);
