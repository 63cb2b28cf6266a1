// The balance chart: the cutting rule of its texts, the children of a row
// with the year's result in the liabilities and sum references, and the
// list with the stock and movement charts drawn offscreen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/evaluation/balance_chart.h"
#include "KtFibu/tests/evaluation_support.h"
#include "KtMain1/tests/terms_support.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "qtui/browse_view.h"

namespace ledger::test {
namespace {

// Stores a small balance definition and a handful of account balances, so that the chart values in
// the tests can be worked out by hand. Credits come out negative in the expected figures, debits
// positive. A changed amount here shifts several expectations, because the year's result flows
// into the liabilities.
class BalanceChartTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // The codes nest by prefix, BA1 under BA under B. BPZ and W1 name another row in their
        // third argument, which gives the tests a sum row and a referencing amount row.
        for (const DefinitionRow& d :
             {Row("B", ktfibu::kRowText, "", 0, "Bilanz"), Row("BA", ktfibu::kRowText, "", 1, "Aktiva"),
              Row("BA1", ktfibu::kRowAmount, "", 3, "Forderungen"), Row("BA2", ktfibu::kRowAmount, "", 3, "Bank"),
              Row("BP", ktfibu::kRowText, "", 1, "Passiva"), Row("BP1", ktfibu::kRowAmount, "", 3, "Verbindlichkeiten"),
              Row("BPZ", ktfibu::kRowSum, "BP", 8, "Summe Passiva"), Row("G", ktfibu::kRowText, "", 0, "GuV"),
              Row("G1", ktfibu::kRowAmount, "", 3, "Umsatzerlöse"), Row("G2", ktfibu::kRowAmount, "", 3, "Aufwand"),
              Row("W", ktfibu::kRowText, "", 0, "BWA"), Row("W1", ktfibu::kRowAmount, "G1", 3, "Gesamtleistung")})
            StoreDefinition(window(), d);
        SetCodes(window(), kReceivables, "BA1");
        StoreBalance(window(), kReceivables, kYear, Amount(300));
        // The two codes put the account on either side of the balance sheet; the stored -40 is
        // what brings the second one into play.
        SetCodes(window(), kBank, "BA2", "BP1");
        StoreBalance(window(), kBank, kYear, Amount(-40));
        SetCodes(window(), kPayables, "BP1");
        StoreBalance(window(), kPayables, kYear, Amount(-100));
        SetCodes(window(), kRevenue, "G1");
        // Two periods make the row add up: 500 and 250 give the -750 expected for W1 below. The
        // -450 beside them enters none of the expected figures.
        StoreBalances(window(), kRevenue, kYear,
                      {{3, Currency(), Currency(), Amount(500), Amount(-450)},
                       {4, Currency(), Currency(), Amount(250), Amount(-450)}});
        SetCodes(window(), kExpense, "G2");
        StoreBalance(window(), kExpense, kYear, Amount(90));
    }

    // Joins code and value into one text per slice, so a single vector comparison checks codes,
    // amounts and order together. The total is passed through for the caller to check.
    std::vector<std::string> slices(const std::string& code, Currency* total)
    {
        std::vector<std::string> out;
        for (const ktfibu::StockSlice& s :
             ktfibu::StockChartSlices(window(), code, kYear, ktfibu::kClosingValues, total))
            out.push_back(s.code + " " + Text(s.value));
        return out;
    }
};

TEST(BalanceChartText, CuttingRule)
{
    struct Case {
        std::string text, expected;
    };
    const std::string exactly25(25, 'x');
    const std::string thirty = "Forderunge" + std::string(" ") + std::string(19, 'y');
    // The limit is where the search for a blank starts, not a maximum length. The last text has
    // blanks at 11, 15 and 27, so with 25 it is cut at 27. The 30-character text has its blank at
    // 10 and none later, so it stays whole and still gets the dots, as does a text of exactly 25.
    for (const Case& c : {Case{"Bank", "Bank"}, Case{exactly25, exactly25 + "..."}, Case{thirty, thirty + "..."},
                          Case{"Forderungen aus Lieferungen und Leistungen", "Forderungen aus Lieferungen..."}})
        EXPECT_EQ(ktfibu::CutChartText(c.text, 25), c.expected) << c.text;
}

TEST_F(BalanceChartTest, ChildrenOfARowWithTheResultAndSumReferences)
{
    Currency total;
    // The bank is negative and has a second code: it counts under BP1. The
    // liabilities take the year's result (-750 + 90).
    EXPECT_EQ(slices("B", &total), (std::vector<std::string>{"BA 300,00", "BP -800,00"}));
    // The total keeps the signs: 300 - 800 = -500. The -800 is -140 from BP1 plus the result of
    // -660.
    EXPECT_EQ(total, Amount(-500));
    // The payables' -100 and the bank's -40 make -140. The year's result counts in the value of BP
    // but forms no slice beneath it, and neither does the sum row BPZ.
    EXPECT_EQ(slices("BP", &total), (std::vector<std::string>{"BP1 -140,00"}));
    // W1 takes the accounts of its reference G1.
    EXPECT_EQ(slices("W", &total), (std::vector<std::string>{"W1 -750,00"}));
    // An amount row without children yields no slices, although it has a balance of 300 itself.
    EXPECT_TRUE(slices("BA1", &total).empty());
}

TEST_F(BalanceChartTest, TheListShowsTheStockAndTheMovementChart)
{
    std::vector<std::string> codes;
    company().frame().global_forms = KONTORA_FORMS;
    // Emptied first, so that the page count at the end covers this test's print alone.
    qvx::forms::DefaultRecordingOutput().last = {};
    masterdata::test::PicturedPrint print("bilanzgrafik_druck");
    qvx::ScriptBrowser("BlzGrafik", [&](qvx::BrowseDriver& list) {
        for (long row = 0; row < list.rowCount(); ++row) codes.push_back(list.cell(row, ids::KtrWin::BilanzTxtKz));
        std::string why;
        EXPECT_TRUE(qvx::RenderBrowseToPng(list.window(), PicturePath("bilanzgrafik_liste.png"), &why)) << why;
        ASSERT_TRUE(list.select(0));
        // The script must be in place before the command further down opens the dialog.
        qvx::ScriptDialog("BlzGrafik", [&](qvx::DlgDriver& d) {
            Picture(d.window(), "bilanzgrafik_bestand.png");
            EXPECT_TRUE(d.command(ids::KtFibu::cmdBlz3DBalken));
            Picture(d.window(), "bilanzgrafik_bestand_balken.png");
            EXPECT_TRUE(d.command(ids::KtFibu::cmdBlzDruck));
            EXPECT_TRUE(d.cancel());
        });
        EXPECT_TRUE(list.command(ids::KtFibu::cmdBlzBestandsgrafik));
        // G1 has movements in periods 3 and 4, so the chart opens instead of the message the next
        // test expects.
        ASSERT_TRUE(list.search("G1"));
        qvx::ScriptDialog("BlzGrafik", [&](qvx::DlgDriver& d) {
            Picture(d.window(), "bilanzgrafik_bewegung.png");
            EXPECT_TRUE(d.cancel());
        });
        EXPECT_TRUE(list.command(ids::KtFibu::cmdBlzBewegungsgrafik));
        EXPECT_TRUE(list.close());
    });
    // The scripts above run inside this call, so the collected codes can be compared only after it
    // returns.
    EXPECT_EQ(FibuBilanzGrafik(window(), Period(1), Period(13), ktfibu::kClosingValues, 1 | 2, 1), 1);
    // Sum rows and the BWA are not shown.
    EXPECT_EQ(codes, (std::vector<std::string>{"B", "BA", "BA1", "BA2", "BP", "BP1", "G", "G1", "G2"}));
    // The chart is printed on the chart form with the row's text as title.
    const auto& pages = qvx::forms::DefaultRecordingOutput().last.pages;
    // The print command is given once, in the stock dialog; switching to bars and taking pictures
    // add no page.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].allText().find("Bilanz"), std::string::npos) << pages[0].allText();
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

TEST_F(BalanceChartTest, AMovementChartWithoutBalancesShowsTheMessage)
{
    // No account carries the code BA3, so the row is listed but has no balances to draw.
    StoreDefinition(window(), Row("BA3", ktfibu::kRowAmount, "", 3, "Wertpapiere"));
    qvx::ScriptBrowser("BlzGrafik", [&](qvx::BrowseDriver& list) {
        ASSERT_TRUE(list.search("BA3"));
        // No dialog is scripted here: the message takes its place, and the list stays open to be
        // closed by the next step.
        EXPECT_TRUE(list.command(ids::KtFibu::cmdBlzBewegungsgrafik));
        EXPECT_TRUE(list.close());
    });
    EXPECT_EQ(FibuBilanzGrafik(window(), Period(1), Period(13), ktfibu::kClosingValues, 7, 1), 1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Keine Salden für diese Auswahl vorhanden");
}

}  // namespace
}  // namespace ledger::test
