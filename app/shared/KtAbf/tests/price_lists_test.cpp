// Price lists: the list of the lists with its page (defaults of a new list,
// the currency that follows the standard price and converts the prices of
// a stored list, the prices deleted with their list) and the article prices
// of one list.
#include <string>
#include <vector>

#include "KtAbf/price_lists.h"
#include "KtAbf/tests/article_test.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/tests/test_support.h"
#include "br/br_driver.h"
#include "dlg/dlg.h"
#include "dlg/dlg_driver.h"
#include "fixture/company.h"
#include "forms/recording.h"
#include "ids/KtAbf.h"
#include "utils/msgbox.h"

namespace k = ids::KtrWin;
namespace a = ids::KtAbf;

namespace articles::test {
namespace {

using Texts = std::vector<std::string>;
using masterdata::test::kNo;
using masterdata::test::kYes;
using masterdata::test::Messages;
using qvx::fixture::kDollar;

// Works the price lists through nested scripts: an outer one operates the list, and inside it a
// second one is set up for the page just before the row action that opens it. All of them run
// while the Browse call is open, and the stored prices and currencies are read back once it has
// returned. Every test starts from lists 7 and 8, both kept in dollars, with two prices in list 7
// and one in list 8. List 8 serves as the neighbour that changes to list 7 must not touch.
class PriceLists : public ArticleTest {
protected:
    void SetUp() override
    {
        ArticleTest::SetUp();
        storeList(7, "Händler", kDollar);
        storeList(8, "Export", kDollar);
        // A key description of another kind stays out of the list.
        store("*sSchlbez", [](tagWUXRECORD* r) {
            qvx::SetLongField(r, k::SchlbezTyp, 1);
            qvx::SetLongField(r, k::SchlbezNr, 3);
            SetFieldValue(r, k::SchlbezBez, "Kundengruppe");
        });
        // A-1 is stored as an article with its own flat price of 4.50, so it can be told apart
        // from its list prices of 20 and 40. B-9 gets a list price but no article and so stands
        // for a deleted one.
        store("*sArtikel", [](tagWUXRECORD* r) {
            SetFieldValue(r, k::ArtNr, "A-1");
            SetFieldValue(r, k::ArtName1, "Schraube");
            SetVectorFieldValue(r, k::ArtVkPreis, 0, &Amount("4.5").Cy());
        });
        storePrice(7, "A-1", "20");
        storePrice(7, "B-9", "30");
        storePrice(8, "A-1", "40");
    }
    void storeList(LONG number, const char* name, LONG currency)
    {
        store("*sSchlbez", [&](tagWUXRECORD* r) {
            // Kind 20 is what makes a key description a price list.
            qvx::SetLongField(r, k::SchlbezTyp, 20);
            qvx::SetLongField(r, k::SchlbezNr, number);
            SetFieldValue(r, k::SchlbezBez, name);
            // 1 stands for the first flat price, which is entry 0 of the page's combo. The
            // currency is stored independently of it, so a list can start in one that differs from
            // the flat price's.
            qvx::SetLongField(r, k::SchlbezDefPreis, 1);
            qvx::SetLongField(r, k::SchlbezPrsLstWaehrungIdx, currency);
        });
    }
    void storePrice(LONG list, const char* article, const char* price)
    {
        store("*ArtPreis", [&](tagWUXRECORD* r) {
            qvx::SetLongField(r, k::ArtPreisListe, list);
            SetFieldValue(r, k::ArtPreisArtNr, article);
            qvx::SetMoneyField(r, k::ArtPreisPreis, Amount(price));
        });
    }
    // The prices of a list in article order.
    Texts prices(LONG list)
    {
        qvx::RecordPtr r = open("*ArtPreis", 3);
        Texts found;
        // Walks the whole table in key order and filters by list, so the texts come out by article
        // number: A-1 before B-9.
        for (bool on = dbGetFirst(r.get(), k::ArtPreisKey); on; on = dbGetNext(r.get(), k::ArtPreisKey))
            if (qvx::LongField(r.get(), k::ArtPreisListe) == list)
                found.push_back(S(qvx::MoneyField(r.get(), k::ArtPreisPreis)));
        return found;
    }
    LONG listCurrency(LONG number)
    {
        qvx::RecordPtr r = open("*sSchlbez", 3);
        // The key consists of kind and number, and both must be set before dbFind. A failed search
        // is reported here.
        qvx::SetLongField(r.get(), k::SchlbezTyp, 20);
        qvx::SetLongField(r.get(), k::SchlbezNr, number);
        EXPECT_TRUE(dbFind(r.get(), k::SchlbezTypNr));
        return qvx::LongField(r.get(), k::SchlbezPrsLstWaehrungIdx);
    }
    // The currency of the first flat price, which a list following it takes.
    LONG firstFlatCurrency()
    {
        tagWUXRECORD* constants = nullptr;
        LONG currency = -1;
        // Read without the lock. -1 remains if the constants cannot be had.
        if (KtGetFKAbf(window(), &constants, FALSE) && constants)
            GetVectorFieldValue(constants, k::FKAbfCurrencyIdx, 0, &currency);
        return currency;
    }
    // Opens list `row` of the price lists and takes its first flat price
    // again, which sets the currency of that flat price.
    void changeToFirstFlatPrice(long row)
    {
        qvx::ScriptBrowser("PreisListen", [row](qvx::BrowseDriver& list) {
            qvx::ScriptDialog("PreisListe", [](qvx::DlgDriver& d) {
                // While the list follows a flat price its currency cannot be chosen directly, only
                // through the flat price.
                EXPECT_FALSE(d.enabled(k::SchlbezPrsLstWaehrungIdx));
                // The list already has entry 0, so the selection goes to the next entry and back
                // to make it a change.
                EXPECT_TRUE(d.select(k::SchlbezDefPreis, 1)) << d.error();
                EXPECT_TRUE(d.select(k::SchlbezDefPreis, 0)) << d.error();
                EXPECT_TRUE(d.ok()) << d.error();
            });
            EXPECT_TRUE(list.select(row));
            EXPECT_TRUE(list.editRow()) << list.error();
            EXPECT_TRUE(list.close());
        });
        BrowsePreisListen(window(), nullptr);
    }
};

TEST_F(PriceLists, TheListShowsPriceListsOnlyAndANewOneNeedsStoringBeforeArticles)
{
    Texts rows;
    qvx::ScriptBrowser("PreisListen", [&](qvx::BrowseDriver& list) {
        // Collected before the new list is made, so the expected rows are the two from SetUp.
        // Column 1 shows the currency's code.
        for (long i = 0; i < list.rowCount(); ++i) rows.push_back(list.cell(i, k::SchlbezBez) + "/" + list.cell(i, 1));
        qvx::ScriptDialog("PreisListe", [](qvx::DlgDriver& d) {
            EXPECT_EQ(d.curIndex(k::SchlbezDefPreis), 0);
            EXPECT_FALSE(d.enabled(k::SchlbezFlag2));
            // Asks for the articles while the list is not stored yet. The click succeeds, the page
            // stays open, and the refusal is visible only as a message.
            EXPECT_TRUE(d.click(3000));
            EXPECT_TRUE(d.enter(k::SchlbezNr, "12"));
            EXPECT_TRUE(d.enter(k::SchlbezBez, "Neu"));
            Picture(d.window(), "preisliste.png", 480, 300);
            EXPECT_TRUE(d.ok()) << d.error();
        });
        list.newRow();  // cancelled
        EXPECT_TRUE(list.close());
    });
    BrowsePreisListen(window(), nullptr);
    EXPECT_EQ(rows, (Texts{"Händler/USD", "Export/USD"}));
    EXPECT_EQ(Messages(), Texts{"Bitte speichern Sie die neue Preisliste, bevor Sie Artikel eintragen."});
    // The script chose no currency for list 12, so it must have come from the preset first flat
    // price.
    EXPECT_EQ(listCurrency(12), firstFlatCurrency());

    // The combo of the price lists, filled into a combo of the page.
    qvx::ScriptBrowser("PreisListen", [this](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("PreisListe", [this](qvx::DlgDriver& d) {
            // The combo belongs to the inner page, so its window is fetched with DlgMultiGetDlg
            // instead of using the outer one.
            EXPECT_EQ(FillComboPreisListen(window(), DlgMultiGetDlg(d.window(), 0), k::SchlbezDefPreis), 1);
            // "(keine)" comes first, then the lists by number: 7, 8 and the 12 stored above.
            // "Kundengruppe" is missing because it is of kind 1.
            EXPECT_EQ(d.entries(k::SchlbezDefPreis), (Texts{"(keine)", "Händler", "Export", "Neu"}));
            EXPECT_TRUE(d.cancel());
        });
        list.newRow();  // cancelled
        EXPECT_TRUE(list.close());
    });
    BrowsePreisListen(window(), nullptr);
}

TEST_F(PriceLists, ACurrencyChangeConvertsTheStoredListsPricesOnlyWhenAgreed)
{
    ASSERT_NE(firstFlatCurrency(), kDollar) << "the change needs another currency";
    qvx::HeadlessMessages().answer(kNo);
    changeToFirstFlatPrice(0);
    // The page was confirmed, yet after declining both the currency and the prices stay. Changing
    // only one of them would leave 20 and 30 labelled with the wrong currency.
    EXPECT_EQ(listCurrency(7), kDollar);
    EXPECT_EQ(prices(7), (Texts{S(Amount("20")), S(Amount("30"))}));
    EXPECT_EQ(Messages(), Texts{"Sollen die Preise für Preisliste 7 wirklich umgerechnet werden?"});

    qvx::HeadlessMessages().reset();
    qvx::HeadlessMessages().answer(kYes);
    changeToFirstFlatPrice(0);
    EXPECT_EQ(listCurrency(7), firstFlatCurrency());
    // Each price is converted by itself from dollars, the currency stored with the list, to the
    // one of the flat price.
    Currency first = Amount("20"), second = Amount("30");
    first.DoConvert(kDollar, firstFlatCurrency());
    second.DoConvert(kDollar, firstFlatCurrency());
    EXPECT_EQ(prices(7), (Texts{S(first), S(second)}));
    EXPECT_EQ(prices(8), Texts{S(Amount("40"))}) << "another list keeps its prices";
}

TEST_F(PriceLists, DeletingAListDeletesItsPrices)
{
    qvx::ScriptBrowser("PreisListen", [](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.select(0));
        // The answer to the deletion question must be waiting before deleteRow asks it. Row 0 is
        // list 7.
        qvx::BrowseDriver::answer(kYes);
        EXPECT_TRUE(list.deleteRow()) << list.error();
        EXPECT_TRUE(list.close());
    });
    BrowsePreisListen(window(), nullptr);
    EXPECT_TRUE(prices(7).empty());
    EXPECT_EQ(prices(8), Texts{S(Amount("40"))});
}

TEST_F(PriceLists, TheArticlePricesOfAListShowTheArticleBesideTheEntry)
{
    // Has no price in list 7 yet; it is there to be chosen for the new entry further down.
    storeArticle("C-3", 7, false, "Mutter");
    Texts rows;
    qvx::ScriptBrowser("BrArtPreis", [&](qvx::BrowseDriver& list) {
        for (long i = 0; i < list.rowCount(); ++i) rows.push_back(list.cell(i, k::ArtPreisArtNr));
        qvx::ScriptDialog("tArtPreis", [](qvx::DlgDriver& d) {
            EXPECT_EQ(d.text(a::itArtPreisArtName1), "Schraube");
            // This is the article's own flat price, shown for comparison; the entry's price is the
            // 20 that is overwritten with 22,50 below.
            EXPECT_EQ(d.text(a::itArtPreisArtPreis), "4,50");
            EXPECT_TRUE(d.enter(k::ArtPreisPreis, "22,50"));
            Picture(d.window(), "artikelpreis.png", 720, 240);
            EXPECT_TRUE(d.ok()) << d.error();
        });
        EXPECT_TRUE(list.select(0));
        EXPECT_TRUE(list.editRow()) << list.error();
        // A row of an article that no longer exists says so; an entry
        // without article is refused.
        qvx::ScriptDialog("tArtPreis", [](qvx::DlgDriver& d) {
            EXPECT_EQ(d.text(a::itArtPreisArtName1), "(gelöscht)");
            EXPECT_TRUE(d.cancel());
        });
        EXPECT_TRUE(list.select(1));
        list.editRow();  // cancelled
        // A new entry needs its article, chosen from the article list with
        // the article's names.
        qvx::ScriptDialog("tArtPreis", [](qvx::DlgDriver& d) {
            // ok() reports only that the button was pressed. Without an article the page refuses
            // to close, which is why ended() is checked as well.
            EXPECT_TRUE(d.ok());
            EXPECT_FALSE(d.ended());
            qvx::ScriptBrowser("BrArtikel", [](qvx::BrowseDriver& articles) {
                // Searches by article number, so the test does not depend on the order of the
                // article list. Without a match `row` ends one past the last row.
                long row = 0;
                while (row < articles.rowCount() && articles.cell(row, k::ArtNr) != "C-3") ++row;
                EXPECT_TRUE(articles.select(row));
                EXPECT_TRUE(articles.choose());
            });
            // The lookup opens the article list at once, so the script for that list has to be set
            // up first.
            EXPECT_TRUE(d.lookup(k::ArtPreisArtNr)) << d.error();
            EXPECT_EQ(d.text(k::ArtPreisArtNr), "C-3");
            EXPECT_EQ(d.text(k::ArtPreisName1), "Mutter");
            EXPECT_TRUE(d.enter(k::ArtPreisPreis, "1,25"));
            EXPECT_TRUE(d.ok()) << d.error();
        });
        EXPECT_TRUE(list.newRow()) << list.error();
        EXPECT_TRUE(list.close());
    });
    BrowsePreisListe(window(), 7, nullptr);
    EXPECT_EQ(rows, (Texts{"A-1", "B-9"}));
    // In article order: A-1 with its new price, B-9 unchanged because its page was cancelled, and
    // the new C-3.
    EXPECT_EQ(prices(7), (Texts{S(Amount("22.5")), S(Amount("30")), S(Amount("1.25"))}));
    EXPECT_EQ(Messages(), Texts{"Bitte geben Sie eine Datensatznummer an!"});
    // The call returns before any list is opened, so it needs no script.
    EXPECT_EQ(BrowsePreisListe(window(), 99, nullptr), 0) << "a list that does not exist";
}

TEST_F(PriceLists, ThePrintShowsTheListsInTheRangeWithTheirConvertedPrices)
{
    company().frame().global_forms = KONTORA_FORMS;
    // Emptied so that the loop below cannot pick up pages from an earlier print.
    qvx::forms::DefaultRecordingOutput().last = {};
    ktutils::test::PicturedPrint print("preislisten", "ktabf");
    // Through the list's print command: lists 7 to 7, in the first currency.
    qvx::ScriptBrowser("PreisListen", [](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("PrsListenPrint", [](qvx::DlgDriver& d) {
            // Printing the articles is preset, so the entries appear without the script asking for
            // them.
            EXPECT_EQ(d.checked(ids::KtAbf::itPrsListeArtikel), 1);
            // The upper end of 7 keeps list 8 with its price of 40 out of the print.
            EXPECT_TRUE(d.enter(ids::KtAbf::itPrsListeBis, "7"));
            EXPECT_TRUE(d.ok()) << d.error();
        });
        EXPECT_TRUE(list.print()) << list.error();
        EXPECT_TRUE(list.close());
    });
    BrowsePreisListen(window(), nullptr);
    Texts names, articles, amounts;
    // The items are told apart by the field they were printed from, not by their position, so the
    // layout of the form may change.
    for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages)
        for (const auto* item : page.texts()) {
            if (item->source.fieldName == "SchlbezBez") names.push_back(item->text);
            if (item->source.fieldName == "ArtPreisArtNr") articles.push_back(item->text);
            if (item->source.fieldName == "ArtPreisPreis") amounts.push_back(item->text);
        }
    EXPECT_EQ(names, Texts{"Händler"});
    EXPECT_EQ(articles, (Texts{"A-1", "B-9"}));
    int statistics = 0;
    // The print converts to the currency of the statistics, so the expected amount asks for that
    // currency too.
    KtGetAbfStatWaehrung(window(), &statistics);
    Currency first = Amount("20");
    first.DoConvert(kDollar, statistics);
    // Must stop the test on a mismatch, since amounts[0] is read next.
    ASSERT_EQ(amounts.size(), 2u);
    EXPECT_EQ(amounts[0], first.ToStr(2, 1)) << "converted from dollars";

    // The range 1 to 5 holds neither list 7 nor list 8, so nothing is printed and the result is 0
    // with a message.
    EXPECT_EQ(ktabf::PrintPriceLists(window(), {1, 5, true, 0}), 0);
    EXPECT_EQ(Messages(), Texts{"Es sind keine Daten vorhanden!"});
}

}  // namespace
}  // namespace articles::test
