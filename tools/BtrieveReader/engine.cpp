// The Btrieve call with its status mapping, the waiting on busy files and
// records, and the loading of the client library.
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <initializer_list>
#include <map>
#include <mutex>
#include <thread>

#include "btrieve.h"
#include "utils/msgbox.h"
#include "utils/registry.h"

namespace btrv {
namespace {

// Carries an operation from the reader to the client library and translates the status that comes
// back. LoadEngine supplies the entry point, BTRVInit asks it for its version, and only a nonzero
// version opens BTRVExec for the other operations. BTRVExec repeats a call while the status is a
// busy one, first by waiting and then by asking the user, and hands other statuses to
// ResultOfStatus, which also decides about the error box. The version, status and retry count live
// in the state passed in, whereas loaded libraries are shared by the whole process.
struct StatusRange {
    int first;
    int last;
};

// Both ends of a range belong to it, so {19, 19} stands for a single status.
bool InRanges(int status, std::initializer_list<StatusRange> ranges)
{
    return std::any_of(ranges.begin(), ranges.end(),
                       [status](const StatusRange& r) { return status >= r.first && status <= r.last; });
}

// The severe statuses, shown in the error box.
bool IsSevere(int s)
{
    return InRanges(s, {{1, 3}, {6, 7}, {11, 13}, {16, 16}, {19, 19}, {21, 21}, {23, 24}, {26, 32}, {34, 36},
                        {38, 42}, {44, 46}, {48, 52}, {54, 56}, {58, 58}, {62, 62}, {78, 83}, {86, 87},
                        {90, 90}, {92, 92}, {98, 98}, {1001, 1001}, {1004, 1007}, {1013, 1016}});
}

// When set, it wins over the setting and no library is opened.
BtrCall g_override = nullptr;
std::mutex g_loadMutex;
// Entry points by library path, guarded by g_loadMutex. Only successful loads are entered, so a
// path that failed is tried again next time. The libraries stay open, which keeps the pointers
// copied into engine states valid.
std::map<std::string, BtrCall> g_loaded;

void DefaultSleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Every pause of the busy loop goes through here, so a sleep function in the state replaces real
// waiting completely.
void Wait(tagDBSTRUCT* state, int ms)
{
    if (state->sleep)
        state->sleep(ms);
    else
        DefaultSleep(ms);
}

// Picks the text number for BoxText: status 84 gives 3210, the locked record. A new status in
// IsBusyStatus needs a case here, or it is reported as a locked file.
UINT BusyText(int status)
{
    switch (status) {
    case 17: return 3214;
    case 18: return 3213;
    case 84: return 3210;
    case 94: return 3212;
    default: return 3211;  // 85, 88
    }
}

const char* BoxText(UINT id)
{
    switch (id) {
    case 3210: return "Der Datensatz ist zu Zeit gesperrt !";
    case 3211: return "Die Datenbankdatei ist zur Zeit gesperrt !";
    case 3212: return "Keine Zugriffsberechtigung zur Datenbankdatei !";
    case 3213: return "Die Diskette/Platte ist voll !";
    default: return "Die Datei kann nicht geschlossen werden !";
    }
}

// The retry question; true for "retry".
bool AskRetry(tagDBSTRUCT* state, int status)
{
    std::string text = "$LACHTUNG:\n\n$F";
    text += BoxText(BusyText(status));
    text += "\n\nWollen Sie den Vorgang wiederholen ?";
    return qvx::showMessageCaptioned(MB_RETRYCANCEL | MB_ICONWARNING, state->owner, "Datenbank", text) == IDRETRY;
}

}  // namespace

bool IsBusyStatus(int s) { return s == 17 || s == 18 || s == 84 || s == 85 || s == 88 || s == 94; }

std::int32_t ResultOfStatus(int s, bool* box)
{
    // Cleared first, because the early returns below leave it alone and the caller must not see an
    // old value.
    if (box)
        *box = false;
    if (s == 0)
        return kOk;
    // Positive result: a missing key and the end of the file end a search without counting as
    // failures.
    if (s == 4 || s == 9)
        return kNotFound;
    if (s == 22 || s == 103)
        return kShortBuffer;
    if (s == 20 || s == 95)
        return kNoEngine;
    if (InRanges(s, {{47, 47}, {64, 64}, {66, 69}, {71, 71}, {73, 74}, {76, 77}, {93, 93}, {106, 107},
                     {109, 109}, {130, 130}, {2006, 2006}}))
        return kAccessFailure;
    if (s == 104 || s == 105 || s == 133)
        return kResult4;
    if (InRanges(s, {{15, 15}, {25, 25}, {59, 59}, {72, 72}, {1010, 1010}}))
        return kCreateFailure;
    if (InRanges(s, {{57, 57}, {100, 102}, {1002, 1002}, {2001, 2001}}))
        return kResultA;
    if (InRanges(s, {{14, 14}, {33, 33}, {53, 53}, {91, 91}, {96, 97}, {99, 99}, {1003, 1003}, {1008, 1009},
                     {1011, 1011}, {1017, 1017}, {2003, 2005}}))
        return kConfigFailure;
    if (InRanges(s, {{5, 5}, {8, 8}, {10, 10}, {43, 43}, {63, 63}, {65, 65}, {2002, 2002}, {2007, 2007}}))
        return kKeyFailure;
    // Only statuses that none of the groups above claimed get here. Status 12 lies in {11, 13} and
    // asks for the box; 37 and the busy statuses are in no severe range and return kSevere without
    // one.
    if (box && IsSevere(s))
        *box = true;
    return kSevere;
}

// Affects later LoadEngine calls only: a state that is already initialised keeps the entry point
// it copied.
void UseEngine(BtrCall call) { g_override = call; }

// The reason is written only on failure and may be null.
BtrCall LoadEngine(HWND window, std::string* reason)
{
    if (g_override)
        return g_override;
    std::string path;
    if (!RegistryGetString(window, kEngineKey, kEngineValue, path, 1) || path.empty()) {
        if (reason)
            *reason = "Es ist kein Btrieve-Client eingerichtet (Einstellung \"LegacyConverter\\BtrieveEngine\").";
        return nullptr;
    }
    // Held across the loading as well, so two threads asking for the same path cannot both open
    // it.
    std::lock_guard lock(g_loadMutex);
    if (auto it = g_loaded.find(path); it != g_loaded.end())
        return it->second;
    // Only a library named by its full path: the search path never decides
    // which code runs.
    if (path.front() != '/') {
        if (reason)
            *reason = "Der Btrieve-Client \"" + path + "\" ist nicht mit vollständigem Pfad angegeben.";
        return nullptr;
    }
    // RTLD_NOW resolves all symbols here, so a client with missing dependencies fails at loading
    // and not in the middle of an operation; RTLD_LOCAL keeps its symbols from serving libraries
    // loaded later.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        if (reason)
            *reason = "Der Btrieve-Client \"" + path + "\" kann nicht geladen werden.";
        return nullptr;
    }
    auto call = reinterpret_cast<BtrCall>(dlsym(library, "BTRCALL"));
    if (!call) {
        dlclose(library);
        if (reason)
            *reason = "Der Btrieve-Client \"" + path + "\" enthält keinen Einsprung BTRCALL.";
        return nullptr;
    }
    g_loaded.emplace(path, call);
    return call;
}

}  // namespace btrv

using namespace btrv;

std::int32_t BTRVExec(tagDBSTRUCT* state, int ask, int operation, void* positionBlock, void* data,
                      std::int32_t* dataLength, void* key, int keyLength, int keyNumber)
{
    // Before BTRVInit the version is 0, so the version query must be exempt or no engine could
    // ever start. This return leaves the status in the state unchanged.
    if (!state || !state->call || (operation != opVersion && state->version == 0))
        return kNoEngine;
    // The entry takes the key length as one byte: the 260 passed by btrv::Call becomes 255, where
    // a plain cast would make it 4.
    keyLength = std::clamp(keyLength, 0, 255);
    int attempts = 0;
    for (;;) {
        std::uint32_t length = dataLength ? static_cast<std::uint32_t>(*dataLength) : 0;
        int status = state->call(static_cast<std::uint16_t>(operation), positionBlock, data, &length, key,
                                 static_cast<std::uint8_t>(keyLength), static_cast<std::int8_t>(keyNumber));
        if (dataLength)
            *dataLength = static_cast<std::int32_t>(length);
        state->status = status;
        state->errorFlag = status != 0;
        state->operation = operation;
        if (IsBusyStatus(status)) {
            // With the default count of 10 and 500 ms per pause, a busy file costs about 5 seconds
            // and eleven calls before the question appears.
            if (attempts < state->retryCount) {
                Wait(state, kBusyWaitMs);
                ++attempts;
                continue;
            }
            if (ask && AskRetry(state, status)) {
                // Retry grants a complete new round of waits. With ask at 0, or after cancel, the
                // result is kSevere without a further box.
                attempts = 0;
                continue;
            }
            return kSevere;
        }
        if (status == 20 || status == 95) {
            // The client has reported itself as not available. Version 0 makes every later call
            // except the version query return at once, until BTRVInit succeeds again.
            state->version = 0;
            state->revision = 0;
            return kNoEngine;
        }
        bool box = false;
        std::int32_t result = ResultOfStatus(status, &box);
        if (box)
            SevereErrorBox(state->owner);
        return result;
    }
}

BOOL BTRVInit(tagDBSTRUCT* state, int)
{
    if (!state)
        return FALSE;
    std::uint8_t answer[24] = {};
    std::int32_t length = sizeof answer;
    std::uint8_t position[128] = {};
    char key[1] = {};
    std::int32_t result = BTRVExec(state, 0, opVersion, position, answer, &length, key, 0, 0);
    if (result < 0) {
        LogMsg(-1, "CBtrvDatabase::Init: Fehler %d bei BTrieve-Zugriff", result);
        return FALSE;
    }
    // Low byte first: the answer 06 00 0F 00 gives version 6, revision 15.
    state->version = answer[0] | answer[1] << 8;
    state->revision = answer[2] | answer[3] << 8;
    state->engineType = static_cast<char>(answer[4]);
    state->status = 0;
    state->errorFlag = 0;
    // Resets the count to its default, so a different one has to be set after initialising.
    state->retryCount = kRetryCount;
    // An answer with version 0 is a failure too, since BTRVExec would refuse every other
    // operation.
    return state->version != 0;
}

// Only stops the engine, ignoring the result; the state itself still belongs to the caller. With
// version 0, BTRVExec returns before reaching the client.
void BTRVExit(tagDBSTRUCT* state)
{
    if (!state || !state->owner || !state->call)
        return;
    std::uint8_t position[128] = {};
    BTRVExec(state, 0, opStop, position, nullptr, nullptr, nullptr, 0, 0);
}
