// The ledger core's module on the fixture company.
#include <gtest/gtest.h>

#include "KtFibu/module_instance.h"
#include "KtFibu/tests/ledger_test.h"
#include "ids/KtFibu.h"

namespace ledger::test {
namespace {

TEST_F(LedgerTest, TheModuleIsLoadedWithItsTexts) { EXPECT_EQ(ktfibu::Text(ids::KtFibu::sModulName), "KtFibu"); }

}  // namespace
}  // namespace ledger::test
