/*
 * Answers the messages by which modules question their host program, and ties the answering object
 * to a window. SetWindowHost stores the object as a window property and puts a handler in front of
 * the existing one; for each message the handler looks the object up, passes host messages to
 * HostAnswer and leaves the rest to the earlier handler. A module table is handed over as
 * allocated memory, which stays registered in a process-wide set until the matching free message
 * returns it.
 */
#include "win/host.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>

#include "win/text.h"
#include "win/window.h"

namespace {

constexpr const char* HOST_PROP = "QvxHost";

// Blocks handed out by message 1395 until 1396 gives them back.
struct Blocks {
    std::mutex mutex;
    std::set<std::uint8_t*> outstanding;
};

Blocks& blocks()
{
    // One set serves all windows, so a block can be given back through another window than the one
    // that handed it out.
    static Blocks b;
    return b;
}

LRESULT answerText(LPARAM buffer, std::size_t size, const std::string& text)
{
    return static_cast<LRESULT>(qvx::copyText(reinterpret_cast<void*>(buffer), size, text));
}

void putU16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Display name and right names of one module at the start of a block.
void putModule(std::vector<std::uint8_t>& b, const HostModule& m)
{
    using namespace hostblock;
    // Expects a zeroed block of at least MODULE_SIZE bytes, as unused names are not written. The
    // last of the 16 names starts at 75 + 15 * 33 = 570 and ends at 603, just where a table block
    // keeps its count; further names are dropped.
    qvx::copyText(b.data() + DISPLAY_NAME, RIGHT_NAMES - DISPLAY_NAME, m.displayName);
    for (std::size_t i = 0; i < m.rightNames.size() && i < RIGHT_COUNT; ++i)
        qvx::copyText(b.data() + RIGHT_NAMES + i * RIGHT_NAME_SIZE, RIGHT_NAME_SIZE, m.rightNames[i]);
}

std::vector<HostModule> rightsModules(IHost& host)
{
    std::vector<HostModule> out;
    for (auto& m : host.modules())
        if (m.carriesRights()) out.push_back(m);
    return out;
}

LRESULT handOut(std::vector<std::uint8_t> block)
{
    if (block.empty()) return 0;
    // The caller keeps a bare pointer that must outlive the vector, so the bytes are copied to the
    // heap until takeBack frees them.
    auto* p = new std::uint8_t[block.size()];
    std::memcpy(p, block.data(), block.size());
    auto& b = blocks();
    std::lock_guard lock(b.mutex);
    b.outstanding.insert(p);
    return reinterpret_cast<LRESULT>(p);
}

// The set decides what is deleted: null, a foreign pointer or a second return is not found and
// does not reach delete.
LRESULT takeBack(LPARAM lParam)
{
    auto* p = reinterpret_cast<std::uint8_t*>(lParam);
    auto& b = blocks();
    std::lock_guard lock(b.mutex);
    if (!b.outstanding.erase(p)) return 0;  // not ours, or given back already
    delete[] p;
    return 1;
}

// Must name the same messages as the switch in HostAnswer. The separate test is needed because 0
// can be a real answer and so cannot show that a message was not handled.
bool isHostMessage(UINT msg)
{
    switch (msg) {
    case HM_COMPANY_FILE: case HM_COMPANY_NAME: case HM_PARTICIPANT_NAME:
    case HM_DATA_FOLDER: case HM_APP_FOLDER: case HM_TEMP_FOLDER: case HM_PRINT_FLAGS:
    case HM_VARIANT_CODE: case HM_INSTALL_DATE: case HM_MODULE_TABLE:
    case HM_FREE_MODULE_TABLE: case HM_MODULE_INSTALLED: case HM_START_MODULE:
    case HM_PRODUCT_NAME: case HM_APP_TITLE: case HM_COMPANY_FORMS: case HM_GLOBAL_FORMS:
    case HM_DB_PASSWORD: case HM_PHONE_EVENT: case HM_FIRST_START_DONE: case HM_CLOSE_ALL:
        return true;
    default:
        return false;
    }
}

}  // namespace

std::vector<std::uint8_t> HostModuleBlock(IHost& host, int number)
{
    using namespace hostblock;
    if (number == -1) {
        auto all = host.modules();
        // The count field has 16 bits, so the list is cut to fit. Three modules give 605 + 3 * 217
        // = 1256 bytes. Modules without rights are listed too, so a position in this table is not
        // a module number.
        std::size_t count = std::min<std::size_t>(all.size(), 0xFFFF);
        std::vector<std::uint8_t> b(ENTRIES + count * ENTRY_SIZE, 0);
        // The head of the table block describes the application itself.
        putModule(b, host.application());
        putU16(b, COUNT, static_cast<std::uint16_t>(count));
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t at = ENTRIES + i * ENTRY_SIZE;
            qvx::copyText(b.data() + at, ENTRY_NAME_SIZE, all[i].name);
            putU16(b, at + ENTRY_KIND, all[i].kind);
        }
        return b;
    }
    // Module numbers index the rights words: 0 the application, n + 1 the
    // n-th module that carries rights.
    if (number < 0) return {};
    HostModule m;
    if (number == 0) {
        m = host.application();
    } else {
        // With modules of kinds 1, 2 and 6, number 1 is the second module, 2 the third, and 3
        // gives an empty block.
        auto mods = rightsModules(host);
        if (static_cast<std::size_t>(number) > mods.size()) return {};
        m = mods[number - 1];
    }
    std::vector<std::uint8_t> b(MODULE_SIZE, 0);
    putModule(b, m);
    return b;
}

LRESULT HostAnswer(IHost& host, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case HM_COMPANY_FILE: return answerText(lParam, HOST_TEXT_BUFFER, host.companyFile());
    case HM_COMPANY_NAME: return answerText(lParam, HOST_TEXT_BUFFER, host.companyName());
    case HM_PARTICIPANT_NAME: return answerText(lParam, HOST_TEXT_BUFFER, host.participantName());
    case HM_DATA_FOLDER: return answerText(lParam, HOST_TEXT_BUFFER, host.dataFolder());
    case HM_APP_FOLDER: return answerText(lParam, HOST_TEXT_BUFFER, host.appFolder());
    case HM_TEMP_FOLDER: return answerText(lParam, HOST_TEXT_BUFFER, host.tempFolder());
    case HM_PRODUCT_NAME: return answerText(lParam, HOST_TEXT_BUFFER, host.productName());
    case HM_APP_TITLE: return answerText(lParam, HOST_TEXT_BUFFER, host.appTitle());
    case HM_GLOBAL_FORMS: return answerText(lParam, HOST_TEXT_BUFFER, host.globalFormLibrary());
    case HM_COMPANY_FORMS: {
        std::string path = host.companyFormLibrary();
        // Without a library the optional name buffer is left untouched.
        if (path.empty()) return answerText(lParam, HOST_TEXT_BUFFER, path);
        if (wParam) qvx::copyText(reinterpret_cast<void*>(wParam), HOST_TEXT_BUFFER, host.companyName());
        return answerText(lParam, HOST_TEXT_BUFFER, path);
    }
    case HM_PRINT_FLAGS:
        if (!lParam) return 0;
        *reinterpret_cast<DWORD*>(lParam) = host.printFlags();
        return 1;
    case HM_VARIANT_CODE: return answerText(lParam, wParam, host.variantCode());
    // Eight characters and the terminator need 9 bytes; a larger size from the caller is lowered
    // to that, a smaller one kept.
    case HM_INSTALL_DATE: return answerText(lParam, std::min<WPARAM>(wParam, 9), host.installDate());
    case HM_MODULE_TABLE:
        // wParam is unsigned; the cast through the signed LPARAM turns a sent -1 back into -1,
        // which asks for the table block.
        return handOut(HostModuleBlock(host, static_cast<int>(static_cast<LPARAM>(wParam))));
    case HM_FREE_MODULE_TABLE: return takeBack(lParam);
    case HM_MODULE_INSTALLED:
        return lParam && host.isModuleInstalled(reinterpret_cast<const char*>(lParam)) ? 1 : 0;
    case HM_START_MODULE: host.openStartModule(static_cast<char>(lParam)); return 1;
    case HM_DB_PASSWORD: host.askDatabasePassword(); return 1;
    case HM_PHONE_EVENT: host.phoneEvent(lParam); return 1;
    case HM_FIRST_START_DONE: host.firstStartComplete(); return 1;
    case HM_CLOSE_ALL: return host.closeAllModules() ? 1 : 0;
    default: return 0;
    }
}

BOOL SetWindowHost(HWND hwnd, IHost* host)
{
    if (!IsWindow(hwnd)) return FALSE;
    if (!host) {
        RemoveProp(hwnd, HOST_PROP);
        return TRUE;
    }
    // Must be read before SetProp, which makes the property non-null. If a host was already set,
    // only the pointer is exchanged and no second handler is added.
    bool installed = GetProp(hwnd, HOST_PROP) != nullptr;
    SetProp(hwnd, HOST_PROP, host);
    if (installed) return TRUE;
    // Chain to the handler installed before; the host is read at each call so
    // that it can be replaced or removed.
    WNDPROC before = GetWindowProc(hwnd);
    SetWindowProc(hwnd, [before](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        auto* current = static_cast<IHost*>(GetProp(h, HOST_PROP));
        if (current && isHostMessage(m)) return HostAnswer(*current, m, w, l);
        return before ? before(h, m, w, l) : 0;
    });
    return TRUE;
}

IHost* GetWindowHost(HWND hwnd)
{
    // The search starts at the window itself, so its own host goes before that of a parent.
    for (HWND w = hwnd; w; w = GetParent(w))
        if (auto* host = static_cast<IHost*>(GetProp(w, HOST_PROP))) return host;
    return nullptr;
}

bool HeadlessHost::isModuleInstalled(std::string_view shortName)
{
    return std::any_of(installed.begin(), installed.end(),
                       [&](const std::string& n) { return qvx::equalNoCaseAscii(n, shortName); });
}

void HeadlessHost::participantChanged(long number, const std::string& name)
{
    // Without a positive number the name is cleared, whatever name came with the call.
    participant = number > 0 ? name : std::string();
}

// The settings key of a company is its unique id, else its short name.
void HeadlessHost::companyChanged(const std::string& path, const std::string& name, const std::string& uuid)
{
    bool open = !path.empty();
    company_file = path;
    company_name = open ? name : std::string();
    // An open company with name "A" gets the key "A" if uuid is empty and "u1" if uuid is "u1";
    // with an empty path the key is empty whatever else was passed.
    company_key = !open ? std::string() : uuid.empty() ? name : uuid;
}
