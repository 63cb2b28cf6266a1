// The stock-movement protocol through its dialog on the movements goods
// receipts write: the final protocol (Infodruck cleared) prints every
// unprinted movement and marks them once the printout is confirmed, so the
// next protocol has nothing left; answered No it marks nothing; the info
// print by article marks nothing either and keeps to the bounds of its two
// range tables (search keys chosen in the tree, learned article groups,
// article numbers chosen in the list, the period); a cancel in the
// progress window prints and marks nothing.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "BestellLib/tests/print_test.h"
#include "BestellLib/tests/purchase_test.h"
#include "BestellReport/stock_movements.h"
#include "KtAbf2/tests/printed_text.h"
#include "KtMain1/order_combos.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "ids/BestellReport.h"
#include "utils/progress.h"

namespace purch_movements {
namespace {

namespace r = ids::BestellReport;
namespace k = ids::KtrWin;
using bestelllib::test::kArticle;

// Every test starts from a purchase order for 4 pieces at 2,00 and the goods receipt delivering
// it, whose movements are still unprinted. run() scripts the dialog, queues an answer if one is
// wanted, calls the command and passes back its result and the printed text; unprinted() and
// lastShown() then read the database and the recorded messages. Scripts and answers have to be
// queued before the command, because it works through dialog, printout and question before it
// returns.
class StockMovements : public bestelllib::test::PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // documents would be stored on a half-built fixture.
        if (HasFatalFailure()) return;
        const LONG order = storeDocument(bestelllib::doc_kind::kBestellung, {{kArticle, 4, Currency(2)}});
        // The receipt refers to the order by the id just returned. Its 4 x 2,00 make the 8,00 the
        // protocol test looks for.
        ASSERT_NE(storeDocument(bestelllib::doc_kind::kWareneingang, {{kArticle, 4, Currency(2), 0, 1}}, order), 0);
    }

    // Runs the command: final protocol (Infodruck cleared) or the info
    // print by article; the dialog is cancelled when it stays open.
    LONG run(bool final, std::string* text, int answer = 0, const std::function<void(qvx::DlgDriver&)>& fill = {})
    {
        // The two kinds print different forms, so the recorder is told which one to expect, and it
        // must exist before the command prints.
        ktabf2::test::PrintedText out(final ? "lagerbewegungen" : "artikelbewegungen", "bestellreport");
        // fill may be captured by reference because the script runs inside the command call below,
        // while the argument is still alive.
        qvx::ScriptDialog("LagerBewegung", [final, &fill](qvx::DlgDriver& dlg) {
            // Row 0 holds the lower bound and row 1 the upper; the search key opens with the upper
            // bound preset to 999.
            EXPECT_EQ(dlg.cellText(r::itLbGruppenBereich, 1, r::LBSSuchCode), "999");
            if (final) {
                // The final protocol drops a narrowing typed before.
                EXPECT_TRUE(dlg.enterCell(r::itLbArtikelBereich, 0, r::LBSArtNr, "ZZZ")) << dlg.error();
                // The dialog opens with Infodruck set, so one click clears it. The typed ZZZ
                // disappears, while the 999 preset is there again afterwards.
                EXPECT_TRUE(dlg.click(r::itLbInfodruck));
                EXPECT_EQ(dlg.cellText(r::itLbArtikelBereich, 0, r::LBSArtNr), "");
                EXPECT_EQ(dlg.cellText(r::itLbGruppenBereich, 1, r::LBSSuchCode), "999");
                // Sorting and both range tables are locked, so no bound can be entered once the
                // final protocol is chosen.
                EXPECT_FALSE(dlg.enabled(r::itLbSortierung));
                EXPECT_FALSE(dlg.enabled(r::itLbArtikelBereich));
                EXPECT_FALSE(dlg.enabled(r::itLbGruppenBereich));
            } else {
                EXPECT_TRUE(dlg.select(r::itLbSortierung, 1));
            }
            // The caller's input comes last before OK; entered earlier, it would be lost to the
            // reset that clearing Infodruck causes.
            if (fill) fill(dlg);
            EXPECT_TRUE(dlg.ok()) << dlg.error();
            // With nothing to print, or after a cancelled progress, the dialog stays open; it has
            // to be cancelled for the command to return, and the result is then 0.
            if (!dlg.ended()) {
                EXPECT_TRUE(dlg.cancel());
            }
        });
        // 0 queues nothing. IDYES and IDNO are both nonzero, and the answer must be waiting before
        // the command asks its question.
        if (answer) qvx::HeadlessMessages().answer(answer);
        const LONG result = PrintLagerbewegung(window());
        *text = out.text;
        return result;
    }
    long unprinted()
    {
        // Nz turns a null flag into False, so movements whose flag was never written count as
        // unprinted too.
        return dbGetNumberFromSQL(window(), "SELECT COUNT(*) FROM artbeweg WHERE Nz(ArtBewegGedruckt, False) = False");
    }
    std::string lastShown()
    {
        const auto shown = qvx::HeadlessMessages().shown();
        // back() on an empty list is undefined, hence the empty text when no message was shown.
        return shown.empty() ? "" : shown.back().plain;
    }
};

// The three runs build on each other: No leaves the movements for the second run, Yes marks them,
// and the third finds none and needs no answer.
TEST_F(StockMovements, ConfirmedProtocolMarksItsMovementsTheNextHasNothingLeft)
{
    ASSERT_GT(unprinted(), 0);
    std::string text;
    // The result is 1 even after No, since the list was printed; the answer decides only about the
    // marking.
    EXPECT_EQ(run(true, &text, IDNO), 1);
    EXPECT_NE(text.find("Lagerbewegungsprotokoll"), std::string::npos) << text;
    EXPECT_NE(text.find(kArticle), std::string::npos) << text;
    EXPECT_NE(text.find("8,00"), std::string::npos) << text;
    EXPECT_EQ(lastShown(), "Ist der Ausdruck des Lagerbewegungsprotokolls in Ordnung?");
    EXPECT_GT(unprinted(), 0) << "No keeps every movement for the next protocol";

    EXPECT_EQ(run(true, &text, IDYES), 1);
    EXPECT_EQ(unprinted(), 0);
    EXPECT_EQ(run(true, &text), 0);
    EXPECT_EQ(lastShown(), "Keine Daten im selektierten Bereich vorhanden.");
}

TEST_F(StockMovements, InfoPrintByArticleShowsReceiptsAndMarksNothing)
{
    const long before = unprinted();
    std::string text;
    EXPECT_EQ(run(false, &text), 1);
    EXPECT_NE(text.find("Artikelbewegungen"), std::string::npos) << text;
    EXPECT_NE(text.find("Infodruck"), std::string::npos) << text;
    EXPECT_NE(text.find("Lagereingang"), std::string::npos) << text;
    EXPECT_EQ(unprinted(), before);
}

TEST_F(StockMovements, SearchKeyBoundsChosenInTheTreeLimitTheArticles)
{
    // The article placed under "01 Werkzeug" of the search tree.
    tagTREEVAL tools{}, material{};
    ASSERT_TRUE(atotreeval("01", &tools));
    ASSERT_TRUE(atotreeval("02", &material));
    qvx::RecordPtr node(dbCreateOpenRecord(window(), nullptr, "*ABFBaum", 1));
    // The loop carries pointers because the key field is filled from the address of a tagTREEVAL.
    // One record serves both nodes, so it is cleared before each.
    for (const auto& [code, name] : {std::pair{&tools, "Werkzeug"}, std::pair{&material, "Material"}}) {
        ClearRecord(node.get());
        SetFieldValue(node.get(), k::ABFBaumCode, code);
        SetFieldValue(node.get(), k::ABFBaumName, name);
        ASSERT_TRUE(dbStore(node.get(), k::ABFBaumCode));
    }
    qvx::RecordPtr article(dbCreateOpenRecord(window(), nullptr, "*sArtikel", 1));
    SetFieldValue(article.get(), k::ArtNr, kArticle);
    // The stored article is found first, so that the update changes its search key and keeps the
    // other fields.
    ASSERT_TRUE(dbFind(article.get(), k::ArtNr));
    SetFieldValue(article.get(), k::ArtSuchCode, &tools);
    ASSERT_TRUE(dbUpdate(article.get(), k::ArtNr));

    const auto lowerKey = [](long row) {
        return [row](qvx::DlgDriver& dlg) {
            // The tree's script must be queued before lookupCell opens the tree. row is captured
            // by value because the returned lambda outlives the call to lowerKey.
            qvx::ScriptBrowser("BrArtSuchBaum", [row](qvx::BrowseDriver& tree) {
                EXPECT_TRUE(tree.select(row));
                EXPECT_TRUE(tree.choose());
            });
            EXPECT_TRUE(dlg.lookupCell(r::itLbGruppenBereich, 0, r::LBSSuchCode)) << dlg.error();
            EXPECT_EQ(dlg.cellText(r::itLbGruppenBereich, 0, r::LBSSuchCode), row == 1 ? "01" : "02");
        };
    };
    std::string text;
    // With 999 still as upper bound, a lower bound of 01 includes the article placed at 01, and 02
    // excludes it.
    EXPECT_EQ(run(false, &text, 0, lowerKey(1)), 1);
    EXPECT_NE(text.find(kArticle), std::string::npos) << text;
    EXPECT_EQ(run(false, &text, 0, lowerKey(2)), 0);
    EXPECT_EQ(lastShown(), "Keine Daten im selektierten Bereich vorhanden.");
    qvx::HeadlessMessages().reset();
}

// The article-group cells offer the groups learned in the article master;
// both bounds hold, each row on its own. The article number comes from the
// article list, a period after today leaves nothing.
TEST_F(StockMovements, ArticleGroupsArticlesAndPeriodOfTheRangeTablesLimitTheArticles)
{
    qvx::RecordPtr article(dbCreateOpenRecord(window(), nullptr, "*sArtikel", 1));
    SetFieldValue(article.get(), k::ArtNr, kArticle);
    ASSERT_TRUE(dbFind(article.get(), k::ArtNr));
    SetFieldValue(article.get(), k::ArtGruppe, "SCHR");
    ASSERT_TRUE(dbUpdate(article.get(), k::ArtNr));
    CArtGrpCombo learned(window());
    // The group was written straight to the record above, so both groups are entered through Check
    // for the cells to offer them.
    ASSERT_TRUE(learned.Check("MUTT"));
    ASSERT_TRUE(learned.Check("SCHR"));
    qvx::HeadlessMessages().reset();

    using Cell = std::pair<int, const char*>;
    const auto groups = [](std::initializer_list<Cell> cells) {
        // Copying an initializer_list does not copy its elements. They last until the end of the
        // full expression, so groups(...) has to be called directly in the argument list of run(),
        // not kept in a variable.
        return [cells](qvx::DlgDriver& dlg) {
            EXPECT_EQ(dlg.cellEntries(r::itLbGruppenBereich, r::LBSArtGruppe),
                      (std::vector<std::string>{"", "MUTT", "SCHR"}));
            for (const auto& [row, group] : cells)
                EXPECT_TRUE(dlg.enterCell(r::itLbGruppenBereich, row, r::LBSArtGruppe, group)) << dlg.error();
        };
    };
    std::string text;
    EXPECT_EQ(run(false, &text, 0, groups({{0, "SCHR"}, {1, "SCHR"}})), 1);
    EXPECT_NE(text.find(kArticle), std::string::npos) << text;
    // Only the upper bound is set here: SCHR sorts after MUTT, so the article falls out.
    EXPECT_EQ(run(false, &text, 0, groups({{1, "MUTT"}})), 0);
    EXPECT_EQ(lastShown(), "Keine Daten im selektierten Bereich vorhanden.");

    const auto chosenArticle = [](qvx::DlgDriver& dlg) {
        // choose() without a search takes the row the list opens on; the cell check below confirms
        // that it is the test article.
        qvx::ScriptBrowser("BrArtikel", [](qvx::BrowseDriver& list) { EXPECT_TRUE(list.choose()); });
        EXPECT_TRUE(dlg.lookupCell(r::itLbArtikelBereich, 1, r::LBSArtNr)) << dlg.error();
        EXPECT_EQ(dlg.cellText(r::itLbArtikelBereich, 1, r::LBSArtNr), kArticle);
    };
    EXPECT_EQ(run(false, &text, 0, chosenArticle), 1);
    EXPECT_NE(text.find(kArticle), std::string::npos) << text;
    EXPECT_EQ(run(false, &text, 0,
                  [](qvx::DlgDriver& dlg) {
                      EXPECT_TRUE(dlg.enterCell(r::itLbArtikelBereich, 0, r::LBSZeit, "01.01.2099")) << dlg.error();
                  }),
              0);
    EXPECT_EQ(lastShown(), "Keine Daten im selektierten Bereich vorhanden.");
    qvx::HeadlessMessages().reset();
}

TEST_F(StockMovements, CancelInTheProgressPrintsAndMarksNothing)
{
    const long before = unprinted();
    // Resetting first makes the count of one progress window below refer to this run alone.
    qvx::HeadlessProgress().reset();
    qvx::HeadlessProgress().cancelAfter(1);
    std::string text;
    // No answer is queued, as the run ends before the question about the printout.
    EXPECT_EQ(run(true, &text), 0);
    EXPECT_TRUE(text.empty()) << text;
    EXPECT_EQ(unprinted(), before);
    const auto shown = qvx::HeadlessProgress().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Lagerbewegungsprotokoll");
    EXPECT_TRUE(shown[0].closed);
    qvx::HeadlessProgress().reset();
}

}  // namespace
}  // namespace purch_movements
