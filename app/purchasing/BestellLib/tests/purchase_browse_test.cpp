// The list of purchasing documents: in the full list the view mode
// "&Lieferungen" shows only goods receipts and is remembered for the next
// list, and a chosen receipt is loaded; taking an order for a goods
// receipt lists only undelivered orders.
#include <gtest/gtest.h>

#include <string>

#include "BestellLib/purchase_browse.h"
#include "BestellLib/tests/print_test.h"
#include "br/br_driver.h"

namespace purch_browse {
namespace {

namespace k = ids::KtrWin;
using bestelllib::test::kArticle;

// Drives the document list against four stored documents: an order, the goods receipt made from
// it, an order without a receipt, and a price enquiry. Each test scripts the "DocLoad" browser
// before it calls BrowseBestellung, so the checks in the lambda run inside that call. The result,
// the kind and the isNew output are checked afterwards.
class PurchaseBrowse : public bestelllib::test::PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so storing must be stopped
        // here as well.
        if (HasFatalFailure()) return;
        qvx::ClearBrowseScripts();
        // The receipt takes the order's full quantity of 2 and names delivered_ as its source,
        // which leaves open_ as the only undelivered order.
        delivered_ = storeDocument(bestelllib::doc_kind::kBestellung, {{kArticle, 2, Currency(5)}});
        ASSERT_NE(
            storeDocument(bestelllib::doc_kind::kWareneingang, {{kArticle, 2, Currency(5), 0, 1}}, delivered_, "LS-9"),
            0);
        open_ = storeDocument(bestelllib::doc_kind::kBestellung, {{kArticle, 3, Currency(5)}});
        ASSERT_NE(storeDocument(bestelllib::doc_kind::kPreisanfrage, {{kArticle, 1, Currency(5)}}), 0);
    }
    std::string number(LONG id) { return qvx::TextField(document(id).get(), k::BestDocErfNr); }

    LONG delivered_ = 0, open_ = 0;
};

TEST_F(PurchaseBrowse, DeliveriesViewShowsOnlyReceiptsAndIsRemembered)
{
    qvx::RecordPtr d = bestelllib::OpenDocuments(window(), 3);
    qvx::ScriptBrowser("DocLoad", [](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.rowCount(), 4);
        EXPECT_TRUE(list.command(2031)) << list.error();
        ASSERT_EQ(list.rowCount(), 1);
        EXPECT_EQ(list.cell(0, 17799), "LS-9");
        EXPECT_EQ(list.cell(0, 11), "Lieferung");
        EXPECT_TRUE(list.choose()) << list.error();
    });
    // Both start at values the choice must overwrite: the kind changes from order to receipt and
    // isNew from -1 to 0.
    LONG kind = bestelllib::doc_kind::kBestellung, isNew = -1;
    EXPECT_EQ(BrowseBestellung(window(), d.get(), nullptr, &kind, &isNew, TRUE), 1);
    EXPECT_EQ(kind, bestelllib::doc_kind::kWareneingang);
    EXPECT_EQ(isNew, 0);
    EXPECT_EQ(qvx::TextField(d.get(), k::BestDocLSNr), "LS-9");

    // No view command is sent this time, so the single row can only come from the remembered view.
    // Closing without a choice makes the call return 0.
    qvx::ScriptBrowser("DocLoad", [](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.rowCount(), 1);
        EXPECT_TRUE(list.close());
    });
    EXPECT_EQ(BrowseBestellung(window(), d.get(), nullptr, &kind, &isNew, TRUE), 0);
}

TEST_F(PurchaseBrowse, AReceiptIsTakenOnlyFromAnUndeliveredOrder)
{
    qvx::RecordPtr d = bestelllib::OpenDocuments(window(), 3);
    const std::string open = number(open_);
    qvx::ScriptBrowser("DocLoad", [&](qvx::BrowseDriver& list) {
        ASSERT_EQ(list.rowCount(), 1);
        EXPECT_EQ(list.cell(0, 17795), open);
        EXPECT_TRUE(list.choose()) << list.error();
    });
    // The kind stays a receipt although an order is loaded: isNew 1 marks a receipt still to be
    // made from that order's data.
    LONG kind = bestelllib::doc_kind::kWareneingang, isNew = -1;
    EXPECT_EQ(BrowseBestellung(window(), d.get(), nullptr, &kind, &isNew, FALSE), 1);
    EXPECT_EQ(kind, bestelllib::doc_kind::kWareneingang);
    EXPECT_EQ(isNew, 1);
    EXPECT_EQ(qvx::LongField(d.get(), k::BestDocID), open_);
}

}  // namespace
}  // namespace purch_browse
