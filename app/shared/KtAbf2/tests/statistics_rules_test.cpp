// The rules by which documents move order statistics and reservations.
#include <gtest/gtest.h>

#include "KtAbf2/statistics_rules.h"

namespace docstat_rules_test {

using ktabf2::OpenReservation;
using ktabf2::PositionDeltaFor;
using ktabf2::StatColumnsFor;

// The flags are a sum of bits, and the table pins what three of them select: 2 the ordered
// quantity, 8 the delivered one and 4 the invoiced one, so 2 + 4 + 8 + 32 moves three columns at
// once. With none of the three set, 32 alone counts as ordered. In these rows 16 and 128 do not
// change the choice.
TEST(StatisticsRules, FlagsChooseTheQuantitiesMoved)
{
    struct Case {
        const char* document;
        LONG flags;
        bool ordered, delivered, invoiced;
    };
    const Case cases[] = {
        {"order", 2 + 32, true, false, false},
        {"order from outside", 2 + 32 + 128, true, false, false},
        {"delivery note of an order", 8 + 32, false, true, false},
        {"independent delivery note", 2 + 8 + 32, true, true, false},
        {"invoice of an order", 4 + 32, false, false, true},
        {"invoice with delivery", 2 + 4 + 8 + 32, true, true, true},
        {"independent invoice-type with quantities only", 32, true, false, false},
        {"credit note", 4 + 16 + 32, false, false, true},
    };
    for (const Case& c : cases) {
        const ktabf2::StatColumns s = StatColumnsFor(c.flags);
        EXPECT_EQ(s.ordered, c.ordered) << c.document;
        EXPECT_EQ(s.delivered, c.delivered) << c.document;
        EXPECT_EQ(s.invoiced, c.invoiced) << c.document;
    }
}

// The first argument holds the document's flags, the second the type of the position. Stock and
// order statistics are separate questions: a component (5) answers yes to the first and no to the
// second.
TEST(StatisticsRules, WhichPositionsMoveStatistics)
{
    EXPECT_FALSE(ktabf2::MovesQuantities(1, 0)) << "an offer";
    EXPECT_TRUE(ktabf2::MovesQuantities(2 + 32, 5)) << "a component moves stock";
    EXPECT_FALSE(ktabf2::MovesOrderStatistics(2 + 32, 5)) << "but no order statistics";
    EXPECT_FALSE(ktabf2::MovesQuantities(2 + 32, 1)) << "a text line";
    EXPECT_TRUE(ktabf2::MovesOrderStatistics(2 + 32, 7)) << "a manual line";
    // With 16 set, a document stays out of the order statistics unless 256 is set too, the one
    // difference between this line and the next.
    EXPECT_FALSE(ktabf2::MovesOrderStatistics(4 + 16 + 32, 0)) << "a credit note";
    EXPECT_TRUE(ktabf2::MovesOrderStatistics(4 + 16 + 32 + 256, 0)) << "a back-calculated credit note";
    EXPECT_TRUE(ktabf2::IsReservingOrder(2 + 32));
    // The extra 8 delivers with the same document, so nothing is left to reserve.
    EXPECT_FALSE(ktabf2::IsReservingOrder(2 + 8 + 32));
    EXPECT_EQ(ktabf2::MovementKind(8 + 32), 2);
    EXPECT_EQ(ktabf2::MovementKind(4 + 8 + 16 + 32), 4);
}

TEST(StatisticsRules, DeltaOfOneStore)
{
    struct Case {
        const char* what;
        LONG flags;
        bool add;
        Currency quantity, invoiced, net, oldQuantity, oldNet;
        LONG decimals;
        Currency wantQuantity, wantValue;
    };
    // The delta is new less old, so 3 raised to 5 gives 2 pieces and 50 - 30 = 20 in value. The
    // quantity is rounded first: Currency(2, 5000) is 2.5 and becomes 3 at 0 decimals. Pieces
    // invoiced before reduce the quantity (5 - 2 = 3) but not the value. Removing turns the sign,
    // and so does a credit note, so a removed credit note comes out positive again.
    const Case cases[] = {
        {"new order line", 2 + 32, true, Currency(3), {}, Currency(30), {}, {}, 0, Currency(3), Currency(30)},
        {"raised from 3 to 5", 8 + 32, true, Currency(5), {}, Currency(50), Currency(3), Currency(30), 0, Currency(2),
         Currency(20)},
        {"rounded to the decimals", 2 + 32, true, Currency(2, 5000), {}, {}, {}, {}, 0, Currency(3), {}},
        {"invoiced before counts no more", 4 + 32, true, Currency(5), Currency(2), Currency(30), {}, {}, 0,
         Currency(3), Currency(30)},
        {"removed", 2 + 32, false, Currency(3), {}, Currency(30), {}, {}, 0, Currency(-3), Currency(-30)},
        {"credit note added", 4 + 16 + 32, true, Currency(2), {}, Currency(20), {}, {}, 0, Currency(-2),
         Currency(-20)},
        {"credit note stored again unchanged", 4 + 16 + 32, true, Currency(2), {}, Currency(20), Currency(2),
         Currency(20), 0, {}, {}},
        {"credit note removed", 4 + 16 + 32, false, Currency(2), {}, Currency(20), {}, {}, 0, Currency(2),
         Currency(20)},
    };
    for (const Case& c : cases) {
        const ktabf2::PositionDelta d =
            PositionDeltaFor(c.flags, c.add, c.quantity, c.invoiced, c.decimals, c.net, c.oldQuantity, c.oldNet);
        EXPECT_EQ(d.quantity, c.wantQuantity) << c.what << ": " << d.quantity.ToStr(4, 0);
        EXPECT_EQ(d.value, c.wantValue) << c.what << ": " << d.value.ToStr(4, 0);
    }
}

// Stores move the reservation by the change of the open quantity, so the
// moves of any run of deliveries add up to what is left open.
TEST(StatisticsRules, ReservationNeverBelowWhatIsOpen)
{
    EXPECT_EQ(OpenReservation(Currency(3), Currency(5)), Currency()) << "over-delivered";
    EXPECT_EQ(OpenReservation(Currency(3), Currency(1)), Currency(2));
    // Open quantities run 3, 1, 0, 0 while the delivered sum runs 0, 2, 4, 5, so the moves are -2,
    // -1 and 0.
    const int deliveries[] = {2, 2, 1};
    Currency delivered, reserved = OpenReservation(Currency(3), {});
    for (int q : deliveries) {
        const Currency before = OpenReservation(Currency(3), delivered);
        delivered += Currency(q);
        reserved += OpenReservation(Currency(3), delivered) - before;
    }
    EXPECT_EQ(reserved, Currency()) << "2 + 2 + 1 against 3 release 3, not 5";
}

}  // namespace docstat_rules_test
