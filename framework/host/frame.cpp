/*
 * Runs the host's main window and the workspaces in it, one per opened application. Commands
 * arrive from menus and toolbars (command), from task trees (taskCommand) or as text (exec), and
 * meet in runHandler, which opens the module on demand and calls its export through callHandler.
 * HostFrame owns the workspaces and knows the active one; a busy count in each workspace keeps it
 * from being closed while its module code runs. Opening goes from window and definition to
 * modules, task tree and activation, and closing shuts the modules before the workspace goes.
 */
#include "host/frame.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <set>
#include <string>

#include "controls/library.h"
#include "db/db.h"
#include "host/module_exports.h"
#include "host/services.h"
#include "res/resource.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/wux.h"

namespace qvx {
namespace {

constexpr const char* FRAME_PROP = "QvxFrame";
constexpr const char* WORKSPACE_PROP = "QvxWorkspace";
constexpr UINT WM_COMMAND_MSG = 0x0111;
constexpr UINT CMD_CLOSE_WORKSPACE = 111;
constexpr UINT CMD_SAVE_WORKSPACE = 112;
constexpr DWORD RIGHT_ACCESS = 0x4000;
constexpr std::size_t MAX_REFUSED = 32;
// Where the participant's last application is kept (his own settings).
constexpr const char* LAST_APP_KEY = "Profile\\Startmodule";
constexpr const char* LAST_APP_VALUE = "Zuletzt";

// While this is null, a command that nothing takes simply yields 0.
UnansweredCommandHook g_unanswered = nullptr;

// Live menu levels and items, so that a stale HMENU is refused.
struct MenuRegistry {
    std::mutex mutex;
    std::set<const HostMenu*> live;
};

MenuRegistry& menus()
{
    // Built on first use, so that a menu created early in the program's start already finds the
    // registry.
    static MenuRegistry r;
    return r;
}

bool sameName(std::string_view a, std::string_view b) { return compareNoCase(a, b) == 0; }

// A text as it may go into the log: control characters replaced, cut.
std::string printable(std::string_view text)
{
    std::string out;
    // The cast matters where char is signed: the bytes of an umlaut would count as negative and
    // turn into question marks.
    for (char c : text.substr(0, 300)) out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    if (text.size() > 300) out += "...";
    return out;
}

// Names in module-and-command strings: letters, digits and '_'.
bool validName(std::string_view s)
{
    // An empty name passes. exec relies on that for "Zvk:", which has no command, and tests the
    // module part for emptiness itself.
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

void buildMenu(HostMenu& level, const std::vector<MenuItem>& items, Workspace* owner)
{
    for (const MenuItem& it : items) {
        auto m = std::make_unique<HostMenu>();
        m->text = it.text;
        m->id = it.id;
        m->flags = it.flags;
        m->popup = it.popup;
        // A raw pointer is enough here: each entry is allocated on its own and owned by its parent
        // level, so addresses hold when the items vector grows.
        m->parent = &level;
        m->owner = owner;
        if (it.popup) buildMenu(*m, it.items, owner);
        level.items.push_back(std::move(m));
    }
}

const TaskNode* findTaskNode(const std::vector<TaskNode>& nodes, std::string_view handler)
{
    for (const TaskNode& n : nodes) {
        // Depth first, and the first match in tree order wins. A group does not match by its own
        // command, but its children are searched.
        if (!n.isGroup() && sameName(n.command, handler)) return &n;
        if (const TaskNode* c = findTaskNode(n.children, handler)) return c;
    }
    return nullptr;
}

// The host of an application window: the frame's answers, with the
// application's own definition for the settings names.
class WorkspaceHost : public IHost {
public:
    WorkspaceHost(HostFrame& frame, HINSTANCE library) : m_frame(frame), m_library(library) {}
    std::string companyFile() override { return m_frame.companyFile(); }
    std::string companyName() override { return m_frame.companyName(); }
    std::string participantName() override { return m_frame.participantName(); }
    std::string dataFolder() override { return m_frame.dataFolder(); }
    std::string appFolder() override { return m_frame.appFolder(); }
    std::string tempFolder() override { return m_frame.tempFolder(); }
    DWORD printFlags() override { return m_frame.printFlags(); }
    std::string variantCode() override { return m_frame.variantCode(); }
    std::string installDate() override { return m_frame.installDate(); }
    std::string productName() override { return m_frame.productName(); }
    std::string appTitle() override { return m_frame.appTitle(); }
    std::string companyFormLibrary() override { return m_frame.companyFormLibrary(); }
    std::string globalFormLibrary() override { return m_frame.globalFormLibrary(); }
    HostModule application() override { return m_frame.application(); }
    std::vector<HostModule> modules() override { return m_frame.modules(); }
    bool isModuleInstalled(std::string_view n) override { return m_frame.isModuleInstalled(n); }
    void openStartModule(char letter) override { m_frame.openStartModule(letter); }
    void askDatabasePassword() override { m_frame.askDatabasePassword(); }
    void phoneEvent(LPARAM event) override { m_frame.phoneEvent(event); }
    void firstStartComplete() override { m_frame.firstStartComplete(); }
    bool closeAllModules() override { return m_frame.closeAllModules(); }
    // Unlike the forwarding methods around it, this answers with the application's own library;
    // forwarding it would give the main application's.
    HINSTANCE applicationInstance() override { return m_library; }
    std::string companyKey() override { return m_frame.companyKey(); }
    void participantChanged(long number, const std::string& name) override { m_frame.participantChanged(number, name); }
    void companyChanged(const std::string& path, const std::string& name, const std::string& uuid) override
    {
        m_frame.companyChanged(path, name, uuid);
    }

private:
    HostFrame& m_frame;
    HINSTANCE m_library;
};

// Counts a running handler of a workspace, so that it is not closed under it.
struct BusyGuard {
    // A count and not a flag, because handlers can nest: a command may run another one in the same
    // workspace, and the inner guard must not release the outer.
    explicit BusyGuard(int& n) : count(n) { ++count; }
    ~BusyGuard() { --count; }
    int& count;
};

// Runs a module's command handler. An exception never crosses into the
// frame: what the command left open is rolled back, the user is told, and
// the command counts as failed.
LONG callHandler(MODULEHANDLERPROC proc, UINT id, int& busy, HWND window, const std::string& name)
{
    // Stands outside the try block, so the workspace still counts as busy while the message below
    // waits for the user.
    BusyGuard guard(busy);
    try {
        return proc(id);
    } catch (const std::exception& e) {
        // Rolled back before the message box, so that no transaction stays open while the user
        // reads.
        dbAbortAllTrans(window);
        LogMsg(-1, "Befehl %s (%u) durch eine Ausnahme abgebrochen: %s", name.c_str(), id, e.what());
        DLLMsgBox(nullptr, MB_OK | MB_ICONERROR, window,
                  "Die Programmfunktion wurde wegen eines Fehlers abgebrochen:\n%s\n"
                  "Nicht abgeschlossene Änderungen wurden verworfen.",
                  e.what());
        return 0;
    }
}

}  // namespace

// ------------------------------------------------------------------ menus

HostMenu::HostMenu()
{
    std::lock_guard lock(menus().mutex);
    menus().live.insert(this);
}

HostMenu::~HostMenu()
{
    // The children must go before the lock is taken: their destructors lock the same mutex, which
    // is not recursive, and would wait for ever.
    items.clear();
    std::lock_guard lock(menus().mutex);
    menus().live.erase(this);
}

HostMenu* HostMenu::findCommand(UINT commandId)
{
    for (auto& it : items) {
        // A separator or popup with the same id is passed over; the first match in depth-first
        // order is returned.
        if (!it->popup && !it->isSeparator() && it->id == commandId) return it.get();
        if (it->popup)
            if (HostMenu* m = it->findCommand(commandId)) return m;
    }
    return nullptr;
}

bool IsHostMenu(const HostMenu* menu)
{
    if (!menu) return false;
    std::lock_guard lock(menus().mutex);
    // Looks up the address without following it, so a pointer to a menu already destroyed can be
    // tested too. A new menu at the same address does count as live.
    return menus().live.count(menu) > 0;
}

// -------------------------------------------------------------- workspace

Workspace::Workspace(HostFrame& frame, const HostApplication& app, HINSTANCE library, HWND window)
    : m_frame(frame), m_app(app), m_library(library), m_window(window)
{
    // WorkspaceOf finds the workspace through this property, starting from any window below this
    // one.
    SetProp(m_window, WORKSPACE_PROP, this);
    // WM_COMMAND to the window runs the command (the toolbar posts its
    // buttons so); notifications of the toolbar's embedded controls belong
    // to the main dialog.
    m_previousProc = GetWindowProc(m_window);
    SetWindowProc(m_window, [this](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
        if (msg != WM_COMMAND_MSG) return m_previousProc ? m_previousProc(h, msg, w, l) : 0;
        auto id = static_cast<UINT>(w & 0xFFFF);
        auto code = static_cast<UINT>((w >> 16) & 0xFFFF);
        // The low word is the command and the high word the notification code: 0x0003006F is id
        // 111 with code 3 and goes to the main dialog, while 0x0000006F runs command 111.
        if (code == 0) return m_frame.command(this, id);
        return m_mainDialog && IsWindow(m_mainDialog) ? SendMessage(m_mainDialog, msg, w, l) : 0;
    });
}

Workspace::~Workspace()
{
    if (IsWindow(m_window)) RemoveProp(m_window, WORKSPACE_PROP);
    if (m_toolbarWindow) DestroyWindow(m_toolbarWindow);
    if (m_statusWindow) DestroyWindow(m_statusWindow);
    if (m_ownsWindow) {
        // The host object belongs to this workspace and ends with it, so the window is detached
        // from it before being destroyed.
        SetWindowHost(m_window, nullptr);
        DestroyWindow(m_window);
    } else if (IsWindow(m_window)) {
        // The main application borrows the frame's window, which lives on. Its old procedure must
        // return, because the one set in the constructor points to this object.
        SetWindowProc(m_window, m_previousProc);
    }
}

bool Workspace::isModuleOpen(std::uint16_t number) const
{
    return std::find(m_openModules.begin(), m_openModules.end(), number) != m_openModules.end();
}

bool Workspace::setMainDialog(HWND dialog, int accelerators)
{
    if (!IsWindow(dialog)) return false;
    m_mainDialog = dialog;
    m_mainAccel = accelerators;
    // The dialog and its accelerators are stored first, so the view already sees the new state
    // when it is told.
    m_frame.notifyDialogs(*this);
    return true;
}

bool Workspace::removeMainDialog()
{
    if (!m_mainDialog) return false;
    m_mainDialog = nullptr;
    m_mainAccel = -1;
    m_frame.notifyDialogs(*this);
    return true;
}

bool Workspace::addModelessDialog(HWND dialog)
{
    if (!IsWindow(dialog)) return false;
    // A dialog registered twice is kept once, so that one removeModelessDialog is enough to take
    // it out again.
    if (std::find(m_modeless.begin(), m_modeless.end(), dialog) == m_modeless.end()) m_modeless.push_back(dialog);
    m_frame.notifyDialogs(*this);
    return true;
}

bool Workspace::removeModelessDialog(HWND dialog)
{
    auto it = std::find(m_modeless.begin(), m_modeless.end(), dialog);
    if (it == m_modeless.end()) return false;
    m_modeless.erase(it);
    m_frame.notifyDialogs(*this);
    return true;
}

void Workspace::loadDefinition()
{
    m_title = AppTitle(m_library);
    std::string err;

    std::string menuName = AppString(m_library, APPSTR_MENU);
    // Remembers whether the definition names its menu: a missing named menu is logged, while a
    // definition without a name may lack "MAINMENU" silently.
    bool named = !menuName.empty();
    if (!named) menuName = "MAINMENU";
    // The root level is made even when no menu can be loaded, because commandEnabled searches it
    // without a null test.
    m_menu = std::make_unique<HostMenu>();
    m_menu->popup = true;
    m_menu->owner = this;
    if (FindResourceBytes(m_library, ResId(4), ResId(menuName))) {
        if (auto menu = LoadMenuResource(m_library, ResId(menuName), &err)) buildMenu(*m_menu, menu->items, this);
        else LogMsg(-1, "Menü %s von %s: %s", menuName.c_str(), ModuleName(m_library).c_str(), err.c_str());
    } else if (named) {
        LogMsg(-1, "Menü %s fehlt in %s", menuName.c_str(), ModuleName(m_library).c_str());
    }
    // The accelerator table is looked up under the same name as the menu.
    if (FindResourceBytes(m_library, ResId(9), ResId(menuName))) {
        if (auto acc = LoadAcceleratorResource(m_library, ResId(menuName), &err)) m_accelerators = *acc;
        else LogMsg(-1, "Tastenkürzel %s von %s: %s", menuName.c_str(), ModuleName(m_library).c_str(), err.c_str());
    }

    std::string toolbarName = AppString(m_library, APPSTR_TOOLBAR);
    if (!toolbarName.empty()) {
        ControlCreate c;
        c.parent = m_window;
        c.text = toolbarName;
        c.instance = m_library;
        m_toolbarWindow = CreateLibraryControl(kToolbarClass.name, c);
        if (!m_toolbarWindow)
            LogMsg(-1, "Werkzeugleiste %s von %s kann nicht angelegt werden", toolbarName.c_str(),
                   ModuleName(m_library).c_str());
    }
    // Unlike the toolbar, the status bar is created even when the definition has no text for it.
    ControlCreate c;
    c.parent = m_window;
    c.text = AppString(m_library, APPSTR_STATUS);
    c.instance = m_library;
    m_statusWindow = CreateLibraryControl(kStatusClass.name, c);
    if (!m_statusWindow)
        LogMsg(-1, "Statuszeile \"%s\" von %s kann nicht angelegt werden", c.text.c_str(),
               ModuleName(m_library).c_str());
}

// ------------------------------------------------------------------ frame

HostFrame::HostFrame(std::vector<HostApplication> applications) : m_apps(std::move(applications))
{
    // The set-up may be empty or its first library absent; the frame then still gets a window,
    // with a fixed title.
    HINSTANCE main = m_apps.empty() ? nullptr : ModuleFind(m_apps.front().library);
    app_instance = main;
    app_title = main ? AppTitle(main) : std::string("Kontora");
    m_window = CreateWindowHandle(nullptr, main, app_title);
    SetProp(m_window, FRAME_PROP, this);
    SetWindowHost(m_window, this);
}

HostFrame::~HostFrame()
{
    // Must come first: closing calls into modules, which need the frame's window and host to be
    // there still.
    closeAll();
    SetWindowHost(m_window, nullptr);
    RemoveProp(m_window, FRAME_PROP);
    DestroyWindow(m_window);
}

const HostApplication* HostFrame::findApplication(std::string_view name) const
{
    if (name.empty()) return nullptr;
    for (const HostApplication& app : m_apps) {
        HINSTANCE lib = ModuleFind(app.library);
        if (!lib) continue;
        // Accepts the library's name, its short name or the name of a bound module library,
        // without regard to case. With the suite's table, "Zavi" and "BuchhaltDialog" lead to the
        // same application. The first hit in table order wins.
        if (sameName(name, app.library) || sameName(name, AppShortName(lib))) return &app;
        for (auto& [number, module] : app.modules)
            if (sameName(name, module)) return &app;
    }
    return nullptr;
}

// Compares addresses and not names, so the argument has to be the element in the frame's own
// table; a copy of it would find nothing.
Workspace* HostFrame::workspaceFor(const HostApplication& app) const
{
    for (auto& ws : m_workspaces)
        if (&ws->application() == &app) return ws.get();
    return nullptr;
}

Workspace* HostFrame::mainWorkspace() const
{
    return m_apps.empty() ? nullptr : workspaceFor(m_apps.front());
}

std::vector<Workspace*> HostFrame::workspaces() const
{
    // A separate list of pointers, so that closeOthers can go on walking it while close removes
    // workspaces from m_workspaces.
    std::vector<Workspace*> out;
    for (auto& ws : m_workspaces) out.push_back(ws.get());
    return out;
}

Workspace* HostFrame::openMain()
{
    return m_apps.empty() ? nullptr : open(m_apps.front(), m_active == nullptr);
}

Workspace* HostFrame::open(const HostApplication& app, bool activateIt)
{
    // An application has one workspace at most; opening it again at best brings it to the front.
    if (Workspace* ws = workspaceFor(app)) {
        if (activateIt) activate(ws);
        return ws;
    }
    HINSTANCE lib = ModuleFind(app.library);
    if (!lib) {
        LogMsg(-1, "Anwendung %s ist nicht installiert", app.library.c_str());
        return nullptr;
    }
    // The main application works in the frame's own window, any other in a child window that its
    // workspace owns and destroys.
    bool isMain = &app == &m_apps.front();
    HWND window = isMain ? m_window : CreateWindowHandle(m_window, lib, AppTitle(lib));
    auto owned = std::make_unique<Workspace>(*this, app, lib, window);
    Workspace* ws = owned.get();
    if (!isMain) {
        ws->m_ownsWindow = true;
        ws->m_host = std::make_unique<WorkspaceHost>(*this, lib);
        SetWindowHost(window, ws->m_host.get());
    }
    ws->loadDefinition();
    // Listed before the modules open, so a lookup made from within ModuleOpen already finds the
    // workspace.
    m_workspaces.push_back(std::move(owned));
    if (m_view) m_view->workspaceOpened(*ws);
    // A module that fails to open does not stop the workspace; runHandler tries it again when one
    // of its commands is called.
    for (auto& [number, module] : app.modules)
        if (IsModuleRegistered(module)) openModule(*ws, number);
    chooseTaskTree(*ws);
    // Activated last, when menu, modules and task tree are in place. If nothing is active yet,
    // this happens even when the caller did not ask for it.
    if (activateIt || !m_active) activate(ws);
    return ws;
}

void HostFrame::activate(Workspace* ws)
{
    if (!ws || m_active == ws) return;
    m_active = ws;
    // Off during start and during closeAll, so the switching that happens there does not replace
    // the stored choice.
    if (m_rememberLast) rememberLastApplication(*ws);
    if (m_view) m_view->workspaceActivated(*ws);
}

void HostFrame::rememberLastApplication(const Workspace& ws)
{
    if (GetTeilnehmerNr(m_window) <= 0) return;
    // The main application is stored as an empty name, which openLastApplication takes as nothing
    // to open.
    const std::string name = &ws == mainWorkspace() ? std::string() : ws.application().library;
    RegistrySetValue(m_window, LAST_APP_KEY, LAST_APP_VALUE, name.c_str(), QVT_TEXT, 0);
}

void HostFrame::openLastApplication()
{
    if (GetTeilnehmerNr(m_window) <= 0) return;
    std::string name;
    if (!RegistryGetString(m_window, LAST_APP_KEY, LAST_APP_VALUE, name, 0) || name.empty()) return;
    for (const HostApplication* app : openableApplications())
        if (sameName(app->library, name) && moduleEntry(*app).carriesRights()) {
            open(*app, true);
            return;
        }
}

bool HostFrame::openModule(Workspace& ws, std::uint16_t number)
{
    if (ws.isModuleOpen(number)) return true;
    auto it = ws.application().modules.find(number);
    if (it == ws.application().modules.end()) {
        LogMsg(-1, "%s: keine Modulbibliothek für Modulnummer %u", ws.application().library.c_str(), number);
        return false;
    }
    const std::string& library = it->second;
    if (!IsModuleRegistered(library)) {
        LogMsg(-1, "Modulbibliothek %s ist nicht vorhanden", library.c_str());
        return false;
    }
    // A module library may be open in one workspace at a time. The comparison goes by library
    // name, since module numbers repeat between applications: 12 is BuchhaltDialog in one and
    // AuftragMain in another.
    for (auto& other : m_workspaces) {
        if (other.get() == &ws) continue;
        for (auto n : other->openModules()) {
            auto o = other->application().modules.find(n);
            if (o != other->application().modules.end() && sameName(o->second, library)) {
                LogMsg(-1, "Modulbibliothek %s ist schon in %s geöffnet", library.c_str(),
                       other->application().library.c_str());
                return false;
            }
        }
    }
    // A library without ModuleOpen needs no preparation and counts as open.
    if (auto open = GetModuleProc<MODULEOPENPROC>(library, "ModuleOpen")) {
        BusyGuard busy(ws.m_busy);
        if (!open(ws.window(), 0, FALSE)) {
            LogMsg(-1, "ModuleOpen von %s ist gescheitert", library.c_str());
            return false;
        }
    }
    // Recorded only after success, so closeModules does not call ModuleClose for a module that
    // refused to open.
    ws.m_openModules.push_back(number);
    return true;
}

void HostFrame::closeModules(Workspace& ws)
{
    BusyGuard busy(ws.m_busy);
    while (!ws.m_openModules.empty()) {
        // Closes in reverse order of opening. The number is taken off the list before ModuleClose
        // runs, so a nested query no longer sees the module as open.
        std::uint16_t number = ws.m_openModules.back();
        ws.m_openModules.pop_back();
        const std::string& library = ws.application().modules.at(number);
        if (auto close = GetModuleProc<MODULECLOSEPROC>(library, "ModuleClose")) close(ws.window(), FALSE);
    }
    if (ws.m_mainDialog || !ws.m_modeless.empty()) {
        // A dialog still registered here belongs to a module that has just closed, so it is logged
        // and forgotten before a message can be sent to it.
        LogMsg(-1, "%s: Dialoge nach ModuleClose noch angemeldet", ws.application().library.c_str());
        ws.m_mainDialog = nullptr;
        ws.m_modeless.clear();
    }
}

void HostFrame::chooseTaskTree(Workspace& ws)
{
    std::string name;
    // The modules are asked in the order they were opened, and the first to name a tree decides.
    for (auto number : ws.openModules()) {
        const std::string& library = ws.application().modules.at(number);
        auto query = GetModuleProc<MODULEQUERYTODOPROC>(library, "ModuleQueryToDo");
        if (!query) continue;
        char buffer[MODULE_TODO_NAME_SIZE] = {};
        LONG ok = query(ws.window(), buffer);
        // Ends the text inside the buffer even if the module filled it to the last byte.
        buffer[MODULE_TODO_NAME_SIZE - 1] = '\0';
        if (ok && buffer[0]) {
            name = buffer;
            break;
        }
    }
    bool named = !name.empty();
    if (!named) name = asciiUpper(ws.shortName());  // the tree named like the application
    // Cleared before loading, so a failure leaves the workspace without a tree and not with the
    // previous one.
    ws.m_taskTree.reset();
    ws.m_taskTreeName.clear();
    if (FindResourceBytes(ws.library(), ResId(1007), ResId(name))) {
        std::string err;
        ws.m_taskTree = LoadTaskTree(ws.library(), ResId(name), &err);
        if (ws.m_taskTree) ws.m_taskTreeName = asciiUpper(name);
        else LogMsg(-1, "Aufgabenbaum %s: %s", name.c_str(), err.c_str());
    } else if (named) {
        LogMsg(-1, "Aufgabenbaum %s fehlt in %s", name.c_str(), ModuleName(ws.library()).c_str());
    }
    if (m_view) m_view->taskTreeChanged(ws);
}

bool HostFrame::close(Workspace* ws)
{
    if (!ws) return false;
    // Closing would free the workspace under a handler that is still on the call stack.
    if (ws->m_busy) {
        LogMsg(-1, "%s wird gerade ausgeführt und bleibt geöffnet", ws->application().library.c_str());
        return false;
    }
    if (m_view) m_view->workspaceClosing(*ws);
    closeModules(*ws);
    auto it = std::find_if(m_workspaces.begin(), m_workspaces.end(),
                           [&](auto& p) { return p.get() == ws; });
    // Taken out of the list but kept alive until the function returns, so the next workspace is
    // activated before this one's windows are destroyed.
    std::unique_ptr<Workspace> gone = std::move(*it);
    m_workspaces.erase(it);
    if (m_active == ws) {
        m_active = nullptr;
        // The workspace opened first takes over, which is the main one as long as it is open.
        if (!m_workspaces.empty()) activate(m_workspaces.front().get());
    }
    return true;
}

// Asks the modules, last opened first, and stops at the first objection. A module without
// ModuleQueryEnd, or whose export has another type, has none. close does not ask by itself, so a
// caller that wants the modules' consent calls this before.
bool HostFrame::mayClose(Workspace& ws)
{
    using QueryEndProc = LONG (*)(HWND, LPARAM);
    const auto& open = ws.openModules();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        const std::any* e = FindModuleExport(ws.application().modules.at(*it), "ModuleQueryEnd");
        const QueryEndProc* query = e ? std::any_cast<QueryEndProc>(e) : nullptr;
        if (query && !(*query)(ws.window(), 0)) return false;
    }
    return true;
}

bool HostFrame::closeOthers()
{
    bool all = true;
    for (Workspace* ws : workspaces()) {
        if (ws == mainWorkspace()) continue;
        // A workspace that stays open does not stop the others from closing; it just turns the
        // result to false.
        if (!close(ws)) all = false;
    }
    return all;
}

void HostFrame::closeAll()
{
    // The end of the session: the application worked in last stays remembered.
    m_rememberLast = false;
    closeOthers();
    if (Workspace* main = mainWorkspace()) close(main);
    // A workspace still running a handler cannot be closed; at the end of
    // the frame it goes regardless.
    while (!m_workspaces.empty()) {
        m_workspaces.back()->m_busy = 0;
        close(m_workspaces.back().get());
    }
}

LONG HostFrame::command(Workspace* ws, UINT id, bool fromUser)
{
    if (!ws) return 0;
    // A greyed menu entry blocks the user but not the program, which may pass fromUser as false.
    if (fromUser && !commandEnabled(*ws, id)) return 0;
    // The main workspace cannot be closed this way. After close succeeds ws no longer exists, so
    // nothing may use it after this point.
    if (id == CMD_CLOSE_WORKSPACE) return ws != mainWorkspace() && mayClose(*ws) && close(ws) ? 1 : 0;
    if (id == CMD_SAVE_WORKSPACE) {
        // The workspace's own modules come before those of the main one; the first with the export
        // handles the command, and its result is final even when it is 0.
        for (Workspace* w : {ws, mainWorkspace()}) {
            if (!w) continue;
            for (auto number : w->openModules())
                if (auto save = GetModuleProc<MODULEHANDLERPROC>(w->application().modules.at(number),
                                                                "KtSaveWorkspace"))
                    return callHandler(save, id, w->m_busy, w->window(), "KtSaveWorkspace");
        }
        LogMsg(-1, "Befehl %u: kein Modul speichert den Arbeitsbereich", id);
        return 0;
    }
    LONG result = 0;
    std::string err;
    const bool mapped = FindResourceBytes(ws->library(), ResId(1001), ResId(static_cast<std::uint16_t>(id)));
    if (mapped) {
        if (auto entry = LoadCommandMapEntry(ws->library(), static_cast<std::uint16_t>(id), &err))
            result = runHandler(ws, entry->module, entry->handler, id);
        else
            LogMsg(-1, "Befehlstabelle %s, Befehl %u: %s", ModuleName(ws->library()).c_str(), id, err.c_str());
    }
    // A result of 0 means that no handler ran, or that it failed or declined; the command then
    // goes on to the main dialog.
    if (result) return result;
    // Commands without a handler belong to the module's main dialog.
    if (ws->mainDialog() && IsWindow(ws->mainDialog())) {
        SendMessage(ws->mainDialog(), WM_COMMAND_MSG, id, 0);
        // The dialog's answer is not read: once it has been given the command, this counts as
        // done.
        return 1;
    }
    LogMsg(-1, "Befehl %u von %s wurde nicht ausgeführt", id, ModuleName(ws->library()).c_str());
    // A handler that declined answers for itself; a command no handler or
    // dialog can take is told to the user.
    return !mapped && g_unanswered ? g_unanswered(ws->window(), id) : 0;
}

void SetUnansweredCommandHook(UnansweredCommandHook hook) { g_unanswered = hook; }

bool HostFrame::commandEnabled(Workspace& ws, UINT id)
{
    const HostMenu* item = ws.menu()->findCommand(id);
    // A command missing from the menu counts as enabled, since there is no entry that could be
    // greyed.
    return !item || item->enabled();
}

LONG HostFrame::taskCommand(Workspace* ws, const TaskNode& node)
{
    if (!ws || node.isGroup() || !commandEnabled(*ws, node.id)) return 0;
    // The node names module and handler itself, so the command map is not consulted here.
    return runHandler(ws, node.module, node.command, node.id);
}

LONG HostFrame::runHandler(Workspace* ws, std::uint16_t module, std::string_view handler, UINT id)
{
    if (!ws) return 0;
    auto it = ws->application().modules.find(module);
    if (it == ws->application().modules.end()) {
        LogMsg(-1, "%s: keine Modulbibliothek für Modulnummer %u", ws->application().library.c_str(), module);
        return 0;
    }
    // Opens the module if it is not open yet, so a handler does not run before its ModuleOpen has
    // succeeded.
    if (!openModule(*ws, module)) return 0;
    std::string exportName(HandlerExportName(handler));
    auto proc = GetModuleProc<MODULEHANDLERPROC>(it->second, exportName);
    if (!proc) {
        LogMsg(-1, "Export %s fehlt in %s", exportName.c_str(), it->second.c_str());
        return 0;
    }
    return callHandler(proc, id, ws->m_busy, ws->window(), exportName);
}

std::optional<CommandTarget> HostFrame::findCommand(const HostApplication& app, std::string_view handler) const
{
    HINSTANCE lib = ModuleFind(app.library);
    if (!lib || handler.empty()) return std::nullopt;
    auto resources = ModuleListResources(lib);
    for (auto& r : resources) {
        // In the command map the resource's number is the command id, so entries with a text name
        // cannot be used.
        if (!(r.type == ResId(1001)) || !r.name.isNumeric()) continue;
        auto entry = LoadCommandMapEntry(lib, r.name.num);
        // Gives back the handler as the resource spells it. The comparison ignores case, but the
        // export is looked up under this spelling.
        if (entry && sameName(entry->handler, handler)) return CommandTarget{entry->module, entry->handler, r.name.num};
    }
    // The trees are searched only when no map entry names the handler, so a map entry wins over a
    // tree node.
    for (auto& r : resources) {
        if (!(r.type == ResId(1007))) continue;
        auto tree = LoadTaskTree(lib, r.name);
        if (!tree) continue;
        if (const TaskNode* n = findTaskNode(tree->nodes, handler)) return CommandTarget{n->module, n->command, n->id};
    }
    return std::nullopt;
}

// The common way out for exec: it logs, remembers and on request reports the refusal, and its 0 is
// passed on as exec's result.
LONG HostFrame::refuse(std::string_view text, const char* why, const ExecFlags& flags)
{
    std::string shown = printable(text);
    LogMsg(-1, "Programmfunktion \"%s\" abgewiesen: %s", shown.c_str(), why);
    // Keeps the latest 32 texts; the oldest makes room. They are stored as received, while log and
    // message show the printable form.
    if (m_refused.size() == MAX_REFUSED) m_refused.erase(m_refused.begin());
    m_refused.push_back(std::string(text));
    if (flags.report)
        DLLMsgBox(nullptr, MB_OK | MB_ICONINFORMATION, m_window,
                  "Die Programmfunktion \"%s\" kann nicht ausgeführt werden:\n%s", shown.c_str(), why);
    return 0;
}

LONG HostFrame::exec(std::string_view text, const ExecFlags& flags)
{
    if (text.empty()) return refuse(text, "leerer Text", flags);
    if (text.size() > MAX_EXEC_STRING) return refuse(text, "Text zu lang", flags);
    auto colon = text.find(':');
    if (colon == std::string_view::npos) return refuse(text, "kein Modulname", flags);
    // "KtSys:DatenSichern" splits into module and command; "Zvk:" leaves the command empty and
    // just opens the application. A second colon ends up in the command and is refused as an
    // invalid character.
    std::string_view module = text.substr(0, colon);
    std::string_view command = text.substr(colon + 1);
    if (module.empty() || !validName(module) || !validName(command))
        return refuse(text, "ungültige Zeichen", flags);
    const HostApplication* app = findApplication(module);
    if (!app) return refuse(text, "unbekanntes oder nicht installiertes Modul", flags);

    std::string startString(text);
    const QVXSYSSERVICES* services = GetSysServices(m_window);
    bool inCatalogue = false;
    // Without the service inCatalogue stays false, and then a command must be found in a map or
    // tree to run.
    if (services && services->CheckStartString) {
        BYTE flag = 0;
        int rights = services->CheckStartString(startString.c_str(), &flag);
        if (rights == START_NO_RIGHT) return refuse(text, "fehlende Berechtigung", flags);
        if (rights == START_NOT_HERE) return refuse(text, "in dieser Installation nicht enthalten", flags);
        inCatalogue = rights == START_ALLOWED;
    }

    std::optional<CommandTarget> target;
    if (!command.empty()) {
        target = findCommand(*app, command);
        if (!target && inCatalogue) {
            // A catalogue command that no map names: the export of the
            // module library the string names, else of the first module of
            // the application that has it.
            std::string exportName(HandlerExportName(command));
            for (auto& [number, library] : app->modules) {
                // The named library replaces an earlier find and ends the search. For
                // "KasseDialog:X", KasseMain is tried first by its number, then KasseDialog takes
                // over if it has the export; if not, the earlier find stands.
                bool named = sameName(library, module);
                if ((named || !target) && GetModuleProc<MODULEHANDLERPROC>(library, exportName))
                    target = CommandTarget{number, std::string(command), 0};
                if (named) break;
            }
        }
        if (!target) return refuse(text, "unbekannter Befehl", flags);
    }

    // Opened only after the target is settled, so a string refused up to here leaves no window
    // behind.
    Workspace* ws = open(*app, flags.activate);
    if (!ws) return refuse(text, "Anwendung kann nicht geöffnet werden", flags);
    LONG result = target ? runHandler(ws, target->module, target->handler, target->id) : 1;
    if (flags.help && services && services->GetStartStringHelpTopic && m_view) {
        // One byte longer than the service's size and filled with zeros, so the topic stays
        // terminated even if that size is used up.
        char topic[START_HELP_TOPIC_SIZE + 1] = {};
        if (services->GetStartStringHelpTopic(startString.c_str(), topic) && topic[0])
            m_view->helpRequested(*ws, topic);
    }
    return result;
}

bool HostFrame::start(bool firstStart, const std::string& commandLine)
{
    Workspace* ws = openMain();
    if (!ws) return false;
    bool started = true;
    for (auto number : ws->openModules()) {
        const std::string& library = ws->application().modules.at(number);
        BusyGuard busy(ws->m_busy);
        auto direct = GetModuleProc<LONG (*)(HWND, const char*)>(library, "DirectStartup");
        auto startup = GetModuleProc<LONG (*)(HWND, BOOL)>(library, "Startup");
        // The first module with a suitable entry decides and the rest are not asked. A command
        // line goes to DirectStartup; where a module lacks it, Startup runs without the text. If
        // no module has either, the start counts as successful.
        if (!commandLine.empty() && direct) {
            started = direct(ws->window(), commandLine.c_str()) != 0;
            break;
        }
        if (startup) {
            started = startup(ws->window(), firstStart ? TRUE : FALSE) != 0;
            break;
        }
    }
    if (!started) return false;
    // Skipped when the start itself has already brought another application to the front.
    if (m_active == mainWorkspace()) openLastApplication();
    m_rememberLast = true;
    return true;
}

bool HostFrame::hasAccess(std::size_t appIndex) const
{
    // Rights words are numbered by the place among the applications that carry rights.
    int word = 0;
    for (std::size_t i = 1; i <= appIndex && i < m_apps.size(); ++i)
        if (moduleEntry(m_apps[i]).carriesRights()) ++word;
    // The index must lie within the table. In the suite's set-up index 3 (Zudi) follows two
    // applications with rights and so reads word 3, while index 7 (Aktuell) has no rights and is
    // open to everybody.
    if (!moduleEntry(m_apps[appIndex]).carriesRights()) return true;
    return (GetModuleRights(m_window, word) & RIGHT_ACCESS) != 0;
}

std::vector<const HostApplication*> HostFrame::startModuleList() const
{
    std::vector<const HostApplication*> out;
    // Starts behind the main application. The order matters, because openStartModule turns a
    // letter into a place in this list.
    for (std::size_t i = 1; i < m_apps.size(); ++i)
        if (moduleEntry(m_apps[i]).carriesRights() && hasAccess(i)) out.push_back(&m_apps[i]);
    return out;
}

std::vector<const HostApplication*> HostFrame::openableApplications() const
{
    std::vector<const HostApplication*> out;
    if (GetTeilnehmerNr(m_window) <= 0) return out;  // nobody to open them for
    for (std::size_t i = 1; i < m_apps.size(); ++i) {
        const HostApplication& app = m_apps[i];
        if (!ModuleFind(app.library) || !hasAccess(i)) continue;
        // One built module library is enough. Applications without rights are included here,
        // unlike in startModuleList.
        if (std::any_of(app.modules.begin(), app.modules.end(), [](auto& m) { return IsModuleBuilt(m.second); }))
            out.push_back(&app);
    }
    return out;
}

void HostFrame::notifyMenu(Workspace& ws)
{
    if (m_view) m_view->menuChanged(ws);
}

void HostFrame::notifyDialogs(Workspace& ws)
{
    if (m_view) m_view->dialogsChanged(ws);
}

HostModule HostFrame::moduleEntry(const HostApplication& app) const
{
    HostModule m;
    m.name = app.rightsName.empty() ? app.library : app.rightsName;
    m.kind = app.kind;
    m.displayName = app.displayName;
    if (m.displayName.empty()) {
        HINSTANCE lib = ModuleFind(app.library);
        // The name comes from the set-up, else from the short title in the library, else it is the
        // library's name, so an application that is not installed still has one.
        m.displayName = lib ? AppString(lib, APPSTR_SHORT_TITLE) : std::string();
        if (m.displayName.empty()) m.displayName = app.library;
    }
    m.rightNames = app.rightNames;
    return m;
}

HostModule HostFrame::application()
{
    return m_apps.empty() ? HostModule{} : moduleEntry(m_apps.front());
}

std::vector<HostModule> HostFrame::modules()
{
    // The table is the same whatever is installed: rights words are stored
    // by a module's place in it.
    std::vector<HostModule> out;
    for (std::size_t i = 1; i < m_apps.size(); ++i) out.push_back(moduleEntry(m_apps[i]));
    return out;
}

bool HostFrame::isModuleInstalled(std::string_view shortName)
{
    if (findApplication(shortName)) return true;
    // The table name is accepted as well, which findApplication does not know: "FIBU" answers for
    // Zavi if its library is there.
    for (auto& app : m_apps)
        if (!app.rightsName.empty() && sameName(app.rightsName, shortName) && ModuleFind(app.library)) return true;
    return false;
}

void HostFrame::openStartModule(char letter)
{
    if (letter < 'a' || letter > 'z') {
        LogMsg(-1, "Startmodul '%c' ist ungültig", letter >= 0x20 ? letter : '?');
        return;
    }
    const auto list = startModuleList();
    // 'a' is the first entry: with access to the whole suite 'c' opens Zudi. The list holds what
    // this participant may use, so the same letter can mean another application for someone else.
    const std::size_t wanted = static_cast<std::size_t>(letter - 'a');
    if (wanted < list.size()) {
        open(*list[wanted], true);
        return;
    }
    LogMsg(-1, "Startmodul '%c' ist nicht in der Liste des Teilnehmers", letter);
}

HINSTANCE HostFrame::applicationInstance()
{
    return m_apps.empty() ? nullptr : ModuleFind(m_apps.front().library);
}

void HostFrame::companyChanged(const std::string& path, const std::string& name, const std::string& uuid)
{
    // The base class takes the change first; the view is told afterwards, since windowTitle reads
    // company_name.
    HeadlessHost::companyChanged(path, name, uuid);
    if (m_view && m_active) m_view->titleChanged(*m_active);
}

std::string HostFrame::windowTitle(const Workspace& ws) const
{
    return company_name.empty() ? ws.title() : ws.title() + " – " + company_name;
}

HostFrame* FrameOf(HWND window)
{
    // The property sits on the frame's window alone. The windows of other applications are its
    // children, so going to the top level reaches it from them too; elsewhere the result is null.
    return static_cast<HostFrame*>(GetProp(GetTopLevelWindow(window), FRAME_PROP));
}

Workspace* WorkspaceOf(HWND window)
{
    // The nearest workspace going upwards wins. The main workspace sits on the frame's window and
    // is therefore met last.
    for (HWND w = window; w; w = GetParent(w))
        if (auto* ws = static_cast<Workspace*>(GetProp(w, WORKSPACE_PROP))) return ws;
    return nullptr;
}

}  // namespace qvx

const QVXSYSSERVICES* GetSysServices(HWND window)
{
    // The same climb as in WorkspaceOf: services set on a nearer window hide those further up.
    // Callers must expect null, as exec does.
    for (HWND w = window; w; w = GetParent(w))
        if (auto* s = static_cast<const QVXSYSSERVICES*>(GetProp(w, PROP_SERVICES))) return s;
    return nullptr;
}
