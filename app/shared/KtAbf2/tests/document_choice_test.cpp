// Which documents each group of the document choice list shows.
#include <gtest/gtest.h>

#include "KtAbf2/document_choice.h"

namespace ktabf2::choice_test {
namespace {

// Cases are set up so that two documents often differ in a single respect. A failing case then
// points at the condition that broke, and EXPECT lets the remaining cases still run.
TEST(DocumentChoice, GroupsShowTheirDocuments)
{
    const DocumentFacts offer{0, 1, false, "O000001"};
    // Apart from the number, openOrder and doneOrder differ only in the third member, so
    // kOpenOrders has to go by it. reversedOrder is not done either, but its flags 2 | 16 must
    // keep it out.
    const DocumentFacts openOrder{1, 2 | 32, false, "A000001"};
    const DocumentFacts doneOrder{1, 2 | 32, true, "A000002"};
    const DocumentFacts deliveryNote{2, 8 | 32, false, "L000001"};
    // Same kind and flags as invoice: only the text *neu* in place of a number keeps it out of
    // kNumberedInvoices, while kInvoices still shows it.
    const DocumentFacts newInvoice{3, 4 | 32, false, "*neu*"};
    const DocumentFacts invoice{3, 4 | 32, false, "R000001"};
    // Shares flag 8 with deliveryNote, yet must appear under kInvoices and not under
    // kDeliveryNotes.
    const DocumentFacts invoiceWithDelivery{5, 4 | 8 | 32, false, "R000002"};
    const DocumentFacts creditNote{4, 2 | 16 | 32, false, "R000003"};
    const DocumentFacts reversedOrder{1, 2 | 16, false, "A000003"};
    const struct {
        LONG group;
        const DocumentFacts* document;
        bool shown;
    } cases[] = {
        {kOffers, &offer, true},
        {kOffers, &openOrder, false},
        {kOpenOrders, &openOrder, true},
        {kOpenOrders, &doneOrder, false},
        {kOpenOrders, &reversedOrder, false},
        {kOpenOrders, &deliveryNote, false},
        {kDeliveryNotes, &deliveryNote, true},
        {kDeliveryNotes, &invoiceWithDelivery, false},
        {kInvoices, &newInvoice, true},
        {kInvoices, &invoiceWithDelivery, true},
        {kInvoices, &creditNote, false},
        {kReversals, &creditNote, true},
        {kReversals, &invoice, false},
        {kNumberedInvoices, &newInvoice, false},
        {kNumberedInvoices, &invoice, true},
        {kAllDocuments, &creditNote, true},
        {9, &offer, true},
        {9, &doneOrder, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentInGroup(c.group, *c.document), c.shown)
            << "group " << c.group << ", document " << c.document->number;
}

}  // namespace
}  // namespace ktabf2::choice_test

#include "KtMain1/tests/master_data_test.h"
#include "br/br_driver.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace ktabf2::choice_test {
namespace {

namespace k = ids::KtrWin;

class DocumentChoiceList : public masterdata::test::MasterDataTest {
protected:
    // Writes the row directly under an id the caller picks, which is why the test can expect id 4
    // back. The same id goes in as order id, making each document its own order.
    void store(LONG id, LONG visType, LONG flags, const char* number, const char* customer)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ABFDok", 1));
        ASSERT_TRUE(r);
        ClearRecord(r.get());
        qvx::SetLongField(r.get(), k::ABFDocId, id);
        qvx::SetLongField(r.get(), k::ABFDocAuftragId, id);
        qvx::SetLongField(r.get(), k::ABFDocVisType, visType);
        qvx::SetLongField(r.get(), k::ABFDocType, flags);
        SetFieldValue(r.get(), k::ABFDocErfNr, number);
        SetFieldValue(r.get(), k::ABFDocKundenNr, customer);
        ASSERT_TRUE(dbStore(r.get(), k::ABFDocId));
    }
};

TEST_F(DocumentChoiceList, ShowsTheCustomersDocumentsOfTheGroupAndHandsTheChosenOneBack)
{
    // Only row 4 meets all conditions. Rows 1 and 5 belong to customers just below and above
    // D010010, row 2 has no number yet, and row 3 is an order.
    store(1, 3, 4 | 32, "R000001", "D010000");
    store(2, 3, 4 | 32, "*neu*", "D010010");
    store(3, 1, 2 | 32, "A000001", "D010010");
    store(4, 3, 4 | 32, "R000002", "D010010");
    store(5, 3, 4 | 32, "R000003", "D010020");
    qvx::RecordPtr chosen(dbCreateOpenRecord(window(), nullptr, "*ABFDok", 3));
    // The script has to be in place before BrowseABFDocument runs, because that call opens the
    // list the script drives.
    qvx::ScriptBrowser("ABFDoc", [](qvx::BrowseDriver& list) {
        std::vector<std::string> numbers;
        for (long row = 0; row < list.rowCount(); ++row) numbers.push_back(list.cell(row, k::ABFDocErfNr));
        EXPECT_EQ(numbers, std::vector<std::string>{"R000002"}) << "numbered invoices of D010010 only";
        EXPECT_TRUE(list.select(0));
        EXPECT_TRUE(list.choose());
    });
    EXPECT_NE(BrowseABFDocument(window(), chosen.get(), "D010010", kNumberedInvoices), 0);
    EXPECT_EQ(qvx::LongField(chosen.get(), k::ABFDocId), 4);

    // With no customer and group 9 nothing is filtered, so all five rows appear. Closing without a
    // choice makes the browse return 0.
    qvx::ScriptBrowser("ABFDoc", [](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.rowCount(), 5) << "every document";
        EXPECT_TRUE(list.close());
    });
    EXPECT_EQ(BrowseABFDocument(window(), chosen.get(), nullptr, 9), 0);
}

}  // namespace
}  // namespace ktabf2::choice_test
