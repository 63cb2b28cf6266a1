// A commit that leaves the WAL past the copy size is copied into the file
// on a thread of its own: the file comes to hold the rows without the
// connection doing anything, the next transaction writes the WAL from its
// start again, and closing the connection during a copy loses nothing.
#include "db_fixture.h"

namespace {

using dbtest::fs::path;

constexpr int kCopyRows = qvx::db::kWalCheckpointPages + 500;  // a page each
constexpr std::uintmax_t kCopyPage = 4096;

// Commits rows first .. last of a page each.
void commitPageRows(qvx::db::Connection& c, int first, int last)
{
    c.exec("BEGIN");
    c.exec("WITH RECURSIVE n(i) AS (SELECT " + std::to_string(first) + " UNION ALL SELECT i + 1 FROM n WHERE i < " +
           std::to_string(last) + ") INSERT INTO t SELECT i, randomblob(3900) FROM n");
    c.exec("COMMIT");
}

std::int64_t plainRowCount(const path& file)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    const std::int64_t n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
}

TEST(WalCopier, CopiesALongWalIntoTheFileBesideTheConnection)
{
    const path file = qvx::testing::TestDir("wal_copier") / "c.ktr";
    const path wal = file.string() + "-wal";
    auto c = qvx::db::Connection::open(file.string(), true, false);
    c->exec("CREATE TABLE t(n INTEGER PRIMARY KEY, b BLOB)");

    commitPageRows(*c, 1, kCopyRows);
    const std::uintmax_t walSize = dbtest::fs::file_size(wal);
    ASSERT_GE(walSize, kCopyRows * kCopyPage);
    ASSERT_TRUE(qvx::testing::WaitUntil([&] { return dbtest::fs::file_size(file) >= kCopyRows * kCopyPage; }));
    // After the copy under way, the next transaction starts the WAL anew:
    // its frames go where the first ones were.
    c->execAloneOnWal("SELECT 1");
    commitPageRows(*c, kCopyRows + 1, kCopyRows + 1000);
    EXPECT_EQ(dbtest::fs::file_size(wal), walSize);

    // The WAL begun anew is counted from its start: a commit that takes it
    // past the copy size again is copied too.
    commitPageRows(*c, kCopyRows + 1001, 2 * kCopyRows);
    ASSERT_TRUE(qvx::testing::WaitUntil([&] { return dbtest::fs::file_size(file) >= 2 * kCopyRows * kCopyPage; }));

    // Closed right after a commit that asked for a copy: the copy ends or
    // never starts, and every row is there.
    c->execAloneOnWal("SELECT 1");
    commitPageRows(*c, 2 * kCopyRows + 1, 3 * kCopyRows);
    c.reset();
    EXPECT_EQ(plainRowCount(file), 3 * kCopyRows);
}

}  // namespace
