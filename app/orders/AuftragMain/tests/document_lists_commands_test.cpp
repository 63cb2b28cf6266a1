// The order-processing command that prints the down-payment requests
// reaches its selection dialog.
#include <gtest/gtest.h>

#include "AuftragMain/tests/command_dialog.h"
#include "KtAbf2/document_viewers.h"
#include "ids/Abf.h"

TEST(OrderListCommands, PrintAkontoOpensItsSelection)
{
    orders::test::ExpectCommandOpensDialog("AuftragMain", "DoPrintAkonto", ids::Abf::cmdDoPrintAkonto, "PrintAkonto");
}

// The lists below order processing open a down-payment request in the
// overview where its payment is recorded; order processing registers it.
TEST(OrderListCommands, DownPaymentRequestsOpenInTheirOverview)
{
    qvx::fixture::FixtureCompany company;
    ASSERT_NE(qvx::fixture::OpenApplication(company, "Abf"), nullptr);
    EXPECT_TRUE(ktabf2::ShowAcontoRequest(company.window(), nullptr, 0));
}
