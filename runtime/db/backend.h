#pragma once
// What the database layer asks of a database engine: a connection that runs
// and prepares SQL texts of its dialect, with transactions and savepoints,
// and statements with bound values read row by row. SQLite (Connection,
// Stmt) and PostgreSQL (PgConnection, PgStmt) stand behind it; the record
// verbs, the windows' transactions and the Jet texts are written against
// these interfaces and run on both. Failures throw DbError with the layer's
// error numbers. Internal to runtime/db.
//
// The layer's own texts (records, keys, running numbers) are written with
// ?N parameters; the server's connection reads them as $N. Jet texts are
// translated for the connection's dialect.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/dialect.h"
#include "db/jet_sql.h"
#include "db/kept_numbers.h"
#include "db/value.h"

namespace qvx::db {

class Stmt;
struct ColumnSetup;

// A prepared statement. Values are bound by number (1-based); step() runs it
// the first time and then moves to the next row.
class SqlStatement {
public:
    virtual ~SqlStatement() = default;
    virtual void bind(int index, const SqlValue& value) = 0;
    // The same without a copy of a text: the value must live until the
    // statement is reset.
    virtual void bindBorrowed(int index, const SqlValue& value) { bind(index, value); }
    // A whole number, and a text the same way as bindBorrowed (it must live
    // until the statement is reset), without an SqlValue where the engine
    // needs none.
    virtual void bindInteger(int index, std::int64_t value) { bind(index, SqlValue(value)); }
    virtual void bindTextBorrowed(int index, std::string_view text) { bind(index, SqlValue(text)); }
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
    // A text column without a copy (valid until the next step or reset).
    virtual std::string_view columnText(int i) const = 0;
    virtual std::int64_t columnInt(int i) const = 0;
    // The statement of an SQLite database, whose binds can be called
    // directly (its class is final); null on other backends.
    virtual Stmt* sqliteStatement() { return nullptr; }
    virtual const Stmt* sqliteStatement() const { return nullptr; }
};

// The rows and changes of a Jet text run (SqlBackend::run).
struct JetResult {
    std::vector<std::string> columns;
    std::vector<std::vector<SqlValue>> rows;
    std::int64_t changes = 0;
};

// Steps a statement of a Jet run to its end, adding the rows of a SELECT to
// result; a failure names the Jet text.
void collectRows(SqlStatement& s, bool select, std::string_view text, JetResult& result);

class SqlBackend : public std::enable_shared_from_this<SqlBackend> {
public:
    virtual ~SqlBackend() = default;
    // The dialect the connection's texts are written in (parameters ?N for
    // SQLite, $N for PostgreSQL).
    virtual SqlDialect dialect() const = 0;
    // Runs a text of one or more statements without values.
    virtual void exec(const std::string& sql) = 0;
    // The same, its failure ignored: for the roll-back after a failure.
    virtual void execQuietly(const std::string& sql) noexcept = 0;
    // Runs a text of one statement without values that the layer runs
    // again and again (savepoints, making sure of its own tables): kept
    // prepared where the engine gains by it.
    virtual void execKept(const std::string& sql) { exec(sql); }
    virtual std::unique_ptr<SqlStatement> prepareStatement(const std::string& sql) = 0;
    // A statement kept prepared for the connection's life, reset and with
    // its bindings cleared.
    virtual SqlStatement& cached(const std::string& sql) = 0;
    virtual bool inTransaction() const = 0;
    // Begins the transaction a window's writes join: one that takes the
    // database's write lock at once where the engine has one.
    virtual void beginWrite() = 0;
    // The rowid of the row the last INSERT stored, and the rows the last
    // INSERT, UPDATE or DELETE changed.
    virtual std::int64_t lastInsertRowid() = 0;
    virtual std::int64_t changes() const = 0;
    // A count that grows with every row of the table (in any schema) that a
    // statement of this connection inserts, updates or deletes: equal counts
    // mean no row of it changed in between. 0 where the connection does not
    // count (the server).
    virtual std::uint64_t tableChanges(std::string_view) const { return 0; }
    // The column names of a table ("" schema: the connection's own), empty
    // when there is no such table.
    virtual std::vector<std::string> tableColumns(const std::string& schema, const std::string& table) = 0;
    // Whether a row of the table is one at most for every set of values of
    // the columns (compared with "="): a unique index holds them all (its
    // columns among them). False where not known, so that a find orders its
    // rows anyway.
    virtual bool uniqueColumns(const std::string&, const std::string&, const std::vector<std::string>&) { return false; }
    // Whether the database itself (not the temporary tables) has the table.
    virtual bool tableExists(const std::string& table) { return !tableColumns("main", table).empty(); }
    // The schema of the connection's temporary tables.
    virtual std::string tempSchema() const = 0;
    // The tables of the database the layer's records made (not the layer's
    // own, not views), by name.
    virtual std::vector<std::string> tableNames() = 0;
    // Whether a table or view of that name (compared without case) exists.
    virtual bool nameTaken(const std::string& name) = 0;
    // Forgets what is kept of the schema: after a roll-back, which may take
    // the schema back to an earlier state.
    virtual void forgetSchema() {}
    // Gives up what the connection took for IN 'file' clauses once no
    // transaction holds it (files attached by SQLite).
    virtual void detachIdle() {}

    // The database file ("" for a database on a server or in memory).
    virtual const std::string& path() const = 0;

    // Serialises the rest of the transaction against other connections that
    // name the same text (running numbers of a table): nothing where the
    // engine's write lock already serialises writers.
    virtual void serialize(const std::string& what) = 0;

    // Exclusive use of the database among all workstations: false (still
    // shared) while another connection uses it.
    virtual bool lockExclusive() = 0;
    virtual void lockShared() = 0;
    virtual bool exclusive() const = 0;
    // Who else has the database open (computer and user, as far as known),
    // to name them when exclusive use is refused.
    virtual std::vector<std::string> otherUsers() { return {}; }

    // The file beside the database whose bytes are the rows' locks (dbLock),
    // "" where there is none.
    virtual std::string lockFilePath() const { return {}; }

    // Row locks the connection keeps itself (the server's advisory locks),
    // by a key of table and row and for an owner (a record): taken without
    // waiting (false while another workstation or another owner of this
    // process holds the row), given up (inside a transaction held on until
    // it ends), and asked after.
    virtual bool locksRows() const { return false; }
    virtual bool tryLockRow(std::uint64_t, const void*) { return true; }
    virtual void unlockRow(std::uint64_t, const void*) {}
    virtual bool rowLockedByOther(std::uint64_t, const void*) { return false; }

    // Several reads in one read transaction where the engine gains by it
    // (Connection); nothing elsewhere.
    virtual bool beginReadSnapshot() { return false; }
    virtual void endReadSnapshot() {}
    // The number of the read snapshot the connection is in, 0 outside one.
    virtual std::uint64_t readSnapshot() const { return 0; }
    // A number that changes whenever another connection changed the data.
    virtual std::uint64_t dataVersion() { return 0; }
    // A number that changes with the schema of the connection's own file,
    // and with a VACUUM or a copy of a database into it (each may give rows
    // other rowids); 0 where the engine gives none.
    virtual std::uint64_t schemaVersion() { return 0; }

    // The process's number of the connection: no other connection of the
    // process ever had or gets it.
    std::uint64_t id() const { return id_; }

    // Jet texts: translated for the connection's dialect (kept where they
    // need nothing of the database), run, or only checked. Throw DbError.
    JetTranslation translate(std::string_view text, const std::vector<SqlValue>& params,
                             const JetOptions& options = {});
    // The kind and the tables of a Jet text, for choosing the database it
    // runs on; IN 'file' clauses are not attached. A kept translation is
    // shared, not copied.
    virtual std::shared_ptr<const JetTranslation> outline(std::string_view text) = 0;
    // Runs a Jet text (a kept translation as it is kept, without a copy).
    JetResult runJet(std::string_view text, const std::vector<SqlValue>& params);
    // eachRow of a Jet text, likewise without a copy of a kept translation.
    void eachRowJet(std::string_view text, const std::vector<SqlValue>& params,
                    const std::function<bool(const SqlStatement&)>& row);
    virtual void checkJet(std::string_view text) = 0;
    virtual JetResult run(const JetTranslation& t, std::string_view text, const std::vector<SqlValue>& params) = 0;
    // Runs a SELECT translation and calls `row` with the statement on each
    // row until it returns false. Here the rows are read by run() and handed
    // on one by one; an engine that can step its statement while the caller
    // reads streams them instead.
    virtual void eachRow(const JetTranslation& t, std::string_view text, const std::vector<SqlValue>& params,
                         const std::function<bool(const SqlStatement&)>& row);

    // Raised by every write and roll-back: readers that keep rows of the
    // connection in memory compare it to know when to read again.
    std::uint64_t epoch() const { return epoch_; }
    void touch() { ++epoch_; }

    // Raised when a statement named a table the connection had noted as
    // present (another workstation dropped it) and the notes were
    // forgotten: a caller that chose this database by tableExists chooses
    // again.
    std::uint64_t staleSchemaCount() const { return staleSchema_; }

    // The transaction the connection takes part in: its owner (a window's
    // state) and how many of the owner's levels it has joined.
    const void* txOwner = nullptr;
    int txLevels = 0;

    // Tables made sure of (created or extended) in this connection, by
    // schema, table and definition, each with its columns, keys and column
    // list as a record binds them (made once, not at every opening);
    // forgotten when the schema may change.
    std::map<std::string, std::shared_ptr<const ColumnSetup>> ensured;

    // Running numbers given in the window's write transaction on a file
    // (kept_numbers.h): written out before a savepoint is set and before
    // the commit, forgotten when a savepoint or the transaction rolls back
    // and when the transaction ends.
    KeptNumbers keptNumbers;

protected:
    void noteStaleSchema() { ++staleSchema_; }
    // The translation of a text for running it with `params`: the kept one,
    // or one made into `own`.
    virtual const JetTranslation& translated(std::string_view text, const std::vector<SqlValue>& params,
                                             const JetOptions& options, JetTranslation& own) = 0;

private:
    static std::uint64_t nextId();
    const std::uint64_t id_ = nextId();
    std::uint64_t epoch_ = 0;
    std::uint64_t staleSchema_ = 0;
};

// A savepoint on the connection for the length of a scope: unless release()
// keeps its work (in the enclosing transaction), the work is rolled back and
// the savepoint released when the scope is left. Outside a transaction it
// begins one where the engine has savepoints only inside one (the server).
// Throws DbError when it cannot be set or released.
class Savepoint {
public:
    Savepoint(SqlBackend& c, std::string name);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    void release();

private:
    SqlBackend& c_;
    std::string name_;
    bool outer_ = false;  // a transaction of its own
    bool open_ = true;
};

}  // namespace qvx::db
