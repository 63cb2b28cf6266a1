// Looking at a database file before it is used, so that a start can tell the
// user why a file cannot be opened instead of failing somewhere later.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "db/connection.h"
#include "db/db.h"
#include "db/page_cache_block.h"

namespace fs = std::filesystem;
using qvx::db::Connection;
using qvx::db::DbError;

namespace {

// Without write permission, or (root may write anything) without any write
// bit: a file somebody made read-only on purpose.
bool readOnly(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return true;
    return ::access(path.c_str(), W_OK) != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// An empty file is a new database to SQLite; anything else starts with the
// 16 bytes of SQLite's header (a file that cannot be read is left to the
// open, which says why).
bool hasSqliteHeader(const std::string& path)
{
    const std::optional<std::string> head = qvx::db::readFileHead(path, 16);
    return !head || head->empty() || *head == std::string_view("SQLite format 3", 16);
}

qvx::DbFileState inspect(Connection& c, const std::string& requiredTable)
{
    qvx::db::Stmt id = c.prepare("PRAGMA application_id");
    const std::int64_t app = id.step() ? id.columnInt(0) : 0;
    if (app != 0 && app != qvx::db::kApplicationId) return qvx::DbFileState::Foreign;
    // Files made before the application id was written carry 0.
    qvx::db::Stmt tables = c.prepare("SELECT count(*) FROM sqlite_schema WHERE type = 'table'");
    if (app == 0 && tables.step() && tables.columnInt(0) > 0 && !c.tableExists(requiredTable))
        return qvx::DbFileState::Foreign;
    qvx::db::Stmt check = c.prepare("PRAGMA quick_check");
    if (!check.step() || check.column(0).text() != "ok") return qvx::DbFileState::Damaged;
    return qvx::DbFileState::Usable;
}

}  // namespace

namespace qvx {

bool dbFileReadOnly(const std::string& file)
{
    return hasSqliteHeader(file) &&
           (readOnly(file) || readOnly(fs::path(db::canonicalPath(file)).parent_path().string()));
}

DbFileState dbCheckFile(const std::string& path, const std::string& requiredTable)
{
    std::string file = db::findExistingFile(path);
    if (file.empty()) return DbFileState::Missing;
    if (!hasSqliteHeader(file)) return DbFileState::NotADatabase;
    if (dbFileReadOnly(file)) return DbFileState::ReadOnly;
    try {
        // The check reads every page once and closes.
        WithoutPageCacheBlock once;
        auto c = Connection::open(file, false, false);
        return inspect(*c, requiredTable);
    } catch (const DbError& e) {
        if (e.code() == DBERR_CORRUPT) return DbFileState::Damaged;
        // Nothing wrong with the file itself (busy, out of memory): the open
        // that follows reports its own failure.
        return DbFileState::Usable;
    }
}

}  // namespace qvx
