#pragma once
// What the database layer asks of a database engine: a connection that runs
// and prepares SQL texts of its dialect, with transactions and savepoints,
// and statements with bound values read row by row. SQLite (Connection,
// Stmt) and PostgreSQL (PgConnection, PgStmt) stand behind it; code written
// against these interfaces runs on both. Failures throw DbError with the
// layer's error numbers. Internal to runtime/db.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/dialect.h"
#include "db/value.h"

namespace qvx::db {

// A prepared statement. Values are bound by number (1-based); step() runs it
// the first time and then moves to the next row.
class SqlStatement {
public:
    virtual ~SqlStatement() = default;
    virtual void bind(int index, const SqlValue& value) = 0;
    // Binds parameter N to params[N-1] for every parameter of the statement.
    virtual void bindNumbered(const std::vector<SqlValue>& params) = 0;
    // True when a row is ready, false at the end.
    virtual bool step() = 0;
    // Back to before the first step, with no values bound.
    virtual void reset() = 0;
    virtual int columnCount() const = 0;
    virtual std::string columnName(int i) const = 0;
    virtual SqlValue column(int i) const = 0;
    virtual SqlValue::Kind columnKind(int i) const = 0;
    virtual std::int64_t columnInt(int i) const = 0;
};

class SqlBackend {
public:
    virtual ~SqlBackend() = default;
    // The dialect the connection's texts are written in (parameters ?N for
    // SQLite, $N for PostgreSQL).
    virtual SqlDialect dialect() const = 0;
    // Runs a text of one or more statements without values.
    virtual void exec(const std::string& sql) = 0;
    // The same, its failure ignored: for the roll-back after a failure.
    virtual void execQuietly(const std::string& sql) noexcept = 0;
    virtual std::unique_ptr<SqlStatement> prepareStatement(const std::string& sql) = 0;
    virtual bool inTransaction() const = 0;
    // The rowid of the row the last INSERT stored, and the rows the last
    // INSERT, UPDATE or DELETE changed.
    virtual std::int64_t lastInsertRowid() = 0;
    virtual std::int64_t changes() const = 0;
    // The column names of a table ("" schema: the connection's own), empty
    // when there is no such table.
    virtual std::vector<std::string> tableColumns(const std::string& schema, const std::string& table) = 0;
};

}  // namespace qvx::db
