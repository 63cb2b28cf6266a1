// The host-side state of a main window (participant, company, rights,
// application flags) and the folders the host names.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>

#include "utils/strings.h"
#include "win/host.h"
#include "win/window.h"
#include "wux/wux.h"

namespace qvx {
namespace {

// SetModuleRights copies this many words for index -1, and both rights functions take it as the
// limit for an index.
constexpr int kRightsWords = 50;
constexpr char kStateProp[] = "QVXWux.State";

// While companyOpen is false the three company texts are empty, and the readers ask the host for
// the company instead.
struct WindowState {
    DWORD rights[kRightsWords] = {};
    long participant = 0;
    std::string participantName;
    bool companyOpen = false;
    std::string companyPath, companyName, companyUuid;
    DWORD appFlags = 0;
};

// One state per top-level window. The window also carries a property that
// points to its state, so that a new window at the address of a destroyed
// one does not inherit the old state.
struct States {
    std::mutex mutex;
    std::map<HWND, std::unique_ptr<WindowState>> byWindow;
};

States& states()
{
    static States s;
    return s;
}

// Any window of a tree leads to the state of its top-level window. The state is created at first
// use, so null comes back only when there is no top-level window. The map owns the state, and a
// later call for the same handle can replace it.
WindowState* stateOf(HWND window)
{
    HWND top = GetTopLevelWindow(window);
    if (!top)
        return nullptr;
    auto& s = states();
    std::lock_guard lock(s.mutex);
    auto& slot = s.byWindow[top];
    // An entry whose property is missing or points elsewhere was made for an earlier window with
    // this handle. Replacing it frees the old state and starts with empty values.
    if (!slot || GetProp(top, kStateProp) != slot.get()) {
        slot = std::make_unique<WindowState>();
        SetProp(top, kStateProp, slot.get());
    }
    return slot.get();
}

// A text the host answers by message into a buffer of HOST_TEXT_BUFFER.
std::string askHost(HWND window, UINT msg)
{
    HWND top = GetTopLevelWindow(window);
    if (!top)
        return {};
    // Starts as zeros, so a host that writes nothing gives an empty text. The last byte is zeroed
    // again after the call in case the host filled the whole buffer.
    char buffer[HOST_TEXT_BUFFER] = {};
    SendMessage(top, msg, 0, reinterpret_cast<LPARAM>(buffer));
    buffer[HOST_TEXT_BUFFER - 1] = 0;
    return buffer;
}

std::string withoutTrailingSeparator(std::string path)
{
    // The size check keeps a lone "/" as the root folder; "/data//" becomes "/data".
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

BOOL folderOut(std::string path, char* buffer, std::size_t size)
{
    path = withoutTrailingSeparator(std::move(path));
    if (path.empty()) {
        copyWholeText(buffer, size, "");
        return FALSE;
    }
    return copyWholeText(buffer, size, path);
}

// The company file's name without folder and extension.
std::string fileStem(const std::string& path)
{
    auto slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = name.rfind('.');
    // Only the last extension goes: "/d/Muster.alt.db" gives "Muster.alt". A dot at the start
    // belongs to the name, so ".db" stays whole.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string companyPathOf(HWND window)
{
    WindowState* st = stateOf(window);
    if (st && st->companyOpen)
        return st->companyPath;
    return askHost(window, HM_COMPANY_FILE);
}

}  // namespace

void SetAppFlags(HWND mainWindow, DWORD flags)
{
    if (WindowState* st = stateOf(mainWindow))
        st->appFlags = flags;
}

}  // namespace qvx

using namespace qvx;

// ------------------------------------------------- participant and company

BOOL SetModuleRights(HWND mainWindow, int index, const DWORD* words)
{
    WindowState* st = stateOf(mainWindow);
    // Index -1 reads 50 words from the caller, an index from 0 to 49 reads one. Anything else
    // fails before a word is written.
    if (!st || !words || index < -1 || index >= kRightsWords)
        return FALSE;
    if (index == -1)
        std::copy(words, words + kRightsWords, st->rights);
    else
        st->rights[index] = *words;
    return TRUE;
}

DWORD GetModuleRights(HWND mainWindow, int index)
{
    // For reading, -1 means the first word, since one DWORD can't carry all 50.
    if (index == -1)
        index = 0;
    WindowState* st = stateOf(mainWindow);
    return st && index >= 0 && index < kRightsWords ? st->rights[index] : 0;
}

BOOL HasModuleRight(HWND mainWindow, int index, DWORD bit)
{
    return (GetModuleRights(mainWindow, index) & bit) != 0 ? TRUE : FALSE;
}

// SetTeilnehmer and SetMandant also tell the window's host, which answers
// the modules' messages 1366, 1368 and 1370 and keys the participant's and
// the company's settings: it then answers with what was set here.
BOOL SetTeilnehmer(HWND mainWindow, long number, const char* name)
{
    WindowState* st = stateOf(mainWindow);
    if (!st)
        return FALSE;
    st->participant = number;
    // A name counts only with a positive number: number 0 with the name "X" leaves the name empty.
    st->participantName = number > 0 && name ? name : "";
    if (IHost* host = GetWindowHost(mainWindow)) host->participantChanged(st->participant, st->participantName);
    return TRUE;
}

long GetTeilnehmerNr(HWND mainWindow)
{
    WindowState* st = stateOf(mainWindow);
    return st ? st->participant : 0;
}

BOOL GetTeilnehmerName(HWND mainWindow, char* buffer, size_t size)
{
    WindowState* st = stateOf(mainWindow);
    return st && copyWholeText(buffer, size, st->participantName);
}

BOOL SetMandant(HWND mainWindow, int flag, const char* path, const char* name, const char* uuid)
{
    WindowState* st = stateOf(mainWindow);
    if (!st)
        return FALSE;
    // Open needs a flag other than 0 and a path that isn't empty. Otherwise the three texts are
    // cleared together and the host is told of empty texts.
    st->companyOpen = flag != 0 && path && *path;
    st->companyPath = st->companyOpen ? path : "";
    st->companyName = st->companyOpen && name ? name : "";
    st->companyUuid = st->companyOpen && uuid ? uuid : "";
    if (IHost* host = GetWindowHost(mainWindow)) host->companyChanged(st->companyPath, st->companyName, st->companyUuid);
    return TRUE;
}

BOOL GetMandantInfo(HWND mainWindow, int /*flag*/, char* path, char* name, size_t pathSize, size_t nameSize)
{
    WindowState* st = stateOf(mainWindow);
    if (!st)
        return FALSE;
    std::string p = st->companyOpen ? st->companyPath : askHost(mainWindow, HM_COMPANY_FILE);
    std::string n = st->companyOpen ? st->companyName : askHost(mainWindow, HM_COMPANY_NAME);
    bool fits = true;
    // The copy stands left of &&, so the name is still copied when the path didn't fit. A null
    // buffer is skipped.
    if (path)
        fits = copyWholeText(path, pathSize, p) && fits;
    if (name)
        fits = copyWholeText(name, nameSize, n) && fits;
    return fits && !p.empty() ? TRUE : FALSE;
}

BOOL GetMandantName(HWND mainWindow, char* buffer, size_t size)
{
    // The result still depends on the path: without a company path this returns FALSE even if a
    // name was copied.
    return GetMandantInfo(mainWindow, 0, nullptr, buffer, 0, size);
}

DWORD GetAppFlags(HWND mainWindow)
{
    WindowState* st = stateOf(mainWindow);
    return st ? st->appFlags : 0;
}

BOOL IsModuleInstalled(HWND mainWindow, const char* moduleName)
{
    HWND top = GetTopLevelWindow(mainWindow);
    if (!top || !moduleName)
        return FALSE;
    return SendMessage(top, HM_MODULE_INSTALLED, 0, reinterpret_cast<LPARAM>(moduleName)) != 0 ? TRUE : FALSE;
}

BOOL CreateGUID(char* buffer, size_t size)
{
    // 32 hex digits, 4 hyphens and the closing zero make 37.
    if (!buffer || size < 37)
        return FALSE;
    static std::mutex mutex;
    static std::mt19937_64 engine{std::random_device{}()};
    std::uint8_t bytes[16];
    {
        // The calls share the engine, and each draw changes it, so drawing needs the lock; the
        // bytes are local and are formatted without it.
        std::lock_guard lock(mutex);
        for (int i = 0; i < 16; i += 8) {
            std::uint64_t v = engine();
            std::memcpy(bytes + i, &v, 8);
        }
    }
    // The low four bits stay random: 0x9C becomes 0x4C. In the variant byte six bits stay, so 0xFF
    // becomes 0xBF.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static const char hex[] = "0123456789ABCDEF";
    char* out = buffer;
    for (int i = 0; i < 16; ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 group the digits 8-4-4-4-12.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            *out++ = '-';
        *out++ = hex[bytes[i] >> 4];
        *out++ = hex[bytes[i] & 15];
    }
    *out = 0;
    return TRUE;
}

HWND GetMainWindow(HWND window)
{
    return GetTopLevelWindow(window);
}

// --------------------------------------------------------------- folders

BOOL GetDataPath(HWND mainWindow, char* buffer, size_t size)
{
    return folderOut(askHost(mainWindow, HM_DATA_FOLDER), buffer, size);
}

BOOL GetAppPath(HWND mainWindow, char* buffer, size_t size)
{
    return folderOut(askHost(mainWindow, HM_APP_FOLDER), buffer, size);
}

BOOL GetTemporyPath(HWND mainWindow, char* buffer, size_t size)
{
    return folderOut(askHost(mainWindow, HM_TEMP_FOLDER), buffer, size);
}

// Pictures lie in the folder "Bilder" of the data folder, one folder per
// company named like its file.
BOOL GetPicturePath(HWND mainWindow, char* buffer, int flag, size_t size)
{
    std::string data = withoutTrailingSeparator(askHost(mainWindow, HM_DATA_FOLDER));
    // Without this check a missing data folder would turn into "/Bilder" at the root.
    if (data.empty())
        return folderOut("", buffer, size);
    std::string path = data + "/Bilder";
    std::string company = companyPathOf(mainWindow);
    // With data folder "/d" and company file "/c/Muster.db", flag 0 gives "/d/Bilder/Muster".
    // Another flag, or no company, gives "/d/Bilder".
    if (flag == 0 && !company.empty())
        path += "/" + fileStem(company);
    return folderOut(path, buffer, size);
}

// The HTML pages lie in the folder "html" of the application folder.
BOOL GetPagePath(HWND mainWindow, char* buffer, size_t size)
{
    std::string app = withoutTrailingSeparator(askHost(mainWindow, HM_APP_FOLDER));
    if (app.empty())
        return folderOut("", buffer, size);
    // Unlike the other folders this one ends with a separator, so it bypasses folderOut, which
    // would strip it.
    return copyWholeText(buffer, size, app + "/html/");
}
