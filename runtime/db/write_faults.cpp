/*
 * Counts record writes down in one atomic counter and throws DbError for the write that takes it
 * from 1 to 0, keeping that write's table name under a mutex for later queries.
 */
#include "db/write_faults.h"

#include <atomic>
#include <mutex>

#include "db/connection.h"

namespace qvx::db {

namespace {

std::atomic<long> writesLeft{0};
std::mutex refusedMutex;
std::string refusedTable;

}  // namespace

void RefuseWriteNumber(long n)
{
    std::lock_guard lock(refusedMutex);
    refusedTable.clear();
    writesLeft.store(n > 0 ? n : 0);
}

std::string RefusedWriteTable()
{
    std::lock_guard lock(refusedMutex);
    return refusedTable;
}

void CheckWriteFault(const std::string& table)
{
    long left = writesLeft.load(std::memory_order_relaxed);
    while (left > 0 && !writesLeft.compare_exchange_weak(left, left - 1)) {
    }
    // After RefuseWriteNumber(3) the calls see 3, 2 and 1; the third throws, and later ones see 0
    // and pass.
    if (left != 1) return;
    {
        std::lock_guard lock(refusedMutex);
        refusedTable = table;
    }
    throw DbError(DBERR_IO, "Schreiben in " + table + " verweigert");
}

}  // namespace qvx::db
