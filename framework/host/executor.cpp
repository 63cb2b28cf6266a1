/*
 * Gives modules a C-style entrance to the host: two functions run a command string, one lists what
 * can be run. The running side finds the HostFrame above the given window and leaves parsing and
 * rights to HostFrame::exec. The listing side walks the frame's applications and their task trees
 * with an Enumerator, which passes elements to the callback until that asks to stop.
 */
#include "host/executor.h"

#include <cstring>
#include <string>

#include "host/frame.h"
#include "host/services.h"
#include "res/resource.h"
#include "utils/msgbox.h"
#include "win/module.h"

namespace qvx {
namespace {

struct Enumerator {
    TODOENUMPROC callback = nullptr;
    void* user = nullptr;
    const QVXSYSSERVICES* services = nullptr;
    int program = 0;
    std::string shortName;
    int count = 0;
    bool stopped = false;

    // Counts before calling, so the element at which the callback stops is included in the total.
    // The record lives on the caller's stack and is valid only during the callback.
    bool emit(tagTODOEXECINFO* info, const std::string& caption, unsigned flags)
    {
        if (stopped) return false;
        ++count;
        if (callback(info, caption.c_str(), "", flags, user) < 0) stopped = true;
        return !stopped;
    }

    bool allowed(const std::string& function) const
    {
        // Without the catalogue service nothing is held back; with it, just the two refusing
        // answers are, so a command the catalogue does not know is still listed.
        if (!services || !services->CheckStartString) return true;
        BYTE flag = 0;
        int r = services->CheckStartString(function.c_str(), &flag);
        return r != START_NO_RIGHT && r != START_NOT_HERE;
    }

    // Emits the nodes depth first, each group closed by an end element.
    void nodes(const std::vector<TaskNode>& list)
    {
        for (const TaskNode& n : list) {
            if (stopped) return;
            if (n.isGroup()) {
                tagTODOEXECINFO group{};
                group.program = program;
                emit(&group, StripMnemonic(n.caption), TODOENUM_GROUP);
                nodes(n.children);
                tagTODOEXECINFO end{};
                emit(&end, "", TODOENUM_END);
                continue;
            }
            std::string function = shortName + ":" + n.command;
            // The field holds 129 bytes with the final zero: 128 characters fit, and a longer text
            // is left out, since a shortened one would name another function.
            if (function.size() >= sizeof(tagTODOEXECINFO::function) || !allowed(function)) continue;
            tagTODOEXECINFO info{};
            info.program = program;
            info.module = n.module;
            std::memcpy(info.function, function.c_str(), function.size() + 1);
            info.number = n.id;
            emit(&info, StripMnemonic(n.caption), 0);
        }
    }
};

}  // namespace
}  // namespace qvx

using namespace qvx;

LONG ToDoExecEx(HWND mainWindow, const char* command, BOOL activate, BOOL report, BOOL help)
{
    HostFrame* frame = FrameOf(mainWindow);
    if (!frame) {
        LogMsg(-1, "ToDoExecEx: das Fenster gehört zu keinem Hauptfenster");
        return 0;
    }
    // A null command becomes an empty text, which exec refuses.
    return frame->exec(command ? std::string_view(command) : std::string_view(),
                       ExecFlags{activate != 0, report != 0, help != 0});
}

LONG ToDoExec(HWND mainWindow, const tagTODOEXECINFO* info)
{
    if (!info) return 0;
    // The text must end inside its field; a record from a file may not.
    const char* end = static_cast<const char*>(std::memchr(info->function, 0, sizeof(info->function)));
    if (!end || info->reserved != 0) {
        LogMsg(-1, "ToDoExec: ungültige Programmfunktion");
        return 0;
    }
    return ToDoExecEx(mainWindow, info->function, TRUE, FALSE, FALSE);
}

int ToDoEnumList(HWND mainWindow, TODOENUMPROC callback, void* user)
{
    HostFrame* frame = FrameOf(mainWindow);
    if (!frame || !callback) return 0;
    Enumerator e;
    e.callback = callback;
    e.user = user;
    e.services = GetSysServices(frame->window());
    const auto& apps = frame->applications();
    for (std::size_t i = 0; i < apps.size() && !e.stopped; ++i) {
        HINSTANCE lib = ModuleFind(apps[i].library);
        if (!lib) continue;
        // The tree the host shows for the application, else the one named
        // like it.
        Workspace* ws = frame->workspaceFor(apps[i]);
        std::optional<TaskTree> tree;
        if (ws && ws->taskTree()) tree = ws->taskTree();
        else if (FindResourceBytes(lib, ResId(1007), ResId(AppShortName(lib)))) tree = LoadTaskTree(lib, ResId(AppShortName(lib)));
        if (!tree || tree->nodes.empty()) continue;
        // The place in the set-up, not a running count, so numbers are missed out where an
        // application is not installed or has no tree.
        e.program = static_cast<int>(i);
        e.shortName = AppShortName(lib);
        tagTODOEXECINFO group{};
        group.program = e.program;
        e.emit(&group, AppString(lib, APPSTR_SHORT_TITLE).empty() ? e.shortName : AppString(lib, APPSTR_SHORT_TITLE),
               TODOENUM_GROUP);
        e.nodes(tree->nodes);
        tagTODOEXECINFO end{};
        e.emit(&end, "", TODOENUM_END);
    }
    return e.count;
}
