// The host frame with the fixture applications: modules registered here are
// opened on their workspace, commands reach them by id, by string and from
// the task tree, and the window services change the workspace's model.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/executor.h"
#include "host/frame.h"
#include "host/module_exports.h"
#include "host/services.h"
#include "host/window_services.h"
#include "controls/status_control.h"
#include "controls/toolbar_control.h"
#include "utils/msgbox.h"
#include "win/window.h"
#include "wux/wux.h"

using namespace qvx;

namespace {

// What the test modules were asked to do.
struct Calls {
    // Each callback below adds one line as it runs, so the order of the entries is the order of
    // the calls, and a test can compare the whole vector.
    std::vector<std::string> log;
    HWND opened = nullptr;
    HWND secondOpened = nullptr;
    // Handed back by stamm for its two ids. The answer 1 is what the tests then expect from
    // frame->command, while 0 would read as a declined command.
    LONG stammResult = 1;
    // The answer of mainQuery while the main application opens. A test that wants another tree
    // sets it before openMain; the workspace reports the name in capitals ("hosttest" becomes
    // "HOSTTEST").
    std::string tree = "hosttest";
    HostFrame* frame = nullptr;
    // Makes rechnen ask the frame to close all modules while it is itself still running.
    bool closeAllFromHandler = false;
    bool stammThrows = false;
    // Starts at -1, which is neither of the answers 0 and 1, so a message that was never sent
    // cannot pass for the refusal (0) that the test expects.
    BOOL closeAllAnswer = -1;
};
// Global because the module callbacks are plain functions without a user pointer. SetUp replaces
// the whole object, so nothing carries over from one test to the next.
Calls calls;

void note(const std::string& s) { calls.log.push_back(s); }

LONG mainOpen(HWND w, LPARAM, BOOL)
{
    calls.opened = w;
    note("open main");
    return 1;
}
LONG mainClose(HWND, BOOL) { note("close main"); return 1; }
LONG mainQuery(HWND, char* buffer)
{
    // Cuts a name that is too long and ends the text within the buffer. An empty tree gives an
    // empty text although the callback still returns 1, and the frame then falls back to the tree
    // named like the application.
    std::snprintf(buffer, MODULE_TODO_NAME_SIZE, "%s", calls.tree.c_str());
    return 1;
}
LONG stamm(UINT id)
{
    // Stamm handles its two ids only.
    if (id != 3001 && id != 3002) return 0;
    // Reached only for 3001 and 3002: a declined id returns before this line and leaves no entry.
    // The entry also comes before the throw, so a test can tell that the handler ran and then
    // failed.
    note("Stamm " + std::to_string(id));
    if (calls.stammThrows) throw std::overflow_error("Überlauf bei der Multiplikation");
    return calls.stammResult;
}
LONG baum(UINT id) { note("Baum " + std::to_string(id)); return 1; }
LONG katalog(UINT id) { note("Katalog " + std::to_string(id)); return 1; }
LONG extras(UINT id) { note("Extras " + std::to_string(id)); return 1; }
LONG extraOpen(HWND, LPARAM, BOOL) { note("open extra"); return 1; }
LONG extraClose(HWND, BOOL) { note("close extra"); return 1; }
LONG secondOpen(HWND w, LPARAM, BOOL)
{
    calls.secondOpened = w;
    note("open second");
    return 1;
}
LONG secondClose(HWND, BOOL) { note("close second"); return 1; }
LONG rechnen(UINT id)
{
    note("Rechnen " + std::to_string(id));
    // SendMessage returns only after the frame has answered, so the close request arrives while
    // this handler is still on the stack.
    if (calls.closeAllFromHandler)
        calls.closeAllAnswer = static_cast<BOOL>(SendMessage(calls.frame->window(), HM_CLOSE_ALL, 0, 0));
    return 1;
}

std::vector<HostApplication> fixtureApps()
{
    // The first entry is the main application that openMain opens. HostTestMissing and Nirgends
    // are never registered, which gives one module missing from an installed application and one
    // application that is not installed at all. The order counts too: the module table lists ZWEIT
    // before NICHT.
    return {
        {"HostFixture", "HTEST", 0, "", {}, {{11, "HostTestMain"}, {12, "HostTestExtra"}, {13, "HostTestMissing"}}},
        {"HostFixture2", "ZWEIT", 2, "", {}, {{11, "HostTestZweit"}}},
        {"NotInstalled", "NICHT", 2, "", {}, {{11, "Nirgends"}}},
    };
}

class Frame : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The registrations have to be there before a
    // frame opens, because the frame finds its modules by these names.
    static void SetUpTestSuite()
    {
        // The handler names are the exports that the command map refers to: Stamm_Kunden, id 3002,
        // ends in the export "Stamm". Several ids can share one handler, which tells them apart by
        // the id it receives.
        RegisterModule(ModuleExports("HostTestMain")
                           .open(mainOpen)
                           .close(mainClose)
                           .queryToDo(mainQuery)
                           .handler("Stamm", stamm)
                           .handler("Baum", baum)
                           .handler("Katalog", katalog));
        RegisterModule(ModuleExports("HostTestExtra").open(extraOpen).close(extraClose).handler("Extras", extras));
        RegisterModule(ModuleExports("HostTestZweit").open(secondOpen).close(secondClose).handler("Cmds", rechnen));
    }
    void SetUp() override
    {
        // Must come before the frame is made: openMain calls mainOpen and mainQuery, which write
        // to this object and read the tree name from it.
        calls = Calls{};
        // Clears messages left by an earlier test, since some tests count the messages shown and
        // expect exactly one.
        HeadlessMessages().reset();
        frame = std::make_unique<HostFrame>(fixtureApps());
        calls.frame = frame.get();
        ws = frame->openMain();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use ws
        // without checking it.
        ASSERT_NE(ws, nullptr);
        // Drops the entries made by opening, so a test sees only its own calls. The window in
        // calls.opened is kept, as the first test compares it.
        calls.log.clear();
    }
    // Destroying the frame closes the open modules, and their close callbacks still write to
    // calls; that works because calls is global and outlives the fixture.
    void TearDown() override { frame.reset(); }

    std::unique_ptr<HostFrame> frame;
    // Not an owner: the pointer is stale once the frame is reset, and a test that builds a new
    // frame takes a new workspace from openMain before using one.
    Workspace* ws = nullptr;
};

TEST_F(Frame, OpensTheModulesOfTheMainApplicationOnTheFrameWindow)
{
    EXPECT_EQ(calls.opened, frame->window());
    EXPECT_EQ(ws->window(), frame->window());
    // 13 names a library that is not there: the others open anyway.
    EXPECT_EQ(ws->openModules(), (std::vector<std::uint16_t>{11, 12}));
    EXPECT_EQ(ws->title(), "Kontora Testanwendung");
    EXPECT_EQ(ws->taskTreeName(), "HOSTTEST");
    ASSERT_TRUE(ws->taskTree());
    EXPECT_EQ(ws->taskTree()->nodes.size(), 2u);
    EXPECT_EQ(frame->active(), ws);
    EXPECT_EQ(ws->accelerators().size(), 2u);
    // The control library's toolbar from the resource that string 96 names.
    HWND toolbar = ToolbarGetHandle(frame->window());
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar, ws->toolbarWindow());
    EXPECT_EQ(GetProp(frame->window(), PROP_TOOLBAR), toolbar);
    ASSERT_NE(ControlAs<ToolbarControl>(toolbar), nullptr);
    EXPECT_EQ(ControlAs<ToolbarControl>(toolbar)->buttons().size(), 3u);

    // Reset here rather than left to TearDown, so that the close calls can be checked. Modules
    // close in the reverse of the opening order: 11 then 12 were opened, so extra closes before
    // main. The later reset in TearDown then finds an empty pointer and does nothing.
    frame.reset();
    EXPECT_EQ(calls.log, (std::vector<std::string>{"close extra", "close main"}));
}

TEST_F(Frame, TheTreeThatModuleQueryToDoNamesAndTheOneNamedLikeTheApplication)
{
    // The frame from SetUp has already asked for its tree name, so it goes first and a new one is
    // opened after the answer has changed.
    frame.reset();
    calls.tree = "Anderer";
    frame = std::make_unique<HostFrame>(fixtureApps());
    ws = frame->openMain();
    EXPECT_EQ(ws->taskTreeName(), "ANDERER");
    frame.reset();
    calls.tree.clear();  // no answer: the tree named like the application
    frame = std::make_unique<HostFrame>(fixtureApps());
    EXPECT_EQ(frame->openMain()->taskTreeName(), "HOSTTEST");
}

TEST_F(Frame, DispatchesCommandIdsThroughTheCommandMap)
{
    struct Case {
        UINT id;
        LONG result;
        const char* call;  // nullptr: no handler ran
    } cases[] = {
        {3002, 1, "Stamm 3002"},     // Stamm_Kunden -> export Stamm
        {3004, 1, "Extras 3004"},    // module 12
        {3003, 0, nullptr},          // Stamm declines 3003, no main dialog
        {3006, 0, nullptr},          // module 13 is not there
        {3999, 0, nullptr},          // no map entry
    };
    for (const Case& c : cases) {
        // Cleared for each case, so an empty log proves that no handler ran for this id and not
        // merely that the last entry is an old one.
        calls.log.clear();
        EXPECT_EQ(frame->command(ws, c.id), c.result) << c.id;
        if (c.call) EXPECT_EQ(calls.log, std::vector<std::string>{c.call}) << c.id;
        else EXPECT_TRUE(calls.log.empty()) << c.id;
    }
}

// A handler's exception stops at the frame: the command failed, and the
// user reads why.
TEST_F(Frame, AnExceptionOfAHandlerIsAFailedCommandWithAMessage)
{
    calls.stammThrows = true;
    EXPECT_EQ(frame->command(ws, 3002), 0);
    EXPECT_EQ(calls.log, std::vector<std::string>{"Stamm 3002"});
    // Exactly one message: the frame reports the failure once, and the exception does not reach
    // the caller of command.
    ASSERT_EQ(HeadlessMessages().shown().size(), 1u);
    EXPECT_EQ(HeadlessMessages().shown()[0].plain,
              "Die Programmfunktion wurde wegen eines Fehlers abgebrochen:\nÜberlauf bei der Multiplikation\n"
              "Nicht abgeschlossene Änderungen wurden verworfen.");
    calls.stammThrows = false;
    EXPECT_EQ(frame->command(ws, 3002), 1) << "the frame goes on";
}

TEST_F(Frame, RunsModuleAndCommandStringsThatTheDefinitionNames)
{
    struct Case {
        const char* text;
        const char* call;
    } cases[] = {
        {"HostTest:Stamm_Kunden", "Stamm 3002"},
        {"hosttest:STAMM_KUNDEN", "Stamm 3002"},       // letter case does not matter
        {"HostFixture:Stamm_Oeffnen", "Stamm 3001"},   // the library's name
        {"HostTestMain:Stamm_Kunden", "Stamm 3002"},   // a module library's name
        {"HostTest:Baum_Befehl", "Baum 3010"},         // only in the task tree
    };
    for (const Case& c : cases) {
        calls.log.clear();
        EXPECT_EQ(ToDoExecEx(frame->window(), c.text, FALSE, FALSE, FALSE), 1) << c.text;
        EXPECT_EQ(calls.log, std::vector<std::string>{c.call}) << c.text;
    }
    // The module name alone opens the application.
    EXPECT_EQ(ToDoExecEx(frame->window(), "Zweit:", TRUE, FALSE, FALSE), 1);
    // Nothing follows the colon in "Zweit:", so no command runs; the last entry is the open
    // callback of the second application, which also becomes the active one.
    EXPECT_EQ(calls.log.back(), "open second");
    EXPECT_EQ(frame->active()->shortName(), "Zweit");
    EXPECT_TRUE(frame->refused().empty());
}

TEST_F(Frame, RefusesAndLogsStringsThatNoDefinitionNames)
{
    // 9 characters of module name and colon plus 250 letters make 259, all of them harmless
    // letters. The string has to outlive the table below, which holds only its c_str pointer.
    const std::string tooLong = "HostTest:" + std::string(250, 'A');
    const char* cases[] = {
        "",
        "Stamm_Kunden",                 // no module
        ":Stamm_Kunden",
        "HostTest:Unbekannt",           // not in a map or tree
        "HostTest:Katalog",             // an export, but named nowhere
        "Nirgends:Stamm_Kunden",        // unknown module
        "Nicht:Cmds",                   // application not installed
        "HostTest:Stamm_Kunden;rm -rf",
        "HostTest:../Stamm_Kunden",
        "HostTest :Stamm_Kunden",
        tooLong.c_str(),
    };
    for (const char* text : cases) {
        EXPECT_EQ(ToDoExecEx(frame->window(), text, TRUE, FALSE, FALSE), 0) << text;
        // The refused text is logged exactly as it came in, even when it is empty or too long.
        EXPECT_EQ(frame->refused().back(), text);
    }
    EXPECT_TRUE(calls.log.empty());
    EXPECT_EQ(ToDoExecEx(frame->window(), nullptr, FALSE, FALSE, FALSE), 0);
    // With the report flag the user is told.
    EXPECT_EQ(ToDoExecEx(frame->window(), "HostTest:Unbekannt", FALSE, TRUE, FALSE), 0);
    // The count of one also shows that the eleven refusals in the loop and the null string, all
    // without the report flag, stayed silent.
    ASSERT_EQ(HeadlessMessages().shown().size(), 1u);
    EXPECT_NE(HeadlessMessages().shown()[0].plain.find("HostTest:Unbekannt"), std::string::npos);
}

// A start-string catalogue: "HostTest:Stamm_Kunden" needs a right the
// participant lacks, "HostTest:Stamm_Oeffnen" is not in this installation,
// "HostTestMain:Katalog" is a catalogue command without map entry.
int checkStart(const char* s, BYTE*)
{
    // Four kinds of answer: a missing right and a function not installed both stop the command, an
    // allowed one runs even without a map entry, and an unknown one is left to the application's
    // definition.
    std::string t = s;
    if (t == "HostTest:Stamm_Kunden") return START_NO_RIGHT;
    if (t == "HostTest:Stamm_Oeffnen") return START_NOT_HERE;
    if (t == "HostTestMain:Katalog" || t == "HostTest:Baum_Befehl") return START_ALLOWED;
    return START_UNKNOWN;
}
int helpTopic(const char* s, char* buffer)
{
    // Returns 0 for other strings and leaves the buffer untouched. For the one known string the
    // buffer must hold at least 10 bytes, 9 letters and the closing zero.
    if (std::string(s) != "HostTest:Baum_Befehl") return 0;
    std::strcpy(buffer, "baumhilfe");
    return 1;
}

TEST_F(Frame, TheCatalogueOfTheSystemServicesDecidesRights)
{
    QVXSYSSERVICES services{};
    services.CheckStartString = checkStart;
    services.GetStartStringHelpTopic = helpTopic;
    // The property holds the address of a local object, so it has to be removed before the test
    // ends; TearDown destroys the frame only after the object is gone.
    SetProp(frame->window(), PROP_SERVICES, &services);

    EXPECT_EQ(frame->exec("HostTest:Stamm_Kunden", {}), 0);
    EXPECT_EQ(frame->exec("HostTest:Stamm_Oeffnen", {}), 0);
    EXPECT_TRUE(calls.log.empty());
    EXPECT_EQ(frame->exec("HostTestMain:Katalog", {}), 1);
    // The command has no map entry and therefore no id of its own, so the handler receives 0.
    EXPECT_EQ(calls.log, std::vector<std::string>{"Katalog 0"});
    // Commands the catalogue does not know run as the definition says.
    EXPECT_EQ(frame->exec("HostTest:Stamm_Lieferanten", {}), 0);  // Stamm declines 3003
    // Only the two strings that the catalogue turned down count as refused. Stamm_Lieferanten also
    // returned 0, but because its handler declined id 3003, and that is not a refusal.
    EXPECT_EQ(frame->refused().size(), 2u);

    struct HelpView : FrameView {
        std::vector<std::string> topics;
        void helpRequested(Workspace&, const std::string& t) override { topics.push_back(t); }
    } view;
    frame->setView(&view);
    // The third flag asks for help: the frame takes the topic from the services and passes it to
    // the view.
    EXPECT_EQ(frame->exec("HostTest:Baum_Befehl", {false, false, true}), 1);
    EXPECT_EQ(view.topics, std::vector<std::string>{"baumhilfe"});
    // The view is a local object too, so it is detached before it goes out of scope.
    frame->setView(nullptr);
    RemoveProp(frame->window(), PROP_SERVICES);
}

TEST_F(Frame, TaskTreeCommandsRunLikeMapEntries)
{
    const TaskNode& group = ws->taskTree()->nodes[0];
    // A group node carries no command and gives 0. The log below has only the entries of the two
    // nodes that do, 3002 inside the group and 3010 beside it.
    EXPECT_EQ(frame->taskCommand(ws, group), 0);
    EXPECT_EQ(frame->taskCommand(ws, group.children[0]), 1);
    EXPECT_EQ(frame->taskCommand(ws, ws->taskTree()->nodes[1]), 1);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"Stamm 3002", "Baum 3010"}));
}

TEST_F(Frame, MenuServicesChangeTheWorkspaceMenu)
{
    HWND w = frame->window();
    EXPECT_TRUE(MenuIsItemEnabled(w, 3002));
    EXPECT_FALSE(MenuIsItemEnabled(w, 3003));  // grayed in the resource
    EXPECT_FALSE(MenuIsItemEnabled(w, 4711));
    EXPECT_FALSE(MenuEnableItem(w, 4711, TRUE));

    EXPECT_TRUE(MenuEnableItem(w, 3003, TRUE));
    EXPECT_TRUE(MenuIsItemEnabled(w, 3003));
    EXPECT_TRUE(MenuEnableItem(w, 3002, FALSE));
    EXPECT_FALSE(MenuIsItemEnabled(w, 3002));
    // A disabled item does not run from the menu or its accelerator.
    EXPECT_EQ(frame->command(ws, 3002, true), 0);
    // The third argument of command marks a call from the menu or an accelerator, and only such a
    // call is shown to respect the disabled state. Compare 4001 in the workspace test, which still
    // runs without the flag after being disabled.
    EXPECT_TRUE(calls.log.empty());

    EXPECT_TRUE(MenuCheckItem(w, 3005, FALSE));
    EXPECT_FALSE(ws->menu()->findCommand(3005)->checked());
    EXPECT_TRUE(MenuSetItemText(w, 3001, "&Laden"));
    EXPECT_EQ(ws->menu()->findCommand(3001)->text, "&Laden");
    EXPECT_TRUE(MenuDeleteItem(w, 3004));
    EXPECT_EQ(ws->menu()->findCommand(3004), nullptr);
    // The first call removed the item, so the second finds nothing and says so.
    EXPECT_FALSE(MenuDeleteItem(w, 3004));

    // The Ex forms: a popup found by its caption, greyed by position.
    HMENU bar = MenuGetHandle(w);
    // The positions used below count from 0 and shift when an entry is deleted. The portal popup
    // is the last of three, at position 2, so deleting it leaves the popup at position 1 where it
    // was.
    ASSERT_EQ(GetMenuItemCount(bar), 3);
    int portal = FindMenu(bar, "portal");
    EXPECT_EQ(portal, 2);
    EXPECT_EQ(FindMenu(bar, "Nirgends"), -1);
    EXPECT_TRUE(MenuEnableItemEx(bar, static_cast<UINT>(portal), MF_BYPOSITION | MF_GRAYED));
    EXPECT_FALSE(MenuIsItemEnabledEx(bar, static_cast<UINT>(portal), MF_BYPOSITION));
    HMENU stamm = GetSubMenu(bar, 1);
    EXPECT_EQ(GetMenuItemID(stamm, 0), 3002);
    // Item 0 is a plain command, not a popup, so it has no level below it.
    EXPECT_EQ(GetSubMenu(stamm, 0), nullptr);
    EXPECT_TRUE(MenuCheckItemEx(stamm, 3005, MF_BYCOMMAND | MF_CHECKED));
    EXPECT_TRUE(ws->menu()->findCommand(3005)->checked());
    EXPECT_TRUE(MenuDeleteItemEx(bar, 2, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    // Handles of deleted levels are refused.
    HMENU weitere = GetSubMenu(stamm, 2);
    // The handle is fetched while the level still exists. After the deletion the same value must
    // be recognised as stale: enabling an item fails and the count is -1, which differs from the 0
    // of an empty menu.
    ASSERT_NE(weitere, nullptr);
    EXPECT_TRUE(MenuDeleteItemEx(stamm, 2, MF_BYPOSITION));
    EXPECT_FALSE(MenuEnableItemEx(weitere, 0, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(weitere), -1);
}

TEST_F(Frame, TheStatusBarHasTheLayoutOfTheDefinition)
{
    HWND w = frame->window();
    HWND status = StatusGetHandle(w);
    ASSERT_NE(status, nullptr);
    auto* control = ControlAs<StatusControl>(status);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->paneCount(), 1);  // "$[-170]$D$T$K"
    EXPECT_TRUE(control->layout().date);
    EXPECT_TRUE(StatusSetText(w, 0, "Periode 3"));
    EXPECT_EQ(control->paneTexts()[0], "Periode 3");
    // A window below the workspace finds its status bar.
    HWND child = CreateWindowHandle(w);
    // The child has no status bar of its own; the search goes up through its parents to the
    // workspace window.
    EXPECT_EQ(StatusGetHandle(child), status);
    EXPECT_FALSE(StatusSetText(nullptr, 0, "x"));
}

TEST_F(Frame, ToolbarButtonsAndCommandMessagesRunCommands)
{
    HWND toolbar = ToolbarGetHandle(frame->window());
    ControlAs<ToolbarControl>(toolbar)->press(3002);
    // A pressed button posts its command instead of running it, so the log stays empty until the
    // posted messages are dispatched.
    DispatchPostedMessages();
    EXPECT_EQ(calls.log, std::vector<std::string>{"Stamm 3002"});
    // 0x0111 is WM_COMMAND with the id in the WPARAM. Sent rather than posted, it runs at once and
    // returns the handler's result.
    EXPECT_EQ(SendMessage(frame->window(), 0x0111, 3001, 0), 1);
    EXPECT_EQ(calls.log.back(), "Stamm 3001");
    EXPECT_TRUE(ToolbarEnableItem(toolbar, 3002, FALSE));
    ControlAs<ToolbarControl>(toolbar)->press(3002);
    DispatchPostedMessages();
    // Still the two entries from before: the press on the disabled button added none, even after
    // dispatching.
    EXPECT_EQ(calls.log.size(), 2u);
    EXPECT_TRUE(ToolbarArrange(frame->window()));
}

TEST_F(Frame, EachApplicationHasItsOwnWorkspaceWindow)
{
    Workspace* second = frame->open(*frame->findApplication("Zweit"), true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(calls.secondOpened, second->window());
    EXPECT_EQ(GetParent(second->window()), frame->window());
    EXPECT_EQ(ToolbarGetHandle(second->window()), nullptr);  // no string 96
    EXPECT_FALSE(ToolbarArrange(second->window()));
    EXPECT_NE(StatusGetHandle(second->window()), StatusGetHandle(frame->window()));
    EXPECT_EQ(second->title(), "Zweite Anwendung");
    // Services act on the application of the window they are given.
    HWND child = CreateWindowHandle(second->window());
    // Any window below a workspace stands for it. The menu calls that follow use this child and
    // change the menu of the second application.
    EXPECT_EQ(WorkspaceOf(child), second);
    EXPECT_TRUE(MenuEnableItem(child, 4001, FALSE));
    EXPECT_FALSE(MenuIsItemEnabled(second->window(), 4001));
    // Id 4001 exists only in the second application's menu, so the same call through the main
    // window finds nothing.
    EXPECT_FALSE(MenuEnableItem(frame->window(), 4001, FALSE));
    // Its host answers with its own application definition.
    ASSERT_NE(GetWindowHost(child), nullptr);
    EXPECT_EQ(ModuleName(GetWindowHost(child)->applicationInstance()), "HostFixture2");
    EXPECT_EQ(ModuleName(GetWindowHost(frame->window())->applicationInstance()), "HostFixture");

    calls.log.clear();
    EXPECT_EQ(frame->command(second, 4001), 1);
    // 111 closes the application's workspace.
    EXPECT_EQ(frame->command(second, 111), 1);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"Rechnen 4001", "close second"}));
    EXPECT_EQ(frame->workspaces().size(), 1u);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(frame->active(), ws);
    EXPECT_EQ(frame->command(ws, 111), 0);  // the main application stays
}

TEST_F(Frame, ParticipantAndCompanySetInAWorkspaceAreTheFramesAnswers)
{
    Workspace* second = frame->open(*frame->findApplication("Zweit"), true);
    ASSERT_NE(second, nullptr);
    // Set through the second workspace on purpose: the loop then reads the values through both
    // windows and must get the same answers, since they belong to the frame and not to one
    // workspace.
    ASSERT_TRUE(SetTeilnehmer(second->window(), 3, "Bert"));
    ASSERT_TRUE(SetMandant(second->window(), 1, "/daten/Firma.ktr", "Firma GmbH", "U-1"));
    for (HWND w : {frame->window(), second->window()}) {
        char buffer[HOST_TEXT_BUFFER] = {};
        // The frame writes the text into the buffer whose address travels in the LPARAM, so the
        // buffer has to have the full HOST_TEXT_BUFFER size.
        SendMessage(w, HM_PARTICIPANT_NAME, 0, reinterpret_cast<LPARAM>(buffer));
        EXPECT_STREQ(buffer, "Bert");
        SendMessage(w, HM_COMPANY_NAME, 0, reinterpret_cast<LPARAM>(buffer));
        EXPECT_STREQ(buffer, "Firma GmbH");
        SendMessage(w, HM_COMPANY_FILE, 0, reinterpret_cast<LPARAM>(buffer));
        EXPECT_STREQ(buffer, "/daten/Firma.ktr");
        EXPECT_EQ(GetWindowHost(w)->companyKey(), "U-1");
    }
}

TEST_F(Frame, CloseAllModulesKeepsTheWorkspaceWhoseHandlerRuns)
{
    Workspace* second = frame->open(*frame->findApplication("Zweit"), false);
    calls.closeAllFromHandler = true;
    EXPECT_EQ(frame->command(second, 4001), 1);
    // The frame answers 0 and keeps both workspaces, because closing this one would take it away
    // while its own handler is still running.
    EXPECT_EQ(calls.closeAllAnswer, 0);
    EXPECT_EQ(frame->workspaces().size(), 2u);
    // Asked from elsewhere, the other workspaces close.
    EXPECT_EQ(SendMessage(frame->window(), HM_CLOSE_ALL, 0, 0), 1);
    // One workspace is left, that of the main application, which closing all modules does not
    // touch.
    EXPECT_EQ(frame->workspaces().size(), 1u);
}

TEST_F(Frame, TheStartModuleIsTheNthModuleTheParticipantMayUse)
{
    DWORD words[50] = {};
    SetModuleRights(frame->window(), -1, words);
    // The letter counts through the modules the participant may use, with 'a' as the first. With
    // all right words at zero there is none to choose.
    SendMessage(frame->window(), HM_START_MODULE, 0, 'a');
    EXPECT_EQ(frame->workspaces().size(), 1u);  // no access: nothing opens
    words[1] = 0x4000;                          // ZWEIT is word 1
    SetModuleRights(frame->window(), -1, words);
    SendMessage(frame->window(), HM_START_MODULE, 0, 'a');
    ASSERT_EQ(frame->workspaces().size(), 2u);
    // With the bit set in its word, ZWEIT is the first usable module, so 'a' now opens it and
    // makes it active.
    EXPECT_EQ(frame->active()->shortName(), "Zweit");
}

TEST_F(Frame, TheModuleTableListsEveryApplicationWithRights)
{
    auto mods = frame->modules();
    // Two rows for three applications: the main application is not listed, although the installed
    // query at the end of this test knows it.
    ASSERT_EQ(mods.size(), 2u);
    EXPECT_EQ(mods[0].name, "ZWEIT");
    EXPECT_EQ(mods[0].displayName, "Zweite Anwendung");
    EXPECT_TRUE(mods[0].carriesRights());
    EXPECT_EQ(mods[1].name, "NICHT");  // listed although not installed
    EXPECT_TRUE(frame->isModuleInstalled("zweit"));
    EXPECT_TRUE(frame->isModuleInstalled("ZWEIT"));
    EXPECT_FALSE(frame->isModuleInstalled("NICHT"));
    EXPECT_EQ(SendMessage(frame->window(), HM_MODULE_INSTALLED, 0, reinterpret_cast<LPARAM>("HostTest")), 1);
}

TEST_F(Frame, TheMainDialogGetsTheMenuSetUpAndCommandsWithoutHandler)
{
    std::vector<std::pair<UINT, WPARAM>> received;
    HWND dialog = CreateWindowHandle(ws->window());
    // The procedure keeps a reference to received, so the window is destroyed at the end of the
    // test while the vector still exists.
    SetWindowProc(dialog, [&](HWND, UINT m, WPARAM w, LPARAM) -> LRESULT {
        received.push_back({m, w});
        return 0;
    });
    EXPECT_FALSE(SetMainDialog(frame->window(), nullptr, -1));
    // Setting the dialog sends it HM_INIT_MENU straight away, which is why that message stands
    // first in the list checked below.
    EXPECT_TRUE(SetMainDialog(frame->window(), dialog, -1));
    EXPECT_EQ(ws->mainDialog(), dialog);
    // The result is 1 although the dialog's procedure returns 0: handing the command to the main
    // dialog counts as having handled it.
    EXPECT_EQ(frame->command(ws, 3003), 1);  // declined by Stamm: the dialog's
    EXPECT_EQ(frame->command(ws, 3999), 1);  // no map entry: the dialog's
    EXPECT_EQ(received, (std::vector<std::pair<UINT, WPARAM>>{{HM_INIT_MENU, 0}, {0x0111, 3003}, {0x0111, 3999}}));

    HWND other = CreateWindowHandle(ws->window());
    EXPECT_TRUE(SetModelessDialog(frame->window(), other));
    EXPECT_EQ(ws->modelessDialogs(), std::vector<HWND>{other});
    EXPECT_TRUE(RemoveModelessDialog(frame->window(), other));
    EXPECT_FALSE(RemoveModelessDialog(frame->window(), other));
    EXPECT_TRUE(RemoveMainDialog(frame->window()));
    // Removing is not repeatable: the second call finds no main dialog and returns FALSE, as it
    // did for the modeless one above.
    EXPECT_FALSE(RemoveMainDialog(frame->window()));
    DestroyWindow(dialog);
    DestroyWindow(other);
}

// Collects what ToDoEnumList reports.
struct Element {
    std::string caption;
    unsigned flags;
    std::string function;
    std::uint32_t number;
};
int collect(tagTODOEXECINFO* info, const char* caption, const char*, unsigned flags, void* user)
{
    static_cast<std::vector<std::pair<Element, tagTODOEXECINFO>>*>(user)->push_back(
        {{caption, flags, info->function, info->number}, *info});
    return 1;
}

TEST_F(Frame, EnumeratesTheProgramFunctionsAndRunsOne)
{
    std::vector<std::pair<Element, tagTODOEXECINFO>> got;
    // The application as a group around its tree; HostFixture2 has no tree.
    EXPECT_EQ(ToDoEnumList(frame->window(), collect, &got), 6);
    std::vector<std::string> shape;
    for (auto& [e, info] : got)
        shape.push_back(e.caption + "|" + std::to_string(e.flags) + "|" + e.function);
    // Entries with flag 2 have a caption but no function, those with 8 have neither, and those
    // with 0 carry the string that runs them.
    EXPECT_EQ(shape, (std::vector<std::string>{
                         "Testanwendung|2|",
                         "Stammdaten|2|",
                         "Kunden|0|HostTest:Stamm_Kunden",
                         "|8|",
                         "Nur im Baum|0|HostTest:Baum_Befehl",
                         "|8|",
                     }));
    // Stops the test here if entries are missing, since the lines below index up to got[4].
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[2].second.module, 11);
    EXPECT_EQ(got[2].first.number, 3002u);

    // Entry 4 is "Nur im Baum", so running the copied record reaches Baum with id 3010.
    EXPECT_EQ(ToDoExec(frame->window(), &got[4].second), 1);
    EXPECT_EQ(calls.log, std::vector<std::string>{"Baum 3010"});
    // A record whose text does not end in its field is refused.
    tagTODOEXECINFO bad = got[4].second;
    // Overwrites the whole field and with it the closing zero, so a reader that trusted the text
    // would run on past the end of the field.
    std::memset(bad.function, 'A', sizeof bad.function);
    EXPECT_EQ(ToDoExec(frame->window(), &bad), 0);
}

}  // namespace
