// What a follow-up document takes over of a position of its source, by the
// open quantities of its order and the stock, and the back-order text.
#include <gtest/gtest.h>

#include "AuftragDialog/doc_store.h"
#include "KtAbf2/document_kinds.h"

namespace doc_store_rules_test {
namespace {

using namespace auftragdlg;
namespace flag = ktabf2::doc_flag;

// Target documents as flag sets. The cancellation flag turns a delivery into a return and an
// invoice into a credit note, which changes the quantity that counts as open.
constexpr LONG kDelivery = flag::kLieferschein | flag::kMitMengen;
constexpr LONG kInvoice = flag::kRechnung | flag::kMitMengen;
constexpr LONG kCredit = flag::kRechnung | flag::kStorno | flag::kMitMengen;
constexpr LONG kReturn = flag::kLieferschein | flag::kStorno;
constexpr LONG kExternal = flag::kRechnung | flag::kExtern;

TEST(TakeOver, FollowsTheOpenQuantityOfTheOrderAndTheStock)
{
    // A default stock level sets no limit. The other cases give true, the stock and its minimum:
    // 12 in stock less 10 leaves 2, under the minimum of 5, yet all 10 are still taken and only
    // the line is counted.
    const StockLevel none;
    const struct Case {
        const char* what;
        LONG target;
        // The invoice case with 6 delivered and 2 invoiced takes 4; the credit note takes the 5
        // already invoiced.
        int quantity, ordered, delivered, invoiced;
        StockLevel stock;
        bool take;
        int taken, missing;
        TakeOverLine counted;  // kLineSource: no line counted
    } cases[] = {
        {"delivery: the rest of the order", kDelivery, 10, 10, 6, 0, none, true, 4, 0, kLineSource},
        {"delivery: all delivered", kDelivery, 10, 10, 10, 0, none, false, 10, 0, kLineDone},
        {"delivery: no stock", kDelivery, 10, 10, 6, 0, {true, Currency(0), Currency()}, false, 10, 4, kLineNotAvailable},
        {"delivery: stock for part", kDelivery, 10, 10, 0, 0, {true, Currency(7), Currency()}, true, 7, 3, kLinePartly},
        {"delivery: below the minimum", kDelivery, 10, 10, 0, 0, {true, Currency(12), Currency(5)}, true, 10, 0,
         kLineBelowMinimum},
        {"return: at most what was delivered", kReturn, 10, 10, 6, 0, none, true, 6, 0, kLineSource},
        {"return: nothing delivered", kReturn, 10, 10, 0, 0, none, false, 10, 0, kLineNotYet},
        {"invoice: delivered less invoiced", kInvoice, 10, 10, 6, 2, none, true, 4, 0, kLineSource},
        {"invoice: nothing delivered", kInvoice, 10, 10, 0, 0, none, false, 10, 0, kLineNotYet},
        {"invoice: all invoiced", kInvoice, 10, 10, 6, 6, none, false, 10, 0, kLineDone},
        {"credit note: what was invoiced", kCredit, 10, 10, 6, 5, none, true, 5, 0, kLineSource},
        {"external invoice: the delivered quantity", kExternal, 10, 10, 6, 0, none, true, 6, 0, kLineSource},
        {"order: the position as it is", flag::kAuftrag, 10, 0, 0, 0, none, true, 10, 0, kLineSource},
    };
    for (const Case& c : cases) {
        // Fresh counts for each case, so that a line can only be 0 or 1 below.
        TakeOverCounts counts;
        const TakeOverDecision d =
            DecideTakeOver(c.target, Currency(c.quantity), {Currency(c.ordered), Currency(c.delivered), Currency(c.invoiced)},
                           c.stock, false, counts);
        EXPECT_EQ(d.take, c.take) << c.what;
        // A refused position has no quantity worth checking; the 10 in those cases is a filler.
        // The missing quantity is checked either way: with no stock, the open 4 are missing.
        if (d.take) {
            EXPECT_EQ(d.quantity, Currency(c.taken)) << c.what;
        }
        EXPECT_EQ(d.missing, Currency(c.missing)) << c.what;
        // Every countable line is checked, so a decision that counts a second line fails too.
        for (int line = kLineDone; line <= kLineBelowMinimum; ++line)
            EXPECT_EQ(counts.line[line], line == c.counted ? 1 : 0) << c.what << ", line " << line;
    }
}

// With the open-quantity switch on, 6 delivered less 1 invoiced gives 5, although the position
// itself holds only 2: its quantity is no upper limit here.
TEST(TakeOver, AnOpenQuantityInvoiceTakesTheOpenQuantityWhole)
{
    TakeOverCounts counts;
    const TakeOverDecision d = DecideTakeOver(kInvoice, Currency(2), {Currency(10), Currency(6), Currency(1)}, {}, true, counts);
    EXPECT_TRUE(d.take);
    EXPECT_EQ(d.quantity, Currency(5));
}

TEST(TakeOver, BackOrderTextNamesArticleUnitAndMissingQuantity)
{
    // The second number of the Currency is in ten-thousandths, so 3 and 5000 make 3,50 at two
    // decimals. A placeholder that is not known, such as $X, stays in the text as it is.
    EXPECT_EQ(BackOrderText("$M $E von $A fehlen, $X bleibt", "KABEL-10", "m", Currency(3, 5000), 2),
              "3,50 m von KABEL-10 fehlen, $X bleibt");
}

}  // namespace
}  // namespace doc_store_rules_test
