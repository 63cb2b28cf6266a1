// Every command of every application's main menu and task trees, sent as
// the host sends a user's click on the fixture company: none answers that
// it is not part of this version, except the commands whose part of the
// suite is still to be built (listed below and in the README).
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "fixture/company.h"
#include "fixture/entry_support.h"
#include "host/application.h"
#include "host/frame.h"
#include "res/menu.h"
#include "res/resource.h"
#include "utils/msgbox.h"
#include "win/module.h"

using namespace qvx;

namespace {

// The commands of the application's menu that its command map routes, and
// the commands of its task trees, each once: a menu command as the menu
// sends it, a command only the trees know as its node.
std::map<UINT, std::optional<TaskNode>> applicationCommands(HINSTANCE library)
{
    std::map<UINT, std::optional<TaskNode>> commands;
    if (auto menu = LoadMenuResource(library, ResId("MAINMENU"))) {
        std::vector<MenuItem> stack = menu->items;
        while (!stack.empty()) {
            const MenuItem item = stack.back();
            stack.pop_back();
            for (const MenuItem& child : item.items) stack.push_back(child);
            if (!item.popup && item.id != 0 && FindResourceBytes(library, ResId(1001), ResId(item.id)))
                commands[item.id];
        }
    }
    for (const auto& r : ModuleListResources(library)) {
        if (!(r.type == ResId(1007))) continue;
        auto tree = LoadTaskTree(library, r.name);
        if (!tree) continue;
        std::vector<const TaskNode*> nodes;
        fixture::CollectTreeCommands(tree->nodes, nodes);
        for (const TaskNode* node : nodes)
            if (!commands.count(node->id)) commands[node->id] = *node;
    }
    return commands;
}

// Whether a message says that a function is not part of this version.
bool saysNotIncluded(const std::string& text)
{
    return text.find("noch nicht enthalten") != std::string::npos ||
           text.find("in dieser Version nicht verfügbar") != std::string::npos;
}

// The handler text of a command: its command-map entry, else its node's.
std::string handlerOf(HINSTANCE library, UINT id, const std::optional<TaskNode>& node)
{
    if (node) return node->command;
    auto entry = LoadCommandMapEntry(library, static_cast<std::uint16_t>(id));
    return entry ? entry->handler : std::string();
}

}  // namespace

TEST(SuiteCommands, NoCommandOfABuiltPartSaysItIsNotIncluded)
{
    // Applications whose own parts are still to come: order processing,
    // purchasing and the executive overview. Their master-data commands are
    // checked by the master-data test.
    const std::set<std::string> applicationsToCome = {"Abf", "Zudi", "ChefDef"};
    // The commands of parts still to come in the other applications, by
    // application and handler text: changing articles, the form designer of
    // every application, import and export with extended retention, and the
    // payments' reorganisation and home-banking extras.
    const std::set<std::pair<std::string, std::string>> notBuilt = {
        {"KtrWin", "Stamm_ArtAendern"},
        {"KtrWin", "StartFormDesigner"},
        {"KtrWin", "ImportWizard"},
        {"KtrWin", "Export"},
        {"KtrWin", "ErweiterteAufbewahrung"},
        {"Regie", "Cmds_ArtAendern"},
        {"Regie", "Cmds_StartFormDesigner"},
        {"Regie", "Cmds_ImportWizard"},
        {"Regie", "Cmds_Export"},
        {"Aktuell", "Cmds_ArtAendern"},
        {"Aktuell", "Cmds_StartFormDesigner"},
        {"Zavi", "Extras_StartFormDesigner"},
        {"Zvk", "Extras_StartFormDesigner"},
        {"Zvk", "Extras_Reorg"},
        {"Zvk", "Extras_BTXSTRUpdate"},
        {"Kabu", "Extras_StartFormDesigner"},
    };

    fixture::FixtureCompany company;
    std::set<std::pair<std::string, std::string>> found;
    std::size_t sent = 0;
    for (const HostApplication& app : SuiteApplications()) {
        Workspace* ws = fixture::OpenApplication(company, app.library);
        ASSERT_NE(ws, nullptr) << app.library;
        HINSTANCE library = ModuleFind(app.library);
        for (const auto& [id, node] : applicationCommands(library)) {
            HeadlessMessages().reset();
            ClearHeadlessDialogRuns();
            ClearHeadlessBrowseRuns();
            ++sent;
            if (node)
                company.frame().taskCommand(ws, *node);
            else
                company.frame().command(ws, id, true);
            if (applicationsToCome.count(app.library)) continue;
            for (const std::string& text : fixture::ShownTexts())
                if (saysNotIncluded(text)) found.insert({app.library, handlerOf(library, id, node)});
        }
        company.frame().closeAll();
    }
    EXPECT_GT(sent, 0u);
    for (const auto& [app, handler] : found)
        EXPECT_TRUE(notBuilt.count({app, handler})) << app << " " << handler;
    for (const auto& [app, handler] : notBuilt)
        EXPECT_TRUE(found.count({app, handler})) << "built now: " << app << " " << handler;
}

namespace {

// What the first command of each application with the handler text opens:
// "library dialog ... Meldung text ...".
std::vector<std::string> OpenedBy(fixture::FixtureCompany& company,
                                  const std::vector<std::pair<std::string, std::string>>& commands)
{
    std::vector<std::string> opened;
    for (const auto& [application, handler] : commands) {
        Workspace* ws = fixture::OpenApplication(company, application);
        if (!ws) {
            opened.push_back(application + " not opened");
            continue;
        }
        HINSTANCE library = ModuleFind(application);
        std::string dialogs;
        for (const auto& [id, node] : applicationCommands(library)) {
            if (handlerOf(library, id, node) != handler) continue;
            HeadlessMessages().reset();
            ClearHeadlessDialogRuns();
            if (node)
                company.frame().taskCommand(ws, *node);
            else
                company.frame().command(ws, id, true);
            for (const HeadlessRun& run : HeadlessDialogRuns()) dialogs += run.name + " ";
            for (const std::string& text : fixture::ShownTexts()) dialogs += "Meldung " + text + " ";
            break;
        }
        opened.push_back(application + " " + dialogs);
        company.frame().closeAll();
    }
    return opened;
}

}  // namespace

// The mail merge of the navigator and the start page opens the same dialog
// as the suite's menu; the navigator's tax proposals open their table.
TEST(SuiteCommands, MailMergeAndTaxProposalsOpenTheirDialogs)
{
    fixture::FixtureCompany company;
    const std::vector<std::pair<std::string, std::string>> commands = {
        {"KtrWin", "SerBriefundEtiketten"},   {"Regie", "Cmds_SerBriefundEtiketten"},
        {"Aktuell", "Cmds_SerBriefundEtiketten"}, {"Regie", "Cmds_SteuerVorUSt"},
        {"Regie", "Cmds_SteuerVorVSt"},
    };
    EXPECT_EQ(OpenedBy(company, commands),
              (std::vector<std::string>{"KtrWin SERBRIEFMAIN ", "Regie SERBRIEFMAIN ", "Aktuell SERBRIEFMAIN ",
                                        "Regie STVOR ", "Regie STVOR "}));
}

// The DATEV command of the suite, the navigator, order processing and the
// ledger opens the DATEV wizard; the suite's warns first when no tax key
// has a DATEV key.
TEST(SuiteCommands, TheDatevCommandsOpenTheWizard)
{
    fixture::FixtureCompany company;
    const std::vector<std::pair<std::string, std::string>> commands = {
        {"KtrWin", "DatevImExport"},
        {"Regie", "Cmds_DatevImExport"},
        {"Abf", "DoDATEVExport"},
        {"Zavi", "Extras_DATEV"},
    };
    EXPECT_EQ(OpenedBy(company, commands),
              (std::vector<std::string>{"KtrWin DATEV-Assistent Meldung ACHTUNG:\nEs sind noch keine "
                                        "Steuerschlüsselverweise\nin der USt-/VSt-Tabelle angelegt ! ",
                                        "Regie DATEV-Assistent ", "Abf DATEV-Assistent ", "Zavi DATEV-Assistent "}));
}
