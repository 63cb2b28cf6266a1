#pragma once
// Reconciliation of the open items of customers and suppliers with their
// account balances. For every person account of a year the signed sum of
// its open-item movements is compared with its balance: the list mode
// shows the accounts whose difference exceeds the tolerance (one cent per
// movement), the posting mode brings the balance to the item sum by a
// currency-difference posting against the rounding-difference account (a
// difference beyond the tolerance only after asking). All postings of one
// run lie in one transaction: a failure or a cancel posts nothing.
//
// Used after a currency conversion, whose separate conversion of items and
// balances leaves rounding differences, and as a plain check of the books.
#include <string>
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"
#include "utils/progress.h"
#include "win/types.h"

namespace ktfibu {

// The progress window of a conversion or check run and its cancel
// question: the caller's window when given, else one of its own.
class EuroProgress {
public:
    EuroProgress(HWND mainWindow, HDLGCOMP shared, const char* title);
    ~EuroProgress();
    EuroProgress(const EuroProgress&) = delete;
    EuroProgress& operator=(const EuroProgress&) = delete;

    // A new step: its status text and number of rows.
    void start(const std::string& status, long rows);
    // After a row: false when the user cancelled and confirmed the cancel
    // question ("Euro-Konvertierung abbrechen ?"). Answered No, the run
    // goes on without asking again.
    bool step();
    HDLGCOMP handle() const { return progress_; }

private:
    HWND window_;
    HDLGCOMP progress_ = nullptr;
    bool own_ = false;
    bool goOn_ = false;  // the cancel question was answered No
    long pos_ = 0;
};

// The contribution of one open-item movement (kind, amount, discount) to
// the signed item sum of its account, debit positive like a balance.
Currency OpMovementContribution(LONG opArt, const Currency& betrag, const Currency& skonto);

// One person account: its item sum, its balance and their difference
// (balance - items), with the number of movements behind the sum.
struct OpAccountDifference {
    std::string konto;
    Currency items, balance, difference;
    LONG movements = 0;
    // One cent per movement.
    Currency tolerance() const;
    bool beyondTolerance() const;
};

// The person accounts of the year's balance rows that have movements and a
// difference: the balance is the sum of the thirteen period balances, or
// with carryForward the carry-forward into the year. False when the rows or
// the movements cannot be read, or the user cancelled.
bool OpAccountDifferences(HWND mainWindow, LONG year, bool carryForward, EuroProgress& progress,
                          std::vector<OpAccountDifference>* differences);

// What one check compares and what it does with a difference.
struct OpCheckRequest {
    LONG year = 0;
    bool interactive = true;   // list; else post the differences
    bool reportOnly = false;   // list only to be confirmed ("OK")
    PERIODE postingPeriod = 0; // posting mode: the period of the postings
    LONG homeCurrency = 0;     // shown for a year without header
    HDLGCOMP progress = nullptr;
};

// The check: 1 when it ran to its end (and the user chose to continue a
// list with differences), else 0 with nothing posted.
LONG CheckOPs(HWND mainWindow, const OpCheckRequest& request);

// Before a conversion: rebuilds the balances of year - 1 when asked (the
// user confirms the result), then lists the differences of year - 1 when
// asked. 1 when the conversion may go on.
LONG CheckSaldenOPs(HWND mainWindow, LONG firstEuroYear, bool rebuildBalances, bool compareItems,
                    HDLGCOMP progress = nullptr);

}  // namespace ktfibu

// The plain check of the books: lists the differences of the year of the
// latest movement (without movements: of the first open period). 1 when
// the check could run, 0 when the movements cannot be read.
LONG OPsAbgleich(HWND mainWindow);
