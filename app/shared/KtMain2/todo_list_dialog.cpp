// The list of entries due ("ToDoListe"): one line per entry with its done
// mark in the first column (a blank, or the character 3 for done), the
// memo of the current line below, "Erledigt" and a double click toggling
// the mark, "Ausführen" carrying the entry out. When the dialog has ended,
// whatever its end code, the marked entries are written in one
// transaction.
#include <string>
#include <vector>

#include "KtMain2/fields.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/person_edit.h"
#include "KtMain2/todo.h"
#include "KtMain2/todo_store.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/todo_due.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {

namespace {

constexpr char kOpen = ' ';
constexpr char kDone = '\x03';

struct ListLine {
    LONG number = 0;
    bool function = false;
    std::string account;
    std::string memo;
};

struct ListDialog {
    CToDo* owner = nullptr;
    std::vector<ListLine> lines;
};

ListDialog* state(const tagDLGEVENTPARAMS* p) { return reinterpret_cast<ListDialog*>(p->lUser); }

std::string lineText(HWND dialog, int index)
{
    char text[DLG_TEXT_SIZE] = "";
    DlgListGetString(dialog, m::itToDoZeilen, index, text, sizeof text);
    return text;
}

bool marked(HWND dialog, int index)
{
    const std::string text = lineText(dialog, index);
    return !text.empty() && text[0] != kOpen;
}

void setMark(HWND dialog, int index, bool done)
{
    std::string text = lineText(dialog, index);
    if (text.empty()) return;
    text[0] = done ? kDone : kOpen;
    DlgListChangeString(dialog, m::itToDoZeilen, text.c_str(), index);
    DlgListSetCurIndex(dialog, m::itToDoZeilen, index);
}

const ListLine* currentLine(HWND dialog, ListDialog& d)
{
    const int index = DlgListGetCurIndex(dialog, m::itToDoZeilen);
    if (index < 0) return nullptr;
    const LONG data = DlgListGetItemData(dialog, m::itToDoZeilen, index);
    return data >= 0 && static_cast<std::size_t>(data) < d.lines.size() ? &d.lines[data] : nullptr;
}

void showCurrent(HWND dialog, ListDialog& d)
{
    const ListLine* line = currentLine(dialog, d);
    DlgSetItemValue(dialog, m::itToDoNotiz, QVT_TEXT, line ? line->memo.c_str() : "");
    DlgItemEnable(dialog, m::itToDoAusfuehren, line && (line->function || !line->account.empty()));
}

// Toggles the current line; with every line up to it marked and no line
// after it, the list has been worked through and closes.
void toggle(HWND dialog, ListDialog& d)
{
    const int index = DlgListGetCurIndex(dialog, m::itToDoZeilen);
    if (index < 0) return;
    setMark(dialog, index, !marked(dialog, index));
    if (index + 1 < DlgListGetSize(dialog, m::itToDoZeilen)) {
        DlgListSetCurIndex(dialog, m::itToDoZeilen, index + 1);
        showCurrent(dialog, d);
        return;
    }
    for (int i = index; i >= 0; --i)
        if (!marked(dialog, i)) return;
    DlgEnd(dialog, IDOK);
}

// A function that ran counts as done; a person account only opens.
void carryOut(HWND dialog, ListDialog& d)
{
    const int index = DlgListGetCurIndex(dialog, m::itToDoZeilen);
    const ListLine* line = currentLine(dialog, d);
    if (!line) return;
    if (line->function) {
        if (d.owner->Exec(line->number)) setMark(dialog, index, true);
    } else if (!line->account.empty()) {
        KtEditPersKto(d.owner->mainWindow(), line->account.c_str(), 0);
    }
}

int onEvent(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    ListDialog& d = *state(p);
    HWND dialog = p->hDlg;
    if (event == DLGEVENT_DBLCLICK && p->nItemID == m::itToDoZeilen) {
        toggle(dialog, d);
        return 1;
    }
    if (event != DLGEVENT_CLICK) return 0;
    switch (p->nItemID) {
    case m::itToDoZeilen: showCurrent(dialog, d); return 1;
    case m::itToDoErledigt: toggle(dialog, d); return 1;
    case m::itToDoAusfuehren: carryOut(dialog, d); return 1;
    default: return 0;
    }
}

// The line of an entry: mark, date, description, "(Funktion)" or the
// person account, short name.
std::string lineOf(const ktutils::DueToDo& due, const ListLine& line, const std::string& shortName)
{
    char date[16] = "";
    DateToStr(&due.date, date);
    return std::string(1, kOpen) + "\t" + date + "\t" + due.name + "\t" +
           (line.function ? Text(m::sToDoFunktionZeile) : line.account) + " \t" + shortName + " \t";
}

// Fills the list from the entries due; false when there is nothing to show
// and showAlways is not set, or the table cannot be read.
bool fill(HWND dialog, ListDialog& d, int lookAhead, bool showAlways)
{
    HWND mainWindow = d.owner->mainWindow();
    RefreshAutomaticToDos(mainWindow);
    qvx::RecordPtr todo(dbCreateOpenRecord(mainWindow, nullptr, "*ToDo", ktutils::kOpenRead));
    if (!todo) return false;
    tagKDATE until{};
    GetCurDate(&until);
    JulianToDate(&until, DateToJulian(&until) + static_cast<DWORD>(lookAhead > 0 ? lookAhead : 0));
    DlgListClear(dialog, m::itToDoZeilen);
    d.lines.clear();
    for (const ktutils::DueToDo& due : ktutils::DueToDos(mainWindow, until)) {
        SetFieldValue(todo.get(), k::ToDoNr, &due.number);
        if (!dbFind(todo.get(), k::ToDoNr)) continue;
        ListLine line;
        line.number = due.number;
        line.function = qvx::LongField(todo.get(), k::ToDoFunktionNr) != 0;
        line.account = TextField(todo.get(), k::ToDoPersKto);
        line.memo = TextField(todo.get(), k::ToDoMemo);
        const std::string text = lineOf(due, line, TextField(todo.get(), k::ToDoPersKtoKurzBez));
        DlgListAddString(dialog, m::itToDoZeilen, text.c_str(), static_cast<LONG>(d.lines.size()));
        d.lines.push_back(std::move(line));
    }
    DlgSetItemValue(dialog, m::itToDoNotiz, QVT_TEXT, Text(m::sToDoKeineEintraege).c_str());
    DlgItemEnable(dialog, m::itToDoAusfuehren, FALSE);
    if (!d.lines.empty()) {
        DlgListSetCurIndex(dialog, m::itToDoZeilen, 0);
        showCurrent(dialog, d);
    }
    return showAlways || !d.lines.empty();
}

std::vector<LONG> markedEntries(HWND dialog, const ListDialog& d)
{
    std::vector<LONG> out;
    for (int i = DlgListGetSize(dialog, m::itToDoZeilen) - 1; i >= 0; --i) {
        const LONG data = DlgListGetItemData(dialog, m::itToDoZeilen, i);
        if (marked(dialog, i) && data >= 0 && static_cast<std::size_t>(data) < d.lines.size())
            out.push_back(d.lines[data].number);
    }
    return out;
}

}  // namespace

int CToDo::ShowList(int lookAhead, int showAlways)
{
    CloseRecord();
    ListDialog d{this, {}};
    HWND dialog = DlgOpen(mainWindow_, Instance(), "TODOLISTE", reinterpret_cast<LPARAM>(&d));
    if (!dialog) return 0;
    DlgItemShow(dialog, m::itToDoDrucken, FALSE);
    int code = 0;
    if (fill(dialog, d, lookAhead, showAlways != 0)) {
        DlgOnEvent(dialog, 0, DLGEVENT_CLICK | DLGEVENT_DBLCLICK, onEvent);
        code = DlgDo(dialog);
        tagKDATE today{};
        GetCurDate(&today);
        if (!ApplyToDoDone(mainWindow_, markedEntries(dialog, d), today))
            DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, m::sToDoMarkenFehler);
    }
    DlgClose(dialog);
    return code;
}

}  // namespace ktmain2
