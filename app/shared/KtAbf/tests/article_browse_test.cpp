// The article list: its stock, price and bill-of-materials columns, the
// lists restricted to stock keeping and to bills of materials, deleting an
// article with its rows, the multi-select protocol, and the quick entry of
// article numbers.
#include <algorithm>
#include <string>
#include <vector>

#include "KtAbf/article_browse.h"
#include "KtAbf/tests/article_test.h"
#include "KtMain2/article_suppliers.h"
#include "KtUtils/context.h"
#include "ids/KtMain2.h"
#include "br/br_driver.h"
#include "qtui/browse_view.h"
#include "testing/qt_app.h"
#include "utils/date.h"
#include "win/text.h"
#include "win/window.h"

namespace k = ids::KtrWin;

namespace articles::test {
namespace {

using Texts = std::vector<std::string>;
using masterdata::test::kYes;
using masterdata::test::PicturePath;

// Three articles stand behind the tests of this fixture. A-1 and A-2 are stored with 7 and B-1
// with 6, and the tests expect B-1 as the one whose stock is not kept. The flag after the number
// marks favourites, so A-2 is the one that quick entry must not offer. Row positions in the
// scripts rely on the order A-1, A-2, B-1.
class ArticleList : public ArticleTest {
protected:
    void SetUp() override
    {
        ArticleTest::SetUp();
        tagWUXRECORD* abf = nullptr;
        ASSERT_TRUE(KtGetFKAbf(window(), &abf, FALSE));
        // The name is set in the record that the call hands out and no store follows. The first
        // test expects it back as the column title "Listenpreis [EUR]".
        SetFieldValue(abf, k::FKAbfPreisGrp1, "Listenpreis");
        storeArticle("A-1", 7, true, "Schraube M6");
        storeArticle("A-2", 7, false, "Mutter M6");
        storeArticle("B-1", 6, true, "Montage");
        // Only A-1 gets a quantities row. A-2 goes without one on purpose, so that its stock must
        // show as "0" and not as the "---" of B-1.
        store("*ArtMenge", [](tagWUXRECORD* r) {
            SetFieldValue(r, k::ArtMengeNr, "A-1");
            SetFieldValue(r, k::ArtBestandStr, "12,50");
        });
        // A-1 consists of A-2. This single row puts A-1 alone on the list of articles with a bill
        // of materials.
        store("*StckList", [](tagWUXRECORD* r) {
            SetFieldValue(r, k::StckListNr, "A-1");
            SetFieldValue(r, k::StckListArtNr, "A-2");
        });
        // The price goes in by a second pass over the stored article: the record must be found by
        // its number first, since the update writes back the row it stands on.
        qvx::RecordPtr a = open("*sArtikel");
        SetFieldValue(a.get(), k::ArtNr, "A-1");
        ASSERT_TRUE(dbFind(a.get(), k::ArtNr));
        const tagCY price = Amount("4.9").Cy();
        // Element 0 of the price vector belongs to the first price group, the one named above; the
        // list shows it as "4,90" in column 2.
        SetVectorFieldValue(a.get(), k::ArtVkPreis, 0, &price);
        ASSERT_TRUE(dbUpdate(a.get(), k::ArtNr));
    }
    // The article numbers the list shows.
    static Texts numbers(qvx::BrowseDriver& list)
    {
        // The numbers come in the order of the rows on screen, so comparing them checks the filter
        // and the sorting at once.
        Texts rows;
        for (long i = 0; i < list.rowCount(); ++i) rows.push_back(list.cell(i, k::ArtNr));
        return rows;
    }
};

TEST_F(ArticleList, StockPricesAndBillsOfMaterials)
{
    // A script is only registered here and runs when the browse call further down opens the list
    // of that name. Registering has to come first, and the checks inside run during that later
    // call.
    qvx::ScriptBrowser("BrArtikel", [](qvx::BrowseDriver& list) {
        // An ASSERT leaves the script only, not the test. It guards the fixed row indexes used
        // below, which mean nothing if other rows are shown.
        ASSERT_EQ(numbers(list), (Texts{"A-1", "A-2", "B-1"}));
        // Stock kept with a quantities row, kept without one, not kept.
        EXPECT_EQ(list.cell(0, 1), "12,50");
        EXPECT_EQ(list.cell(1, 1), "0");
        EXPECT_EQ(list.cell(2, 1), "---");
        EXPECT_EQ(list.cell(0, 2), "4,90");
        EXPECT_EQ(list.cell(0, 5), "\x03") << "A-1 has a bill of materials";
        EXPECT_EQ(list.cell(1, 5), "");
        const Texts titles = list.columnTitles();
        // The titles are looked up by text, so the check does not depend on where the columns
        // stand.
        EXPECT_NE(std::find(titles.begin(), titles.end(), "Listenpreis [EUR]"), titles.end());
        EXPECT_NE(std::find(titles.begin(), titles.end(), "Bestand"), titles.end());
        std::string why;
        EXPECT_TRUE(qvx::RenderBrowseToPng(list.window(), PicturePath("artikelliste.png"), &why)) << why;
        EXPECT_TRUE(list.close());
    });
    // Closing the list without a choice makes the call return 0; a confirmed choice returns 1, as
    // the next test shows.
    EXPECT_EQ(BrowseArtikel(window(), nullptr, 0, nullptr, TRUE, FALSE, FALSE), 0);
}

TEST_F(ArticleList, StockKeepingAndBillsOfMaterialsOnly)
{
    qvx::ScriptBrowser("BrArtikel", [](qvx::BrowseDriver& list) {
        EXPECT_EQ(numbers(list), (Texts{"A-1", "A-2"}));
        // Row 1 is A-2 in the restricted list. The choice is handed back through the record given
        // to the call.
        EXPECT_TRUE(list.select(1));
        EXPECT_TRUE(list.choose());
    });
    // The record starts without a number, so the "A-2" read from it afterwards can only come from
    // the choice.
    qvx::RecordPtr chosen = open("*sArtikel", 3);
    EXPECT_EQ(BrowseArtikelMitLF(window(), chosen.get(), 0, nullptr, FALSE), 1);
    EXPECT_EQ(qvx::TextField(chosen.get(), k::ArtNr), "A-2");

    qvx::ScriptBrowser("BrArtikel", [](qvx::BrowseDriver& list) {
        // A-2 is a part in the bill of A-1 but has no bill of its own, so it must not appear here.
        EXPECT_EQ(numbers(list), (Texts{"A-1"}));
        EXPECT_TRUE(list.close());
    });
    EXPECT_EQ(BrowseArtikelMitStListe(window(), chosen.get(), 0, nullptr, FALSE), 0);
}

TEST_F(ArticleList, DeletingTakesTheRowsOfTheArticleOrNothing)
{
    // A sale of yesterday: the user hears of it before deleting.
    store("*AbfStat", [](tagWUXRECORD* r) {
        tagKDATE today, day;
        GetCurDate(&today);
        // Going through the day number makes "yesterday" right on the first of a month or year
        // too, where lowering the day field would give 0.
        JulianToDate(&day, DateToJulian(&today) - 1);
        SetFieldValue(r, k::ABFStatArtNr, "A-1");
        SetFieldValue(r, k::ABFStatDatum, &day);
    });
    // The statistics row has two uses: it has to go with the article, and locked through a second
    // record it makes the first deletion fail part way.
    store("*ArtStat", [](tagWUXRECORD* r) { SetFieldValue(r, k::ArtStatNr, "A-1"); });
    qvx::RecordPtr held = open("*ArtStat");
    SetFieldValue(held.get(), k::ArtStatNr, "A-1");
    // Only the article number is filled in before the search, so the record lands on the first row
    // at or after A-1. The lock is then set on that row.
    ASSERT_TRUE(dbFindGreaterEq(held.get(), k::ArtKeyArtikel));
    ASSERT_TRUE(dbLock(held.get(), 1));

    // Runs the same deletion twice, first against the lock and then without it. The flag says
    // whether A-1 is expected to be gone from the list afterwards.
    auto deleteFirst = [&](bool expectGone) {
        qvx::ScriptBrowser("BrArtikel", [&](qvx::BrowseDriver& list) {
            // The answer has to be waiting before deleteRow, because the question comes up inside
            // that call.
            list.answer(kYes);
            EXPECT_TRUE(list.select(0));
            list.deleteRow();
            // Collects the texts of the messages shown so far, so that the warning about sales can
            // be searched for among them, whatever else was shown.
            const Texts shown = [&] {
                Texts t;
                for (const auto& m : list.messages()) t.push_back(m.text);
                return t;
            }();
            EXPECT_FALSE(shown.empty());
            EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                                   [](const std::string& t) { return t.find("enthält Umsätze") != std::string::npos; }),
                      shown.end());
            // One check serves both runs: with expectGone false the first row must still be A-1,
            // with true it must be another article, here A-2.
            EXPECT_EQ(numbers(list).front() == "A-1", !expectGone);
            EXPECT_TRUE(list.close());
        });
        BrowseArtikel(window(), nullptr, 0, nullptr, TRUE, FALSE, FALSE);
    };
    // Another workstation holds the statistics row: the article stays with all its rows.
    deleteFirst(false);
    EXPECT_EQ(count("*sArtikel", k::ArtNr, "A-1"), 1);
    // The bill of materials and the quantities are counted as well as the article, because a
    // delete that stops half way would show in these tables first.
    EXPECT_EQ(count("*StckList", k::StckListNr, "A-1"), 1);
    EXPECT_EQ(count("*ArtMenge", k::ArtMengeNr, "A-1"), 1);
    // The lock must be gone before the second run, which otherwise would fail like the first.
    dbUnlock(held.get());
    held.reset();
    deleteFirst(true);
    EXPECT_EQ(count("*sArtikel", k::ArtNr, "A-1"), 0);
    EXPECT_EQ(count("*StckList", k::StckListNr, "A-1"), 0);
    EXPECT_EQ(count("*ArtMenge", k::ArtMengeNr, "A-1"), 0);
    EXPECT_EQ(count("*ArtStat", k::ArtStatNr, "A-1"), 0);
    // The sales row is the one thing that outlives the article: the user is warned about it, but
    // it is not deleted.
    EXPECT_EQ(count("*AbfStat", k::ABFStatArtNr, "A-1"), 1) << "the sales stay";
}

TEST_F(ArticleList, MultiSelectHandsOutTheChosenRows)
{
    qvx::ScriptBrowser("BrArtikel", [](qvx::BrowseDriver& list) {
        // Rows 0 and 2 are marked and row 1 between them is left out, so a choice handed out as a
        // block from first to last would be noticed.
        EXPECT_TRUE(list.mark(0));
        EXPECT_TRUE(list.mark(2));
        EXPECT_TRUE(list.choose());
    });
    // The result is 1 for a confirmed choice although two rows are marked; it is no count. The
    // rows themselves are fetched one at a time until the next call returns 0.
    ASSERT_EQ(BrowseArtikel(window(), nullptr, 0, nullptr, FALSE, TRUE, FALSE), 1);
    Texts chosen;
    tagWUXRECORD* row = nullptr;
    while (BrowseMultiArtikelNextRecord(&row)) chosen.push_back(qvx::TextField(row, k::ArtNr));
    EXPECT_EQ(chosen, (Texts{"A-1", "B-1"}));
    // Fetching the last row does not end the selection; the close call does, and it has to follow
    // each multi-select run.
    EXPECT_EQ(BrowseMultiArtikelClose(), 1);

    qvx::ScriptBrowser("BrArtikel", [](qvx::BrowseDriver& list) { EXPECT_TRUE(list.close()); });
    EXPECT_EQ(BrowseArtikel(window(), nullptr, 0, nullptr, FALSE, TRUE, FALSE), 0);
    // After a cancel there is no row to fetch, yet the close still returns 1, so callers may close
    // without asking how the list ended.
    EXPECT_EQ(BrowseMultiArtikelNextRecord(&row), 0);
    EXPECT_EQ(BrowseMultiArtikelClose(), 1);
}

// The list other libraries use: the articles of a selection table show
// marked, the chosen rows go into a new table, and the list hands out
// nothing more after the last row or after a cancel.
TEST_F(ArticleList, TheSharedSelectionMarksThePreselectionAndFillsATable)
{
    // The preselection is a temporary table with the layout TmpArtNr of KtMain2. It has to be
    // opened before the row is stored in it.
    qvx::RecordPtr before(CreateRecord(window(), ModuleFind("KtMain2"), "TmpArtNr"));
    ASSERT_TRUE(before && dbOpenTempRecord(before.get()));
    SetFieldValue(before.get(), ids::KtMain2::TmpArtNrNummer, "B-1");
    ASSERT_TRUE(dbStore(before.get(), 0));
    qvx::ScriptBrowser("BrArtikel", [](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.title(), "Artikel");
        EXPECT_EQ(list.rowCount(), 3) << "every article is offered";
        EXPECT_EQ(list.marked(), (std::vector<long>{2})) << "B-1 comes marked";
        const std::vector<WORD> commands = list.commands();
        EXPECT_EQ(std::count(commands.begin(), commands.end(), WORD(1245)), 0) << "no suppliers' button";
        EXPECT_EQ(std::count(commands.begin(), commands.end(), WORD(1246)), 0) << "no roll-up in a multi-select list";
        // Marking A-2 adds to the preselection. B-1 stays marked without being touched, so two
        // rows are chosen.
        EXPECT_TRUE(list.mark(1));
        EXPECT_TRUE(list.choose());
    });
    // Here the result is the number of chosen rows, 2, unlike BrowseArtikel, which returned 1 for
    // two rows.
    ASSERT_EQ(BrowseLeistungOpenEx(window(), "der;Artikel;Artikel", before.get(), FALSE), 2);
    tagWUXRECORD* chosen = nullptr;
    LONG count = 0;
    // Filling the table fetches the rows from the selection just opened and so uses them up. That
    // is why the next fetch below finds nothing.
    ASSERT_EQ(ArtAuswahlFillTmpCount(window(), &chosen, &count), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ktabf::SelectionNumbers(chosen), (Texts{"A-2", "B-1"}));
    // The pointer starts at a known record and not at null, so the test can see that a fetch
    // without a row leaves it alone.
    tagWUXRECORD* row = before.get();
    EXPECT_EQ(BrowseLeistungNextRecord(&row), 0) << "all rows were handed out";
    EXPECT_EQ(row, before.get()) << "the out value stays";
    EXPECT_EQ(BrowseLeistungClose(), 1);
    // Closing the table also sets the caller's pointer to null. A second close then finds nothing
    // to do and returns 0.
    EXPECT_EQ(ArtAuswahlCloseTmp(window(), &chosen), 1);
    EXPECT_EQ(chosen, nullptr);
    EXPECT_EQ(ArtAuswahlCloseTmp(window(), &chosen), 0);

    // Cancelled, or confirmed without a row marked: nothing stays open.
    qvx::ScriptBrowser("BrArtikel", [](qvx::BrowseDriver& list) { EXPECT_TRUE(list.close()); });
    EXPECT_EQ(BrowseLeistungOpen(window()), 0);
    EXPECT_EQ(BrowseLeistungNextRecord(&row), 0);
    // An empty selection still yields a table, just without rows, and the caller has to close it
    // like a filled one.
    ASSERT_EQ(ArtAuswahlFillTmp(window(), &chosen), 1);
    EXPECT_TRUE(ktabf::SelectionNumbers(chosen).empty());
    EXPECT_EQ(ArtAuswahlCloseTmp(window(), &chosen), 1);
}

// The master data's supplier articles add the articles chosen in the
// shared list (reached through the module registry); an article the
// supplier already has keeps its row.
TEST_F(ArticleList, SupplierArticlesAreAddedFromTheSharedSelection)
{
    store("*sPersKto", [](tagWUXRECORD* r) {
        // The kind is a single character and is handed over by address, not as a text.
        const char kind = 'K';
        SetFieldValue(r, k::PersKtoNummer, "K000001");
        SetFieldValue(r, k::PersKtoArt, &kind);
        SetFieldValue(r, k::PersKtoKurzbez, "LIEFERANT GMBH");
    });
    store("*ArtLief", [](tagWUXRECORD* r) {
        ktmain2::ArtLiefInitRow(r, "K000001");
        SetFieldValue(r, k::ArtLiefArtNr, "A-2");
        // The order number "S-7" serves as a marker: if the row of A-2 were written anew, it would
        // be lost.
        SetFieldValue(r, k::ArtLiefBestellNr, "S-7");
    });
    qvx::ScriptBrowser("ArtikelLief", [](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.rowCount(), 1);
        // The inner script is registered while the outer one runs, and before the command that
        // opens the shared list on top of the supplier's list.
        qvx::ScriptBrowser("BrArtikel", [](qvx::BrowseDriver& articles) {
            EXPECT_EQ(articles.rowCount(), 3);
            EXPECT_TRUE(articles.marked().empty());
            EXPECT_TRUE(articles.mark(0));
            EXPECT_TRUE(articles.mark(1));  // A-2, already the supplier's
            std::string why;
            EXPECT_TRUE(qvx::RenderBrowseToPng(articles.window(), PicturePath("artliefauswahl.png"), &why)) << why;
            EXPECT_TRUE(articles.choose());
        });
        EXPECT_TRUE(list.command(1345));
        // Two articles were chosen, but the list grows from one row to two only, because A-2 was
        // there already. The message below counts one article for the same reason.
        EXPECT_EQ(list.rowCount(), 2);
        EXPECT_TRUE(list.close());
    });
    qvx::RecordPtr supplier = open("*sPersKto", 3);
    SetFieldValue(supplier.get(), k::PersKtoNummer, "K000001");
    EXPECT_EQ(BrowserLiefArt(window(), supplier.get()), 0);
    EXPECT_EQ(masterdata::test::Messages(),
              (Texts{"Es wurde(n) 1 Artikel zu diesem Lieferant hinzugefügt!\n"
                     "Bitte bearbeiten Sie jeden neu eingefügten Artikel noch einmal!"}));
    qvx::RecordPtr rows = open("*ArtLief", 3);
    SetFieldValue(rows.get(), k::ArtLiefLiefNr, "K000001");
    SetFieldValue(rows.get(), k::ArtLiefArtNr, "A-2");
    ASSERT_TRUE(dbFind(rows.get(), k::ArtLiefLiefArt));
    EXPECT_EQ(qvx::TextField(rows.get(), k::ArtLiefBestellNr), "S-7") << "kept as it was";
    // Only the article number is changed. The supplier number is still in the record from the
    // search before, so this looks for A-1 of the same supplier.
    SetFieldValue(rows.get(), k::ArtLiefArtNr, "A-1");
    EXPECT_TRUE(dbFind(rows.get(), k::ArtLiefLiefArt));
}

TEST_F(ArticleList, QuickEntryOffersFavouritesOnly)
{
    HWND edit = CreateWindowHandle(window());
    CMiniBrowserArtikel look;
    // An existing number stands in search mode, without a list.
    SetWindowText(edit, "A-2");
    // Search accepts a complete number and returns 1, although A-2 is no favourite. The
    // restriction to favourites shows only in list mode.
    EXPECT_EQ(look.Search(edit), 1);
    EXPECT_EQ(GetWindowText(edit), "A-2");

    // Each case pairs a typed text with the numbers the list must offer. "A" leads to A-1 alone,
    // since A-2 is no favourite and B-1 does not match; "mont" finds "Montage" whatever the case
    // of its letters.
    struct Case {
        const char* typed;
        Texts offered;
    } cases[] = {
        {"A", {"A-1"}},              // A-2 is no favourite
        {"A-2", {}},                 // list mode offers favourites even for a number
        {"mont", {"B-1"}},           // by name
        {"%", {}},                   // the text's own wildcards are literal
    };
    for (const Case& c : cases) {
        Texts offered;
        qvx::ScriptBrowser("MiniBrowser", [&](qvx::BrowseDriver& list) {
            for (long i = 0; i < list.rowCount(); ++i) offered.push_back(list.rowTexts(i)[0]);
            EXPECT_TRUE(list.close());
        });
        SetWindowText(edit, c.typed);
        // Closing the list gives 0 and must not change the field, so the user can go on typing
        // where he was.
        EXPECT_EQ(look.List(edit), 0) << c.typed;
        EXPECT_EQ(GetWindowText(edit), c.typed) << "the typed text comes back";
        EXPECT_EQ(offered, c.offered) << c.typed;
        // A script still waiting refers to this round's variable "offered", so none may live on
        // into the next round.
        qvx::ClearBrowseScripts();
    }
}

}  // namespace
}  // namespace articles::test
