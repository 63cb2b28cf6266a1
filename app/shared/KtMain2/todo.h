#pragma once
// The to-do list of a company (table *ToDo): reminders with a description,
// a memo, the date of the next reminder with its repeat rule
// (todo_rules.h), a priority and an action, which is a person account to
// open or a program function of the installed applications.
//
// CToDo serves the system module: ShowList shows the entries due
// ("Anstehende Aufgaben"; the entries come from ktutils::DueToDos) and
// writes the done marks when the list closes, all in one transaction;
// EditNew runs the entry editor ("Aufgabe bearbeiten"); Exec carries out an
// entry. A program function runs only when the host's list of functions
// (ToDoEnumList, which leaves out what the participant may not run) names
// its stored text; the host checks the right again when it runs it.
//
// Results follow the suite's exports: nonzero for success, 0 for failure.
#include "utils/date.h"
#include "win/types.h"
#include "wux/record_ptr.h"

namespace ktmain2 {

class CToDo {
public:
    explicit CToDo(HWND mainWindow) : mainWindow_(mainWindow) {}
    ~CToDo() { CloseRecord(); }
    CToDo(const CToDo&) = delete;
    CToDo& operator=(const CToDo&) = delete;

    // Opens "*ToDo" in the mode (1 read-write, 3 read) unless it is open;
    // whether it is open.
    int OpenRecord(int mode);
    void CloseRecord();
    // The list of entries due up to today + lookAhead days; the dialog's
    // end code, 0 when it was not shown (nothing due and showAlways 0).
    int ShowList(int lookAhead, int showAlways);
    // Carries out the entry: opens its person account or runs its program
    // function. 1 when it was carried out.
    int Exec(int number);
    // The editor on an existing entry or, with isNew, a new one (priority
    // 0-2 and date preset it when given). The dialog's end code, 0 when it
    // could not be shown.
    int EditNew(int number, int isNew, int priority, const tagKDATE* date);

    HWND mainWindow() const { return mainWindow_; }

private:
    HWND mainWindow_;
    qvx::RecordPtr record_;
    bool open_ = false;
};

}  // namespace ktmain2

// The editor as the host calls it: without right 64 of the system word 1
// and nothing shown; else 1 when the entry was stored.
LONG RunToDoEdit(HWND mainWindow, LONG number, LONG isNew, LONG priority, const tagKDATE* date);
// The printed list "ToDo-Liste" over a range of entry numbers; 1 when
// printed or cancelled, 0 when the print failed.
LONG ToDoList(HWND mainWindow);
