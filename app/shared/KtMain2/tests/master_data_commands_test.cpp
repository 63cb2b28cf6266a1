// The names the master-data table knows: the handler decides whether a name
// is a master-data command at all, the rest is compared without regard to
// case, and lists not part of this version are not found.
#include <gtest/gtest.h>

#include "KtMain2/master_data_commands.h"

namespace {

TEST(MasterDataCommands, NamesOfTheMenusAndOfTheNavigatorFindTheirAction)
{
    struct Case {
        const char* name;
        bool found;
    } cases[] = {
        {"Stamm_ZKD", true},    {"stamm_zkd", true},     {"Cmds_ZKD", true},    {"Stamm_Tbs", true},
        {"Stamm_TBS", true},    {"Report_ZKD", false},   {"ZKD", false},        {"Stamm_", false},
        {"Stamm_Kunden", true}, {"Cmds_Adressen", true}, {"Stamm_ZKDX", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ktmain2::MasterDataActionOf(c.name) != nullptr, c.found) << c.name;
    // Two spellings of one list lead to the same action.
    EXPECT_EQ(ktmain2::MasterDataActionOf("Stamm_Bank"), ktmain2::MasterDataActionOf("Stamm_Banken"));
}

}  // namespace
