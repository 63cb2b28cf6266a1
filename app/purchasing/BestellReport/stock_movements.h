#pragma once
// The stock-movement protocol ("Lagerbewegungsprotokoll"): the stock
// movements of *artbeweg not printed yet, in date order, or every movement
// grouped by article with its receipts, issues and their sums. Movements
// of order processing (deliveries and returns) count with the opposite
// sign. A final protocol that the user confirms marks its movements
// printed, in one short transaction after the question (none is open while
// the job prints or the question waits); an info print marks nothing. The
// reset takes every mark back.
#include <optional>
#include <string>

#include "utils/date.h"
#include "win/types.h"

namespace bestellreport {

// The highest search key: 999 on the top level.
tagTREEVAL UpperSearchKey();

// The selection of the dialog "LagerBewegung"; an empty bound is open.
struct MovementSelection {
    int sort = 0;            // 0 by date (the protocol), 1 by article
    bool withOrders = true;  // "mit ABF-Bewegungsdaten"
    std::string artNrFrom, artNrTo, groupFrom, groupTo;
    std::optional<tagKDATE> from, to;
    // The articles' search keys lie from the lower to the upper one (an
    // empty lower key is the lowest of all).
    tagTREEVAL searchFrom{}, searchTo = UpperSearchKey();
    bool info = true;
    int currency = -1;
};

// Results of a run: 1 printed, 2 the form cannot be opened or the user
// stopped the run in its progress window (nothing output, nothing
// marked), 3 nothing selected, 0 a failure.
LONG PrintStockMovements(HWND mainWindow, const MovementSelection& selection);
// Takes the printed marks of every movement back; true when done.
bool ResetStockMovements(HWND mainWindow);

}  // namespace bestellreport

// The command "Lagerbewegungen..." (dialog "LagerBewegung"): 1 when printed.
LONG PrintLagerbewegung(HWND mainWindow);
