// The quick information: the price calculations on plain values, the
// sales price of a customer's price group or price list, the purchase page
// of a supplier, the refusals of pages without their data (the toolbar
// offers only "Schließen"), and the arguments that do not fit.
#include <string>
#include <utility>
#include <vector>

#include "KtAbf/quick_information.h"
#include "KtAbf/tests/article_test.h"
#include "controls/listview.h"
#include "controls/listview_common.h"
#include "dlg/dlg.h"
#include "dlg/dlg_driver.h"
#include "fixture/company.h"
#include "host/host_dialogs.h"
#include "ids/KtAbf.h"
#include "utils/msgbox.h"

namespace k = ids::KtrWin;
namespace a = ids::KtAbf;

namespace articles::test {
namespace {

using Texts = std::vector<std::string>;
using masterdata::test::Messages;

// The two calculations treat two discounts differently. CalcSalesPrice adds the rates, so 10 and 5
// on 200 give 200 less 15 % = 170, while CalcPurchasePrice takes one after the other and ends at
// 171. Keep both expectations apart when you change either formula.
TEST(QuickInformationPrices, SalesAndPurchaseAmounts)
{
    // The braces below fill SalesPriceInput by position: price, discount, tier rate, quantity,
    // price unit, the tax rate contained in the price, the article's tax rate. Reordering its
    // members would silently change the meaning of each case.
    struct Case {
        const char* what;
        ktabf::SalesPriceInput in;
        const char* net;
    };
    // The first case leaves the price unit at zero and still expects the price of one piece, so
    // zero must not be used as a divisor. In the third case the unit divides: 50 * 30 / 100 = 15.
    // In the fourth the discount comes off before the quantity counts: 20 less 10 % = 18, times 3
    // = 54.
    const Case cases[] = {
        {"tier 5 and discount 10 on 200", {Amount("200"), Amount("10"), Amount("5"), Amount("1"), Currency(), {}, {}},
         "170,0000"},
        {"gross 119 at 19 %", {Amount("119"), {}, {}, Amount("1"), Currency(1), Amount("19"), Amount("7")},
         "100,0000"},
        {"50 per 100, 30 pieces", {Amount("50"), {}, {}, Amount("30"), Amount("100"), {}, {}}, "15,0000"},
        {"group 2: 3 x VK 2 less 10 %", {Amount("20"), Amount("10"), {}, Amount("3"), Currency(1), {}, {}},
         "54,0000"},
    };
    for (const Case& c : cases) EXPECT_EQ(S(ktabf::CalcSalesPrice(c.in).net), c.net) << c.what;
    // The tax contained in the price and the tax added again are separate rates. 119 / 1.19 gives
    // 100 net, and 7 % on that gives 7 tax and 107 gross, not the 119 that went in.
    const ktabf::PriceResult gross =
        ktabf::CalcSalesPrice({Amount("119"), {}, {}, Amount("1"), Currency(1), Amount("19"), Amount("7")});
    EXPECT_EQ(S(gross.vat), "7,0000") << "tax added at the article's rate";
    EXPECT_EQ(S(gross.gross), "107,0000");

    const ktabf::PriceResult purchase =
        ktabf::CalcPurchasePrice(Amount("200"), Amount("1"), Currency(1), Amount("10"), Amount("5"), Amount("19"));
    EXPECT_EQ(S(purchase.net), "171,0000") << "200 - 20 = 180, then 180 - 9";
    // 19 % of 171 is 32.49, so the gross amount is 203.49; the tax is worked out on the discounted
    // price.
    EXPECT_EQ(S(purchase.gross), "203,4900");

    // Groups 1 to 3 choose the flat price of that number, and 503 stands for price list 3. The
    // last three pairs fall back to choice 1: no group, 500 without a list number behind it, and a
    // group between the two ranges.
    for (auto [group, choice] : {std::pair{LONG(1), LONG(1)}, {2, 2}, {3, 3}, {503, 503}, {0, 1}, {500, 1}, {7, 1}})
        EXPECT_EQ(ktabf::PriceChoiceOfGroup(group), choice) << group;
}

// The data shared by the dialog tests. LISTE and OHNE are alike as articles, but only LISTE gets a
// row in price list 3 and a row of supplier K000001, so OHNE serves the cases in which such a row
// is not found. Changing an amount here changes the expected prices in several tests.
class QuickInformation : public ArticleTest {
protected:
    void SetUp() override
    {
        ArticleTest::SetUp();
        // Price list 3 with tiers; tier 5 gives 5 % from 1 piece.
        store("*sSchlbez", [](tagWUXRECORD* r) {
            qvx::SetLongField(r, k::SchlbezTyp, 20);
            qvx::SetLongField(r, k::SchlbezNr, 3);
            SetFieldValue(r, k::SchlbezBez, "Großhandel");
            // The flat price that stands in when the list has no row for an article. For OHNE that
            // is the second one, 80.
            qvx::SetLongField(r, k::SchlbezDefPreis, 2);
            qvx::SetLongField(r, k::SchlbezPrsLstWaehrungIdx, qvx::fixture::kDollar);
            qvx::SetLongField(r, k::SchlbezFlag1, 1);
        });
        store("*PrsStaff", [](tagWUXRECORD* r) {
            qvx::SetLongField(r, k::PrsStaffNr, 5);
            SetFieldValue(r, k::PrsStaffBez, "Fünf");
            // Quantity and rate of a tier belong together by their index. The setter takes the
            // address of a value inside a temporary, which lives only until the end of this
            // statement, so the pointer is good for this one call.
            SetVectorFieldValue(r, k::PrsStaffMenge, 0, &Amount("1").Cy());
            SetVectorFieldValue(r, k::PrsStaffRabatt, 0, &Amount("5").Cy());
        });
        for (const char* number : {"LISTE", "OHNE"}) {
            store("*sArtikel", [&](tagWUXRECORD* r) {
                SetFieldValue(r, k::ArtNr, number);
                SetFieldValue(r, k::ArtName1, "Ventil");
                qvx::SetLongField(r, k::ArtRabattStaffel, 5);
                // Index 0 is flat price 1 and index 1 is flat price 2. The two amounts differ, so
                // a choice that is off by one shows up as 99 instead of 80.
                SetVectorFieldValue(r, k::ArtVkPreis, 0, &Amount("99").Cy());
                SetVectorFieldValue(r, k::ArtVkPreis, 1, &Amount("80").Cy());
                SetVectorFieldValue(r, k::ArtVkRabatt, 1, &Amount("2").Cy());
            });
        }
        // The row that makes LISTE an article of list 3. Its price of 200 and its discount of 10 %
        // replace the article's own flat prices and discounts when the list is chosen.
        store("*ArtPreis", [](tagWUXRECORD* r) {
            qvx::SetLongField(r, k::ArtPreisListe, 3);
            SetFieldValue(r, k::ArtPreisArtNr, "LISTE");
            qvx::SetMoneyField(r, k::ArtPreisPreis, Amount("200"));
            qvx::SetMoneyField(r, k::ArtPreisRabatt, Amount("10"));
        });
        // The price group 503 is what ties this customer to list 3. The supplier gets group 0.
        storePerson("D000503", 'D', 503);
        storePerson("K000001", 'K', 0);
        store("*ArtLief", [](tagWUXRECORD* r) {
            SetFieldValue(r, k::ArtLiefArtNr, "LISTE");
            SetFieldValue(r, k::ArtLiefLiefNr, "K000001");
            qvx::SetMoneyField(r, k::ArtLiefEKPreis, Amount("200"));
            qvx::SetMoneyField(r, k::ArtLiefRabatt, Amount("10"));
            // The discount group is only a name here. Its rate is found through supplier and group
            // together, so both values must match those of the ABFRabat row below.
            SetFieldValue(r, k::ArtRabattGrp, "G1");
        });
        store("*ABFRabat", [](tagWUXRECORD* r) {
            SetFieldValue(r, k::RGrLieferant, "K000001");
            SetFieldValue(r, k::RGrNr, "G1");
            qvx::SetMoneyField(r, k::RGrSatz, Amount("5"));
        });
    }
    // Customers and suppliers share one table and differ by the kind letter, which is also the
    // first letter of the account numbers used here.
    void storePerson(const char* number, char kind, LONG priceGroup)
    {
        store("*sPersKto", [&](tagWUXRECORD* r) {
            SetFieldValue(r, k::PersKtoNummer, number);
            // The kind is handed over as the address of a single character with no terminator
            // behind it, so this form suits a one-character field and not a text field.
            SetFieldValue(r, k::PersKtoArt, &kind);
            SetFieldValue(r, k::PersKtoKurzbez, "PARTNER");
            qvx::SetLongField(r, k::PersKtoPreisGruppe, priceGroup);
        });
    }
};

TEST_F(QuickInformation, ACustomerOfPriceGroup503BuysFromList3)
{
    // The script has to be registered before PreisSchnellauskunft opens the dialog further down.
    // It ends the dialog itself with cancel.
    qvx::ScriptDialog("Schnellauskunft", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(a::itAKKurzbez), "PARTNER");
        EXPECT_TRUE(d.selectPage(3));
        // The customer's group alone must have set the choice to the price list; the script has
        // not clicked anything yet.
        EXPECT_EQ(d.checked(a::itAKWahlListe), 1);
        EXPECT_EQ(d.checked(a::itAKWahl1), 0);
        EXPECT_EQ(d.text(a::itAKListenPreis), "200,00");
        EXPECT_EQ(d.text(a::itAKListenWaehrung), "USD");
        EXPECT_EQ(d.text(a::itAKStaffel), "5,00");
        // The rates are added: 200 less 15 % = 170. Taken one after the other they would give 171.
        EXPECT_EQ(d.text(a::itAKNetto), "170,00") << "tier 5 % and discount 10 % on 200,00";
        EXPECT_TRUE(d.enter(a::itAKMenge, "2"));
        // The net amount is for the whole quantity, 2 * 170, and follows the entry without another
        // click.
        EXPECT_EQ(d.text(a::itAKNetto), "340,00");
        // The second flat price: 80 less 2 %, no tiers for the flat prices.
        EXPECT_TRUE(d.click(a::itAKWahl2));
        // The quantity of 2 is still in force: 80 less 2 % = 78.40, times 2 = 156.80. With the
        // tier's 5 % the amount would be lower.
        EXPECT_EQ(d.text(a::itAKNetto), "156,80");
        Picture(d.window(), "schnellauskunft_preise.png");
        EXPECT_TRUE(d.cancel());
    });
    PreisSchnellauskunft(window(), "D000503", nullptr, "LISTE", TRUE);
}

// The partner's account number is typed key by key, its kind letter
// first: a customer in the sales information, a supplier in purchasing.
TEST_F(QuickInformation, ThePartnersNumberIsTypedWithItsLetter)
{
    // One round for each side. The flag decides which kind of partner the dialog accepts, so flag
    // and number must be changed together.
    for (const auto& [sales, number] : {std::pair{TRUE, "D000503"}, std::pair{FALSE, "K000001"}}) {
        // The number is captured by an initializer because a name from a structured binding cannot
        // be captured directly before C++20.
        qvx::ScriptDialog("Schnellauskunft", [number = number](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.enter(a::itAKPerson, number)) << d.error();
            EXPECT_EQ(d.text(a::itAKPerson), number);
            EXPECT_EQ(d.text(a::itAKKurzbez), "PARTNER") << number;
            EXPECT_TRUE(d.enabled(a::itAKPersonNotiz)) << number;
            EXPECT_TRUE(d.cancel());
        });
        // No partner is passed, so the field starts empty and the short name can only come from
        // the typed number.
        PreisSchnellauskunft(window(), nullptr, nullptr, "LISTE", sales);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(QuickInformation, AnArticleWithoutAListRowTakesTheListsStandardPrice)
{
    qvx::ScriptDialog("Schnellauskunft", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(3));
        EXPECT_EQ(d.text(a::itAKListenPreis), "80,00") << "flat price 2, the list's standard";
        // The list's tier still applies although the price is a flat one: 2 % and 5 % make 7 %,
        // and 80 less 5.60 is 74.40. Choosing flat price 2 directly leaves the tier out and gives
        // 78.40 for one piece.
        EXPECT_EQ(d.text(a::itAKNetto), "74,40") << "80 less 2 % and the tier's 5 %";
        EXPECT_TRUE(d.cancel());
    });
    PreisSchnellauskunft(window(), "D000503", nullptr, "OHNE", TRUE);
}

TEST_F(QuickInformation, PagesRefuseWithoutTheirData)
{
    qvx::ScriptDialog("Schnellauskunft", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.toolbarCommands(), std::vector<WORD>{IDCANCEL}) << "the print command is hidden";
        for (int page : {1, 2, 4}) {
            // selectPage reports success even when the page refuses, so the refusal is seen only
            // in the page number staying at 0.
            EXPECT_TRUE(d.selectPage(page));
            EXPECT_EQ(d.page(), 0) << page;
        }
        EXPECT_TRUE(d.selectPage(5));
        EXPECT_EQ(d.page(), 5) << "the availability needs the article only";
        // Back to page 0 before the article is cleared, since a refused change leaves the dialog
        // on the page it was on and the check below expects 0.
        EXPECT_TRUE(d.selectPage(0));
        EXPECT_TRUE(d.enter(a::itAKArtikel, ""));
        EXPECT_TRUE(d.selectPage(3));
        EXPECT_EQ(d.page(), 0);
        EXPECT_TRUE(d.cancel());
    });
    PreisSchnellauskunft(window(), nullptr, nullptr, "LISTE", TRUE);
    // One message for each of the pages 1, 2 and 4, in the order they were tried, then the one for
    // page 3 without an article. Page 5 adds none.
    EXPECT_EQ(Messages(), (Texts{"Bitte geben Sie einen Kunden an!", "Bitte geben Sie einen Kunden an!",
                                 "Bitte geben Sie einen Kunden an!", "Bitte geben Sie einen Artikel an!"}));
}

TEST_F(QuickInformation, TheSuppliersPurchasePrice)
{
    qvx::ScriptDialog("Schnellauskunft", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(3));
        EXPECT_EQ(d.text(a::itAKRabattGruppe), "G1");
        // 200 less 10 % = 180, and 180 less 5 % = 171. Adding the rates, as the sales side does,
        // would give 170.
        EXPECT_EQ(d.text(a::itAKLiefNetto), "171,00") << "10 % and then the group's 5 %";
        EXPECT_TRUE(d.selectPage(0));
        // OHNE exists as an article but has no ArtLief row, so the refusal comes from the missing
        // delivery and not from an unknown number.
        EXPECT_TRUE(d.enter(a::itAKArtikel, "OHNE"));
        EXPECT_TRUE(d.selectPage(3));
        EXPECT_EQ(d.page(), 0) << "the supplier does not deliver it";
        EXPECT_TRUE(d.cancel());
    });
    PreisSchnellauskunft(window(), nullptr, "K000001", "LISTE", FALSE);
    EXPECT_EQ(Messages(), (Texts{"Der Artikel wird vom gewählten Lieferanten nicht geliefert."}));
}

// The lines of a list view of a page.
Texts listLines(HWND dialog, int page, WORD item)
{
    // The list belongs to the dialog of its page, not to the outer dialog, so the page's window is
    // fetched first.
    HWND list = DlgGetItem(DlgMultiGetDlg(dialog, page), item);
    Texts lines;
    for (LONG row = 0; row < ListViewGetItemCount(list); ++row) {
        // The buffer starts empty for each row, so no text can be carried over from the row
        // before. The columns of a row arrive in one string, separated by tabs.
        char text[256] = "";
        ListViewGetItemText(list, int(row), text, sizeof text);
        lines.push_back(text);
    }
    return lines;
}

// A line of a page's list view clicked with the mouse.
void clickLine(HWND dialog, int page, WORD item, int row)
{
    HWND list = DlgGetItem(DlgMultiGetDlg(dialog, page), item);
    // Each row is deselected first, so that the clicked row ends up as the only selected one.
    for (LONG r = 0; r < ListViewGetItemCount(list); ++r) ListViewSetClearSel(list, int(r), FALSE);
    ListViewSetCurSel(list, row);
    // Selecting a row is not yet a click; the page learns of it through this notification, which
    // therefore has to come after the selection.
    qvx::SendNotify(list, item, qvx::NM_CLICK);
}

// The note buttons work only on a loaded partner or article and write a
// confirmed note back at once; a cancelled editor changes nothing.
TEST_F(QuickInformation, TheNotesOfPartnerAndArticle)
{
    // The recorded editors do not belong to the fixture. Starting from a reset keeps calls of
    // other tests out of the count of three below.
    qvx::HeadlessHostDialogs().reset();
    qvx::ScriptDialog("Schnellauskunft", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enabled(a::itAKPersonNotiz));
        EXPECT_FALSE(d.enabled(a::itAKArtikelNotiz)) << "no article yet";
        // The answer must be waiting before the click, because the click opens the editor.
        qvx::HeadlessHostDialogs().answerEdit("Ruft nur vormittags an");
        EXPECT_TRUE(d.click(a::itAKPersonNotiz));
        EXPECT_TRUE(d.enter(a::itAKArtikel, "LISTE"));
        EXPECT_TRUE(d.enabled(a::itAKArtikelNotiz));
        Picture(d.window(), "schnellauskunft_daten.png", 720, 400);
        // The cancelled editor is recorded like a confirmed one, so it counts as the second of the
        // three edits.
        qvx::HeadlessHostDialogs().cancelEdit();
        EXPECT_TRUE(d.click(a::itAKArtikelNotiz));
        qvx::HeadlessHostDialogs().answerEdit("Nur in Kartons zu 10");
        EXPECT_TRUE(d.click(a::itAKArtikelNotiz));
        EXPECT_TRUE(d.enter(a::itAKPerson, ""));
        EXPECT_FALSE(d.enabled(a::itAKPersonNotiz)) << "no customer";
        EXPECT_TRUE(d.cancel());
    });
    PreisSchnellauskunft(window(), "D000503", nullptr, nullptr, TRUE);
    const auto edits = qvx::HeadlessHostDialogs().edits();
    ASSERT_EQ(edits.size(), 3u);
    EXPECT_EQ(edits[0].request.title, "Kunden-Notiz bearbeiten");
    EXPECT_EQ(edits[1].request.title, "Artikel-Notiz bearbeiten");
    // The dialog was left with cancel, so finding the notes in the tables shows that they were
    // written when the editor was confirmed and not when the dialog closed.
    qvx::RecordPtr person = open("*sPersKto", 3);
    SetFieldValue(person.get(), k::PersKtoNummer, "D000503");
    ASSERT_TRUE(dbFind(person.get(), k::PersKtoNummer));
    EXPECT_NE(qvx::TextField(person.get(), k::PersKtoNotiz).find("Ruft nur vormittags an"), std::string::npos);
    qvx::RecordPtr article = open("*sArtikel", 3);
    SetFieldValue(article.get(), k::ArtNr, "LISTE");
    ASSERT_TRUE(dbFind(article.get(), k::ArtNr));
    EXPECT_NE(qvx::TextField(article.get(), k::ArtMemo).find("Nur in Kartons zu 10"), std::string::npos);
}

TEST_F(QuickInformation, TurnoverAndOpenOrdersOfTheSupplier)
{
    // The third row lies on 20 March, after the end of the range entered below, and must stay out
    // of list and total. WEG has a turnover but no article record.
    for (const auto& row : {std::tuple{"LISTE", 3, "100"}, {"WEG", 4, "50"}, {"LISTE", 20, "7"}}) {
        const char* article = std::get<0>(row);
        const int day = std::get<1>(row);
        const char* amount = std::get<2>(row);
        store("*BestStat", [&](tagWUXRECORD* r) {
            SetFieldValue(r, k::BestStatLiefNr, "K000001");
            SetFieldValue(r, k::BestStatArtNr, article);
            const tagKDATE date{BYTE(day), 3, 2026};
            SetFieldValue(r, k::BestStatDatum, &date);
            qvx::SetMoneyField(r, k::BestStatMenge, Amount("2"));
            qvx::SetMoneyField(r, k::BestStatUmsatz, Amount(amount));
        });
    }
    // B-2 is stored before B-1, yet the test expects B-1 in the first line, so the order of
    // storing must not show. B-3 is marked as delivered.
    for (const auto& order : {std::pair{"B-2", 0}, {"B-1", 0}, {"B-3", 1}}) {
        const char* number = order.first;
        const int delivered = order.second;
        store("*BestDok", [&](tagWUXRECORD* r) {
            SetFieldValue(r, k::BestDocErfNr, number);
            SetFieldValue(r, k::BestDocLiefNr, "K000001");
            qvx::SetLongField(r, k::BestDocOptGeliefert, delivered);
            qvx::SetMoneyField(r, k::BestDocSumme, Amount("10"));
            const tagKDATE date{1, 3, 2026};
            SetFieldValue(r, k::BestDocDatum, &date);
        });
    }
    qvx::ScriptDialog("Schnellauskunft", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(0));
        // The dialog was opened with LISTE. The field is emptied so that the turnover covers the
        // other article numbers as well, WEG among them.
        EXPECT_TRUE(d.enter(a::itAKArtikel, ""));
        EXPECT_TRUE(d.selectPage(1));
        EXPECT_TRUE(d.enter(a::itAKVon, "01.03.2026"));
        EXPECT_TRUE(d.enter(a::itAKBis, "10.03.2026"));
        // The quantity of LISTE is shown with the article's decimals, here none, while WEG has no
        // record to take them from and shows two. The total is 100 + 50 = 150; the row of 20 March
        // would make it 157.
        EXPECT_EQ(listLines(d.window(), 1, a::itAKUmsatz),
                  (Texts{"03.03.2026\tLISTE\tVentil\t2\t100,00", "04.03.2026\tWEG\t(gelöscht)\t2,00\t50,00",
                         "\t\t\t\t----------", "\t\t\t\t150,00"}));
        EXPECT_TRUE(d.selectPage(4));
        const Texts orders = listLines(d.window(), 4, a::itAKOffeneBestellungen);
        // On failure this returns from the script at once, which keeps the access to the first
        // line below from reading an empty list.
        ASSERT_EQ(orders.size(), 2u) << "the delivered order is left out";
        EXPECT_EQ(orders[0].substr(0, 4), "B-1\t");
        // An order gone meanwhile is told.
        ListViewInsertItem(DlgGetItem(DlgMultiGetDlg(d.window(), 4), a::itAKOffeneBestellungen), 2, "B-9\t", 0);
        // Row 2 is the line just added behind B-1 and B-2. No order B-9 is stored, so the click
        // ends in the message checked after the dialog.
        clickLine(d.window(), 4, a::itAKOffeneBestellungen, 2);
        EXPECT_TRUE(d.cancel());
    });
    PreisSchnellauskunft(window(), nullptr, "K000001", "LISTE", FALSE);
    EXPECT_EQ(Messages(), (Texts{"Für dieses Dokument sind keine\nInformationen mehr verfügbar."}));
}

TEST_F(QuickInformation, ArgumentsThatDoNotFitOpenNothing)
{
    // No script is registered, because no dialog may open. The three calls are a supplier in the
    // sales information, a customer in purchasing, and both partners at once. Each returns 0
    // without a message.
    EXPECT_EQ(PreisSchnellauskunft(window(), nullptr, "K000001", nullptr, TRUE), 0);
    EXPECT_EQ(PreisSchnellauskunft(window(), "D000503", nullptr, nullptr, FALSE), 0);
    EXPECT_EQ(PreisSchnellauskunft(window(), "D000503", "K000001", nullptr, TRUE), 0);
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace articles::test
