/*
 * Checks that text look-up by number reaches this module's own strings and that number 1 yields an
 * empty text.
 */
#include "KtMain1/module_instance.h"
#include "KtMain1/tests/master_data_test.h"

namespace masterdata::test {
namespace {

TEST_F(MasterDataTest, TheModuleFindsItsOwnTexts)
{
    EXPECT_EQ(ktmain1::Text(94), "KtMain1");
    EXPECT_EQ(ktmain1::Text(1), "");
}

}  // namespace
}  // namespace masterdata::test
