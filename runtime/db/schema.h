#pragma once
// Tables from the data dictionary: the columns of a record definition, its
// keys as column lists, the creation and extension of tables and indexes,
// and the moving of values between a record's row and SQL values.
// Internal to runtime/db.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/connection.h"
#include "db/dialect.h"
#include "wux/record.h"

namespace qvx::db {

// One column: a field, or one element of a vector field (named F_k).
struct Column {
    std::string name;
    int field = -1;    // position in the definition's field list
    int element = 0;   // element of a vector field
    std::uint16_t type = 0;
    std::uint16_t offset = 0;  // row offset of the value
    std::uint16_t size = 0;    // bytes of the value (a text: the whole field)
};

// A key as columns: the sort terms in key order, each ascending or
// descending (segment flag 0x40).
struct KeyColumns {
    std::uint16_t id = 0;
    std::vector<int> columns;  // positions in the column list
    std::vector<bool> desc;
    bool unique = false;
    bool usable = true;  // false when a segment names no field
    bool allDesc() const;
    bool mixed() const;
};

// The columns of a table as a record of a definition binds them: the
// columns (all of the definition's, or those a table read as it is has),
// the positions of its memos and running numbers, whether a write stamps
// the date of the last change, the keys, the quoted table and the select
// list (rowid and the columns).
struct ColumnSetup {
    std::vector<Column> cols;
    std::vector<size_t> memoColumns;
    std::vector<size_t> serialColumns;
    bool stamped = false;
    std::vector<KeyColumns> keys;
    std::string qtable;
    std::string selectList;
};
// present: the columns of a table read as it is; null: every column.
ColumnSetup columnSetup(const RecordDef& def, const std::string& schema, const std::string& table,
                        const std::vector<std::string>* present);

std::vector<Column> columnsOf(const RecordDef& def);
std::vector<KeyColumns> keysOf(const RecordDef& def, const std::vector<Column>& columns);
// The key with that id (a key field's id or an index id), or null.
const KeyColumns* findKey(const std::vector<KeyColumns>& keys, std::uint16_t id);

// "schema"."table" ("main" is left out).
std::string qualifiedTable(const std::string& schema, const std::string& table);
// Column type for a field type, and the value an empty field is stored as.
std::string declaredType(std::uint16_t type, SqlDialect dialect = SqlDialect::SQLite);
SqlValue emptyValue(std::uint16_t type);

// The texts that create a table of the columns (the server's with a rowid
// column of its own), add a column, and create the index of a key (its name
// qvx_<table>_<key id in hex>).
std::string createTableSql(SqlDialect dialect, const std::string& schema, const std::string& table,
                           const std::vector<Column>& columns);
std::string addColumnSql(SqlDialect dialect, const std::string& schema, const std::string& table, const Column& column);
std::string indexName(const std::string& table, std::uint16_t id);
// Whether a key's index ends with the rowid: on the server one that is not
// unique and runs one way. SQLite's index entries end with it anyway; on the
// server, stepping in key order then reads a range of the index without
// sorting rows of equal key values or filtering them by rowid.
bool indexEndsWithRowid(SqlDialect dialect, bool unique, bool mixed);
std::string indexSql(SqlDialect dialect, const std::string& schema, const std::string& table, const KeyColumns& key,
                     const std::vector<Column>& columns, bool unique);
// Whether the column (its position) is part of a key.
bool inAnyKey(const std::vector<KeyColumns>& keys, int column);

// The position of the column name (compared without case) among a table's
// column names, npos when it has none of that name. The names mostly come
// in the definition's order: the name is looked for at `from` first (the
// position after the one found before), so that finding each column of a
// table in turn costs one comparison a column, not one a column pair.
std::size_t findColumnName(const std::vector<std::string>& names, std::string_view name, std::size_t from);

// Creates the table of the columns, or adds those it lacks; an added key
// column gets the empty value in the rows there are. On either backend.
void ensureColumns(SqlBackend& c, const std::string& schema, const std::string& table, const std::vector<Column>& cols,
                   const std::vector<KeyColumns>& keys);

// Creates the table with its indexes, or adds the columns and indexes the
// definition has and the table lacks (added key columns get the empty value
// in existing rows, other added columns stay NULL as for Jet). A running
// number's column that leads no key gets an index as if it were one. Done
// once per connection, schema, table and definition. Throws DbError.
// Returns the table's columns as a record of the definition binds them.
std::shared_ptr<const ColumnSetup> ensureTable(SqlBackend& c, const std::string& schema, const std::string& table,
                                               const RecordDef& def);
bool tableEnsured(const SqlBackend& c, const std::string& schema, const std::string& table, const RecordDef& def);
// After a table was dropped.
void forgetTable(SqlBackend& c, const std::string& schema, const std::string& table);

// The value of a column in the record's row, in its stored form.
SqlValue readColumn(const tagWUXRECORD* rec, const Column& col);
// The same from a row of the record's layout starting at `row`, for a column
// other than a memo (NULL for a memo).
SqlValue readColumnAt(const std::uint8_t* row, const Column& col);
// Binds every column's value (column i to parameter i + 1) as readColumn
// reads it: numbers and texts without an SqlValue in between, a text
// borrowed from the record's row (it must stay as it is until the statement
// is reset). With only: just the columns marked there (1), to parameters
// 1, 2, ... in column order. Gives the number of parameters bound.
int bindColumns(SqlStatement& s, const tagWUXRECORD* rec, const std::vector<Column>& cols,
                const std::uint8_t* only = nullptr);
// Whether readColumn would give the value, without making an SqlValue.
bool columnEquals(const tagWUXRECORD* rec, const Column& col, const SqlValue& value);
// Puts a stored value into the record's row (NULL gives the empty value).
void writeColumn(tagWUXRECORD* rec, const Column& col, const SqlValue& value);
// The same for a column other than a memo into a row of the record's layout
// starting at `row`; from a statement's column i without a copy of its text
// in between.
void writeValue(std::uint8_t* row, const Column& col, const SqlValue& value);
void writeStatementColumn(std::uint8_t* row, const Column& col, const SqlStatement& s, int i);
// The same from SQLite's statement, each column looked up once.
void writeStatementColumn(std::uint8_t* row, const Column& col, const Stmt& s, int i);
// The bytes of the row that writeValue sets for the column (0 for a memo).
std::size_t storedBytes(const Column& col);

}  // namespace qvx::db
