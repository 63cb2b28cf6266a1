// Which documents each group of the document choice list shows.
#include <gtest/gtest.h>

#include "KtAbf2/document_choice.h"

namespace ktabf2::choice_test {
namespace {

TEST(DocumentChoice, GroupsShowTheirDocuments)
{
    const DocumentFacts offer{0, 1, false, "O000001"};
    const DocumentFacts openOrder{1, 2 | 32, false, "A000001"};
    const DocumentFacts doneOrder{1, 2 | 32, true, "A000002"};
    const DocumentFacts deliveryNote{2, 8 | 32, false, "L000001"};
    const DocumentFacts newInvoice{3, 4 | 32, false, "*neu*"};
    const DocumentFacts invoice{3, 4 | 32, false, "R000001"};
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
