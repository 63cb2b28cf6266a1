// The proposal quantity, the supplier's cost, the position total and the
// rebuilt ordered quantities, as tables.
#include <gtest/gtest.h>

#include "BestellLib/order_proposal_rules.h"

namespace bestelllib {
namespace {

// Checks the arithmetic behind the order proposal on plain values, with no database or dialog
// involved. N() turns text with a decimal comma into a Currency and fails the test on text it
// cannot read, so the tables can be written as amounts. Each table row is computed on its own and
// failures name the row.
Currency N(const char* text)
{
    tagCY value{};
    EXPECT_TRUE(atocurr(text, &value, 1)) << text;
    return Currency(value);
}

TEST(OrderProposalRules, ProposalQuantity)
{
    using B = ProposalBasis;
    // The figures are given by position, and {} stands for 0. The rule's flags after the basis
    // are: add the reserved quantity, subtract the ordered one, keep the minimum.
    struct Case {
        const char* what;
        StockFigures f;  // minimum, reorder, stock, reserved, ordered, maximum
        ProposalRule rule;
        const char* expected;
    } cases[] = {
        {"minimum 10, stock 5, ordered 3", {N("10"), {}, N("5"), {}, N("3"), {}}, {B::Minimum}, "2"},
        {"reserved ignored without the box", {N("10"), {}, N("5"), N("4"), N("3"), {}}, {B::Minimum}, "2"},
        {"reserved added with the box", {N("10"), {}, N("5"), N("4"), N("3"), {}}, {B::Minimum, true}, "6"},
        {"reorder level", {N("10"), N("20"), N("5"), {}, N("3"), {}}, {B::Reorder}, "12"},
        {"reorder level 0 falls back to the minimum", {N("10"), {}, N("5"), {}, {}, {}}, {B::Reorder}, "5"},
        {"maximum", {N("10"), N("20"), N("5"), {}, {}, N("50")}, {B::Maximum}, "45"},
        {"maximum 0 takes the reorder level", {N("10"), N("20"), N("5"), {}, {}, {}}, {B::Maximum}, "15"},
        {"maximum and reorder 0 take the minimum", {N("10"), {}, N("5"), {}, {}, {}}, {B::Maximum}, "5"},
        {"stock covers the minimum", {N("10"), {}, N("12"), {}, {}, {}}, {B::Minimum}, "-2"},
        {"backlog: the reservations beyond the stock", {N("10"), {}, N("5"), N("7"), N("3"), {}}, {B::Backlog}, "2"},
        {"backlog less ordered", {N("10"), {}, N("5"), N("7"), N("3"), {}}, {B::Backlog, false, true}, "-1"},
        {"backlog with the minimum kept",
         {N("10"), {}, N("5"), N("7"), N("3"), {}},
         {B::Backlog, false, true, true},
         "9"},
        {"the stock above the minimum covers reservations",
         {N("4"), {}, N("5"), N("7"), {}, {}},
         {B::Backlog, false, false, true},
         "6"},
        {"stock covering the reservations orders nothing", {{}, {}, N("10"), N("5"), {}, {}}, {B::Backlog}, "-5"},
        {"backlog ignores the reserved box", {N("10"), {}, N("5"), N("7"), {}, {}}, {B::Backlog, true}, "2"},
    };
    // Minimum 10 less stock 5 less ordered 3 gives 2. A backlog with the minimum kept gives 7 + 10
    // - 5 - 3 = 9. Results may be negative: a stock of 12 against a minimum of 10 gives -2,
    // meaning no need.
    for (const Case& c : cases) EXPECT_EQ(ProposalQuantity(c.f, c.rule), N(c.expected)) << c.what;
}

TEST(OrderProposalRules, QuantityCostAndTotal)
{
    EXPECT_EQ(OrderQuantity(N("2"), N("6")), N("6")) << "raised to the supplier's minimum";
    EXPECT_EQ(OrderQuantity(N("7"), N("6")), N("7"));
    // A supplier without a minimum leaves the quantity as it is.
    EXPECT_EQ(OrderQuantity(N("2"), {}), N("2"));

    // 4 x 10,00 = 40,00, less 10 % = 36,00, less 5 % = 34,20.
    EXPECT_EQ(SupplierCost(N("10"), N("4"), {}, N("10"), N("5")), N("34,2"));
    // The minimum 6 counts: 6 x 10,00 = 60,00.
    EXPECT_EQ(SupplierCost(N("10"), N("4"), N("6"), {}, {}), N("60"));

    // Price times quantity divided by the price unit, less the discount: 125 x 3 / 100 = 3,75.
    // 3,333 x 3 = 9,999 is rounded to 10, and a unit of 0 counts as 1.
    struct Case {
        const char* price;
        const char* discount;
        const char* quantity;
        const char* unit;
        const char* expected;
    } totals[] = {
        {"12,50", "0", "6", "1", "75"},   {"12,50", "10", "6", "1", "67,5"}, {"3,333", "0", "3", "1", "10"},
        {"125", "0", "3", "100", "3,75"}, {"12,50", "0", "6", "0", "75"},
    };
    for (const auto& t : totals)
        EXPECT_EQ(PositionTotal(N(t.price), N(t.discount), N(t.quantity), N(t.unit)), N(t.expected))
            << t.price << " " << t.discount << " " << t.quantity << " " << t.unit;
}

TEST(OrderProposalRules, OrderedQuantities)
{
    // Order 1: A 5 (two positions 2 + 3), B 4; order 2: A 10.
    // Receipts of order 1: A 8 (more than ordered), B 1; a receipt without
    // order: A 7.
    const std::vector<OrderedPosition> positions = {
        {1, false, "A", N("2")}, {1, false, "A", N("3")}, {1, false, "B", N("4")}, {2, false, "A", N("10")},
        {1, true, "A", N("8")},  {1, true, "B", N("1")},  {0, true, "A", N("7")},
    };
    // Receipts are set against their own order: for A, order 1 gives 5 - 8, held at 0, and order 2
    // stays at 10. Carrying the surplus of 3 over would give 7. The receipt without an order
    // lowers nothing.
    const auto onOrder = OrderedQuantities(positions);
    EXPECT_EQ(onOrder.at("A"), N("10")) << "order 1 is fully received, order 2 stays open";
    // 4 ordered less 1 received.
    EXPECT_EQ(onOrder.at("B"), N("3"));
    EXPECT_EQ(onOrder.size(), 2u);
}

}  // namespace
}  // namespace bestelllib
