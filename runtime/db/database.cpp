// Databases, transactions, SQL texts, backup, reorganisation, errors and the
// protocol of the database layer.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "db/db.h"
#include "db/pg_connection.h"
#include "db/server_company.h"
#include "db/table_copy.h"
#include "db/workspace.h"
#include "db/write_lock.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/wux.h"

namespace fs = std::filesystem;
using qvx::SqlValue;
using qvx::quoteIdent;
using qvx::db::Connection;
using qvx::db::SqlBackend;
using qvx::db::DbError;
using qvx::db::guarded;
using qvx::db::Workspace;
using qvx::db::workspaceOf;

namespace {

const std::vector<SqlValue> kNoParams;

// A failure for a window that does not exist.
BOOL noWindow(const char* function)
{
    qvx::db::noteFailure(nullptr, function, DBERR_ARG, "Unbekanntes Fenster");
    return 0;
}

// The kind and tables of a text, translated once by the company (or global)
// connection, which keeps the translation for running it.
std::shared_ptr<const qvx::JetTranslation> preTranslate(Workspace& ws, std::string_view text)
{
    return ws.company ? ws.company->outline(text) : qvx::db::globalOf(ws)->outline(text);
}

// The database an SQL text runs on: the window's company, unless every table
// it names is found only in the global database (or no company is open).
std::shared_ptr<SqlBackend> connectionForSql(Workspace& ws, const qvx::JetTranslation& t)
{
    if (!ws.company) return qvx::db::globalOf(ws);
    if (t.tables.empty()) return ws.company;
    for (const std::string& table : t.tables)
        if (ws.company->tableExists(table)) return ws.company;
    auto global = qvx::db::globalOf(ws);
    for (const std::string& table : t.tables)
        if (!global->tableExists(table)) return ws.company;
    return global;
}

// Runs body(connection) on the database chosen for the text; when the
// choice rested on a table the company had been seen to have and the run
// found it gone (another workstation dropped it), chooses and runs once more.
template <typename Body>
auto onDatabaseFor(Workspace& ws, const qvx::JetTranslation& t, Body&& body)
{
    const std::uint64_t stale = ws.company ? ws.company->staleSchemaCount() : 0;
    try {
        return body(connectionForSql(ws, t));
    } catch (const DbError&) {
        if (!ws.company || ws.company->staleSchemaCount() == stale) throw;
    }
    return body(connectionForSql(ws, t));
}

// The company for one read transaction of choosing the database and running
// a query, where the window has no transaction of its own: the schema version
// is then read under the query's lock instead of a lock of its own. Texts
// that attach files are left alone (a file is detached outside a transaction).
SqlBackend* snapshotCompany(Workspace& ws, const qvx::JetTranslation& t)
{
    return ws.depth > 0 || !t.foreignFiles.empty() ? nullptr : ws.company.get();
}

void requireNoTransaction(const SqlBackend& c)
{
    if (c.txOwner || c.inTransaction())
        throw DbError(DBERR_TRANS, "Nicht möglich, solange eine Transaktion offen ist");
}

// The file that names a company: the database file itself, or the small
// file that names a server database (backups are named after it).
std::string companyFileOf(const SqlBackend& company, const std::string& named)
{
    return company.path().empty() ? qvx::db::canonicalPath(named) : company.path();
}

// Every committed change into the company file itself (a server has none).
void checkpoint(SqlBackend& company)
{
    auto* file = dynamic_cast<Connection*>(&company);
    if (file && !file->inTransaction()) file->execAloneOnWal("PRAGMA wal_checkpoint(TRUNCATE)");
}

void quickCheck(Connection& c)
{
    qvx::db::Stmt s = c.prepare("PRAGMA quick_check");
    if (!s.step() || s.column(0).text() != "ok")
        throw DbError(DBERR_CORRUPT, "Die Datei ist beschädigt: " + c.path());
}

std::int64_t pageCount(Connection& c)
{
    qvx::db::Stmt s = c.prepare("PRAGMA page_count");
    return s.step() ? s.columnInt(0) : -1;
}

// Copies the whole database `from` into `to` (both connections of the
// process) in one step, so that `to` gets one state of `from` in one
// transaction; the target's readers then read again. Fails unless the
// target ends with as many pages as the source had.
void copyDatabase(Connection& from, Connection& to)
{
    const std::int64_t pages = from.copyInto(to);
    to.touch();
    to.ensured.clear();
    if (pageCount(to) != pages) throw DbError(DBERR_IO, "Die Kopie ist unvollständig: " + to.path());
}

// The files SQLite keeps beside a database file.
constexpr const char* kSideFileSuffixes[] = {"-wal", "-shm", "-journal"};

void removeSideFiles(const std::string& file)
{
    std::error_code ec;
    for (const char* suffix : kSideFileSuffixes) fs::remove(file + suffix, ec);
}

// A backup is a database file in either case: a file company's copy page
// by page; a server company's tables, columns, indexes and rows (rowids
// kept) as one snapshot of the server in a file of the same shape, which
// restores into a company of either kind.
void fillBackup(SqlBackend& company, Connection& copy)
{
    if (auto* file = dynamic_cast<Connection*>(&company)) {
        copyDatabase(*file, copy);
        return;
    }
    company.exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    copy.exec("BEGIN");
    try {
        qvx::db::copyTables(company, copy);
        copy.exec("COMMIT");
        company.exec("COMMIT");
    } catch (...) {
        copy.execQuietly("ROLLBACK");
        company.execQuietly("ROLLBACK");
        throw;
    }
}

// Writes a checked copy of the company to file. The copy is made under a
// scratch name beside it (never a backup's name), checked, folded into one
// file, synced and only then renamed over file: an interrupted backup
// neither looks like a backup nor replaces an older one.
void writeBackup(SqlBackend& company, const fs::path& file)
{
    bool written = qvx::WriteFileAtomically(file.string(), [&](const std::string& temp) {
        try {
            auto copy = Connection::open(temp, true, false);
            fillBackup(company, *copy);
            quickCheck(*copy);
            copy->execAloneOnWal("PRAGMA journal_mode=DELETE");  // the WAL into the file
        } catch (...) {
            removeSideFiles(temp);
            throw;
        }
        // A journal left beside an older file of that name would be applied
        // to the new one.
        removeSideFiles(file.string());
        return true;
    });
    if (!written)
        throw DbError(DBERR_IO,
                      "Datensicherung nicht schreibbar: " + file.string() + " (" + std::strerror(errno) + ")");
}

// Moves a database file that is to be replaced, with its journal, to the
// name aside, so that nothing of it is lost; SQLite's shared-memory file is
// only removed.
void setAside(const std::string& file, const std::string& aside)
{
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec && fs::exists(file))
        throw DbError(DBERR_IO, "Die Datei kann nicht beiseitegelegt werden: " + file + " (" + ec.message() + ")");
    for (const char* suffix : {"-wal", "-journal"}) {
        ec.clear();
        if (fs::exists(file + suffix, ec)) fs::rename(file + suffix, aside + suffix, ec);
    }
    fs::remove(file + "-shm", ec);
}

// A journal beside a database file: a write into it was cut off.
bool interruptedWrite(const std::string& file)
{
    for (const char* suffix : {"-wal", "-journal"}) {
        std::error_code ec;
        if (fs::file_size(file + suffix, ec) > 0 && !ec) return true;
    }
    return false;
}

// A checked copy of a backup in a scratch file beside the company, removed
// with the object. Restoring reads the copy: the backup stays untouched
// (opening it would change it) and what was checked is what is restored.
class BackupCopy {
public:
    BackupCopy(const std::string& backup, const std::string& company);
    ~BackupCopy();
    BackupCopy(const BackupCopy&) = delete;
    BackupCopy& operator=(const BackupCopy&) = delete;
    Connection& connection() { return *connection_; }
    // Closes the copy and hands its file over to the caller, who then owns it.
    std::string keep();

private:
    void discard();

    std::string path_;
    std::shared_ptr<Connection> connection_;
};

BackupCopy::BackupCopy(const std::string& backup, const std::string& company)
{
    if (interruptedWrite(backup)) throw DbError(DBERR_CORRUPT, "Die Datensicherung ist unvollständig: " + backup);
    path_ = qvx::CreateFileBeside(company);
    if (path_.empty()) throw DbError(DBERR_IO, "Keine Arbeitskopie neben dem Mandanten möglich: " + company);
    try {
        if (CopyFileEx(backup.c_str(), path_.c_str()) < 0)
            throw DbError(DBERR_IO, "Die Datensicherung ist nicht lesbar: " + backup);
        connection_ = Connection::open(path_, false, false);
        quickCheck(*connection_);
    } catch (const DbError& e) {
        discard();
        if (e.code() == DBERR_IO) throw;
        throw DbError(DBERR_CORRUPT, "Die Datensicherung ist beschädigt: " + backup);
    }
}

BackupCopy::~BackupCopy() { discard(); }

std::string BackupCopy::keep()
{
    connection_.reset();
    removeSideFiles(path_);
    return std::exchange(path_, std::string());
}

void BackupCopy::discard()
{
    connection_.reset();
    std::error_code ec;
    fs::remove(path_, ec);
    removeSideFiles(path_);
}

fs::path backupFolder(Workspace& ws)
{
    char folder[4096];
    if (!GetDataPath(ws.window, folder, sizeof folder) || !folder[0])
        throw DbError(DBERR_OPEN, "Kein Datenverzeichnis für die Datensicherung");
    return fs::path(folder) / "Backup";
}

std::string timestamp()
{
    tagKDATE d;
    tagKTIME t;
    GetCurDate(&d);
    GetCurTime(&t);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04u%02u%02u-%02u%02u%02u", d.year, d.month, d.day, t.hour, t.minute, t.second);
    return buf;
}

// Replaces the company's content by the checked copy of a backup in one
// transaction: a file page by page, a server's tables dropped and made anew
// from the copy's (a failure leaves the server's tables as they were).
void restoreFrom(BackupCopy& source, SqlBackend& company)
{
    if (auto* file = dynamic_cast<Connection*>(&company)) {
        copyDatabase(source.connection(), *file);
        return;
    }
    company.exec("BEGIN");
    try {
        qvx::db::dropTables(company);
        qvx::db::copyTables(source.connection(), company);
        company.exec("COMMIT");
    } catch (...) {
        company.execQuietly("ROLLBACK");
        company.touch();
        company.ensured.clear();
        throw;
    }
}

// Exclusive use of the company for the length of a restore: a workstation
// still in it would go on working on what the restore replaces. Refused
// naming who is still in the company.
class RestoreUse {
public:
    explicit RestoreUse(SqlBackend& company) : company_(company), taken_(!company.exclusive())
    {
        if (!taken_ || company.lockExclusive()) return;
        std::string who;
        for (const std::string& user : company.otherUsers()) who += (who.empty() ? "" : "; ") + user;
        throw DbError(DBERR_LOCKED, "Der Mandant ist noch an einem anderen Arbeitsplatz geöffnet" +
                                        (who.empty() ? std::string() : " (" + who + ")") +
                                        ". Eine Datensicherung kann erst eingespielt werden, wenn er überall "
                                        "geschlossen ist");
    }
    ~RestoreUse()
    {
        if (taken_) company_.lockShared();
    }
    RestoreUse(const RestoreUse&) = delete;
    RestoreUse& operator=(const RestoreUse&) = delete;

private:
    SqlBackend& company_;
    bool taken_;
};

void restoreInto(SqlBackend& company, const std::string& companyFile, const std::string& backup)
{
    requireNoTransaction(company);
    RestoreUse use(company);
    std::string file = qvx::db::findExistingFile(backup);
    if (file.empty()) throw DbError(DBERR_NOTFOUND, "Datensicherung nicht gefunden: " + backup);
    if (qvx::db::canonicalPath(file) == companyFile)
        throw DbError(DBERR_ARG, "Die Datensicherung ist der Mandant selbst");
    BackupCopy source(file, companyFile);
    restoreFrom(source, company);
}

// Whether n is the name of a backup of the company: the company's file name
// with "_yyyymmdd-hhmmss" before its extension.
bool isBackupName(std::string_view n, const fs::path& company)
{
    const std::string prefix = company.stem().string() + "_";
    const std::string ext = company.extension().string();
    constexpr std::size_t kStampLength = 15;
    if (n.size() != prefix.size() + kStampLength + ext.size() || n.compare(0, prefix.size(), prefix) != 0 ||
        n.compare(n.size() - ext.size(), ext.size(), ext) != 0)
        return false;
    std::string_view stamp = n.substr(prefix.size(), kStampLength);
    auto stampChar = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '-'; };
    return std::all_of(stamp.begin(), stamp.end(), stampChar);
}

// Backups of the company in the backup folder, newest first. Scratch files
// of a backup being written (".tmp-" names) and SQLite's side files do not
// match.
std::vector<fs::path> backupsOf(const fs::path& folder, const fs::path& company)
{
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (isBackupName(it->path().filename().string(), company)) found.push_back(it->path());
    // The stamp sorts as the time it was taken.
    std::sort(found.begin(), found.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() > b.filename(); });
    return found;
}

// The name of the scratch file a backup is written to (WriteFileAtomically:
// the backup's name, ".tmp-" and six letters or digits) when n is one or
// one of its SQLite side files; empty for any other name.
std::string_view backupScratchName(std::string_view n, const fs::path& company)
{
    for (std::string_view suffix : kSideFileSuffixes)
        if (n.ends_with(suffix)) {
            n.remove_suffix(suffix.size());
            break;
        }
    constexpr std::string_view kMark = ".tmp-";
    constexpr std::size_t kLetters = 6;
    if (n.size() < kMark.size() + kLetters) return {};
    std::string_view letters = n.substr(n.size() - kLetters);
    std::string_view backup = n.substr(0, n.size() - kMark.size() - kLetters);
    bool scratch = n.substr(backup.size(), kMark.size()) == kMark &&
                   std::all_of(letters.begin(), letters.end(),
                               [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    return scratch && isBackupName(backup, company) ? n : std::string_view();
}

// A backup that runs changes its scratch files all the time and keeps the
// copy open (SQLite holds a lock on it); one untouched this long and
// unlocked was left by a backup that was killed.
constexpr auto kScratchAbandonedAfter = std::chrono::minutes(10);

// Whether a process holds a lock on the file. The probe is an open file
// description lock, which sees the record locks of this process as well.
bool lockedByAnyone(const fs::path& file)
{
    int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return errno != ENOENT;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;  // start and length 0: the whole file
    bool locked = ::fcntl(fd, F_OFD_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

bool abandonedScratch(const fs::path& scratch)
{
    const auto now = fs::file_time_type::clock::now();
    auto recent = [&](const std::string& file) {
        std::error_code ec;
        auto changed = fs::last_write_time(file, ec);
        return !ec && now - changed < kScratchAbandonedAfter;
    };
    if (recent(scratch.string())) return false;
    for (const char* suffix : kSideFileSuffixes)
        if (recent(scratch.string() + suffix)) return false;
    return !lockedByAnyone(scratch);
}

// Removes what killed backups of the company left in the backup folder: their
// scratch files with SQLite's side files. Nothing else in the folder is
// touched, nor the files of a backup that still runs.
void removeAbandonedScratch(const fs::path& folder, const fs::path& company)
{
    std::vector<fs::path> scratches;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::string_view n = backupScratchName(name, company);
        if (!n.empty()) scratches.push_back(folder / n);
    }
    std::sort(scratches.begin(), scratches.end());
    scratches.erase(std::unique(scratches.begin(), scratches.end()), scratches.end());
    for (const fs::path& scratch : scratches) {
        if (!abandonedScratch(scratch)) continue;
        LogMsg(-1, "Reste einer abgebrochenen Datensicherung entfernt: %s", scratch.c_str());
        fs::remove(scratch, ec);
        removeSideFiles(scratch.string());
    }
}

void endLevel(Workspace& ws, bool commit)
{
    if (ws.depth == 0) throw DbError(DBERR_TRANS, "Keine Transaktion offen");
    int level = ws.depth;
    std::string failure;
    for (auto& c : ws.joined) {
        if (c->txLevels != level) continue;
        std::string sp = "qvx_level" + std::to_string(level);
        try {
            // The running numbers kept in memory go into the sequence table
            // before the commit; a level rolled back and the transaction's
            // end forget them (below).
            if (level == 1 && commit) c->keptNumbers.writeOut(*c);
            if (level == 1) c->exec(commit ? "COMMIT" : "ROLLBACK");
            else if (commit) c->execKept("RELEASE " + sp);
            else c->exec("ROLLBACK TO " + sp + "; RELEASE " + sp);
        } catch (const DbError& e) {
            // A failed commit takes the level back, so that no half of it stays.
            failure = e.what();
            if (level == 1) c->execQuietly("ROLLBACK");
            else c->execQuietly("ROLLBACK TO " + sp + "; RELEASE " + sp);
        }
        --c->txLevels;
        if (level == 1)
            c->keptNumbers.clear();
        else if (commit && failure.empty())
            c->keptNumbers.levelKept();
        else
            c->keptNumbers.levelRolledBack();
        if (!commit || !failure.empty()) {
            c->touch();
            c->forgetSchema();
            // A table made in the level is gone again.
            c->ensured.clear();
        }
    }
    --ws.depth;
    // A copy: a watcher may remove itself when told.
    const std::vector<DbTransWatcher*> watchers = ws.transWatchers;
    for (DbTransWatcher* w : watchers) w->levelEnded(level, commit && failure.empty());
    if (ws.depth == 0) {
        for (auto& c : ws.joined) {
            c->txOwner = nullptr;
            c->txLevels = 0;
            c->detachIdle();
        }
        ws.joined.clear();
        releaseHeldRowLocks(ws);
    }
    if (!failure.empty()) throw DbError(DBERR_TRANS, "Transaktion nicht abgeschlossen: " + failure);
}

}  // namespace

// ------------------------------------------------------------- databases

BOOL dbInit(HWND mainWindow, int, int, int)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return noWindow("dbInit");
    return guarded(ws, "dbInit", FALSE, [&] {
        qvx::db::globalOf(*ws);
        return TRUE;
    });
}

int dbAbortAllTrans(HWND mainWindow)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return 0;
    int levels = 0;
    while (ws->depth > 0) {
        ++levels;
        try {
            endLevel(*ws, false);
        } catch (const DbError&) {
        }
    }
    return levels;
}

BOOL dbExit(HWND mainWindow)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return noWindow("dbExit");
    dbAbortAllTrans(mainWindow);
    qvx::db::forgetWorkspace(mainWindow);
    return 1;
}

BOOL dbOpenMandant(HWND mainWindow, const char* path)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return noWindow("dbOpenMandant");
    return guarded(ws, "dbOpenMandant", FALSE, [&] {
        if (ws->depth > 0) throw DbError(DBERR_TRANS, "Mandantenwechsel in einer offenen Transaktion");
        if (ws->company && ws->exclusive) ws->company->lockShared();
        ws->company.reset();
        ws->companyFile.clear();
        ws->exclusive = false;
        if (!path || !*path) return TRUE;
        std::string file = qvx::db::findExistingFile(path);
        if (file.empty()) throw DbError(DBERR_NOTFOUND, std::string("Mandantendatei nicht gefunden: ") + path);
        // A company is worked in: like the global database it needs to be
        // writable, which is told before anything else fails.
        if (qvx::dbFileReadOnly(file))
            throw DbError(DBERR_READONLY, "Die Mandantendatei \"" + file +
                                              "\" ist schreibgeschützt. Kontora braucht Schreibrechte für die "
                                              "Datei und ihr Verzeichnis.");
        ws->company = qvx::db::companyConnection(file, false);
        ws->companyFile = qvx::db::canonicalPath(file);
        return TRUE;
    });
}

BOOL dbCreateMandant(HWND mainWindow, const char* path)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return noWindow("dbCreateMandant");
    return guarded(ws, "dbCreateMandant", FALSE, [&] {
        if (!path || !*path) throw DbError(DBERR_ARG, "Mandantendatei fehlt");
        if (ws->depth > 0) throw DbError(DBERR_TRANS, "Mandantenwechsel in einer offenen Transaktion");
        std::error_code ec;
        if (fs::exists(path, ec)) throw DbError(DBERR_DUPLICATE, std::string("Mandantendatei besteht schon: ") + path);
        auto created = qvx::db::sharedConnection(path, true);
        return dbOpenMandant(mainWindow, path);
    });
}

BOOL dbReOpenNormal(HWND mainWindow)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return noWindow("dbReOpenNormal");
    return guarded(ws, "dbReOpenNormal", FALSE, [&] {
        auto c = qvx::db::companyOf(*ws);
        c->lockShared();
        ws->exclusive = false;
        checkpoint(*c);
        return TRUE;
    });
}

BOOL dbReOpenExclusive(HWND mainWindow)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return noWindow("dbReOpenExclusive");
    return guarded(ws, "dbReOpenExclusive", FALSE, [&] {
        auto c = qvx::db::companyOf(*ws);
        if (!c->lockExclusive())
            throw DbError(DBERR_LOCKED, "Der Mandant ist an einem anderen Arbeitsplatz geöffnet");
        ws->exclusive = true;
        checkpoint(*c);
        return TRUE;
    });
}

BOOL dbRestoreMandant(HWND mainWindow, const char* companyPath, const char* backupPath)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return noWindow("dbRestoreMandant");
    return guarded(ws, "dbRestoreMandant", FALSE, [&] {
        if (!companyPath || !backupPath) throw DbError(DBERR_ARG, "Pfad fehlt");
        auto company = qvx::db::companyConnection(companyPath, false);
        restoreInto(*company, companyFileOf(*company, companyPath), backupPath);
        return TRUE;
    });
}

namespace qvx {

BOOL dbCreateServerMandant(HWND mainWindow, const char* path, const DbServerName& server, const char* from)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return noWindow("dbCreateServerMandant");
    return guarded(ws, "dbCreateServerMandant", FALSE, [&] {
        if (!path || !*path || !from || !*from) throw DbError(DBERR_ARG, "Pfad fehlt");
        if (server.database.empty()) throw DbError(DBERR_ARG, "Bitte den Namen der Datenbank angeben");
        auto source = Connection::open(from, false, false);
        auto target = qvx::db::PgConnection::open(server, qvx::db::passwordPrompt(), false);
        if (qvx::db::holdsTables(*target))
            throw DbError(DBERR_DUPLICATE, "Die Datenbank " + server.database + " auf dem Server enthält schon Daten");
        target->exec("BEGIN");
        try {
            qvx::db::copyTables(*source, *target);
            target->exec("COMMIT");
        } catch (...) {
            target->execQuietly("ROLLBACK");
            throw;
        }
        // Without its company file the copy is taken back.
        std::string error;
        if (!qvx::db::writeServerCompanyFile(path, server, &error)) {
            target->exec("BEGIN");
            qvx::db::dropTables(*target);
            target->exec("COMMIT");
            throw DbError(DBERR_IO, error);
        }
        return TRUE;
    });
}

}  // namespace qvx

namespace {

std::vector<std::string> companyTables(Workspace& ws) { return qvx::db::companyOf(ws)->tableNames(); }

}  // namespace

int dbGetMandTableDefsCount(HWND mainWindow)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return noWindow("dbGetMandTableDefsCount");
    return guarded(ws, "dbGetMandTableDefsCount", 0, [&] { return static_cast<int>(companyTables(*ws).size()); });
}

BOOL dbGetMandTableName(HWND mainWindow, int index, char* buffer, size_t size)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return noWindow("dbGetMandTableName");
    return guarded(ws, "dbGetMandTableName", FALSE, [&] {
        std::vector<std::string> names = companyTables(*ws);
        if (index < 0 || index >= static_cast<int>(names.size())) throw DbError(DBERR_ARG, "Tabellennummer außerhalb");
        if (!qvx::copyWholeText(buffer, size, names[static_cast<size_t>(index)]))
            throw DbError(DBERR_ARG, "Puffer zu klein");
        return TRUE;
    });
}

// ------------------------------------------------------------- transactions

BOOL dbBeginTrans(HWND mainWindow)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return noWindow("dbBeginTrans");
    return guarded(ws, "dbBeginTrans", FALSE, [&] {
        ++ws->depth;
        // The company takes part at once, so that what is read inside the
        // transaction stays as read until it ends; other databases join on
        // their first use.
        try {
            if (ws->company) qvx::db::useConnection(ws, *ws->company, false);
        } catch (...) {
            --ws->depth;
            throw;
        }
        return TRUE;
    });
}

BOOL dbEndTrans(HWND mainWindow, int)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return noWindow("dbEndTrans");
    return guarded(ws, "dbEndTrans", FALSE, [&] {
        endLevel(*ws, true);
        return TRUE;
    });
}

BOOL dbAbortTrans(HWND mainWindow)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return noWindow("dbAbortTrans");
    return guarded(ws, "dbAbortTrans", FALSE, [&] {
        endLevel(*ws, false);
        return TRUE;
    });
}

int dbTransLevel(HWND mainWindow)
{
    const Workspace* ws = workspaceOf(mainWindow);
    return ws ? ws->depth : 0;
}

BOOL dbAddTransWatcher(HWND mainWindow, DbTransWatcher* watcher)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws || !watcher) return FALSE;
    ws->transWatchers.push_back(watcher);
    return TRUE;
}

void dbRemoveTransWatcher(HWND mainWindow, DbTransWatcher* watcher)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return;
    std::erase(ws->transWatchers, watcher);
}

BOOL dbCompanyWriteLocked(HWND mainWindow)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws || !ws->company || ws->depth == 0) return FALSE;
    const SqlBackend& c = *ws->company;
    // The file's write transaction begins with the window's outermost level.
    return c.dialect() == qvx::SqlDialect::SQLite && c.txOwner == ws && c.txLevels > 0 ? TRUE : FALSE;
}

// ------------------------------------------------------------- SQL

BOOL dbCommandSQL(HWND mainWindow, const char* text) { return dbCommandSQL(mainWindow, text, kNoParams); }

BOOL dbCommandSQL(HWND mainWindow, const char* text, const std::vector<SqlValue>& params)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return noWindow("dbCommandSQL");
    return guarded(ws, "dbCommandSQL", FALSE, [&] {
        if (!text) throw DbError(DBERR_ARG, "SQL-Text fehlt");
        const auto outline = preTranslate(*ws, text);
        const qvx::JetTranslation& t = *outline;
        return onDatabaseFor(*ws, t, [&](std::shared_ptr<SqlBackend> c) {
            qvx::db::useConnection(ws, *c, true);
            c->runJet(text, params);
            if (t.kind == qvx::JetStatementKind::DropTable || t.kind == qvx::JetStatementKind::SelectInto)
                c->ensured.clear();
            return TRUE;
        });
    });
}

BOOL dbGetNumberFromSQLEx(HWND mainWindow, const char* text, const std::vector<SqlValue>& params, std::int64_t* out)
{
    if (out) *out = 0;
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return noWindow("dbGetNumberFromSQL");
    return guarded(ws, "dbGetNumberFromSQL", FALSE, [&] {
        if (!text) throw DbError(DBERR_ARG, "SQL-Text fehlt");
        const auto outline = preTranslate(*ws, text);
        const qvx::JetTranslation& t = *outline;
        if (t.kind != qvx::JetStatementKind::Select)
            throw DbError(DBERR_SQL, std::string("Keine Abfrage: \"") + text + "\"");
        qvx::db::ReadSnapshot snapshot(snapshotCompany(*ws, t));
        return onDatabaseFor(*ws, t, [&](std::shared_ptr<SqlBackend> c) {
            qvx::db::useConnection(ws, *c, false);
            qvx::db::JetResult r = c->runJet(text, params);
            if (out && !r.rows.empty() && !r.rows[0].empty()) *out = r.rows[0][0].integer();
            return TRUE;
        });
    });
}

BOOL dbEachRowSQL(HWND mainWindow, const char* text, const std::vector<SqlValue>& params,
                  const std::function<bool(const qvx::DbRow&)>& row)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return noWindow("dbEachRowSQL");
    return guarded(ws, "dbEachRowSQL", FALSE, [&] {
        if (!text) throw DbError(DBERR_ARG, "SQL-Text fehlt");
        const auto kept = preTranslate(*ws, text);
        const qvx::JetTranslation& outline = *kept;
        if (outline.kind != qvx::JetStatementKind::Select)
            throw DbError(DBERR_SQL, std::string("Keine Abfrage: \"") + text + "\"");
        // No read snapshot around it, as for dbReadQuerySQL: the callback may
        // write. The database is chosen once, not again after a failure: rows
        // handed over are not handed over twice.
        const std::shared_ptr<SqlBackend> c = connectionForSql(*ws, outline);
        qvx::db::useConnection(ws, *c, false);
        c->eachRowJet(text, params, [&](const qvx::db::SqlStatement& s) { return row(qvx::DbRow(s)); });
        return TRUE;
    });
}

struct qvx::DbCommand::Prepared {
    const SqlBackend* company;  // the window's company when it was prepared
    std::shared_ptr<SqlBackend> connection;
    std::unique_ptr<qvx::db::SqlStatement> statement;
    int params = 0;
    // An INSERT whose VALUES are its parameters in order: the text up to
    // them, and the statement of kRowsAtOnce rows once made.
    std::string rowsHead;
    std::unique_ptr<qvx::db::SqlStatement> rows;
};

namespace {

// "(?1, ?2)" or "($1, $2)": the parameters from..from+count-1 of a row.
std::string ParameterRow(qvx::SqlDialect dialect, int from, int count)
{
    std::string row = "(";
    for (int i = 0; i < count; ++i)
        row += (i ? ", " : "") + std::string(dialect == qvx::SqlDialect::PostgreSQL ? "$" : "?") +
               std::to_string(from + i);
    return row + ")";
}

// The INSERT of kRowsAtOnce rows. SQLite numbers plain "?" in order, as
// "?1, ?2, ..." would; numbered ones make its compiler look every number up
// among all of the statement's, which for a thousand of them costs more than
// the rest of the preparing.
std::string RowsStatement(qvx::SqlDialect dialect, const std::string& head, int params)
{
    const bool numbered = dialect == qvx::SqlDialect::PostgreSQL;
    std::string plainRow;
    if (!numbered) {
        plainRow = "(";
        for (int i = 0; i < params; ++i) plainRow += i ? ", ?" : "?";
        plainRow += ")";
    }
    std::string sql = head;
    for (int r = 0; r < qvx::DbCommand::kRowsAtOnce; ++r) {
        if (r) sql += ", ";
        sql += numbered ? ParameterRow(dialect, r * params + 1, params) : plainRow;
    }
    return sql;
}

// Binds count values from `first` to the statement's parameters from 1 and
// runs it; the statement is reset after.
void RunBound(qvx::db::SqlStatement& s, const SqlValue* first, int count, const char* text)
{
    // The values live until the reset.
    struct Done {
        qvx::db::SqlStatement& s;
        ~Done() { s.reset(); }
    } done{s};
    for (int i = 0; i < count; ++i) s.bindBorrowed(i + 1, first[i]);
    try {
        s.step();
    } catch (const DbError& e) {
        throw e.in(text);
    }
}

}  // namespace

qvx::DbCommand::DbCommand(HWND mainWindow, const char* text) : main_(mainWindow), text_(text) {}

qvx::DbCommand::~DbCommand() = default;

BOOL qvx::DbCommand::run(const std::vector<SqlValue>& values) { return execute(values, true); }

BOOL qvx::DbCommand::runRows(const std::vector<SqlValue>& values) { return execute(values, false); }

BOOL qvx::DbCommand::execute(const std::vector<SqlValue>& values, bool oneRow)
{
    Workspace* ws = workspaceOf(main_);
    if (!ws) return noWindow("DbCommand");
    return guarded(ws, "DbCommand", FALSE, [&] {
        // Another company opened in the window since: prepared anew for it.
        if (prepared_ && prepared_->company != ws->company.get()) prepared_.reset();
        if (!prepared_) {
            if (!text_) throw DbError(DBERR_ARG, "SQL-Text fehlt");
            const auto kept = preTranslate(*ws, text_);
            const qvx::JetTranslation& outline = *kept;
            const auto kind = outline.kind;
            if (kind != qvx::JetStatementKind::Insert && kind != qvx::JetStatementKind::Update &&
                kind != qvx::JetStatementKind::Delete)
                throw DbError(DBERR_SQL, std::string("Keine Änderungsabfrage: \"") + text_ + "\"");
            auto c = connectionForSql(*ws, outline);
            const qvx::JetTranslation t = c->translate(text_, values);
            if (t.statements.size() != 1 || !t.foreignFiles.empty())
                throw DbError(DBERR_SQL, std::string("Mehr als eine Anweisung: \"") + text_ + "\"");
            const std::string& sql = t.statements.front();
            prepared_.reset(new Prepared{ws->company.get(), c, c->prepareStatement(sql), t.paramCount, {}, {}});
            const std::string row = " VALUES " + ParameterRow(c->dialect(), 1, t.paramCount);
            // Within the parameters a statement may have (SQLite's 32766).
            if (kind == qvx::JetStatementKind::Insert && t.paramCount > 0 && t.paramCount * kRowsAtOnce <= 32766 &&
                sql.size() > row.size() && sql.compare(sql.size() - row.size(), row.size(), row) == 0)
                prepared_->rowsHead = sql.substr(0, sql.size() - row.size()) + " VALUES ";
        }
        Prepared& p = *prepared_;
        const std::size_t n = static_cast<std::size_t>(p.params);
        if (values.size() < n || (!oneRow && n && values.size() % n))
            throw DbError(DBERR_ARG, std::string("Falsche Zahl von Werten für die Parameter von \"") + text_ + "\"");
        qvx::db::useConnection(ws, *p.connection, true);
        const std::size_t rows = oneRow || !n ? 1 : values.size() / n;
        std::size_t done = 0;
        if (!p.rowsHead.empty()) {
            for (; rows - done >= static_cast<std::size_t>(kRowsAtOnce); done += kRowsAtOnce) {
                if (!p.rows)
                    p.rows = p.connection->prepareStatement(
                        RowsStatement(p.connection->dialect(), p.rowsHead, p.params));
                RunBound(*p.rows, values.data() + done * n, kRowsAtOnce * p.params, text_);
            }
        }
        for (; done < rows; ++done) RunBound(*p.statement, values.data() + done * n, p.params, text_);
        return TRUE;
    });
}

BOOL dbCheckSQL(HWND mainWindow, const char* text, std::string* error)
{
    if (error) error->clear();
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return noWindow("dbCheckSQL");
    try {
        if (!text) throw DbError(DBERR_ARG, "SQL-Text fehlt");
        const auto outline = preTranslate(*ws, text);
        const qvx::JetTranslation& t = *outline;
        return onDatabaseFor(*ws, t, [&](std::shared_ptr<SqlBackend> c) {
            c->checkJet(text);
            return TRUE;
        });
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return FALSE;
    }
}

long dbGetNumberFromSQL(HWND mainWindow, const char* text) { return dbGetNumberFromSQL(mainWindow, text, kNoParams); }

long dbGetNumberFromSQL(HWND mainWindow, const char* text, const std::vector<SqlValue>& params)
{
    std::int64_t v = 0;
    return dbGetNumberFromSQLEx(mainWindow, text, params, &v) ? static_cast<long>(v) : 0;
}

BOOL dbCreateUniqueQueryDef(HWND mainWindow, const char* base, const char* text, char* out, size_t size)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return noWindow("dbCreateUniqueQueryDef");
    return guarded(ws, "dbCreateUniqueQueryDef", FALSE, [&] {
        if (!base || !text || !out) throw DbError(DBERR_ARG, "Name, Text oder Puffer fehlt");
        auto c = qvx::db::companyOf(*ws);
        qvx::JetTranslation t = c->translate(text, kNoParams);
        if (t.kind != qvx::JetStatementKind::Select || t.paramCount > 0 || !t.foreignFiles.empty())
            throw DbError(DBERR_SQL, std::string("Als Abfrage nicht speicherbar: \"") + text + "\"");
        qvx::db::useConnection(ws, *c, true);
        for (int n = 1;; ++n) {
            std::string name = std::string(base) + std::to_string(n);
            if (c->nameTaken(name)) continue;
            if (name.size() >= size) throw DbError(DBERR_ARG, "Puffer für den Abfragenamen zu klein");
            c->exec("CREATE VIEW " + quoteIdent(name) + " AS " + t.statements[0]);
            qvx::copyWholeText(out, size, name);
            return TRUE;
        }
    });
}

BOOL dbDeleteQueryDef(HWND mainWindow, const char* name)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return noWindow("dbDeleteQueryDef");
    return guarded(ws, "dbDeleteQueryDef", FALSE, [&] {
        if (!name || !*name) throw DbError(DBERR_ARG, "Abfragename fehlt");
        auto c = qvx::db::companyOf(*ws);
        qvx::db::useConnection(ws, *c, true);
        c->exec("DROP VIEW " + quoteIdent(name));
        return TRUE;
    });
}

// ------------------------------------------------------------- backup, reorganisation

BOOL DatenSicherung(HWND mainWindow, const char* target, std::string* written)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return noWindow("DatenSicherung");
    return guarded(ws, "DatenSicherung", FALSE, [&] {
        auto company = qvx::db::companyOf(*ws);
        const std::string companyFile = companyFileOf(*company, ws->companyFile);
        requireNoTransaction(*company);
        // A backup in the folder "Backup" named after its database file.
        auto inBackupFolder = [&](const fs::path& database) {
            fs::path folder = backupFolder(*ws);
            fs::create_directories(folder);
            fs::path name = database.filename();
            removeAbandonedScratch(folder, name);
            return folder / (name.stem().string() + "_" + timestamp() + name.extension().string());
        };
        const bool ownFolder = !target || !*target;
        fs::path file = ownFolder ? inBackupFolder(companyFile) : fs::path(target);
        if (qvx::db::canonicalPath(file.string()) == companyFile)
            throw DbError(DBERR_ARG, "Die Datensicherung kann nicht der Mandant selbst sein");
        writeBackup(*company, file);
        // The global database goes along, so that a damaged one can be
        // replaced by its newest backup at the next start.
        if (ownFolder) {
            auto global = qvx::db::globalOf(*ws);
            writeBackup(*global, inBackupFolder(global->path()));
        }
        if (written) *written = file.string();
        return TRUE;
    });
}

BOOL DatenSicherungEinspielen(HWND mainWindow, const char* source)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return noWindow("DatenSicherungEinspielen");
    return guarded(ws, "DatenSicherungEinspielen", FALSE, [&] {
        auto company = qvx::db::companyOf(*ws);
        const std::string companyFile = companyFileOf(*company, ws->companyFile);
        if (source && *source) {
            restoreInto(*company, companyFile, source);
            return TRUE;
        }
        // The newest backup that is whole; damaged ones are passed over.
        requireNoTransaction(*company);
        RestoreUse use(*company);
        for (const fs::path& file : backupsOf(backupFolder(*ws), fs::path(companyFile).filename())) {
            std::optional<BackupCopy> copy;
            try {
                copy.emplace(file.string(), companyFile);
            } catch (const DbError& e) {
                if (e.code() != DBERR_CORRUPT) throw;
                LogMsg(-1, "%s", e.what());
                continue;
            }
            restoreFrom(*copy, *company);
            return TRUE;
        }
        throw DbError(DBERR_NOTFOUND, "Keine vollständige Datensicherung des Mandanten gefunden");
    });
}

BOOL dbRestoreFileFromBackup(HWND mainWindow, const char* path)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return noWindow("dbRestoreFileFromBackup");
    return guarded(ws, "dbRestoreFileFromBackup", FALSE, [&] {
        if (!path || !*path) throw DbError(DBERR_ARG, "Pfad fehlt");
        std::string file = qvx::db::findExistingFile(path);
        if (file.empty()) file = path;
        for (const fs::path& backup : backupsOf(backupFolder(*ws), fs::path(file).filename())) {
            std::string whole;
            try {
                whole = BackupCopy(backup.string(), file).keep();
            } catch (const DbError& e) {
                if (e.code() != DBERR_CORRUPT) throw;
                LogMsg(-1, "%s", e.what());
                continue;
            }
            setAside(file, file + ".beschaedigt-" + timestamp());
            std::error_code ec;
            fs::rename(whole, file, ec);
            if (ec) {
                fs::remove(whole);
                throw DbError(DBERR_IO,
                              "Die Datensicherung kann nicht eingesetzt werden: " + file + " (" + ec.message() + ")");
            }
            LogMsg(-1, "%s durch die Datensicherung %s ersetzt", file.c_str(), backup.c_str());
            return TRUE;
        }
        throw DbError(DBERR_NOTFOUND,
                      "Keine vollständige Datensicherung von " + fs::path(file).filename().string() + " gefunden");
    });
}

int dbReorg(HWND mainWindow, const char* path, long* count1, long* count2)
{
    if (count1) *count1 = 0;
    if (count2) *count2 = 0;
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return noWindow("dbReorg"), DBERR_ARG;
    try {
        if (!path || !*path) throw DbError(DBERR_ARG, "Pfad fehlt");
        std::string file = qvx::db::findExistingFile(path);
        if (file.empty()) throw DbError(DBERR_NOTFOUND, std::string("Datei nicht gefunden: ") + path);
        auto c = qvx::db::sharedConnection(file, false);
        requireNoTransaction(*c);
        {
            qvx::db::Stmt check = c->prepare("PRAGMA integrity_check");
            if (!check.step() || check.column(0).text() != "ok")
                throw DbError(DBERR_CORRUPT, "Die Datei ist beschädigt: " + file);
        }
        c->touch();
        c->ensured.clear();
        c->exec("VACUUM");
        std::vector<std::string> tables;
        {
            qvx::db::Stmt names = c->prepare(
                "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
            while (names.step()) tables.push_back(names.column(0).text());
        }
        long rows = 0;
        for (const std::string& t : tables) {
            qvx::db::Stmt n = c->prepare("SELECT count(*) FROM " + quoteIdent(t));
            if (n.step()) rows += static_cast<long>(n.columnInt(0));
        }
        if (count1) *count1 = static_cast<long>(tables.size());
        if (count2) *count2 = rows;
        return DBERR_NONE;
    } catch (const DbError& e) {
        qvx::db::noteFailure(ws, "dbReorg", e.code(), e.what());
        return e.code();
    } catch (const std::exception& e) {
        qvx::db::noteFailure(ws, "dbReorg", DBERR_IO, e.what());
        return DBERR_IO;
    }
}

// ------------------------------------------------------------- errors

int dbError(HWND mainWindow)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return DBERR_ARG;
    int code = ws->errorCode;
    ws->errorCode = 0;
    ws->errorFunction.clear();
    ws->errorMessage.clear();
    return code;
}

int dbErrorState(HWND mainWindow, char* function, size_t size)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return DBERR_ARG;
    if (function) qvx::copyText(function, size, ws->errorFunction);
    return ws->errorCode;
}

BOOL dbDisplayErrorState(HWND mainWindow)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws || ws->errorCode == 0) return 0;
    DLLMsgBox(nullptr, MB_OK | MB_ICONERROR, mainWindow, "Datenbankfehler %d in %s:\n%s", ws->errorCode,
              ws->errorFunction.c_str(), ws->errorMessage.c_str());
    return 1;
}

std::string dbErrorMessage(HWND mainWindow)
{
    Workspace* ws = workspaceOf(mainWindow);
    return ws && ws->errorCode ? ws->errorMessage : std::string();
}

// ------------------------------------------------------------- protocol

BOOL SetProtoOn(HWND mainWindow, BOOL on)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return noWindow("SetProtoOn");
    ws->protocol = on != 0;
    return 1;
}

BOOL ProtoWriteString(HWND mainWindow, const char* text)
{
    Workspace* ws = workspaceOf(mainWindow);
    if (!ws) return noWindow("ProtoWriteString");
    return guarded(ws, "ProtoWriteString", FALSE, [&] {
        qvx::db::companyOf(*ws);
        if (!qvx::db::writeProtocolLine(*ws, "", "Text", text ? text : ""))
            throw DbError(DBERR_IO, "Protokolldatei nicht beschreibbar");
        return TRUE;
    });
}
