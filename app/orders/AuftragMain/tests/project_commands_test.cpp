// The project commands of order processing: the overview and the status
// reach their selection dialogs, the master-data command the project list
// over every project.
#include <gtest/gtest.h>

#include "AuftragMain/tests/command_dialog.h"
#include "br/br_driver.h"
#include "ids/Abf.h"

TEST(ProjectCommands, OverviewAndStatusOpenTheirSelection)
{
    orders::test::ExpectCommandOpensDialog("AuftragMain", "Projekt", ids::Abf::cmdProjekt_Uebersicht, "PRJPRINT");
    orders::test::ExpectCommandOpensDialog("AuftragMain", "Projekt", ids::Abf::cmdProjekt_Status, "PRJSTATE");
}

TEST(ProjectCommands, MasterDataCommandOpensTheProjectList)
{
    qvx::fixture::FixtureCompany company;
    ASSERT_NE(qvx::fixture::OpenApplication(company, "Abf"), nullptr);
    bool shown = false;
    qvx::ScriptBrowser("BRPROJEKT", [&](qvx::BrowseDriver& list) {
        shown = true;
        EXPECT_NE(list.title().find("Projekt"), std::string::npos) << list.title();
        EXPECT_TRUE(list.close());
    });
    auto run = qvx::fixture::Handler("AuftragMain", "Stamm");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run(ids::Abf::cmdStamm_Projekte), 1);
    EXPECT_TRUE(shown);
    EXPECT_EQ(qvx::PendingBrowseScripts(), 0u);
}
