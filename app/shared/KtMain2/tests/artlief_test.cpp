// The articles of a supplier on the fixture company: the checks before
// storing, adding articles chosen from the article list, changing a row
// through its edit page (minimum quantity with the article's decimals, the
// metal grid) and deleting it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KtMain1/tests/master_data_test.h"
#include "KtMain2/article_suppliers.h"
#include "KtMain2/fields.h"
#include "br/br_driver.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "qtui/browse_view.h"
#include "utils/date.h"
#include "win/module.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace masterdata::test {
namespace {

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;
using namespace ktmain2;
using Texts = std::vector<std::string>;

constexpr char kSupplier[] = "K000001";
constexpr char kOtherSupplier[] = "K000002";

// One *ArtLief row as the tests write it: who supplies the article and under which order number.
struct Assignment {
    const char* supplier;
    const char* article;
    const char* orderNumber;
};

// Two suppliers and four articles are stored before each test, but no assignment between them; a
// test adds the rows it needs with assign. A-100 is the one article with decimals, which the edit
// page test relies on.
class ArticleSuppliers : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        storeSupplier(kSupplier, "LIEFERANT GMBH");
        storeSupplier(kOtherSupplier, "GROSSHANDEL AG");
        storeArticle("A-100", "Kupferkabel 3x1,5", 2);
        storeArticle("A-200", "Schalter weiß", 0);
        storeArticle("A-300", "Steckdose", 0);
        storeArticle("A-400", "Abzweigdose", 0);
    }
    void storeSupplier(const char* number, const char* name)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 1));
        ASSERT_TRUE(r);
        const char kind = 'K';
        SetFieldValue(r.get(), k::PersKtoNummer, number);
        SetFieldValue(r.get(), k::PersKtoArt, &kind);
        // This name comes back in the caption of the edit page, "LIEFERANT GMBH - A-100".
        SetFieldValue(r.get(), k::PersKtoKurzbez, name);
        ASSERT_TRUE(dbStore(r.get(), k::PersKtoNummer)) << number;
    }
    void storeArticle(const char* number, const char* name, LONG decimals)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sArtikel", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), k::ArtNr, number);
        SetFieldValue(r.get(), k::ArtName1, name);
        // The number of decimals decides how the edit page shows the minimum quantity: with 2, an
        // entry of 1,5 becomes 1,50.
        SetFieldValue(r.get(), k::ArtNKS, &decimals);
        ASSERT_TRUE(dbStore(r.get(), k::ArtNr)) << number;
    }
    // Writes the row straight to the table without asking ArtLiefStoreRefusal, so a test can also
    // store a row whose article does not exist, such as X-999.
    void assign(const Assignment& a)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ArtLief", 1));
        ASSERT_TRUE(r);
        // The row is initialised for the supplier first; the article and order number are filled
        // in afterwards.
        ArtLiefInitRow(r.get(), a.supplier);
        SetFieldValue(r.get(), k::ArtLiefArtNr, a.article);
        SetFieldValue(r.get(), k::ArtLiefBestellNr, a.orderNumber);
        ASSERT_TRUE(dbStore(r.get(), k::ArtLiefLiefArt)) << a.article;
    }
    // The row of the supplier's article, or null.
    qvx::RecordPtr row(const char* supplier, const char* article)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ArtLief", 3));
        SetFieldValue(r.get(), k::ArtLiefLiefNr, supplier);
        SetFieldValue(r.get(), k::ArtLiefArtNr, article);
        // Both key fields are set above, so the search is for exactly this pair; a failed search
        // gives null, which the delete test uses as proof that the row is gone.
        return r && dbFind(r.get(), k::ArtLiefLiefArt) ? std::move(r) : nullptr;
    }
    // Opens the list for a supplier. The account record carries just the number and is not looked
    // up here, so an unknown number can be passed on as well.
    LONG browse(const char* supplier)
    {
        qvx::RecordPtr account(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 3));
        SetFieldValue(account.get(), k::PersKtoNummer, supplier);
        return BrowserLiefArt(window(), account.get());
    }
};

// The cases follow the order of the checks: article number empty, article unknown, order number
// blank, order number taken. The last two cases must pass with message 0.
TEST_F(ArticleSuppliers, ChecksBeforeStoringNameTheFirstFault)
{
    assign({kSupplier, "A-100", "B1"});
    assign({kOtherSupplier, "A-200", "B2"});
    struct Case {
        Assignment row;
        UINT message;
        const char* namedArticle;
    };
    // A blank counts as an empty order number, and "b1" collides with the stored "B1", so case
    // makes no difference. The duplicate case names A-100, the article that holds the number, and
    // not A-200, the one being checked.
    const Case cases[] = {
        {{kSupplier, "", "B9"}, m::sArtLiefArtNrLeer, ""},
        {{kSupplier, "X-999", "B9"}, m::sArtLiefArtikelFehlt, "X-999"},
        {{kSupplier, "A-300", " "}, m::sArtLiefBestNrLeer, "A-300"},
        {{kSupplier, "A-200", "b1"}, m::sArtLiefBestNrDoppelt, "A-100"},  // A-100 has it at this supplier
        {{kSupplier, "A-100", "B1"}, 0, "A-100"},                         // the row itself
        {{kSupplier, "A-300", "B2"}, 0, "A-300"},                         // the same order number at another supplier
    };
    // One record serves all cases and is never stored, so the cases cannot influence each other
    // through the table; ArtLiefInitRow starts it afresh each time.
    qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ArtLief", 3));
    for (const Case& c : cases) {
        ArtLiefInitRow(r.get(), c.row.supplier);
        SetFieldValue(r.get(), k::ArtLiefArtNr, c.row.article);
        SetFieldValue(r.get(), k::ArtLiefBestellNr, c.row.orderNumber);
        const ArtLiefRefusal refusal = ArtLiefStoreRefusal(window(), r.get());
        EXPECT_EQ(refusal.message, c.message) << c.row.article << " / " << c.row.orderNumber;
        EXPECT_EQ(refusal.article, c.namedArticle) << c.row.article;
    }
}

// Without the article library the command tells so and adds nothing.
TEST_F(ArticleSuppliers, AddingNeedsTheArticleLibrary)
{
    // The script is registered before browse opens the list, and runs while browse is waiting for
    // the list to close. The same order holds for all scripted lists and dialogs below.
    qvx::ScriptBrowser("ArtikelLief", [&](qvx::BrowseDriver& list) {
        // The command counts as handled although nothing is added; the refusal shows in the
        // recorded message and the unchanged row count.
        EXPECT_TRUE(list.command(1345));
        EXPECT_EQ(list.rowCount(), 0);
        EXPECT_TRUE(list.close());
    });
    EXPECT_EQ(browse(kSupplier), 0);
    EXPECT_EQ(Messages(), (Texts{"Die Artikelauswahl ist in dieser Version nicht enthalten."}));
}

TEST_F(ArticleSuppliers, AddingFromAnEmptyTableIsAnError)
{
    qvx::RecordPtr chosen(CreateRecord(window(), ModuleFind("KtMain2"), "TmpArtNr"));
    // The temporary table is opened but gets no row, so this is a valid selection with nothing in
    // it.
    ASSERT_TRUE(chosen && dbOpenTempRecord(chosen.get()));
    EXPECT_EQ(ArtLiefAddArticles(window(), kSupplier, chosen.get()), -1);
    // A missing selection gives the same -1 as an empty one.
    EXPECT_EQ(ArtLiefAddArticles(window(), kSupplier, nullptr), -1);
}

TEST_F(ArticleSuppliers, ARowIsChangedOnItsEditPage)
{
    assign({kSupplier, "A-100", "A-100"});
    // This second row exists to own the order number S-7, which the edit below tries to take.
    assign({kSupplier, "A-200", "S-7"});
    qvx::RecordPtr group(dbCreateOpenRecord(window(), nullptr, "*ABFRabat", 1));
    // The discount group belongs to the supplier, and is the single row that the lookup list
    // should offer further down.
    SetFieldValue(group.get(), k::RGrLieferant, kSupplier);
    SetFieldValue(group.get(), k::RGrNr, "R7");
    ASSERT_TRUE(dbStore(group.get(), 0));
    qvx::ScriptBrowser("ArtikelLief", [&](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("ArtLieferant2", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.caption(), "LIEFERANT GMBH - A-100");
            EXPECT_EQ(d.text(3012), "EK-Preis [EUR]:");
            EXPECT_EQ(d.rows(m::NEZeileMetall), 4);
            // The first column of the metal grid holds the name of the metal and cannot be typed
            // into.
            EXPECT_FALSE(d.cellEditable(m::NEZeileMetall, 0, m::NEZeileMetall));
            EXPECT_TRUE(d.enter(k::ArtLiefBestellNr, "S-7"));
            // The click on OK is carried out, yet the dialog must stay open because the order
            // number is refused. The test then corrects the entry in the same dialog, so a refusal
            // must not end it.
            EXPECT_TRUE(d.ok());  // A-200 has this order number
            EXPECT_FALSE(d.ended());
            EXPECT_TRUE(d.enter(k::ArtLiefBestellNr, "K-1"));
            EXPECT_TRUE(d.enter(k::ArtLiefEKPreis, "12,5"));
            EXPECT_TRUE(d.enter(k::ArtBestellMinStr, "1,5"));
            EXPECT_EQ(d.text(k::ArtBestellMinStr), "1,50") << "the article has 2 decimals";
            // The list script is nested here because the lookup opens its list while the dialog is
            // still running; it has to be registered before d.lookup.
            qvx::ScriptBrowser("BrABFRabatt", [](qvx::BrowseDriver& groups) {
                EXPECT_EQ(groups.rowCount(), 1);
                EXPECT_TRUE(groups.choose());
            });
            EXPECT_TRUE(d.lookup(k::ArtRabattGrp));
            EXPECT_EQ(d.text(k::ArtRabattGrp), "R7");
            // Two different grid rows and columns are filled, so a mix-up of row or column would
            // show in the stored vectors below.
            EXPECT_TRUE(d.enterCell(m::NEZeileMetall, 0, m::NEZeileBasis, "150"));
            EXPECT_TRUE(d.enterCell(m::NEZeileMetall, 1, m::NEZeileZuschl, "3"));
            EXPECT_EQ(d.cellText(m::NEZeileMetall, 0, m::NEZeileBasis), "150,00");
            EXPECT_EQ(d.cellText(m::NEZeileMetall, 0, m::NEZeileMetall), "NE 1") << "the order constants' name";
            Picture(d.window(), "artlieferant2.png");
            EXPECT_TRUE(d.ok());
            EXPECT_TRUE(d.ended());
        });
        // Row 0 is A-100, as the caption check in the dialog script confirms.
        EXPECT_TRUE(list.select(0));
        EXPECT_TRUE(list.editRow());
        EXPECT_TRUE(list.close());
    });
    browse(kSupplier);
    // Exactly one message is expected, from the first OK; the corrected entries must pass without
    // another.
    EXPECT_EQ(Messages(), (Texts{"Der Artikel A-200 wird bereits\n beim Lieferanten K000001 unter\n"
                                 "der Bestellnummer S-7 geführt!"}));
    // The row is read again from the table, so the checks see what was stored and not what the
    // dialog displayed.
    qvx::RecordPtr changed = row(kSupplier, "A-100");
    ASSERT_TRUE(changed);
    EXPECT_EQ(TextField(changed.get(), k::ArtLiefBestellNr), "K-1");
    EXPECT_EQ(TextField(changed.get(), k::ArtRabattGrp), "R7");
    tagCY value;
    GetFieldValue(changed.get(), k::ArtBestellMinimum, &value);
    // A tagCY counts in ten-thousandths, so 1,5 is stored as 15000, and likewise 12,5 as 125000
    // and 150 as 1500000.
    EXPECT_EQ(value.int64, 15000);
    GetFieldValue(changed.get(), k::ArtLiefEKPreis, &value);
    EXPECT_EQ(value.int64, 125000);
    // The vector index is the grid row: the base typed in row 0 is element 0, the surcharge typed
    // in row 1 is element 1.
    GetVectorFieldValue(changed.get(), k::ArtLiefNEBasis, 0, &value);
    EXPECT_EQ(value.int64, 1500000);
    GetVectorFieldValue(changed.get(), k::ArtLiefNEZuschl, 1, &value);
    EXPECT_EQ(value.int64, 30000);
}

TEST_F(ArticleSuppliers, ARowOfAMissingArticleWarnsAndIsDeleted)
{
    // No article X-999 is stored by SetUp, so this row points to nothing.
    assign({kSupplier, "X-999", "X-999"});
    qvx::ScriptBrowser("ArtikelLief", [&](qvx::BrowseDriver& list) {
        // The edit page is cancelled if it opens. The result of editRow is not checked, since the
        // test is about the warning.
        qvx::ScriptDialog("ArtLieferant2", [&](qvx::DlgDriver& d) { EXPECT_TRUE(d.cancel()); });
        list.editRow();
        // The answer is laid down beforehand because the question appears while deleteRow is
        // running.
        qvx::BrowseDriver::answer(6);
        EXPECT_TRUE(list.deleteRow());
        EXPECT_EQ(list.rowCount(), 0);
        EXPECT_TRUE(list.close());
    });
    browse(kSupplier);
    // The order matters: the warning belongs to the edit and comes before the question of the
    // deletion.
    EXPECT_EQ(Messages(), (Texts{"Achtung:\nDer Artikel X-999 existiert nicht mehr.\n"
                                 "Bitte Löschen Sie diese Lieferantenzuordnung!",
                                 "Wollen Sie den Lieferantenartikel wirklich löschen?"}));
    EXPECT_FALSE(row(kSupplier, "X-999"));
}

TEST_F(ArticleSuppliers, WithoutTheRightToEditTheListOnlyShowsTheRows)
{
    assign({kSupplier, "A-100", "A-100"});
    const DWORD viewer = 0x4000;
    // The rights must be changed before the list is opened, which then offers its commands
    // according to them.
    ASSERT_TRUE(SetModuleRights(window(), 0, &viewer));
    qvx::ScriptBrowser("ArtikelLief", [](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.rowCount(), 1);
        const std::vector<WORD> shown = list.commands();
        // Adding, editing and deleting must be missing from the commands, while the row itself
        // stays visible.
        for (WORD command : {WORD(1345), WORD(BRCMD_EDIT), WORD(BRCMD_DELETE)})
            EXPECT_EQ(std::find(shown.begin(), shown.end(), command), shown.end()) << command;
        EXPECT_TRUE(list.close());
    });
    browse(kSupplier);
}

TEST_F(ArticleSuppliers, AnUnknownSupplierOpensNoList)
{
    // No list script is registered: both calls must return 0 without opening a list, for a number
    // that is not stored and for a null record.
    EXPECT_EQ(browse("K000099"), 0);
    EXPECT_EQ(BrowserLiefArt(window(), nullptr), 0);
}

// The return value is 1 either way, so a caller of InitLiefArtDlg cannot tell OK from cancel by
// it. The metal grid has its four rows even without a supplier's row behind it.
TEST_F(ArticleSuppliers, ThePlainDialogEndsWithOneOnOkAndCancel)
{
    for (bool ok : {true, false}) {
        qvx::ScriptDialog("ArtLieferant2", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.rows(m::NEZeileMetall), 4);
            // The picture is taken in one of the two runs, as both show the same page.
            if (ok) Picture(d.window(), "artlieferant2-dialog.png");
            EXPECT_TRUE(ok ? d.ok() : d.cancel());
            EXPECT_TRUE(d.ended());
        });
        EXPECT_EQ(InitLiefArtDlg(window()), 1);
    }
}

}  // namespace
}  // namespace masterdata::test
