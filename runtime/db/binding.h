#pragma once
// What the database layer keeps on an open record: its table (or the rows of
// a query), the current row, rows read ahead for stepping, positions and a
// row lock. Internal to runtime/db.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/schema.h"
#include "db/workspace.h"

namespace qvx::db {

// A row as read: [0] the rowid, then one value per column.
using Row = std::vector<SqlValue>;

class Binding : public RecordBinding {
public:
    ~Binding() override;

    std::shared_ptr<Connection> conn;
    std::string schema = "main";
    std::string table;   // empty for a query over a record that is no table
    std::string qtable;  // quoted, with the schema when not main
    bool readOnly = false;
    bool temp = false;
    std::vector<Column> cols;
    std::vector<KeyColumns> keys;
    std::string selectList;  // rowid and the columns

    // The current row (also after it was deleted: stepping goes on from it).
    bool hasCurrent = false;
    bool currentDeleted = false;
    std::uint16_t currentKey = 0;
    Row current;

    // Rows read ahead in the order of one key; each handed-out row is moved
    // into current, its rowid kept in aheadLast.
    std::vector<Row> ahead;
    size_t aheadNext = 0;
    SqlValue aheadLast;
    std::uint16_t aheadKey = 0;
    bool aheadForward = true;
    bool aheadEnd = false;  // nothing lies beyond the rows read ahead
    std::uint64_t aheadEpoch = 0;
    size_t aheadSize = 8;

    // The rows of a query (dbOpenQuerySQL, dbOpenQueryFilter).
    bool query = false;
    bool queryWritable = false;
    std::vector<Row> queryRows;  // as the result gives them
    std::vector<int> queryMap;   // result column -> column, -1 none
    int queryRowid = -1;         // result column of the rowid
    long queryPos = -1;

    std::vector<bool> loadColumn;  // empty: every column is read

    struct Position {
        std::int64_t rowid;
        std::uint16_t key;
    };
    std::map<DWORD, Position> positions;
    DWORD nextPosition = 1;

    int lockFd = -1;
    std::int64_t lockedRowid = 0;
};

}  // namespace qvx::db
