#pragma once
// The host's executor of module-and-command strings, as the modules call it:
// ToDoExecEx runs a string such as "KtSys:DatenSichern" ("Zvk:" opens the
// payments application), ToDoEnumList reports the program functions the
// to-do editor offers (the task trees of the installed applications), and
// ToDoExec runs one of them. The rules of HostFrame::exec apply: only what
// the application definitions or the start-string catalogue name runs,
// with the catalogue's rights check.
#include <cstdint>

#include "win/types.h"

#pragma pack(push, 1)
// One program function, byte-packed (145 bytes).
struct tagTODOEXECINFO {
    std::int32_t program;   // the application's place in the host's set-up
    std::int32_t module;    // module number of the handler
    char function[129];     // module-and-command string, zero-terminated
    std::uint32_t number;   // command id
    std::uint32_t reserved; // 0
};
#pragma pack(pop)
static_assert(sizeof(tagTODOEXECINFO) == 145);

// Flags of the elements ToDoEnumList reports.
enum : unsigned {
    TODOENUM_GROUP = 0x02,     // a group: the following elements go below it
    TODOENUM_END = 0x08,       // the end of the current group
    TODOENUM_HIDDEN = 0x10,    // not to be shown
};

using TODOENUMPROC = int (*)(tagTODOEXECINFO* info, const char* caption, const char* secondText,
                             unsigned flags, void* user);

// Runs the string. activate: bring the application to the front; report:
// tell the user when the string is refused; help: also show the help topic
// of the start string. The handler's result, 1 for a string that only opens
// an application, 0 when refused.
LONG ToDoExecEx(HWND mainWindow, const char* command, BOOL activate, BOOL report, BOOL help);
// Runs a program function that ToDoEnumList reported (its function text
// decides; the reserved word must be 0).
LONG ToDoExec(HWND mainWindow, const tagTODOEXECINFO* info);
// Reports, per installed application with a task tree, a group element with
// the application's title, its tree's groups and commands, and the group's
// end; commands the participant may not run are left out. Stops when the
// callback returns a negative value. The number of elements reported.
int ToDoEnumList(HWND mainWindow, TODOENUMPROC callback, void* user);
