/*
 * Works out how much of an article to order, what an offer costs and what is still on order, on
 * plain values without stored state. ProposalQuantity gives the raw need, and OrderQuantity lifts
 * it to the supplier's minimum, also inside SupplierCost, so offers are compared by the quantity
 * really bought.
 */
#include "BestellLib/order_proposal_rules.h"

#include <utility>

namespace bestelllib {
namespace {

Currency Positive(const Currency& value) { return value > Currency() ? value : Currency(); }

Currency LessPercent(const Currency& amount, const Currency& rate)
{
    return amount - amount.GetPercent(rate, kPlainPercent);
}

// The target of bases 0 to 2.
Currency TargetFigure(const StockFigures& f, ProposalBasis basis)
{
    // With maximum and reorder level both 0 and a minimum of 10, bases 1 and 2 both aim at 10.
    const Currency reorder = f.reorder != Currency() ? f.reorder : f.minimum;
    switch (basis) {
    case ProposalBasis::Reorder: return reorder;
    case ProposalBasis::Maximum: return f.maximum != Currency() ? f.maximum : reorder;
    default: return f.minimum;
    }
}

}  // namespace

Currency ProposalQuantity(const StockFigures& f, const ProposalRule& rule)
{
    if (rule.basis == ProposalBasis::Backlog) {
        // The result may be negative: 5 reserved and 8 in stock give -3. Callers order only above
        // 0.
        Currency q = f.reserved - f.stock;
        if (rule.subtractOrdered) q -= f.ordered;
        if (rule.topUpMinimum) q += f.minimum;
        return q;
    }
    Currency q = TargetFigure(f, rule.basis) - f.stock - f.ordered;
    if (rule.addReserved) q += f.reserved;
    return q;
}

Currency OrderQuantity(const Currency& proposal, const Currency& supplierMinimum)
{
    return proposal < supplierMinimum ? supplierMinimum : proposal;
}

Currency SupplierCost(const Currency& price, const Currency& quantity, const Currency& supplierMinimum,
                      const Currency& articleDiscount, const Currency& groupDiscount)
{
    // The discounts apply one after the other: 100 less 10 and then 5 percent is 85.50, not 85.
    const Currency cost = price * OrderQuantity(quantity, supplierMinimum);
    return LessPercent(LessPercent(cost, articleDiscount), groupDiscount);
}

Currency PositionTotal(const Currency& unitPrice, const Currency& discount, const Currency& quantity,
                       const Currency& priceUnit)
{
    // Rounding comes last, so a small unit price loses no digits before it is multiplied.
    Currency total = LessPercent(unitPrice, discount) * quantity;
    if (priceUnit != Currency()) total /= priceUnit;
    total.Round(2, 0);
    return total;
}

std::map<std::string, Currency> OrderedQuantities(const std::vector<OrderedPosition>& positions)
{
    // Per order and article: ordered, received.
    std::map<std::pair<long, std::string>, std::pair<Currency, Currency>> lines;
    for (const OrderedPosition& p : positions) {
        if (p.order == 0) continue;
        auto& line = lines[{p.order, p.article}];
        (p.receipt ? line.second : line.first) += p.quantity;
    }
    std::map<std::string, Currency> onOrder;
    // Each order is cut off at 0 before adding. Two orders of 10, one of them with 12 received,
    // leave 10 and not 8.
    for (const auto& [key, line] : lines) onOrder[key.second] += Positive(line.first - line.second);
    return onOrder;
}

}  // namespace bestelllib
