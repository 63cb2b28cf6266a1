#pragma once
// One connection of the database layer to a PostgreSQL server through libpq:
// opening a server database named by host, database and user, prepared
// statements with bound values only, transactions and savepoints, and the
// tables of the dictionary. The counterpart of Connection (connection.h) for
// the server, with the same verbs, so that the layer's record and Jet code
// stands on either (backend.h); internal to runtime/db.
//
// Passwords: libpq reads the user's ~/.pgpass (or $PGPASSFILE) by itself;
// when the server still asks for one, the prompt given to open() is asked
// once. A password is never stored, logged or part of an error text.
//
// Failures throw DbError with our error numbers (errors.h) and the server's
// message; a statement that fails inside a transaction is undone by a
// savepoint of its own, so that the transaction stays usable as on SQLite.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "db/backend.h"
#include "db/connection.h"
#include "db/db.h"
#include "db/value.h"
#include "wux/record.h"

struct pg_conn;
struct pg_result;

namespace qvx::db {

// A database on a server (db.h: DbServerName) and the prompt for its
// password (DbPasswordPrompt).
using ServerDatabase = qvx::DbServerName;
using PasswordPrompt = qvx::DbPasswordPrompt;

class PgConnection;

// A text of the layer as the server reads it: parameters ?N as $N, quoted
// names in lower case, as the server keeps unquoted ones, so that names
// match without regard to case as in a file (the dictionary's "KdNr" and a
// query's kdnr); texts in quotes, collation names and dollar-quoted bodies
// are left as they are.
std::string serverText(std::string_view sql);


// A prepared statement: $1, $2, ... bound to values, rows read one by one.
// Prepared on the server on its first step (with the kinds of the values
// bound then) and again only when a later step binds other kinds.
class PgStmt final : public SqlStatement {
public:
    PgStmt() = default;
    PgStmt(PgConnection* conn, std::string sql) : conn_(conn), sql_(std::move(sql)) {}
    PgStmt(PgStmt&&) noexcept;
    PgStmt& operator=(PgStmt&&) noexcept;
    PgStmt(const PgStmt&) = delete;
    PgStmt& operator=(const PgStmt&) = delete;
    ~PgStmt();

    explicit operator bool() const { return conn_ != nullptr; }
    // The verbs of SqlStatement (backend.h); bindNumbered binds $N to
    // params[N-1] for N = 1 .. params.size().
    void bind(int index, const SqlValue& value) override;
    // Keeps only the address: the value must live until the reset.
    void bindBorrowed(int index, const SqlValue& value) override;
    void bindNumbered(const std::vector<SqlValue>& params) override;
    bool step() override;
    void reset() override;
    SqlValue column(int i) const override;
    SqlValue::Kind columnKind(int i) const override;
    std::int64_t columnInt(int i) const override;
    std::string_view columnText(int i) const override;
    int columnCount() const override;
    std::string columnName(int i) const override;

private:
    void clearResult();
    // Room for value `index` (1-based) in params_ and borrowed_.
    void makeRoom(int index);

    PgConnection* conn_ = nullptr;
    std::string sql_;
    std::string name_;          // the name prepared under, "" before
    std::optional<std::vector<unsigned>> preparedTypes_;  // types of the values prepared for
    std::vector<SqlValue> params_;             // values bound by copy
    std::vector<const SqlValue*> borrowed_;    // values bound by address, null for a copy
    std::vector<const SqlValue*> bound_;       // the values of the next run, in order
    pg_result* result_ = nullptr;
    int row_ = -1;
};

class PgConnection final : public SqlBackend {
public:
    // Connects (through libpq, client encoding UTF-8) and installs what the
    // layer needs in the database: the text collation and the functions of
    // the Jet dialect. Throws DbError (DBERR_OPEN) with the server's reason.
    // With shareLock the connection takes part in the database's shared use
    // (a session advisory lock), which an exclusive use elsewhere refuses
    // (DBERR_LOCKED).
    static std::unique_ptr<PgConnection> open(const ServerDatabase& db, const PasswordPrompt& prompt = {},
                                              bool shareLock = false);
    ~PgConnection() override;
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    pg_conn* handle() const { return conn_; }

    SqlDialect dialect() const override { return SqlDialect::PostgreSQL; }
    // Runs a text without values (read as serverText gives it), also
    // transaction commands; unlike a
    // statement's step, a failure inside a transaction is not undone alone
    // (the server then refuses all but a roll-back).
    void exec(const std::string& sql) override;
    void execQuietly(const std::string& sql) noexcept override;
    // Statements of the layer's texts, read as serverText gives them.
    PgStmt prepare(const std::string& sql) { return PgStmt(this, serverText(sql)); }
    std::unique_ptr<SqlStatement> prepareStatement(const std::string& sql) override
    {
        return std::make_unique<PgStmt>(prepare(sql));
    }
    PgStmt& cached(const std::string& sql) override;
    bool inTransaction() const override;
    void beginWrite() override { exec("BEGIN"); }
    // The rowid the server gave the last row this connection stored.
    std::int64_t lastInsertRowid() override;
    std::int64_t changes() const override { return changes_; }

    // Column names of a table (schema "" or "main": the first of the search
    // path that has it; "pg_temp": the connection's temporary tables),
    // without the rowid; empty when there is no such table.
    std::vector<std::string> tableColumns(const std::string& schema, const std::string& table) override;
    // Tables found are noted, so that choosing the database of a Jet text
    // asks the catalogue only for tables not (yet) found. The notes are
    // forgotten when this connection changes the schema or rolls back, and
    // when a statement names a table that is gone (staleSchemaCount).
    bool tableExists(const std::string& table) override;
    // From the table's unique indexes (valid, of columns only, for every
    // row, checked at once, each column compared with its own collation),
    // read once and kept as long as the tables noted.
    bool uniqueColumns(const std::string& schema, const std::string& table,
                       const std::vector<std::string>& columns) override;
    std::string tempSchema() const override { return "pg_temp"; }
    std::vector<std::string> tableNames() override;
    bool nameTaken(const std::string& name) override;
    const std::string& path() const override;
    // A transaction advisory lock keyed on the text.
    void serialize(const std::string& what) override;

    // Exclusive use: the database's advisory lock taken exclusively, which
    // fails while another connection holds it shared (every company
    // connection does).
    bool lockExclusive() override;
    void lockShared() override;
    bool exclusive() const override { return exclusive_; }
    // The server's users and their computers of the other connections that
    // hold the database's shared use.
    std::vector<std::string> otherUsers() override;

    // Row locks: session advisory locks on the key, and which record of this
    // process holds each (the server sees one holder per connection).
    bool locksRows() const override { return true; }
    bool tryLockRow(std::uint64_t key, const void* owner) override;
    void unlockRow(std::uint64_t key, const void* owner) override;
    bool rowLockedByOther(std::uint64_t key, const void* owner) override;

    // Translations that need nothing of the database are kept for the next
    // call with the same text.
    std::shared_ptr<const JetTranslation> outline(std::string_view text) override;
    void checkJet(std::string_view text) override;
    JetResult run(const JetTranslation& t, std::string_view text, const std::vector<SqlValue>& params) override;
    // Forgets the Jet statements kept prepared and the tables noted (the
    // schema may have changed).
    void forgetSchema() override;

    // Creates the table of the definition with its rowid and its indexes, or
    // adds the columns and indexes it lacks (added key columns get the empty
    // value in existing rows). Throws DbError.
    void ensureTable(const std::string& table, const RecordDef& def);

    // Runs a prepared statement of this connection (PgStmt::step): the
    // result, owned by the caller, or DbError.
    pg_result* execPrepared(const std::string& name, const std::string& sql, const std::vector<const SqlValue*>& params,
                            std::optional<std::vector<unsigned>>& preparedTypes);
    std::string nextStatementName() { return "qvx_s" + std::to_string(++statements_); }
    void noteChanges(std::int64_t n) { changes_ = n; }

private:
    PgConnection() = default;
    void installSupport();
    // The savepoint around a statement inside a transaction and its release,
    // prepared once per connection under these names.
    static constexpr const char* kSavepoint = "qvx_savepoint";
    static constexpr const char* kRelease = "qvx_release";
    void prepareSavepoints();

    const JetTranslation& translated(std::string_view text, const std::vector<SqlValue>& params,
                                     const JetOptions& options, JetTranslation& own) override;
    // A failed statement's error; a table named but gone makes the tables
    // noted stale.
    DbError failure(const pg_result* result, const std::string& context);
    // Forgets what is kept of the schema after a change of it by this
    // connection (a text that creates, alters or drops).
    void noteSchemaText(std::string_view sql);

    // The values of a statement as libpq takes them, kept for the next
    // statement, so that a run allocates nothing for them.
    struct SentValues {
        std::vector<unsigned> types;
        std::vector<const char*> values;
        std::vector<int> lengths, formats;
        std::vector<std::array<char, 32>> numbers;
        void fill(const std::vector<const SqlValue*>& params);
    };

    pg_conn* conn_ = nullptr;
    SentValues sent_;
    std::uint64_t statements_ = 0;
    std::int64_t changes_ = 0;
    std::unordered_map<std::string, PgStmt> cache_;
    KeptTranslations translations_;
    // Tables of the database found present, by name in lower case.
    std::unordered_set<std::string> presentTables_;
    // The columns of each unique index of a table, by schema and table.
    std::unordered_map<std::string, std::vector<std::vector<std::string>>> uniqueIndexes_;
    // Single statements of Jet texts kept prepared, by their text as
    // translated, with the server's text and its own parameters; emptied
    // when full.
    static constexpr std::size_t kKeptJetStatements = 200;
    struct JetStatement;
    std::unordered_map<std::string, std::unique_ptr<JetStatement>> jetStatements_;
    JetStatement& jetStatement(const std::string& sql);
    // Row locks held, by key: the record holding it, and whether it was
    // given up inside a transaction (then a transaction lock until its end).
    struct RowLock {
        const void* owner;
        bool pending;
    };
    std::unordered_map<std::uint64_t, RowLock> rowLocks_;
    void forgetEndedRowLocks();
    bool advisory(const char* function, std::uint64_t key);
    bool shared_ = false, exclusive_ = false;
};

// A failed result (null: the connection's failure) as DbError: our error
// number for its SQLSTATE, the server's message and `context`.
DbError pgError(const pg_result* result, const pg_conn* conn, const std::string& context);

// The statements that install the text collation and the functions of the
// Jet dialect in a server database (pg_functions.cpp); each can run again.
// The last one records kPgSupportVersion as qvx_support_version(): raise
// it with every change of the statements.
inline constexpr int kPgSupportVersion = 3;
const std::vector<std::string>& pgSupportStatements();

}  // namespace qvx::db
