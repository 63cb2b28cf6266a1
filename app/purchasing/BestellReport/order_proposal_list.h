#pragma once
// The order proposal list ("Bestellvorschlagsliste"): for every stock-kept
// article of the selection the quantity to order on the chosen basis, with
// each of its suppliers, the supplier's purchase price in the print
// currency and the order value after the discounts; by article (suppliers
// under each article) or by supplier (one page per supplier with its
// total). It orders nothing: the quantity is the one the generated orders
// take (bestelllib::ProposalQuantity, with the reserved and the ordered
// quantities counted).
#include "BestellLib/order_proposal_rules.h"
#include "BestellLib/report_dialogs.h"
#include "utils/currency.h"
#include "win/types.h"

namespace bestellreport {

struct ProposalListSelection {
    int sort = 0;  // 0 by supplier, 1 by article
    bestelllib::ProposalBasis basis = bestelllib::ProposalBasis::Minimum;
    bestelllib::ReportBounds bounds;
    int currency = -1;
};

// The rule of the list's quantity for a basis.
bestelllib::ProposalRule ProposalListRule(bestelllib::ProposalBasis basis);

// The order value of a supplier line: quantity x price / price unit, to
// cents, less the supplier-article discount, the supplier's discount and
// the discount group's rate, each in percent of the value already reduced.
Currency ProposalLineValue(const Currency& price, const Currency& quantity, const Currency& priceUnit,
                           const Currency& articleDiscount, const Currency& supplierDiscount,
                           const Currency& groupDiscount);

// 1 printed, 2 the form cannot be opened or the user stopped the run, 3
// nothing selected, 0 a failure.
LONG PrintOrderProposal(HWND mainWindow, const ProposalListSelection& selection);

}  // namespace bestellreport

// The command "Bestellvorschlag..." (dialog "BestVorschlag"): 1 when a list
// was printed.
LONG Bestellvorschlag(HWND mainWindow);
