// The rules of the editing commands without a window: the position numbers
// of the renumbering and what keeps a final invoice from being made from
// an order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuftragDialog/edit_rules.h"
#include "KtAbf2/document_kinds.h"

namespace auftragdlg::edit_rules_test {
namespace {

namespace pos = ktabf2::pos_type;
namespace flag = ktabf2::doc_flag;

// Wraps plain numbers into rows of the normal kind, for the cases where only the depth of the
// numbers matters.
std::vector<NumberedRow> Normal(const std::vector<std::string>& numbers)
{
    std::vector<NumberedRow> rows;
    for (const std::string& n : numbers) rows.push_back({pos::kNormal, n});
    return rows;
}

// Each new number depends on the depth of the old one and on the number given before it. For 1,
// 1.2.3, 1.2.4, 1.3 the result is 1, 1.1.1, 1.1.2, 1.2: new levels start at 1, and going back up
// counts on at the higher level. The parts count as whole numbers, so 1.9 leads to 1.10 and not to
// 2.
TEST(Renumbering, NumbersFollowTheDepthOfTheOldOnes)
{
    const struct {
        const char* name;
        std::vector<NumberedRow> rows;
        std::vector<std::string> expected;
    } cases[] = {
        {"main numbers with sub numbers", Normal({"5", "5.1", "5.2", "7"}), {"1", "1.1", "1.2", "2"}},
        {"a first row with a point starts at 1.1", Normal({"3.4", "3.5", "4"}), {"1.1", "1.2", "2"}},
        {"1.9 is followed by 1.10",
         Normal({"1", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "1.10", "2"}),
         {"1", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "1.10", "2"}},
        {"ten rows reach 10", Normal({"1", "2", "3", "4", "5", "6", "7", "8", "9", "11"}),
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {"two new levels at once", Normal({"1", "1.2.3", "1.2.4", "1.3"}), {"1", "1.1.1", "1.1.2", "1.2"}},
        {"a deeper block closed by a main number", Normal({"2", "2.1.1", "3"}), {"1", "1.1.1", "2"}},
        {"subtotals, page breaks and components lose their number; unnumbered rows keep none",
         {{pos::kNormal, "10"},
          {pos::kStueckliste, "10.1"},
          {pos::kText, ""},
          {pos::kZwischensumme, "11"},
          {pos::kSeitenwechsel, "12"},
          {pos::kText, "13"},
          {pos::kZuschlag, "14"},
          {pos::kManuell, "20"}},
         {"1", "", "", "", "", "2", "3", "4"}},
    };
    for (const auto& c : cases) EXPECT_EQ(RenumberPositions(c.rows), c.expected) << c.name;
}

// The result is the index of the first document that stands in the way, or -1 if there is none. In
// both blocking cases the posted invoice at index 0 is passed over and the unposted document at
// index 1 is reported.
TEST(FinalInvoiceOfAnOrder, AnUnpostedInvoiceWithQuantitiesOrReversalStopsIt)
{
    // An invoice that also delivers. The quantity flag makes it count here, as the pro-forma case
    // without that flag is let through although it is unposted.
    const LONG invoice = flag::kRechnung | flag::kMitMengen | flag::kLieferschein;
    const struct {
        const char* name;
        std::vector<OrderDocument> documents;
        int expected;
    } cases[] = {
        {"the order and its posted invoice", {{flag::kAuftrag | flag::kMitMengen, false}, {invoice, true}}, -1},
        {"a delivery note is never posted", {{flag::kLieferschein | flag::kMitMengen, false}}, -1},
        {"a pro-forma invoice moves no quantities", {{flag::kRechnung | flag::kAuftrag, false}}, -1},
        {"the second invoice is not posted", {{invoice, true}, {invoice, false}}, 1},
        {"a credit note not posted", {{invoice, true}, {flag::kRechnung | flag::kStorno, false}}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(UnpostedInvoiceOf(c.documents), c.expected) << c.name;

    // An order has a rest as soon as one pair of amounts differs: 3 against 3 and 1 against 1
    // leave nothing, while 3 against 2 in a single row is enough.
    EXPECT_FALSE(OrderHasRest({{Currency(3), Currency(3)}, {Currency(1), Currency(1)}}));
    EXPECT_TRUE(OrderHasRest({{Currency(3), Currency(3)}, {Currency(3), Currency(2)}}));
}

}  // namespace
}  // namespace auftragdlg::edit_rules_test
