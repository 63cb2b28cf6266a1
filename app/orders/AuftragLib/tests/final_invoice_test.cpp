// Final invoices of a project on a company made from the shipped SKR 03: an
// order of 10 cables at 12.50, delivered 6, invoiced 4 (posted), and a
// down-payment request of one cable (14.88 with 19 %) paid from the bank,
// all made through the document interface and the down-payment overview.
// The final invoice bills what is left of the order line by the chosen
// rule and deducts the down payment with its tax; posting it books the
// offsetting of the down payment against the invoice's open item.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "AuftragLib/document_deletion.h"
#include "AuftragLib/document_posting.h"
#include "AuftragLib/down_payments.h"
#include "AuftragLib/final_invoice.h"
#include "AuftragLib/invoice_number.h"
#include "AuftragLib/tests/print_mode_fixture.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/projects.h"
#include "KtFibu/open_items/dunning_rules.h"
#include "KtFibu/open_items/open_item_lookups.h"
#include "KtFibu/postings/posting_cursors.h"
#include "KtFibu/tests/posting_support.h"
#include "dlg/dlg_driver.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace finalinv_test {
namespace {

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;
namespace kind = ktabf2::doc_kind;
namespace pos = ktabf2::pos_type;
using auftraglib::RestQuantities;
using ktabf2::test::kArticle;
using ktabf2::test::kCustomer;
using ktabf2::test::Text;

class FinalInvoices : public printmode::test::PrintModeTest {
protected:
    void SetUp() override
    {
        PrintModeTest::SetUp();
        if (HasFatalFailure()) return;
        qvx::HeadlessMessages().reset();
        newProject();
    }

    // A new project, as the project list stores it, for the documents made
    // from now on.
    void newProject()
    {
        qvx::RecordPtr p(dbCreateOpenRecord(window(), nullptr, "*ABFProj", 1));
        ktabf2::projects::InitNewProject(window(), p.get(), today_);
        ASSERT_TRUE(ktabf2::projects::StoreNewProject(window(), p.get()));
        project_ = qvx::TextField(p.get(), k::ABFProjNr);
    }

    // A committed document of the project: a free line of cables, or with
    // an order the order's line with the quantity.
    LONG projectDocument(LONG docKind, LONG orderId, int cables, std::string* number = nullptr,
                         const char* customer = kCustomer, const tagKDATE* date = nullptr)
    {
        Doc d = records();
        EXPECT_TRUE(ABFDocCreate(window(), d.document.get(), d.position.get(), docKind, orderId, customer,
                                 date ? date : &today_, 1, &d.handle));
        SetFieldValue(d.document.get(), k::ABFDocProjektNr, project_.c_str());
        tagCY quantity = Currency(cables).Cy();
        if (orderId == 0) {
            EXPECT_TRUE(ABFDocAddPosition(d.handle, 0, pos::kNormal, nullptr, kArticle, nullptr, nullptr, &quantity, 0,
                                          nullptr));
        } else {
            tagCY none{};
            LONG position = 0;
            EXPECT_TRUE(
                ABFDocAddPosition(d.handle, 1, pos::kNormal, nullptr, kArticle, nullptr, nullptr, &none, 0, &position));
            EXPECT_TRUE(ABFDocUpdatePosition(d.handle, position, quantity));
        }
        LONG id = 0;
        const std::string committed = commit(d, &id);
        EXPECT_NE(committed, "");
        if (number) *number = committed;
        return id;
    }

    // Numbers and posts the stored invoice as its final print does.
    void post(LONG id)
    {
        ASSERT_TRUE(ktabf2::FindDocument(documents(), id));
        ASSERT_EQ(SetRechnungNr(window(), documents()), 1);
        ASSERT_EQ(BuchSingleDoc(window(), documents(), nullptr), 1) << lastMessage();
    }

    // The order 10/6/4 with its posted invoice and the paid down payment.
    void orderDeliveredInvoicedPaid()
    {
        orderId_ = projectDocument(kind::kAuftrag, 0, 10, &orderNumber_);
        projectDocument(kind::kLieferschein, orderId_, 6);
        post(projectDocument(kind::kRechnung, orderId_, 4));
        const LONG request = projectDocument(kind::kAkontoforderung, orderId_, 1, &requestNumber_);
        qvx::ScriptDialog("AcontoView", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.ok()) << d.error(); });
        qvx::HeadlessMessages().answer(IDYES);
        qvx::ScriptDialog("AcontoBuch", [](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.enter(t::itAcontoKonto, "1200")) << d.error();
            EXPECT_TRUE(d.ok()) << d.error();
        });
        ASSERT_EQ(AcontoView(window(), document(request).get()), 1);
        ASSERT_EQ(Text(qvx::MoneyField(document(request).get(), k::ABFDocRoherloes)), "14,88");
        requestId_ = request;
        qvx::HeadlessMessages().reset();
    }

    auftraglib::FinalInvoiceOutcome make(RestQuantities rest, bool print = false)
    {
        return auftraglib::MakeFinalInvoices(window(), {project_, today_, rest, print});
    }

    // The rows of the document: type, article or text, quantity, total,
    // posting net and tax, revenue group; a row a line.
    std::string rows(LONG id)
    {
        std::string out;
        qvx::RecordPtr p(dbCreateOpenRecord(window(), nullptr, "*ABFPos", 3));
        ktabf2::VisitPositionsSorted(p.get(), id, [&](tagWUXRECORD* r) {
            out += std::to_string(qvx::LongField(r, k::ABFPosType)) + " " + qvx::TextField(r, k::ABFPosNr) + "|" +
                   qvx::TextField(r, k::ABFPosArtNr) + "|" + qvx::TextField(r, k::ABFPosMengeStr) + " " +
                   Text(qvx::MoneyField(r, k::ABFPosGPreis)) + " " + Text(qvx::MoneyField(r, k::ABFPosBuchNetto)) +
                   " " + Text(qvx::MoneyField(r, k::ABFPosBuchSteuer)) + " " +
                   std::to_string(qvx::LongField(r, k::ABFPosErlGrp)) + "\n";
            return true;
        });
        return out;
    }
    std::string money(LONG id, WORD field) { return Text(qvx::MoneyField(document(id).get(), field)); }
    std::string invoiced() { return Text(qvx::MoneyField(positionStatistics(orderId_).get(), k::ABFPSBerechnet)); }
    bool projectFinished()
    {
        qvx::RecordPtr p(dbCreateOpenRecord(window(), nullptr, "*ABFProj", 3));
        SetFieldValue(p.get(), k::ABFProjNr, project_.c_str());
        EXPECT_TRUE(dbFind(p.get(), k::ABFProjNr));
        return ktabf2::projects::IsFinished(p.get());
    }
    std::string lastMessage()
    {
        const auto shown = qvx::HeadlessMessages().shown();
        return shown.empty() ? "" : shown.back().plain;
    }
    std::string dateText() const
    {
        char text[16];
        std::snprintf(text, sizeof text, "%02d.%02d.%04d", today_.day, today_.month, today_.year);
        return text;
    }

    std::string project_, orderNumber_, requestNumber_;
    LONG orderId_ = 0, requestId_ = 0;
};

// Delivered quantities bill 6 - 4 = 2 of the order line, ordered ones
// 10 - 4 = 6; the delivery note and the invoice add nothing (no heading for
// them); the down payment of 14.88 is deducted with its 2.38 tax under a
// text cut to 21 characters, and marked taken.
TEST_F(FinalInvoices, BillTheRestOfTheOrderLineByTheRuleAndDeductTheDownPayment)
{
    const struct {
        RestQuantities rest;
        const char *quantity, *total, *tax, *invoiced, *sum;
    } cases[] = {{RestQuantities::kDelivered, "2", "25,00", "4,75", "6,00", "14,87"},
                 {RestQuantities::kOrdered, "6", "75,00", "14,25", "10,00", "74,37"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        if (orderId_) newProject();
        orderDeliveredInvoicedPaid();
        const auftraglib::FinalInvoiceOutcome out = make(c.rest);
        ASSERT_EQ(out.created, 1) << lastMessage();
        EXPECT_EQ(out.errors, 0);
        const LONG id = out.invoices[0];
        const std::string date = dateText();
        EXPECT_EQ(rows(id), "1 |" + orderNumber_ + " / " + date + "| 0,00 0,00 0,00 0\n" + "0 1|KABEL-10|" +
                                c.quantity + " " + c.total + " " + c.total + " " + c.tax + " 0\n" + "9 |" +
                                (requestNumber_ + " vom " + date).substr(0, 21) + "| 14,88 12,50 2,38 1000\n");
        const qvx::RecordPtr doc = document(id);
        EXPECT_EQ(qvx::TextField(doc.get(), k::ABFDocErfNr), "*neu*");
        EXPECT_EQ(qvx::LongField(doc.get(), k::ABFDocVisType), kind::kSchlussrechnung);
        EXPECT_EQ(qvx::LongField(doc.get(), k::ABFDocType), 164);
        EXPECT_EQ(money(id, k::ABFDocSumme), c.sum);
        EXPECT_EQ(invoiced(), c.invoiced);
        EXPECT_FALSE(FieldValueIsNull(document(requestId_).get(), k::ABFDocSchRgErf));
        // Everything is billed and deducted: a second run finds nothing.
        const auftraglib::FinalInvoiceOutcome again = make(c.rest);
        EXPECT_EQ(again.created, 0);
        EXPECT_EQ(again.errors, 0);
    }
}

// Posting the final invoice: the receivable of its whole 89.25 against
// revenue and tax, then the offsetting of the down payment from the
// down-payment account (12.50 and 2.38 output tax) onto the customer, which
// leaves 74.37 open on the invoice.
TEST_F(FinalInvoices, PostingOffsetsTheDownPaymentOnTheInvoicesOpenItem)
{
    orderDeliveredInvoicedPaid();
    const auftraglib::FinalInvoiceOutcome out = make(RestQuantities::kOrdered);
    ASSERT_EQ(out.created, 1) << lastMessage();
    post(out.invoices[0]);
    const std::string number = qvx::TextField(documents(), k::ABFDocErfNr);
    EXPECT_EQ(number, "R000002");

    ktfibu::OpoDetails item;
    ASSERT_TRUE(GetOpo(window(), kCustomer, number.c_str(), &item));
    EXPECT_EQ(Text(item.brutto), "89,25");
    EXPECT_EQ(Text(item.rest), "74,37");

    qvx::RecordPtr deduction(dbCreateOpenRecord(window(), nullptr, "*ABFPos", 3));
    ASSERT_TRUE(ktabf2::FindPosition(deduction.get(), out.invoices[0], 3));
    const DWORD offsetting = DWORD(qvx::LongField(deduction.get(), k::ABFPosAcontoBuchNr));
    ASSERT_NE(offsetting, 0u);
    std::string error, lines;
    HDATEVREAD cursor = nullptr;
    ASSERT_EQ(BuchungReadOpenDATEV(window(), &error, &cursor), 1) << error;
    ktfibu::DatevLine l;
    for (bool on = BuchungReadFirstNebenDATEV(cursor, offsetting, &l, &error); on;
         on = BuchungReadNextNebenDATEV(cursor, &l, &error))
        lines += l.konto + " " + Text(l.soll) + " " + Text(l.haben) + "\n";
    BuchungReadCloseDATEV(cursor);
    // The customer (shown on its collective account) against the 19 %
    // down-payment account and the output tax on it.
    EXPECT_EQ(lines, "S140000 0,00 14,88\nS171800 12,50 0,00\nS177600 2,38 0,00\n");
}

// "Ok": the final invoice is numbered, printed and, on Yes, posted; the
// order, its delivery note and the down-payment request it took are done.
TEST_F(FinalInvoices, PrintNumbersPrintsPostsAndMarksTheDocumentsTakenDone)
{
    orderDeliveredInvoicedPaid();
    qvx::HeadlessMessages().answer(IDYES);
    const auftraglib::FinalInvoiceOutcome out = make(RestQuantities::kDelivered, true);
    ASSERT_EQ(out.created, 1) << lastMessage();
    EXPECT_EQ(out.errors, 0) << lastMessage();
    const qvx::RecordPtr doc = document(out.invoices[0]);
    EXPECT_EQ(qvx::TextField(doc.get(), k::ABFDocErfNr), "R000002");
    EXPECT_FALSE(FieldValueIsNull(doc.get(), k::ABFDocOptGedruckt));
    EXPECT_NE(qvx::LongField(doc.get(), k::ABFDocBuchungsNr), 0);
    EXPECT_EQ(qvx::forms::DefaultRecordingOutput().jobs, 1);
    for (LONG id : {orderId_, requestId_}) EXPECT_FALSE(FieldValueIsNull(document(id).get(), k::ABFDocOptFertig)) << id;
}

// A print that fails leaves the final invoice stored, says so, and the run
// counts it as an error: the project stays open.
TEST_F(FinalInvoices, FailedPrintLeavesTheStoredInvoiceAndTheProjectOpen)
{
    orderDeliveredInvoicedPaid();
    qvx::forms::DefaultRecordingOutput().result = 0;
    const auftraglib::FinalInvoiceOutcome out = make(RestQuantities::kDelivered, true);
    ASSERT_EQ(out.created, 1);
    EXPECT_EQ(out.errors, 1);
    const std::string number = qvx::TextField(document(out.invoices[0]).get(), k::ABFDocErfNr);
    EXPECT_EQ(lastMessage(),
              "Die Schlußrechnung " + number + " wurde nicht gedruckt\nund muß von Hand nachbearbeitet werden.");
    EXPECT_TRUE(FieldValueIsNull(document(orderId_).get(), k::ABFDocOptFertig));
    auftraglib::CloseFinalInvoiceRun(window(), project_, out);
    EXPECT_EQ(lastMessage(),
              "Es wurden 1 Schlußrechnung(en) bearbeitet;\n1 Rechnung(en) konnten nicht gebucht werden.");
    EXPECT_FALSE(projectFinished());
}

// Deleting a stored final invoice gives its lines and its deduction back:
// the next run bills and deducts them again.
TEST_F(FinalInvoices, DeletingTheFinalInvoiceGivesTheDownPaymentBack)
{
    orderDeliveredInvoicedPaid();
    const auftraglib::FinalInvoiceOutcome first = make(RestQuantities::kOrdered);
    ASSERT_EQ(first.created, 1) << lastMessage();
    ASSERT_TRUE(ktabf2::FindDocument(documents(), first.invoices[0]));
    qvx::HeadlessMessages().answer(IDOK);
    ASSERT_EQ(DeleteDocument(window(), documents(), FALSE), 1) << lastMessage();
    EXPECT_TRUE(FieldValueIsNull(document(requestId_).get(), k::ABFDocSchRgErf));
    EXPECT_EQ(invoiced(), "4,00");

    const auftraglib::FinalInvoiceOutcome second = make(RestQuantities::kOrdered);
    ASSERT_EQ(second.created, 1) << lastMessage();
    EXPECT_EQ(money(second.invoices[0], k::ABFDocSumme), "74,37");
}

// A subtotal closes the lines taken before it from the same document and
// keeps its number; one that opens the document has nothing to close and
// stays out.
TEST_F(FinalInvoices, SubtotalIsTakenOnlyAfterATakenLine)
{
    Doc d = records();
    ASSERT_TRUE(create(d, kind::kAuftrag, 0));
    SetFieldValue(d.document.get(), k::ABFDocProjektNr, project_.c_str());
    tagCY none{}, three = Currency(3).Cy();
    for (auto [type, article, quantity] :
         {std::tuple{pos::kZwischensumme, "Summe", &none}, std::tuple{pos::kNormal, kArticle, &three},
          std::tuple{pos::kZwischensumme, "Summe", &none}})
        ASSERT_TRUE(ABFDocAddPosition(d.handle, 0, type, nullptr, article, nullptr, nullptr, quantity, 0, nullptr));
    std::string number;
    number = commit(d, &orderId_);
    ASSERT_NE(number, "");
    const auftraglib::FinalInvoiceOutcome out = make(RestQuantities::kOrdered);
    ASSERT_EQ(out.created, 1) << lastMessage();
    EXPECT_EQ(rows(out.invoices[0]), "1 |" + number + " / " + dateText() + "| 0,00 0,00 0,00 0\n" +
                                         "0 1|KABEL-10|3 37,50 37,50 7,13 0\n" + "2 3|| 0,00 0,00 0,00 0\n");
}

// The heading of a delivery note sent elsewhere names its delivery address
// below its number and date.
TEST_F(FinalInvoices, HeadingNamesADifferentDeliveryAddress)
{
    // The order belongs to no project: the project bills the note alone.
    const std::string project = project_;
    project_.clear();
    orderId_ = projectDocument(kind::kAuftrag, 0, 5);
    project_ = project;
    Doc d = records();
    ASSERT_TRUE(create(d, kind::kLieferschein, orderId_));
    const std::pair<WORD, const char*> header[] = {{k::ABFDocProjektNr, project_.c_str()},
                                                   {k::ABFDocLiefName1, "Baustelle Huber"},
                                                   {k::ABFDocLiefStrasse, "Am Hang 3"},
                                                   {k::ABFDocLiefLandPlz, "94032"},
                                                   {k::ABFDocLiefOrt, "Passau"}};
    for (auto [field, text] : header) SetFieldValue(d.document.get(), field, text);
    tagCY none{};
    LONG position = 0;
    ASSERT_TRUE(ABFDocAddPosition(d.handle, 1, pos::kNormal, nullptr, kArticle, nullptr, nullptr, &none, 0, &position));
    ASSERT_TRUE(ABFDocUpdatePosition(d.handle, position, Currency(5).Cy()));
    const std::string note = commit(d);
    ASSERT_NE(note, "");

    const auftraglib::FinalInvoiceOutcome out = make(RestQuantities::kDelivered);
    ASSERT_EQ(out.created, 1) << lastMessage();
    qvx::RecordPtr heading(dbCreateOpenRecord(window(), nullptr, "*ABFPos", 3));
    ASSERT_TRUE(ktabf2::FindPosition(heading.get(), out.invoices[0], 1));
    EXPECT_EQ(qvx::TextField(heading.get(), k::ABFPosLangText),
              note + " / " + dateText() + "\r\nLieferadresse:\r\nBaustelle Huber\r\n\r\nAm Hang 3\r\n94032 Passau");
}

// Customers of one (empty) invoice recipient alternating by date form one
// group per run of documents: the first customer gets two final invoices.
TEST_F(FinalInvoices, EachRunOfOneCustomerGivesAFinalInvoice)
{
    masterdata::test::StoreNewPerson(window(), "D000002", [](tagWUXRECORD* r) {
        SetFieldValue(r, k::PersKtoName1, "Bau Maier");
        SetFieldValue(r, k::PersKtoOrt, "Passau");
    });
    const char* customers[] = {kCustomer, "D000002", kCustomer};
    for (int day = 0; day < 3; ++day) {
        const tagKDATE date = ktfibu::dunning::AddDays(today_, day - 3);
        projectDocument(kind::kAuftrag, 0, 2, nullptr, customers[day], &date);
    }
    const auftraglib::FinalInvoiceOutcome out = make(RestQuantities::kOrdered);
    ASSERT_EQ(out.created, 3) << lastMessage();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(qvx::TextField(document(out.invoices[i]).get(), k::ABFDocKundenNr), customers[i]) << i;
        EXPECT_EQ(money(out.invoices[i], k::ABFDocSumme), "29,75") << i;
    }
}

// A cancel in the progress window while a final invoice is being filled
// rolls it back whole: no document, the order line not counted invoiced,
// the down payment not taken.
TEST_F(FinalInvoices, CancelRollsTheFinalInvoiceInProgressBack)
{
    orderDeliveredInvoicedPaid();
    qvx::HeadlessProgress().reset();
    // Cancelled at the order's line, after its heading was stored.
    qvx::HeadlessProgress().cancelAfter(5);
    const auftraglib::FinalInvoiceOutcome out = make(RestQuantities::kOrdered);
    EXPECT_TRUE(out.aborted);
    EXPECT_EQ(out.created, 0);
    EXPECT_EQ(out.errors, 1);
    EXPECT_TRUE(qvx::HeadlessMessages().shown().empty()) << "a cancel is no error to explain";
    const auto shown = qvx::HeadlessProgress().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].texts.back(), "Erstelle Schlußrechnung für D000001: Position 2");
    EXPECT_EQ(ledger::test::CountRows(window(), "*ABFDok"), 4) << "order, delivery note, invoice, request";
    EXPECT_EQ(invoiced(), "4,00");
    EXPECT_TRUE(FieldValueIsNull(document(requestId_).get(), k::ABFDocSchRgErf));
    auftraglib::CloseFinalInvoiceRun(window(), project_, out);
    EXPECT_EQ(lastMessage(), "Beim Erstellen der Schlußrechnungen sind 1 Fehler aufgetreten.");
}

TEST_F(FinalInvoices, CheckFindsAnUnpostedInvoiceAndLinesNotComplete)
{
    orderId_ = projectDocument(kind::kAuftrag, 0, 10);
    auftraglib::FinalInvoiceCheck check = auftraglib::CheckProjectForFinalInvoice(window(), project_);
    EXPECT_TRUE(check.readable);
    EXPECT_TRUE(check.openRest) << "nothing delivered";
    EXPECT_EQ(check.unpostedInvoice, "");

    projectDocument(kind::kLieferschein, orderId_, 10);
    EXPECT_FALSE(auftraglib::CheckProjectForFinalInvoice(window(), project_).openRest) << "delivered in full";

    projectDocument(kind::kRechnung, orderId_, 4);
    check = auftraglib::CheckProjectForFinalInvoice(window(), project_);
    EXPECT_EQ(check.unpostedInvoice, "*neu*");
    EXPECT_EQ(DateCmp(&check.unpostedDate, &today_), 0);
}

// The command through its dialogs: a finished project is refused in the
// dialog; "&Speichern" after choosing the ordered quantities stores the
// final invoice unprinted and sets the project finished.
TEST_F(FinalInvoices, CommandAsksProjectAndRuleAndFinishesTheProject)
{
    orderDeliveredInvoicedPaid();
    qvx::ScriptDialog("SchlRgProj", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.cellText(t::GenSchRgPrj, 0, t::GenSchRgDatum), dateText());
        EXPECT_TRUE(d.enterCell(t::GenSchRgPrj, 0, t::GenSchRgPrj, project_)) << d.error();
        EXPECT_TRUE(d.click(t::itSchlRgSpeichern)) << d.error();
    });
    qvx::ScriptDialog("GenSchlussRg", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.checked(t::itSchlRgGeliefert), 1);
        EXPECT_TRUE(d.click(t::itSchlRgBestellt)) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
    });
    EXPECT_EQ(GenSchlussRgFromProjekt(window()), 1);
    EXPECT_EQ(lastMessage(), "Es wurden 1 Schlußrechnung(en) bearbeitet.");
    EXPECT_EQ(invoiced(), "10,00");
    EXPECT_TRUE(projectFinished());
    EXPECT_TRUE(FieldValueIsNull(document(orderId_).get(), k::ABFDocOptFertig)) << "stored only: nothing done";

    qvx::HeadlessMessages().reset();
    qvx::ScriptDialog("SchlRgProj", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enterCell(t::GenSchRgPrj, 0, t::GenSchRgPrj, project_)) << d.error();
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended()) << "the dialog stays open";
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(GenSchlussRgFromProjekt(window()), 0);
    EXPECT_EQ(lastMessage(), "Dieses Projekt ist bereits fertiggesetzt.");
}

// A project of offers has nothing to bill: the run says so and the project
// stays open.
TEST_F(FinalInvoices, OffersAloneGiveNothingAndLeaveTheProjectOpen)
{
    projectDocument(kind::kAngebot, 0, 3);
    const auftraglib::FinalInvoiceOutcome out = make(RestQuantities::kOrdered);
    EXPECT_EQ(out.created, 0);
    EXPECT_EQ(out.errors, 0);
    auftraglib::CloseFinalInvoiceRun(window(), project_, out);
    EXPECT_EQ(lastMessage(), "Es wurden keine abzurechnenden Positionen\nim Auswahlbereich gefunden.");
    EXPECT_FALSE(projectFinished());
}

}  // namespace
}  // namespace finalinv_test
