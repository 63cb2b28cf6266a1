#pragma once
// The rules of the order proposal and of the rebuilt ordered quantities, on
// plain values: how much of an article is to be ordered from its stock
// figures, what a supplier's offer of it costs, and how much of an article
// is still on order after the goods receipts of its purchase orders. No
// database, no window: every case is one row of a test.
#include <map>
#include <string>
#include <vector>

#include "utils/currency.h"

namespace bestelllib {

// The modes of Currency::GetPercent: the percent of a net amount, and the
// share of a rate that a gross amount includes.
inline constexpr int kPlainPercent = 1;
inline constexpr int kIncludedPercent = 0;

// The stock figures of one article (*ArtMenge).
struct StockFigures {
    Currency minimum;   // ArtMinBestand
    Currency reorder;   // ArtMeldeBestand
    Currency stock;     // ArtBestand
    Currency reserved;  // ArtReserviert ("disponiert")
    Currency ordered;   // ArtBestellt
    Currency maximum;   // ArtMaxBestand
};

// The figure the proposal is to reach ("Grundlage").
enum class ProposalBasis { Minimum = 0, Reorder = 1, Maximum = 2, Backlog = 3 };

struct ProposalRule {
    ProposalBasis basis = ProposalBasis::Minimum;
    bool addReserved = false;      // "Auftragsbestand berücksichtigen" (bases 0 to 2)
    bool subtractOrdered = false;  // "Bestellbestand berücksichtigen" (basis 3)
    bool topUpMinimum = false;     // "Minimalbestand berücksichtigen" (basis 3)
};

// The quantity to order; the article is ordered only when it is above 0.
// Bases 0 to 2: target - stock - ordered (+ reserved); the reorder level
// falls back to the minimum and the maximum to the reorder rule when 0.
// Basis 3: reserved - stock (- ordered) (+ minimum): what the customer
// orders take beyond the stock on hand (and on order), so that an article
// whose stock covers its reservations is not ordered again; with the
// minimum, the stock left after the reservations is kept at the minimum.
// The order proposal list and the generated orders both count by this
// one rule (the list with the reserved and the ordered quantity counted).
Currency ProposalQuantity(const StockFigures& figures, const ProposalRule& rule);

// The quantity of a proposal position: the proposal, at least the
// supplier's minimum order quantity.
Currency OrderQuantity(const Currency& proposal, const Currency& supplierMinimum);

// What ordering the quantity from a supplier costs: price x max(quantity,
// minimum), less the article discount and then the discount-group rate,
// each in percent of the reduced amount.
Currency SupplierCost(const Currency& price, const Currency& quantity, const Currency& supplierMinimum,
                      const Currency& articleDiscount, const Currency& groupDiscount);

// The line total of a purchase position: (unit price less the discount in
// percent) x quantity / price unit, rounded to the cent; a price unit of 0
// counts as 1.
Currency PositionTotal(const Currency& unitPrice, const Currency& discount, const Currency& quantity,
                       const Currency& priceUnit);

// One stored purchasing position as the ordered quantities see it.
struct OrderedPosition {
    long order = 0;        // BestDocID of the purchase order it belongs to (0: none)
    bool receipt = false;  // a goods-receipt position (else a purchase-order position)
    std::string article;
    Currency quantity;
};

// The quantity on order per article: for each purchase order and article,
// what it ordered less what the receipts of that order brought, never below
// 0 (a receipt lowers the ordered quantity only by what was still
// outstanding). Receipts without an order lower nothing.
std::map<std::string, Currency> OrderedQuantities(const std::vector<OrderedPosition>& positions);

}  // namespace bestelllib
