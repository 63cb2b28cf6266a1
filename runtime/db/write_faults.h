#pragma once
// A fault for tests: the n-th record write from now (store, update, delete
// or reset through a record) is refused, as a table that refuses writes
// would refuse it (DBERR_IO). Tests prove with it that an operation failing
// at any write leaves nothing behind. Off unless a test turns it on; one
// setting for the process.
#include <string>

namespace qvx::db {

// n >= 1: refuse the n-th record write from now (once); 0: off.
void RefuseWriteNumber(long n);
// The table whose write was refused since the last RefuseWriteNumber ("":
// none was).
std::string RefusedWriteTable();
// Called before every record write; throws DbError for the refused one.
void CheckWriteFault(const std::string& table);

}  // namespace qvx::db
