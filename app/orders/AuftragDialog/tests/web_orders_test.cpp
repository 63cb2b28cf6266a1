// Web-shop orders: the shop's answer read into orders (entities, values that
// carry over, bounds), the id range and keywords of a download, and through
// the download window driven headless on the wizard company of the window
// tests: two orders fetched, kept masked, listed, turned into a found and a
// created customer with their sales orders, fetched again, deleted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AuftragDialog/tests/window_support.h"
#include "AuftragDialog/web_orders.h"
#include "KtUtils/context.h"
#include "controls/listview.h"
#include "db/db.h"
#include "utils/files.h"
#include "wux/field_values.h"

namespace web_orders_test {
namespace {

using namespace auftragdlg;
using namespace auftragdlg::weborders;
namespace k = ids::KtrWin;
namespace s = ids::AuftragDialog;
namespace c = ids::Abf;

// Two orders as the shop writes them: a gross one of the customer D000001
// (an ampersand entity in the name, 2 x 119,00 at 19 %, invoice) and a net
// one of a new customer paying by card, without shipping cost.
std::string twoOrders(int year)
{
    // The year comes from the caller so that the window tests can date the orders in the year of
    // their company; the card's expiry is set two years after it.
    const std::string date = std::to_string(year) + "-03-02";
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<ORDERS><ORDER>
 <ORDER_NUMBER>000000-56</ORDER_NUMBER><COMMENTS>Bitte vormittags liefern</COMMENTS>
 <CREATION_DATE>)" + date + R"(</CREATION_DATE><CREATION_TIME>10:15:30.250</CREATION_TIME>
 <CURRENCY>EUR</CURRENCY><NET_BILLING>0</NET_BILLING><CUSTOMER_REF_NUMBER>D000001</CUSTOMER_REF_NUMBER>
 <PAYMENT_DESCRIPTION kind="INVOICE"><PAYMENT_VALUE>verloren</PAYMENT_VALUE>
  <PAYMENT_VALUE name="PAYMENT_METHOD">Rechnung</PAYMENT_VALUE></PAYMENT_DESCRIPTION>
 <SHIPPING_METHOD>Post</SHIPPING_METHOD><SHIPPING_COST>5.95</SHIPPING_COST>
 <SHIPPING_TAX_RATE>19</SHIPPING_TAX_RATE><SHIPPING_TAX>0.95</SHIPPING_TAX><SHIPPING_TAX_CLASS>1</SHIPPING_TAX_CLASS>
 <BILLING_ADDRESS><NAME>Elektro Huber &amp; Söhne</NAME><STREET>Hauptstr. 1</STREET><ZIP>93047</ZIP>
  <CITY>Regensburg</CITY><COUNTRY></COUNTRY></BILLING_ADDRESS>
 <SHIPPING_ADDRESS><NAME>Lager Huber</NAME><CITY>Straubing</CITY></SHIPPING_ADDRESS>
 <ORDERITEMS><ITEM><PRODUCT_NR>KABEL-10</PRODUCT_NR><PRODUCT_NAME>Kabel 10 m &quot;rot&quot;</PRODUCT_NAME>
  <QUANTITY>2</QUANTITY><DECIMAL_PLACES>0</DECIMAL_PLACES><SELLING_PRICE>119.00</SELLING_PRICE>
  <TAX_RATE>19</TAX_RATE><TAX_CLASS>1</TAX_CLASS></ITEM></ORDERITEMS>
</ORDER><ORDER>
 <ORDER_NUMBER>000000-57</ORDER_NUMBER><CREATION_DATE>)" + date + R"(</CREATION_DATE>
 <CURRENCY>EUR</CURRENCY><NET_BILLING>1</NET_BILLING>
 <PAYMENT_DESCRIPTION kind="CREDIT_CARD"><PAYMENT_VALUE name="PAYMENT_METHOD">Rechnung</PAYMENT_VALUE>
  <PAYMENT_VALUE name="CARD_NUMBER">4111 1111 1111 1111</PAYMENT_VALUE>
  <PAYMENT_VALUE name="CARD_EXPIRATION_DATE">12/)" + std::to_string(year + 2) + R"(</PAYMENT_VALUE></PAYMENT_DESCRIPTION>
 <SHIPPING_METHOD>Post</SHIPPING_METHOD><SHIPPING_COST>0</SHIPPING_COST>
 <SHIPPING_TAX_RATE>19</SHIPPING_TAX_RATE><SHIPPING_TAX_CLASS>1</SHIPPING_TAX_CLASS>
 <BILLING_ADDRESS><NAME>Anna Meier</NAME><ZIP>80331</ZIP><CITY>München</CITY></BILLING_ADDRESS>
 <ORDERITEMS><ITEM><PRODUCT_NR>KABEL-10</PRODUCT_NR><PRODUCT_NAME>Kabel</PRODUCT_NAME>
  <QUANTITY>1</QUANTITY><SELLING_PRICE>12.50</SELLING_PRICE><TAX_RATE>19</TAX_RATE><TAX_CLASS>1</TAX_CLASS>
 </ITEM></ORDERITEMS>
</ORDER></ORDERS>)";
}

// Reads an answer and collects the orders the reader hands to its callback. The result of read
// goes to the optional pointer, where 0 means that the answer was read to its end. With storing
// off the callback is not expected to be called.
std::vector<WebOrder> readAll(const std::string& answer, int* result = nullptr, bool storing = true)
{
    std::vector<WebOrder> orders;
    WebOrderReader reader([&](const WebOrder& o) { orders.push_back(o); }, storing);
    const int r = reader.read(answer);
    if (result) *result = r;
    return orders;
}

TEST(WebOrderReading, TwoOrdersWithEntitiesCarriedValuesAndPaymentDetails)
{
    int result = -1;
    const std::vector<WebOrder> orders = readAll(twoOrders(2026), &result);
    ASSERT_EQ(result, 0);
    ASSERT_EQ(orders.size(), 2u);
    const WebOrder& a = orders[0];
    // The entity is resolved inside the name, so the ampersand has to come out as one character
    // with the text on both sides of it intact.
    EXPECT_EQ(a.billing[kName], "Elektro Huber & Söhne");
    EXPECT_EQ(a.shipping[kName], "Lager Huber");
    // The shipping address has no street of its own, and the one of the billing address must not
    // slip into it.
    EXPECT_EQ(a.shipping[kStreet], "");
    EXPECT_FALSE(a.netBilling);
    EXPECT_EQ(a.paymentKind, kPayInvoice);
    // The value before any detail word is dropped.
    EXPECT_EQ(a.payment[kMethod], "Rechnung");
    ASSERT_EQ(a.items.size(), 1u);
    EXPECT_EQ(a.items[0][kProdName], "Kabel 10 m \"rot\"");
    // Prices stay the text the shop sent, with its decimal point; reading does not turn them into
    // amounts.
    EXPECT_EQ(a.items[0][kPrice], "119.00");
    const WebOrder& b = orders[1];
    EXPECT_TRUE(b.netBilling);
    // The kind attribute decides, not the text of the method: both orders say "Rechnung", but this
    // one carries CREDIT_CARD.
    EXPECT_EQ(b.paymentKind, kPayCard);
    EXPECT_EQ(b.payment[kCardNumber], "4111 1111 1111 1111");
    // Comments do not carry over: the first order has one, the second has no such element and must
    // end up with an empty text.
    EXPECT_EQ(b.comments, "");
    EXPECT_EQ(b.items.size(), 1u);
}

TEST(WebOrderReading, CarriedFlagsUnknownEntitiesAndBounds)
{
    // Net billing: only "0" is gross, and a second order without the
    // element keeps the first one's; an address before any address start
    // is dropped; an unknown entity stands for its name.
    const std::string answer = R"(<!DOCTYPE ORDERS [<!ENTITY x "y">]><ORDERS>
        <ORDER><ORDER_NUMBER>000000-1</ORDER_NUMBER><NET_BILLING>no</NET_BILLING><NAME>weg</NAME>
          <COMMENTS>a&x;b</COMMENTS></ORDER>
        <ORDER><ORDER_NUMBER>000000-2</ORDER_NUMBER></ORDER></ORDERS>)";
    const std::vector<WebOrder> orders = readAll(answer);
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_TRUE(orders[0].netBilling);
    // The second order has no NET_BILLING, so its true can only come from the "no" of the first.
    EXPECT_TRUE(orders[1].netBilling);
    EXPECT_EQ(orders[0].billing[kName], "");
    // The declaration in the DOCTYPE gives x the value y, yet the result is "axb" and not "ayb":
    // declared entities are not expanded.
    EXPECT_EQ(orders[0].comments, "axb");
    // A download whose state is no success reads its orders and keeps none.
    EXPECT_TRUE(readAll(answer, nullptr, false).empty());
    // An answer beyond the limit is not read at all.
    int result = 0;
    // The blanks alone fill the limit, so the two tags around them push the answer over it.
    EXPECT_TRUE(readAll("<ORDERS>" + std::string(kMaxAnswerSize, ' ') + "</ORDERS>", &result).empty());
    EXPECT_NE(result, 0);
    // Elements left open at the end of the text count as an error as well.
    readAll("<ORDERS><ORDER>", &result);
    EXPECT_NE(result, 0);
}

TEST(WebOrderReading, RunningNumbersRangesAndKeywords)
{
    // The number is what follows six characters and a separator, and the separator need not be a
    // hyphen. Nothing behind it, a letter among the digits, or a value too large for a LONG gives
    // no number at all.
    const std::pair<const char*, std::optional<LONG>> numbers[] = {
        {"000000-57", 57}, {"ABCDEF/0", 0}, {"000000-", std::nullopt}, {"1234567", std::nullopt},
        {"000000-5x", std::nullopt}, {"000000-99999999999", std::nullopt}};
    for (const auto& [text, expected] : numbers) EXPECT_EQ(RunningNumber(text), expected) << text;
    // Pairs of the last id fetched and the first id to ask for: after 57 the range starts at 58,
    // while 0 and -1 both start it at 0.
    const std::pair<LONG, const char*> ranges[] = {{0, "000000-0"}, {-1, "000000-0"}, {57, "000000-58"}};
    for (const auto& [last, first] : ranges) {
        EXPECT_EQ(RangeAfter(last).first, first) << last;
        EXPECT_EQ(RangeAfter(last).last, "000000-2147483648");
    }
    // Keywords are matched without regard to case.
    EXPECT_EQ(KeywordMessage("NOPENDINGORDERS"), KeywordMessage("noPendingOrders"));
    EXPECT_EQ(KeywordMessage("invalidSXAppID"), s::sWoVersionFalsch);
    // 0 means that there is no message for the keyword; the window then shows the keyword itself,
    // as the "timeout" case further down expects.
    EXPECT_EQ(KeywordMessage("timeout"), 0u);
}

// ------------------------------------------------------ the window

struct FakeSource : OrderSource {
    // Left empty by the tests, which makes the window show its "Nicht vorhanden" entry and disable
    // the shop list.
    std::vector<std::string> names;
    DownloadAnswer answer;
    // The first and last id of each request in the order they came, so that a test can check the
    // range the window asked for.
    std::vector<std::pair<std::string, std::string>> asked;
    std::vector<std::string> shops() override { return names; }
    DownloadAnswer download(HWND, int, const std::string& first, const std::string& last) override
    {
        // The range is only noted and does not filter the answer: a request for a single order
        // gets both orders back too.
        asked.emplace_back(first, last);
        return answer;
    }
};

// Puts a FakeSource in place of the online client, so that the answer to a download is whatever
// the test writes into source_->answer. The window is driven through inWindow, and the stored
// records are then read back directly with order, lastId and positionsOf.
class WebOrders : public auftragdlg::test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        auto fake = std::make_unique<FakeSource>();
        // The raw pointer is taken before the move, because SetOrderSource becomes the owner and
        // the unique_ptr is empty afterwards.
        source_ = fake.get();
        SetOrderSource(std::move(fake));
        source_->answer = {true, false, twoOrders(year()), 0, ""};
    }
    void TearDown() override
    {
        // The fake is taken out before the window is torn down, so that it does not stay in place
        // for a later test.
        SetOrderSource(nullptr);
        WindowTest::TearDown();
    }

    // The download window opened by its command, the script run in it.
    void inWindow(const std::function<void(qvx::DlgDriver&)>& script)
    {
        // Shows that the script was run at all: had the window not opened, the expectations inside
        // the script would be passed over and the test would succeed without them.
        bool ran = false;
        qvx::ScriptDialog("OrderDownload", [&](qvx::DlgDriver& d) {
            ran = true;
            // A failed ASSERT inside the script returns only from the script, so the cancel after
            // it still closes the window.
            script(d);
            EXPECT_TRUE(d.cancel());
        });
        EXPECT_EQ(command(c::cmdOrderDownload), 1);
        EXPECT_TRUE(ran);
    }
    static HWND list(qvx::DlgDriver& d) { return DlgGetItem(d.window(), s::itWoBestellungen); }
    static std::string line(qvx::DlgDriver& d, int row)
    {
        // The text of a row is its columns joined by tabs, which is why the tests look for values
        // with a tab on either side.
        char text[4096] = {};
        ListViewGetItemText(list(d), row, text, sizeof text);
        return text;
    }
    static void select(qvx::DlgDriver& d, std::initializer_list<int> rows)
    {
        // Rows picked with the mouse, as the list tells its dialog.
        for (int row : rows)
            qvx::ControlAs<qvx::ListView>(list(d))->setRowState(row, LVIS_SELECTED, LVIS_SELECTED);
        // Setting the row states directly is no click; this notification tells the dialog, once
        // all the rows are marked, to bring its buttons up to date.
        qvx::SendNotify(list(d), s::itWoBestellungen, qvx::NM_CLICK);
    }
    // Returns the boxes shown since the last call and clears them. A call without use of its
    // result therefore drops what has piled up so far.
    std::vector<std::string> shownTexts()
    {
        std::vector<std::string> texts;
        for (const auto& box : qvx::HeadlessMessages().shown()) texts.push_back(box.plain);
        qvx::HeadlessMessages().reset();
        return texts;
    }
    LONG lastId()
    {
        tagWUXRECORD* constants = nullptr;
        EXPECT_TRUE(KtGetFKAbf(window(), &constants, FALSE) && constants);
        // -99 cannot be mistaken for an id the tests expect, which are 0 and 57.
        return constants ? qvx::LongField(constants, k::FkAbfLastOrderDownloadId) : -99;
    }
    qvx::RecordPtr order(LONG number)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*OrderDoc", 3));
        qvx::SetLongField(r.get(), k::OrderDocLfdNr, number);
        // Null when no order has that number, which the deletion test relies on.
        return r && dbFind(r.get(), k::OrderDocLfdNr) ? std::move(r) : nullptr;
    }
    // The positions of the stored document with that entry number.
    std::vector<qvx::RecordPtr> positionsOf(const std::string& erfNr, qvx::RecordPtr* header)
    {
        std::vector<qvx::RecordPtr> rows;
        qvx::RecordPtr d(dbCreateOpenRecord(window(), nullptr, "*ABFDok", 3));
        // Goes through the documents by id until the entry number matches. *header is set only
        // when one does, and the rows stay empty otherwise.
        for (bool on = dbGetFirst(d.get(), k::ABFDocId); on; on = dbGetNext(d.get(), k::ABFDocId))
            if (qvx::TextField(d.get(), k::ABFDocErfNr) == erfNr) {
                qvx::RecordPtr p(dbCreateOpenRecord(window(), nullptr, "*ABFPos", 3));
                // Position ids count from 1, and the loop ends at the first id that is not found.
                for (LONG id = 1; ktabf2::FindPosition(p.get(), qvx::LongField(d.get(), k::ABFDocId), id); ++id) {
                    // Each search overwrites p, so a row has to be copied into a record of its own
                    // to outlive the next one.
                    qvx::RecordPtr copy(CreateDuplicateRecord(p.get()));
                    CopyRecord(copy.get(), p.get());
                    rows.push_back(std::move(copy));
                }
                *header = std::move(d);
                return rows;
            }
        return rows;
    }

    // Not owned: the object belongs to whoever holds the order source, so the pointer must not be
    // used once another source has been set.
    FakeSource* source_ = nullptr;
};

// One run through the whole path: fetch and list, convert both orders, check the stored documents
// and the new customer, then fetch the same orders again.
TEST_F(WebOrders, TwoOrdersAreFetchedKeptMaskedAndBecomeCustomersAndSalesOrders)
{
    inWindow([&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.entries(s::itWoShops), std::vector<std::string>{"Nicht vorhanden"});
        EXPECT_FALSE(d.enabled(s::itWoShops));
        // Without a selected order there is nothing for these buttons to work on.
        for (WORD button : {s::itWoErzeugen, s::itWoArtikel, s::itWoLoeschen, s::itWoMemo})
            EXPECT_FALSE(d.enabled(button)) << button;
        EXPECT_TRUE(d.click(s::itWoAbrufen));
        EXPECT_EQ(shownTexts(), std::vector<std::string>{"Die Bestellungen wurden erfolgreich übertragen."});
        ASSERT_EQ(ListViewGetItemCount(list(d)), 2);
        // rfind with position 0 asks whether the text starts so: the order number, "Nein" for not
        // transferred, and an empty column for the sales order.
        EXPECT_EQ(line(d, 0).rfind("000000-56\tNein\t\t", 0), 0u) << line(d, 0);
        EXPECT_NE(line(d, 0).find("\tElektro Huber & Söhne\t"), std::string::npos);
        EXPECT_NE(line(d, 0).find("\tBrutto\t"), std::string::npos);
        // The card number is kept and listed as its last four digits only.
        EXPECT_NE(line(d, 1).find("\t************1111\t"), std::string::npos) << line(d, 1);
        // The row is searched for the leading digits as well, so that the full number cannot stand
        // in some other column.
        EXPECT_EQ(line(d, 1).find("4111"), std::string::npos);

        // Both orders become sales orders: the found customer differs from
        // the order in postcode (go on), the other one is created.
        select(d, {0, 1});
        EXPECT_TRUE(d.enabled(s::itWoErzeugen));
        // Two answers in the order of the questions: the first lets the differing customer pass,
        // the second allows the new one to be created. They must be queued before the click, which
        // asks while it runs.
        qvx::HeadlessMessages().answer(IDYES);
        qvx::HeadlessMessages().answer(IDYES);
        EXPECT_TRUE(d.click(s::itWoErzeugen));
        const std::vector<std::string> asked = shownTexts();
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[0].rfind("Der Kunde 'D000001' aus Bestellung '000000-56' unterscheidet sich", 0), 0u);
        EXPECT_EQ(asked[1].rfind("Soll der Kunde 'Anna Meier' zur Verarbeitung von Bestellung '000000-57' angelegt", 0), 0u);
        // The order now counts as transferred and shows its sales order, whose number starts with
        // A.
        EXPECT_EQ(line(d, 0).rfind("000000-56\tJa\tA", 0), 0u) << line(d, 0);
        // Orders already transferred cannot be converted a second time, although both rows are
        // still there.
        EXPECT_FALSE(d.enabled(s::itWoErzeugen));
    });
    ASSERT_EQ(source_->asked.size(), 1u);
    // Nothing had been fetched before, so the range starts at 0 and is open up to the highest id.
    EXPECT_EQ(source_->asked[0], (std::pair<std::string, std::string>{"000000-0", "000000-2147483648"}));
    // The higher of the two running numbers, 56 and 57, is kept as the starting point of the next
    // download.
    EXPECT_EQ(lastId(), 57);
    // Two orders converted: the window starts afresh.
    EXPECT_EQ(header(k::ABFDocErfNr), "*neu*");

    qvx::RecordPtr first = order(56), second = order(57);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(qvx::TextField(second.get(), k::OrderDocCardNumber), "************1111");
    qvx::RecordPtr doc;
    // The order record keeps the entry number of the sales order it became, and this is the link
    // to the document.
    std::vector<qvx::RecordPtr> rows = positionsOf(qvx::TextField(first.get(), k::OrderDocAuftragsNr), &doc);
    ASSERT_TRUE(doc);
    EXPECT_EQ(qvx::TextField(doc.get(), k::ABFDocKundenNr), "D000001");
    EXPECT_EQ(qvx::LongField(doc.get(), k::ABFDocVisType), ktabf2::doc_kind::kAuftrag);
    EXPECT_EQ(qvx::LongField(doc.get(), k::ABFDocType), 0x22);
    EXPECT_EQ(qvx::LongField(doc.get(), k::ABFDocWebShop), 1);
    EXPECT_EQ(qvx::TextField(doc.get(), k::ABFDocName1), "Elektro Huber & Söhne");
    // The delivery address comes from the shipping address of the order, whose city differs from
    // the billing one on purpose.
    EXPECT_EQ(qvx::TextField(doc.get(), k::ABFDocLiefOrt), "Straubing");
    // The one item and a row for the shipping cost.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(qvx::MoneyField(rows[0].get(), k::ABFPosEPreis), Currency(119));
    // The order is gross: 119,00 / 1,19 = 100,00 is kept as the net price beside the gross one.
    EXPECT_EQ(qvx::MoneyField(rows[0].get(), k::ABFPosEPreisInt), Currency(100));
    EXPECT_EQ(qvx::TextField(rows[0].get(), k::ABFPosArtNr), "KABEL-10");
    // Shipping has no article in the master, so it becomes a manual row with a fixed text as its
    // number.
    EXPECT_EQ(qvx::LongField(rows[1].get(), k::ABFPosType), ktabf2::pos_type::kManuell);
    EXPECT_EQ(qvx::TextField(rows[1].get(), k::ABFPosArtNr), "Versandkosten");
    EXPECT_EQ(qvx::TextField(rows[1].get(), k::ABFPosName1), "Versandart: Post");
    // 5,95 gross / 1,19 = 5,00 net.
    EXPECT_EQ(qvx::MoneyField(rows[1].get(), k::ABFPosEPreisInt), Currency(5));
    // 2 x 119,00 and 5,95 shipping, all gross.
    EXPECT_EQ(qvx::MoneyField(doc.get(), k::ABFDocSumme), Currency(243, 9500));

    rows = positionsOf(qvx::TextField(second.get(), k::OrderDocAuftragsNr), &doc);
    ASSERT_TRUE(doc);
    const std::string created = qvx::TextField(doc.get(), k::ABFDocKundenNr);
    EXPECT_NE(created, "D000001");
    EXPECT_EQ(qvx::TextField(doc.get(), k::ABFDocKredKte), "************1111");
    ASSERT_EQ(rows.size(), 2u);
    // A shipping cost of 0 still makes a row, with a price of 0.
    EXPECT_EQ(qvx::MoneyField(rows[1].get(), k::ABFPosEPreis), Currency());
    qvx::RecordPtr person(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 3));
    SetFieldValue(person.get(), k::PersKtoNummer, created.c_str());
    ASSERT_TRUE(dbFind(person.get(), k::PersKtoNummer));
    EXPECT_EQ(qvx::TextField(person.get(), k::PersKtoName1), "Anna Meier");
    // The short name of a created customer is made up of the name and the city.
    EXPECT_EQ(qvx::TextField(person.get(), k::PersKtoKurzbez), "Anna Meier - München");

    // Fetched again, a transferred order stays as it was converted.
    const std::string salesOrder = qvx::TextField(first.get(), k::OrderDocAuftragsNr);
    inWindow([&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.click(s::itWoAbrufen));
        const std::vector<std::string> texts = shownTexts();
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0], "Die Bestellung '000000-56' wurde bereits in den Auftrag " + salesOrder +
                                " übernommen und bleibt unverändert.");
    });
    // One above the last id of 57. The fake sends 56 and 57 all the same, which is what puts the
    // protection of transferred orders to work.
    EXPECT_EQ(source_->asked.back().first, "000000-58");
    EXPECT_EQ(qvx::TextField(order(56).get(), k::OrderDocAuftragsNr), salesOrder);
}

TEST_F(WebOrders, PaymentDataAndConversionNeedTheirRights)
{
    // Only the edit right is taken out of the order rights and the rest stay as they are, so that
    // the window can still be opened and orders fetched.
    const DWORD none = 0, orders = GetModuleRights(window(), kOrderRights) & ~kRightEdit;
    ASSERT_TRUE(SetModuleRights(window(), 5, &none));
    ASSERT_TRUE(SetModuleRights(window(), kOrderRights, &orders));
    inWindow([&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.click(s::itWoAbrufen));
        shownTexts();
        ASSERT_EQ(ListViewGetItemCount(list(d)), 2);
        // Only the payment method's name is shown, never bank or card data.
        EXPECT_EQ(line(d, 1).find("1111"), std::string::npos) << line(d, 1);
        // The name of the payment method is followed by empty columns where the row would
        // otherwise hold payment details.
        EXPECT_NE(line(d, 1).find("\tRechnung\t\t\t\t\t\t\t\t"), std::string::npos) << line(d, 1);
        select(d, {1});
        // Looking at the items needs no edit right; turning the order into a sales order does.
        EXPECT_TRUE(d.enabled(s::itWoArtikel));
        EXPECT_FALSE(d.enabled(s::itWoErzeugen));
    });
}

TEST_F(WebOrders, WithoutTheOnlineClientTheAnswerComesFromAChosenFile)
{
    // With no source set the window asks for a file instead. The fake is gone from here on, so
    // source_ must not be touched in this test.
    SetOrderSource(nullptr);
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "webshop-antwort.xml";
    // The stream is a temporary and closes at the end of this statement, so the file is completely
    // written before the window reads it.
    std::ofstream(file) << twoOrders(year());
    qvx::HeadlessFiles().reset();
    inWindow([&](qvx::DlgDriver& d) {
        // A choice given up reports nothing and fetches nothing.
        qvx::HeadlessFiles().cancel();
        EXPECT_TRUE(d.click(s::itWoAbrufen));
        EXPECT_TRUE(shownTexts().empty());
        // The file is picked before the click, because the file dialog is answered while the click
        // is being handled.
        qvx::HeadlessFiles().pick(file.string());
        EXPECT_TRUE(d.click(s::itWoAbrufen));
        EXPECT_EQ(shownTexts(), std::vector<std::string>{"Die Bestellungen wurden erfolgreich übertragen."});
        EXPECT_EQ(ListViewGetItemCount(list(d)), 2);
    });
    // The cancelled choice counts as a request too, so there are two; the first is the one whose
    // title is checked.
    ASSERT_EQ(qvx::HeadlessFiles().requests().size(), 2u);
    EXPECT_EQ(qvx::HeadlessFiles().requests()[0].title, "Antwort des Web-Shops öffnen");
    // A file moves the last id just as a download does.
    EXPECT_EQ(lastId(), 57);
    qvx::HeadlessFiles().reset();
    std::filesystem::remove(file);
}

TEST_F(WebOrders, AnOrderThatFailsItsChecksLeavesNothing)
{
    // One defect for each case: from is replaced by to in the shop's answer, and message is the
    // refusal expected for it.
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    const Case cases[] = {
        {"<PRODUCT_NR>KABEL-10", "<PRODUCT_NR>GIBTSNICHT",
         "Eine Verarbeitung von Bestellung '000000-56' ist nicht möglich,\nda Artikel 'GIBTSNICHT' nicht vorhanden ist."},
        {"<TAX_RATE>19</TAX_RATE><TAX_CLASS>1", "<TAX_RATE>7</TAX_RATE><TAX_CLASS>1",
         "Eine Verarbeitung von Bestellung '000000-56' ist nicht möglich,\nda der Steuerschlüssel '1' des WebShops\n"
         "nicht mit dem Steuerschlüssel '1' im Programm übereinstimmt."},
        {"<SHIPPING_METHOD>Post</SHIPPING_METHOD><SHIPPING_COST>5.95", "<SHIPPING_METHOD>Kurier</SHIPPING_METHOD><SHIPPING_COST>5.95",
         "Eine Verarbeitung von Bestellung '000000-56' ist nicht möglich,\nda die Versandart 'Kurier' des WebShops\n"
         "keine gültige Versandart im Programm ist."},
        {">Rechnung</PAYMENT_VALUE></PAYMENT_DESCRIPTION>\n <SHIPPING_METHOD>Post</SHIPPING_METHOD><SHIPPING_COST>5.95",
         ">Nachnahme</PAYMENT_VALUE></PAYMENT_DESCRIPTION>\n <SHIPPING_METHOD>Post</SHIPPING_METHOD><SHIPPING_COST>5.95",
         "Eine Verarbeitung von Bestellung '000000-56' ist nicht möglich,\nda die Zahlungsart 'Nachnahme' des WebShops\n"
         "keine gültige Inkassoart im Programm ist."},
    };
    for (const Case& c : cases) {
        // Built anew for each case so that the defects do not add up.
        std::string answer = twoOrders(year());
        // The first match lies in the first order, 000000-56, the only one selected later. The
        // ASSERT keeps replace from being called with npos, which would throw.
        const std::size_t at = answer.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        source_->answer.text = answer.replace(at, std::string(c.from).size(), c.to);
        inWindow([&](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.click(s::itWoAbrufen));
            // Drops the messages of the download, so that the two counted below belong to the
            // conversion.
            shownTexts();
            select(d, {0});
            // Answers the question about the differing customer, which comes before the checks;
            // the refusal is therefore the second text.
            qvx::HeadlessMessages().answer(IDYES);
            EXPECT_TRUE(d.click(s::itWoErzeugen));
            const std::vector<std::string> texts = shownTexts();
            ASSERT_EQ(texts.size(), 2u) << c.to;
            EXPECT_EQ(texts[1].rfind(c.message, 0), 0u) << texts[1];
            EXPECT_EQ(line(d, 0).rfind("000000-56\tNein\t\t", 0), 0u) << line(d, 0);
        });
        // The table of documents must be empty after each case: a refused order leaves no header
        // behind either.
        qvx::RecordPtr documents(dbCreateOpenRecord(window(), nullptr, "*ABFDok", 3));
        EXPECT_FALSE(dbGetFirst(documents.get(), k::ABFDocId)) << c.to;
    }
}

TEST_F(WebOrders, AnsweredKeywordsEmptyAnswersAndSingleOrdersKeepTheLastId)
{
    // The keyword cases carry their word in the last field. A known one is shown as a sentence and
    // an unknown one as it stands.
    struct Case {
        DownloadAnswer answer;
        const char* message;
    };
    const Case cases[] = {
        {{true, false, "", 2, "NOPENDINGORDERS"},
         "Es konnten keine Bestellungen heruntergeladen werden!\nEs liegen z. Zt. keine neuen Bestellungen in Ihrem "
         "Shop vor."},
        {{true, false, "", 2, "timeout"},
         "Es konnten keine Bestellungen heruntergeladen werden!\nFolgender Fehler ist aufgetreten:\ntimeout"},
        {{false, false, "", 0, ""}, "Beim Abrufen der Bestellungen ist ein unbekannter Fehler aufgetreten."},
        {{true, false, "<ORDERS><ORDER>", 0, ""}, "Beim Parsen der Bestellungen ist ein Fehler aufgetreten."},
        {{true, false, "<ORDERS/>", 0, ""}, "Die Bestellungen wurden erfolgreich übertragen."},
    };
    inWindow([&](qvx::DlgDriver& d) {
        for (const Case& c : cases) {
            source_->answer = c.answer;
            EXPECT_TRUE(d.click(s::itWoAbrufen));
            // Compared as a whole list, so a second box for the same answer would fail the case.
            EXPECT_EQ(shownTexts(), std::vector<std::string>{c.message});
        }
        // One order by its number: an empty number is refused, the number
        // typed is asked for as first and last id.
        source_->answer = {true, false, twoOrders(year()), 0, ""};
        // This script waits for the small dialog that the click on s::itWoEinzeln opens, and so
        // has to be registered before it.
        qvx::ScriptDialog("DownloadOne", [&](qvx::DlgDriver& one) {
            // The first ok is refused because the number is empty; the dialog stays open, so the
            // number can still be typed.
            EXPECT_TRUE(one.ok());
            EXPECT_EQ(shownTexts(), std::vector<std::string>{"Die Eingabe ist nicht vollständig!"});
            EXPECT_TRUE(one.type(s::itWoNummer, "000000-56"));
            EXPECT_TRUE(one.ok());
        });
        EXPECT_TRUE(d.click(s::itWoEinzeln));
        EXPECT_EQ(ListViewGetItemCount(list(d)), 2);
        shownTexts();
    });
    // Five cases and one single order make six; the refused empty number sent no request.
    ASSERT_EQ(source_->asked.size(), 6u);
    EXPECT_EQ(source_->asked.back(), (std::pair<std::string, std::string>{"000000-56", "000000-56"}));
    // No answer with orders moved the last id.
    EXPECT_EQ(lastId(), 0);
}

TEST_F(WebOrders, ItemsAndOrdersWithAndWithoutItemsAreDeleted)
{
    // One record serves as the search buffer for the whole test, first for the item of order 57
    // and at the end for what is left in the table.
    qvx::RecordPtr items(dbCreateOpenRecord(window(), nullptr, "*OrderPos", 3));
    inWindow([&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.click(s::itWoAbrufen));
        // Fetched again, the second order has lost its item.
        std::string answer = twoOrders(year());
        const std::size_t at = answer.rfind("<ORDERITEMS>");
        // 13 is the length of the closing tag, so the item list is cut out with both its tags.
        // rfind has found the last list, that of the second order.
        source_->answer.text = answer.erase(at, answer.find("</ORDERITEMS>", at) + 13 - at);
        EXPECT_TRUE(d.click(s::itWoAbrufen));
        shownTexts();
        // Items are keyed by order number and an id that counts from 0, so this looks for the
        // first item of order 57. It must be gone, since the second download replaced the order
        // together with its items.
        qvx::SetLongField(items.get(), k::OrderPosOrderNr, 57);
        qvx::SetLongField(items.get(), k::OrderPosId, 0);
        EXPECT_FALSE(dbFind(items.get(), k::OrderPosIdKey));
        // The items of the first order: one, deleted after the question.
        select(d, {0});
        // The parameter hides the record of the same name outside: within this script items is the
        // driver of the item window.
        qvx::ScriptDialog("ArtikelDetails", [&](qvx::DlgDriver& items) {
            EXPECT_EQ(items.caption(), "Artikel zu Bestellung 000000-56");
            HWND view = DlgGetItem(items.window(), s::itWoPositionen);
            ASSERT_EQ(ListViewGetItemCount(view), 1);
            char text[512] = {};
            ListViewGetItemText(view, 0, text, sizeof text);
            // Number, name, quantity, an empty column, price, a 0,00, the tax rate and the tax
            // class. The shop's 119.00 appears with a comma here.
            EXPECT_EQ(std::string(text), "KABEL-10\tKabel 10 m \"rot\"\t2,00\t\t119,00\t0,00\t19,00\t1");
            // Deleting is possible only once a row is selected; the selection and its click
            // notification follow.
            EXPECT_FALSE(items.enabled(s::itWoPosLoeschen));
            ListViewSetCurSel(view, 0);
            qvx::SendNotify(view, s::itWoPositionen, qvx::NM_CLICK);
            qvx::HeadlessMessages().answer(IDYES);
            EXPECT_TRUE(items.click(s::itWoPosLoeschen));
            EXPECT_EQ(ListViewGetItemCount(view), 0);
            EXPECT_TRUE(items.cancel());
        });
        EXPECT_TRUE(d.click(s::itWoArtikel));
        EXPECT_EQ(shownTexts(), std::vector<std::string>{"Wollen Sie die markierten Artikel wirklich löschen?"});
        select(d, {0, 1});
        qvx::HeadlessMessages().answer(IDYES);
        EXPECT_TRUE(d.click(s::itWoLoeschen));
        // One question covers both selected orders, so a single answer is enough.
        EXPECT_EQ(shownTexts(), std::vector<std::string>{"Wollen Sie die markierten Bestellungen wirklich löschen?"});
        EXPECT_EQ(ListViewGetItemCount(list(d)), 0);
    });
    EXPECT_FALSE(order(56));
    EXPECT_FALSE(order(57));
    // No item may be left in the table, whichever order it belonged to.
    EXPECT_FALSE(dbGetFirst(items.get(), k::OrderPosIdKey));
}

}  // namespace
}  // namespace web_orders_test
