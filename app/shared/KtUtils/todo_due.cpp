/*
 * Walks the to-do table once along its date key, keeps the rows that pass the due test and copies
 * each into a DueToDo of plain values. DueToDos drives the loop with one read-only record that
 * every field read shares, so a row has to be copied out before dbGetNext moves on. DueToDoLine
 * works on a finished entry alone and needs no database.
 */
#include "KtUtils/todo_due.h"

#include <algorithm>

#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktutils {
namespace {

namespace k = ids::KtrWin;

constexpr LONG kDeactivated = 2;    // ToDoWieOft "deaktiviert"
constexpr DWORD kThisAudience = 2;  // the show-flag bit of this installation

std::string textField(const tagWUXRECORD* record, WORD id)
{
    char text[160] = "";
    GetFieldValue(const_cast<tagWUXRECORD*>(record), id, text);
    return text;
}

bool due(const tagWUXRECORD* record, DWORD today)
{
    DWORD active = 0, show = 0;
    tagKDATE date{};
    auto* r = const_cast<tagWUXRECORD*>(record);
    GetFieldValue(r, k::ToDoAktiv, &active);
    GetFieldValue(r, k::ToDoNextDate, &date);
    GetFieldValue(r, k::ToDoShowFlag, &show);
    // The recurrence field can rule out an entry even while its active field is set.
    if (!active || LongField(record, k::ToDoWieOft) == kDeactivated) return false;
    // A show flag of 0 restricts nothing: 0, 2 and 3 pass, 1 is dropped.
    if (show != 0 && !(show & kThisAudience)) return false;
    // Year 0 counts as no date and is never due.
    return date.year != 0 && DateToJulian(&date) <= today;
}

}  // namespace

std::vector<DueToDo> DueToDos(HWND mainWindow, const tagKDATE& today)
{
    std::vector<DueToDo> out;
    qvx::RecordPtr todo(dbCreateOpenRecord(mainWindow, nullptr, "*ToDo", kOpenRead));
    if (!todo) return out;
    const DWORD limit = DateToJulian(&today);
    for (BOOL ok = dbGetFirst(todo.get(), k::ToDoDatumKey); ok; ok = dbGetNext(todo.get(), k::ToDoDatumKey)) {
        if (!due(todo.get(), limit)) continue;
        DueToDo entry;
        entry.number = LongField(todo.get(), k::ToDoNr);
        GetFieldValue(todo.get(), k::ToDoNextDate, &entry.date);
        entry.name = textField(todo.get(), k::ToDoName);
        if (LongField(todo.get(), k::ToDoFunktionNr) != 0) {
            entry.action = LoadText(ids::KtUtils::sToDoFunktion);
        } else {
            entry.action = textField(todo.get(), k::ToDoPersKto);
            const std::string shortName = textField(todo.get(), k::ToDoPersKtoKurzBez);
            // "1000" and "Lager" give "1000 Lager"; with an empty account the short name stands
            // without a leading blank.
            if (!shortName.empty()) entry.action += (entry.action.empty() ? "" : " ") + shortName;
        }
        out.push_back(std::move(entry));
    }
    // Entries of the same day keep the order in which the key delivered them.
    std::stable_sort(out.begin(), out.end(),
                     [](const DueToDo& a, const DueToDo& b) { return DateToJulian(&a.date) > DateToJulian(&b.date); });
    return out;
}

std::string DueToDoLine(const DueToDo& entry)
{
    char date[16] = "";
    DateToStr(&entry.date, date);
    std::string line = std::string(date) + "  " + entry.name;
    if (!entry.action.empty()) line += "  (" + entry.action + ")";
    return line;
}

}  // namespace ktutils
