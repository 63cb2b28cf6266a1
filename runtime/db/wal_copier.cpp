#include "db/wal_copier.h"

#include <sqlite3.h>

#include <string>
#include <system_error>

#include "db/sql_functions.h"
#include "db/wal_writes.h"

namespace qvx::db {

WalCopier::~WalCopier()
{
    {
        std::lock_guard<std::mutex> lock(m_state);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable()) m_thread.join();
}

bool WalCopier::request() noexcept
{
    {
        std::lock_guard<std::mutex> lock(m_state);
        if (!m_thread.joinable()) {
            try {
                m_thread = std::thread([this] { run(); });
            } catch (const std::system_error&) {
                return false;
            }
        }
        m_wanted = true;
    }
    m_wake.notify_one();
    return true;
}

void WalCopier::run()
{
    std::unique_lock<std::mutex> lock(m_state);
    for (;;) {
        m_wake.wait(lock, [this] { return m_wanted || m_stopping; });
        if (m_stopping) return;
        m_wanted = false;
        lock.unlock();
        copy();
        lock.lock();
    }
}

// A copy that fails (another process copying, a full disk) leaves the
// frames in the WAL, where every reader finds them; the next commit asks
// again, and past kWalCopyOnCommitPages the committing connection copies
// itself.
void WalCopier::copy()
{
    std::lock_guard<std::mutex> copying(m_copying);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(m_file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                             WalGatheringVfs());
    std::string error;
    // The file's schema is read to find its WAL; its text collation is ours.
    if (rc == SQLITE_OK && registerSqlFunctions(db, error) &&
        sqlite3_exec(db, "PRAGMA synchronous=FULL; PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK)
        sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    sqlite3_close(db);
}

}  // namespace qvx::db
