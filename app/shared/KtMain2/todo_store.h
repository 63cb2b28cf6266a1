#pragma once
// The to-do entries as the list and the editor read and write them: the
// done marks of the list in one transaction, a new entry's number and its
// store, and the program functions the host offers.
#include <string>
#include <vector>

#include "host/executor.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktmain2 {

// Applies the done marks of the entries (todo_rules.h: ToDoMarkedDone) in
// one transaction; entries that have gone are skipped. False when a write
// failed: then nothing is changed.
bool ApplyToDoDone(HWND mainWindow, const std::vector<LONG>& numbers, const tagKDATE& today);

// Stores the record as a new entry under the next free number (written
// into the record) or updates it; one transaction. False on failure.
bool StoreToDo(HWND mainWindow, tagWUXRECORD* record, bool isNew);

// One element that the host's ToDoEnumList reported.
struct ToDoFunctionElement {
    tagTODOEXECINFO info{};
    std::string caption;
    unsigned flags = 0;
};
// Every element the host reports, in its order (groups, functions, ends).
std::vector<ToDoFunctionElement> ToDoFunctions(HWND mainWindow);

// Runs the stored function text only when the host's list names it
// (without regard to case): the listed function runs, not the stored
// bytes. Not listed: the message that names it, and 0.
int RunToDoFunction(HWND mainWindow, HWND owner, const std::string& function);

// The payments module's refresh of its automatic entries, reached through
// the module registry ("KtZvk" / "AutoMakeToDoList") while that module is
// not linked here; nothing happens when it is not installed.
void RefreshAutomaticToDos(HWND mainWindow);

}  // namespace ktmain2
