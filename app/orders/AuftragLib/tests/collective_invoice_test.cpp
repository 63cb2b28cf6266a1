// Collective invoices over delivery notes made of orders through the
// document interface, on a company made from the shipped SKR 03: which
// delivery notes an invoice takes, the quantities left to invoice, the rows
// naming each delivery note, and what printing and posting mark done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuftragLib/collective_invoice.h"
#include "AuftragLib/module_instance.h"
#include "AuftragLib/tests/print_mode_fixture.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtFibu/open_items/open_item_lookups.h"
#include "KtMain2/tests/dialog_store.h"
#include "dlg/dlg_driver.h"
#include "forms/print_options.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace collective_invoice_test {
namespace {

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;
namespace kind = ktabf2::doc_kind;
namespace pos = ktabf2::pos_type;
using ktabf2::test::kArticle;
using ktabf2::test::Text;

constexpr char kRecipient[] = "D000009";
constexpr WORD kSave = 3000;

// Counts the print dialogs shown and lets each print go on.
class PrintDialogs : public qvx::forms::PrintDialogPresenter {
public:
    PrintDialogs() { qvx::forms::SetPrintDialogPresenter(this); }
    ~PrintDialogs() override { qvx::forms::SetPrintDialogPresenter(nullptr); }
    bool run(HFORM, qvx::forms::PrintDialogState&) override
    {
        ++shown;
        return true;
    }
    int shown = 0;
};

class CollectiveInvoice : public printmode::test::PrintModeTest {
protected:
    void SetUp() override
    {
        PrintModeTest::SetUp();
        if (HasFatalFailure()) return;
        qvx::HeadlessMessages().reset();
        // Two customers invoiced to a third, which bills collectively.
        storeCustomer("D000002", "Bau Maier", "K-2", "", kRecipient);
        storeCustomer("D000003", "Holz Kern", "K-3", "", kRecipient);
        masterdata::test::StoreNewPerson(window(), kRecipient, [](tagWUXRECORD* r) {
            SetFieldValue(r, k::PersKtoName1, "Zentrale Einkauf GmbH");
            SetFieldValue(r, k::PersKtoStrasse, "Marktplatz 1");
            SetFieldValue(r, k::PersKtoLandPlz, "80331");
            SetFieldValue(r, k::PersKtoOrt, "München");
            qvx::SetLongField(r, k::PersKtoSammelRg, 1);
        });
    }
    void TearDown() override
    {
        qvx::HeadlessMessages().reset();
        PrintModeTest::TearDown();
    }

    // A committed document of the kind for the customer with one position
    // of cables, taken over from the order's first position when orderId
    // is given; its id.
    LONG commitOne(LONG docKind, LONG orderId, const char* customer, int cables)
    {
        Doc d = records();
        EXPECT_TRUE(ABFDocCreate(window(), d.document.get(), d.position.get(), docKind, orderId, customer, &today_, 1,
                                 &d.handle));
        tagCY quantity = orderId ? tagCY{} : Currency(cables).Cy();
        LONG position = 0;
        EXPECT_TRUE(ABFDocAddPosition(d.handle, orderId ? 1 : 0, pos::kNormal, nullptr, kArticle, nullptr, nullptr,
                                      &quantity, 0, &position));
        if (orderId) {
            EXPECT_TRUE(ABFDocUpdatePosition(d.handle, position, Currency(cables).Cy()));
        }
        LONG id = 0;
        EXPECT_NE(commit(d, &id), "");
        return id;
    }
    // An order of the customer and its delivery note; the order's id.
    LONG delivered(const char* customer, int ordered, int delivered)
    {
        const LONG order = commitOne(kind::kAuftrag, 0, customer, ordered);
        commitOne(kind::kLieferschein, order, customer, delivered);
        return order;
    }
    // Three delivery notes to the collective recipient, L000001 of which is
    // invoiced 4 of 10 already and L000002 delivers 5 of 8, and L000004 of
    // a customer billed one by one.
    void deliveries()
    {
        orders_.push_back(delivered("D000002", 10, 10));
        commitOne(kind::kRechnung, orders_[0], "D000002", 4);
        orders_.push_back(delivered("D000003", 8, 5));
        orders_.push_back(delivered("D000002", 3, 3));
        orders_.push_back(delivered(ktabf2::test::kCustomer, 2, 2));
    }

    // Runs the command with the dialog ended by the button; the messages
    // shown, each as displayed.
    std::vector<std::string> command(WORD button)
    {
        qvx::ScriptDialog("Sammelrechnung", [&](qvx::DlgDriver& d) { EXPECT_TRUE(d.click(button)) << d.error(); });
        return run([&] { result_ = GenSammelRg(window()); });
    }
    template <class F>
    std::vector<std::string> run(F f)
    {
        qvx::HeadlessMessages().reset();
        f();
        std::vector<std::string> shown;
        for (const auto& box : qvx::HeadlessMessages().shown()) shown.push_back(box.plain);
        qvx::HeadlessMessages().reset();
        return shown;
    }
    auftraglib::CollectiveSelection selection()
    {
        auftraglib::CollectiveSelection s;
        s.invoiceDate = today_;
        return s;
    }
    std::string report(UINT id, int made, int errors = 0)
    {
        return qvx::FormatText(auftraglib::Text(id).c_str(), made, errors);
    }

    // The positions of the document in display order: type, number,
    // article or reference, quantity and total.
    std::string rows(LONG id)
    {
        std::string text;
        qvx::RecordPtr p = ktabf2::OpenPositions(window(), 3);
        ktabf2::VisitPositionsSorted(p.get(), id, [&](tagWUXRECORD* r) {
            text += std::to_string(qvx::LongField(r, k::ABFPosType)) + " " + qvx::TextField(r, k::ABFPosNr) + " " +
                    qvx::TextField(r, k::ABFPosArtNr) + " " + qvx::TextField(r, k::ABFPosMengeStr) + " " +
                    Text(qvx::MoneyField(r, k::ABFPosGPreis)) + "\n";
            return true;
        });
        return text;
    }
    std::string longText(LONG id, LONG position)
    {
        qvx::RecordPtr p = ktabf2::OpenPositions(window(), 3);
        EXPECT_TRUE(ktabf2::FindPosition(p.get(), id, position));
        return qvx::TextField(p.get(), k::ABFPosLangText);
    }
    std::string reference(const char* number)
    {
        return qvx::FormatText("%s / %d.%02d.%04d", number, today_.day, today_.month, today_.year);
    }
    // The line of rows() of the row naming the delivery note.
    std::string referenceRow(const char* number) { return "8  " + reference(number) + "  0,00\n"; }
    // The stored document of the entry number in documents(); its id.
    LONG find(const char* number)
    {
        EXPECT_TRUE(ktabf2::FindDocumentByErfNr(documents(), number)) << number;
        return qvx::LongField(documents(), k::ABFDocId);
    }
    bool done(LONG id) { return !FieldValueIsNull(document(id).get(), k::ABFDocFertigDatum); }
    bool doneNote(const char* number) { return done(find(number)); }

    std::vector<LONG> orders_;
    LONG result_ = 0;
};

TEST_F(CollectiveInvoice, SavedInvoiceTakesTheRecipientsNotesWithWhatIsLeftToInvoice)
{
    deliveries();
    qvx::ScriptDialog("Sammelrechnung", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.cellText(t::GenLiefKundenNr, 0, t::GenLiefKundenNr), "D000001");
        EXPECT_EQ(d.cellText(t::GenLiefKundenNr, 1, t::GenLiefKundenNr), "D999999");
        EXPECT_EQ(d.cellText(t::GenLiefKundenNr, 0, t::GenLiefDatum), "01.01.1990");
        EXPECT_EQ(d.checked(t::itSrSofortBuchen), 1);
        EXPECT_TRUE(d.click(kSave)) << d.error();
    });
    const auto shown = run([&] { result_ = GenSammelRg(window()); });
    EXPECT_EQ(result_, 1);
    EXPECT_EQ(shown, std::vector<std::string>{report(t::sSrBearbeitet, 1)});

    // One invoice to the recipient's address, numbered only when printed.
    const LONG id = find("*auto*");
    tagWUXRECORD* d = documents();
    EXPECT_EQ(qvx::LongField(d, k::ABFDocVisType), kind::kSammelrechnung);
    EXPECT_EQ(qvx::TextField(d, k::ABFDocAbwRgEmpf), kRecipient);
    EXPECT_EQ(qvx::TextField(d, k::ABFDocName1), "Zentrale Einkauf GmbH");
    EXPECT_EQ(qvx::TextField(d, k::ABFDocOrt), "München");
    EXPECT_EQ(Text(qvx::MoneyField(d, k::ABFDocNetto)), "175,00");
    EXPECT_EQ(rows(id), referenceRow("L000001") + "0 1 KABEL-10 6 75,00\n" + referenceRow("L000002") +
                            "0 2 KABEL-10 5 62,50\n" + referenceRow("L000003") + "0 3 KABEL-10 3 37,50\n");
    // Each note is delivered to its own customer, not to the recipient.
    EXPECT_EQ(longText(id, 1), reference("L000001") + "\r\nLieferadresse:\r\nBau Maier\r\n\r\nHauptstraße 5\r\n"
                                                      "93047 Regensburg");
    EXPECT_EQ(Text(qvx::MoneyField(positionStatistics(orders_[0]).get(), k::ABFPSBerechnet)), "10,00");

    // Saved only: nothing is marked done, yet the quantities invoiced keep
    // the notes out of the next run.
    for (const char* note : {"L000001", "L000002", "L000003", "L000004"}) EXPECT_FALSE(doneNote(note)) << note;
    auftraglib::CollectiveResult again;
    EXPECT_TRUE(run([&] { again = auftraglib::MakeCollectiveInvoices(window(), selection()); }).empty());
    EXPECT_EQ(again.made + again.errors, 0);
    EXPECT_EQ(auftraglib::CollectiveReport(again), auftraglib::Text(t::sSrNichtsGefunden));
    EXPECT_EQ(rows(find("*auto*")), rows(id)) << "no second invoice";
}

TEST_F(CollectiveInvoice, PrintedInvoicesAreNumberedPostedAndMarkTheirNotesDone)
{
    deliveries();
    // The customer billed one by one now bills collectively too: an
    // invoice of its own, to its own address.
    masterdata::test::ChangePerson(window(), ktabf2::test::kCustomer,
                                   [](tagWUXRECORD* r) { qvx::SetLongField(r, k::PersKtoSammelRg, 1); });
    PrintDialogs dialogs;
    const auto shown = command(IDOK);
    EXPECT_EQ(result_, 1);
    EXPECT_EQ(shown, std::vector<std::string>{report(t::sSrBearbeitet, 2)});
    EXPECT_EQ(dialogs.shown, 1) << "the print dialog for the first invoice only";
    EXPECT_EQ(titles(), (std::vector<std::string>{"Vorgang R000001", "Vorgang R000002"}));

    const LONG own = find("R000001");
    EXPECT_EQ(qvx::TextField(documents(), k::ABFDocKundenNr), ktabf2::test::kCustomer);
    EXPECT_EQ(longText(own, 1), reference("L000004")) << "delivered to the invoice address";

    find("R000002");
    tagWUXRECORD* d = documents();
    EXPECT_EQ(qvx::LongField(d, k::ABFDocVisType), kind::kSammelrechnung);
    EXPECT_FALSE(FieldValueIsNull(d, k::ABFDocOptGedruckt));
    EXPECT_FALSE(FieldValueIsNull(d, k::ABFDocOptGebucht));
    ktfibu::OpoDetails item;
    ASSERT_TRUE(GetOpo(window(), kRecipient, "R000002", &item));
    EXPECT_EQ(Text(item.brutto), "208,25");

    // The orders invoiced in full are done as a whole; of the order still
    // open only its delivery note is.
    for (const char* note : {"L000001", "L000002", "L000003", "L000004"}) EXPECT_TRUE(doneNote(note)) << note;
    EXPECT_TRUE(done(orders_[0]));
    EXPECT_FALSE(done(orders_[1]));
    EXPECT_TRUE(done(orders_[2]));
    EXPECT_TRUE(done(orders_[3]));
}

TEST_F(CollectiveInvoice, OtherCurrencyIsRefusedAndOtherEndDiscountWarned)
{
    storeCustomer("D000004", "Dach Huber", "K-4", "", kRecipient);
    masterdata::test::ChangePerson(window(), "D000004",
                                   [](tagWUXRECORD* r) { qvx::SetMoneyField(r, k::PersKtoRabatt, Currency(5)); });
    storeCustomer("D000005", "Glas Lang", "K-5", "", kRecipient);
    masterdata::test::ChangePerson(window(), "D000005",
                                   [](tagWUXRECORD* r) { qvx::SetLongField(r, k::PersKtoDefWaehrungIdx, 0); });
    delivered("D000002", 3, 3);
    delivered("D000004", 2, 2);
    delivered("D000005", 1, 1);

    auftraglib::CollectiveResult result;
    const auto shown = run([&] { result = auftraglib::MakeCollectiveInvoices(window(), selection()); });
    EXPECT_EQ(result.made, 1);
    EXPECT_EQ(result.errors, 1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("Der Vorgang L000002 hat einen abweichenden\nEndrabatt von 5,00%."), std::string::npos)
        << shown[0];
    EXPECT_NE(shown[1].find("Der Lieferschein L000003 ist in einer anderen Währung"), std::string::npos) << shown[1];
    EXPECT_EQ(rows(find("*auto*")),
              referenceRow("L000001") + "0 1 KABEL-10 3 37,50\n" + referenceRow("L000002") + "0 2 KABEL-10 2 25,00\n");
    EXPECT_EQ(auftraglib::CollectiveReport(result), report(t::sSrBearbeitetFehler, 1, 1));
}

TEST_F(CollectiveInvoice, TextRowsFollowWithTheLongTextSettingAndOnlyWhatIsInvoiced)
{
    // Each run a new order of a text row and cables, delivered in full; the
    // notes of the runs before have nothing left to invoice.
    for (bool longTexts : {false, true, true}) {
        orderConstants([&](tagWUXRECORD* c) { setFlag(c, k::FKAbfLangTxtSR, longTexts); });
        Doc order = records();
        ASSERT_TRUE(ABFDocCreate(window(), order.document.get(), order.position.get(), kind::kAuftrag, 0, "D000002",
                                 &today_, 1, &order.handle));
        tagCY two = Currency(2).Cy(), none{};
        ASSERT_TRUE(ABFDocAddPosition(order.handle, 0, pos::kText, nullptr, "Lieferung frei Haus", nullptr, nullptr,
                                      &none, 0, nullptr));
        ASSERT_TRUE(
            ABFDocAddPosition(order.handle, 0, pos::kNormal, nullptr, kArticle, nullptr, nullptr, &two, 0, nullptr));
        LONG orderId = 0;
        ASSERT_NE(commit(order, &orderId), "");
        Doc note = records();
        ASSERT_TRUE(ABFDocCreate(window(), note.document.get(), note.position.get(), kind::kLieferschein, orderId,
                                 "D000002", &today_, 1, &note.handle));
        for (LONG n : {1, 2})
            ASSERT_TRUE(ABFDocAddPosition(note.handle, n, n == 1 ? pos::kText : pos::kNormal, nullptr,
                                          n == 1 ? "Lieferung frei Haus" : kArticle, nullptr, nullptr, nullptr, 0,
                                          nullptr));
        std::string number;
        ASSERT_NE(number = commit(note), "");

        auftraglib::CollectiveResult result;
        run([&] { result = auftraglib::MakeCollectiveInvoices(window(), selection()); });
        ASSERT_EQ(result.made, 1) << longTexts;
        const LONG id = LONG(dbGetNumberFromSQL(window(), "SELECT MAX(ABFDocId) FROM ABFDok WHERE ABFDocVisType = 9"));
        const std::string text = longTexts ? "1  Lieferung frei Haus  0,00\n" : "";
        EXPECT_EQ(rows(id), referenceRow(number.c_str()) + text + "0 1 KABEL-10 2 25,00\n") << longTexts;
    }
}

TEST_F(CollectiveInvoice, RightsDecideOnTheDialogAndOnPostingAtOnce)
{
    deliveries();
    // Without the right to edit documents the dialog does not open.
    const DWORD none = 0;
    ASSERT_TRUE(SetModuleRights(window(), 2, &none));
    qvx::ClearHeadlessDialogRuns();
    EXPECT_EQ(run([&] { result_ = GenSammelRg(window()); }),
              std::vector<std::string>{auftraglib::Text(t::sSrKeinRecht)});
    EXPECT_EQ(result_, 0);
    EXPECT_TRUE(qvx::HeadlessDialogRuns().empty());

    // Without the right to print for good nothing is posted at once.
    const DWORD editOnly = 1;
    ASSERT_TRUE(SetModuleRights(window(), 2, &editOnly));
    qvx::ScriptDialog("Sammelrechnung", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.checked(t::itSrSofortBuchen), 0);
        EXPECT_FALSE(d.enabled(t::itSrSofortBuchen));
        EXPECT_TRUE(d.click(kSave)) << d.error();
    });
    EXPECT_EQ(run([&] { result_ = GenSammelRg(window()); }), std::vector<std::string>{report(t::sSrBearbeitet, 1)});
    EXPECT_EQ(qvx::LongField(document(find("*auto*")).get(), k::ABFDocVisType), kind::kSammelrechnung);
}

TEST_F(CollectiveInvoice, CancelWithTheInvoiceBegunRollsItBackWhole)
{
    deliveries();
    // The run's progress texts: the search, the search for the recipient's
    // notes, then those cancelled here (the n-th text cancels): the invoice
    // begun, a note's check, a position, and the search for the next note
    // with the invoice open.
    for (int step : {3, 4, 5, 6}) {
        qvx::HeadlessProgress().reset();
        qvx::HeadlessProgress().cancelAfter(step);
        auftraglib::CollectiveResult result;
        EXPECT_TRUE(run([&] { result = auftraglib::MakeCollectiveInvoices(window(), selection()); }).empty()) << step;
        qvx::HeadlessProgress().reset();
        EXPECT_TRUE(result.failed) << step;
        EXPECT_EQ(result.made, 0) << step;
        EXPECT_EQ(result.errors, 1) << step;
        EXPECT_EQ(auftraglib::CollectiveReport(result), report(t::sSrFehler, 1)) << step;
        EXPECT_FALSE(ktabf2::FindDocumentByErfNr(documents(), "*auto*")) << step;
        EXPECT_EQ(Text(qvx::MoneyField(positionStatistics(orders_[0]).get(), k::ABFPSBerechnet)), "4,00") << step;
    }
}

}  // namespace
}  // namespace collective_invoice_test
