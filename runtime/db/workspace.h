#pragma once
// The database state of one top-level window (its company, transaction,
// last error and protocol switch) and the connections the process shares.
// Internal to runtime/db.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "db/connection.h"
#include "db/db.h"
#include "win/types.h"

namespace qvx::db {

// A row lock given up inside a transaction and held until it ends: a
// duplicate of the lock file's descriptor (it keeps the lock) and the byte.
struct HeldRowLock {
    int fd = -1;
    std::uint64_t offset = 0;
    std::string file;
};

struct Workspace {
    HWND window = nullptr;  // the top-level window (null: the process's own)
    std::shared_ptr<Connection> global;
    std::shared_ptr<SqlBackend> company;
    std::string companyFile;  // the company file opened (also one naming a server database)
    bool exclusive = false;
    int depth = 0;  // transaction levels begun and not ended
    std::vector<std::shared_ptr<SqlBackend>> joined;
    std::vector<HeldRowLock> heldRowLocks;
    std::vector<DbTransWatcher*> transWatchers;
    int errorCode = 0;
    std::string errorFunction, errorMessage;
    bool protocol = false;
};

// The state of the window's top-level window (created on first use); a null
// window has one state of its own. Null for a window that does not exist.
Workspace* workspaceOf(HWND window);
// The workspace whose transaction the connection is in; null when none.
Workspace* transactionOwner(const SqlBackend& c);
// Releases the row locks held for the transaction that ended (binding_locks.cpp).
void releaseHeldRowLocks(Workspace& ws);
void forgetWorkspace(HWND window);

// The connection of the process to a file: opened when none is open yet
// (create: also a new file), shared while anyone holds it.
std::shared_ptr<Connection> sharedConnection(const std::string& path, bool create);
// The connection of the process to a company: the server database a server
// company file names (opened when none is open yet), else the file itself
// as sharedConnection opens it.
std::shared_ptr<SqlBackend> companyConnection(const std::string& path, bool create);

// The prompt for the password of a server database (dbSetPasswordPrompt).
DbPasswordPrompt& passwordPrompt();

// The global database of the window (Global.qvx of the data folder), opened
// and on the first start created when first needed. Throws DbError.
std::shared_ptr<Connection> globalOf(Workspace& ws);
// The window's company; throws DbError when none is open.
std::shared_ptr<SqlBackend> companyOf(Workspace& ws);

// Before the window uses a connection: inside the window's transaction the
// connection joins it (BEGIN IMMEDIATE and one savepoint per inner level). A
// write is refused while another window's transaction holds the connection,
// and tells the connection's readers that rows changed.
void useConnection(Workspace* ws, SqlBackend& c, bool write);

// Keeps a failure for dbError / dbErrorState and writes it to the log.
void noteFailure(Workspace* ws, const char* function, int code, const std::string& message);

// Runs body; a DbError (or any exception) is noted for the window and the
// result is `failed`.
template <typename R, typename Body>
R guarded(Workspace* ws, const char* function, R failed, Body&& body)
{
    try {
        return body();
    } catch (const DbError& e) {
        noteFailure(ws, function, e.code(), e.what());
    } catch (const std::exception& e) {
        noteFailure(ws, function, DBERR_IO, e.what());
    }
    return failed;
}

// Writes one line into the protocol file of the window's company:
// date, time, record, action, participant and text, tab-separated and
// scrambled. False when no company is open or the file cannot be written.
bool writeProtocolLine(Workspace& ws, const std::string& record, const std::string& action,
                       const std::string& text);

}  // namespace qvx::db
