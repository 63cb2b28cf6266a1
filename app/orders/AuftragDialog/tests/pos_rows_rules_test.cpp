// The arithmetic of the special rows without a window: subtotal blocks and
// their discounts, the running totals, the prices of a main position from
// its components and the covered surcharges of a position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuftragDialog/pos_rows_rules.h"
#include "KtAbf/surcharges.h"
#include "KtAbf2/document_kinds.h"

namespace auftragdlg::rows_rules_test {
namespace {

namespace pos = ktabf2::pos_type;

// Parses text with a decimal comma, such as "2,50". A text that does not parse fails the running
// test and names itself in the message, but the test goes on; the value starts zeroed so that it
// is never read uninitialised.
Currency Money(const char* text)
{
    tagCY value{};
    EXPECT_TRUE(atocurr(text, &value, 0)) << text;
    return Currency(value);
}

// Rounds to two decimals, so an expectation built on it cannot see a difference in the third or
// fourth. Where those matter the tests compare Value() or the Currency itself.
std::string Show(const Currency& value) { return value.ToStr(2, 0); }

// The defaults give a discountable row worth nothing at 19 percent, so a case spells out only what
// it is about.
RowValue Row(LONG type, const char* value = "0", bool discountable = true, const char* rate = "19")
{
    return {type, Money(value), discountable, Money(rate)};
}

RowValue Subtotal() { return Row(pos::kZwischensumme); }

TEST(SubtotalRules, ABlockCountsTheRowsUpToThePreviousSubtotal)
{
    // The row is the zero-based index of the subtotal being closed, and inclusive means that the
    // row values already contain their tax: 119 at 19 percent then holds 19, while 120 + 80
    // without tax gives 38 on top.
    const struct {
        const char* name;
        std::vector<RowValue> rows;
        int row;
        bool inclusive;
        // The tax belongs to the discountable part, not to the total: with 100 discountable and 50
        // not, the total is 150 but the tax stays at 19.
        const char *total, *discountable, *tax;
    } cases[] = {
        {"two discountable rows", {Row(pos::kNormal, "120"), Row(pos::kNormal, "80"), Subtotal()}, 2, false,
         "200,00", "200,00", "38,00"},
        {"contained tax", {Row(pos::kNormal, "119"), Subtotal()}, 1, true, "119,00", "119,00", "19,00"},
        {"a subtotal directly below another sums nothing",
         {Row(pos::kNormal, "100"), Subtotal(), Subtotal()}, 2, false, "0,00", "0,00", "0,00"},
        {"only the rows below the subtotal above",
         {Row(pos::kNormal, "100"), Row(pos::kNormal, "50"), Subtotal(), Row(pos::kNormal, "30"), Subtotal()}, 4,
         false, "30,00", "30,00", "5,70"},
        {"surcharge and manual rows count, the others do not",
         {Row(pos::kText, "1"), Row(pos::kSeitenwechsel, "1"), Row(pos::kAlternativ, "1000"),
          Row(pos::kStueckliste, "7"), Row(pos::kZuschlag, "10"), Row(pos::kManuell, "20"),
          Row(pos::kLieferscheinNr, "1"), Subtotal()},
         7, false, "30,00", "30,00", "5,70"},
        {"a row that is not discountable counts in the total only",
         {Row(pos::kNormal, "100"), Row(pos::kNormal, "50", false), Subtotal()}, 2, false, "150,00", "100,00",
         "19,00"},
        {"the first row closes nothing", {Subtotal(), Row(pos::kNormal, "5")}, 0, false, "0,00", "0,00", "0,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SubtotalSums sums = SumBlock(c.rows, c.row, c.inclusive);
        EXPECT_EQ(Show(sums.total), c.total);
        EXPECT_EQ(Show(sums.discountable), c.discountable);
        EXPECT_EQ(Show(sums.tax), c.tax);
    }
    // The search starts below the given row, so a subtotal finds the next one and not itself; -1
    // means that none follows.
    const std::vector<RowValue> rows = {Row(pos::kNormal), Subtotal(), Row(pos::kNormal), Subtotal()};
    EXPECT_EQ(NextSubtotal(rows, 0), 1);
    EXPECT_EQ(NextSubtotal(rows, 1), 3);
    EXPECT_EQ(NextSubtotal(rows, 3), -1);
}

TEST(SubtotalRules, ADiscountInPercentAndItsStatus)
{
    const SubtotalSums sums{Money("200"), Money("200"), Money("38")};
    // A discount is kept as a negative amount, with its tax taken by the same percent: 10 percent
    // of 38 gives -3,80. The target stays zero because the discount was given as a percent, not as
    // an amount.
    const SubtotalDiscount d = DiscountAtPercent(sums, Money("10"), nullptr);
    EXPECT_EQ(Show(d.value), "-20,00");
    EXPECT_EQ(Show(d.tax), "-3,80");
    EXPECT_EQ(Show(d.percent), "10,00");
    EXPECT_EQ(d.target, Currency());
    // The status shows the discount without its sign, and the last text is the total less the
    // discount, 200 - 20.
    const std::vector<std::string> status = SubtotalStatus({"Summe: ", "Rabatt: ", "Zw.-Summe: "}, sums, d);
    EXPECT_EQ(status, (std::vector<std::string>{"Summe: 200,00", "Rabatt: 20,00", "Zw.-Summe: 180,00"}));

    // Only the discountable part is discounted, rounded to the company's step.
    ktabf::OrderRounding fiveCents;
    fiveCents.sumChoice = 2;  // "0,05"
    // 3,5 percent of the discountable 123,40 is 4,319, which the step turns into 4,30. Without a
    // rounding the full value stays, and Value() counts in ten-thousandths: -43190.
    const SubtotalSums mixed{Money("300"), Money("123,40"), Money("23,45")};
    EXPECT_EQ(Show(DiscountAtPercent(mixed, Money("3,5"), &fiveCents).value), "-4,30");
    EXPECT_EQ(DiscountAtPercent(mixed, Money("3,5"), nullptr).value.Value(), -43190);
}

TEST(SubtotalRules, ADiscountGivenAsAnAmount)
{
    // The percent comes from the discountable part and the target from the total: 30 of 200 is 15
    // percent, the tax 15 percent of 38, the target 250 - 30 = 220. Compared with a last percent
    // of 10, 21,50 gives 10,75 and is ignored, while 22 gives 11 and counts, so a distance of
    // exactly one is enough.
    const SubtotalSums sums{Money("250"), Money("200"), Money("38")};
    const struct {
        const char* name;
        SubtotalSums sums;
        const char *amount, *lastPercent;
        bool changes;
        const char *percent, *value, *tax, *target;
    } cases[] = {
        {"a new percent", sums, "-30", "10", true, "15,00", "-30,00", "-5,70", "220,00"},
        {"the sign does not count", sums, "30", "0", true, "15,00", "-30,00", "-5,70", "220,00"},
        {"less than one percent apart changes nothing", sums, "-21,50", "10", false, "", "", "", ""},
        {"one percent apart changes", sums, "-22", "10", true, "11,00", "-22,00", "-4,18", "228,00"},
        {"nothing discountable clears the amount", {Money("80"), Currency(), Currency()}, "-10", "5", true,
         "0,00", "0,00", "0,00", "0,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<SubtotalDiscount> d =
            DiscountFromAmount(c.sums, Money(c.amount), Money(c.lastPercent), nullptr);
        // An empty result means that the old discount stands. This has to be an ASSERT, since the
        // lines below dereference the result.
        ASSERT_EQ(d.has_value(), c.changes);
        if (!d) continue;
        EXPECT_EQ(Show(d->percent), c.percent);
        EXPECT_EQ(Show(d->value), c.value);
        EXPECT_EQ(Show(d->tax), c.tax);
        EXPECT_EQ(Show(d->target), c.target);
    }
}

TEST(RunningTotals, ARowChangeReachesTheSubtotalBelowAndTheHeader)
{
    SubtotalSums sums{Money("200"), Money("200"), Money("38")};
    SubtotalDiscount d = DiscountAtPercent(sums, Money("10"), nullptr);
    // Sums and discount are both updated in place; the return value is only the movement of the
    // discount, from -20 to -25. The caller needs it to correct the header by the net change.
    const Currency moved = CarryIntoSubtotal(sums, d, Money("50"), true, Money("19"), false, nullptr);
    EXPECT_EQ(Show(sums.total), "250,00");
    EXPECT_EQ(Show(sums.discountable), "250,00");
    EXPECT_EQ(Show(sums.tax), "47,50");
    EXPECT_EQ(Show(d.value), "-25,00");
    EXPECT_EQ(Show(moved), "-5,00");

    // A row that is not discountable moves the block total only.
    EXPECT_EQ(CarryIntoSubtotal(sums, d, Money("10"), false, Money("19"), false, nullptr), Currency());
    EXPECT_EQ(Show(sums.total), "260,00");
    EXPECT_EQ(Show(sums.discountable), "250,00");

    // Tax is handed to the header as a function, because it must be worked out on the change left
    // after the final discount, which is known only inside the call.
    const auto tax19 = [](const Currency& amount) { return TaxOf(amount, Money("19"), false); };
    HeaderTotals header{Currency(), Money("38"), Money("238")};
    // The header moves by 50 - 5 = 45 and its tax by 8,55, so the total grows by 53,55. A final
    // discount of zero percent leaves the discount alone.
    MoveHeaderTotals(header, Money("50") + moved, true, Currency(), false, tax19);
    EXPECT_EQ(Show(header.tax), "46,55");
    EXPECT_EQ(Show(header.total), "291,55");
    EXPECT_EQ(header.discount, Currency());

    // The final discount of the document takes its percent of a discountable
    // change; with prices including tax the total moves by the change alone.
    HeaderTotals withFinal{Money("-10"), Money("19"), Money("119")};
    // Ten percent of 119 adds 11,90 to the discount and leaves a change of 107,10. That contains
    // 17,10 of tax, and the total rises by 107,10.
    MoveHeaderTotals(withFinal, Money("119"), true, Money("10"), true,
                     [](const Currency& amount) { return TaxOf(amount, Money("19"), true); });
    EXPECT_EQ(Show(withFinal.discount), "-21,90");
    EXPECT_EQ(Show(withFinal.tax), "36,10");
    EXPECT_EQ(Show(withFinal.total), "226,10");
    HeaderTotals fixed{Money("-10"), Currency(), Currency()};
    // A change that is not discountable skips the final discount despite its 10 percent: the total
    // takes the full 100 plus 19 tax.
    MoveHeaderTotals(fixed, Money("100"), false, Money("10"), false, tax19);
    EXPECT_EQ(Show(fixed.discount), "-10,00");
    EXPECT_EQ(Show(fixed.total), "119,00");
}

TEST(ComponentRules, TheMainPositionSumsItsComponentsByTheirPriceUnits)
{
    // A component belongs to the nearest row above that is not a component; other rows, even text,
    // are their own main row. An index past the end, or a component with nothing above it, gives
    // -1.
    const std::vector<LONG> types = {pos::kText, pos::kNormal, pos::kStueckliste, pos::kStueckliste, pos::kNormal};
    const struct {
        int row, main;
    } owners[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 4}, {5, -1}};
    for (const auto& o : owners) EXPECT_EQ(MainRowOf(types, o.row), o.main) << o.row;
    EXPECT_EQ(MainRowOf({pos::kStueckliste}, 0), -1);
    // Only a normal position with components explodes, from any of its rows.
    for (int row : {1, 3}) EXPECT_TRUE(ExplodableRow(types, row)) << row;
    // Row 0 is text, row 4 has no components, and -1 and 5 lie outside the table.
    for (int row : {-1, 0, 4, 5}) EXPECT_FALSE(ExplodableRow(types, row)) << row;
    EXPECT_FALSE(ExplodableRow({pos::kAlternativ, pos::kStueckliste}, 1));

    std::vector<ComponentValue> rows(5);
    // The 999 shows that the main position's own prices stay out of the sum, and row 4 that
    // summing ends at the next position. Per unit this gives 2,50 x 2 + 45 x 5 / 100 = 7,25, and
    // for purchase 2,40 + 1,50.
    rows[1] = {pos::kNormal, Money("999"), Money("999"), Money("3"), Money("1")};
    rows[2] = {pos::kStueckliste, Money("2,50"), Money("1,20"), Money("2"), Money("1")};
    rows[3] = {pos::kStueckliste, Money("45"), Money("30"), Money("5"), Money("100")};  // a price per 100 pieces
    rows[4] = {pos::kNormal, Money("8"), Money("4"), Money("1"), Money("1")};
    const ComponentPrices sums = SumComponents(rows, 1);
    EXPECT_EQ(Show(sums.unitPrice), "7,25");
    EXPECT_EQ(Show(sums.purchasePrice), "3,90");
    // An empty divisor divides by nothing.
    rows[3].divisor = Currency();
    // The second component now counts in full: 5 + 45 x 5 = 230. A position without components
    // sums to zero.
    EXPECT_EQ(Show(SumComponents(rows, 1).unitPrice), "230,00");
    EXPECT_EQ(SumComponents(rows, 4).unitPrice, Currency());
}

TEST(ComponentRules, ExplodedComponentsAreNumberedBelowTheirMainPosition)
{
    using Numbers = std::vector<std::string>;
    EXPECT_EQ(ExplodedNumbers("10", 3), (Numbers{"10.1", "10.2", "10.3"}));
    EXPECT_EQ(ExplodedNumbers("3.9", 2), (Numbers{"3.9.1", "3.9.2"}));
    // Ten characters still take the suffix. With nine digits it would make eleven, so the rows
    // count on from the main number instead, the first one repeating it; where counting would need
    // an eleventh digit, the number stays the same for all rows.
    EXPECT_EQ(ExplodedNumbers("12345678", 1), (Numbers{"12345678.1"}));
    EXPECT_EQ(ExplodedNumbers("123456789", 2), (Numbers{"123456789", "123456790"}));
    EXPECT_EQ(ExplodedNumbers("9999999999", 2), (Numbers{"9999999999", "9999999999"}));
}

TEST(SurchargeRules, CoveredSurchargesReachThePositionsOfTheirRange)
{
    // In the flags 1 marks a covered surcharge, 2 applies it to material and 4 to time; 6 lacks
    // the 1 and adds nothing. Empty range ends admit every position.
    const std::vector<SurchargeValue> surcharges = {
        {ktabf::EncodeRange("1", "3"), ktabf::kZuschlPosition, 1 | 2, Money("10")},        // covered, material
        {ktabf::EncodeRange("", ""), ktabf::kZuschlPosition, 1 | 4, Money("5")},           // covered, time, all
        {ktabf::EncodeRange("", ""), ktabf::kZuschlPosition, 6, Money("50")},              // shown: not covered
        {ktabf::EncodeRange("HO", "HO"), ktabf::kZuschlGruppe, 1 | 2 | 4, Money("2,5")},  // by article group
        {ktabf::EncodeRange("", ""), 7, 1 | 2, Money("40")},                               // no range kind
    };
    const struct {
        PositionKeys keys;
        const char *material, *time;
    } cases[] = {
        {{"2", "ME", "A1"}, "10,00", "5,00"},
        {{"2.10", "ho", "A1"}, "12,50", "7,50"},
        {{"4", "ME", "A1"}, "0,00", "5,00"},
    };
    for (const auto& c : cases) {
        const SurchargePercents sums = SumCoveredSurcharges(surcharges, c.keys);
        EXPECT_EQ(Show(sums.material), c.material) << c.keys.posNr;
        EXPECT_EQ(Show(sums.time), c.time) << c.keys.posNr;
    }
}

}  // namespace
}  // namespace auftragdlg::rows_rules_test
