/*
 * Writes the to-do list's changes to the database and runs the program functions that entries
 * name. Done marks arrive as entry numbers: markDone finds each entry, asks the rules what changes
 * and updates the row, while ApplyToDoDone holds the whole batch in one transaction. For functions
 * the host's enumeration is the source: collect copies its elements into a vector, which
 * RunToDoFunction searches before it calls the host.
 */
#include "KtMain2/todo_store.h"

#include <cstring>

#include "KtMain2/fields.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/queries.h"
#include "KtMain2/todo_rules.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "host/module_exports.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;
using qvx::LongField;

namespace ktmain2 {

namespace {

// True means the batch may go on, also when the entry has gone or the rules change nothing; only a
// failed update gives false and makes ApplyToDoDone abort.
bool markDone(tagWUXRECORD* todo, LONG number, const tagKDATE& today)
{
    SetFieldValue(todo, k::ToDoNr, &number);
    if (!dbFind(todo, k::ToDoNr)) return true;  // gone meanwhile
    tagKDATE date{};
    GetFieldValue(todo, k::ToDoNextDate, &date);
    // A regular monthly entry of 31 January marked done on 15 February moves to the last day of
    // February; a one-time entry keeps its date and loses its active flag.
    const ToDoDone done = ToDoMarkedDone(LongField(todo, k::ToDoWieOft), date, LongField(todo, k::ToDoHaeufigkeit),
                                         LongField(todo, k::ToDoIntervall), today);
    if (done.deactivate) {
        const BOOL off = FALSE;
        SetFieldValue(todo, k::ToDoAktiv, &off);
    } else if (done.nextDate) {
        SetFieldValue(todo, k::ToDoNextDate, &*done.nextDate);
    } else {
        return true;
    }
    return dbUpdate(todo, k::ToDoNr) != 0;
}

// The elements ToDoEnumList reports, collected in order.
int collect(tagTODOEXECINFO* info, const char* caption, const char*, unsigned flags, void* user)
{
    auto& out = *static_cast<std::vector<ToDoFunctionElement>*>(user);
    ToDoFunctionElement element;
    if (info) element.info = *info;
    element.caption = caption ? caption : "";
    element.flags = flags;
    out.push_back(std::move(element));
    return 1;
}

}  // namespace

bool ApplyToDoDone(HWND mainWindow, const std::vector<LONG>& numbers, const tagKDATE& today)
{
    if (numbers.empty()) return true;
    qvx::RecordPtr todo(dbCreateOpenRecord(mainWindow, nullptr, "*ToDo", ktutils::kOpenReadWrite));
    // The record is opened first, so a failed open returns before a transaction has begun and
    // there is nothing to abort.
    if (!todo || !dbBeginTrans(mainWindow)) return false;
    for (LONG number : numbers) {
        if (!markDone(todo.get(), number, today)) {
            dbAbortTrans(mainWindow);
            return false;
        }
    }
    return dbEndTrans(mainWindow) != 0;
}

bool StoreToDo(HWND mainWindow, tagWUXRECORD* record, bool isNew)
{
    if (!isNew) return dbUpdate(record, k::ToDoNr) != 0;
    // The number is taken and stored inside one transaction, so two
    // workstations never give the same number.
    if (!dbBeginTrans(mainWindow)) return false;
    // A highest number of 997 gives 1000, as 998 and 999 are reserved. The number goes into the
    // caller's record before the store and stays there when the store fails.
    const LONG number = ToDoNumberAfter(dbGetNumberFromSQL(mainWindow, sql::kToDoHoechsteNummer));
    SetFieldValue(record, k::ToDoNr, &number);
    if (dbStore(record, k::ToDoNr) && dbEndTrans(mainWindow)) return true;
    dbAbortTrans(mainWindow);
    return false;
}

std::vector<ToDoFunctionElement> ToDoFunctions(HWND mainWindow)
{
    std::vector<ToDoFunctionElement> out;
    ToDoEnumList(mainWindow, collect, &out);
    return out;
}

int RunToDoFunction(HWND mainWindow, HWND owner, const std::string& function)
{
    for (const ToDoFunctionElement& e : ToDoFunctions(mainWindow)) {
        // Group, end and hidden elements are never run, and an empty stored text matches nothing,
        // not even a listed element whose function is empty too.
        const bool isFunction = !(e.flags & (TODOENUM_GROUP | TODOENUM_END | TODOENUM_HIDDEN));
        if (isFunction && !function.empty() && qvx::compareNoCase(e.info.function, function) == 0) {
            tagTODOEXECINFO info = e.info;
            info.reserved = 0;
            return ToDoExec(mainWindow, &info) != 0 ? 1 : 0;
        }
    }
    LogMsg(-1, "ToDo: Programmfunktion \"%s\" nicht in der Liste des Programms", function.c_str());
    DLLMsgBox(Instance(), ktutils::kInfoBox, owner ? owner : mainWindow, m::sToDoFunktionGesperrt, function.c_str());
    return 0;
}

void RefreshAutomaticToDos(HWND mainWindow)
{
    using AutoMakeToDoListProc = LONG (*)(HWND);
    if (const auto refresh = qvx::GetModuleProc<AutoMakeToDoListProc>("KtZvk", "AutoMakeToDoList")) refresh(mainWindow);
}

}  // namespace ktmain2
