// The order-processing command that prints the down-payment requests
// reaches its selection dialog.
#include <gtest/gtest.h>

#include "AuftragMain/tests/command_dialog.h"
#include "ids/Abf.h"

TEST(OrderListCommands, PrintAkontoOpensItsSelection)
{
    orders::test::ExpectCommandOpensDialog("AuftragMain", "DoPrintAkonto", ids::Abf::cmdDoPrintAkonto, "PrintAkonto");
}
