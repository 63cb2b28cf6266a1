// The engine connection of an owner window, the call routine of the file
// operations and the severe-error box.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "btrieve.h"
#include "utils/msgbox.h"
#include "win/window.h"

namespace btrv {
namespace {

// Keeps the engine state of an owner window as a window property, so code that holds nothing but a
// window handle can reach it. dbBtrvInit checks the window, its data folder and the marker, starts
// the engine and hangs the state on the window; dbBtrvExit takes it down again. Between the two,
// FindState walks up from a child window to the state and presets it, while Call runs one
// operation through BTRVExec and turns the result into true or false. BTRVExec in turn comes back
// to SevereErrorBox, which reads operation, record name and status from the same state.
bool HasMarker(HWND window)
{
    return IsWindow(window) && reinterpret_cast<std::intptr_t>(GetProp(window, kPropMarker)) == kMarker;
}

// Null both for a window without the marker and for a marked one whose engine is not started, so
// callers need one test only.
tagDBSTRUCT* StateOf(HWND window)
{
    return HasMarker(window) ? static_cast<tagDBSTRUCT*>(GetProp(window, kPropState)) : nullptr;
}

// Clears the whole name first and copies at most 15 characters, so recordName stays
// zero-terminated; a null name leaves it empty. The status of the previous call is lost here.
void Preset(tagDBSTRUCT* state, const char* recordName, int operation)
{
    std::memset(state->recordName, 0, sizeof state->recordName);
    if (recordName)
        std::strncpy(state->recordName, recordName, sizeof state->recordName - 1);
    state->status = kStatusPreset;
    state->operation = operation;
}

// The data folder the owner answers must be an existing folder with at
// least one entry.
bool DataFolderUsable(HWND owner)
{
    // The buffer starts zeroed: if the owner does not answer the message, the path stays empty, is
    // not absolute and the folder is refused.
    char buffer[261] = {};
    SendMessage(owner, kMsgDataDirectory, 0, reinterpret_cast<LPARAM>(buffer));
    std::error_code ec;
    std::filesystem::path path(buffer);
    if (!path.is_absolute() || !std::filesystem::is_directory(path, ec))
        return false;
    // With an error code the iterator becomes the end iterator when the folder cannot be opened,
    // so an unreadable folder counts as an empty one.
    return std::filesystem::directory_iterator(path, ec) != std::filesystem::directory_iterator();
}

// Indexed directly by operation code, so the null entries must stay as placeholders: removing the
// one at 16 would shift StepNext away from 24.
const char* const kOperationNames[41] = {
    "Open",     "Close",       "Insert",      "Update",          "Delete",        "Geteq",         "Next",
    "Prev",     "GetGreat",    "GetGreaterEq", "GetLessThan",    "GetLessEq",     "First",         "Last",
    "Create",   "Stat",        nullptr,       "SetDir",          "GetGir",        "BeginTrans",    "EendTrans",
    "AbortTrans", "GetPos",    "GetDirect",   "StepNext",        nullptr,         nullptr,         "Unlock",
    "Reset",    "SetOwner",    nullptr,       "CreateSuppIndex", "DropSuppIndex", "StepFirst",     "StepLast",
    "StepPrev", "GetNextExt",  "GetNrevExt",  "StepNextExt",     "StepPrevExt",   "InsertExt",
};

// The position is the Btrieve status itself; null marks a status without a text, for which
// StatusText falls back to kUnknown.
const char* const kStatusTexts[99] = {
    "Kein Fehler", "Fehlerhafte Operation", "I/O Fehler", "Datei nicht geöffnet", "Schlüsselwert nicht gefunden",
    "Doppelter Schlüsselwert", "Schlüsselnummer fehlerhaft", "Schlüsselnummer geändert", "Position fehlerhaft",
    "Ende der Datei", "Schlüsselfeld nicht modifizierbar", "Fehlerhafter Dateiname", "Datei nicht gefunden",
    "Erweiterter Dateifehler", "Pre-image Datei nicht geöffnet", "Pre-image I/O Fehler", "Expansion Fehler",
    "Close Fehler", "Diskette/Platte voll", "Nichtbehebbarer Dateifehler", "Record Manager inaktiv",
    "Schlüsselpuffer zu klein", "Datenpuffer zu klein", "Falsche Positionsblocklänge", "Seitengröße fehlerhaft",
    "Create I/O Fehler", "Anzahl der Schlüssel fehlerhaft", "Fehlerhafte Schlüsselposition",
    "Fehlerhafte Recordlänge", "Fehlerhafte Schlüssellänge", "Keine Btrieve-Datei", "Datei bereits Erweitert",
    "I/O Fehler - Erweitern", nullptr, "Falsche Dateierweiterung", "Verzeichnis Fehler", "Transaktions Fehler",
    "Transaktion ist aktiv", "Transaktions-Steuerdatei I/O Fehler", "Ende/Abbruch-Transaktionsfehler",
    "Zuviele Dateien in Transaktion", "Operation in Transaktion nicht erlaubt",
    "Accelerated Datei nicht geschlossen", "Falsche Recordadresse", "Schlüsselwert gleich Null",
    "Schlüsselflags fehlerhaft", "Zugriff auf Datei verweigert", "Zuviele Dateien geöffnet",
    "Falsche alternative Sortierung", "Schlüsseltyp Fehler", "Benutzer bereits gesetzt",
    "Fehlerhafte Benutzerkennung", "Fehler beim Schreiben des Cache", "Fehlerhaftes Interface",
    "Fehler in variabler Seite", "Autoincrement Fehler", "Index unvollständig", nullptr,
    "Kompressionspuffer zu kurz", "Datei existiert bereits", "Auswahlanzahl erreicht", "Arbeitsbereich zu klein",
    "Fehlerhafter Deskriptor", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Deadlock erkannt", nullptr,
    "Zugriffskonflikt", "Dateisperrfehler", "Position ungültig", "Außerhalb von Transaction gelesen",
    "Record in Verwendung", "Datei in Verwendung", "Dateitabelle voll", "Handletabelle voll",
    "Inkompatibler Modus", nullptr, "Ungeleitetes Gerät: Tabelle voll", "Server Fehler",
    "Transaktionstabelle voll", "Inkompatible Dateisperrungen", "Zugriffsfehler",
    "Datenbankserver nicht länger gültig", "Fehler in Kommunikationsumgebung", "Datenpuffer zu klein",
    "Interner Transaktionsfehler",
};

// Statuses 1001 to 1016, found at status - 1000. Entry 0 only fills the place, and 1010 has no
// text.
const char* const kDriverTexts[17] = {
    nullptr,
    "Parameter 'Multiple Lock' ungültig",
    "nicht genügend Speicher für Datenbanktreiber vorhanden",
    "Konfigurations-Parameter 'Memory Size' zu klein",
    "Konfigurations-Parameter 'Page Size' ungültig",
    "Laufwerk für Preimage-Dateien ungültig",
    "Konfigurations-Parameter 'Preimage Buffer' ungültig",
    "Konfigurations-Parameter 'Open Files' ungültig",
    "Konfigurations-Parameter ungültig, bitte novdb.ini prüfen",
    "Dateiname Transaktionsdatei ungültig, bitte novdb.ini prüfen",
    nullptr,
    "Parameter 'Compression Buffer Size' ungültig, bitte novdb.ini prüfen",
    "Zu viele Benutzer für Datenbank-Treiber",
    "Datenbank-Treiber kann nicht beendet werden, weil Dateien noch offen sind",
    "Übergabe-Parameterfehler (invalid pointer) an BTrieve-Funktion",
    "Datenbank-Treiber wurde bereits initialisiert",
    "Datei WBTRVRES.DLL nicht gefunden, Datenbank-Treiber kann nicht geladen werden",
};

// The library's own negative codes, found at status + 7: kStatusNoLayout (-7) gives entry 0,
// kStatusFailure (-1) entry 6.
const char* const kOwnTexts[7] = {
    "Dateiinfo nicht gefunden", "Interner Wuxfehler", "Zuviele Schlüssel", "SubIndex nicht möglich",
    "Fehlerhafter Index",       "GlobalLock Fehler",  "Fehlerhafter Record",
};

constexpr char kUnknown[] = "Unbekannter Fehler";

}  // namespace

std::string OperationName(int operation)
{
    if (operation >= 0 && operation < 41 && kOperationNames[operation])
        return kOperationNames[operation];
    // An operation outside the table or with a null entry, such as opStop (25), gives an empty
    // string, not a null pointer that std::string could not take.
    return {};
}

std::string StatusText(int status)
{
    const char* text = nullptr;
    if (status >= 0 && status < 99)
        text = kStatusTexts[status];
    else if (status >= 1001 && status <= 1016)
        text = kDriverTexts[status - 1000];
    else if (status >= -7 && status <= -1)
        text = kOwnTexts[status + 7];
    // One fallback for both cases: a status outside the three ranges, such as 103, and a gap
    // inside a table, such as 79.
    return text ? text : kUnknown;
}

tagDBSTRUCT* FindState(HWND window, const char* recordName, int operation)
{
    for (HWND w = window; w; w = GetParent(w)) {
        if (!HasMarker(w))
            continue;
        tagDBSTRUCT* state = StateOf(w);
        if (state)
            Preset(state, recordName, operation);
        // The walk ends at the first marked window even if it has no state yet; a marked window
        // further up is not tried.
        return state;
    }
    return nullptr;
}

bool Call(HWND window, int ask, int operation, void* positionBlock, void* data, std::int32_t* dataLength,
          void* key, int keyNumber, const char* recordName)
{
    tagDBSTRUCT* state = static_cast<tagDBSTRUCT*>(GetProp(window, kPropState));
    if (!state) {
        return false;
    }
    // Operation and record name have to be in the state before BTRVExec runs, because the error
    // box may open inside that call and takes both from there.
    state->operation = operation;
    std::memset(state->recordName, 0, sizeof state->recordName);
    if (recordName)
        std::strncpy(state->recordName, recordName, sizeof state->recordName - 1);
    std::int32_t result = BTRVExec(state, ask, operation, positionBlock, data, dataLength, key, 260, keyNumber);
    // Failures have the high bit set and are therefore negative as signed numbers, while kNotFound
    // and kShortBuffer are positive.
    if (result < 0) {
        state->errorFlag = 1;
        return false;
    }
    // Overrides the flag BTRVExec set for a nonzero status. After false, the caller can thus tell
    // "nothing there" (errorFlag 0) from a failure (errorFlag 1); a short buffer returns true with
    // its status still readable.
    state->errorFlag = 0;
    return result != kNotFound;
}

void SevereErrorBox(HWND window)
{
    tagDBSTRUCT* state = StateOf(window);
    if (!state)
        return;
    std::string record(state->recordName, strnlen(state->recordName, sizeof state->recordName));
    char text[512];
    // Btrieve statuses are zero or positive and are shown with the operation; negative ones are
    // this library's own and get the shorter text without it.
    if (state->status >= 0) {
        std::string operation = OperationName(state->operation).substr(0, 19);
        std::snprintf(text, sizeof text, "BTrieve Fehler Nr. %d\n\n Funktionsnummer: %d (%s)\n Recordname : %s\n %s",
                      state->status, state->operation, operation.c_str(), record.c_str(),
                      StatusText(state->status).substr(0, 79).c_str());
    } else {
        std::snprintf(text, sizeof text, "Datenbank Fehler Nr. %d\n\n %s\n in Record %s", state->status,
                      StatusText(state->status).c_str(), record.c_str());
    }
    qvx::showMessageCaptioned(MB_OK | MB_ICONERROR, state->owner, "Schwerer Datenbankfehler", text);
}

}  // namespace btrv

using namespace btrv;

// Returns 1 once the state hangs on the window, otherwise 0. The marker property must be set
// beforehand, and the window must already answer the data folder message.
int dbBtrvInit(HWND owner, int, int)
{
    if (!IsWindow(owner))
        return 0;
    if (!DataFolderUsable(owner)) {
        DLLErrBox(nullptr, 1040, __FILE__, "Database", MB_OK | MB_ICONERROR, owner,
                  "Der Datenpfad der Applikation existiert nicht ! ");
        return 0;
    }
    if (!HasMarker(owner))
        return 0;
    auto state = std::make_unique<tagDBSTRUCT>();
    state->owner = owner;
    state->instance = GetWindowInstance(owner);
    // May be null when no client can be loaded; BTRVExec then answers kNoEngine, BTRVInit fails
    // and the unique_ptr frees the state.
    state->call = LoadEngine(owner);
    if (!BTRVInit(state.get(), 1))
        return 0;
    // From here the window property owns the state, and dbBtrvExit is what deletes it. It is set
    // only after the engine has answered, so a failed start leaves no state behind.
    SetProp(owner, kPropState, state.release());
    return 1;
}

// Needs the marker still in place, since StateOf finds nothing without it and the state would not
// be released.
int dbBtrvExit(HWND owner)
{
    tagDBSTRUCT* state = StateOf(owner);
    if (!state)
        return 0;
    // The engine is stopped while the property still exists, because a severe status of the stop
    // operation looks the state up through the window. The property then goes before the delete,
    // so that no lookup can meet a freed state.
    BTRVExit(state);
    RemoveProp(owner, kPropState);
    delete state;
    return 1;
}

// Works from a child window too. The lookup presets the state found, so a status of interest must
// be read before asking for the version. On failure both outputs stay untouched.
int dbBtrvGetVersion(HWND window, int* version, int* revision)
{
    if (!version || !revision)
        return 0;
    tagDBSTRUCT* state = FindState(window, nullptr, 0);
    if (!state)
        return 0;
    *version = state->version;
    *revision = state->revision;
    return 1;
}
