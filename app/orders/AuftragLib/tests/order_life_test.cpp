// An order and its delivery note made through the document interface on a
// company from the shipped SKR 03 chart, then the order deleted: the
// delivery note goes with it, and the order statistics, stock,
// reservations, movements and both entry numbers are as before the order.
#include <gtest/gtest.h>

#include "AuftragLib/document_deletion.h"
#include "KtAbf2/tests/document_interface_test.h"
#include "utils/msgbox.h"

namespace order_life_test {
namespace {

namespace k = ids::KtrWin;
using ktabf2::test::Text;

using OrderLife = ktabf2::test::DocumentInterfaceTest;

TEST_F(OrderLife, DeletingTheOrderRestoresQuantitiesStatisticsAndMovements)
{
    LONG orderId = 0, deliveryId = 0;
    ASSERT_NO_FATAL_FAILURE(orderAndDeliveryNote(&orderId, &deliveryId));
    EXPECT_NE(statisticsRows().find("artbeweg"), std::string::npos);

    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(DeleteDocument(window(), document(orderId).get(), FALSE), 1);
    EXPECT_EQ(rows("ABFDok"), 0) << "the delivery note goes with its order";
    EXPECT_EQ(rows("ABFPos"), 0);
    EXPECT_EQ(statisticsRows(), "ArtMenge " + std::string(ktabf2::test::kArticle) + " 0,00 0,00\n")
        << "no order statistics, no movements, stock and reservation back at 0";
    EXPECT_EQ(counter(k::FKAbfNrAuftrag), "A000001");
    EXPECT_EQ(counter(k::FKAbfNrLS), "L000001");
}

}  // namespace
}  // namespace order_life_test
