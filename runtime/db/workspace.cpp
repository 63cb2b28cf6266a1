#include "db/workspace.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "db/db.h"
#include "db/page_cache_block.h"
#include "db/pg_connection.h"
#include "db/server_company.h"
#include "db/text.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "win/window.h"
#include "wux/wux.h"

namespace fs = std::filesystem;

namespace qvx::db {

namespace {

constexpr char kWorkspaceProp[] = "QVXDb.Workspace";
constexpr size_t kProtocolLineMax = 1199;  // what the protocol import reads of a line

struct Registry {
    std::recursive_mutex mutex;
    std::map<HWND, std::unique_ptr<Workspace>> workspaces;
    std::map<std::string, std::weak_ptr<SqlBackend>> connections;
};

Registry& registry()
{
    static Registry r;
    return r;
}

// Raised whenever a window's state is replaced or forgotten.
std::atomic<std::uint64_t> g_statesChanged{0};

// The window of the last look-up on this thread and its state. Record calls
// ask for the same window again and again, and the full look-up takes two
// locks of the window table and one of the registry; the kept answer holds
// while no window was destroyed and no state replaced since.
struct LastLookup {
    HWND window = nullptr;
    Workspace* ws = nullptr;
    std::uint64_t windowsDestroyed = 0;
    std::uint64_t statesChanged = 0;
};
thread_local LastLookup t_last;

// A protocol field: no tabs or line breaks inside, valid UTF-8 only, so that
// no scrambled byte can become a line feed or a zero.
std::string protocolField(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        size_t n = utf8Next(text, i, cp);
        bool invalid = n == 1 && static_cast<unsigned char>(text[i]) >= 0x80;
        if (invalid || (cp >= 0x80000 && cp <= 0xBFFFF)) out += '?';
        else if (cp == '\t' || cp == '\n' || cp == '\r') out += ' ';
        else out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

Workspace* workspaceOf(HWND window)
{
    const std::uint64_t destroyed = WindowsDestroyed();
    const std::uint64_t changed = g_statesChanged.load(std::memory_order_acquire);
    if (t_last.ws && t_last.window == window && t_last.windowsDestroyed == destroyed && t_last.statesChanged == changed)
        return t_last.ws;
    HWND top = nullptr;
    if (window) {
        top = GetTopLevelWindow(window);
        if (!top) return nullptr;
    }
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto& slot = r.workspaces[top];
    // A new window at the address of a destroyed one gets a state of its own.
    if (!slot || (top && GetProp(top, kWorkspaceProp) != slot.get())) {
        if (slot) ++g_statesChanged;
        slot = std::make_unique<Workspace>();
        slot->window = top;
        if (top) SetProp(top, kWorkspaceProp, slot.get());
    }
    t_last = {window, slot.get(), destroyed, changed};
    return slot.get();
}

Workspace* transactionOwner(const SqlBackend& c)
{
    if (!c.txOwner) return nullptr;
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    for (auto& [window, ws] : r.workspaces)
        if (ws.get() == c.txOwner) return ws.get();
    return nullptr;
}

void forgetWorkspace(HWND window)
{
    HWND top = window ? GetTopLevelWindow(window) : nullptr;
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (top) RemoveProp(top, kWorkspaceProp);
    r.workspaces.erase(top);
    ++g_statesChanged;
}

std::shared_ptr<Connection> sharedConnection(const std::string& path, bool create)
{
    std::string existing = findExistingFile(path);
    std::string key = canonicalPath(existing.empty() ? path : existing);
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (auto c = std::dynamic_pointer_cast<Connection>(r.connections[key].lock())) return c;
    auto c = Connection::open(existing.empty() ? path : existing, create);
    r.connections[key] = c;
    return c;
}

std::shared_ptr<SqlBackend> companyConnection(const std::string& path, bool create)
{
    if (!isServerCompanyFile(path)) return sharedConnection(path, create);
    std::string error;
    std::optional<ServerDatabase> db = readServerCompanyFile(path, &error);
    if (!db) throw DbError(DBERR_OPEN, error);
    const std::string key = "server:" + db->host + "\n" + db->port + "\n" + db->database + "\n" + db->user;
    auto& r = registry();
    {
        std::lock_guard lock(r.mutex);
        if (auto c = r.connections[key].lock()) return c;
    }
    // Opened without the lock: the password prompt may run a dialog, whose
    // event loop may reach the registry.
    std::shared_ptr<SqlBackend> c = PgConnection::open(*db, passwordPrompt(), true);
    std::lock_guard lock(r.mutex);
    if (auto other = r.connections[key].lock()) return other;
    r.connections[key] = c;
    return c;
}

DbPasswordPrompt& passwordPrompt()
{
    static DbPasswordPrompt prompt;
    return prompt;
}

std::shared_ptr<Connection> globalOf(Workspace& ws)
{
    if (ws.global) return ws.global;
    char folder[4096];
    if (!GetDataPath(ws.window, folder, sizeof folder) || !folder[0])
        throw DbError(DBERR_OPEN, "Kein Datenverzeichnis für die globale Datenbank");
    fs::path file = fs::path(folder) / "Global.qvx";
    std::string existing = findExistingFile(file.string());
    // Opened at every start; the long runs read the company.
    WithoutPageCacheBlock small;
    ws.global = sharedConnection(existing.empty() ? file.string() : existing, true);
    return ws.global;
}

std::shared_ptr<SqlBackend> companyOf(Workspace& ws)
{
    if (!ws.company) throw DbError(DBERR_OPEN, "Kein Mandant geöffnet");
    return ws.company;
}

void useConnection(Workspace* ws, SqlBackend& c, bool write)
{
    if (write || (ws && ws->depth > c.txLevels)) c.endReadSnapshot();
    if (c.txOwner && c.txOwner != ws) {
        if (write) throw DbError(DBERR_LOCKED, "Die Datenbank ist in der Transaktion eines anderen Fensters");
        return;
    }
    if (ws && ws->depth > c.txLevels) {
        if (c.txLevels == 0) {
            c.keptNumbers.clear();
            c.beginWrite();
            c.txOwner = ws;
            c.txLevels = 1;
            // The workspace holds the connection until its transaction ends.
            ws->joined.push_back(c.shared_from_this());
        }
        while (c.txLevels < ws->depth) {
            c.keptNumbers.beginLevel();
            c.execKept("SAVEPOINT qvx_level" + std::to_string(++c.txLevels));
        }
    }
    if (write) c.touch();
}

void noteFailure(Workspace* ws, const char* function, int code, const std::string& message)
{
    LogMsg(-1, "Datenbank: %s: Fehler %d: %s", function, code, message.c_str());
    if (!ws) return;
    ws->errorCode = code;
    ws->errorFunction = function;
    ws->errorMessage = message;
}

bool writeProtocolLine(Workspace& ws, const std::string& record, const std::string& action, const std::string& text)
{
    if (!ws.company || ws.companyFile.empty()) return false;
    fs::path file = fs::path(ws.companyFile).replace_extension(".Log");
    tagKDATE date;
    tagKTIME time;
    GetCurDate(&date);
    GetCurTime(&time);
    char dateText[DATE_TEXT_SIZE], timeText[TIME_TEXT_SIZE], participant[260];
    DateToStr(&date, dateText);
    TimeToStr(&time, timeText);
    if (!GetTeilnehmerName(ws.window, participant, sizeof participant)) participant[0] = 0;
    std::string line = std::string(dateText) + '\t' + timeText + '\t' + protocolField(record) + '\t' +
                       protocolField(action) + '\t' + protocolField(participant) + '\t' + protocolField(text);
    line = std::string(qvx::utf8Cut(line, kProtocolLineMax));
    for (char& c : line) c = static_cast<char>(static_cast<unsigned char>(c) ^ kProtoXorMask);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace qvx::db

namespace qvx {

void dbSetPasswordPrompt(DbPasswordPrompt prompt) { db::passwordPrompt() = std::move(prompt); }

std::string ProtoDecodeLine(std::string_view scrambled)
{
    std::string out(scrambled);
    for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) ^ kProtoXorMask);
    return out;
}

}  // namespace qvx
