// Row locks (dbLock): OFD byte locks on the lock file beside the database
// file, one byte a table and row, seen by every process that opens the file.
// A company on a server takes advisory locks there instead, keyed on the
// same number of table and row (PgConnection::tryLockRow).
//
// Order of locks: a row lock is always taken before the database's write
// lock, never while holding it. Outside a transaction a record waits for the
// row lock and then, in dbUpdate, for the write lock. A transaction holds the
// write lock from dbBeginTrans on, so inside one dbLock does not wait: a row
// locked by another fails at once (DBERR_LOCKED), and the caller takes the
// transaction back and repeats it; the other side, which may be waiting for
// the write lock while holding the row, then goes on. Row locks given up
// inside a transaction (by dbUpdate or dbUnlock) are held until it ends, so
// that no one reads and changes a row whose change is not committed yet.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "db/binding_internal.h"
#include "win/text.h"

using namespace qvx::db;

namespace {

std::uint64_t lockOffset(const std::string& table, std::int64_t rowid)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (char c : table) {
        h ^= static_cast<unsigned char>(qvx::asciiLower(c));
        h *= 1099511628211ULL;
    }
    h ^= static_cast<std::uint64_t>(rowid) * 0x9E3779B97F4A7C15ULL;
    return h & 0x3FFFFFFFFFFFFFFFULL;
}

struct flock byteLock(short type, std::uint64_t offset)
{
    struct flock fl{};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    fl.l_len = 1;
    return fl;
}

// The lock (or unlock, F_UNLCK) of one row: its byte of the lock file.
struct flock rowLock(short type, const std::string& table, std::int64_t rowid)
{
    return byteLock(type, lockOffset(table, rowid));
}

bool lockable(const Binding& b) { return !b.temp && (b.conn->locksRows() || !b.conn->lockFilePath().empty()); }

int lockFile(Binding& b)
{
    if (b.lockFd < 0) {
        b.lockFd = ::open(b.conn->lockFilePath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (b.lockFd < 0) throw DbError(DBERR_IO, "Sperrdatei nicht zu öffnen: " + b.conn->lockFilePath());
    }
    return b.lockFd;
}

bool lockedByOther(Binding& b, std::int64_t rowid)
{
    if (!lockable(b) || b.lockedRowid == rowid) return false;
    if (b.conn->locksRows()) return b.conn->rowLockedByOther(lockOffset(b.table, rowid), &b);
    struct flock fl = rowLock(F_WRLCK, b.table, rowid);
    if (fcntl(lockFile(b), F_OFD_GETLK, &fl) != 0) return false;
    return fl.l_type != F_UNLCK;
}

}  // namespace

namespace qvx::db {

void unlockRow(Binding& b)
{
    if (b.lockedRowid && b.conn->locksRows()) {
        b.conn->unlockRow(lockOffset(b.table, b.lockedRowid), &b);
        b.lockedRowid = 0;
        return;
    }
    if (!b.lockedRowid || b.lockFd < 0) return;
    struct flock fl = rowLock(F_UNLCK, b.table, b.lockedRowid);
    // A duplicate descriptor shares the lock file's open description and so
    // keeps its lock until the transaction ends, even when the record closes.
    Workspace* tx = transactionOwner(*b.conn);
    int held = tx ? fcntl(b.lockFd, F_DUPFD_CLOEXEC, 0) : -1;
    if (held >= 0) tx->heldRowLocks.push_back({held, static_cast<std::uint64_t>(fl.l_start), b.conn->lockFilePath()});
    else fcntl(b.lockFd, F_OFD_SETLK, &fl);
    b.lockedRowid = 0;
}

void releaseHeldRowLocks(Workspace& ws)
{
    for (const HeldRowLock& h : ws.heldRowLocks) {
        struct flock fl = byteLock(F_UNLCK, h.offset);
        fcntl(h.fd, F_OFD_SETLK, &fl);
        ::close(h.fd);
    }
    ws.heldRowLocks.clear();
}

void refuseLockedRow(Binding& b, std::int64_t rowid)
{
    if (lockedByOther(b, rowid)) throw DbError(DBERR_LOCKED, "Der Datensatz ist von einem anderen Benutzer gesperrt");
}

}  // namespace qvx::db

BOOL dbLock(tagWUXRECORD* record, int wait)
{
    return recordCall(record, "dbLock", [&](Workspace* ws) {
        Binding& b = need(record);
        requireTable(b);
        if (!b.hasCurrent || b.currentDeleted) throw DbError(DBERR_NOCURRENT, "Kein aktueller Datensatz zum Sperren");
        std::int64_t rowid = b.current[0].integer();
        if (!lockable(b) || b.lockedRowid == rowid) {
            b.lockedRowid = rowid;
            return true;
        }
        unlockRow(b);
        const bool own = b.conn->locksRows();
        struct flock fl = rowLock(F_WRLCK, b.table, rowid);
        int fd = own ? -1 : lockFile(b);
        auto take = [&] { return own ? b.conn->tryLockRow(fl.l_start, &b) : fcntl(fd, F_OFD_SETLK, &fl) == 0; };
        // This process holds a write lock while a transaction is open.
        Workspace* tx = transactionOwner(*b.conn);
        bool holdsWriteLock = tx || (ws && !ws->joined.empty());
        for (int attempt = 0;; ++attempt) {
            if (take()) break;
            if (holdsWriteLock)
                throw DbError(DBERR_LOCKED, "Der Datensatz ist von einem anderen Benutzer gesperrt; "
                                            "die Transaktion bitte zurücknehmen und wiederholen");
            if (attempt >= wait) throw DbError(DBERR_LOCKED, "Der Datensatz ist von einem anderen Benutzer gesperrt");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // A lock this record gave up earlier in the transaction is its own again.
        if (tx && !own)
            std::erase_if(tx->heldRowLocks, [&](const HeldRowLock& h) {
                bool same = h.offset == static_cast<std::uint64_t>(fl.l_start) && h.file == b.conn->lockFilePath();
                if (same) ::close(h.fd);
                return same;
            });
        b.lockedRowid = rowid;
        return true;
    });
}

BOOL dbUnlock(tagWUXRECORD* record)
{
    return recordCall(record, "dbUnlock", [&](Workspace*) {
        Binding& b = need(record);
        unlockRow(b);
        b.lockedRowid = 0;
        return true;
    });
}
