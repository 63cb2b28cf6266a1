#pragma once
// Purchase orders from the order proposal ("Bestellungen erzeugen"): the
// dialog "BestVor" chooses the figure to reach, the suppliers and articles
// and whether only the cheapest supplier orders; the run walks the
// suppliers in account order and each supplier's articles, and writes one
// purchase order per supplier with an article to order (order_generation.h:
// each order one transaction, numbered from the order-processing
// constants, each position raising its article's ordered quantity).
#include <string>

#include "BestellLib/order_generation.h"
#include "BestellLib/order_proposal_rules.h"
#include "utils/progress.h"
#include "win/types.h"

struct tagWUXRECORD;
struct tagDLGEVENTPARAMS;

namespace bestelllib {

// What the dialog chose. An empty upper bound is open; a supplier group
// upper bound of 0 is open.
struct ProposalSelection {
    LONG groupFrom = 0, groupTo = 0;
    std::string supplierFrom, supplierTo;
    std::string articleGroupFrom, articleGroupTo;
    std::string articleFrom, articleTo;
    ProposalRule rule;
    bool cheapest = false;          // "günstigster EK"
    bool metalDifferences = false;  // "NE-Differenzen einrechnen" (kept, not used)
};

// The context of a proposal run: the generation context and the choice.
struct ProposalContext : BestVorContext {
    ProposalSelection selection;
    HDLGCOMP progress = nullptr;
    Currency proposal;              // Q of the current article
    qvx::RecordPtr otherSuppliers;  // *ArtLief of the cheapest-supplier comparison
    qvx::RecordPtr otherAccounts;   // *sPersKto of the comparison
};

}  // namespace bestelllib

// Runs the dialog and, on OK, the generation. Always 1. When exactly one
// order was made, its header is copied into doc (when given) and *single
// is 1; else *single is 0.
LONG MakeBestellung(HWND mainWindow, tagWUXRECORD* doc, LONG* single);
// The run over the chosen suppliers and articles: 1 when it ran (also when
// it ended early), 0 when it could not start (the user was told).
LONG GenerateBestellungen(HWND mainWindow, bestelllib::ProposalContext* context);
// 1 when the current article (context records) is to be ordered from the
// current supplier; sets the context's proposal quantity.
LONG CheckBestVorschlag(bestelllib::ProposalContext* context);
// Fills the context's position record with the current article; 1.
LONG MakeBestPosVorschlag(bestelllib::ProposalContext* context);
// The event handler of "BestVor"; 0.
int BestVorDlgEvent(int event, tagDLGEVENTPARAMS* params, LPARAM context);
