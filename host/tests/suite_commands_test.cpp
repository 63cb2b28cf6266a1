// Every command of every application's main menu and task trees, sent as
// the host sends a user's click on the fixture company: none answers that
// it is not part of this version.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "KtUtils/company_setup.h"
#include "KtUtils/context.h"
#include "KtUtils/shipped_charts.h"
#include "KtUtils/tlninfo.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "fixture/company.h"
#include "fixture/entry_support.h"
#include "fixture/made_file_cache.h"
#include "forms/output.h"
#include "host/application.h"
#include "host/frame.h"
#include "host/host_dialogs.h"
#include "host/startup.h"
#include "ids/KtrWin.h"
#include "res/menu.h"
#include "res/resource.h"
#include "testing/test_dir.h"
#include "utils/date.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/process.h"
#include "utils/settingsfile.h"
#include "utils/strings.h"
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
            for (const std::string& text : fixture::ShownTexts())
                if (saysNotIncluded(text)) found.insert({app.library, handlerOf(library, id, node)});
        }
        company.frame().closeAll();
    }
    EXPECT_GT(sent, 0u);
    for (const auto& [app, handler] : found) ADD_FAILURE() << "not included: " << app << " " << handler;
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

// ------------------------------------------------------------------------
// Every command on a company made as the wizard makes it: each menu item
// the application leaves enabled and each node of its task tree, sent as
// the host sends a user's click, must do something the user sees (a box, a
// dialog, a list, a file choice, a print, another application in front, a
// menu item that changes), never nothing at all.

namespace suitecommands {

namespace fs = std::filesystem;

constexpr char kChart[] = "SKR03 für Personengesellschaften und Einzelunternehmen";

// What the user could see of a workspace and the frame.
// The programs the commands start (the form designer), recorded instead of
// started.
std::vector<std::string>& StartedPrograms()
{
    static std::vector<std::string> started;
    return started;
}

struct Seen {
    std::size_t boxes = 0, dialogs = 0, lists = 0, hostDialogs = 0, files = 0, programs = 0;
    int prints = 0;
    std::size_t workspaces = 0;
    const Workspace* active = nullptr;
    HWND mainDialog = nullptr;
    std::size_t modeless = 0;
    std::string menu;  // every item's id and state

    bool operator==(const Seen&) const = default;
};

void menuState(HostMenu& level, std::string& out)
{
    for (auto& item : level.items) {
        out += std::to_string(item->id) + ":" + std::to_string(item->flags) + " ";
        menuState(*item, out);
    }
}

Seen look(HostFrame& frame, Workspace& ws)
{
    Seen s;
    s.boxes = HeadlessMessages().shown().size();
    s.dialogs = HeadlessDialogRuns().size();
    s.lists = HeadlessBrowseRuns().size();
    const ScriptedHostDialogs& host = HeadlessHostDialogs();
    s.hostDialogs = host.edits().size() + host.views().size() + host.selections().size();
    s.files = HeadlessFiles().requests().size();
    s.programs = StartedPrograms().size();
    s.prints = forms::DefaultRecordingOutput().jobs;
    s.workspaces = frame.workspaces().size();
    s.active = frame.active();
    s.mainDialog = ws.mainDialog();
    s.modeless = ws.modelessDialogs().size();
    menuState(*ws.menu(), s.menu);
    return s;
}

// The enabled and the disabled command items of the workspace's menu.
void menuCommands(HostMenu& level, std::vector<UINT>& enabled, std::set<UINT>& disabled)
{
    for (auto& item : level.items) {
        if (item->popup) {
            menuCommands(*item, enabled, disabled);
        } else if (item->id != 0) {
            if (item->enabled())
                enabled.push_back(item->id);
            else
                disabled.insert(item->id);
        }
    }
}

class WizardCompanySuite : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = qvx::testing::TestDir("alle-befehle");
        SetSettingsPath((folder_ / "settings.ini").string());
        StartedPrograms().clear();
        SetProgramStarter([](const std::string& program, const std::vector<std::string>&) {
            StartedPrograms().push_back(program);
            return 0;
        });
        frame_.app_folder = KONTORA_PROGRAM_DIR;
        const DataFolderResult data = OpenDataFolder(frame_, (folder_ / "daten").string());
        ASSERT_TRUE(data.ok) << data.error;
        const HWND window = frame_.window();
        ASSERT_TRUE(KtStart(window, TRUE, FALSE));
        CTlnInfo* info = nullptr;
        ASSERT_TRUE(GetTlnInfo(window, &info) && info->SetTlnNr(1));
        tagKDATE today{};
        GetCurDate(&today);
        const std::string file = (folder_ / "daten" / "ALLE.ktr").string();
        ktutils::RegisterShippedCharts(window);
        ASSERT_TRUE(qvx::fixture::CopyMadeFile(
            "commands-" + std::to_string(today.year), file, [&](const std::filesystem::path& made) {
                return ktutils::CreateCompanyFromChart(
                    window, {made.string(), "ALLE", "Alle Befehle GmbH", 49, kChart, today.year});
            }));
        ASSERT_TRUE(info->SetMandantDatei(file.c_str()));
        ASSERT_NE(frame_.openMain(), nullptr);
    }
    void TearDown() override
    {
        frame_.closeAll();
        SetProgramStarter({});
        HeadlessMessages().reset();
        HeadlessFiles().reset();
        HeadlessHostDialogs().reset();
        ClearHeadlessDialogRuns();
        ClearHeadlessBrowseRuns();
    }

    fs::path folder_;
    HostFrame frame_;
};

TEST_F(WizardCompanySuite, NoCommandOfAMenuOrTaskTreeDoesNothing)
{
    // Saving the workspace's settings is done without a word.
    const std::set<UINT> silent = {112};
    const std::vector<UINT> changesTheSession = {ids::KtrWin::cmdChangeTeilnehmer};
    const auto sessionCommand = [&changesTheSession](UINT id) {
        return std::find(changesTheSession.begin(), changesTheSession.end(), id) != changesTheSession.end();
    };
    std::vector<std::string> dead, greyedButRun;
    std::size_t sent = 0;
    for (const HostApplication& app : SuiteApplications()) {
        // The suite's own application is the main workspace.
        const bool suite = app.library == frame_.applications().front().library;
        Workspace* ws = suite ? frame_.mainWorkspace() : frame_.open(app, true);
        ASSERT_NE(ws, nullptr) << app.library;
        std::vector<UINT> enabled;
        std::set<UINT> disabled;
        menuCommands(*ws->menu(), enabled, disabled);
        std::vector<const TaskNode*> nodes;
        if (ws->taskTree()) fixture::CollectTreeCommands(ws->taskTree()->nodes, nodes);
        // A node whose menu item is greyed is greyed too and runs nothing.
        for (const TaskNode* node : nodes)
            if (disabled.count(node->id)) {
                const Seen before = look(frame_, *ws);
                if (frame_.taskCommand(ws, *node) != 0 || !(look(frame_, *ws) == before))
                    greyedButRun.push_back(app.library + " " + node->caption);
            }
        const auto send = [&](UINT id, const std::string& caption, const std::function<void()>& click) {
            if (id == 111 || silent.count(id)) return;  // 111 closes the workspace
            frame_.activate(ws);
            const Seen before = look(frame_, *ws);
            click();
            ++sent;
            if (look(frame_, *ws) == before) dead.push_back(app.library + " " + std::to_string(id) + " " + caption);
        };
        for (UINT id : enabled)
            // A checked item chooses the view already shown.
            if (!sessionCommand(id) && !ws->menu()->findCommand(id)->checked())
                send(id, StripMnemonic(ws->menu()->findCommand(id)->text), [&] { frame_.command(ws, id, true); });
        for (const TaskNode* node : nodes)
            if (!disabled.count(node->id) && !sessionCommand(node->id))
                send(node->id, node->caption, [&] { frame_.taskCommand(ws, *node); });
        frame_.closeOthers();
    }
    // The participant switch and the company choice, left with Cancel, end
    // the walk: they start the session's modules afresh.
    Workspace* main = frame_.mainWorkspace();
    for (UINT id : changesTheSession) {
        frame_.activate(main);
        const Seen before = look(frame_, *main);
        frame_.command(main, id, true);
        ++sent;
        if (look(frame_, *main) == before) dead.push_back("KtrWin " + std::to_string(id));
    }
    EXPECT_GT(sent, 100u);
    EXPECT_EQ(dead, std::vector<std::string>{});
    EXPECT_EQ(greyedButRun, std::vector<std::string>{});
}

}  // namespace suitecommands
