#pragma once
// One SQLite connection of the database layer: opening a file with our
// settings, prepared statements, files attached for IN 'file', and the run
// of translated Jet texts. Internal to runtime/db.
#include <cstdint>
#include <cstring>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/backend.h"
#include "db/errors.h"
#include "db/jet_sql.h"
#include "db/value.h"
#include "db/wal_copier.h"

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace qvx::db {

class DbError : public std::runtime_error {
public:
    DbError(int code, const std::string& message) : std::runtime_error(message), m_code(code) {}
    int code() const { return m_code; }
    // The same error, naming the statement text it came from.
    DbError in(std::string_view text) const
    {
        return DbError(m_code, std::string(what()) + " in \"" + std::string(text) + "\"");
    }

private:
    int m_code;
};

// Memory of a database file's connection. SQLite's default cache of 2 MB
// holds the upper index pages of tables of some 10,000 rows; past that every
// find and store reads index pages from the file again, and the cost per row
// grows with the table. 64 MB keep the indexes of a company with a million
// rows in memory; a process holds two such files (company and global
// database), so at most 128 MB, which a desktop affords. Every file
// connection gets it. It does not need to grow with the file: posting into
// a company of a million invoices (a file of 1 GB) reads next to no page
// from the file (about one for 70 postings), and 256 MB posted no
// faster.
inline constexpr int kPageCacheKiB = 64 * 1024;
// Pages are read into the cache, not through a memory map of the file: a
// page fetched through the map is not kept in the cache, and every fetch of
// it first looks the page up in the WAL's hash tables (4,096 frames each),
// the more of them the longer the WAL. Without the map a page is looked up
// there only when it is read into the cache, so that the WAL may grow long
// (kWalCheckpointPages). Finds in tables of a million rows that do not fit
// the cache read more from the file without the map (7.3 µs instead of
// 5.2 in bench_db_bench); the tables of a company of 100,000 invoices read
// as fast or faster, and a map of the whole file of a million invoices
// posted some 3 % slower.
inline constexpr long long kMmapBytes = 0;
// The statement journal (the pages a savepoint may have to restore) stays
// in memory up to this size instead of SQLite's 64 KiB: a posting nests a
// savepoint in each of its steps, and a journal spilled into a temporary
// file costs a write call for every page a savepoint first changes. A
// journal lives only while its transaction does.
inline constexpr int kStatementJournalBytes = 1024 * 1024;
// A connection's page cache takes its first pages from one block of this
// many KiB, made at its first page, instead of SQLite's 20 pages: pages
// read one by one otherwise lie scattered among the objects a long run
// makes meanwhile, and the memory such a run frees is then taken by the
// next pages another connection reads, so that the next run needs new
// pages from the system (each a page fault).
inline constexpr int kPageCacheBlockKiB = 2 * 1024;
// A file connection copies the WAL into the database file once the WAL has
// grown past this many pages (64 MB of 4 KiB pages) at a commit, instead of
// SQLite's 1,000. A posting handle of 1,000 postings writes a thousand pages
// and more (the leaves of every index led by an account, some 1,900 pages
// in a company of 100,000 invoices): with SQLite's interval every such
// commit ended in a copy, which read each page back from the WAL, wrote it
// into the file and synced the file. Pages changed by handle after handle
// (balance rows, the accounts' index leaves) are copied once for some eight
// handles, and each copy's sync of the file (pages all over it) is waited
// for once for them. Every commit still syncs the WAL; closing a company
// copies and empties it. The copy of a company file runs on a thread of its
// own (WalCopier), so that the commit does not wait for it.
inline constexpr int kWalCheckpointPages = 16000;
// A commit that leaves the WAL this long copies it itself, after the copy
// under way: the WAL starts anew only when a transaction begins with every
// frame copied, which a copy beside a stream of transactions seldom leaves,
// and the WAL may not grow without end. At 256 MB a company of a million
// invoices posting without pause copies itself every sixteenth handle or
// so (at twice the copy size, every eighth: 7 to 10 % more time a posting).
inline constexpr int kWalCopyOnCommitPages = 4 * kWalCheckpointPages;

// The application id in the header of every database file the layer
// creates ("KTRA"), which tells the suite's files from other programs'.
inline constexpr int kApplicationId = 0x4B545241;

// Our error number for an SQLite result code.
int errorCodeOf(int sqliteResult);

// Calls attempt until it succeeds, waiting between the calls as a statement
// waits for another workstation's write transaction (same limit, same wait
// indication); past the limit throws DbError(DBERR_LOCKED) naming context.
void waitForOtherWorkstation(const std::function<bool()>& attempt, const std::string& context);

// A prepared statement; move-only. Final, so that calls on a Stmt need no
// virtual dispatch.
//
// A reset leaves SQLite's bindings in place: a number or NULL bound again
// with the value the parameter holds already is not handed to SQLite again
// (a row stored after another of the same table repeats most of its values,
// and a bind costs more than the comparison). A parameter not bound since
// the reset is set to NULL before the first step, so that every execution
// sees what it would see after the bindings were cleared. A text is bound
// from the statement's own copy of it (SQLite would copy it too), so that a
// text bound again as the parameter holds it is not handed to SQLite again
// either; a borrowed text is copied the same way.
class Stmt final : public SqlStatement {
public:
    Stmt() = default;
    Stmt(sqlite3_stmt* stmt, sqlite3* db);
    Stmt(Stmt&& o) noexcept { *this = std::move(o); }
    Stmt& operator=(Stmt&& o) noexcept;
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    ~Stmt();

    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt* get() const { return m_stmt; }
    void bind(int index, const SqlValue& value) override
    {
        if (value.kind() == SqlValue::Kind::Text) return bindTextBorrowed(index, value.textView());
        Held* held = holding(index);
        const Scalar next = heldOf(value);
        if (held && next.kind != Held::Kind::Unknown && held->kind == next.kind && held->bits == next.bits) return;
        bindNew(index, value, held, next);
    }
    void bindBorrowed(int index, const SqlValue& value) override { bind(index, value); }
    void bindInteger(int index, std::int64_t value) override
    {
        Held* held = holding(index);
        if (held && held->kind == Held::Kind::Integer && held->bits == value) return;
        bindNewInteger(index, value, held);
    }
    void bindTextBorrowed(int index, std::string_view text) override
    {
        Held* held = holding(index);
        if (held && held->kind == Held::Kind::Text && held->text == text) return;
        bindText(index, text, held);
    }
    // Binds ?N to params[N-1] for every ?N the statement holds.
    void bindNumbered(const std::vector<SqlValue>& params) override;
    // True when a row is ready, false at the end; throws DbError.
    bool step() override;
    void reset() override;
    int columnCount() const override;
    std::string columnName(int i) const override;
    SqlValue column(int i) const override;
    // The kind of value column i holds, and a text without a copy (valid
    // until the next step or reset).
    SqlValue::Kind columnKind(int i) const override;
    std::string_view columnText(int i) const override;
    std::int64_t columnInt(int i) const override;
    Stmt* sqliteStatement() override { return this; }
    const Stmt* sqliteStatement() const override { return this; }

    // Column i of the current row as SQLite holds it, looked up once and
    // then asked for its kind and its value (every column call looks the
    // column up anew). Valid until the next step or reset. The connections
    // run without SQLite's mutex, so the value needs none of its protection.
    class Cell {
    public:
        SqlValue::Kind kind() const;
        std::string_view text() const;
        std::int64_t integer() const;
        SqlValue value() const;

    private:
        friend class Stmt;
        explicit Cell(sqlite3_value* v) : m_v(v) {}
        sqlite3_value* m_v;
    };
    Cell cell(int i) const;

private:
    // What a parameter holds in SQLite, as far as the statement knows it.
    struct Held {
        enum class Kind : std::uint8_t { Unknown, Null, Integer, Real, Text } kind = Kind::Unknown;
        std::uint32_t round = 0;  // the execution it was last bound for
        std::int64_t bits = 0;    // the integer, or the real's bits
        std::string text;         // a text: SQLite reads it from here
    };
    // A number or NULL as held.
    struct Scalar {
        Held::Kind kind = Held::Kind::Unknown;
        std::int64_t bits = 0;
    };
    static Scalar heldOf(const SqlValue& value)
    {
        if (const std::int64_t* n = value.integerIf()) return {Held::Kind::Integer, *n};
        if (value.isNull()) return {Held::Kind::Null, 0};
        if (const double* d = value.realIf()) {
            Scalar h{Held::Kind::Real, 0};
            std::memcpy(&h.bits, d, sizeof *d);
            return h;
        }
        return {};
    }
    // The parameter's entry, counting it as bound for this execution; null
    // for an index out of range (SQLite then refuses the bind).
    Held* holding(int index)
    {
        if (index < 1 || static_cast<std::size_t>(index) > m_held.size()) return nullptr;
        Held& h = m_held[static_cast<std::size_t>(index) - 1];
        if (h.round != m_round) {
            h.round = m_round;
            ++m_boundInRound;
        }
        return &h;
    }
    // Hands the value to SQLite and notes it as held.
    void bindNew(int index, const SqlValue& value, Held* held, Scalar next);
    void bindNewInteger(int index, std::int64_t value, Held* held);
    // The same for a text, bound from the held copy.
    void bindText(int index, std::string_view text, Held* held);
    // Sets the parameters not bound since the reset to NULL.
    void nullUnbound();

    sqlite3_stmt* m_stmt = nullptr;
    sqlite3* m_db = nullptr;
    std::vector<Held> m_held;        // by parameter index - 1
    std::uint32_t m_round = 1;       // counts the resets
    std::size_t m_boundInRound = 0;  // parameters bound since the reset
    bool m_stepped = false;          // a step since the reset
};

// A small cache of values by text that forgets the entry used longest ago
// once it holds `capacity` entries. Found entries stay in place until they
// are forgotten.
template <typename V>
class LruCache {
    using Entries = std::list<std::pair<std::string, V>>;
    using Index = std::unordered_map<std::string, typename Entries::iterator>;

public:
    explicit LruCache(std::size_t capacity) : capacity_(capacity) {}
    // A value taken out (take) together with the storage of its entry, so
    // that putting it back (putBack) allocates and copies nothing.
    class Taken {
    public:
        V& value() { return entry_.front().second; }

    private:
        friend class LruCache;
        Entries entry_;
        typename Index::node_type index_;
    };
    V* find(const std::string& key)
    {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, it->second);
        return &it->second->second;
    }
    V& put(const std::string& key, V value)
    {
        if (V* v = find(key)) return *v = std::move(value);
        entries_.emplace_front(key, std::move(value));
        index_.emplace(key, entries_.begin());
        evict();
        return entries_.front().second;
    }
    bool take(const std::string& key, Taken& out)
    {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        out.entry_.splice(out.entry_.begin(), entries_, it->second);
        out.index_ = index_.extract(it);
        return true;
    }
    // The taken value back as the most recent one; when the key was put
    // meanwhile, its value is replaced.
    void putBack(Taken& t)
    {
        if (V* v = find(t.entry_.front().first)) {
            *v = std::move(t.entry_.front().second);
            return;
        }
        t.index_.mapped() = t.entry_.begin();  // stays valid when spliced
        index_.insert(std::move(t.index_));
        entries_.splice(entries_.begin(), t.entry_);
        evict();
    }
    // Removes the entry and hands its value over; false when there is none.
    bool take(const std::string& key, V* out)
    {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        *out = std::move(it->second->second);
        entries_.erase(it->second);
        index_.erase(it);
        return true;
    }
    void clear()
    {
        index_.clear();
        entries_.clear();
    }

private:
    void evict()
    {
        if (entries_.size() <= capacity_) return;
        index_.erase(entries_.back().first);
        entries_.pop_back();
    }
    std::size_t capacity_;
    Entries entries_;
    Index index_;
};

// Translations of Jet texts that need nothing of the database (no columns
// of a table, no files of IN clauses), kept by text and options for the
// next call with the same text.
class KeptTranslations {
public:
    // The kept translation, or one made now and kept; null when the text
    // needs the database to be translated. Throws JetSqlError. A holder of
    // the translation keeps it also once the entry is pushed out.
    const std::shared_ptr<const JetTranslation>* find(std::string_view text, const JetOptions& options);

private:
    LruCache<std::shared_ptr<const JetTranslation>> kept_{64};
    std::string key_;
};

class Connection final : public SqlBackend {
public:
    // Opens (with create: creates) the database file in WAL mode with a busy
    // timeout and our collation and functions. With shareLock the connection
    // holds a shared lock on the file's lock file (path + ".lck"), which an
    // exclusive use elsewhere refuses (DBERR_LOCKED). Throws DbError.
    static std::shared_ptr<Connection> open(const std::string& path, bool create, bool shareLock = true);
    static std::shared_ptr<Connection> openMemory();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return m_db; }
    // The canonical path of the file ("" for a database in memory).
    const std::string& path() const override { return m_path; }

    SqlDialect dialect() const override { return SqlDialect::SQLite; }
    void exec(const std::string& sql) override;
    // Runs sql and ignores its failure: for the roll-back after a failure,
    // whose own result is not what the caller hears of.
    void execQuietly(const std::string& sql) noexcept override;
    void execKept(const std::string& sql) override;
    // Runs sql with the WAL to itself (a copy of the WAL into the file, a
    // change of the journal mode): after the background copy under way.
    void execAloneOnWal(const std::string& sql);
    Stmt prepare(const std::string& sql);
    std::unique_ptr<SqlStatement> prepareStatement(const std::string& sql) override;
    // A statement kept prepared for the connection's life, reset and with
    // its bindings cleared.
    Stmt& cached(const std::string& sql) override;
    bool inTransaction() const override;
    void beginWrite() override { exec("BEGIN IMMEDIATE"); }
    std::string tempSchema() const override { return "temp"; }
    std::vector<std::string> tableNames() override;
    bool nameTaken(const std::string& name) override;
    // SQLite's write lock already serialises writers.
    void serialize(const std::string&) override {}
    std::int64_t lastInsertRowid() override;
    std::int64_t changes() const override;
    // Counted by SQLite's update hook, so that every statement counts,
    // whichever part of the process runs it. A DELETE without WHERE, which
    // empties the table at once, and DROP TABLE count no rows: a row looked
    // for by its rowid afterwards is not found.
    std::uint64_t tableChanges(std::string_view table) const override;
    // Copies this whole database into `to` in one step (one state of this
    // one, one transaction of the target); the number of pages copied.
    // Throws DbError.
    std::int64_t copyInto(Connection& to);

    // The schema under which the file is attached ("main" for the
    // connection's own file); attaches it when needed. Throws DbError.
    std::string attach(const std::string& path);
    // Detaches the files attached for IN clauses once no transaction holds
    // them.
    void detachIdle() override;

    // Several reads in one read transaction: one snapshot, and the file's
    // read lock taken once instead of once per statement. Begun only where
    // the connection is in no transaction (false otherwise); a write or a
    // transaction begun meanwhile ends it first (useConnection), so nothing
    // written waits for its end.
    bool beginReadSnapshot() override;
    void endReadSnapshot() override;
    // The number of the read snapshot the connection is in (a new one for
    // each), 0 outside one: rows read under one number cannot have changed.
    std::uint64_t readSnapshot() const override { return m_readSnapshot ? m_snapshots : 0; }
    // A number that changes whenever another connection changed the file
    // (this connection's own changes raise epoch()).
    std::uint64_t dataVersion() override;
    std::uint64_t schemaVersion() override;

    // Jet texts are translated with files of IN clauses attached and SET
    // columns looked up; translations that need nothing of the database are
    // kept for the next call with the same text.
    // The kind and the tables of a Jet text, for choosing the database it
    // runs on; IN 'file' clauses are not attached. Throws DbError.
    std::shared_ptr<const JetTranslation> outline(std::string_view text) override;
    // Translates and prepares a Jet text without changing the database
    // (several statements run inside a savepoint that is rolled back, so
    // that a later one may name what an earlier one makes). Throws DbError.
    void checkJet(std::string_view text) override;
    // Runs a translation of `text` made by translate(); several statements
    // run inside one savepoint, so a failure leaves nothing written. Rows
    // are collected for a SELECT.
    JetResult run(const JetTranslation& t, std::string_view text, const std::vector<SqlValue>& params) override;
    // Steps a statement of its own (the row callback may run other texts,
    // kept statements included) and reads each row from it in place. The
    // statement is kept, reset, for the next call with the same text: a
    // reader that runs one query per window of a long result prepares it
    // once.
    void eachRow(const JetTranslation& t, std::string_view text, const std::vector<SqlValue>& params,
                 const std::function<bool(const SqlStatement&)>& row) override;

    // Exclusive use of the file among all processes that honour the lock
    // file: false (still shared) while another connection holds it.
    bool lockExclusive() override;
    // The users noted in the lock file whose connections are open.
    std::vector<std::string> otherUsers() override;
    void lockShared() override;
    bool exclusive() const override { return m_exclusive; }
    // The lock file beside the database file ("" for a database in memory).
    std::string lockFilePath() const override;

    // Column names of a table (empty when there is no such table). Those of
    // the main and temp schemas are kept until the schema version changes.
    std::vector<std::string> columnsOf(const std::string& schema, const std::string& table);
    std::vector<std::string> tableColumns(const std::string& schema, const std::string& table) override
    {
        return columnsOf(schema, table);
    }
    // Whether the main schema has the table, from its kept column list.
    bool tableExists(const std::string& table) override { return !keptColumns("main", table).empty(); }
    // Forgets what is kept of the schema: after a roll-back, which may take
    // the schema version back to a number it had with another schema.
    void forgetSchema() override;

private:
    Connection() = default;
    void configure(bool keepJournal);
    // SQLite's WAL hook: after a commit that left the WAL `frames` long.
    static int walCommitted(void* self, sqlite3* db, const char* schema, int frames);
    const JetTranslation& translated(std::string_view text, const std::vector<SqlValue>& params,
                                     const JetOptions& options, JetTranslation& own) override;
    // The column list of a table of the main or temp schema, read once per
    // schema version.
    const std::vector<std::string>& keptColumns(const std::string& schema, const std::string& table);
    std::vector<std::string> readColumns(const std::string& schema, const std::string& table);
    Stmt& jetStatement(const std::string& sql);
    void checkSchemaVersion(const std::string& schema);
    // Notes the version read of a schema; a changed one forgets what was
    // kept of the old schema.
    void noteSchemaVersion(const std::string& schema, std::int64_t version);

    sqlite3* m_db = nullptr;
    std::string m_path;
    std::unordered_map<std::string, Stmt> m_cache;
    // Translated Jet texts, and statements prepared for them, by text.
    KeptTranslations m_translations;
    LruCache<Stmt> m_jetStatements{32};
    // Statements of eachRow by their SQL, reset; one is taken out while its
    // rows are stepped, so that a row callback running the same text gets a
    // statement of its own and one pushing it out cannot finalize it.
    LruCache<Stmt> m_rowStatements{16};
    // Column lists by schema and table (upper case), valid for the schema
    // versions noted.
    std::unordered_map<std::string, std::vector<std::string>> m_columns;
    std::unordered_map<std::string, std::int64_t> m_schemaVersions;
    // The read snapshot in which the main schema's version was last read.
    std::uint64_t m_mainSchemaReadIn = 0;
    struct Attachment {
        std::string path, schema;
    };
    std::vector<Attachment> m_attached;
    int m_attachCounter = 0;
    // Notes this connection's user in a free slot of the lock file.
    void noteUser();
    int m_lockFd = -1;
    int m_userSlot = -1;
    bool m_exclusive = false;
    bool m_readSnapshot = false;
    std::uint64_t m_snapshots = 0;
    // The statement whose read transaction is the snapshot, active while it
    // lasts.
    Stmt m_snapshotStatement;
    // Write transactions of the connection ended (committed or rolled back),
    // counted by SQLite's hooks, and their count when the main schema's
    // version was last read.
    std::uint64_t m_writesEnded = 0;
    std::uint64_t m_schemaReadAtWrites = 0;
    // Rows changed per table, by the name SQLite gives the hook.
    static void noteRowChange(void* self, int, const char*, const char* table, long long);
    // SQLite's commit and rollback hook: counts the end and forgets the
    // running numbers kept.
    static int endOfTransaction(void* self);
    struct TableChanges {
        std::string name;
        const char* seenAt;  // where SQLite's text of the name was last
        std::optional<std::uint32_t> key;  // foldedKey of the name
        std::uint64_t count;
    };
    // For a name of ASCII characters alone, a hash of it with its letters in
    // lower case (names equal but for case have the same); else none.
    static std::optional<std::uint32_t> foldedKey(std::string_view name);
    std::vector<TableChanges> m_tableChanges;
    // Copies the WAL of a file connection into the file; made before, and
    // ended before, the connection itself is closed.
    std::unique_ptr<WalCopier> m_walCopier;
    int m_walCopyAskedAt = 0;  // the WAL's length when a copy was last asked for
};

// A read snapshot of the connection for the length of a scope (nothing when
// the connection is null or in a transaction).
class ReadSnapshot {
public:
    explicit ReadSnapshot(SqlBackend* c) : m_c(c && c->beginReadSnapshot() ? c : nullptr) {}
    ~ReadSnapshot()
    {
        if (m_c) m_c->endReadSnapshot();
    }
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    SqlBackend* m_c;
};

// The canonical form of a path (for telling files apart).
std::string canonicalPath(const std::string& path);

// The path of an existing file, found without regard to the case of its
// name parts where the exact spelling does not exist (callers name files as
// Windows does, "global.qvx" for "Global.qvx"). Empty when there is none.
std::string findExistingFile(const std::string& path);

// The first bytes of a file (fewer where it is shorter); nullopt when it
// cannot be read. Read through SQLite's own file layer: a database this
// process has open keeps its locks (closing any other descriptor of the
// file would give up every lock the process holds on it, and another
// workstation would then take the database as unused and remove its
// write-ahead log).
std::optional<std::string> readFileHead(const std::string& path, int bytes);

}  // namespace qvx::db
