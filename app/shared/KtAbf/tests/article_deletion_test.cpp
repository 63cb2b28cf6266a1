// The article deletion tool: ranges with patterns, the manual choice that
// fails as a whole, the supplier choice, cancelling with and without
// restoring, and the right to edit master data.
#include <string>
#include <vector>

#include "KtAbf/article_deletion.h"
#include "KtAbf/tests/article_test.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "ids/KtAbf.h"
#include "utils/msgbox.h"
#include "utils/progress.h"

namespace k = ids::KtrWin;

namespace articles::test {
namespace {

using Texts = std::vector<std::string>;
using masterdata::test::kNo;
using masterdata::test::kYes;
using masterdata::test::Messages;

// Six articles whose numbers sort as text, not by value: 0999, 10, 100, 1050, 11, 2000. The
// ranges, the row indexes in the scripts and the expected remainders all rest on this order.
class ArticleDeletion : public ArticleTest {
protected:
    void SetUp() override
    {
        ArticleTest::SetUp();
        for (const char* n : {"0999", "10", "100", "1050", "11", "2000"}) storeArticle(n);
    }
    Texts articles()
    {
        // Reads the whole table in the order of the number key with a record of its own, so the
        // result shows what is stored and not what a tool reports.
        Texts numbers;
        qvx::RecordPtr r = open("*sArtikel", 3);
        for (bool on = dbGetFirst(r.get(), k::ArtNr); on; on = dbGetNext(r.get(), k::ArtNr))
            numbers.push_back(qvx::TextField(r.get(), k::ArtNr));
        return numbers;
    }
    // Ties an article to a supplier. The article's own number doubles as the order number, since
    // no test here looks at it.
    void storeSupplierRow(const char* article, const char* supplier)
    {
        store("*ArtLief", [&](tagWUXRECORD* r) {
            SetFieldValue(r, k::ArtLiefArtNr, article);
            SetFieldValue(r, k::ArtLiefLiefNr, supplier);
            SetFieldValue(r, k::ArtLiefBestellNr, article);
        });
    }
};

TEST_F(ArticleDeletion, RangesOfNumbersWithPatterns)
{
    // Text order decides the bounds. In the last case "100" as upper bound takes 0999, 10 and 100,
    // while 1050 stays because it sorts after "100". In the first case 11 stays, as it does not
    // start with "10".
    struct Case {
        const char* from;
        const char* to;
        Texts left;
        LONG deleted;
    };
    const Case cases[] = {
        {"10*", "10*", {"0999", "11", "2000"}, 3},  // only numbers starting "10"
        {"10*", "", {"0999"}, 5},                   // from "10" on, "2000" too
        {"", "100", {"1050", "11", "2000"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to);
        ktabf::ArticleRange range;
        range.numberFrom = c.from;
        range.numberTo = c.to;
        // Starting at -1 shows whether the call sets the count at all, even where the right answer
        // is 0.
        LONG count = -1;
        dbBeginTrans(window());  // each case starts from the same articles
        EXPECT_TRUE(ktabf::ArtLoeschBereich(window(), range, &count));
        EXPECT_EQ(count, c.deleted);
        // The articles must be read before the transaction is given up, as the abort brings the
        // deleted ones back.
        EXPECT_EQ(articles(), c.left);
        dbAbortTrans(window());
    }
}

TEST_F(ArticleDeletion, RangeOutOfOrderNamesItsField)
{
    ktabf::ArticleRange range;
    range.matchFrom = "Z";
    range.matchTo = "A";
    EXPECT_EQ(ktabf::RangeOutOfOrder(range), "Matchcode");
    // An empty upper bound leaves the range open, so "Z" without an end is in order. The match
    // code is then no longer in the way when the revenue groups 7 to 5 are checked.
    range.matchTo = "";
    EXPECT_EQ(ktabf::RangeOutOfOrder(range), "");
    range.revenueFrom = 7;
    range.revenueTo = 5;
    EXPECT_EQ(ktabf::RangeOutOfOrder(range), "Erlösgruppe");
}

TEST_F(ArticleDeletion, AManualChoiceWithAMissingArticleDeletesNothing)
{
    LONG count = -1;
    // The missing number stands between two existing ones, so 10 comes before the failure. It must
    // still be there afterwards, and the count must say 0.
    EXPECT_FALSE(ktabf::ArtLoeschManuell(window(), {"10", "gibt-es-nicht", "11"}, &count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(articles().size(), 6u);
    EXPECT_TRUE(ktabf::ArtLoeschManuell(window(), {"10", "11"}, &count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(articles(), (Texts{"0999", "100", "1050", "2000"}));
}

TEST_F(ArticleDeletion, CancellingRestoresOrKeepsAsTheUserSays)
{
    // The run is cancelled after two of three articles, so 10 and 100 are already deleted when the
    // user is asked. Restoring makes the call return false with a count of 0.
    qvx::HeadlessProgress().cancelAfter(2);
    qvx::HeadlessMessages().answer(kYes);  // restore
    LONG count = -1;
    EXPECT_FALSE(ktabf::ArtLoeschManuell(window(), {"10", "100", "11"}, &count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(articles().size(), 6u) << "a cancelled delete changes nothing";

    qvx::HeadlessProgress().cancelAfter(2);
    qvx::HeadlessMessages().answer(kNo);  // keep what was deleted
    // Keeping the partial result counts as success: 10 and 100 are gone, 11 was not reached, and
    // the count is 2.
    EXPECT_TRUE(ktabf::ArtLoeschManuell(window(), {"10", "100", "11"}, &count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(articles(), (Texts{"0999", "1050", "11", "2000"}));
}

TEST_F(ArticleDeletion, TheSupplierChoiceKeepsArticlesOfOtherSuppliers)
{
    // Article 10 belongs to this supplier alone, 11 to two suppliers. Only 10 may be deleted,
    // while 11 just loses its row for K000001.
    storeSupplierRow("10", "K000001");
    storeSupplierRow("11", "K000001");
    storeSupplierRow("11", "K000002");
    LONG removed = -1;
    EXPECT_TRUE(ktabf::ArtLoeschLieferant(window(), "K000001", &removed));
    // The count is one of supplier rows, not of articles: two rows go, but one article.
    EXPECT_EQ(removed, 2) << "both supplier rows";
    EXPECT_EQ(articles(), (Texts{"0999", "100", "1050", "11", "2000"}));
    EXPECT_EQ(count("*ArtLief", k::ArtLiefLiefNr, "K000001"), 0);
    EXPECT_EQ(count("*ArtLief", k::ArtLiefArtNr, "11"), 1);
}

// The articles chosen by hand show marked when the list opens again; a
// cancelled list keeps the choice, which the run then deletes.
TEST_F(ArticleDeletion, AManualChoiceIsKeptMarkedAndDeleted)
{
    // The dialog script runs inside ArtikelLoeschProc below. Each list script is registered just
    // before the click that opens its list, so the first chooses and the second only looks and
    // cancels.
    qvx::ScriptDialog("ArtLoesch", [](qvx::DlgDriver& d) {
        qvx::ScriptBrowser("BrArtikel", [](qvx::BrowseDriver& list) {
            EXPECT_TRUE(list.marked().empty());
            EXPECT_TRUE(list.mark(1));  // 10
            EXPECT_TRUE(list.mark(2));  // 100
            EXPECT_TRUE(list.choose());
        });
        EXPECT_TRUE(d.click(3003));
        // Item 1 can be used only once there is a choice; the next test finds it disabled in a
        // fresh dialog.
        EXPECT_TRUE(d.enabled(1));
        EXPECT_EQ(d.text(3004), "2 Artikel ausgewählt");
        qvx::ScriptBrowser("BrArtikel", [](qvx::BrowseDriver& list) {
            EXPECT_EQ(list.marked(), (std::vector<long>{1, 2}));
            EXPECT_TRUE(list.close());
        });
        EXPECT_TRUE(d.click(3003));
        EXPECT_EQ(d.text(3004), "2 Artikel ausgewählt");
        EXPECT_TRUE(d.ok());
    });
    // The tool shows its dialog again after a run, so a second script is needed to leave it.
    qvx::ScriptDialog("ArtLoesch", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.cancel()); });
    qvx::HeadlessMessages().answer(kYes);
    EXPECT_EQ(ArtikelLoeschProc(window()), 1);
    EXPECT_EQ(articles(), (Texts{"0999", "1050", "11", "2000"}));
    EXPECT_EQ(Messages().back(), "Es wurden 2 Datensätze gelöscht.");
}

TEST_F(ArticleDeletion, TheToolAsksBeforeItRunsAndNeedsTheMasterDataRight)
{
    qvx::ScriptDialog("ArtLoesch", [](qvx::DlgDriver& d) {
        EXPECT_FALSE(d.enabled(1)) << "nothing chosen yet";
        EXPECT_TRUE(d.selectText(20482, "Bereich"));
        qvx::ScriptDialog("ArtSchAenderBereich", [](qvx::DlgDriver& r) {
            // The same pattern in both bounds selects 10, 100 and 1050, as in the first case of
            // the range test.
            EXPECT_TRUE(r.enter(3101, "10*"));
            EXPECT_TRUE(r.enter(3111, "10*"));
            EXPECT_TRUE(r.ok());
        });
        EXPECT_TRUE(d.click(3003));
        EXPECT_TRUE(d.enabled(1));
        EXPECT_TRUE(d.ok());  // answered No: the dialog runs again, nothing deleted
    });
    // The range is not entered again here. The dialog can be confirmed at once, so the choice must
    // have outlived the "No".
    qvx::ScriptDialog("ArtLoesch", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.ok()); });  // Yes
    qvx::ScriptDialog("ArtLoesch", [](qvx::DlgDriver& d) {
        EXPECT_FALSE(d.enabled(1)) << "the choice starts again";
        EXPECT_TRUE(d.cancel());
    });
    // The answers are used up in this order: No for the first confirmation, Yes for the second.
    qvx::HeadlessMessages().answer(kNo);
    qvx::HeadlessMessages().answer(kYes);
    EXPECT_EQ(ArtikelLoeschProc(window()), 1);
    EXPECT_EQ(articles(), (Texts{"0999", "11", "2000"}));
    EXPECT_EQ(Messages().back(), "Es wurden 3 Datensätze gelöscht.");

    const DWORD none[4] = {0, 0, 0, 0};
    ASSERT_TRUE(SetModuleRights(window(), 0, none));
    // No dialog script is registered for this call, since the refusal comes with a message in
    // place of the dialog.
    EXPECT_EQ(ArtikelLoeschProc(window()), 0);
    EXPECT_EQ(Messages().back(), "Sie haben keine Berechtigung, Stammdaten zu ändern.");
}

}  // namespace
}  // namespace articles::test
