// The lists of documents on a company made from the shipped SKR 03, the
// documents made through the document interface: which documents each
// kind, state and customer filter shows, what the lists hand back for each
// way they end, and choosing a posted invoice for editing, which reverses
// its posting only with the rights and after the question.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AuftragLib/document_browse.h"
#include "AuftragLib/document_posting.h"
#include "AuftragLib/invoice_number.h"
#include "AuftragLib/tests/order_document_test.h"
#include "KtUtils/context.h"
#include "br/br_driver.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace docbrowse_test {
namespace {

namespace k = ids::KtrWin;
namespace kind = ktabf2::doc_kind;
using auftraglib::browse::Outcome;
using auftraglib::browse::OutcomeOf;
using ktabf2::test::kArticle;
using Numbers = std::set<std::string>;

constexpr char kOtherCustomer[] = "D000002";

// The entry numbers the list shows.
Numbers Shown(const qvx::BrowseDriver& list)
{
    Numbers numbers;
    for (long row = 0; row < list.rowCount(); ++row) numbers.insert(list.cell(row, k::ABFDocErfNr));
    return numbers;
}

// The row of the entry number, -1 when the list does not show it.
long RowOf(const qvx::BrowseDriver& list, const std::string& number)
{
    for (long row = 0; row < list.rowCount(); ++row)
        if (list.cell(row, k::ABFDocErfNr) == number) return row;
    return -1;
}

class DocumentBrowse : public auftraglib::test::OrderDocumentTest {
protected:
    void SetUp() override
    {
        OrderDocumentTest::SetUp();
        if (HasFatalFailure()) return;
        qvx::HeadlessMessages().reset();
        qvx::ClearBrowseScripts();
    }
    void TearDown() override
    {
        EXPECT_EQ(qvx::PendingBrowseScripts(), 0u);
        qvx::ClearBrowseScripts();
        OrderDocumentTest::TearDown();
    }
    // A committed document of the kind (of the order orderId) with two
    // cables for the customer; its entry number, its id into *id.
    std::string make(LONG docKind, LONG orderId, const char* customer = ktabf2::test::kCustomer, LONG* id = nullptr)
    {
        Doc d = records();
        EXPECT_TRUE(ABFDocCreate(window(), d.document.get(), d.position.get(), docKind, orderId, customer, &today_, 1,
                                 &d.handle));
        if (!d.handle) return "";
        // A document of an order takes the order's first position.
        tagCY two = Currency(2).Cy(), none{};
        LONG position = 0;
        EXPECT_TRUE(ABFDocAddPosition(d.handle, orderId ? 1 : 0, ktabf2::pos_type::kNormal, nullptr, kArticle,
                                      nullptr, nullptr, orderId ? &none : &two, 0, &position));
        if (orderId) {
            EXPECT_TRUE(ABFDocUpdatePosition(d.handle, position, two));
        }
        return commit(d, id);
    }
    std::string number(LONG id) { return qvx::TextField(document(id).get(), k::ABFDocErfNr); }
    // The invoice numbered as its final print numbers it; its number.
    std::string numbered(LONG id)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ABFDok", 1));
        qvx::SetLongField(r.get(), k::ABFDocId, id);
        EXPECT_TRUE(dbFind(r.get(), k::ABFDocId));
        EXPECT_EQ(SetRechnungNr(window(), r.get()), 1);
        return number(id);
    }
    LONG posting(LONG id) { return qvx::LongField(document(id).get(), k::ABFDocBuchungsNr); }
    // An invoice of an order of 4 cables, numbered and posted as its final
    // print does. The posting sets the invoice done; done taken back from
    // the order in the list makes the invoice editable again. The
    // invoice's id.
    LONG postedInvoice()
    {
        const LONG id = documentOfOrder(kind::kRechnung, 4);
        numbered(id);
        qvx::RecordPtr invoice(dbCreateOpenRecord(window(), nullptr, "*ABFDok", 1));
        qvx::SetLongField(invoice.get(), k::ABFDocId, id);
        EXPECT_TRUE(dbFind(invoice.get(), k::ABFDocId));
        EXPECT_EQ(BuchSingleDoc(window(), invoice.get(), nullptr), 1);
        EXPECT_TRUE(dbUpdate(invoice.get(), k::ABFDocId));
        const LONG orderId = qvx::LongField(document(id).get(), k::ABFDocAuftragId);
        EXPECT_FALSE(FieldValueIsNull(document(id).get(), k::ABFDocFertigDatum));
        // Set done, then taken back, when the order is not done yet.
        const int toggles = FieldValueIsNull(document(orderId).get(), k::ABFDocFertigDatum) ? 2 : 1;
        load([&](qvx::BrowseDriver& list) {
            ASSERT_TRUE(list.select(RowOf(list, number(orderId))));
            for (int n = 0; n < toggles; ++n) EXPECT_TRUE(list.command(2346));
            EXPECT_TRUE(list.close());
        });
        EXPECT_TRUE(FieldValueIsNull(document(id).get(), k::ABFDocFertigDatum));
        return id;
    }
    // The load list narrowed to invoices, the invoice chosen; the list's
    // result, the chosen document in *chosen.
    LONG chooseInvoice(const std::string& invoice, tagWUXRECORD* chosen)
    {
        return load(
            [&](qvx::BrowseDriver& list) {
                EXPECT_TRUE(list.command(2338));
                ASSERT_TRUE(list.select(RowOf(list, invoice)));
                list.choose();
                if (list.running()) {
                    EXPECT_TRUE(list.close());
                }
            },
            chosen);
    }
    // The load list run with the script; its result.
    LONG load(qvx::BrowseScript script, tagWUXRECORD* chosen = nullptr)
    {
        qvx::RecordPtr own(CreateRecord(window(), nullptr, "*ABFDok"));
        qvx::ScriptBrowser("DocLoad", std::move(script));
        LONG flags = 0, derive = 0, followUp = 0;
        return BrowseDocument(window(), chosen ? chosen : own.get(), nullptr, &flags, &derive, &followUp);
    }
};

// Each entry of the kind menu and of the state menu shows its documents.
TEST_F(DocumentBrowse, KindAndStateFiltersShowTheirDocuments)
{
    const std::string offer = make(kind::kAngebot, 0);
    LONG orderId = 0, invoiceId = 0, deliveryId = 0, openOrderId = 0;
    const std::string order = make(kind::kAuftrag, 0, ktabf2::test::kCustomer, &orderId);
    make(kind::kRechnung, orderId, ktabf2::test::kCustomer, &invoiceId);
    const std::string openOrder = make(kind::kAuftrag, 0, ktabf2::test::kCustomer, &openOrderId);
    make(kind::kLieferschein, openOrderId, ktabf2::test::kCustomer, &deliveryId);
    LONG creditId = 0;
    make(kind::kGutschrift, 0, ktabf2::test::kCustomer, &creditId);
    const std::string request = make(kind::kAkontoforderung, openOrderId);
    const std::string invoice = numbered(invoiceId), credit = numbered(creditId), delivery = number(deliveryId);
    ASSERT_EQ(Numbers({offer, order, invoice, openOrder, delivery, credit, request}).size(), 7u)
        << offer << " " << order << " " << invoice << " " << openOrder << " " << delivery << " " << credit << " "
        << request;

    load([&](qvx::BrowseDriver& list) {
        EXPECT_EQ(Shown(list), Numbers({offer, order, invoice, openOrder, delivery, credit, request}));
        // The first order set done from the list, as the user does.
        ASSERT_TRUE(list.select(RowOf(list, order)));
        EXPECT_TRUE(list.commandEnabled(2346)) << "orders are set done";
        EXPECT_TRUE(list.command(2346));
        const struct {
            WORD entry;
            Numbers shown;
        } cases[] = {
            {2335, {offer}},
            {2336, {order, openOrder}},
            {2337, {delivery}},
            {2338, {invoice}},
            {2339, {request}},
            {2340, {credit}},
            {2334, {offer, order, invoice, openOrder, delivery, credit, request}},
            {2342, {order, invoice}},  // done with the order
            {2343, {offer, openOrder, delivery, credit, request}},
        };
        for (const auto& c : cases) {
            EXPECT_TRUE(list.command(c.entry)) << c.entry << ": " << list.error();
            EXPECT_EQ(Shown(list), c.shown) << "entry " << c.entry;
            EXPECT_TRUE(list.commandChecked(c.entry)) << c.entry;
        }
        EXPECT_TRUE(list.close());
    });
}

// With a customer the list shows that customer's documents only, and the
// invoice list leaves out invoices without an entry number of their own.
TEST_F(DocumentBrowse, CustomerAndReferenceInvoices)
{
    masterdata::test::StoreNewPerson(window(), kOtherCustomer, [](tagWUXRECORD* r) {
        SetFieldValue(r, k::PersKtoName1, "Holzbau Maier");
        SetFieldValue(r, k::PersKtoOrt, "Passau");
    });
    LONG orderId = 0, otherOrderId = 0, invoiceId = 0, numberedId = 0;
    make(kind::kAuftrag, 0, ktabf2::test::kCustomer, &orderId);
    const std::string otherOrder = make(kind::kAuftrag, 0, kOtherCustomer, &otherOrderId);
    const std::string otherOffer = make(kind::kAngebot, 0, kOtherCustomer);
    make(kind::kRechnung, orderId, ktabf2::test::kCustomer, &invoiceId);
    make(kind::kRechnung, orderId, ktabf2::test::kCustomer, &numberedId);
    const std::string unnumbered = number(invoiceId), invoice = numbered(numberedId);
    ASSERT_EQ(unnumbered.substr(0, 1), "*") << "an invoice is numbered by its final print";
    ASSERT_NE(invoice.substr(0, 1), "*");

    qvx::RecordPtr chosen(CreateRecord(window(), nullptr, "*ABFDok"));
    qvx::ScriptBrowser("DocLoad", [&](qvx::BrowseDriver& list) {
        EXPECT_EQ(Shown(list), Numbers({otherOrder, otherOffer}));
        EXPECT_TRUE(list.close());
    });
    LONG flags = 0, derive = 0, followUp = 0;
    EXPECT_EQ(BrowseDocument(window(), chosen.get(), kOtherCustomer, &flags, &derive, &followUp), 0);

    qvx::ScriptBrowser("DocAuftrag", [&](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.title(), "Rechnung auswählen");
        EXPECT_EQ(Shown(list), Numbers({invoice}));
        EXPECT_TRUE(list.select(0) && list.choose());
    });
    flags = 4;
    EXPECT_EQ(BrowseDocument(window(), chosen.get(), ktabf2::test::kCustomer, &flags, &derive, &followUp), 1);
    EXPECT_EQ(qvx::LongField(chosen.get(), k::ABFDocId), numberedId);
    EXPECT_EQ(flags, 4) << "a plain choice leaves the flags";
}

// The list to make a document of: Enter on an order ends as "zu
// Rechnung", the order is continued by an invoice with a delivery note.
TEST_F(DocumentBrowse, DerivingListEndsAsToInvoice)
{
    LONG orderId = 0;
    const std::string order = make(kind::kAuftrag, 0, ktabf2::test::kCustomer, &orderId);
    make(kind::kAngebot, 0);
    qvx::ScriptBrowser("DocGen", [&](qvx::BrowseDriver& list) {
        EXPECT_EQ(Shown(list), Numbers({order}));
        EXPECT_FALSE(list.commandEnabled(2331)) << "an order is not made of an order";
        EXPECT_TRUE(list.select(0));
        EXPECT_TRUE(list.commandEnabled(2332) && list.commandEnabled(2333));
        EXPECT_TRUE(list.choose());
    });
    qvx::RecordPtr chosen(CreateRecord(window(), nullptr, "*ABFDok"));
    LONG flags = 2, derive = 1, followUp = 0, asCopy = 1;
    ASSERT_EQ(BrowseDocumentEx(window(), chosen.get(), nullptr, &flags, &derive, &followUp, &asCopy), 1);
    EXPECT_EQ(qvx::LongField(chosen.get(), k::ABFDocId), orderId);
    EXPECT_EQ(flags, 0x2C);
    EXPECT_EQ(derive, 0);
    EXPECT_EQ(followUp, 1);
    EXPECT_EQ(asCopy, 0);
}

// What each way of ending tells the caller, by the chosen document.
TEST(DocumentBrowseOutcome, EndCodesGiveTheDocumentToMake)
{
    const LONG offer = 0x21, order = 0x22, orderDelivery = 0x2A, delivery = 0x28, invoice = 0x24,
               orderInvoice = 0x26;
    const Outcome in{4, 0, 1, 1};
    const struct {
        int code;
        LONG chosen;
        Outcome out;
    } cases[] = {
        {1, invoice, {4, 0, 0, 0}},
        {2331, delivery, {0x22, 1, 0, 0}},
        {2332, offer, {0x2A, 1, 0, 0}},
        {2332, orderDelivery, {0x2A, 1, 0, 0}},
        {2332, order, {0x28, 0, 1, 0}},
        {2332, delivery, {0x28, 0, 0, 0}},
        {2333, offer, {0x2E, 1, 0, 0}},
        {2333, orderInvoice, {0x2E, 1, 0, 0}},
        {2333, invoice, {0x2E, 0, 1, 0}},
        {2333, order, {0x2C, 0, 1, 0}},
        {2333, delivery, {0x24, 0, 1, 0}},
        {2348, order, {order, 1, 0, 1}},
        {2344, order, {0, 0, 1, 0}},
    };
    for (const auto& c : cases) {
        const Outcome out = OutcomeOf(c.code, c.chosen, in);
        EXPECT_EQ(std::vector<LONG>({out.flags, out.derive, out.followUp, out.asCopy}),
                  std::vector<LONG>({c.out.flags, c.out.derive, c.out.followUp, c.out.asCopy}))
            << "end " << c.code << ", chosen 0x" << std::hex << c.chosen;
    }
}

// A posted invoice chosen for editing: without the ledger's right to change
// postings it is refused before any question; "Nein" keeps it posted and
// the list open; "Ja" (and the ledger's own confirmation) reverses the
// posting and hands the invoice over.
TEST_F(DocumentBrowse, ChoosingAPostedInvoiceReversesItOnlyWithRightAndConsent)
{
    const LONG id = postedInvoice();
    ASSERT_FALSE(HasFatalFailure());
    const std::string invoice = number(id);
    const LONG posted = posting(id);
    ASSERT_GT(posted, 0);

    const DWORD all = 0xFFFFFFFF, noLedger = 0;
    const struct {
        const char* what;
        DWORD ledgerRights;
        std::vector<int> answers;
        LONG result;
        bool reversed;
        const char* lastMessage;
    } cases[] = {
        {"ohne Recht", noLedger, {}, 0, false, "Sie haben keine Berechtigung, die Buchung eines Vorgangs zurückzunehmen."},
        {"Nein", all, {IDNO}, 0, false, "Zur Bearbeitung dieses Vorgangs"},
        {"Ja", all, {IDYES, IDOK}, 1, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(SetModuleRights(window(), 1, &c.ledgerRights));
        qvx::HeadlessMessages().reset();
        for (int answer : c.answers) qvx::HeadlessMessages().answer(answer);
        qvx::RecordPtr chosen(CreateRecord(window(), nullptr, "*ABFDok"));
        EXPECT_EQ(chooseInvoice(invoice, chosen.get()), c.result);
        EXPECT_EQ(qvx::HeadlessMessages().pending(), 0u);
        if (c.lastMessage) {
            ASSERT_FALSE(qvx::HeadlessMessages().shown().empty());
            EXPECT_NE(qvx::HeadlessMessages().shown().back().plain.find(c.lastMessage), std::string::npos)
                << qvx::HeadlessMessages().shown().back().plain;
        }
        if (!c.reversed) {
            EXPECT_EQ(posting(id), posted);
        } else {
            EXPECT_EQ(posting(id), 0);
            EXPECT_EQ(qvx::LongField(chosen.get(), k::ABFDocId), id);
            EXPECT_TRUE(FieldValueIsNull(chosen.get(), k::ABFDocOptGebucht)) << "handed over unposted";
        }
    }
}

// An invoice posted without the ledger (its posting number -1) is reversed
// without a question: only its statistics and journal rows go.
TEST_F(DocumentBrowse, InvoicePostedWithoutLedgerIsReversedWithoutAsking)
{
    tagWUXRECORD* constants = nullptr;
    ASSERT_TRUE(KtGetFKAbf(window(), &constants, TRUE));
    qvx::SetLongField(constants, k::FKAbfErlKtoAufbau, 0);
    ASSERT_TRUE(KtUpdateFKAbf(window()));
    const LONG id = postedInvoice();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(posting(id), -1);
    qvx::HeadlessMessages().reset();
    qvx::RecordPtr chosen(CreateRecord(window(), nullptr, "*ABFDok"));
    EXPECT_EQ(chooseInvoice(number(id), chosen.get()), 1);
    EXPECT_EQ(qvx::HeadlessMessages().shown().size(), 0u);
    EXPECT_EQ(posting(id), 0);
}

// A done order is no more chosen for editing nor continued; it is still
// loaded as a copy, and done is taken back from the list.
TEST_F(DocumentBrowse, DoneOrderIsOnlyLoadedAsACopy)
{
    const std::string order = make(kind::kAuftrag, 0);
    load([&](qvx::BrowseDriver& list) {
        ASSERT_TRUE(list.select(RowOf(list, order)));
        EXPECT_TRUE(list.commandEnabled(BRCMD_CHOOSE) && list.commandEnabled(2332));
        EXPECT_TRUE(list.command(2346));
        EXPECT_FALSE(list.commandEnabled(BRCMD_CHOOSE));
        EXPECT_FALSE(list.commandEnabled(2332) || list.commandEnabled(2333));
        EXPECT_TRUE(list.commandEnabled(2348));
        EXPECT_TRUE(list.command(2346));
        EXPECT_TRUE(list.commandEnabled(BRCMD_CHOOSE));
        EXPECT_TRUE(list.close());
    });
    EXPECT_EQ(qvx::HeadlessMessages().shown().size(), 0u);
}

}  // namespace
}  // namespace docbrowse_test
