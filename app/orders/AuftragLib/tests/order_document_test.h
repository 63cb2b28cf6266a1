#pragma once
// The fixture of the tests of posted documents: the company of the
// document-interface tests, where a document of an order is made as a
// user derives it from the order.
#include <gtest/gtest.h>

#include <string>

#include "KtAbf2/document_kinds.h"
#include "KtAbf2/tests/document_interface_test.h"

namespace auftraglib::test {

class OrderDocumentTest : public ktabf2::test::DocumentInterfaceTest {
protected:
    // An order of the cables and a document of the kind that takes the
    // order's line with the same quantity, both committed; the document's
    // id, its entry number into *number.
    LONG documentOfOrder(LONG kind, int cables, std::string* number = nullptr)
    {
        using ktabf2::test::kArticle;
        Doc order = records();
        EXPECT_TRUE(create(order, ktabf2::doc_kind::kAuftrag, 0));
        tagCY quantity = Currency(cables).Cy();
        EXPECT_TRUE(ABFDocAddPosition(order.handle, 0, ktabf2::pos_type::kNormal, nullptr, kArticle, nullptr, nullptr,
                                      &quantity, 0, nullptr));
        LONG orderId = 0;
        EXPECT_NE(commit(order, &orderId), "");
        Doc derived = records();
        EXPECT_TRUE(create(derived, kind, orderId));
        tagCY none{};
        LONG position = 0;
        EXPECT_TRUE(ABFDocAddPosition(derived.handle, 1, ktabf2::pos_type::kNormal, nullptr, kArticle, nullptr, nullptr,
                                      &none, 0, &position));
        EXPECT_TRUE(ABFDocUpdatePosition(derived.handle, position, Currency(cables).Cy()));
        LONG id = 0;
        const std::string committed = commit(derived, &id);
        EXPECT_NE(committed, "");
        if (number) *number = committed;
        return id;
    }
};

}  // namespace auftraglib::test
