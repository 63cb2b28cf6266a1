// The entry of order processing on the fixture company: the task tree of
// each product variant, the handlers' own ids and the module entry points.
#include <gtest/gtest.h>

#include "KtUtils/context.h"
#include "fixture/entry_support.h"
#include "ids/Abf.h"

using namespace qvx;
using namespace qvx::fixture;
namespace id = ids::Abf;

TEST(AuftragMain, ShowsTheTaskTreeOfTheProductVariant)
{
    for (auto [variant, tree] : {std::pair{"1", "ABF"}, {"7", "ABF_NV"}, {"5", "ABF_NVSTART"}})
        EXPECT_EQ(TreeOfVariant("Abf", variant), tree) << variant;
}

TEST(AuftragMain, HandlersTakeTheirOwnIdsOnly)
{
    FixtureCompany company;
    Workspace* ws = OpenApplication(company, "Abf");
    ASSERT_NE(ws, nullptr);
    struct Case {
        const char* handler;
        UINT id;
        LONG result;
        const char* caption;  // the box shown; null: none
        const char* dialog = nullptr;  // the first dialog run; null: not checked
    } cases[] = {
        {"Stamm", id::cmdStamm_ASCIIImport2, 1, nullptr, "Datenübernahme-Assistent"},
        {"Stamm", id::cmdRABuch, 0, nullptr},  // a report of another library
        {"Projekt", id::cmdProjekt_Status, 1, nullptr},  // the status print's selection
        {"Projekt", id::cmdStamm_Kunden, 0, nullptr},
        {"Extras", id::cmdExtras_EditDruckstapel, 1, nullptr},  // the print queue's editor
        {"DoStapeldruck", id::cmdDoStapeldruck, 1, nullptr},  // the batch print's dialog
        {"BrowseBuchJahr", 0, 1, nullptr, "FIBUKOPF"},  // a task-tree node's handler
    };
    for (const Case& c : cases) {
        HeadlessMessages().reset();
        ClearHeadlessDialogRuns();
        auto handler = Handler("AuftragMain", c.handler);
        ASSERT_NE(handler, nullptr) << c.handler;
        EXPECT_EQ(handler(c.id), c.result) << c.handler << " " << c.id;
        if (c.dialog) {
            // What the dialog itself shows depends on what its user chose
            // last time (the settings); that is its own tests' matter.
            ASSERT_FALSE(HeadlessDialogRuns().empty()) << c.id;
            EXPECT_EQ(HeadlessDialogRuns()[0].name, c.dialog);
            continue;
        }
        EXPECT_EQ(ShownTexts(),
                  c.caption ? std::vector<std::string>{NotIncluded(c.caption)} : std::vector<std::string>{})
            << c.id;
    }
}

TEST(AuftragMain, OpenWithSkipAndCloseWithKeepLeaveTheContext)
{
    FixtureCompany company;
    Workspace* ws = OpenApplication(company, "Abf");
    ASSERT_NE(ws, nullptr);
    auto open = GetModuleProc<MODULEOPENPROC>("AuftragMain", "ModuleOpen");
    auto close = GetModuleProc<MODULECLOSEPROC>("AuftragMain", "ModuleClose");
    ASSERT_TRUE(open && close);
    EXPECT_EQ(open(ws->window(), 0, TRUE), 1);
    EXPECT_EQ(close(ws->window(), TRUE), 1);
    // The participant context stays with the window.
    LONG participant = 0;
    EXPECT_TRUE(KtGetTlnNr(ws->window(), &participant));
    EXPECT_EQ(participant, 1);
}
