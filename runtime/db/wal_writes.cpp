// The file layer that gathers WAL writes (wal_writes.h). Every file SQLite
// opens through it wraps a file of the platform's layer; a WAL knows its
// database file and the database file its open WAL, so that the database's
// memory barrier (called before new frames become visible) writes out what
// the WAL gathered.
#include "db/wal_writes.h"

#include <sqlite3.h>

#include <cstring>

namespace {

// SQLite's layer for Unix writes at most 128 KiB - 1 in one call (it masks
// the length, so a longer write fails as a full disk).
constexpr int kGatherBytes = 64 * 1024;

struct File {
    sqlite3_file base;   // our methods
    sqlite3_file* real;  // the platform layer's file, right behind this
    File* wal;           // a database file: its open WAL, if any
    File* db;            // a WAL: its database file (null: writes not gathered)
    char* pending;       // a WAL's gathered bytes, written at pendingAt
    int pendingBytes;
    sqlite3_int64 pendingAt;
};

sqlite3_vfs* g_platform = nullptr;
sqlite3_vfs g_vfs;

File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
const sqlite3_io_methods& real(File* f) { return *f->real->pMethods; }

// Writes the gathered bytes; after a failed write they stay gathered, so
// that the next operation on the WAL tries again and reports the failure.
int writeOut(File* f)
{
    if (f->pendingBytes == 0) return SQLITE_OK;
    const int rc = real(f).xWrite(f->real, f->pending, f->pendingBytes, f->pendingAt);
    if (rc == SQLITE_OK) f->pendingBytes = 0;
    return rc;
}

// Methods every file shares: the platform's.
int fileLock(sqlite3_file* f, int level) { return real(of(f)).xLock(of(f)->real, level); }
int fileUnlock(sqlite3_file* f, int level) { return real(of(f)).xUnlock(of(f)->real, level); }
int fileCheckReservedLock(sqlite3_file* f, int* out) { return real(of(f)).xCheckReservedLock(of(f)->real, out); }
int fileSectorSize(sqlite3_file* f) { return real(of(f)).xSectorSize(of(f)->real); }
int fileDeviceCharacteristics(sqlite3_file* f) { return real(of(f)).xDeviceCharacteristics(of(f)->real); }
int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    return real(of(f)).xShmMap(of(f)->real, region, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return real(of(f)).xShmLock(of(f)->real, offset, n, flags);
}
int fileShmUnmap(sqlite3_file* f, int deleteFlag) { return real(of(f)).xShmUnmap(of(f)->real, deleteFlag); }
int fileFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out)
{
    return real(of(f)).xFetch(of(f)->real, offset, amount, out);
}
int fileUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page)
{
    return real(of(f)).xUnfetch(of(f)->real, offset, page);
}

// A database file (or any other but a WAL): the platform's methods, but the
// barrier first writes out what the WAL gathered.
int dbClose(sqlite3_file* f)
{
    File* file = of(f);
    if (file->wal) file->wal->db = nullptr;
    return real(file).xClose(file->real);
}
int dbRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset)
{
    return real(of(f)).xRead(of(f)->real, out, amount, offset);
}
int dbWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset)
{
    return real(of(f)).xWrite(of(f)->real, data, amount, offset);
}
int dbTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(of(f)).xTruncate(of(f)->real, size); }
int dbSync(sqlite3_file* f, int flags) { return real(of(f)).xSync(of(f)->real, flags); }
int dbFileSize(sqlite3_file* f, sqlite3_int64* out) { return real(of(f)).xFileSize(of(f)->real, out); }
int dbFileControl(sqlite3_file* f, int op, void* arg) { return real(of(f)).xFileControl(of(f)->real, op, arg); }
void dbShmBarrier(sqlite3_file* f)
{
    // SQLite calls the barrier before the WAL index's header that makes new
    // frames visible is complete. It cannot report a failed write (the bytes
    // stay gathered for the next call); a connection that syncs at every
    // commit, as ours do, has written the frames at the sync already.
    if (File* wal = of(f)->wal) writeOut(wal);
    real(of(f)).xShmBarrier(of(f)->real);
}

// A WAL: consecutive writes gathered; everything else first writes them out.
int walClose(sqlite3_file* f)
{
    File* file = of(f);
    const int written = writeOut(file);
    if (file->db) file->db->wal = nullptr;
    sqlite3_free(file->pending);
    file->pending = nullptr;
    const int closed = real(file).xClose(file->real);
    return written != SQLITE_OK ? written : closed;
}
int walRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset)
{
    const int rc = writeOut(of(f));
    return rc != SQLITE_OK ? rc : real(of(f)).xRead(of(f)->real, out, amount, offset);
}
int walWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset)
{
    File* file = of(f);
    if (file->pendingBytes > 0 && offset == file->pendingAt + file->pendingBytes &&
        file->pendingBytes + amount <= kGatherBytes) {
        std::memcpy(file->pending + file->pendingBytes, data, static_cast<size_t>(amount));
        file->pendingBytes += amount;
        return SQLITE_OK;
    }
    const int rc = writeOut(file);
    if (rc != SQLITE_OK) return rc;
    if (!file->db || amount >= kGatherBytes) return real(file).xWrite(file->real, data, amount, offset);
    if (!file->pending) {
        file->pending = static_cast<char*>(sqlite3_malloc(kGatherBytes));
        if (!file->pending) return real(file).xWrite(file->real, data, amount, offset);
    }
    std::memcpy(file->pending, data, static_cast<size_t>(amount));
    file->pendingBytes = amount;
    file->pendingAt = offset;
    return SQLITE_OK;
}
int walTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    const int rc = writeOut(of(f));
    return rc != SQLITE_OK ? rc : real(of(f)).xTruncate(of(f)->real, size);
}
int walSync(sqlite3_file* f, int flags)
{
    const int rc = writeOut(of(f));
    return rc != SQLITE_OK ? rc : real(of(f)).xSync(of(f)->real, flags);
}
int walFileSize(sqlite3_file* f, sqlite3_int64* out)
{
    const int rc = writeOut(of(f));
    return rc != SQLITE_OK ? rc : real(of(f)).xFileSize(of(f)->real, out);
}
int walFileControl(sqlite3_file* f, int op, void* arg)
{
    const int rc = writeOut(of(f));
    return rc != SQLITE_OK ? rc : real(of(f)).xFileControl(of(f)->real, op, arg);
}
void walShmBarrier(sqlite3_file* f) { real(of(f)).xShmBarrier(of(f)->real); }

const sqlite3_io_methods kDbMethods = {
    3,
    dbClose,
    dbRead,
    dbWrite,
    dbTruncate,
    dbSync,
    dbFileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    dbFileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    fileShmMap,
    fileShmLock,
    dbShmBarrier,
    fileShmUnmap,
    fileFetch,
    fileUnfetch,
};

const sqlite3_io_methods kWalMethods = {
    3,
    walClose,
    walRead,
    walWrite,
    walTruncate,
    walSync,
    walFileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    walFileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    fileShmMap,
    fileShmLock,
    walShmBarrier,
    fileShmUnmap,
    fileFetch,
    fileUnfetch,
};

int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    File* file = of(f);
    std::memset(file, 0, sizeof(File));
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = g_platform->xOpen(g_platform, name, file->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // SQLite closes a file whose open failed only when it has methods.
        if (file->real->pMethods) file->real->pMethods->xClose(file->real);
        file->base.pMethods = nullptr;
        return rc;
    }
    // Only the platform's files with every method of version 3 are wrapped
    // as the methods above expect.
    if (file->real->pMethods->iVersion < 3) {
        file->real->pMethods->xClose(file->real);
        file->base.pMethods = nullptr;
        return SQLITE_CANTOPEN;
    }
    if (flags & SQLITE_OPEN_WAL) {
        // Frames are gathered only where the database file's barrier can
        // write them out.
        sqlite3_file* db = name ? sqlite3_database_file_object(name) : nullptr;
        if (db && db->pMethods == &kDbMethods && !of(db)->wal) {
            file->db = of(db);
            file->db->wal = file;
        }
        file->base.pMethods = &kWalMethods;
    } else {
        file->base.pMethods = &kDbMethods;
    }
    return SQLITE_OK;
}

}  // namespace

namespace qvx::db {

const char* WalGatheringVfs()
{
    static const char* const name = [] {
        g_platform = sqlite3_vfs_find(nullptr);
        g_vfs = *g_platform;
        g_vfs.zName = "kontora-wal";
        g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_platform->szOsFile;
        g_vfs.pNext = nullptr;
        g_vfs.xOpen = open;
        sqlite3_vfs_register(&g_vfs, 0);
        return g_vfs.zName;
    }();
    return name;
}

}  // namespace qvx::db
