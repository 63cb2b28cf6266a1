// The entry of the navigator on the fixture company: it names no task tree,
// so the host shows the tree named like the application, and its one
// handler takes every command of the navigator's map and tree.
#include <gtest/gtest.h>

#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "ids/Aktuell.h"
#include "ids/Regie.h"

using namespace qvx;
using namespace qvx::fixture;

TEST(RegieMain, ShowsTheTreeNamedLikeTheApplicationAndNoToolbar)
{
    FixtureCompany company;
    Workspace* ws = OpenApplication(company, "Regie");
    ASSERT_NE(ws, nullptr);
    EXPECT_EQ(GetModuleProc<MODULEQUERYTODOPROC>("RegieMain", "ModuleQueryToDo"), nullptr);
    EXPECT_EQ(ws->taskTreeName(), "REGIE");
    ASSERT_TRUE(ws->taskTree());
    EXPECT_EQ(ws->taskTree()->nodes.size(), 46u);
    // Without string 96 the navigator has no toolbar of its own.
    EXPECT_EQ(ws->toolbarWindow(), nullptr);
}

TEST(RegieMain, EveryCommandOfTheMapAndTreeIsHandled)
{
    FixtureCompany company;
    ASSERT_NE(OpenApplication(company, "Regie"), nullptr);
    auto cmds = Handler("RegieMain", "Cmds");
    ASSERT_NE(cmds, nullptr);
    struct Case {
        UINT id;
        LONG result;
        const char* caption;
    } cases[] = {
        {ids::Regie::cmdCmds_ListenLine, 0, nullptr},                          // the sheet's
        {ids::Regie::cmdCmds_SteuerVorUSt, 1, nullptr},  // in the tree only: the tax proposals
        {ids::Aktuell::cmdCmds_FKonst, 0, nullptr},                            // the start page's
    };
    for (const Case& c : cases) {
        HeadlessMessages().reset();
        EXPECT_EQ(cmds(c.id), c.result) << c.id;
        EXPECT_EQ(ShownTexts(),
                  c.caption ? std::vector<std::string>{NotIncluded(c.caption)} : std::vector<std::string>{})
            << c.id;
    }
}

TEST(RegieMain, TheDocumentDateCommandOpensItsDialog)
{
    FixtureCompany company;
    ASSERT_NE(OpenApplication(company, "Regie"), nullptr);
    bool shown = false;
    ScriptDialog("BuchDate", [&](DlgDriver& d) {
        shown = true;
        EXPECT_TRUE(d.cancel());
    });
    HeadlessMessages().reset();
    Handler("RegieMain", "Cmds")(ids::Regie::cmdCmds_ChangeBuchdate);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ShownTexts().empty());
}
