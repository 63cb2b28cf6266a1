// The article lists: a price list of one group with its currency caption,
// the master-data list with the metals that have a weight, ranges, the
// export to the clipboard, and the print command of the article list.
#include <string>
#include <tuple>
#include <vector>

#include "KtAbf/article_browse.h"
#include "KtAbf/article_lists.h"
#include "KtAbf/tests/article_test.h"
#include "KtUtils/currencies.h"
#include "KtUtils/tests/test_support.h"
#include "br/br_driver.h"
#include "db/export_file.h"
#include "dlg/dlg_driver.h"
#include "forms/recording.h"
#include "ids/KtAbf.h"

namespace k = ids::KtrWin;

namespace articles::test {
namespace {

using Texts = std::vector<std::string>;
using masterdata::test::Messages;

// Fixture for the list tests. Each test fills a choice or scripts the dialog, lets the print run
// into the recording output, and reads the result back with printed(). The articles are chosen so
// that ranges can tell them apart: A-1 and A-2 share a prefix that B-1 lacks, and the names sort
// Kabel, Schelle, Stecker.
class ArticleLists : public ArticleTest {
protected:
    void SetUp() override
    {
        ArticleTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        // The recording output is shared by the tests, so it is emptied here; otherwise printed()
        // could read pages that an earlier test left behind.
        qvx::forms::DefaultRecordingOutput().last = {};
        tagWUXRECORD* abf = nullptr;
        // The constants are changed in the record handed out here and not written with dbUpdate,
        // so the tests depend on the lists seeing this same record.
        ASSERT_TRUE(KtGetFKAbf(window(), &abf, FALSE));
        const LONG franken = 2;
        // Vector indices count from 0: index 1 is price group 2, which therefore gets currency 2.
        // The price and discount of A-1 below go to the same index.
        SetVectorFieldValue(abf, k::FKAbfCurrencyIdx, 1, &franken);
        qvx::SetLongField(abf, k::FKAbfMitNeMetall, 1);
        SetFieldValue(abf, k::FKAbfNEMaterial1, "Kupfer");
        SetFieldValue(abf, k::FKAbfNEMaterial2, "Messing");
        SetFieldValue(abf, k::FKAbfNEMaterial3, "Zinn");
        storeArticle("A-1", 7, false, "Kabel");
        storeArticle("A-2", 7, false, "Stecker");
        storeArticle("B-1", 7, false, "Schelle");
        qvx::RecordPtr r = open("*sArtikel");
        SetFieldValue(r.get(), k::ArtNr, "A-1");
        // The row has to be found before its vector fields are set, so that dbUpdate changes the
        // stored A-1 and keeps its other fields.
        ASSERT_TRUE(dbFind(r.get(), k::ArtNr));
        const tagCY price = Amount("12.5").Cy(), discount = Amount("3").Cy(), weight = Amount("1.5").Cy();
        SetVectorFieldValue(r.get(), k::ArtVkPreis, 1, &price);
        SetVectorFieldValue(r.get(), k::ArtVkRabatt, 1, &discount);
        // Weights go to indices 0 and 2, which pair with the first and third metal. Index 1,
        // "Messing", stays without a weight on purpose.
        SetVectorFieldValue(r.get(), k::ArtNEGewicht, 0, &weight);
        SetVectorFieldValue(r.get(), k::ArtNEGewicht, 2, &weight);
        ASSERT_TRUE(dbUpdate(r.get(), k::ArtNr));
    }
    // The texts printed for the fields of the name.
    static Texts printed(const char* field)
    {
        Texts out;
        // Texts are collected page by page in the order of the items, so front() belongs to the
        // first article printed. A field that was not printed gives an empty list.
        for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages)
            for (const auto* item : page.texts())
                if (item->source.fieldName == field) out.push_back(item->text);
        return out;
    }
};

TEST_F(ArticleLists, APriceListOfGroupTwoShowsItsPricesAndCurrency)
{
    ktabf::ArticleListChoice choice;
    choice.kind = ktabf::kPreislisteVk2;
    // The same pattern at both ends limits the list to numbers beginning with A: A-1 and A-2 are
    // printed, B-1 is not.
    choice.range.numberFrom = "A*";
    choice.range.numberTo = "A*";
    ktutils::test::PicturedPrint print("preisliste", "ktabf");
    EXPECT_EQ(ktabf::PrintArticleList(window(), choice), 1);
    EXPECT_EQ(printed("PrArtNr"), (Texts{"A-1", "A-2"}));
    // Only A-1 has a price, and it comes first, so front() must be its 12.5, printed with two
    // decimals and a comma.
    EXPECT_EQ(printed("PrArtPreis").front(), "12,50");
    EXPECT_EQ(printed("PrArtRabatt").front(), "3,00");
    const Texts captions = printed("VkWaehrung2");
    ASSERT_FALSE(captions.empty());
    // The expected caption is built from the code the currency table returns for currency 2, so
    // the test does not depend on how that code is spelt.
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(2, code);
    EXPECT_EQ(captions.front(), "[" + std::string(code) + "]");
}

TEST_F(ArticleLists, TheMasterDataListPrintsTheMetalsThatHaveAWeight)
{
    ktabf::ArticleListChoice choice;
    choice.kind = ktabf::kStammdaten;
    choice.range.numberFrom = "A-1";
    choice.range.numberTo = "A-1";
    EXPECT_EQ(ktabf::PrintArticleList(window(), choice), 1);
    // The second metal is skipped, not printed with a zero weight, and the third keeps its own
    // name although it is printed second.
    EXPECT_EQ(printed("NEBezeichnung"), (Texts{"Kupfer", "Zinn"}));
    choice.range.numberFrom = "X";
    choice.range.numberTo = "";
    // The answer 3 tells an empty range from a finished print, which answers 1. The numbers stored
    // here all sort before X.
    EXPECT_EQ(ktabf::PrintArticleList(window(), choice), 3) << "nothing in the range";
}

TEST_F(ArticleLists, ExportToTheClipboardTakesTheArticlesInTheRange)
{
    ktabf::ArticleListChoice choice;
    // The range runs over names here, not numbers: "Schelle" and "Stecker" lie between the two
    // patterns, while "Kabel" sorts before the first. The call answers with the number of articles
    // exported, 2.
    choice.range.nameFrom = "Sch*";
    choice.range.nameTo = "St*";
    EXPECT_EQ(ktabf::ExportArticles(window(), choice, true), 2);
    const std::string text = qvx::CurrentExportClipboard().text().value_or("");
    EXPECT_NE(text.find("Schelle"), std::string::npos) << text;
    EXPECT_NE(text.find("Stecker"), std::string::npos) << text;
    EXPECT_EQ(text.find("Kabel"), std::string::npos) << text;
}

// The dialog: a bound set beyond its partner takes the partner along, the
// number bounds are looked up in the article list, and the list of mean
// purchase prices shows them in the chosen currency.
TEST_F(ArticleLists, TheDialogKeepsTheRangeInOrderAndPrintsInTheChosenCurrency)
{
    // A-1 gets a mean purchase price of 10, held in the statistics currency. It is stored before
    // the dialog opens, because the list reads it from the table.
    qvx::RecordPtr r = open("*sArtikel");
    SetFieldValue(r.get(), k::ArtNr, "A-1");
    ASSERT_TRUE(dbFind(r.get(), k::ArtNr));
    qvx::SetMoneyField(r.get(), k::ArtEkQuer, Amount("10"));
    ASSERT_TRUE(dbUpdate(r.get(), k::ArtNr));
    int statistics = 0;
    KtGetAbfStatWaehrung(window(), &statistics);
    // The first round prints in the statistics currency itself, where 10 stays 10. The second
    // takes a different one, 1 if the statistics currency is 0 and otherwise 0, so that a
    // conversion is needed.
    for (int currency : {statistics, statistics == 0 ? 1 : 0}) {
        qvx::ScriptDialog("ArtikelPrint", [&](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.selectText(3001, "Preisliste mittl. EK"));
            EXPECT_TRUE(d.enter(3003, "B-1")) << d.error();
            // "bis" becomes A-2 while "von" is still B-1. As the range would be reversed, "von" is
            // pulled down to A-2.
            EXPECT_TRUE(d.enter(3004, "A-2")) << d.error();
            EXPECT_EQ(d.text(3003), "A-2") << "the \"von\" follows a lower \"bis\"";
            // The script for the article list must be in place before lookup() opens that list.
            // Choosing A-1 there moves "bis" below "von" again, so both end on A-1.
            qvx::ScriptBrowser("BrArtikel", [](qvx::BrowseDriver& list) {
                EXPECT_TRUE(list.search("A-1"));
                EXPECT_TRUE(list.choose()) << list.error();
            });
            EXPECT_TRUE(d.lookup(3004)) << d.error();
            EXPECT_EQ(d.text(3004), "A-1");
            EXPECT_EQ(d.text(3003), "A-1");
            EXPECT_TRUE(d.select(3013, currency)) << d.error();
            EXPECT_TRUE(d.ok());
        });
        EXPECT_EQ(ktabf::ArticleListsDialog(window()), 0);
        EXPECT_EQ(printed("PrArtNr"), Texts{"A-1"});
        // The expected text comes from the same conversion, from the statistics currency to the
        // chosen one, so no exchange rate is fixed in the test.
        Currency shown = Amount("10");
        ASSERT_TRUE(shown.DoConvert(statistics, currency));
        EXPECT_EQ(printed("PrArtEkQuer"), Texts{shown.ToStr(2, 0)}) << "currency " << currency;
    }
}

// The search-tree bounds open at the first and last place the articles
// have and are chosen in the tree; a bound chosen beyond its partner takes
// the partner along.
TEST_F(ArticleLists, TheSearchTreeBoundsLimitTheList)
{
    qvx::RecordPtr node = open("*ABFBaum");
    qvx::RecordPtr r = open("*sArtikel");
    // Werkzeug at 01 holds A-1 and Material at 02 holds B-1. A-2 gets no place, which later shows
    // that the tree bounds filter articles and not just numbers.
    for (const auto& [code, name, article] : {std::tuple{"01", "Werkzeug", "A-1"}, std::tuple{"02", "Material", "B-1"}}) {
        tagTREEVAL value{};
        ASSERT_TRUE(atotreeval(code, &value));
        // One node record serves both rounds, so it is cleared to keep values of the first node
        // out of the second.
        ClearRecord(node.get());
        SetFieldValue(node.get(), k::ABFBaumCode, &value);
        SetFieldValue(node.get(), k::ABFBaumName, name);
        ASSERT_TRUE(dbStore(node.get(), k::ABFBaumCode));
        SetFieldValue(r.get(), k::ArtNr, article);
        ASSERT_TRUE(dbFind(r.get(), k::ArtNr));
        SetFieldValue(r.get(), k::ArtSuchCode, &value);
        ASSERT_TRUE(dbUpdate(r.get(), k::ArtNr));
    }
    // Prepares the answer for the next opening of the tree, so it must be called before the click
    // that opens it. Row 0 is the root, 1 is Werkzeug and 2 is Material.
    auto choose = [](long row) {
        qvx::ScriptBrowser("BrArtSuchBaum", [row](qvx::BrowseDriver& tree) {
            ASSERT_EQ(tree.rowCount(), 3);  // the root, "Werkzeug", "Material"
            EXPECT_TRUE(tree.select(row));
            EXPECT_TRUE(tree.choose());
        });
    };
    qvx::ScriptDialog("ArtikelPrint", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(3022), "") << "from the first article's place: none";
        EXPECT_EQ(d.text(3024), "Material") << "to the last article's place";
        EXPECT_TRUE(d.selectText(3001, "Preisliste mittl. EK"));
        // "bis" is first lowered to Werkzeug, then "von" is set to Material. That puts "von" above
        // "bis", so "bis" moves up to Material as well.
        choose(1);
        EXPECT_TRUE(d.click(3023)) << d.error();
        choose(2);
        EXPECT_TRUE(d.click(3021)) << d.error();
        EXPECT_EQ(d.text(3022), "Material");
        EXPECT_EQ(d.text(3024), "Material") << "the \"bis\" follows a higher \"von\"";
        // Moving "von" back to Werkzeug leaves "bis" alone, since the order is right again. The
        // list then spans both nodes.
        choose(1);
        EXPECT_TRUE(d.click(3021)) << d.error();
        EXPECT_EQ(d.text(3022), "Werkzeug");
        Picture(d.window(), "artikellisten.png", 680, 420);
        EXPECT_TRUE(d.ok());
    });
    ktabf::ArticleListsDialog(window());
    EXPECT_EQ(printed("PrArtNr"), (Texts{"A-1", "B-1"})) << "A-2 has no place in the tree";
}

TEST_F(ArticleLists, ThePrintCommandOfTheArticleListOpensTheListsDialog)
{
    // The scripts are nested in the order the windows open: the article list runs first, and its
    // print command opens the dialog, whose script must already be waiting.
    qvx::ScriptBrowser("BrArtikel", [](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("ArtikelPrint", [](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.selectText(3001, "Preisliste VK alle"));
            EXPECT_FALSE(d.visible(3013)) << "price lists print in their groups' currencies";
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.command(BRCMD_PRINT)) << list.error();
        EXPECT_TRUE(list.close());
    });
    BrowseArtikel(window(), nullptr, 0, nullptr, TRUE, FALSE, FALSE);
    // All three articles are printed. Only A-1 has a price in group 2; the other two show 0,00
    // instead of being left out.
    EXPECT_EQ(printed("VkPreis2"), (Texts{"12,50", "0,00", "0,00"}));
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace articles::test
