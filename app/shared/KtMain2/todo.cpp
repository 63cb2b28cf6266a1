// The to-do object of the system module: its record, carrying out an
// entry, the host's entry to the editor and the printed list.
#include "KtMain2/todo.h"

#include "KtMain2/fields.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/person_edit.h"
#include "KtMain2/queries.h"
#include "KtMain2/todo_store.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/prompt.h"
#include "host/print_selection.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {

namespace {

// Right 64 of the system word (module -1): the participant keeps to-do
// entries.
constexpr int kToDoRightWord = -1;
constexpr DWORD kToDoEditRight = 64;

// Counts on the query giving a number above 0 when the account is there; the account number goes
// along as a separate argument, not as part of the statement.
bool personAccountExists(HWND mainWindow, const std::string& number)
{
    return dbGetNumberFromSQL(mainWindow, sql::kPersKtoNummerVorhanden, {number}) > 0;
}

}  // namespace

// A record that is already open is kept whatever mode is asked for, so changing from read to
// read-write takes a CloseRecord first.
int CToDo::OpenRecord(int mode)
{
    if (open_) return 1;
    if (!record_) {
        record_.reset(dbCreateOpenRecord(mainWindow_, nullptr, "*ToDo", mode));
        open_ = record_ != nullptr;
    } else {
        open_ = dbOpenRecord(record_.get(), mode) != 0;
    }
    return open_ ? 1 : 0;
}

// Leaves the object as newly built, so the next OpenRecord creates a fresh record. A second call
// finds nothing to close, which lets ShowList call it at its start and the destructor again at the
// end.
void CToDo::CloseRecord()
{
    if (record_ && open_) dbCloseRecord(record_.get());
    record_.reset();
    open_ = false;
}

// Looks the entry up by its number and tries the person account before the program function.
// Number 0 fails before the table is opened. The record stays open afterwards for the next call.
int CToDo::Exec(int number)
{
    if (number == 0 || !OpenRecord(ktutils::kOpenRead)) return 0;
    const LONG key = number;
    SetFieldValue(record_.get(), k::ToDoNr, &key);
    if (!dbFind(record_.get(), k::ToDoNr)) return 0;
    const std::string account = TextField(record_.get(), k::ToDoPersKto);
    if (!account.empty()) {
        // A stored number that names no account ends here with 0 and no message, before the
        // account editor is called.
        if (!personAccountExists(mainWindow_, account)) return 0;
        KtEditPersKto(mainWindow_, account.c_str(), 0);
        return 1;
    }
    // A nonzero function number is what marks an entry as a function; the stored text then says
    // which one to run.
    if (qvx::LongField(record_.get(), k::ToDoFunktionNr) != 0)
        return RunToDoFunction(mainWindow_, nullptr, TextField(record_.get(), k::ToDoFunktion));
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, m::sToDoKeineAktion);
    return 0;
}

}  // namespace ktmain2

using namespace ktmain2;

LONG RunToDoEdit(HWND mainWindow, LONG number, LONG isNew, LONG priority, const tagKDATE* date)
{
    if (!HasModuleRight(mainWindow, kToDoRightWord, kToDoEditRight)) return 1;
    CToDo todo(mainWindow);
    return todo.EditNew(static_cast<int>(number), static_cast<int>(isNew), static_cast<int>(priority), date) ? 1 : 0;
}

LONG ToDoList(HWND mainWindow)
{
    qvx::RecordPtr todo(dbCreateOpenRecord(mainWindow, nullptr, "*ToDo", ktutils::kOpenRead));
    qvx::RecordPtr from(todo ? CreateDuplicateRecord(todo.get()) : nullptr);
    qvx::RecordPtr to(todo ? CreateDuplicateRecord(todo.get()) : nullptr);
    // The first record is the pattern for the two range bounds; if one of the three is missing,
    // the list ends before anything is shown.
    if (!todo || !from || !to) return 0;
    // The key, a word 0, then the five blocks of the form: first header,
    // header, entry, footer, last footer.
    WORD selection[7] = {k::ToDoNr, 0, 1, 1, 2, 3, 3};
    const std::string title = Text(m::sToDoListe);
    if (PromptSelection(mainWindow, Instance(), title.c_str(), from.get(), to.get(), selection, nullptr, 0, 0) ==
        PROMPT_CANCEL)
        return 1;
    // Read only after the prompt, which is handed the same array. Unchanged, the selection gives
    // the blocks 1, 1, 2, 3, 3.
    const int blocks[5] = {selection[2], selection[3], selection[4], selection[5], selection[6]};
    const int result = PrintSelection2(mainWindow, todo.get(), from.get(), to.get(), selection[0], title.c_str(),
                                       Text(m::sToDoNachNummer).c_str(), "KtMain2", "ToDo-Liste", blocks, nullptr,
                                       nullptr);
    // Only a negative result counts as a failed print; 0 passes as success.
    if (result < 0) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, m::sListeDruckFehler);
        return 0;
    }
    return 1;
}
