#pragma once
// The host program's main window as a model: the frame window, and one
// workspace per open application with its menu, accelerators, toolbar,
// status bar, task tree, opened module libraries and registered dialogs.
//
// The frame's own window is the workspace of the main application (the
// suite, KtrWin); every other application opens in a child window of the
// frame, which its modules receive as their main window. Module libraries
// are opened (ModuleOpen) when their workspace opens and closed
// (ModuleClose) when it closes.
//
// Commands: a menu, toolbar or accelerator command id (also WM_COMMAND sent
// to the workspace window, as the toolbar does) goes through the
// application's command map (type 1001) to the handler export of the module
// library bound to the entry's module number; an id without entry, or one
// the handler declines, goes to the workspace's main dialog as WM_COMMAND.
// Module-and-command strings ("Abf:DateiNeu_Angebot") run through exec():
// only commands that a command map or task tree of the application names,
// or that the system module's start-string catalogue knows, are run; the
// catalogue's rights check applies when the system services table is
// installed. Everything else is refused and logged.
//
// A view (the Qt main window) follows the model through FrameView; without
// one the frame is headless and tests read the model directly.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/application.h"
#include "res/appdef.h"
#include "res/menu.h"
#include "win/host.h"
#include "win/window.h"
#include "win/types.h"

namespace qvx {

class Workspace;

// One menu level (the bar or a popup) or one item of the host's menus.
struct HostMenu {
    std::string text;     // UTF-8 with & marks and the accelerator after a tab
    UINT id = 0;          // command items
    UINT flags = 0;       // kMenuGrayed, kMenuInactive, kMenuChecked, ... (res/menu.h)
    bool popup = false;   // the bar and popups
    HostMenu* parent = nullptr;
    Workspace* owner = nullptr;
    std::vector<std::unique_ptr<HostMenu>> items;

    HostMenu();
    ~HostMenu();
    HostMenu(const HostMenu&) = delete;
    HostMenu& operator=(const HostMenu&) = delete;

    bool isSeparator() const { return !popup && id == 0 && text.empty(); }
    bool enabled() const { return (flags & (kMenuGrayed | kMenuInactive)) == 0; }
    bool checked() const { return (flags & kMenuChecked) != 0; }
    // The first command item with the id, depth first; null when none.
    HostMenu* findCommand(UINT id);
};

// Nonzero while the menu level or item exists.
bool IsHostMenu(const HostMenu* menu);

class HostFrame;

class Workspace {
public:
    Workspace(HostFrame& frame, const HostApplication& app, HINSTANCE library, HWND window);
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    HostFrame& frame() const { return m_frame; }
    const HostApplication& application() const { return m_app; }
    HINSTANCE library() const { return m_library; }
    HWND window() const { return m_window; }
    std::string shortName() const { return AppShortName(m_library); }
    const std::string& title() const { return m_title; }

    HostMenu* menu() { return m_menu.get(); }
    const std::vector<Accelerator>& accelerators() const { return m_accelerators; }
    // The control library's toolbar (null when the application names none)
    // and status bar, children of the workspace window.
    HWND toolbarWindow() const { return m_toolbarWindow; }
    HWND statusWindow() const { return m_statusWindow; }
    const std::optional<TaskTree>& taskTree() const { return m_taskTree; }
    const std::string& taskTreeName() const { return m_taskTreeName; }

    // Module numbers whose libraries are open, in the order they opened.
    const std::vector<std::uint16_t>& openModules() const { return m_openModules; }
    bool isModuleOpen(std::uint16_t number) const;

    HWND mainDialog() const { return m_mainDialog; }
    int mainDialogAccelerators() const { return m_mainAccel; }
    const std::vector<HWND>& modelessDialogs() const { return m_modeless; }
    // Registration of the module's dialogs (false for a window that does not
    // exist, or for removing what is not registered).
    bool setMainDialog(HWND dialog, int accelerators);
    bool removeMainDialog();
    bool addModelessDialog(HWND dialog);
    bool removeModelessDialog(HWND dialog);

private:
    friend class HostFrame;
    void loadDefinition();

    HostFrame& m_frame;
    const HostApplication& m_app;
    HINSTANCE m_library;
    HWND m_window;
    bool m_ownsWindow = false;
    WNDPROC m_previousProc;  // the window's handler before the workspace's
    std::unique_ptr<IHost> m_host;  // answers host messages with this application's definition
    std::string m_title;
    std::unique_ptr<HostMenu> m_menu;
    std::vector<Accelerator> m_accelerators;
    HWND m_toolbarWindow = nullptr;
    HWND m_statusWindow = nullptr;
    std::optional<TaskTree> m_taskTree;
    std::string m_taskTreeName;
    std::vector<std::uint16_t> m_openModules;
    HWND m_mainDialog = nullptr;
    int m_mainAccel = -1;
    std::vector<HWND> m_modeless;
    int m_busy = 0;  // handlers of this workspace running
};

// What a view of the frame is told. Every call comes after the model changed.
class FrameView {
public:
    virtual ~FrameView() = default;
    virtual void workspaceOpened(Workspace&) {}
    virtual void workspaceClosing(Workspace&) {}
    virtual void workspaceActivated(Workspace&) {}
    virtual void menuChanged(Workspace&) {}
    virtual void taskTreeChanged(Workspace&) {}
    virtual void dialogsChanged(Workspace&) {}
    // The window title of the workspace changed (another company opened).
    virtual void titleChanged(Workspace&) {}
    // The help topic of a start string that ran with the help flag.
    virtual void helpRequested(Workspace&, const std::string& /*topic*/) {}
};

// Flags of a module-and-command string run.
struct ExecFlags {
    bool activate = false;  // bring the application's workspace to the front
    bool report = false;    // tell the user when the string is refused
    bool help = false;      // also show the help topic of the start string
};

// Where a command of an application leads: the module number, the handler
// text and the command id.
struct CommandTarget {
    std::uint16_t module = 0;
    std::string handler;
    UINT id = 0;
};

// What the host does with a command of a menu, toolbar or accelerator that
// no command map routes and no main dialog receives: the application layer tells
// the user that the function is not part of this version, so that no
// command does nothing. Without a hook the command is only logged.
using UnansweredCommandHook = LONG (*)(HWND workspaceWindow, UINT commandId);
void SetUnansweredCommandHook(UnansweredCommandHook hook);

// Longest module-and-command string the executor takes.
inline constexpr std::size_t MAX_EXEC_STRING = 255;

class HostFrame : public HeadlessHost {
public:
    // The frame of the applications; the first one is the main application,
    // whose workspace is the frame window itself.
    explicit HostFrame(std::vector<HostApplication> applications = SuiteApplications());
    ~HostFrame() override;
    HostFrame(const HostFrame&) = delete;
    HostFrame& operator=(const HostFrame&) = delete;

    HWND window() const { return m_window; }
    const std::vector<HostApplication>& applications() const { return m_apps; }
    // An installed application (its definition library is present) by its
    // short name, its library name or the name of one of its module
    // libraries, without regard to case; null when none.
    const HostApplication* findApplication(std::string_view name) const;

    // Opens the main application's workspace (its modules, its task tree).
    Workspace* openMain();
    // Opens the application's workspace or finds it open. Null when the
    // application is not installed.
    Workspace* open(const HostApplication& app, bool activate);
    // Closes a workspace: ModuleClose for its modules, last opened first.
    // Refused (false) for a workspace whose handler is running.
    bool close(Workspace* ws);
    // Whether the user lets the workspace close: every open module that
    // exports ModuleQueryEnd (main window, 0) is asked, last opened first;
    // one answering 0 (an unsaved document the user keeps) keeps it open.
    bool mayClose(Workspace& ws);
    // Closes every workspace but the main one and those running a handler;
    // true when no other is left open.
    bool closeOthers();
    // Closes everything, the main workspace last (the end of the program).
    void closeAll();

    Workspace* mainWorkspace() const;
    Workspace* active() const { return m_active; }
    void activate(Workspace* ws);
    std::vector<Workspace*> workspaces() const;
    Workspace* workspaceFor(const HostApplication& app) const;

    // A command id of the workspace's menu, toolbar or accelerators. From
    // the user, a command whose menu item is disabled does nothing (0).
    LONG command(Workspace* ws, UINT id, bool fromUser = false);
    // A task-tree command node; like the menu, nothing (0) while the
    // workspace's menu item of the same command is disabled.
    LONG taskCommand(Workspace* ws, const TaskNode& node);
    // Whether the user may start the command in the workspace: false while
    // its menu item is disabled (greyed), true when the menu has none.
    static bool commandEnabled(Workspace& ws, UINT id);
    // Calls the handler export named by the handler text in the module
    // library of that number, opening it first when needed.
    LONG runHandler(Workspace* ws, std::uint16_t module, std::string_view handler, UINT id);
    // A module-and-command string; 0 when refused or not handled.
    LONG exec(std::string_view text, const ExecFlags& flags);
    // The command a string names in the application's command maps or task
    // trees (handler texts compared without regard to case).
    std::optional<CommandTarget> findCommand(const HostApplication& app, std::string_view handler) const;

    // The main application's start: opens its workspace, then the system
    // module's DirectStartup (with a command line) or Startup (first-start
    // flag) when it exports them. False when the start was given up. When
    // the start opened no application of its own (the participant has no
    // start module), the application the participant left the last session
    // in opens again, provided it is in his start-module list; from then on
    // the application the user works in is remembered for the next start.
    bool start(bool firstStart, const std::string& commandLine = {});

    // The applications the user may open from the main window, in the
    // suite's order: installed, with a module that does more than announce
    // a part still to come, and, for those that carry rights, with the
    // logged-in participant's access; none while nobody is logged in. The
    // main application is not one of them.
    std::vector<const HostApplication*> openableApplications() const;
    // The participant's start-module list: the applications that carry
    // rights and to which he has access, in the order of the module table.
    std::vector<const HostApplication*> startModuleList() const;

    // The title of the window that shows the workspace: its application's
    // title and the name of the open company ("Kontora Finanzbuchhaltung –
    // MUELLER"), the application's title alone while none is open.
    std::string windowTitle(const Workspace& ws) const;

    void setView(FrameView* view) { m_view = view; }
    FrameView* view() const { return m_view; }

    // Window services of the model, used by the exported functions.
    void notifyMenu(Workspace& ws);
    void notifyDialogs(Workspace& ws);

    // IHost: the module table and the module operations of the host.
    HostModule application() override;
    std::vector<HostModule> modules() override;
    bool isModuleInstalled(std::string_view shortName) override;
    void openStartModule(char letter) override;
    bool closeAllModules() override { return closeOthers(); }
    // The company of the session changed: the windows take its name.
    void companyChanged(const std::string& path, const std::string& name, const std::string& uuid) override;
    HINSTANCE applicationInstance() override;

    // Strings refused by exec, for tests and diagnostics (the last 32).
    const std::vector<std::string>& refused() const { return m_refused; }

private:
    bool openModule(Workspace& ws, std::uint16_t number);
    void closeModules(Workspace& ws);
    void chooseTaskTree(Workspace& ws);
    LONG refuse(std::string_view text, const char* why, const ExecFlags& flags);
    bool hasAccess(std::size_t appIndex) const;
    void rememberLastApplication(const Workspace& ws);
    void openLastApplication();
    HostModule moduleEntry(const HostApplication& app) const;

    std::vector<HostApplication> m_apps;
    HWND m_window = nullptr;
    std::vector<std::unique_ptr<Workspace>> m_workspaces;
    Workspace* m_active = nullptr;
    FrameView* m_view = nullptr;
    std::vector<std::string> m_refused;
    bool m_rememberLast = false;  // between a successful start and the end
};

// The frame whose window is the window's top-level window; null when none.
HostFrame* FrameOf(HWND window);
// The workspace of the window or of its nearest ancestor that has one.
Workspace* WorkspaceOf(HWND window);

}  // namespace qvx

using HMENU = qvx::HostMenu*;
