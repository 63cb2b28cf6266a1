// New documents that rest on a stored order: the check before a final
// invoice is made from it (an invoice of the order that is not posted
// stops it, an order not delivered in full asks how the rest is billed, an
// order delivered, invoiced and posted in full goes on without a
// question), the final invoice of an order chosen from the list, and a
// supplementary order that keeps the order it belongs to.
#include <gtest/gtest.h>

#include <string>

#include "AuftragDialog/edit_rules.h"
#include "AuftragDialog/tests/doc_store_support.h"
#include "AuftragLib/document_posting.h"
#include "AuftragLib/invoice_number.h"

namespace auftragdlg::test {
namespace {

namespace c = ids::Abf;
namespace t = ids::AuftragDialog;
namespace kind = ktabf2::doc_kind;

// The next document list takes its first row.
void chooseFirstDocument()
{
    qvx::ScriptBrowser("DocAuftrag", [](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.select(0));
        EXPECT_TRUE(list.choose());
    });
}

class FinalInvoiceCheckTest : public StoreTest {
protected:
    // A stored order of three services in the window; its id.
    LONG storedOrder()
    {
        newOrder();
        addArticle(kService, "3");
        EXPECT_EQ(DateiSpeichern(0), 1) << boxes();
        boxes();
        return qvx::LongField(doc(), k::ABFDocId);
    }
    // The invoice with delivery derived from the order in the window and
    // saved; its id.
    LONG savedInvoice()
    {
        qvx::HeadlessMessages().answer(IDOK);
        EXPECT_EQ(DateiAbleiten(c::cmdDateiAbleiten_RechnungLS), 1) << boxes();
        qvx::HeadlessMessages().answer(IDNO);  // the order is not set done
        EXPECT_EQ(DateiSpeichern(0), 1) << boxes();
        boxes();
        return qvx::LongField(doc(), k::ABFDocId);
    }
};

TEST_F(FinalInvoiceCheckTest, AnOrderNotDeliveredAsksHowTheRestIsBilled)
{
    const LONG order = storedOrder();
    struct Case {
        const char* name;
        WORD option;  // 0: cancelled
        LONG expected;
    };
    const Case cases[] = {
        {"the preset", t::itSrGeliefert, kFinalDelivered},
        {"the ordered quantities", t::itSrBestellt, kFinalOrdered},
        {"a delivery note over the rest", t::itSrRestLieferschein, kFinalRestNote},
        {"cancelled", 0, kFinalStop},
    };
    for (const Case& cs : cases) {
        bool preset = false;
        qvx::ScriptDialog("GenSchlussRg", [&](qvx::DlgDriver& dlg) {
            preset = dlg.checked(t::itSrGeliefert) == 1;
            if (!cs.option) {
                EXPECT_TRUE(dlg.cancel());
                return;
            }
            EXPECT_TRUE(dlg.click(cs.option)) << dlg.error();
            EXPECT_TRUE(dlg.ok());
        });
        EXPECT_EQ(CheckSchlussRg(appWindow(), storedDocument(order).get()), cs.expected) << cs.name;
        EXPECT_TRUE(preset) << cs.name;
    }
}

TEST_F(FinalInvoiceCheckTest, AnUnpostedInvoiceStopsItAPostedOneLetsItGoOn)
{
    const LONG order = storedOrder();
    const LONG invoice = savedInvoice();
    qvx::RecordPtr stored = writableDocument(invoice);
    const std::string number = qvx::TextField(stored.get(), k::ABFDocErfNr);
    tagKDATE date{};
    GetFieldValue(stored.get(), k::ABFDocDatum, &date);
    char day[32];
    std::snprintf(day, sizeof day, "%d.%02d.%d", date.day, date.month, date.year);

    EXPECT_EQ(CheckSchlussRg(appWindow(), storedDocument(order).get()), kFinalStop);
    EXPECT_EQ(boxes(), "Es kann keine Schlußrechnung erstellt werden,\n da der Auftrag " + number + " vom " + day +
                           "\nnoch nicht gebucht wurde.\n");

    // Numbered and posted as its final print does: all three delivered and
    // invoiced, nothing is asked.
    ASSERT_EQ(SetRechnungNr(appWindow(), stored.get()), 1) << boxes();
    ASSERT_EQ(BuchSingleDoc(appWindow(), stored.get(), nullptr), 1) << boxes();
    boxes();
    EXPECT_EQ(CheckSchlussRg(appWindow(), storedDocument(order).get()), kFinalDelivered);
    EXPECT_EQ(boxes(), "");
}

TEST_F(FinalInvoiceCheckTest, AFinalInvoiceOfAnOrderChosenFromTheList)
{
    const LONG order = storedOrder();
    const std::string orderNumber = qvx::TextField(doc(), k::ABFDocAuftragNr);
    chooseFirstDocument();
    qvx::ScriptDialog("GenSchlussRg", [](qvx::DlgDriver& dlg) {
        EXPECT_TRUE(dlg.click(t::itSrBestellt));
        EXPECT_TRUE(dlg.ok());
    });
    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(DateiNeu(c::cmdDateiNeu_SchlussrechnungAuftrag), 1) << boxes();
    boxes();
    const DocWindow& w = Win();
    EXPECT_EQ(w.docVisType, kind::kSchlussrechnung);
    EXPECT_EQ(w.docTypeFlags & 0xFF, 0xA4);
    EXPECT_EQ(qvx::LongField(doc(), k::ABFDocSchRgLiefMe), 0) << "billed by the ordered quantities";
    EXPECT_EQ(qvx::LongField(doc(), k::ABFDocAuftragId), order);
    EXPECT_EQ(qvx::TextField(doc(), k::ABFDocAuftragNr), orderNumber);
    EXPECT_FALSE(w.docStored);
    ASSERT_EQ(PosRowCount(), 1);
    EXPECT_EQ(rowMoney(0, k::ABFPosMenge), Currency(3));
}

TEST_F(FinalInvoiceCheckTest, ASupplementaryOrderKeepsTheOrderItBelongsTo)
{
    const LONG order = storedOrder();
    const std::string orderNumber = qvx::TextField(doc(), k::ABFDocErfNr);
    chooseFirstDocument();
    EXPECT_EQ(DateiNeu(c::cmdDateiNeu_Nachtrag), 1) << boxes();
    EXPECT_EQ(Win().docVisType, kind::kNachtragsauftrag);
    EXPECT_EQ(Win().docTypeFlags, ktabf2::doc_flag::kMitMengen);
    EXPECT_EQ(qvx::LongField(doc(), k::ABFDocAuftragId), order);
    EXPECT_EQ(qvx::TextField(doc(), k::ABFDocAuftragNr), orderNumber);
    EXPECT_EQ(header(k::ABFDocKundenNr), kStoreCustomer);
    EXPECT_EQ(PosRowCount(), 1) << "a first row for the customer";

    // A cancelled list keeps the window's document.
    qvx::ScriptBrowser("DocAuftrag", [](qvx::BrowseDriver& list) { EXPECT_TRUE(list.close()); });
    Win().docClean = true;
    EXPECT_EQ(DateiNeu(c::cmdDateiNeu_Nachtrag), 1);
    EXPECT_EQ(Win().docVisType, kind::kNachtragsauftrag);
    EXPECT_EQ(qvx::LongField(doc(), k::ABFDocAuftragId), order);
}

}  // namespace
}  // namespace auftragdlg::test
