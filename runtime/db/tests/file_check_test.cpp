// A database file looked at before use, and a damaged one replaced by its
// newest whole backup.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "db/page_cache_block.h"
#include "db_fixture.h"

namespace {

namespace fs = std::filesystem;
using qvx::DbFileState;

// A file made by plain SQLite, as another program (or an older version of
// the layer, without application id) leaves it.
void plainSqlite(const fs::path& file, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// The table sTln holding `rows` rows.
void fillTable(qvx::db::Connection& c, int rows)
{
    c.exec("CREATE TABLE sTln(Nr INTEGER, Name TEXT)");
    c.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(rows) +
           ") INSERT INTO sTln SELECT i, printf('Teilnehmer %d mit einem längeren Namen', i) FROM n");
}

// A database of the layer with the table sTln holding `rows` rows, closed.
void layerDatabase(const fs::path& file, int rows)
{
    auto c = qvx::db::Connection::open(file.string(), true, false);
    fillTable(*c, rows);
}

// Overwrites the file's second page (a table's pages) with garbage.
void damage(const fs::path& file)
{
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4096);
    f << std::string(4096, '\xAB');
}

long rowsOf(const fs::path& file)
{
    auto c = qvx::db::Connection::open(file.string(), false, false);
    qvx::db::Stmt s = c->prepare("SELECT count(*) FROM sTln");
    return s.step() ? static_cast<long>(s.columnInt(0)) : -1;
}

bool sideFilesBeside(const fs::path& file)
{
    return fs::exists(file.string() + "-wal") || fs::exists(file.string() + "-shm");
}

class FileCheck : public dbtest::WindowFixture {};

TEST_F(FileCheck, TellsWhyAFileCannotBeUsed)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        DbFileState state;
    };
    const std::vector<Case> cases = {
        {"missing", [](const fs::path&) {}, DbFileState::Missing},
        {"made by the layer", [](const fs::path& f) { layerDatabase(f, 3); }, DbFileState::Usable},
        {"empty file", [](const fs::path& f) { std::ofstream{f}; }, DbFileState::Usable},
        {"older file without application id", [](const fs::path& f) { plainSqlite(f, "CREATE TABLE sTln(Nr)"); },
         DbFileState::Usable},
        {"text file", [](const fs::path& f) { std::ofstream(f) << "Dies ist keine Datenbank."; },
         DbFileState::NotADatabase},
        {"other application id",
         [](const fs::path& f) { plainSqlite(f, "PRAGMA application_id = 1234; CREATE TABLE sTln(Nr)"); },
         DbFileState::Foreign},
        {"other tables only", [](const fs::path& f) { plainSqlite(f, "CREATE TABLE moz_places(id)"); },
         DbFileState::Foreign},
        {"damaged page",
         [](const fs::path& f) {
             layerDatabase(f, 400);
             damage(f);
         },
         DbFileState::Damaged},
        {"read-only file",
         [](const fs::path& f) {
             layerDatabase(f, 3);
             fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         DbFileState::ReadOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / (std::string(c.name) + ".qvx");
        c.make(file);
        EXPECT_EQ(qvx::dbCheckFile(file.string(), "sTln"), c.state);
        // Looking leaves nothing beside a file it finds unusable.
        if (c.state != DbFileState::Usable) {
            EXPECT_FALSE(sideFilesBeside(file));
        }
    }

    // A folder without write permission: SQLite could not keep its journal.
    const fs::path locked = dir / "gesperrt";
    fs::create_directories(locked);
    layerDatabase(locked / "Global.qvx", 3);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(qvx::dbCheckFile((locked / "Global.qvx").string(), "sTln"), DbFileState::ReadOnly);
    fs::permissions(locked, fs::perms::owner_all);
}

TEST_F(FileCheck, ADamagedFileIsReplacedByItsNewestWholeBackupAndKeptAside)
{
    const fs::path global = dir / "Global.qvx";
    const fs::path backups = dir / "Backup";
    fs::create_directories(backups);
    layerDatabase(global, 400);
    damage(global);
    const auto damagedSize = fs::file_size(global);

    // No backup: the file stays as it is.
    EXPECT_FALSE(dbRestoreFileFromBackup(win, global.c_str()));
    EXPECT_EQ(dbError(win), DBERR_NOTFOUND);
    EXPECT_EQ(qvx::dbCheckFile(global.string(), "sTln"), DbFileState::Damaged);

    // An older whole backup, a newer damaged one and one of another file.
    layerDatabase(backups / "Global_20261201-120000.qvx", 7);
    {
        std::ofstream(backups / "Global_20261202-120000.qvx") << "keine Datenbank";
    }
    layerDatabase(backups / "Firma_20261203-120000.qvx", 9);
    ASSERT_TRUE(dbRestoreFileFromBackup(win, global.c_str()));
    EXPECT_EQ(qvx::dbCheckFile(global.string(), "sTln"), DbFileState::Usable);
    EXPECT_EQ(rowsOf(global), 7);

    // The damaged file was set aside whole; the backups are untouched, and
    // no scratch copy is left.
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
        if (name.rfind("Global.qvx.beschaedigt-", 0) == 0) {
            ++aside;
            EXPECT_EQ(fs::file_size(entry.path()), damagedSize);
        }
    }
    EXPECT_EQ(aside, 1);
    EXPECT_EQ(rowsOf(backups / "Global_20261201-120000.qvx"), 7);
}

// The data backup saves the global database beside the company, so that a
// damaged one finds a backup to be replaced by.
TEST_F(FileCheck, TheDataBackupSavesTheGlobalDatabaseForItsRestore)
{
    openEmptyCompany();
    const fs::path global = dir / "Global.qvx";
    qvx::db::Connection::open(global.string(), false, false)->exec("CREATE TABLE sTln(Nr INTEGER); INSERT INTO sTln VALUES (1), (2)");
    ASSERT_TRUE(DatenSicherung(win)) << dbErrorMessage(win);
    std::vector<std::string> saved;
    for (const auto& entry : fs::directory_iterator(dir / "Backup")) saved.push_back(entry.path().filename().string());
    ASSERT_EQ(saved.size(), 2u);
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved[0].rfind("Firma_", 0), 0u) << saved[0];
    EXPECT_EQ(saved[1].rfind("Global_", 0), 0u) << saved[1];
    // A backup to a file of the user's choice is the company alone.
    ASSERT_TRUE(DatenSicherung(win, (dir / "Kopie.ktr").c_str()));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "Backup"), fs::directory_iterator()), 2);

    dbExit(win);
    damage(global);
    ASSERT_TRUE(dbRestoreFileFromBackup(win, global.c_str())) << dbErrorMessage(win);
    EXPECT_EQ(qvx::dbCheckFile(global.string(), "sTln"), DbFileState::Usable);
    EXPECT_EQ(rowsOf(global), 2);
}

// A company that may not be written is refused at the open with the reason,
// as the global database is at the start.
TEST_F(FileCheck, AReadOnlyCompanyIsRefusedWithTheReason)
{
    const std::string company = makeCompany("Firma.ktr", "CREATE TABLE Leer(x INTEGER)");
    ASSERT_TRUE(dbInit(win));
    fs::permissions(company, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(dbOpenMandant(win, company.c_str()));
    const std::string why = dbErrorMessage(win);
    EXPECT_NE(why.find("schreibgeschützt"), std::string::npos) << why;
    EXPECT_EQ(dbError(win), DBERR_READONLY);
    fs::permissions(company, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(dbOpenMandant(win, company.c_str())) << dbErrorMessage(win);
}

// Whether this process holds SQLite's shared lock on the database file (a
// lock of the file's description conflicts with the process's own locks).
bool sharedLockHeld(int fd)
{
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0x40000002;  // SQLite's shared range, after its pending byte
    probe.l_len = 510;
    return ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

// A connection opened without the first block of its page cache (the
// check, the global database), also one that makes its file, caches as
// many pages as any other, and so does the next connection of its thread:
// a cache held at two pages would read every page from the file again.
TEST_F(FileCheck, AConnectionWithoutTheFirstBlockCachesAsAnyOther)
{
    const fs::path file = dir / "Gross.qvx";
    layerDatabase(file, 20000);
    const auto cachedPages = [](qvx::db::Connection& c) {
        qvx::db::Stmt s = c.prepare("SELECT count(*), sum(length(Name)) FROM sTln");
        EXPECT_TRUE(s.step());
        EXPECT_EQ(s.columnInt(0), 20000);
        int used = 0, highest = 0;
        sqlite3_db_status(c.handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
        return used / 4096;
    };
    std::shared_ptr<qvx::db::Connection> without;
    {
        qvx::db::WithoutPageCacheBlock small;
        without = qvx::db::Connection::open(file.string(), false, false);
    }
    auto usual = qvx::db::Connection::open(file.string(), false, false);
    EXPECT_GT(cachedPages(*without), 150);
    EXPECT_EQ(cachedPages(*without), cachedPages(*usual));
    EXPECT_EQ(qvx::dbCheckFile(file.string(), "sTln"), DbFileState::Usable);
    // The first start makes the global database under the guard.
    std::shared_ptr<qvx::db::Connection> fresh;
    {
        qvx::db::WithoutPageCacheBlock small;
        fresh = qvx::db::Connection::open((dir / "Neu.qvx").string(), true, false);
    }
    fillTable(*fresh, 20000);
    EXPECT_EQ(cachedPages(*fresh), cachedPages(*usual));
}

// Looking at an open company file (opened again, checked, asked whether it
// names a server) keeps the process's locks on it: without them another
// workstation closing the file takes it as unused and removes its
// write-ahead log, and this one goes on reading the removed one.
TEST_F(FileCheck, LookingAtAnOpenCompanyKeepsItsLocks)
{
    const std::string company = makeCompany("Firma.ktr", "CREATE TABLE Leer(x INTEGER)");
    ASSERT_TRUE(dbInit(win));
    ASSERT_TRUE(dbOpenMandant(win, company.c_str())) << dbErrorMessage(win);
    const int fd = ::open(company.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(sharedLockHeld(fd));
    EXPECT_FALSE(qvx::db::isServerCompanyFile(company));
    EXPECT_TRUE(sharedLockHeld(fd)) << "isServerCompanyFile";
    EXPECT_EQ(qvx::dbCheckFile(company, "Leer"), DbFileState::Usable);
    EXPECT_TRUE(sharedLockHeld(fd)) << "dbCheckFile";
    EXPECT_TRUE(dbOpenMandant(win, company.c_str())) << dbErrorMessage(win);
    EXPECT_TRUE(sharedLockHeld(fd)) << "dbOpenMandant";
    ::close(fd);
}

}  // namespace
