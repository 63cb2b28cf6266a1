#pragma once
// BtrieveReader, lower half: the connection to an installed Btrieve client
// and the one routine through which every Btrieve operation passes.
//
// The client is an outside library the user installs; its path is the
// setting "BtrieveEngine" of the key "LegacyConverter" and its entry point
// the plain Btrieve call exported as "BTRCALL" (BtrCall below). Nothing is
// ever loaded from a data folder. Without a client the engine version stays
// 0, which is the "no engine" state: every call then fails with kNoEngine
// and dbBtrvInit fails, so the converter can say so.
//
// Results of BTRVExec: 0 and kShortBuffer are success, kNotFound is "nothing
// there" (no error), every value with the high bit set is a failure. The
// Btrieve status of the last call stays in the engine state (tagDBSTRUCT).
#include <cstdint>
#include <functional>
#include <string>

#include "win/types.h"

namespace btrv {

// The Btrieve entry: operation, 128-byte position block, data buffer, data
// length (in: buffer size, out: bytes returned), key buffer, key length,
// key number; the Btrieve status (0 = success).
using BtrCall = std::int16_t (*)(std::uint16_t operation, void* positionBlock, void* data,
                                 std::uint32_t* dataLength, void* key, std::uint8_t keyLength,
                                 std::int8_t keyNumber);

// Operation codes the reader uses.
enum Operation : int {
    opOpen = 0,
    opClose = 1,
    opInsert = 2,
    opGetEqual = 5,
    opCreate = 14,
    opStat = 15,
    opStepNext = 24,
    opStop = 25,
    opVersion = 26,
    opStepFirst = 33,
    opStepLast = 34,
    opStepPrev = 35,
};

// Result codes of BTRVExec.
inline constexpr std::int32_t kOk = 0;
inline constexpr std::int32_t kNotFound = 0x00041005;
inline constexpr std::int32_t kShortBuffer = 0x00041009;
inline constexpr std::int32_t kNoEngine = static_cast<std::int32_t>(0x80041002u);
inline constexpr std::int32_t kAccessFailure = static_cast<std::int32_t>(0x80041003u);
inline constexpr std::int32_t kResult4 = static_cast<std::int32_t>(0x80041004u);
inline constexpr std::int32_t kCreateFailure = static_cast<std::int32_t>(0x80041008u);
inline constexpr std::int32_t kResultA = static_cast<std::int32_t>(0x8004100Au);
inline constexpr std::int32_t kConfigFailure = static_cast<std::int32_t>(0x8004100Bu);
inline constexpr std::int32_t kKeyFailure = static_cast<std::int32_t>(0x80041FFFu);
inline constexpr std::int32_t kSevere = static_cast<std::int32_t>(0x8000FFFFu);

// Codes of this library in the status field.
inline constexpr int kStatusNoLayout = -7;   // layout description missing or unreadable
inline constexpr int kStatusPreset = -6;     // nothing happened yet
inline constexpr int kStatusFailure = -1;    // a conversion step failed
inline constexpr int kStatusNoState = 79;    // a call found no engine state
inline constexpr int kStatusNoMemory = 1002;

// Window properties and messages of the owner window.
inline constexpr UINT kPropMarker = 1017;
inline constexpr UINT kPropState = 1018;
inline constexpr std::intptr_t kMarker = 0x4553;
inline constexpr UINT kMsgCompanyFile = 1366;
inline constexpr UINT kMsgDataDirectory = 1375;

inline constexpr int kBusyWaitMs = 500;
inline constexpr int kRetryCount = 10;

// The setting naming the client library.
inline constexpr char kEngineKey[] = "LegacyConverter";
inline constexpr char kEngineValue[] = "BtrieveEngine";

// Maps a Btrieve status to the result of BTRVExec (busy statuses to kSevere,
// their result after waiting in vain); `box` tells whether the status is
// one of the severe ones shown in the error box.
std::int32_t ResultOfStatus(int status, bool* box = nullptr);
bool IsBusyStatus(int status);

// Texts of the error boxes: the operation name, the status text (also the
// library's own negative codes), "Unbekannter Fehler" when there is none.
std::string OperationName(int operation);
std::string StatusText(int status);

// Where the engine comes from. UseEngine puts a call in place for the whole
// process (null: back to the setting); otherwise LoadEngine opens the
// library the setting names (once per path) and finds "BTRCALL" in it.
// Null with a German reason when there is none.
void UseEngine(BtrCall call);
BtrCall LoadEngine(HWND window, std::string* reason = nullptr);

}  // namespace btrv

// The engine state of one owner window.
struct tagDBSTRUCT {
    HWND owner = nullptr;
    HINSTANCE instance = nullptr;
    int errorFlag = 0;
    int status = 0;
    char recordName[16] = {};
    int operation = 0;
    int accelerate = 0;  // choice of accelerated opening (open mode 6)
    int version = 0;     // 0: no engine
    int revision = 0;
    char engineType = 0;
    int retryCount = btrv::kRetryCount;
    btrv::BtrCall call = nullptr;
    // How the busy statuses wait; tests put a clock of their own in place.
    std::function<void(int ms)> sleep;
};
using DBSTRUCT = tagDBSTRUCT;

BOOL BTRVInit(tagDBSTRUCT* state, int flag);
void BTRVExit(tagDBSTRUCT* state);
std::int32_t BTRVExec(tagDBSTRUCT* state, int ask, int operation, void* positionBlock, void* data,
                      std::int32_t* dataLength, void* key, int keyLength, int keyNumber);

// The engine connection of an owner window, which carries the marker
// property 1017 and answers message 1375 (data folder).
int dbBtrvInit(HWND owner, int = 0, int = 0);
int dbBtrvExit(HWND owner);
int dbBtrvGetVersion(HWND window, int* version, int* revision);

namespace btrv {

// The engine state of the window or one of its parents (the first carrying
// the marker), with the status block preset for an operation; null when
// there is none.
tagDBSTRUCT* FindState(HWND window, const char* recordName, int operation);
// One operation on the state of the window itself (no walk): key length 260
// (capped by BTRVExec); true on success (not for kNotFound). Without a state
// the status becomes kStatusNoState.
bool Call(HWND window, int ask, int operation, void* positionBlock, void* data, std::int32_t* dataLength,
          void* key, int keyNumber, const char* recordName);
// The severe-error box for the status held in the window's state.
void SevereErrorBox(HWND window);

}  // namespace btrv
