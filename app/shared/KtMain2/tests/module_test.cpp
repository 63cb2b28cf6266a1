/*
 * Checks that text 94 of the module reads "KtMain2" and that text 1 comes back empty.
 */
#include "KtMain2/module_instance.h"
#include "KtMain1/tests/master_data_test.h"

namespace masterdata::test {
namespace {

TEST_F(MasterDataTest, TheModuleFindsItsOwnTexts)
{
    EXPECT_EQ(ktmain2::Text(94), "KtMain2");
    EXPECT_EQ(ktmain2::Text(1), "");
}

}  // namespace
}  // namespace masterdata::test
