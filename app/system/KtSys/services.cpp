/*
 * Fills the services table that the host calls through a window property, and installs and removes
 * it. The slots cover the start catalogue filtered by rights, the favourites of the logged-in
 * participant, the to-do rows and the help references. Catalogue calls build the rights
 * environment afresh, while the enumeration position and the open favourites record are state
 * shared between calls. Favourites must be opened before they are stored or read, and removing the
 * table closes them as well. The to-do slots open their own row each time and hold nothing
 * afterwards.
 */
#include "KtSys/services.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "KtMain2/person_edit.h"
#include "KtMain2/todo.h"
#include "KtMain2/todo_rules.h"
#include "KtSys/catalogue.h"
#include "KtSys/module.h"
#include "KtSys/module_state.h"
#include "KtSys/queries.h"
#include "KtUtils/context.h"
#include "KtUtils/queries.h"
#include "db/db.h"
#include "host/services.h"
#include "ids/KtSys.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "win/host.h"
#include "win/module.h"
#include "win/window.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktsys {
namespace {

namespace k = ids::KtrWin;

constexpr int kReadWrite = 1;
constexpr DWORD kOleDayZero = 2415019;  // Julian day of 30 December 1899

HWND g_servicesWindow = nullptr;  // where the table is installed

// What the rights check asks, answered by the host and the participant at
// the module's main window.
RightsEnvironment environment()
{
    // The window is captured by value once per check. Without one, no module counts as installed
    // and country and rights are 0.
    HWND w = MainWindow();
    RightsEnvironment env;
    env.installed = [w](const std::string& module) {
        return w && SendMessage(GetTopLevelWindow(w), HM_MODULE_INSTALLED, 0, reinterpret_cast<LPARAM>(module.c_str()));
    };
    env.country = w ? KtGetLand(w) : 0;
    env.rightsWord = [w](int word) { return w ? GetModuleRights(w, word) : 0; };
    return env;
}

int check(const StartEntry& e) { return CheckRights(environment(), e.startString, e.rights, e.exclusion, e.countries); }

// Null outputs are skipped; the text buffers given must hold START_CAPTION_SIZE and
// START_STRING_SIZE characters.
void give(const StartEntry& e, DWORD* group, char* caption, char* startString, BYTE* flag)
{
    if (group) *group = e.group;
    if (caption) qvx::copyText(caption, START_CAPTION_SIZE, e.caption);
    if (startString) qvx::copyText(startString, START_STRING_SIZE, e.startString);
    if (flag) *flag = e.flag;
}

// ------------------------------------------------------------- catalogue

std::size_t g_cursor = 0;

// A rewind only resets the cursor and returns 1 without filling anything. Each further call
// delivers the next permitted entry, and the call that finds none returns 0 and resets the cursor,
// so the one after it begins again. With entry 0 hidden and entry 1 allowed, the first call
// reports 1 and leaves the cursor at 2.
int enumStartStrings(int rewind, DWORD* group, char* caption, char* startString, BYTE* flag, int* entry)
{
    if (rewind) {
        g_cursor = 0;
        return 1;
    }
    const auto catalogue = StartCatalogue();
    while (g_cursor < catalogue.size()) {
        const std::size_t i = g_cursor++;
        const StartEntry& e = catalogue[i];
        if (e.hidden || !e.startString[0] || check(e) != kAllowed) continue;
        give(e, group, caption, startString, flag);
        if (entry) *entry = static_cast<int>(i);
        return 1;
    }
    g_cursor = 0;
    return 0;
}

// The flag is filled for a known entry even when the rights check then refuses it.
int checkStartString(const char* startString, BYTE* flag)
{
    const StartEntry* e = startString ? FindStartEntry(startString) : nullptr;
    if (!e) return START_UNKNOWN;
    if (flag) *flag = e->flag;
    return check(*e);
}

// Takes the catalogue index that enumStartStrings reports, not a position among the permitted
// entries. Rights are checked again here, but hidden entries are not filtered out.
int startStringByIndex(int entry, DWORD* group, char* caption, char* startString, BYTE* flag)
{
    const auto catalogue = StartCatalogue();
    if (entry < 0 || static_cast<std::size_t>(entry) >= catalogue.size()) return 0;
    const StartEntry& e = catalogue[static_cast<std::size_t>(entry)];
    if (check(e) != kAllowed) return 0;
    give(e, group, caption, startString, flag);
    return 1;
}

DWORD helpId(const char* startString)
{
    const StartEntry* e = startString ? FindStartEntry(startString) : nullptr;
    return e ? e->helpId : 0;
}

int helpTopic(const char* startString, char* buffer)
{
    const StartEntry* e = startString ? FindStartEntry(startString) : nullptr;
    if (!e || !e->helpTopic[0] || !buffer) return 0;
    qvx::copyText(buffer, START_HELP_TOPIC_SIZE, e->helpTopic);
    return 1;
}

// ------------------------------------------------------------ favourites

// The favourites of one participant, open between FavoritenOpen and
// FavoritenClose. The host's item number is kept as text in FavItem.
struct Favourites {
    qvx::RecordPtr record;
    std::string participant;
    bool atEnd = false;
};
Favourites g_favourites;

std::string participantName(HWND mainWindow)
{
    char name[HOST_TEXT_BUFFER] = "";
    SendMessage(GetTopLevelWindow(mainWindow), HM_PARTICIPANT_NAME, 0, reinterpret_cast<LPARAM>(name));
    return name;
}

// Also called before each open and on unloading; with no record open it merely resets the state.
int favouritesClose()
{
    if (g_favourites.record) dbCloseRecord(g_favourites.record.get());
    g_favourites = {};
    return 1;
}

// Without deleteAll the result says whether a first row exists. An empty list returns 0 but leaves
// the record open, so favouritesStore can still fill it. With deleteAll the old rows go before the
// query, and success is 1 although nothing is left to read.
int favouritesOpen(HWND mainWindow, int deleteAll)
{
    favouritesClose();
    const std::string name = participantName(mainWindow);
    if (name.empty()) return 0;
    if (deleteAll && !dbCommandSQL(mainWindow, ktutils::sql::kFavoritenLoeschen, {name})) return 0;
    qvx::RecordPtr r(CreateRecord(mainWindow, ModuleFind("KtrWin"), "*Favoriten"));
    if (!r || !dbOpenQuerySQL(r.get(), kReadWrite, sql::kFavoritenLesen, {name})) return 0;
    g_favourites.record = std::move(r);
    g_favourites.participant = name;
    const bool first = dbGetFirst(g_favourites.record.get(), k::FavTlnLNr);
    g_favourites.atEnd = !first;
    return deleteAll ? 1 : first;
}

int favouritesStore(long number, long item, long parent)
{
    tagWUXRECORD* r = g_favourites.record.get();
    if (!r) return 0;
    ClearRecord(r);
    const std::int32_t lnr = static_cast<std::int32_t>(number);
    const std::int32_t par = static_cast<std::int32_t>(parent);
    const std::string text = std::to_string(item);
    SetFieldValue(r, k::FavLNr, &lnr);
    SetFieldValue(r, k::FavItem, text.c_str());
    SetFieldValue(r, k::FavParent, &par);
    SetFieldValue(r, k::FavTln, g_favourites.participant.c_str());
    // A store that fails is followed by an update under the same key, so saving an existing number
    // again replaces its row.
    return dbStore(r, k::FavTlnLNr) || dbUpdate(r, k::FavTlnLNr);
}

// Hands out the row the record stands on, then moves ahead. With two rows, the second call returns
// the last one and sets atEnd, and the third returns 0.
int favouritesReadNext(long* parent, long* item)
{
    tagWUXRECORD* r = g_favourites.record.get();
    if (!r || g_favourites.atEnd) return 0;
    char text[130] = "";
    std::int32_t par = 0;
    GetFieldValue(r, k::FavItem, text);
    GetFieldValue(r, k::FavParent, &par);
    if (item) *item = std::strtol(text, nullptr, 10);
    if (parent) *parent = par;
    g_favourites.atEnd = !dbGetNext(r, k::FavTlnLNr);
    return 1;
}

// ----------------------------------------------------------------- to-do

// The to-do row of the number, open for writing; null when there is none.
qvx::RecordPtr toDoRow(HWND mainWindow, long number)
{
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, ModuleFind("KtrWin"), "*ToDo", kReadWrite));
    const std::int32_t n = static_cast<std::int32_t>(number);
    if (!r) return nullptr;
    SetFieldValue(r.get(), k::ToDoNr, &n);
    if (!dbFind(r.get(), k::ToDoNr)) return nullptr;
    return r;
}

// The printed to-do list of the master data.
int toDoList(HWND mainWindow) { return ToDoList(mainWindow); }

// A null pointer leaves its field unchanged. The result is 1 even when the number has no row.
int toDoUpdateFields(HWND mainWindow, long number, const BOOL* active, const long* priority, const BOOL* priorityActive,
                     const tagKDATE* nextDate)
{
    qvx::RecordPtr r = toDoRow(mainWindow, number);
    if (!r) return 1;
    if (active) SetFieldValue(r.get(), k::ToDoAktiv, active);
    if (priority) {
        const std::int32_t p = static_cast<std::int32_t>(*priority);
        SetFieldValue(r.get(), k::ToDoPrior, &p);
    }
    if (priorityActive) SetFieldValue(r.get(), k::ToDoPriorAktiv, priorityActive);
    if (nextDate) SetFieldValue(r.get(), k::ToDoNextDate, nextDate);
    dbUpdate(r.get(), k::ToDoNr);
    return 1;
}

int editPersKtoByNumber(HWND mainWindow, const char* number)
{
    return number ? static_cast<int>(KtEditPersKto(mainWindow, number, 0)) : 0;
}

int toDoDoneOrReschedule(HWND mainWindow, void* hostItem)
{
    if (!hostItem) return 1;
    const ToDoItem item = ReadToDoItem(hostItem);
    qvx::RecordPtr r = toDoRow(mainWindow, item.number);
    if (!r) return 1;
    // A one-off item is switched off in both the host's item and the row; a repeating one gets its
    // next date in the row only, and the host's item keeps the old date.
    if (item.kind == 0) {
        const BOOL off = FALSE;
        WriteToDoActive(hostItem, 0);
        SetFieldValue(r.get(), k::ToDoAktiv, &off);
    } else {
        const tagKDATE next = NextToDoDate(OleToDate(item.nextDate), item.count, item.unit, item.dayCorrection == 1);
        SetFieldValue(r.get(), k::ToDoNextDate, &next);
    }
    dbUpdate(r.get(), k::ToDoNr);
    return 1;
}

int toDoDelete(HWND mainWindow, long number)
{
    if (qvx::RecordPtr r = toDoRow(mainWindow, number)) dbDeleteCurr(r.get(), k::ToDoNr);
    return 1;
}

// The initialisers are positional: their order must follow the slots of QVXSYSSERVICES.
const QVXSYSSERVICES kServices = {
    enumStartStrings, checkStartString,    startStringByIndex,   favouritesOpen,
    favouritesClose,  favouritesStore,     favouritesReadNext,   toDoList,
    toDoUpdateFields, editPersKtoByNumber, toDoDoneOrReschedule, toDoDelete,
    helpId,           helpTopic,
};

// Copying the bytes avoids any demand on the alignment of the host's item.
template <class T>
T readAt(const void* item, std::size_t offset)
{
    T value;
    std::memcpy(&value, static_cast<const char*>(item) + offset, sizeof value);
    return value;
}

}  // namespace

const QVXSYSSERVICES& SystemServices() { return kServices; }

LONG LoadRights(HWND mainWindow)
{
    // The property sits on the top-level window, which is remembered because UnloadServices gets
    // no window passed.
    HWND top = GetTopLevelWindow(mainWindow);
    SetProp(top, PROP_SERVICES, const_cast<QVXSYSSERVICES*>(&kServices));
    g_servicesWindow = top;
    return 1;
}

void UnloadServices()
{
    favouritesClose();
    // Only this module's own table is removed; a different one set there since stays.
    if (g_servicesWindow && GetProp(g_servicesWindow, PROP_SERVICES) == &kServices)
        RemoveProp(g_servicesWindow, PROP_SERVICES);
    g_servicesWindow = nullptr;
}

tagKDATE NextToDoDate(const tagKDATE& date, long count, long unit, bool dayCorrection)
{
    // The step itself is the to-do list's repeat rule.
    tagKDATE step = ktmain2::ToDoStep(date, count, unit);
    // Going through the day number lets the correction cross a month boundary: a step to 1 March
    // 2023 becomes 28 February.
    DWORD julian = DateToJulian(&step);
    if (dayCorrection) --julian;
    tagKDATE result{};
    JulianToDate(&result, julian);
    return result;
}

// The offsets are the host's memory layout, so the item must reach at least to byte 64.
ToDoItem ReadToDoItem(const void* item)
{
    ToDoItem t;
    t.number = readAt<std::int32_t>(item, 4);
    t.nextDate = readAt<double>(item, 16);
    t.dayCorrection = readAt<std::int32_t>(item, 24);
    t.count = readAt<std::int32_t>(item, 40);
    t.unit = readAt<std::int32_t>(item, 44);
    t.kind = readAt<std::int32_t>(item, 48);
    t.active = readAt<std::int32_t>(item, 60);
    return t;
}

void WriteToDoActive(void* item, std::int32_t active) { std::memcpy(static_cast<char*>(item) + 60, &active, 4); }

tagKDATE OleToDate(double ole)
{
    tagKDATE d{};
    // The cast drops the time of day: 45000.75 gives 2415019 + 45000 = 2460019, which is 15 March
    // 2023.
    JulianToDate(&d, kOleDayZero + static_cast<DWORD>(ole));
    return d;
}

}  // namespace ktsys
