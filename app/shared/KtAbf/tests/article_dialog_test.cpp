// The article dialog through the article list: a new article with its
// prices, base prices and stock, an existing one changed, a copy, and the
// refusals before storing.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "KtAbf/article_browse.h"
#include "KtAbf/article_dialog.h"
#include "KtAbf/bill_of_materials.h"
#include "KtAbf/discount_tiers.h"
#include "KtAbf/tests/article_test.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/tax_keys.h"
#include "br/br_driver.h"
#include "controls/jpeg_file.h"
#include "controls/picture_control.h"
#include "dlg/dlg_driver.h"
#include "host/host_dialogs.h"
#include "ids/KtAbf.h"
#include "ids/KtFibu.h"
#include "qtui/dialog_view.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace articles::test {
namespace {

using Texts = std::vector<std::string>;
using masterdata::test::Messages;

// Sets up what the dialog's prices depend on: three named price groups, the first net and the
// third gross, and a tax key of 16 %. The tests work with round amounts, so a wrong rate or a
// wrong group shows at once.
class ArticleDialog : public ArticleTest {
protected:
    // The number of the tax key. It has to be the same in the key table, in its description and in
    // the article, since the rate and the text are found through it.
    static constexpr LONG kKey16 = 3;

    void SetUp() override
    {
        ArticleTest::SetUp();
        tagWUXRECORD* abf = nullptr;
        ASSERT_TRUE(KtGetFKAbf(window(), &abf, FALSE));
        SetFieldValue(abf, k::FKAbfPreisGrp1, "Listenpreis");
        SetFieldValue(abf, k::FKAbfPreisGrp2, "Händler");
        SetFieldValue(abf, k::FKAbfPreisGrp3, "Brutto");
        // The flag is kept for each price group, as an element of a vector. Elements 0 and 2 are
        // set for the first and third group; the second is not set here, and the tests expect it
        // to reckon like a net group.
        const LONG net = 0, gross = 1;
        SetVectorFieldValue(abf, k::FKAbfUSTPauschal, 0, &net);
        SetVectorFieldValue(abf, k::FKAbfUSTPauschal, 2, &gross);
        qvx::SetLongField(abf, k::FKAbfMitNeMetall, 1);
        SetFieldValue(abf, k::FKAbfNEMaterial1, "Kupfer");
        SetFieldValue(abf, k::FKAbfNEMaterial2, "Messing");
        // An output tax key of 16 % and its description for articles.
        ktfibu::TaxKeyEntry key;
        key.type = ktfibu::kOutputTax;
        key.number = kKey16;
        // The start date lies far back, so the key is in force on whatever day the tests run.
        key.validFrom = tagKDATE{1, 1, 1990};
        key.rate = Currency(16);
        key.taxAccount = "S177600";
        // The tax table belongs to KtFibu, so its record is created with that module's instance
        // and not through the fixture's own open().
        qvx::RecordPtr taxes(dbCreateOpenRecord(window(), ktfibu::Instance(), "$sStTab", 1));
        ASSERT_TRUE(taxes);
        ktfibu::WriteTaxKey(taxes.get(), key);
        ASSERT_TRUE(dbStore(taxes.get(), ids::KtFibu::StTabTypNummerGueltigab));
        // The dialog offers a tax key by number and description together, as in "3 - Umsatzsteuer
        // 16 %", so the key needs this second row to be selectable by that text.
        store("*sSchlbez", [](tagWUXRECORD* r) {
            qvx::SetLongField(r, k::SchlbezTyp, 7);
            qvx::SetLongField(r, k::SchlbezNr, kKey16);
            SetFieldValue(r, k::SchlbezBez, "Umsatzsteuer 16 %");
        });
    }
    qvx::RecordPtr article(const char* number)
    {
        // Looks the article up afresh with a record of its own and returns null if there is none,
        // so the tests also use it to ask whether an article exists. The caller owns the record
        // returned.
        qvx::RecordPtr r = open("*sArtikel", 3);
        SetFieldValue(r.get(), k::ArtNr, number);
        if (!dbFind(r.get(), k::ArtNr)) return nullptr;
        return r;
    }
    // Reads one element of a price vector, with i counting the price groups from 0.
    static Currency element(const qvx::RecordPtr& r, WORD vector, int i)
    {
        tagCY v{};
        GetVectorFieldValue(r.get(), vector, i, &v);
        return Currency(v);
    }
};

TEST_F(ArticleDialog, ANewArticleIsStoredWithItsPricesBasePricesAndStock)
{
    qvx::ScriptBrowser("BrArtikel", [&](qvx::BrowseDriver& list) {
        // The script for the dialog is registered inside the one for the list, since the dialog
        // opens only when list.newRow() is called below.
        qvx::ScriptDialog("Artikel_Haupt", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.pageCount(), 4);
            EXPECT_EQ(d.text(3021), "Listenpreis [EUR]");
            EXPECT_TRUE(d.enter(k::ArtNr, "10-100")) << d.error();
            EXPECT_TRUE(d.enter(k::ArtName1, "Schraube M6")) << d.error();
            // The tax key is chosen before any price is entered, because the base prices checked
            // below contain its 16 %.
            EXPECT_TRUE(d.selectText(k::ArtUstSatz, "3 - Umsatzsteuer 16 %")) << d.error();
            EXPECT_TRUE(d.selectPage(1));
            EXPECT_TRUE(d.enabled(k::ArtBestand)) << "a new article takes its stock";
            // With a factor of 1 the base price differs from the sales price by the tax alone,
            // which keeps the sums below easy to follow.
            EXPECT_TRUE(d.enter(k::ArtGPFaktor, "1")) << d.error();
            EXPECT_TRUE(d.enter(k::ArtBestand, "5")) << d.error();
            // No minimum stock has been entered, so all 5 are available. A later test sets a
            // minimum and sees the figure drop.
            EXPECT_EQ(d.text(k::ArtVerfuegbar), "5");
            Picture(d.window(), "artikel_kalkulation.png");
            EXPECT_TRUE(d.selectPage(0));
            // 1234.50 times 1.16 is 1432.02. The entry may carry a point for the thousands, while
            // the result is shown without one.
            EXPECT_TRUE(d.enter(k::ArtVkPreis, "1.234,50")) << d.error();
            EXPECT_EQ(d.text(k::ArtGPreis), "1432,02") << "net group: 16 % added";
            EXPECT_TRUE(d.enter(k::ArtVkPreis, "10,00")) << d.error();
            EXPECT_EQ(d.text(k::ArtGPreis), "11,60");
            // The offset selects the element of the vector, so + 2 is the third price group. Its
            // prices are gross already and 10,00 stays 10,00.
            EXPECT_TRUE(d.enter(k::ArtVkPreis + 2, "10,00")) << d.error();
            EXPECT_EQ(d.text(k::ArtGPreis + 2), "10,00") << "gross group";
            // The calculation also runs backwards: 23.20 divided by 1.16 gives 20.00 for the
            // second group.
            EXPECT_TRUE(d.enter(k::ArtGPreis + 1, "23,20")) << d.error();
            EXPECT_EQ(d.text(k::ArtVkPreis + 1), "20,00") << "sales price from a base price";
            Picture(d.window(), "artikel_hauptdaten.png");
            EXPECT_TRUE(d.selectPage(2));
            EXPECT_EQ(d.rows(15105), 12) << "the months of the posting year";
            Picture(d.window(), "artikel_statistik.png");
            EXPECT_TRUE(d.selectPage(3));
            Picture(d.window(), "artikel_abbildung.png");
            EXPECT_TRUE(d.ok());
            EXPECT_TRUE(d.ended());
        });
        // The script above runs during this call, which returns true once the article has been
        // stored.
        EXPECT_TRUE(list.newRow()) << list.error();
        // Part of the number is enough: the search for "10-1" goes to 10-100, the new row.
        EXPECT_TRUE(list.search("10-1"));
        EXPECT_EQ(list.cell(list.current(), k::ArtNr), "10-100");
        EXPECT_EQ(list.cell(list.current(), 1), "5");
        EXPECT_TRUE(list.close());
    });
    BrowseArtikel(window(), nullptr, 0, nullptr, TRUE, FALSE, FALSE);
    // The text after << is evaluated only if the check fails, so the access to the first message
    // never meets an empty list.
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    qvx::RecordPtr stored = article("10-100");
    ASSERT_TRUE(stored);
    // The stored amounts are read back with four decimals. The first sales price must be the 10,00
    // entered last, not the 1.234,50 that it replaced.
    EXPECT_EQ(S(element(stored, k::ArtVkPreis, 0)), "10,0000");
    EXPECT_EQ(S(element(stored, k::ArtGPreis, 0)), "11,6000");
    EXPECT_EQ(S(element(stored, k::ArtVkPreis, 1)), "20,0000");
    EXPECT_EQ(qvx::LongField(stored.get(), k::ArtUstSatz), kKey16);
    // The stock entered on the second page is kept in a table of its own, so storing the article
    // has to write this row too.
    EXPECT_EQ(count("*ArtMenge", k::ArtMengeNr, "10-100"), 1);
}

TEST_F(ArticleDialog, StoringIsRefusedWithoutNumberAndWithAZeroUnitFactor)
{
    qvx::ScriptBrowser("BrArtikel", [&](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("Artikel_Haupt", [&](qvx::DlgDriver& d) {
            // OK leaves the dialog open when a check fails, so one script can go through both
            // refusals and then store. Each refusal adds one message, and the list compared below
            // also proves that the last OK brought none.
            EXPECT_TRUE(d.ok());
            EXPECT_FALSE(d.ended()) << "no number";
            EXPECT_TRUE(d.enter(k::ArtNr, "20-1"));
            EXPECT_TRUE(d.selectPage(1));
            EXPECT_TRUE(d.enter(k::ArtAltFaktor, "0"));
            EXPECT_TRUE(d.ok());
            EXPECT_FALSE(d.ended()) << "zero factor";
            // Only the factor is corrected. The number entered before the refusal must still be
            // there, or this OK would fail again.
            EXPECT_TRUE(d.enter(k::ArtAltFaktor, "2"));
            EXPECT_TRUE(d.ok());
            EXPECT_TRUE(d.ended());
        });
        EXPECT_TRUE(list.newRow()) << list.error();
        EXPECT_TRUE(list.close());
    });
    BrowseArtikel(window(), nullptr, 0, nullptr, TRUE, FALSE, FALSE);
    EXPECT_EQ(Messages(), (Texts{"Bitte geben Sie eine Artikelnummer an!",
                                 "Der Umrechnungsfaktor für die alternative Mengeneinheit darf nicht Null sein."}));
    EXPECT_TRUE(article("20-1"));
}

TEST_F(ArticleDialog, AnExistingArticleKeepsItsStockAndACopyTakesTheBillOfMaterials)
{
    storeArticle("A-1", 7, false, "Bausatz");
    storeArticle("T-1", 7, false, "Teil");
    // A stock of 4 stored beforehand gives the dialog something that it may show but not change.
    store("*ArtMenge", [](tagWUXRECORD* r) {
        SetFieldValue(r, k::ArtMengeNr, "A-1");
        qvx::SetMoneyField(r, k::ArtBestand, Amount("4"));
    });
    // The quantity is stored twice, as an amount and as text, and the two have to agree.
    store("*StckList", [](tagWUXRECORD* r) {
        SetFieldValue(r, k::StckListNr, "A-1");
        SetFieldValue(r, k::StckListArtNr, "T-1");
        qvx::SetMoneyField(r, k::StckListMenge, Amount("2"));
        SetFieldValue(r, k::StckListMengeStr, "2");
    });
    qvx::ScriptBrowser("BrArtikel", [&](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("Artikel_Haupt", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.text(k::ArtName1), "Bausatz");
            EXPECT_EQ(d.text(1249), "&Stückliste *") << "the button shows the list";
            EXPECT_TRUE(d.selectPage(1));
            EXPECT_EQ(d.text(k::ArtBestand), "4");
            EXPECT_FALSE(d.enabled(k::ArtBestand)) << "stock changes by bookings only";
            EXPECT_TRUE(d.enter(k::ArtMinBestand, "1"));
            // The available quantity is the stock less the minimum: 4 - 1 = 3. It follows the
            // entry at once, before anything is stored.
            EXPECT_EQ(d.text(k::ArtVerfuegbar), "3");
            EXPECT_TRUE(d.ok());
        });
        // The list stands on its first row after opening, which is A-1.
        EXPECT_TRUE(list.editRow()) << list.error();
        qvx::ScriptDialog("Artikel_Haupt", [&](qvx::DlgDriver& d) {
            // A copy needs a number of its own. The other fields come from A-1, but the stock does
            // not.
            EXPECT_TRUE(d.enter(k::ArtNr, "A-2"));
            EXPECT_TRUE(d.selectPage(1));
            EXPECT_EQ(d.text(k::ArtBestand), "0") << "a copy starts without stock";
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.command(BRCMD_COPY)) << list.error();
        EXPECT_TRUE(list.close());
    });
    BrowseArtikel(window(), nullptr, 0, nullptr, TRUE, FALSE, FALSE);
    EXPECT_EQ(Messages(), Texts{});
    // The bill of materials was copied without being opened in the dialog. The count for A-1 below
    // shows that its row was copied and not moved.
    const auto rows = ktabf::StoredBillRows(window(), "A-2");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].article, "T-1");
    EXPECT_EQ(ktabf::StoredBillRows(window(), "A-1").size(), 1u);
}

}  // namespace
}  // namespace articles::test

namespace articles::test {
namespace {

// A discount tier made in its list is offered by the article dialog.
TEST_F(ArticleDialog, ATierMadeInItsListIsOfferedToTheArticle)
{
    // The list and its dialog have the same name, but their scripts are kept apart by kind, one
    // for browsers and one for dialogs.
    qvx::ScriptBrowser("PrsStaffel", [](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("PrsStaffel", [](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.enter(k::PrsStaffBez, "Großabnehmer"));
            // The first OK comes before the number is entered and must be refused with the single
            // message checked below.
            EXPECT_TRUE(d.ok());
            EXPECT_FALSE(d.ended()) << "a tier needs its number";
            EXPECT_TRUE(d.enter(k::PrsStaffNr, "4"));
            // Elements of a vector of ten amounts, each an item of its own.
            EXPECT_TRUE(d.enter(k::PrsStaffMenge, "10"));
            // Quantity and discount belong together by their index: slot 0 gives 2 % from 10 on,
            // slot 1 gives 5 % from 100 on.
            EXPECT_TRUE(d.enter(k::PrsStaffRabatt, "2"));
            EXPECT_TRUE(d.enter(k::PrsStaffMenge + 1, "100"));
            EXPECT_TRUE(d.enter(k::PrsStaffRabatt + 1, "5"));
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.newRow()) << list.error();
        EXPECT_TRUE(list.close());
    });
    BrowseRabattStaffeln(window(), nullptr);
    EXPECT_EQ(Messages(), Texts{"Bitte geben Sie eine Datensatznummer an!"});
    tagCY rate{};
    // 150 passes both limits and takes the higher slot, 5 %. 50 lies between 10 and 100 and takes
    // 2 %.
    EXPECT_EQ(GetStaffelRabatt(window(), 4, Amount("150"), &rate), 1);
    EXPECT_EQ(S(Currency(rate)), "5,0000");
    EXPECT_EQ(GetStaffelRabatt(window(), 4, Amount("50"), &rate), 1);
    EXPECT_EQ(S(Currency(rate)), "2,0000") << "the first slot";
    qvx::ScriptBrowser("BrArtikel", [](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("Artikel_Haupt", [](qvx::DlgDriver& d) {
            // The article dialog offers the tier by its name, after an entry for having none.
            EXPECT_EQ(d.entries(k::ArtRabattStaffel), (Texts{"(keine)", "Großabnehmer"}));
            EXPECT_TRUE(d.cancel());
        });
        // A cancelled dialog makes newRow return false, which is the expected result here.
        EXPECT_FALSE(list.newRow());
        EXPECT_TRUE(list.close());
    });
    BrowseArtikel(window(), nullptr, 0, nullptr, TRUE, FALSE, FALSE);
}

// The dialog on its own, as document entry opens it: a new article under
// the given number from the caller's prepared record, an existing one
// changed, and a refusal after the quantities were written that leaves
// nothing behind.
class ArticleAlone : public ArticleDialog {
protected:
    qvx::RecordPtr prepared()
    {
        // Starts from an empty record and fills in only the options and the tax key, as a caller
        // would preset them. The article number is left out, because it is handed to EditArtikel
        // separately.
        qvx::RecordPtr r = open("*sArtikel", 3);
        ClearRecord(r.get());
        qvx::SetLongField(r.get(), k::ArtOptionen, 7);
        qvx::SetLongField(r.get(), k::ArtUstSatz, kKey16);
        return r;
    }
};

TEST_F(ArticleAlone, ANewArticleIsStoredUnderTheGivenNumber)
{
    // Without a record the call returns 0 and opens no dialog; none is scripted at this point.
    EXPECT_EQ(EditArtikel(window(), "N-1", nullptr), 0);
    qvx::RecordPtr r = prepared();
    // A new article opens under the plain title "Artikel", an existing one under its number as
    // well, so the name of the script also checks which of the two was recognised.
    qvx::ScriptDialog("Artikel", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.pageCount(), 4);
        EXPECT_EQ(d.text(k::ArtNr), "N-1");
        EXPECT_TRUE(d.enter(k::ArtName1, "Mutter M6")) << d.error();
        EXPECT_TRUE(d.selectPage(1));
        EXPECT_TRUE(d.enabled(k::ArtBestand));
        EXPECT_TRUE(d.enter(k::ArtGPFaktor, "1")) << d.error();
        EXPECT_TRUE(d.enter(k::ArtBestand, "5")) << d.error();
        EXPECT_TRUE(d.selectPage(0));
        EXPECT_TRUE(d.enter(k::ArtVkPreis, "10,00")) << d.error();
        // No tax key was selected in this dialog. The 16 % come from the key that the prepared
        // record brought along.
        EXPECT_EQ(d.text(k::ArtGPreis), "11,60");
        Picture(d.window(), "artikel_allein.png");
        EXPECT_TRUE(d.ok());
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(EditArtikel(window(), "N-1", r.get()), 1);
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    // The caller's record is filled with the result, so the caller need not read the article
    // again.
    EXPECT_EQ(qvx::TextField(r.get(), k::ArtName1), "Mutter M6") << "the record holds the stored article";
    qvx::RecordPtr stored = article("N-1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(S(element(stored, k::ArtGPreis, 0)), "11,6000");
    // The options were never touched in the dialog; the value has to come through unchanged from
    // the prepared record.
    EXPECT_EQ(qvx::LongField(stored.get(), k::ArtOptionen), 7);
    EXPECT_EQ(count("*ArtMenge", k::ArtMengeNr, "N-1"), 1);
}

TEST_F(ArticleAlone, AnExistingArticleIsChangedOnlyOnOk)
{
    storeArticle("A-1", 7, false, "Bausatz");
    qvx::RecordPtr r = prepared();
    SetFieldValue(r.get(), k::ArtNr, "A-1");
    qvx::ScriptDialog("Artikel A-1", [&](qvx::DlgDriver& d) {
        // Pages count from 0, and the last argument of EditArtikelEx below asks for page 1.
        EXPECT_EQ(d.page(), 1) << "the given start page";
        EXPECT_FALSE(d.enabled(k::ArtBestand)) << "stock changes by bookings only";
        EXPECT_TRUE(d.selectPage(0));
        EXPECT_EQ(d.text(k::ArtName1), "Bausatz");
        EXPECT_TRUE(d.enter(k::ArtName1, "Anders"));
        // The changed name is given up here. The call returns 0 and the stored name has to remain
        // "Bausatz".
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(EditArtikelEx(window(), "A-1", r.get(), 1), 0);
    EXPECT_EQ(qvx::TextField(article("A-1").get(), k::ArtName1), "Bausatz");
    // The second round makes the same kind of change and confirms it. Only the way the dialog ends
    // differs from the round before.
    qvx::ScriptDialog("Artikel A-1", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(k::ArtName1, "Bausatz groß"));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(EditArtikel(window(), "A-1", r.get()), 1);
    EXPECT_EQ(qvx::TextField(article("A-1").get(), k::ArtName1), "Bausatz groß");
    // Changing must update the row found; a second row under the same number would mean that it
    // was stored as new.
    EXPECT_EQ(count("*sArtikel", k::ArtNr, "A-1"), 1);

    const DWORD none = 0;
    // The right is taken away only now, after the change above has been stored with it.
    ASSERT_TRUE(SetModuleRights(window(), 0, &none));
    qvx::ScriptDialog("Artikel A-1", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(k::ArtName1, "Ohne Recht"));
        // Entering text still works without the right, but OK neither stores nor ends the dialog,
        // so the script has to leave by cancelling.
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended()) << "without the master-data right the article is only shown";
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(EditArtikel(window(), "A-1", r.get()), 0);
    EXPECT_EQ(qvx::TextField(article("A-1").get(), k::ArtName1), "Bausatz groß");
}

// On its own the dialog carries its toolbar: the text commands edit the
// texts stored with the article, and their pictures say which hold text.
TEST_F(ArticleAlone, TheToolbarEditsTheTexts)
{
    qvx::RecordPtr r = prepared();
    auto& editor = qvx::HeadlessHostDialogs();
    qvx::ScriptDialog("Artikel", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.toolbarCommands(), (std::vector<WORD>{1250, 1251, 1252, IDOK, IDCANCEL}));
        EXPECT_EQ(d.toolbarText(1251), "$A$I9[88,89]&Langtext_");
        editor.answerEdit("Sechskantmutter verzinkt");
        EXPECT_TRUE(d.command(1251)) << d.error();
        // The numbers in the button's text change from 88,89 to 85,86 once the long text holds
        // something. The button for the other text still has the old ones, so each follows its own
        // text.
        EXPECT_EQ(d.toolbarText(1251), "$A$I9[85,86]&Langtext_");
        EXPECT_EQ(d.toolbarText(1252), "$A$I9[88,89]D&imens.text_");
        editor.answerEdit("M6");
        EXPECT_TRUE(d.command(1252)) << d.error();
        EXPECT_TRUE(d.enter(k::ArtName1, "Mutter M6")) << d.error();
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(EditArtikel(window(), "N-3", r.get()), 1);
    // Both requests were recorded, and the title of the first names N-3, the number given to the
    // call, although no such article was stored at that time.
    ASSERT_EQ(editor.edits().size(), 2u);
    EXPECT_EQ(editor.edits()[0].request.title, "Langtext zu Artikel 'N-3' bearbeiten");
    qvx::RecordPtr stored = article("N-3");
    ASSERT_TRUE(stored);
    // The texts are written with the article on OK; the editor itself stores nothing.
    EXPECT_EQ(qvx::TextField(stored.get(), k::ArtLangText), "Sechskantmutter verzinkt");
    EXPECT_EQ(qvx::TextField(stored.get(), k::ArtDimText), "M6");
}

TEST_F(ArticleAlone, ARefusedArticleLeavesNothingBehind)
{
    qvx::RecordPtr r = prepared();
    tagTREEVAL missing{};
    missing.level[9] = 5;  // a search-tree node nobody made
    // The unknown search code is set in the caller's record, so the refusal comes without any
    // entry on the pages.
    SetFieldValue(r.get(), k::ArtSuchCode, &missing);
    qvx::ScriptDialog("Artikel", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(1));
        // The stock is entered so that there is a quantities row to take back; without it the last
        // check would prove nothing.
        EXPECT_TRUE(d.enter(k::ArtBestand, "5")) << d.error();
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended()) << "unknown search code";
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(EditArtikel(window(), "N-2", r.get()), 0);
    EXPECT_EQ(Messages(), Texts{"Die Nummer für den Suchschlüssel existiert nicht!\nBitte wählen Sie eine andere Nummer."});
    // Article and quantities have to be absent together. A quantities row left alone would belong
    // to no article.
    EXPECT_FALSE(article("N-2"));
    EXPECT_EQ(count("*ArtMenge", k::ArtMengeNr, "N-2"), 0) << "the quantities written before the refusal went back";
}

// A picture of one colour, three bytes a pixel.
std::vector<std::uint8_t> solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    // The result holds width * height * 3 bytes, row after row without padding; 80 x 60 makes
    // 14400.
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < width * height; ++i) rgb.insert(rgb.end(), {r, g, b});
    return rgb;
}

// The size of the picture the page's view shows; 0 x 0 when empty.
std::pair<int, int> shownSize(HWND view)
{
    const auto* p = qvx::ControlAs<qvx::PictureControl>(view);
    // A window that is no picture control gives -1 x -1, which can be told from an empty view with
    // 0 x 0.
    return p ? std::pair(p->pictureWidth(), p->pictureHeight()) : std::pair(-1, -1);
}

// The picture page shows the article's stored picture in its view, follows
// a removal and a new choice, and stays empty (the user told) when
// the file is gone.
TEST_F(ArticleAlone, ThePicturePageShowsTheStoredPicture)
{
    char folderText[260] = "";
    ASSERT_TRUE(GetPicturePath(window(), folderText, 0, sizeof folderText));
    const std::filesystem::path folder(folderText);
    // The call above only names the folder. It is created here if need be, since the picture files
    // are written straight into it.
    std::filesystem::create_directories(folder);
    // The two pictures differ in size, 1200 x 600 against 80 x 60, so the size shown tells which
    // of them the view has loaded.
    ASSERT_TRUE(qvx::writeJpegFile((folder / "bild-a1").string(), 1200, 600, solid(1200, 600, 240, 140, 20)));
    const std::string chosen = (folder / "gruen.jpg").string();
    ASSERT_TRUE(qvx::writeJpegFile(chosen, 80, 60, solid(80, 60, 20, 160, 60)));
    storeArticle("A-1", 7, false, "Bausatz");
    {
        qvx::RecordPtr a = open("*sArtikel");
        SetFieldValue(a.get(), k::ArtNr, "A-1");
        ASSERT_TRUE(dbFind(a.get(), k::ArtNr));
        // The article keeps the bare file name without a folder; the picture is looked for in the
        // picture folder.
        SetFieldValue(a.get(), k::ArtAbbildung, "bild-a1");
        ASSERT_TRUE(dbUpdate(a.get(), k::ArtNr));
    }
    qvx::RecordPtr r = prepared();
    SetFieldValue(r.get(), k::ArtNr, "A-1");
    // The view sits on the fourth page, so it has to be looked up in that page's own window and
    // not in the frame around the pages.
    auto view = [](qvx::DlgDriver& d) { return DlgGetItem(DlgMultiGetDlg(d.window(), 3), ids::KtAbf::itArtBildAnsicht); };
    qvx::ScriptDialog("Artikel A-1", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.page(), 3);
        EXPECT_EQ(shownSize(view(d)), std::pair(1200, 600));
        EXPECT_EQ(d.text(3014), "1200 x 600 Bildpunkte (bild-a1)");
        Picture(d.window(), "artikel_abbildung_bild.png");
        EXPECT_TRUE(d.click(3013));  // "Bild entfernen"
        EXPECT_FALSE(qvx::PictureShown(view(d)));
        // The file is chosen in advance, because the click below asks for it at once.
        qvx::HeadlessFiles().pick(chosen);
        EXPECT_TRUE(d.click(3012));  // "Bild hinzufügen..."
        // A new picture is shown from where it was chosen and is put into the picture folder only
        // when the article is stored, which the text tells the user.
        EXPECT_EQ(d.text(3014), "80 x 60 Bildpunkte (neu, wird beim Speichern abgelegt)");
        EXPECT_EQ(shownSize(view(d)), std::pair(80, 60));
        // Cancelling drops both the removal and the new choice, so the article still names
        // "bild-a1". The second part of the test depends on that.
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(EditArtikelEx(window(), "A-1", r.get(), 3), 0);

    // Now the article names a file that no longer exists. The dialog has to open all the same,
    // with an empty view, and the user gets the message checked at the end.
    std::filesystem::remove(folder / "bild-a1");
    qvx::ScriptDialog("Artikel A-1", [&](qvx::DlgDriver& d) {
        EXPECT_FALSE(qvx::PictureShown(view(d)));
        EXPECT_EQ(d.text(3014), "Kein Bild");
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(EditArtikelEx(window(), "A-1", r.get(), 3), 0);
    EXPECT_EQ(Messages().back(), "Die Abbildung konnte nicht geladen werden.");
}

}  // namespace
}  // namespace articles::test
