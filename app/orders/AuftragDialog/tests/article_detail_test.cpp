// The article detail dialog: how its price items follow a typed one, as a
// table, then the dialog on an article row of the window as the user
// drives it.
#include <gtest/gtest.h>

#include <string>

#include "AuftragDialog/article_detail_rules.h"
#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/tests/window_support.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/tests/document_articles.h"
#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "ids/Abf.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace auftragdlg::article_detail_test {
namespace {

namespace k = ids::KtrWin;
namespace t = ids::AuftragDialog;
namespace c = ids::Abf;
using test::Money;

// Serves two ends: DetailItemTyped gets it as the rounding for its amounts, and the table test
// uses it to compare a computed rate at two decimals.
Currency Cents(const Currency& amount)
{
    Currency rounded = amount;
    rounded.Round(2, 0, 1);
    return rounded;
}

TEST(DetailPrices, ATypedItemMovesTheOthersOnlyWhenItSaysSomethingNew)
{
    // Each case holds the items as they stand with the newly typed one already in place, then the
    // items expected after the call. In "a new total" 40 / 3 is cut to 13,33, and the total is
    // then rebuilt from that price as 39,99, so the typed 40 does not survive.
    const struct {
        const char* what;
        WORD field;
        const char *price, *quantity, *total, *rate, *amount, *divisor;  // as typed
        DetailChange change;
        const char *newPrice, *newTotal, *newRate, *newAmount, *newEnd;
        // Bit 1 marks a price set by hand, bit 2 a discount set by hand. An amount on a total of 0
        // sets neither, since no rate can be derived from it.
        LONG manual;
    } cases[] = {
        {"the same total again", k::ABFPosGPreis, "12,5", "3", "37,5", "0", "0", "", DetailChange::kNothing, "12,5",
         "37,5", "0", "0", "0", 0},
        {"a new total: price to cents", k::ABFPosGPreis, "12,5", "3", "40", "0", "0", "", DetailChange::kPriceByHand,
         "13,33", "39,99", "0", "0", "39,99", 1},
        {"the same price again", k::ABFPosEPreis, "12,5", "3", "37,5", "0", "0", "", DetailChange::kNothing, "12,5",
         "37,5", "0", "0", "0", 0},
        {"a new price and the discount anew", k::ABFPosEPreis, "10", "3", "37,5", "10", "-3,75", "",
         DetailChange::kPriceByHand, "10", "30", "10", "-3", "27", 1},
        {"a rate", k::ABFPosRabattSatz, "12,5", "3", "37,5", "10", "0", "", DetailChange::kItems, "12,5", "37,5", "10",
         "-3,75", "33,75", 2},
        {"a positive amount", k::ABFPosRabatt, "12,5", "4", "50", "0", "5", "", DetailChange::kItems, "12,5", "50",
         "10", "-5", "45", 2},
        {"an amount on a total of 0 keeps the rate", k::ABFPosRabatt, "0", "3", "0", "7", "5", "", DetailChange::kItems,
         "0", "0", "7", "-5", "0", 0},
        {"a price per 100 units", k::ABFPosEPreis, "300", "10", "25", "0", "0", "100", DetailChange::kPriceByHand,
         "300", "30", "0", "0", "30", 1},
        {"a total at quantity 0 counts one", k::ABFPosGPreis, "0", "0", "20", "0", "0", "", DetailChange::kPriceByHand,
         "20", "20", "0", "0", "20", 1},
    };
    for (const auto& x : cases) {
        // The end amount and the manual bits start at zero, so whatever they hold afterwards was
        // set by the call under test.
        DetailPrices v{Money(x.price), Money(x.quantity), Money(x.total), Money(x.rate), Money(x.amount), {}, 0};
        // A case without a divisor passes zero, and the total is then plain price times quantity.
        // With 100 the price counts per hundred: 300 x 10 / 100 = 30.
        const Currency divisor = *x.divisor ? Money(x.divisor) : Currency();
        EXPECT_EQ(DetailItemTyped(x.field, v, divisor, 2, Cents), x.change) << x.what;
        EXPECT_EQ(v.price, Money(x.newPrice)) << x.what;
        EXPECT_EQ(v.total, Money(x.newTotal)) << x.what;
        EXPECT_EQ(Cents(v.rate), Money(x.newRate)) << x.what;
        EXPECT_EQ(v.amount, Money(x.newAmount)) << x.what;
        // When nothing changes the end amount is not compared; the 0 in those cases is only a
        // filler.
        if (x.change != DetailChange::kNothing) {
            EXPECT_EQ(v.end, Money(x.newEnd)) << x.what;
        }
        EXPECT_EQ(v.manual, x.manual) << x.what;
    }
}

// The items 12,5 and 37,5 stand for three pieces. Quantity 3 therefore changes nothing, while 4 no
// longer fits them and asks for a new price.
TEST(DetailPrices, AQuantityAsksForANewPriceOnlyWhenItDiffersFromTheItems)
{
    DetailPrices v{Money("12,5"), Money("3"), Money("37,5"), {}, {}, {}, 0};
    EXPECT_EQ(DetailItemTyped(k::ABFPosMengeStr, v, Currency(), 2, Cents), DetailChange::kNothing);
    v.quantity = Money("4");
    EXPECT_EQ(DetailItemTyped(k::ABFPosMengeStr, v, Currency(), 2, Cents), DetailChange::kReprice);
    v.price = Currency();
    EXPECT_EQ(DetailItemTyped(k::ABFPosMengeStr, v, Currency(), 2, Cents), DetailChange::kNothing)
        << "without a price nothing is found anew";
    // The alternative quantity is divided by the factor and rounded to the given decimals: 10 /
    // 2,5 = 4, and 10 / 3 at one decimal is 3,3.
    EXPECT_EQ(QuantityOfAlternative(Money("10"), Money("2,5"), 2), Money("4"));
    EXPECT_EQ(QuantityOfAlternative(Money("10"), Money("3"), 1), Money("3,3"));
    // An inclusive price is freed of its tax, 119 x 100 / 119 = 100; with the flag off the price
    // passes through unchanged.
    EXPECT_EQ(NetPrice(Money("119"), Money("19"), true), Money("100"));
    EXPECT_EQ(NetPrice(Money("119"), Money("19"), false), Money("119"));
}

constexpr char kTitle[] = "Artikeldetails";

// Drives the dialog on row 0 of a real document window. A test first builds the document, then
// queues a script for the dialog, and only then opens it with edit() or the window's command,
// because the script runs while the dialog is open.
class ArticleDetail : public test::WindowTest {
protected:
    // A new document of the kind with the article typed into its first row
    // with three pieces.
    void newDocumentWithArticle(UINT id)
    {
        // The customer comes first, so the new document is made for them; the article goes in
        // before the quantity, which then applies to a row that already has its price.
        chooseCustomer(ktabf2::test::kCustomer);
        ASSERT_EQ(command(id), 1);
        qvx::DlgDriver d = driver();
        ASSERT_TRUE(d.enterCell(t::itPositions, 0, k::ABFPosArtNr, ktabf2::test::kArticle)) << d.error();
        ASSERT_TRUE(d.enterCell(t::itPositions, 0, k::ABFPosMengeStr, "3")) << d.error();
    }
    // The record is made on the first call and refilled from row 0 on each later one. The fixture
    // owns it, so callers must not free it, and a pointer kept from an earlier call sees the newer
    // contents.
    tagWUXRECORD* row()
    {
        if (!row_) row_.reset(CreateDuplicateRecord(Win().posWorkRec.get()));
        EXPECT_TRUE(ReadPosRow(0, row_.get()));
        return row_.get();
    }
    // Returns the dialog's result, 1 after OK and 0 after Cancel. The row is read afresh just
    // before the dialog opens, so a second edit() starts from what the first one left.
    LONG edit() { return ArticleDetailDlg(appWindow(), row(), 0); }

private:
    qvx::RecordPtr row_;
};

TEST_F(ArticleDetail, OkWritesTheTypedPricesIntoTheRowCancelLeavesIt)
{
    newDocumentWithArticle(c::cmdDateiNeu_Rechnung);
    // Total 40 over three pieces gives the price 13,33. The discount is typed as a positive 2 and
    // must be stored as -2.
    qvx::ScriptDialog(kTitle, [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.pageCount(), 3) << "an invoice with delivery is an order too: the calculation page";
        EXPECT_EQ(d.text(k::ABFPosArtNr), ktabf2::test::kArticle);
        EXPECT_TRUE(d.selectPage(1));
        EXPECT_TRUE(d.enter(k::ABFPosGPreis, "40")) << d.error();
        EXPECT_TRUE(d.enter(k::ABFPosRabatt, "2")) << d.error();
        EXPECT_TRUE(d.ok());
    });
    ASSERT_EQ(edit(), 1);
    // row() reads the window's row again, so the checks below look at the row and not at the
    // dialog's fields.
    tagWUXRECORD* r = row();
    EXPECT_EQ(qvx::MoneyField(r, k::ABFPosEPreis), Money("13,33"));
    EXPECT_EQ(qvx::MoneyField(r, k::ABFPosRabatt), Money("-2"));
    EXPECT_EQ(qvx::LongField(r, k::ABFPosManuell) & 3, 3) << "price and discount by hand";

    // Cancel after another article was entered: the row stays as it was.
    ktabf2::test::StoreArticle(window(), "KABEL-20", "Kabel 20 m", Currency(22));
    // The name is checked before Cancel to prove that the second article really was loaded in the
    // dialog; otherwise an unchanged row would prove nothing.
    qvx::ScriptDialog(kTitle, [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(k::ABFPosArtNr, "KABEL-20")) << d.error();
        EXPECT_EQ(d.text(k::ABFPosName1), "Kabel 20 m");
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(edit(), 0);
    EXPECT_EQ(qvx::TextField(row(), k::ABFPosArtNr), ktabf2::test::kArticle);
    EXPECT_EQ(qvx::MoneyField(row(), k::ABFPosEPreis), Money("13,33"));
}

TEST_F(ArticleDetail, AnUnknownNumberOnlyTellsAndTheRowKeepsItsArticle)
{
    newDocumentWithArticle(c::cmdDateiNeu_Lieferschein);
    // Typing pieces into a delivery note can itself bring stock warnings. They are cleared here
    // because the list of messages is compared in full at the end.
    qvx::HeadlessMessages().reset();
    qvx::ScriptDialog(kTitle, [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(k::ABFPosArtNr, "GIBTSNICHT")) << d.error();
        // The name of the article already on the row still stands after the failed entry, so OK
        // has a valid article to keep.
        EXPECT_EQ(d.text(k::ABFPosName1), "Kabel 10 m");
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(edit(), 1);
    EXPECT_EQ(qvx::fixture::ShownTexts(), std::vector<std::string>{"Artikel GIBTSNICHT nicht vorhanden. Anlegen?"});
    EXPECT_EQ(qvx::TextField(row(), k::ABFPosArtNr), ktabf2::test::kArticle);
}

TEST_F(ArticleDetail, AManualRowShowsNeitherGroupNorPriceBasis)
{
    newDocumentWithArticle(c::cmdDateiNeu_Angebot);
    // An unknown article number brings up this question; answering it with the manual button turns
    // the row into a manual one. The script must be queued before the number is typed.
    qvx::ScriptDialog("ARTIKELNICHTDA", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.click(t::itNichtDaManuell)); });
    ASSERT_TRUE(driver().enterCell(t::itPositions, 0, k::ABFPosArtNr, "FREI"));
    // Everything the dialog hides below depends on this row kind, so the test stops here if the
    // row did not become manual.
    ASSERT_EQ(PosRowKind(0), ktabf2::pos_type::kManuell);
    qvx::ScriptDialog(kTitle, [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.pageCount(), 2) << "no calculation page, though an offer";
        EXPECT_FALSE(d.visible(k::ABFPosArtGrp));
        EXPECT_TRUE(d.selectPage(1));
        EXPECT_FALSE(d.visible(k::ABFPosPreisBasis));
        EXPECT_TRUE(d.visible(k::ABFPosEPreis));
        EXPECT_FALSE(d.visible(k::ABFPosAltMengeStr));
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(edit(), 0);
}

// The details command of the window opens the dialog on the current row;
// after OK the row is recomputed from its price and reaches the totals.
TEST_F(ArticleDetail, TheDetailsCommandRecomputesTheRowFromTheDialogsPrice)
{
    newDocumentWithArticle(c::cmdDateiNeu_Angebot);
    qvx::ScriptDialog(kTitle, [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(1));
        EXPECT_TRUE(d.enter(k::ABFPosEPreis, "10")) << d.error();
        EXPECT_TRUE(d.ok());
    });
    // Runs through the window's command instead of edit(), since the recomputation after OK
    // belongs to the window: 10 x 3 pieces = 30.
    ASSERT_EQ(command(c::cmdBearbeitenDetail), 1);
    EXPECT_EQ(driver().cellText(t::itPositions, 0, k::ABFPosGPreis), "30,00");
    EXPECT_EQ(qvx::MoneyField(row(), t::ABFPosSummeAlt), Money("30")) << "the booked value follows";
    EXPECT_EQ(qvx::LongField(row(), k::ABFPosManuell) & 1, 1);
}

// The calculation page of an offer row priced by the first flat price:
// purchase price 8, three pieces at 12,50, tax 19 %.
TEST_F(ArticleDetail, TheCalculationPageShowsValueAddedAndFollowsATypedPurchasePrice)
{
    // This test stores its own article because value added needs a known purchase price.
    ktabf2::test::StoreArticle(window(), "LEUCHTE", "Leuchte", Money("12,5"), 0,
                               [](tagWUXRECORD* r) { qvx::SetMoneyField(r, k::ArtEkQuer, Money("8")); });
    chooseCustomer(ktabf2::test::kCustomer);
    ASSERT_EQ(command(c::cmdDateiNeu_Angebot), 1);
    ASSERT_TRUE(driver().enterCell(t::itPositions, 0, k::ABFPosArtNr, "LEUCHTE"));
    ASSERT_TRUE(driver().enterCell(t::itPositions, 0, k::ABFPosMengeStr, "3"));
    // Row numbers in the calculation table, used together with the column for the new or the first
    // computed values. Row 0 is the purchase price that is typed below.
    enum { kUnitPrice = 7, kTotal = 8, kTax = 10, kValueAdded = 11 };
    qvx::ScriptDialog(kTitle, [](qvx::DlgDriver& d) {
        ASSERT_EQ(d.pageCount(), 3);
        EXPECT_TRUE(d.selectPage(1));
        EXPECT_FALSE(d.visible(k::ABFPosPreisBasis)) << "the basis is chosen on the calculation page";
        EXPECT_TRUE(d.selectPage(2));
        EXPECT_EQ(d.cellText(t::itArtKalkZahlen, kUnitPrice, t::takNeu), "12,50");
        EXPECT_EQ(d.cellText(t::itArtKalkZahlen, kTotal, t::takNeu), "37,50");
        // The total with tax: 37,50 x 1,19 = 44,625, rounded to 44,63.
        EXPECT_EQ(d.cellText(t::itArtKalkZahlen, kTax, t::takNeu), "44,63");
        // Value added is the net total less the purchase price of all pieces: 37,50 - 3 x 8 =
        // 13,50. With 10 typed it falls to 37,50 - 30 = 7,50.
        EXPECT_EQ(d.cellText(t::itArtKalkZahlen, kValueAdded, t::takNeu), "13,50");
        EXPECT_TRUE(d.enterCell(t::itArtKalkZahlen, 0, t::takNeu, "10")) << d.error();
        EXPECT_EQ(d.cellText(t::itArtKalkZahlen, kValueAdded, t::takNeu), "7,50");
        EXPECT_EQ(d.cellText(t::itArtKalkZahlen, kValueAdded, t::takAlt), "13,50") << "the first computation stays";
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(edit(), 0);
    EXPECT_EQ(qvx::MoneyField(row(), k::ABFPosEkPreis), Money("8")) << "Cancel keeps the purchase price";
    EXPECT_TRUE(HeaderOnCalcPage()) << "the next dialog opens on the calculation page";
    // The remembered page outlives the dialog, so it is put back to keep later tests from opening
    // on the calculation page.
    SetHeaderOnCalcPage(false);
}

}  // namespace
}  // namespace auftragdlg::article_detail_test
