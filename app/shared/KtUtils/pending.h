#pragma once
// Commands whose part of the suite is still to come. Their handlers say so in
// a message box instead of doing nothing, and the module libraries that are
// still to come register their exports through KtPendingModule so that every
// command of the command maps reaches a module.
#include <span>
#include <string>

#include "KtUtils/entry.h"
#include "host/module_exports.h"
#include "win/types.h"

// Tells the user that the command is not part of this version (the caption
// of its menu item or task-tree node names it); always 1, the command is
// handled.
LONG KtNotIncluded(HWND mainWindow, UINT commandId);

// The caption of a command id in the suite's application definitions,
// without mnemonics and without a trailing "..."; "" when none names it.
std::string KtCommandCaption(UINT commandId);
// The handler text of a command id in the suite's application definitions
// ("Stamm_ZKD"): its command-map entry, else its task-tree node; "" when none
// names it.
std::string KtCommandName(UINT commandId);

namespace ktutils {

// What a handler does with one of its ids; null: not in this version.
using CommandAction = LONG (*)(HWND mainWindow, UINT commandId);
struct CommandRoute {
    UINT id;
    CommandAction action;
};

// Runs the route of the id: its action, or the not-included message when it
// has none; 0 when the id is none of the routes (another handler's id).
LONG RunRoute(HWND mainWindow, UINT commandId, std::span<const CommandRoute> routes);
// Whether one of the routes serves the id (its action may still answer 0,
// a dialog cancelled).
bool HasRoute(std::span<const CommandRoute> routes, UINT commandId);

}  // namespace ktutils

// The exports of a module library whose part of the suite is still to come:
// ModuleOpen and ModuleClose as every entry has them (the participant
// context on the main window), and every handler named shows the
// not-included message for the id it is called with.
template <const char* Library>
qvx::ModuleExports KtPendingModule(std::span<const char* const> handlers, MODULEQUERYTODOPROC queryToDo = nullptr)
{
    using Entry = ktutils::Entry<Library>;
    qvx::ModuleExports exports = Entry::exports();
    exports.queryToDo(queryToDo);
    for (const char* name : handlers)
        exports.placeholder(name, [](UINT id) -> LONG { return KtNotIncluded(Entry::window(), id); });
    return exports;
}
