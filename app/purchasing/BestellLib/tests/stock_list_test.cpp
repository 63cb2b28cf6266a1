// The stock list: its range rule and valuation as tables, and the list
// through its dialog with a valuation at the mean purchase price: an
// article without stock row is listed, one whose stock is empty only with
// "Artikel ohne Bestand anzeigen".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BestellLib/report_dialogs.h"
#include "BestellLib/stock_list.h"
#include "BestellLib/tests/print_test.h"
#include "BestellLib/tests/purchase_test.h"
#include "KtAbf2/tests/printed_text.h"
#include "KtMain1/order_combos.h"
#include "dlg/dlg_driver.h"
#include "utils/progress.h"
#include "ids/BestellLib.h"

namespace purch_stock_list {
namespace {

namespace k = ids::KtrWin;
namespace b = ids::BestellLib;
using bestelllib::StockBounds;

// Pins the three answers of LagerbestandInRange: 1 lists the article, 0 skips it and 2 ends the
// run. 2 is right only if the list is sorted by the field that left the range, because then no
// later article can match; in any other order a match may still follow, so the answer must be 0.
TEST(StockListRange, BoundsBySort)
{
    struct Case {
        const char* what;
        StockBounds bounds;
        const char *group, *artNr;
        LONG storage;
        int sort;
        LONG expected;
    };
    // A lower bound alone means exactly that value, while an upper bound alone limits nothing.
    // With "B" as the only group, "C" gives 2 when sorted by group but 0 when sorted by number.
    // Rows that omit the storage bounds leave them at their defaults, and storage 0 passes there.
    const Case cases[] = {
        {"upper group alone: no limit", {"", "B", "", ""}, "Z", "X1", 0, bestelllib::kByGroup, 1},
        {"lower group alone: that group", {"B", "", "", ""}, "B", "X1", 0, bestelllib::kByGroup, 1},
        {"lower group alone, another, sorted: stop", {"B", "", "", ""}, "C", "X1", 0, bestelllib::kByGroup, 2},
        {"lower group alone, another, unsorted: skip", {"B", "", "", ""}, "C", "X1", 0, bestelllib::kByNumber, 0},
        {"group below the range", {"B", "D", "", ""}, "A", "X1", 0, bestelllib::kByGroup, 0},
        {"group above the range by number", {"B", "D", "", ""}, "E", "X1", 0, bestelllib::kByNumber, 0},
        {"lower number alone, sorted by number", {"", "", "A7", ""}, "", "A7", 0, bestelllib::kByNumber, 1},
        {"lower number alone, next, by number", {"", "", "A7", ""}, "", "A8", 0, bestelllib::kByNumber, 2},
        {"numbers without case", {"", "", "a1", "a9"}, "", "A5", 0, bestelllib::kByNumber, 1},
        {"storage range", {"", "", "", "", 3, 5}, "", "X", 4, bestelllib::kByStorage, 1},
        {"storage above, sorted", {"", "", "", "", 3, 5}, "", "X", 6, bestelllib::kByStorage, 2},
        {"storage below", {"", "", "", "", 3, 5}, "", "X", 2, bestelllib::kByGroup, 0},
        {"one storage location", {"", "", "", "", 3, 3}, "", "X", 4, bestelllib::kByGroup, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bestelllib::LagerbestandInRange(c.group, c.artNr, c.storage, c.bounds, c.sort), c.expected) << c.what;
}

TEST(StockListValue, RateOrFullValue)
{
    EXPECT_EQ(bestelllib::StockValue(Currency(2), Currency(10), Currency(1), true, Currency(50)), Currency(10));
    // Without the flag the fifth argument has no effect: 2 * 10 / 1 = 20, despite the 50.
    EXPECT_EQ(bestelllib::StockValue(Currency(2), Currency(10), Currency(1), false, Currency(50)), Currency(20));
    // The third argument is the quantity the price applies to: 250 * 3 / 100 = 7.50. Currency
    // takes the fraction in ten-thousandths, hence 5000.
    EXPECT_EQ(bestelllib::StockValue(Currency(250), Currency(3), Currency(100), false, Currency()), Currency(7, 5000));
}

// Adds three articles that differ only in their stock: 3 pieces, no stock row, and a row holding
// zero. run() prints the list through the dialog and returns its text for the tests to search.
class StockList : public bestelllib::test::PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before the articles are stored.
        if (HasFatalFailure()) return;
        // The option bit is OR-ed in so that the options already in the record survive. The mean
        // price of 4 differs from the sales price of 1, so the printed value shows which of them
        // was used.
        const auto valued = [](tagWUXRECORD* r) {
            qvx::SetLongField(r, k::ArtOptionen, qvx::LongField(r, k::ArtOptionen) | 1);
            qvx::SetMoneyField(r, k::ArtEkQuer, Currency(4));
            qvx::SetMoneyField(r, k::ArtBewertSatz, Currency(100));
        };
        // LB-2 has no stock row; LB-3 one without stock.
        ASSERT_NO_FATAL_FAILURE(
            bestelllib::test::StoreStockedArticle(window(), "LB-1", "LB-1", Currency(1), 3, {}, valued));
        ktabf2::test::StoreArticle(window(), "LB-2", "LB-2", Currency(1), 0, valued);
        ASSERT_NO_FATAL_FAILURE(
            bestelllib::test::StoreStockedArticle(window(), "LB-3", "LB-3", Currency(1), 0, {}, valued));
    }
    std::string run(bool withEmpty)
    {
        ktabf2::test::PrintedText out(withEmpty ? "lagerbestand-leer" : "lagerbestand", "bestelllib");
        // The script has to be registered before LagerbestandEx opens the dialog. The capture
        // above it must also exist by then, as it collects the printed text.
        qvx::ScriptDialog("LagerBestand", [withEmpty](qvx::DlgDriver& dlg) {
            EXPECT_TRUE(dlg.select(b::itLbsSortierung, 2));
            EXPECT_TRUE(dlg.select(b::itLbsBasis, 1));
            EXPECT_TRUE(dlg.select(b::itLbsFaktor, 1));
            // Row 0 of the table holds the lower bound and row 1 the upper one. LB-1 to LB-9 takes
            // in the three articles here and leaves out the fixture's SCHRAUBE-8.
            EXPECT_TRUE(dlg.enterCell(bestelllib::kSelectionTable, 0, b::BBArtNr, "LB-1"));
            EXPECT_TRUE(dlg.enterCell(bestelllib::kSelectionTable, 1, b::BBArtNr, "LB-9"));
            if (withEmpty) {
                EXPECT_TRUE(dlg.click(b::itLbsOhneBestand));
            }
            EXPECT_TRUE(dlg.ok()) << dlg.error();
        });
        EXPECT_EQ(LagerbestandEx(window()), 1);
        return out.text;
    }
};

TEST_F(StockList, ValuedListLeavesOutAnEmptyStockUnlessAsked)
{
    std::string text = run(false);
    EXPECT_NE(text.find("LB-1"), std::string::npos) << text;
    // 3 pieces at the mean price of 4 give 12,00; at the sales price of 1 it would be 3,00.
    EXPECT_NE(text.find("12,00"), std::string::npos) << "3 at 4,00\n" << text;
    EXPECT_NE(text.find("LB-2"), std::string::npos) << "without stock row\n" << text;
    EXPECT_EQ(text.find("LB-3"), std::string::npos) << text;
    EXPECT_EQ(text.find(bestelllib::test::kArticle), std::string::npos) << "outside the range\n" << text;

    text = run(true);
    EXPECT_NE(text.find("LB-3"), std::string::npos) << text;
}

// The article-group cells offer the groups learned in the article master;
// a lower group alone lists that group's articles only.
TEST_F(StockList, ArticleGroupChosenInTheTableLimitsTheList)
{
    ASSERT_NO_FATAL_FAILURE(
        bestelllib::test::StoreStockedArticle(window(), "LB-4", "LB-4", Currency(1), 2, {}, [](tagWUXRECORD* r) {
            qvx::SetLongField(r, k::ArtOptionen, qvx::LongField(r, k::ArtOptionen) | 1);
            SetFieldValue(r, k::ArtGruppe, "MUTT");
        }));
    // The groups are learned before the dialog opens, since its cells offer what has been learned.
    // No article stored in this test uses SCHR, yet it must be offered.
    CArtGrpCombo learned(window());
    ASSERT_TRUE(learned.Check("MUTT"));
    ASSERT_TRUE(learned.Check("SCHR"));
    ktabf2::test::PrintedText out("lagerbestand-gruppe", "bestelllib");
    qvx::ScriptDialog("LagerBestand", [](qvx::DlgDriver& dlg) {
        EXPECT_EQ(dlg.cellEntries(bestelllib::kSelectionTable, b::BBAGR),
                  (std::vector<std::string>{"", "MUTT", "SCHR"}));
        // Typed in lower case, the entry takes on the learned spelling. Row 1 stays blank, so the
        // lower-bound-alone rule applies and LB-1, stored without this group, drops out.
        EXPECT_TRUE(dlg.enterCell(bestelllib::kSelectionTable, 0, b::BBAGR, "mutt")) << dlg.error();
        EXPECT_EQ(dlg.cellText(bestelllib::kSelectionTable, 0, b::BBAGR), "MUTT");
        EXPECT_TRUE(dlg.ok()) << dlg.error();
    });
    EXPECT_EQ(LagerbestandEx(window()), 1);
    EXPECT_NE(out.text.find("LB-4"), std::string::npos) << out.text;
    EXPECT_EQ(out.text.find("LB-1"), std::string::npos) << out.text;
}

TEST_F(StockList, CancelInTheProgressPrintsNothing)
{
    // The headless progress is shared state, so it is reset before the test and again at its end;
    // a leftover cancel could otherwise stop another test's list.
    qvx::HeadlessProgress().reset();
    qvx::HeadlessProgress().cancelAfter(1);
    ktabf2::test::PrintedText out("lagerbestand-abbruch", "bestelllib");
    qvx::ScriptDialog("LagerBestand", [](qvx::DlgDriver& dlg) {
        // OK starts the printing, which the progress cancels. The dialog then stays open, so the
        // script has to cancel it as well before LagerbestandEx can return 0.
        EXPECT_TRUE(dlg.ok()) << dlg.error();
        EXPECT_FALSE(dlg.ended()) << "the dialog stays";
        EXPECT_TRUE(dlg.cancel());
    });
    EXPECT_EQ(LagerbestandEx(window()), 0);
    EXPECT_EQ(out.jobs, 0);
    const auto shown = qvx::HeadlessProgress().shown();
    // Must be fatal, because the next line reads element 0.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Lagerbestand drucken");
    qvx::HeadlessProgress().reset();
}

}  // namespace
}  // namespace purch_stock_list
