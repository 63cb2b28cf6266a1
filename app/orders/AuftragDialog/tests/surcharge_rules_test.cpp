// The rules of surcharge rows: ranges by position number, group and
// article, the percentage of a typed total, and what a covered surcharge
// moves on the positions it reaches.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AuftragDialog/surcharge_rules.h"

namespace auftragdlg::surcharge_rules_test {
namespace {

// Builds a surcharge for the tables below; unless told otherwise it is a shown one of 10 %. An
// empty bound leaves that side of the range open.
SurchargeDef def(LONG kind, const char* from, const char* to, LONG flags = kSurchargeShown, int percent = 10)
{
    SurchargeDef s;
    s.kind = kind;
    s.from = from;
    s.to = to;
    s.flags = flags;
    s.rate = Currency(percent);
    return s;
}

TEST(SurchargeRules, RangesReachTheirPositions)
{
    // The kind picks the key that is compared: 0 the position number, 1 the group, 2 the article,
    // in the order PositionKeys lists them. Position numbers go part by part, so 2.5 lies between
    // 2 and 3, and 1.10 lies after 1.9.
    const struct {
        SurchargeDef surcharge;
        PositionKeys position;
        bool reached;
    } cases[] = {
        {def(0, "", ""), {"7", "", ""}, true},                  // both bounds open
        {def(0, "1.1", "1.9"), {"1.9", "", ""}, true},
        {def(0, "1.1", "1.9"), {"1.10", "", ""}, false},        // 1.9 comes before 1.10
        {def(0, "1.10", ""), {"1.9", "", ""}, false},
        {def(0, "2", "3"), {"2.5", "", ""}, true},
        {def(1, "kabel", "KABEL"), {"1", "Kabel", ""}, true},  // groups without regard to case
        {def(2, "A", "B"), {"1", "", "C-10"}, false},
        {def(3, "", ""), {"1", "", ""}, false},                 // unknown range kind
    };
    for (const auto& c : cases)
        EXPECT_EQ(SurchargeReaches(c.surcharge, c.position), c.reached)
            << c.surcharge.kind << " " << c.surcharge.from << ".." << c.surcharge.to << " " << c.position.posNr;
}

TEST(SurchargeRules, ATypedTotalGivesItsPercentageUnlessItIsCloseToTheShownOne)
{
    // The percentage is total / basis x 100, replaced by the shown one when the two are close.
    // 16,5 of 150 is 11 %, one point from 10, and gives 10; 18 of 150 is 12 %, two points away,
    // and stands.
    const struct {
        const char *total, *basis, *shown;
        std::optional<std::string> percent;
    } cases[] = {
        {"15", "150", "10", "10,0000"},
        {"16,5", "150", "10", "10,0000"},  // 11 %: one point off keeps the shown one
        {"18", "150", "10", "12,0000"},
        {"10", "300", "0", "3,3333"},      // cut to 4 decimals
        {"-15", "150", "-10", "-10,0000"},
        {"5", "0", "10", std::nullopt},    // no basis, no percentage
    };
    for (const auto& c : cases) {
        tagCY total{}, basis{}, shown{};
        atocurr(c.total, &total, 0);
        atocurr(c.basis, &basis, 0);
        atocurr(c.shown, &shown, 0);
        const std::optional<Currency> percent = PercentOfTypedTotal(Currency(total), Currency(basis), Currency(shown));
        // Both sides must agree on having a value before either is dereferenced; a basis of 0
        // gives none.
        ASSERT_EQ(percent.has_value(), c.percent.has_value()) << c.total;
        if (percent) {
            EXPECT_EQ(percent->ToStr(4, 0), *c.percent) << c.total;
        }
    }
}

// The same rate is applied in two ways, depending on whether the value already contains the tax.
TEST(SurchargeRules, TheBaseTakesTheTaxOfNetOrGrossValues)
{
    SurchargeBase net, gross;
    AddToSurchargeBase(net, Currency(100), Currency(19), false);
    AddToSurchargeBase(net, Currency(50), Currency(7), false);
    EXPECT_EQ(net.basis, Currency(150));
    // Rates add up per position: 19 % of 100 is 19,00 and 7 % of 50 is 3,50, together 22,50.
    EXPECT_EQ(net.tax.ToStr(2, 0), "22,50");
    AddToSurchargeBase(gross, Currency(119), Currency(19), true);
    // For a gross value the tax is taken out of it: 119 x 19 / 119 = 19,00, not 19 % on top of
    // 119.
    EXPECT_EQ(gross.tax.ToStr(2, 0), "19,00");
}

// The change is what the new surcharge puts on the position less what the old one did, separately
// for material and time. A surcharge that is absent, shown, or out of reach counts as 0.
TEST(SurchargeRules, ACoveredSurchargeMovesItsDifferenceOnThePositionsItReaches)
{
    const LONG material = kSurchargeHidden | kSurchargeOnMaterial;
    const LONG both = kSurchargeHidden | kSurchargeOnMaterial | kSurchargeOnTime;
    const SurchargeDef ten = def(0, "", "", material, 10), fifteen = def(0, "", "", material, 15);
    const SurchargeDef onBoth = def(0, "", "", both, 5), shown = def(0, "", "", kSurchargeShown, 10);
    // The position is number 2, so a move to the range 5..9 takes the old 10 % away and brings
    // nothing back: 0 - 10 = -10.
    const SurchargeDef elsewhere = def(0, "5", "9", material, 10);
    const PositionKeys p{"2", "", ""};
    const struct {
        const char* what;
        // Null stands for no surcharge on that side: before is null for a new one, after is null
        // for a deleted one.
        const SurchargeDef *before, *after;
        int material, time;
    } cases[] = {
        {"10 to 15 %", &ten, &fifteen, 5, 0},
        {"new on both", nullptr, &onBoth, 5, 5},
        {"deleted", &ten, nullptr, -10, 0},
        {"covered to shown", &ten, &shown, -10, 0},
        {"shown only", &shown, &shown, 0, 0},
        {"moved away", &ten, &elsewhere, -10, 0},
    };
    // A flag that is not set must leave its part at 0: ten and fifteen reach material only, so 10
    // to 15 % gives 5 and 0, while onBoth gives 5 and 5.
    for (const auto& c : cases) {
        const SurchargePercents change = CoveredSurchargeChange(c.before, c.after, p);
        EXPECT_EQ(change.material, Currency(c.material)) << c.what;
        EXPECT_EQ(change.time, Currency(c.time)) << c.what;
    }
}

}  // namespace
}  // namespace auftragdlg::surcharge_rules_test
