// The check before a final invoice is made from an order: an invoice of the
// order that is not posted stops it, an order not delivered in full asks
// how the rest is billed, and an order delivered, invoiced and posted in
// full goes on without a question.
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

}  // namespace
}  // namespace auftragdlg::test
