#include "db/connection.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "db/page_cache_block.h"
#include "db/sql_functions.h"
#include "db/wal_writes.h"
#include "utils/strings.h"
#include "win/text.h"

namespace fs = std::filesystem;

namespace qvx::db {

namespace {

// A connection is used by one thread at a time (the window's), so SQLite
// need not lock its mutex on every call (stepping, reading a column).
constexpr int kOneThread = SQLITE_OPEN_NOMUTEX;

// How long a statement waits for another workstation's write transaction:
// as long as a person would wait for a save, in steps growing to 100 ms.
constexpr int kBusyWaitMs = 60000;
constexpr int kBusyStepMaxMs = 100;

int& busyWaitLimit()
{
    static int limit = kBusyWaitMs;
    return limit;
}

std::function<void(int)>& busyHook()
{
    static std::function<void(int)> hook;
    return hook;
}

// SQLite's busy handler: count is 0 at the first call of each wait.
int waitWhileBusy(void*, int count)
{
    using Clock = std::chrono::steady_clock;
    static thread_local Clock::time_point since;
    if (count == 0) since = Clock::now();
    auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
    if (waited >= busyWaitLimit()) return 0;
    if (busyHook()) busyHook()(static_cast<int>(waited));
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(10 * (count + 1), kBusyStepMaxMs)));
    return 1;
}

const char* const kBusyText =
    "Die Datenbank wird gerade von einem anderen Arbeitsplatz benutzt; bitte später noch einmal versuchen";

[[noreturn]] void throwSqlite(sqlite3* db, int rc, const std::string& context)
{
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if ((rc & 0xFF) == SQLITE_BUSY) msg = kBusyText;
    throw DbError(errorCodeOf(rc), msg + (context.empty() ? "" : " (" + context + ")"));
}


// Binds the parameters of the statement's IN clauses and looks up columns for
// the translator.
class ConnectionResolver : public JetResolver {
public:
    ConnectionResolver(Connection& c, const std::vector<SqlValue>& params) : m_c(c), m_params(params) {}
    std::string attachSchema(const JetForeignFile& file) override
    {
        std::string path = file.path;
        if (file.param) {
            if (file.param > static_cast<int>(m_params.size()) || m_params[file.param - 1].kind() != SqlValue::Kind::Text)
                throw DbError(DBERR_ARG, "Parameter " + std::to_string(file.param) + " nennt keine Datei");
            path = m_params[file.param - 1].text();
        }
        return m_c.attach(path);
    }
    bool tableHasColumn(const std::string& schema, const std::string& table, const std::string& column) override
    {
        for (const std::string& c : m_c.columnsOf(schema, table))
            if (compareNoCase(c, column) == 0) return true;
        return false;
    }

private:
    Connection& m_c;
    const std::vector<SqlValue>& m_params;
};

// Stops a translation at the first question to the database: what the
// translator makes without asking depends on the text alone and may be kept.
struct NeedsDatabase {};
class ProbeResolver : public JetResolver {
public:
    std::string attachSchema(const JetForeignFile&) override { throw NeedsDatabase{}; }
    bool tableHasColumn(const std::string&, const std::string&, const std::string&) override { throw NeedsDatabase{}; }
};

// SQLite's own page cache, of which only the making, the sizing and the
// end of a cache pass through ours (every other call goes straight to
// SQLite's). A cache made while WithoutPageCacheBlock is in force on the
// thread is held below three pages while it has none, so that SQLite takes
// its first page alone instead of making the block; once a page is in,
// the next size (the schema's, then ours in configure) is set as asked. A
// new database file has no page before the end of its opening: the guard
// then gives its cache the size last asked for.
sqlite3_pcache_methods2 g_sqlitePageCache;
thread_local bool t_withoutBlock = false;
thread_local sqlite3_pcache* t_cacheWithoutBlock = nullptr;
thread_local int t_pagesAsked = 0;

sqlite3_pcache* createPageCache(int pageSize, int extraSize, int purgeable)
{
    sqlite3_pcache* cache = g_sqlitePageCache.xCreate(pageSize, extraSize, purgeable);
    if (t_withoutBlock) t_cacheWithoutBlock = cache;
    return cache;
}

void setPageCacheSize(sqlite3_pcache* cache, int pages)
{
    if (cache == t_cacheWithoutBlock) {
        if (g_sqlitePageCache.xPagecount(cache) == 0) {
            t_pagesAsked = pages;
            pages = std::min(pages, 2);
        } else {
            t_cacheWithoutBlock = nullptr;
        }
    }
    g_sqlitePageCache.xCachesize(cache, pages);
}

void destroyPageCache(sqlite3_pcache* cache)
{
    if (cache == t_cacheWithoutBlock) t_cacheWithoutBlock = nullptr;
    g_sqlitePageCache.xDestroy(cache);
}

// Sets SQLite's process-wide settings once, before SQLite's first use in
// the process (afterwards SQLite refuses them and its defaults stay). No
// memory statistics: nothing reads them, and keeping them takes a
// process-wide mutex on every allocation SQLite makes.
void configureSqlite()
{
    static const bool done = [] {
        sqlite3_config(SQLITE_CONFIG_GETPCACHE2, &g_sqlitePageCache);
        sqlite3_pcache_methods2 ours = g_sqlitePageCache;
        ours.xCreate = createPageCache;
        ours.xCachesize = setPageCacheSize;
        ours.xDestroy = destroyPageCache;
        sqlite3_config(SQLITE_CONFIG_PCACHE2, &ours);
        sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, kStatementJournalBytes);
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        // No buffer of ours: each connection's cache makes its block itself
        // (a negative count is KiB).
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, -kPageCacheBlockKiB);
        return true;
    }();
    (void)done;
}

const std::string kMainSchemaVersion = "PRAGMA main.schema_version";

// Schemas whose column lists are kept: their version tells of every change.
bool keepsColumns(const std::string& schema) { return schema == "main" || schema == "temp"; }

}  // namespace

WithoutPageCacheBlock::WithoutPageCacheBlock() : outer_(t_withoutBlock) { t_withoutBlock = true; }

WithoutPageCacheBlock::~WithoutPageCacheBlock()
{
    t_withoutBlock = outer_;
    if (outer_ || !t_cacheWithoutBlock) return;
    sqlite3_pcache* cache = std::exchange(t_cacheWithoutBlock, nullptr);
    g_sqlitePageCache.xCachesize(cache, t_pagesAsked);
}

std::string canonicalPath(const std::string& path)
{
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::path(path), ec);
    return ec ? path : p.string();
}

void waitForOtherWorkstation(const std::function<bool()>& attempt, const std::string& context)
{
    for (int count = 0; !attempt(); ++count)
        if (!waitWhileBusy(nullptr, count)) throw DbError(DBERR_LOCKED, std::string(kBusyText) + " (" + context + ")");
}

int errorCodeOf(int rc)
{
    switch (rc & 0xFF) {
    case SQLITE_OK: return DBERR_NONE;
    case SQLITE_CONSTRAINT:
        return (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) ? DBERR_DUPLICATE : DBERR_SQL;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DBERR_LOCKED;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return DBERR_CORRUPT;
    case SQLITE_CANTOPEN: return DBERR_OPEN;
    case SQLITE_READONLY: return DBERR_READONLY;
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_PROTOCOL: return DBERR_IO;
    default: return DBERR_SQL;
    }
}

std::optional<std::string> readFileHead(const std::string& path, int bytes)
{
    configureSqlite();
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    std::string full(static_cast<size_t>(vfs->mxPathname) + 1, '\0');
    if (vfs->xFullPathname(vfs, path.c_str(), vfs->mxPathname + 1, full.data()) != SQLITE_OK) return std::nullopt;
    // SQLite's layer keeps a descriptor it closes open while the process
    // holds locks on the file, and closes it with the last of them.
    std::vector<std::byte> space(static_cast<size_t>(vfs->szOsFile));
    auto* file = reinterpret_cast<sqlite3_file*>(space.data());
    int flags = 0;
    if (vfs->xOpen(vfs, full.c_str(), file, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &flags) != SQLITE_OK) {
        if (file->pMethods) file->pMethods->xClose(file);
        return std::nullopt;
    }
    sqlite3_int64 size = 0;
    std::optional<std::string> head;
    if (file->pMethods->xFileSize(file, &size) == SQLITE_OK) {
        head.emplace(static_cast<size_t>(std::min<sqlite3_int64>(size, bytes)), '\0');
        if (!head->empty() &&
            file->pMethods->xRead(file, head->data(), static_cast<int>(head->size()), 0) != SQLITE_OK)
            head.reset();
    }
    file->pMethods->xClose(file);
    return head;
}

std::string findExistingFile(const std::string& path)
{
    std::error_code ec;
    if (path.empty()) return {};
    if (fs::exists(path, ec)) return path;
    fs::path p(path), found = p.is_absolute() ? p.root_path() : fs::path(".");
    for (const fs::path& part : p.relative_path()) {
        fs::path exact = found / part;
        if (fs::exists(exact, ec)) {
            found = exact;
            continue;
        }
        bool hit = false;
        for (fs::directory_iterator it(found, ec), end; !ec && it != end; it.increment(ec)) {
            if (compareNoCase(it->path().filename().string(), part.string()) == 0) {
                found = it->path();
                hit = true;
                break;
            }
        }
        if (!hit) return {};
    }
    return p.is_absolute() ? found.string() : found.lexically_normal().string();
}

// ------------------------------------------------------------------ Stmt

Stmt& Stmt::operator=(Stmt&& o) noexcept
{
    if (this != &o) {
        sqlite3_finalize(m_stmt);
        m_stmt = std::exchange(o.m_stmt, nullptr);
        m_db = o.m_db;
        m_held = std::move(o.m_held);
        m_round = o.m_round;
        m_boundInRound = o.m_boundInRound;
        m_stepped = o.m_stepped;
        o.m_held.clear();
    }
    return *this;
}

Stmt::~Stmt() { sqlite3_finalize(m_stmt); }

Stmt::Stmt(sqlite3_stmt* stmt, sqlite3* db)
    : m_stmt(stmt), m_db(db), m_held(static_cast<std::size_t>(std::max(sqlite3_bind_parameter_count(stmt), 0)))
{
}

void Stmt::bindNewInteger(int i, std::int64_t value, Held* held)
{
    if (held) held->kind = Held::Kind::Unknown;  // until SQLite took the value
    const int rc = sqlite3_bind_int64(m_stmt, i, value);
    if (rc != SQLITE_OK) throwSqlite(m_db, rc, "Parameter " + std::to_string(i));
    if (held) {
        held->kind = Held::Kind::Integer;
        held->bits = value;
    }
}

void Stmt::bindNew(int i, const SqlValue& v, Held* held, Scalar next)
{
    if (v.kind() == SqlValue::Kind::Integer) return bindNewInteger(i, next.bits, held);
    if (held) held->kind = Held::Kind::Unknown;  // until SQLite took the value
    int rc = SQLITE_OK;
    switch (v.kind()) {
    case SqlValue::Kind::Null: rc = sqlite3_bind_null(m_stmt, i); break;
    case SqlValue::Kind::Integer: break;
    case SqlValue::Kind::Real: rc = sqlite3_bind_double(m_stmt, i, v.real()); break;
    case SqlValue::Kind::Text: {
        const std::string_view t = v.textView();
        rc = sqlite3_bind_text(m_stmt, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case SqlValue::Kind::Blob: {
        const std::string_view b = v.textView();
        rc = sqlite3_bind_blob(m_stmt, i, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK) throwSqlite(m_db, rc, "Parameter " + std::to_string(i));
    if (held) {
        held->kind = next.kind;
        held->bits = next.bits;
    }
}

void Stmt::bindText(int i, std::string_view t, Held* held)
{
    int rc = SQLITE_OK;
    if (!held) {
        // Out of range: SQLite refuses it.
        rc = sqlite3_bind_text(m_stmt, i, "", 0, SQLITE_STATIC);
    } else {
        // SQLite may still point at the held text until it is bound anew.
        held->kind = Held::Kind::Unknown;
        held->text.assign(t);
        rc = sqlite3_bind_text(m_stmt, i, held->text.data(), static_cast<int>(held->text.size()), SQLITE_STATIC);
    }
    if (rc != SQLITE_OK) throwSqlite(m_db, rc, "Parameter " + std::to_string(i));
    if (held) held->kind = Held::Kind::Text;
}

void Stmt::nullUnbound()
{
    for (std::size_t i = 0; i < m_held.size(); ++i) {
        Held& h = m_held[i];
        if (h.round == m_round || h.kind == Held::Kind::Null) continue;
        h.kind = Held::Kind::Unknown;
        const int rc = sqlite3_bind_null(m_stmt, static_cast<int>(i) + 1);
        if (rc != SQLITE_OK) throwSqlite(m_db, rc, "Parameter " + std::to_string(i + 1));
        h.kind = Held::Kind::Null;
    }
}

void Stmt::bindNumbered(const std::vector<SqlValue>& params)
{
    int n = sqlite3_bind_parameter_count(m_stmt);
    for (int i = 1; i <= n; ++i) {
        if (!sqlite3_bind_parameter_name(m_stmt, i)) continue;
        if (i > static_cast<int>(params.size()))
            throw DbError(DBERR_ARG, "Parameter " + std::to_string(i) + " fehlt");
        bind(i, params[i - 1]);
    }
}

bool Stmt::step()
{
    if (!m_stepped) {
        if (m_boundInRound < m_held.size()) nullUnbound();
        m_stepped = true;
    }
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    sqlite3_reset(m_stmt);
    throwSqlite(m_db, rc, {});
}

void Stmt::reset()
{
    sqlite3_reset(m_stmt);
    ++m_round;
    m_boundInRound = 0;
    m_stepped = false;
}

int Stmt::columnCount() const { return sqlite3_column_count(m_stmt); }

std::string Stmt::columnName(int i) const
{
    const char* n = sqlite3_column_name(m_stmt, i);
    return n ? n : "";
}

Stmt::Cell Stmt::cell(int i) const { return Cell(sqlite3_column_value(m_stmt, i)); }

SqlValue::Kind Stmt::Cell::kind() const
{
    switch (sqlite3_value_type(m_v)) {
    case SQLITE_INTEGER: return SqlValue::Kind::Integer;
    case SQLITE_FLOAT: return SqlValue::Kind::Real;
    case SQLITE_TEXT: return SqlValue::Kind::Text;
    case SQLITE_BLOB: return SqlValue::Kind::Blob;
    default: return SqlValue::Kind::Null;
    }
}

std::string_view Stmt::Cell::text() const
{
    const unsigned char* t = sqlite3_value_text(m_v);
    return {reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_value_bytes(m_v))};
}

std::int64_t Stmt::Cell::integer() const { return sqlite3_value_int64(m_v); }

SqlValue Stmt::Cell::value() const
{
    switch (sqlite3_value_type(m_v)) {
    case SQLITE_INTEGER: return SqlValue(static_cast<std::int64_t>(sqlite3_value_int64(m_v)));
    case SQLITE_FLOAT: return SqlValue(sqlite3_value_double(m_v));
    case SQLITE_TEXT: return SqlValue(std::string(text()));
    case SQLITE_BLOB: {
        const void* p = sqlite3_value_blob(m_v);
        return SqlValue::blob(std::string(static_cast<const char*>(p), static_cast<size_t>(sqlite3_value_bytes(m_v))));
    }
    default: return SqlValue();
    }
}

SqlValue Stmt::column(int i) const { return cell(i).value(); }

SqlValue::Kind Stmt::columnKind(int i) const { return cell(i).kind(); }

std::string_view Stmt::columnText(int i) const { return cell(i).text(); }

std::int64_t Stmt::columnInt(int i) const { return cell(i).integer(); }

// ------------------------------------------------------------ Connection

std::shared_ptr<Connection> Connection::open(const std::string& path, bool create, bool shareLock)
{
    std::string file = findExistingFile(path);
    const bool fresh = file.empty();
    if (fresh) {
        if (!create) throw DbError(DBERR_NOTFOUND, "Datenbankdatei nicht gefunden: " + path);
        file = path;
    }
    configureSqlite();
    std::shared_ptr<Connection> c(new Connection);
    c->m_path = canonicalPath(file);
    // A file we may not write (a template shipped read-only) is read as it is.
    bool readOnly = !create && (::access(file.c_str(), W_OK) != 0 ||
                                ::access(fs::path(c->m_path).parent_path().c_str(), W_OK) != 0);
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0)) |
                SQLITE_OPEN_NOFOLLOW | kOneThread;
    int rc = sqlite3_open_v2(file.c_str(), &c->m_db, flags, WalGatheringVfs());
    if (rc != SQLITE_OK) throwSqlite(c->m_db, rc, file);
    c->configure(readOnly);
    if (fresh) c->exec("PRAGMA application_id = " + std::to_string(kApplicationId));
    if (shareLock) {
        c->m_lockFd = ::open(c->lockFilePath().c_str(), readOnly ? O_RDONLY | O_CLOEXEC : O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (c->m_lockFd < 0 && !readOnly) throw DbError(DBERR_IO, "Sperrdatei nicht anlegbar: " + c->lockFilePath());
        if (c->m_lockFd >= 0 && flock(c->m_lockFd, LOCK_SH | LOCK_NB) != 0)
            throw DbError(DBERR_LOCKED, "Datenbank wird an einem anderen Arbeitsplatz exklusiv benutzt: " + file);
        if (!readOnly) c->noteUser();
    }
    return c;
}

namespace {

// Who has the database open is kept in the lock file: slot i holds the
// user's text at i * kUserSlotBytes, and the byte kUserLockBase + i is
// locked (an open-file-description lock, given up when the connection's
// descriptor closes, also when its process is killed) while the slot is in
// use. Row locks lie below kUserLockBase.
constexpr int kUserSlots = 256;
constexpr off_t kUserSlotBytes = 128;
constexpr off_t kUserLockBase = 0x4000000000000000LL;

struct flock userLock(short type, int slot)
{
    struct flock fl{};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = kUserLockBase + slot;
    fl.l_len = 1;
    return fl;
}

std::string thisUser()
{
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    const char* user = std::getenv("USER");
    std::string text = std::string("Rechner ") + host + ", Benutzer " + (user && *user ? user : std::to_string(geteuid()));
    return text.substr(0, kUserSlotBytes - 1);
}

}  // namespace

void Connection::noteUser()
{
    for (int slot = 0; slot < kUserSlots; ++slot) {
        struct flock fl = userLock(F_WRLCK, slot);
        if (fcntl(m_lockFd, F_OFD_SETLK, &fl) != 0) continue;
        std::string text = thisUser();
        text.resize(kUserSlotBytes, '\0');
        if (pwrite(m_lockFd, text.data(), text.size(), slot * kUserSlotBytes) == kUserSlotBytes) m_userSlot = slot;
        return;
    }
}

std::vector<std::string> Connection::otherUsers()
{
    std::vector<std::string> users;
    if (m_lockFd < 0) return users;
    for (int slot = 0; slot < kUserSlots; ++slot) {
        if (slot == m_userSlot) continue;
        struct flock fl = userLock(F_WRLCK, slot);
        if (fcntl(m_lockFd, F_OFD_GETLK, &fl) != 0 || fl.l_type == F_UNLCK) continue;
        char text[kUserSlotBytes] = {};
        const ssize_t n = pread(m_lockFd, text, sizeof text - 1, slot * kUserSlotBytes);
        users.push_back(n > 0 && text[0] ? std::string(text) : "unbekannt");
    }
    return users;
}

std::string Connection::lockFilePath() const { return m_path.empty() ? std::string() : m_path + ".lck"; }

bool Connection::lockExclusive()
{
    if (m_lockFd < 0) return true;
    if (flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
        // A failed conversion may have given up the shared lock: take it again.
        flock(m_lockFd, LOCK_SH | LOCK_NB);
        return false;
    }
    m_exclusive = true;
    return true;
}

void Connection::lockShared()
{
    if (m_lockFd >= 0) flock(m_lockFd, LOCK_SH | LOCK_NB);
    m_exclusive = false;
}

std::shared_ptr<Connection> Connection::openMemory()
{
    configureSqlite();
    std::shared_ptr<Connection> c(new Connection);
    int rc = sqlite3_open_v2(":memory:", &c->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kOneThread, nullptr);
    if (rc != SQLITE_OK) throwSqlite(c->m_db, rc, ":memory:");
    c->configure(true);
    return c;
}

void Connection::configure(bool keepJournal)
{
    sqlite3_extended_result_codes(m_db, 1);
    // A double-quoted name that names no column must fail, not turn into a
    // string literal: a misspelt column would otherwise read its own name.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, static_cast<int*>(nullptr));
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, static_cast<int*>(nullptr));
    std::string error;
    if (!registerSqlFunctions(m_db, error)) throw DbError(DBERR_OPEN, error);
    sqlite3_busy_handler(m_db, waitWhileBusy, nullptr);
    sqlite3_update_hook(m_db, noteRowChange, this);
    // Running numbers are kept only inside one write transaction: also one
    // that SQLite rolls back of its own (a full disk, an I/O failure) ends
    // them.
    sqlite3_commit_hook(m_db, endOfTransaction, this);
    sqlite3_rollback_hook(m_db, [](void* self) { endOfTransaction(self); }, this);
    // Reading the schema tells a database from any other file.
    exec("SELECT count(*) FROM sqlite_schema");
    if (!keepJournal) {
        Stmt wal = prepare("PRAGMA journal_mode=WAL");
        if (!wal.step() || compareNoCase(wal.column(0).text(), "wal") != 0)
            throw DbError(DBERR_OPEN, "WAL-Modus nicht möglich: " + m_path);
    }
    if (!keepJournal) {
        exec("PRAGMA synchronous=FULL");
        // In place of SQLite's own copy after a commit (wal_autocheckpoint).
        if (!m_path.empty()) m_walCopier = std::make_unique<WalCopier>(m_path);
        sqlite3_wal_hook(m_db, walCommitted, this);
    }
    exec("PRAGMA foreign_keys=OFF");
    if (!m_path.empty()) {
        // A negative cache_size counts KiB instead of pages.
        exec("PRAGMA cache_size=-" + std::to_string(kPageCacheKiB));
        exec("PRAGMA mmap_size=" + std::to_string(kMmapBytes));
    }
}

int Connection::walCommitted(void* self, sqlite3* db, const char* schema, int frames)
{
    Connection* c = static_cast<Connection*>(self);
    const bool main = std::strcmp(schema, "main") == 0;
    if (main && frames < c->m_walCopyAskedAt) c->m_walCopyAskedAt = 0;  // the WAL started anew
    if (frames < kWalCheckpointPages) return SQLITE_OK;
    WalCopier* copier = main ? c->m_walCopier.get() : nullptr;
    if (copier && frames < kWalCopyOnCommitPages) {
        // A copy for every kWalCheckpointPages frames added, not for every
        // commit: a page that handle after handle changes is copied once
        // for them all.
        if (frames - c->m_walCopyAskedAt < kWalCheckpointPages) return SQLITE_OK;
        if (copier->request()) {
            c->m_walCopyAskedAt = frames;
            return SQLITE_OK;
        }
    }
    // As SQLite's own copy after a commit: a failed copy leaves the frames
    // in the WAL and does not fail the commit.
    std::unique_lock<std::mutex> quiet;
    if (copier) quiet = copier->quiet();
    sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}

Connection::~Connection()
{
    m_walCopier.reset();
    m_snapshotStatement = Stmt();
    m_jetStatements.clear();
    m_rowStatements.clear();
    m_cache.clear();
    sqlite3_close_v2(m_db);
    if (m_lockFd >= 0) ::close(m_lockFd);
}

void Connection::execAloneOnWal(const std::string& sql)
{
    std::unique_lock<std::mutex> quiet;
    if (m_walCopier) quiet = m_walCopier->quiet();
    exec(sql);
}

void Connection::exec(const std::string& sql)
{
    char* msg = nullptr;
    int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        std::string text = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        // Another workstation's transaction outlasted the wait: said in words
        // the user reads (the statement, a transaction's begin, tells nothing).
        if ((rc & 0xFF) == SQLITE_BUSY) throw DbError(errorCodeOf(rc), kBusyText);
        throw DbError(errorCodeOf(rc), text + " (" + sql + ")");
    }
}

void Connection::execQuietly(const std::string& sql) noexcept
{
    sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr);
}

void Connection::execKept(const std::string& sql)
{
    Stmt& s = cached(sql);
    s.step();
    s.reset();
}

bool Connection::beginReadSnapshot()
{
    if (txOwner || inTransaction()) return false;
    // The snapshot is the read transaction of one statement left active:
    // reading the main schema's version begins it, the statements run
    // meanwhile share it, and resetting the statement ends it. One statement
    // instead of BEGIN, the version read and COMMIT.
    if (!m_snapshotStatement) m_snapshotStatement = prepare(kMainSchemaVersion);
    try {
        if (!m_snapshotStatement.step()) {
            m_snapshotStatement.reset();
            return false;
        }
    } catch (const DbError&) {
        // No snapshot: the reads meet the failure themselves and report it.
        return false;
    }
    m_readSnapshot = true;
    ++m_snapshots;
    noteSchemaVersion("main", m_snapshotStatement.columnInt(0));
    m_mainSchemaReadIn = m_snapshots;
    m_schemaReadAtWrites = m_writesEnded;
    return true;
}

void Connection::endReadSnapshot()
{
    if (!m_readSnapshot) return;
    m_readSnapshot = false;
    // Nothing was written under the statement (a write ends the snapshot
    // first): its reset gives up the read lock, unless another statement
    // still reads.
    m_snapshotStatement.reset();
}

std::uint64_t Connection::dataVersion()
{
    Stmt& s = cached("PRAGMA data_version");
    const std::uint64_t version = s.step() ? static_cast<std::uint64_t>(s.columnInt(0)) : 0;
    s.reset();
    return version;
}

std::uint64_t Connection::schemaVersion()
{
    Stmt& s = cached(kMainSchemaVersion);
    const std::uint64_t version = s.step() ? static_cast<std::uint64_t>(s.columnInt(0)) : 0;
    s.reset();
    return version;
}

Stmt Connection::prepare(const std::string& sql)
{
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(m_db, sql.c_str(), static_cast<int>(sql.size()), &s, nullptr);
    if (rc != SQLITE_OK) throwSqlite(m_db, rc, sql);
    return Stmt(s, m_db);
}

std::unique_ptr<SqlStatement> Connection::prepareStatement(const std::string& sql)
{
    return std::make_unique<Stmt>(prepare(sql));
}

Stmt& Connection::cached(const std::string& sql)
{
    auto it = m_cache.find(sql);
    if (it == m_cache.end()) it = m_cache.emplace(sql, prepare(sql)).first;
    it->second.reset();
    return it->second;
}

// A read snapshot counts as a transaction, as would one begun with BEGIN.
bool Connection::inTransaction() const { return m_readSnapshot || !sqlite3_get_autocommit(m_db); }

std::int64_t Connection::lastInsertRowid() { return sqlite3_last_insert_rowid(m_db); }

std::int64_t Connection::changes() const { return sqlite3_changes64(m_db); }

void Connection::noteRowChange(void* self, int, const char*, const char* table, long long)
{
    // SQLite names a table by the same text each time: its address finds
    // the entry, and the name confirms it (an address may be taken again by
    // another table's name after a change of the schema).
    auto& counts = static_cast<Connection*>(self)->m_tableChanges;
    for (TableChanges& c : counts)
        if (c.seenAt == table && std::strcmp(c.name.c_str(), table) == 0) {
            ++c.count;
            return;
        }
    for (TableChanges& c : counts)
        if (std::strcmp(c.name.c_str(), table) == 0) {
            c.seenAt = table;
            ++c.count;
            return;
        }
    counts.push_back({table, table, foldedKey(table), 1});
}

std::optional<std::uint32_t> Connection::foldedKey(std::string_view name)
{
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : name) {
        if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
        hash = (hash ^ static_cast<unsigned char>(asciiLower(c))) * 16777619u;
    }
    return hash;
}

int Connection::endOfTransaction(void* self)
{
    ++static_cast<Connection*>(self)->m_writesEnded;
    static_cast<Connection*>(self)->keptNumbers.clear();
    return 0;  // the commit goes ahead
}

std::uint64_t Connection::tableChanges(std::string_view table) const
{
    // Names of ASCII letters alone (nearly all) compare without folding
    // their characters, and only where their hashes agree: a count is asked
    // for with every row a posting writes.
    const std::optional<std::uint32_t> key = foldedKey(table);
    std::uint64_t sum = 0;
    for (const TableChanges& c : m_tableChanges)
        if (c.key && key ? *c.key == *key && equalNoCaseAscii(c.name, table) : compareNoCase(c.name, table) == 0)
            sum += c.count;
    return sum;
}

std::int64_t Connection::copyInto(Connection& to)
{
    sqlite3_backup* b = sqlite3_backup_init(to.m_db, "main", m_db, "main");
    if (!b) throw DbError(errorCodeOf(sqlite3_errcode(to.m_db)), sqlite3_errmsg(to.m_db));
    int rc = sqlite3_backup_step(b, -1);
    const std::int64_t pages = sqlite3_backup_pagecount(b);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) throw DbError(errorCodeOf(rc), sqlite3_errstr(rc));
    return pages;
}

std::string Connection::attach(const std::string& path)
{
    std::string file = findExistingFile(path);
    if (file.empty()) throw DbError(DBERR_NOTFOUND, "Datenbankdatei nicht gefunden: " + path);
    std::string canon = canonicalPath(file);
    if (canon == m_path) return "main";
    for (const Attachment& a : m_attached)
        if (a.path == canon) return a.schema;
    std::string schema = "jet_f" + std::to_string(++m_attachCounter);
    Stmt s = prepare("ATTACH DATABASE ?1 AS " + quoteIdent(schema));
    s.bind(1, SqlValue(file));
    s.step();
    m_attached.push_back({canon, schema});
    return schema;
}

void Connection::detachIdle()
{
    if (inTransaction()) return;
    for (auto it = m_attached.begin(); it != m_attached.end();) {
        if (sqlite3_exec(m_db, ("DETACH DATABASE " + quoteIdent(it->schema)).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
            it = m_attached.erase(it);
        else
            ++it;
    }
}

const std::shared_ptr<const JetTranslation>* KeptTranslations::find(std::string_view text, const JetOptions& options)
{
    // Built in a buffer kept for the next call: a text is looked up with
    // every run of it.
    key_.assign(1, options.rowid ? 'r' : '-');
    key_ += options.dialect == SqlDialect::PostgreSQL ? 'p' : 's';
    key_ += text;
    if (const auto* t = kept_.find(key_)) return t;
    ProbeResolver probe;
    try {
        return &kept_.put(key_, std::make_shared<const JetTranslation>(translateJetSql(text, &probe, options)));
    } catch (const NeedsDatabase&) {
        return nullptr;
    }
}

std::shared_ptr<const JetTranslation> Connection::outline(std::string_view text)
{
    try {
        const auto* plain = m_translations.find(text, {});
        return plain ? *plain : std::make_shared<const JetTranslation>(translateJetSql(text));
    } catch (const JetSqlError& e) {
        throw DbError(DBERR_SQL, e.what());
    }
}

const JetTranslation& Connection::translated(std::string_view text, const std::vector<SqlValue>& params,
                                             const JetOptions& options, JetTranslation& own)
{
    try {
        const auto* kept = m_translations.find(text, options);
        const JetTranslation* t = kept ? kept->get() : nullptr;
        if (!t) {
            ConnectionResolver resolver(*this, params);
            own = translateJetSql(text, &resolver, options);
            t = &own;
        }
        if (t->paramCount > static_cast<int>(params.size()))
            throw DbError(DBERR_ARG, "Zu wenige Werte für die Parameter von \"" + std::string(text) + "\"");
        return *t;
    } catch (const JetSqlError& e) {
        throw DbError(DBERR_SQL, e.what());
    }
}

void Connection::checkJet(std::string_view text)
{
    // Parameters count as nulls; no text of the suite has more.
    const std::vector<SqlValue> nulls(256);
    JetTranslation t = translate(text, nulls);
    struct Idle {
        Connection& c;
        ~Idle() { c.detachIdle(); }
    } idle{*this};
    // Never released: whatever the statements did is rolled back.
    Savepoint check(*this, "jet_check");
    for (std::size_t i = 0; i < t.statements.size(); ++i) {
        Stmt s;
        try {
            s = prepare(t.statements[i]);
        } catch (const DbError& e) {
            throw e.in(text);
        }
        if (i + 1 == t.statements.size()) break;
        s.bindNumbered(nulls);
        while (s.step()) {
        }
    }
}

JetResult Connection::run(const JetTranslation& t, std::string_view text, const std::vector<SqlValue>& params)
{
    JetResult result;
    try {
        // Several statements succeed or fail together.
        std::optional<Savepoint> several;
        if (t.statements.size() > 1) several.emplace(*this, "jet_statement");
        // A single statement that changes no schema stays prepared for the
        // next run of the text.
        bool keep = t.statements.size() == 1 && t.foreignFiles.empty() &&
                    t.kind != JetStatementKind::SelectInto && t.kind != JetStatementKind::DropTable;
        for (const std::string& sql : t.statements) {
            Stmt own;
            Stmt* kept = nullptr;
            try {
                if (keep) kept = &jetStatement(sql);
                else own = prepare(sql);
            } catch (const DbError& e) {
                throw e.in(text);
            }
            Stmt& s = kept ? *kept : own;
            // Not left active, nor holding the values, after the run.
            struct Done {
                Stmt& s;
                ~Done() { s.reset(); }
            } done{s};
            s.bindNumbered(params);
            bool select = t.kind == JetStatementKind::Select;
            if (select) {
                for (int i = 0; i < s.columnCount(); ++i) result.columns.push_back(s.columnName(i));
            } else {
                touch();
            }
            collectRows(s, select, text, result);
            if (!select) result.changes += sqlite3_changes64(m_db);
        }
        if (several) several->release();
    } catch (...) {
        detachIdle();
        throw;
    }
    detachIdle();
    return result;
}

void Connection::eachRow(const JetTranslation& t, std::string_view text, const std::vector<SqlValue>& params,
                         const std::function<bool(const SqlStatement&)>& row)
{
    if (t.statements.size() != 1 || !t.foreignFiles.empty()) {
        SqlBackend::eachRow(t, text, params, row);
        return;
    }
    const std::string& sql = t.statements.front();
    // The kept statement is taken out while it runs: a callback that runs
    // the same text meanwhile prepares its own.
    LruCache<Stmt>::Taken kept;
    Stmt own;
    const bool taken = m_rowStatements.take(sql, kept);
    Stmt& s = taken ? kept.value() : own;
    if (!taken) {
        try {
            own = prepare(sql);
        } catch (const DbError& e) {
            throw e.in(text);
        }
    }
    // Kept reset for the next call, also after a failure or an exception of
    // the callback; a statement whose step failed is reset by step().
    struct Keep {
        Connection& c;
        const std::string& sql;
        Stmt& s;
        LruCache<Stmt>::Taken& kept;
        bool taken;
        ~Keep()
        {
            s.reset();
            try {
                if (taken)
                    c.m_rowStatements.putBack(kept);
                else
                    c.m_rowStatements.put(sql, std::move(s));
            } catch (...) {  // not kept: prepared again next time
            }
        }
    } keep{*this, sql, s, kept, taken};
    s.bindNumbered(params);
    for (;;) {
        bool more = false;
        try {
            more = s.step();
        } catch (const DbError& e) {
            throw e.in(text);
        }
        if (!more || !row(s)) return;
    }
}

Stmt& Connection::jetStatement(const std::string& sql)
{
    if (Stmt* s = m_jetStatements.find(sql)) return *s;
    return m_jetStatements.put(sql, prepare(sql));
}

void Connection::forgetSchema()
{
    m_columns.clear();
    m_schemaVersions.clear();
    m_jetStatements.clear();
    m_rowStatements.clear();
}

// The schema version changes with every change of the schema, also one
// made by another process; what is kept of an older version is forgotten.
void Connection::checkSchemaVersion(const std::string& schema)
{
    // Inside a read snapshot the main schema read in it still holds while
    // this connection has written nothing since: no other connection changes
    // what the snapshot sees, and a change of this one's is a write
    // transaction, open or ended.
    const bool main = schema == "main";
    if (main && m_readSnapshot && m_mainSchemaReadIn == m_snapshots && m_schemaReadAtWrites == m_writesEnded &&
        m_schemaVersions.contains(schema) && sqlite3_txn_state(m_db, "main") == SQLITE_TXN_READ)
        return;
    Stmt& s = main ? cached(kMainSchemaVersion) : cached("PRAGMA " + schema + ".schema_version");
    std::int64_t version = s.step() ? s.columnInt(0) : -1;
    s.reset();
    if (main) {
        m_mainSchemaReadIn = m_readSnapshot ? m_snapshots : 0;
        m_schemaReadAtWrites = m_writesEnded;
    }
    noteSchemaVersion(schema, version);
}

void Connection::noteSchemaVersion(const std::string& schema, std::int64_t version)
{
    auto it = m_schemaVersions.find(schema);
    if (it != m_schemaVersions.end() && it->second == version) return;
    if (it != m_schemaVersions.end()) forgetSchema();
    m_schemaVersions[schema] = version;
}

std::vector<std::string> Connection::readColumns(const std::string& schema, const std::string& table)
{
    std::vector<std::string> cols;
    Stmt& s = cached("SELECT name FROM pragma_table_info(?1, ?2)");
    s.bind(1, SqlValue(table));
    s.bind(2, SqlValue(schema));
    while (s.step()) cols.push_back(s.column(0).text());
    s.reset();
    return cols;
}

const std::vector<std::string>& Connection::keptColumns(const std::string& schema, const std::string& table)
{
    checkSchemaVersion(schema);
    std::string key = schema + '.' + asciiUpper(table);
    auto it = m_columns.find(key);
    if (it == m_columns.end()) it = m_columns.emplace(std::move(key), readColumns(schema, table)).first;
    return it->second;
}

std::vector<std::string> Connection::columnsOf(const std::string& schema, const std::string& table)
{
    std::string in = schema.empty() ? std::string("main") : schema;
    return keepsColumns(in) ? keptColumns(in, table) : readColumns(in, table);
}

std::vector<std::string> Connection::tableNames()
{
    Stmt s = prepare("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                     "AND name NOT LIKE '\\_qvx%' ESCAPE '\\' ORDER BY name");
    std::vector<std::string> names;
    while (s.step()) names.push_back(s.column(0).text());
    return names;
}

bool Connection::nameTaken(const std::string& name)
{
    Stmt taken = prepare("SELECT 1 FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE");
    taken.bind(1, SqlValue(name));
    return taken.step();
}

}  // namespace qvx::db

namespace qvx {

void dbSetBusyHook(std::function<void(int waitedMs)> hook) { db::busyHook() = std::move(hook); }

void dbSetBusyWaitLimit(int ms) { db::busyWaitLimit() = ms > 0 ? ms : db::kBusyWaitMs; }

}  // namespace qvx
