// The basis of a credit note or cancellation invoice: the dialog "Storno"
// checks what is typed (an unknown customer, an invoice that reverses one
// itself, no invoice at all), and the new document takes the invoice's
// positions as a copy and names the invoice it reverses.
#include <gtest/gtest.h>

#include <string>

#include "AuftragDialog/tests/doc_store_support.h"
#include "AuftragLib/invoice_number.h"

namespace auftragdlg::test {
namespace {

namespace c = ids::Abf;
namespace t = ids::AuftragDialog;
namespace kind = ktabf2::doc_kind;
namespace flag = ktabf2::doc_flag;

class CancelBasisTest : public StoreTest {
protected:
    // A stored document of the kind with two services, numbered for good as
    // its final print numbers it; its entry number.
    std::string numbered(LONG kindShown, LONG flags)
    {
        newDocument(kindShown, flags);
        addArticle(kService, "2");
        EXPECT_EQ(store(), 1) << boxes();
        qvx::RecordPtr stored = writableDocument(qvx::LongField(doc(), k::ABFDocId));
        EXPECT_EQ(SetRechnungNr(appWindow(), stored.get()), 1) << boxes();
        boxes();
        // The window starts afresh, as after a final print.
        Win().docClean = true;
        DateiNeu(0);
        return qvx::TextField(stored.get(), k::ABFDocErfNr);
    }
    std::string invoice() { return numbered(kind::kRechnungLief, 0x2E); }
};

TEST_F(CancelBasisTest, ACancellationInvoiceCopiesTheInvoiceAndNamesIt)
{
    const std::string number = invoice();
    ASSERT_FALSE(number.empty());
    ASSERT_NE(number[0], '*');

    std::string caption, customer;
    bool creditNoteOption = true;
    qvx::ScriptDialog("Storno", [&](qvx::DlgDriver& dlg) {
        caption = dlg.caption();
        creditNoteOption = dlg.visible(t::itStOhneAuftrag);
        EXPECT_TRUE(dlg.enter(t::itStRechnung, number)) << dlg.error();
        customer = dlg.text(t::itStKunde);
        EXPECT_TRUE(dlg.ok());
    });
    EXPECT_EQ(DateiNeu(c::cmdDateiNeu_Storno), 1) << boxes();
    EXPECT_EQ(caption, "Storno-Grundlagen");
    EXPECT_FALSE(creditNoteOption);
    EXPECT_EQ(customer, kStoreCustomer) << "the invoice brings its customer";

    const DocWindow& w = Win();
    EXPECT_EQ(w.docVisType, kind::kStornorechnung);
    EXPECT_TRUE(w.docTypeFlags & flag::kStorno);
    EXPECT_TRUE(w.docTypeFlags & flag::kLieferschein) << "a cancellation invoice takes the goods back";
    EXPECT_FALSE(w.docEmpty);
    EXPECT_EQ(qvx::TextField(doc(), k::ABFDocRechnungNr), number);
    EXPECT_EQ(qvx::TextField(doc(), k::ABFDocAuftragNr), "");
    EXPECT_EQ(qvx::LongField(doc(), k::ABFDocId), 0);
    EXPECT_EQ(header(k::ABFDocErfNr), "*neu*");
    EXPECT_EQ(header(k::ABFDocKundenNr), kStoreCustomer);
    ASSERT_EQ(PosRowCount(), 1);
    EXPECT_EQ(qvx::TextField(row(0).get(), k::ABFPosArtNr), kService);
    EXPECT_EQ(rowMoney(0, k::ABFPosMenge), Currency(2));
    EXPECT_EQ(docMoney(k::ABFDocNetto), Currency(90));

    EXPECT_EQ(DateiSpeichern(0), 1) << boxes();
    EXPECT_NE(qvx::TextField(doc(), k::ABFDocErfNr), number);
}

TEST_F(CancelBasisTest, TheDialogRefusesWhatNoCancellationCanRestOn)
{
    const std::string credit = numbered(kind::kGutschrift, flag::kAuftrag | flag::kRechnung | flag::kStorno);
    ASSERT_FALSE(credit.empty());
    boxes();

    CancelBasis basis;
    std::string afterCredit = "?", afterUnknownCustomer = "?";
    bool stayedOpen = false;
    qvx::ScriptDialog("Storno", [&](qvx::DlgDriver& dlg) {
        // No invoice at all.
        dlg.ok();
        stayedOpen = !dlg.ended();
        // A customer that does not exist: the field gets the old number back.
        EXPECT_TRUE(dlg.enter(t::itStKunde, "D999999"));
        afterUnknownCustomer = dlg.text(t::itStKunde);
        // The number of a credit note.
        EXPECT_TRUE(dlg.enter(t::itStRechnung, credit));
        dlg.ok();
        stayedOpen = stayedOpen && !dlg.ended();
        afterCredit = dlg.text(t::itStRechnung);
        // A number no document carries is taken as typed.
        EXPECT_TRUE(dlg.enter(t::itStRechnung, "R999999"));
        EXPECT_TRUE(dlg.ok());
    });
    EXPECT_EQ(StornoBasisDlg(appWindow(), &basis, false), 1);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(afterUnknownCustomer, "");
    EXPECT_EQ(afterCredit, "");
    EXPECT_EQ(basis.invoice, "R999999");
    EXPECT_EQ(boxes(),
              "Die Rechnungsnummer der zu stornierenden Rechnung fehlt.\n"
              "Dieser Kunde existiert nicht\n"
              "Es ist nicht möglich sich auf eine Gutschrift oder eine Stornorechnung zu beziehen.\n"
              "Bitte wählen Sie eine Rechnung aus.\n");
}

TEST_F(CancelBasisTest, ACreditNoteWithoutOrderNeedsNoInvoice)
{
    CancelBasis basis;
    basis.customer = kStoreCustomer;
    bool quantities = true, invoiceShown = true;
    std::string caption;
    qvx::ScriptDialog("Storno", [&](qvx::DlgDriver& dlg) {
        caption = dlg.caption();
        quantities = dlg.visible(t::itStMengen);
        EXPECT_TRUE(dlg.click(t::itStOhneAuftrag));
        invoiceShown = dlg.visible(t::itStRechnung);
        EXPECT_TRUE(dlg.ok());
    });
    EXPECT_EQ(StornoBasisDlg(appWindow(), &basis, true), 1) << boxes();
    EXPECT_EQ(caption, "Gutschrift-Grundlagen");
    EXPECT_FALSE(quantities);
    EXPECT_FALSE(invoiceShown);
    EXPECT_EQ(basis.invoice, "");

    // The credit note of that basis: the customer's, with the order bit, a
    // first empty row to fill.
    qvx::ScriptDialog("Storno", [&](qvx::DlgDriver& dlg) {
        EXPECT_TRUE(dlg.enter(t::itStKunde, kStoreCustomer));
        EXPECT_TRUE(dlg.click(t::itStOhneAuftrag));
        EXPECT_TRUE(dlg.ok());
    });
    EXPECT_EQ(DateiNeu(c::cmdDateiNeu_Gutschrift), 1) << boxes();
    EXPECT_EQ(Win().docVisType, kind::kGutschrift);
    EXPECT_EQ(Win().docTypeFlags, flag::kAuftrag | flag::kRechnung | flag::kStorno);
    EXPECT_EQ(header(k::ABFDocKundenNr), kStoreCustomer);
    EXPECT_EQ(PosRowCount(), 1);

    // Cancelled, the window holds an empty invoice.
    qvx::ScriptDialog("Storno", [](qvx::DlgDriver& dlg) { EXPECT_TRUE(dlg.cancel()); });
    Win().docClean = true;
    EXPECT_EQ(DateiNeu(c::cmdDateiNeu_Gutschrift), 1);
    EXPECT_EQ(Win().docVisType, kind::kRechnungLief);
    EXPECT_TRUE(Win().docEmpty);
}

}  // namespace
}  // namespace auftragdlg::test
