// The viewers of a stored document on the SKR 03 company: the overview's
// window titles, its rows and summary for an order with an over-delivering
// delivery note (text rows left out, statistics per row, the rest to
// deliver left empty), and the order list of the other documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtAbf2/document_records.h"
#include "KtAbf2/document_viewers.h"
#include "KtAbf2/tests/document_interface_test.h"
#include "dlg/dlg_driver.h"
#include "ids/KtAbf2.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"

namespace document_viewers_test {
namespace {

namespace k = ids::KtrWin;
namespace t = ids::KtAbf2;
namespace kind = ktabf2::doc_kind;

// The four cases cover each form of the title. Without an order number the entry is named alone as
// a "Vorgang"; when both numbers agree the order is named once; when they differ both appear. The
// third case shows that the comparison ignores case while the title keeps the order's own
// spelling.
TEST(DocViewTitle, NamesTheOrderAndTheEntryAsTheyDiffer)
{
    struct Case {
        const char *order, *entry, *title;
    };
    const Case cases[] = {
        {"", "L000004", "Übersicht zu Vorgang L000004"},
        {"A000001", "A000001", "Übersicht zu Auftrag A000001"},
        {"a000001", "A000001", "Übersicht zu Auftrag a000001"},
        {"A000001", "R000007", "Übersicht zu Auftrag A000001, Vorgang R000007"},
    };
    for (const Case& c : cases) EXPECT_EQ(ktabf2::DocViewTitle(c.order, c.entry), c.title) << c.order << c.entry;
}

// Dialog scripts live outside the fixture, so they are cleared before each test and counted after
// it. A dialog that should have opened but did not therefore fails the test.
class DocumentViewers : public ktabf2::test::DocumentInterfaceTest {
protected:
    void SetUp() override
    {
        DocumentInterfaceTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before going on.
        if (HasFatalFailure()) return;
        qvx::ClearDialogScripts();
    }
    void TearDown() override
    {
        // A script still pending belongs to a dialog that was never opened. The overview and list
        // calls return only a number, so this check catches what they would not show.
        EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
        DocumentInterfaceTest::TearDown();
    }
};

TEST_F(DocumentViewers, OrderOverviewShowsItsStatisticsAndWhatIsLeftToCharge)
{
    LONG orderId = 0, deliveryId = 0;
    ASSERT_NO_FATAL_FAILURE(orderAndDeliveryNote(&orderId, &deliveryId));
    qvx::RecordPtr order = document(orderId);

    std::string caption, toDeliver, toCharge, total;
    std::vector<std::string> rows;
    // The script must be in place before the viewer is called, because the dialog runs inside that
    // call. Texts and rows are copied into locals while the dialog is open and compared after it
    // has ended.
    qvx::ScriptDialog("DocView", [&](qvx::DlgDriver& dlg) {
        caption = dlg.caption();
        rows = dlg.entries(t::itDvPositionen);
        total = dlg.text(t::itDvSumme);
        toDeliver = dlg.text(t::itDvGeliefert);
        toCharge = dlg.text(t::itDvBerechnet);
        EXPECT_FALSE(dlg.enabled(t::itDvNotiz)) << "no note";
        EXPECT_TRUE(dlg.cancel());
    });
    EXPECT_EQ(ViewAbfDocument(window(), order.get()), 1);
    EXPECT_EQ(caption, "Übersicht zu Auftrag A000001");
    ASSERT_EQ(rows.size(), 1u);
    // The last three columns are the quantities: 3 ordered, 5 delivered, 0 charged.
    EXPECT_EQ(rows[0], "1\tKABEL-10\tKabel 10 m\t37,50\t€\t3\t5\t0");
    EXPECT_EQ(total, "37,50");
    EXPECT_EQ(toDeliver, "") << "delivered more than ordered: nothing left";
    // Nothing has been charged yet, so the whole order total of 37,50 is still left, although the
    // goods were over-delivered.
    EXPECT_EQ(toCharge, "37,50");

    // The delivery note is no order: it names its own entry number.
    qvx::RecordPtr delivery = document(deliveryId);
    // The first script was used up by the order's overview, so the second opening needs one of its
    // own. It overwrites caption through the reference.
    qvx::ScriptDialog("DocView", [&](qvx::DlgDriver& dlg) {
        caption = dlg.caption();
        EXPECT_TRUE(dlg.cancel());
    });
    EXPECT_EQ(ViewAbfDocument(window(), delivery.get()), 1);
    EXPECT_EQ(caption, "Übersicht zu Auftrag A000001, Vorgang L000001");
}

TEST_F(DocumentViewers, OrderListShowsTheOtherDocumentsOnly)
{
    LONG orderId = 0, deliveryId = 0;
    ASSERT_NO_FATAL_FAILURE(orderAndDeliveryNote(&orderId, &deliveryId));
    qvx::RecordPtr order = document(orderId);
    std::vector<std::string> rows;
    std::string caption;
    // Both scripts are registered up front: the click on the overview button opens "DocView" while
    // the "DocDetails" script is still running.
    qvx::ScriptDialog("DocDetails", [&](qvx::DlgDriver& dlg) {
        rows = dlg.entries(t::itDdVorgaenge);
        EXPECT_TRUE(dlg.click(t::itDdUebersicht));
        EXPECT_TRUE(dlg.cancel());
    });
    qvx::ScriptDialog("DocView", [&](qvx::DlgDriver& dlg) {
        caption = dlg.caption();
        EXPECT_TRUE(dlg.cancel());
    });
    EXPECT_EQ(ViewDependDocument(window(), order.get()), 1);
    // The order has two documents with the delivery note, but the order the list was opened for is
    // left out, so one row remains.
    ASSERT_EQ(rows.size(), 1u);
    // "L000001" fills positions 0 to 6 and its tab is at 7, so a search from 8 finds the second
    // tab and the comparison covers exactly the first two columns.
    EXPECT_EQ(rows[0].substr(0, rows[0].find('\t', 8)), "L000001\tLieferschein") << rows[0];
    EXPECT_NE(rows[0].find("\tNein"), std::string::npos) << rows[0];
    EXPECT_EQ(caption, "Übersicht zu Auftrag A000001, Vorgang L000001");

    // An order of its own with no other document, and a record without an
    // order, open nothing.
    Doc single = records();
    ASSERT_TRUE(create(single, kind::kAuftrag, 0));
    tagCY two = Currency(2).Cy();
    LONG position = 0;
    // The text goes in first on purpose: it takes position 1 and the article after it position 2,
    // which the overview's row is checked for below.
    ASSERT_TRUE(ABFDocAddPosition(single.handle, 0, ktabf2::pos_type::kText, nullptr, "Lieferung frei Haus", nullptr,
                                  nullptr, &two, 0, &position));
    ASSERT_TRUE(ABFDocAddPosition(single.handle, 0, ktabf2::pos_type::kNormal, nullptr, ktabf2::test::kArticle,
                                  nullptr, nullptr, &two, 0, &position));
    LONG singleId = 0;
    ASSERT_FALSE(commit(single, &singleId).empty());
    // No script is set up for this call, as 0 means that the list was not opened.
    EXPECT_EQ(ViewDependDocument(window(), document(singleId).get()), 0);
    // Its overview lists the article, not the text.
    qvx::ScriptDialog("DocView", [&](qvx::DlgDriver& dlg) {
        rows = dlg.entries(t::itDvPositionen);
        EXPECT_TRUE(dlg.cancel());
    });
    EXPECT_EQ(ViewAbfDocument(window(), document(singleId).get()), 1);
    ASSERT_EQ(rows.size(), 1u);
    // The row keeps the stored position number 2 although it is the only one shown; leaving out
    // the text does not renumber the rows. The search from 2 skips the tab after the number.
    EXPECT_EQ(rows[0].substr(0, rows[0].find('\t', 2)), "2\tKABEL-10") << rows[0];
    // The order id is cleared only in the record in memory, which is enough for the list to refuse
    // it.
    qvx::SetLongField(order.get(), k::ABFDocAuftragId, 0);
    EXPECT_EQ(ViewDependDocument(window(), order.get()), 0);
    EXPECT_EQ(ViewAbfDocument(window(), nullptr), 0);
}

// RecordRequest is a plain function without captures, so the id it receives has to be passed to
// the test through a variable at namespace scope.
LONG g_shownRequest = 0;
void RecordRequest(HWND, HWND, LONG id) { g_shownRequest = id; }

TEST_F(DocumentViewers, OrderListOpensADownPaymentRequestInItsOwnOverview)
{
    LONG orderId = 0, deliveryId = 0;
    ASSERT_NO_FATAL_FAILURE(orderAndDeliveryNote(&orderId, &deliveryId));
    tagWUXRECORD* d = documents();
    ClearRecord(d);
    qvx::SetLongField(d, k::ABFDocVisType, kind::kAkontoforderung);
    // The order id ties the request to the order; with it the request joins the delivery note in
    // the order's list, which makes two rows.
    qvx::SetLongField(d, k::ABFDocAuftragId, orderId);
    SetFieldValue(d, k::ABFDocErfNr, "AK00001");
    SetFieldValue(d, k::ABFDocKundenNr, ktabf2::test::kCustomer);
    tagKDATE today{};
    GetCurDate(&today);
    SetFieldValue(d, k::ABFDocDatum, &today);
    ASSERT_TRUE(ktabf2::StoreNewDocument(window(), d));
    // Storing the document leaves its new id in the record, so it can be read back from there.
    const LONG requestId = qvx::LongField(d, k::ABFDocId);

    // No "DocView" script is registered in this test: a request must reach the installed viewer
    // instead of the document overview.
    ktabf2::SetAcontoViewer(RecordRequest);
    g_shownRequest = 0;
    std::vector<std::string> rows;
    qvx::ScriptDialog("DocDetails", [&](qvx::DlgDriver& dlg) {
        rows = dlg.entries(t::itDdVorgaenge);
        EXPECT_TRUE(dlg.click(t::itDdUebersicht));  // no row chosen: the first
        EXPECT_TRUE(dlg.cancel());
    });
    EXPECT_EQ(ViewDependDocument(window(), document(orderId).get()), 1);
    // The viewer is taken out before the assertions, since a failing ASSERT would leave the test
    // and keep the recorder installed for later ones.
    ktabf2::SetAcontoViewer(nullptr);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].substr(0, rows[0].find('\t', 8)), "AK00001\tAconto") << rows[0];
    EXPECT_EQ(g_shownRequest, requestId) << "the request's own overview, not the document overview";
}

}  // namespace
}  // namespace document_viewers_test
