// The WAL writes a connection gathers reach the file before anybody can
// read them: another connection (of the layer or of plain SQLite, as
// another program would open the file) sees every committed row, also of
// a commit that did not sync, and a transaction that outgrows the page
// cache reads back the pages it moved into the WAL.
#include "db_fixture.h"

namespace {

using dbtest::fs::path;

std::int64_t plainCount(const path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    const bool row = sqlite3_step(s) == SQLITE_ROW;
    EXPECT_TRUE(row) << sqlite3_errmsg(db);
    const std::int64_t n = row ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
}

std::int64_t layerCount(qvx::db::Connection& c, const std::string& sql)
{
    qvx::db::Stmt s = c.prepare(sql);
    return s.step() ? s.columnInt(0) : -1;
}

// Inserts rows first .. last, each with 300 bytes, in one transaction.
void insertRows(qvx::db::Connection& c, int first, int last)
{
    c.exec("WITH RECURSIVE n(i) AS (SELECT " + std::to_string(first) + " UNION ALL SELECT i + 1 FROM n WHERE i < " +
           std::to_string(last) + ") INSERT INTO t SELECT i, randomblob(300) FROM n");
}

TEST(WalWrites, CommittedRowsAreSeenByOthersAndSpilledPagesReadBack)
{
    const path file = qvx::testing::TestDir("wal_writes") / "w.ktr";
    auto writer = qvx::db::Connection::open(file.string(), true, false);
    writer->exec("CREATE TABLE t(n INTEGER PRIMARY KEY, b BLOB)");
    auto reader = qvx::db::Connection::open(file.string(), false, false);
    const std::string count = "SELECT count(*) FROM t", sum = "SELECT sum(n) FROM t";

    // Commits that sync and commits that do not (SQLite then publishes the
    // frames without a sync): some 8 MB, many buffers, the last one partial.
    for (const char* sync : {"FULL", "OFF"}) {
        SCOPED_TRACE(sync);
        writer->exec(std::string("PRAGMA synchronous=") + sync);
        const std::int64_t before = layerCount(*writer, count);
        writer->exec("BEGIN");
        insertRows(*writer, static_cast<int>(before) + 1, static_cast<int>(before) + 25000);
        writer->exec("COMMIT");
        EXPECT_EQ(layerCount(*reader, count), before + 25000);
        EXPECT_EQ(plainCount(file, count), before + 25000);
        EXPECT_EQ(plainCount(file, "SELECT count(*) FROM t WHERE length(b) = 300"), before + 25000);
    }

    // A transaction larger than the page cache writes pages into the WAL
    // before its commit and reads them back; taken back, nothing of it stays.
    writer->exec("PRAGMA cache_size=20");
    const std::int64_t rows = layerCount(*writer, count), total = layerCount(*writer, sum);
    writer->exec("BEGIN");
    insertRows(*writer, 100001, 110000);
    EXPECT_EQ(layerCount(*writer, count), rows + 10000);
    EXPECT_EQ(layerCount(*writer, "SELECT count(*) FROM t WHERE length(b) = 300"), rows + 10000);
    writer->exec("ROLLBACK");
    EXPECT_EQ(layerCount(*writer, sum), total);
    writer->exec("BEGIN");
    insertRows(*writer, 200001, 210000);
    writer->exec("COMMIT");
    EXPECT_EQ(plainCount(file, count), rows + 10000);
    EXPECT_EQ(layerCount(*reader, sum), total + (200001LL + 210000LL) * 10000 / 2);

    // Copied into the file, the WAL emptied: the file is whole.
    writer->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    reader.reset();
    writer.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok");
    sqlite3_finalize(s);
    sqlite3_close(db);
    EXPECT_EQ(plainCount(file, count), rows + 10000);
}

}  // namespace
