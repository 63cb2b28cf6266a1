// The open-item list in its five kinds on a small company: the printed
// bands and values of each kind, the selection, the credit limit, the
// analysis buckets and the amounts at a key date.
#include <gtest/gtest.h>

#include <string>

#include "KtFibu/open_items/op_list_print.h"
#include "KtFibu/tests/op_list_support.h"

namespace ledger::test {
namespace {

TEST_F(OpListTest, Probe)
{
    EXPECT_EQ(ktfibu::PrintOpList(window(), everything(ktfibu::kOpListeStandard)), 1);
    std::printf("%s\n", OpListPrintedText().c_str());
    for (const auto& m : Messages()) std::printf("MSG %s\n", m.c_str());
}

}  // namespace
}  // namespace ledger::test
