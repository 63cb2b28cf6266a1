// The quantity and value rules of purchasing as tables of plain values.
#include <gtest/gtest.h>

#include "BestellLib/purchase_rules.h"
#include "utils/currency.h"

namespace bestelllib {
namespace {

Currency C(int units, int tenThousandths = 0) { return Currency(units, tenThousandths); }

TEST(PurchaseRules, OutstandingQuantities)
{
    EXPECT_EQ(Outstanding(C(3), C(1)), C(2));
    EXPECT_EQ(Outstanding(C(3), C(5)), C(0)) << "an over-delivery leaves nothing, never less";

    struct Case {
        int outstanding, quantity, ordered;
        bool remove;
        int expected;
    } cases[] = {
        {3, 2, 3, false, 1},   // part received
        {3, 4, 3, false, 0},   // more than outstanding: empty
        {1, 2, 3, true, 3},    // taken back out
        {0, 5, 3, true, 3},    // an over-delivery taken out gives back no more than ordered
        {2, -1, 3, false, 3},  // a receipt lowered
    };
    for (const Case& c : cases)
        EXPECT_EQ(PositionOutstanding(C(c.outstanding), C(c.quantity), C(c.ordered), c.remove), C(c.expected))
            << c.outstanding << " " << c.quantity << " " << c.ordered << " " << c.remove;
}

TEST(PurchaseRules, NetUnitValueAndMovementValue)
{
    // 119,00 gross for 2 at 19 %: 50,00 net each; per 100; less 10 % end discount.
    EXPECT_EQ(NetUnitValue(C(119), C(2), true, C(19), C(1), C(0)), C(50));
    EXPECT_EQ(NetUnitValue(C(100), C(2), false, C(19), C(100), C(10)), C(4500));
    EXPECT_EQ(NetUnitValue(C(100), C(0), false, C(19), C(1), C(0)), C(0)) << "no quantity, no division";

    EXPECT_EQ(MovementValue(C(10), C(1), C(3), false, false), C(3, 3300)) << "a third in cents";
    EXPECT_EQ(MovementValue(C(10), C(1), C(3), false, true), -C(3, 3300));
    EXPECT_EQ(MovementValue(C(10), C(1), C(3), true, false), C(10)) << "full value: the whole total";
    EXPECT_EQ(MovementValue(C(10), C(1), C(0), false, false), C(0));
}

TEST(PurchaseRules, MeanPurchasePrice)
{
    struct Case {
        const char* what;
        Currency mean, stock, change, total, previous, unit;
        bool remove;
        Currency expected, counted;
    } cases[] = {
        {"a new receipt", C(2), C(5), C(4), C(4), C(0), C(2, 5000), false, C(2, 2200), C(4)},
        {"stock below zero counts as none", C(2), C(-3), C(4), C(4), C(0), C(2, 5000), false, C(2, 5000), C(4)},
        {"taken back out", C(2, 2200), C(9), C(4), C(4), C(0), C(2, 5000), true, C(2), -C(4)},
        // A receipt of 4 at 2,50 raised to 6 at 3,00: the 4 go out at their
        // old value and the 6 come in at the new one.
        {"a receipt changed", C(2, 2200), C(9), C(2), C(6), C(2, 5000), C(3), false, C(2, 5400), C(6)},
        {"nothing left", C(2), C(4), C(4), C(4), C(0), C(2), true, C(0), -C(4)},
    };
    for (const Case& c : cases) {
        const MeanPrice m = NewMeanPrice(c.mean, c.stock, c.change, c.total, c.previous, c.unit, c.remove);
        EXPECT_EQ(m.price, c.expected) << c.what << ": " << m.price.ToStr(4, 0);
        EXPECT_EQ(m.counted, c.counted) << c.what;
    }
}

}  // namespace
}  // namespace bestelllib
