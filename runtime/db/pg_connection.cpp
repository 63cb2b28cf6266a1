#include "db/pg_connection.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "db/schema.h"
#include "db/text.h"
#include "utils/shared_library.h"
#include "utils/strings.h"
#include "win/text.h"

namespace qvx::db {

namespace {

// libpq is loaded on the first connection to a server, not at every start
// of the suite: most companies are files, and libpq brings some twenty
// libraries (TLS, LDAP, Kerberos) whose loading and relocation the start
// would pay for nothing. The functions the layer calls, with their own
// names and types.
#define KONTORA_PQ_FUNCTIONS(X) \
    X(PQclear) \
    X(PQcmdTuples) \
    X(PQconnectdbParams) \
    X(PQconnectionNeedsPassword) \
    X(PQenterPipelineMode) \
    X(PQerrorMessage) \
    X(PQexec) \
    X(PQexecParams) \
    X(PQexecPrepared) \
    X(PQexitPipelineMode) \
    X(PQfinish) \
    X(PQfname) \
    X(PQfreemem) \
    X(PQftype) \
    X(PQgetResult) \
    X(PQgetisnull) \
    X(PQgetlength) \
    X(PQgetvalue) \
    X(PQnfields) \
    X(PQntuples) \
    X(PQpipelineSync) \
    X(PQprepare) \
    X(PQresultErrorField) \
    X(PQresultErrorMessage) \
    X(PQresultStatus) \
    X(PQsendPrepare) \
    X(PQsendQueryPrepared) \
    X(PQsetNoticeProcessor) \
    X(PQstatus) \
    X(PQtransactionStatus) \
    X(PQunescapeBytea)

struct PqLibrary : qvx::SharedLibrary {
    KONTORA_PQ_FUNCTIONS(KONTORA_SHARED_MEMBER)
    PqLibrary() : SharedLibrary("libpq.so.5") { KONTORA_PQ_FUNCTIONS(KONTORA_SHARED_BIND) }
};

// The loaded library; a library that cannot be loaded fails the connection
// with a German message. Every other call follows a connection made.
const PqLibrary& pq()
{
    static const PqLibrary library;
    if (!library.error().empty()) throw DbError(DBERR_OPEN, library.failure());
    return library;
}

// Type numbers of the server (pg_type.oid) the layer binds and reads.
constexpr Oid kBoolOid = 16, kByteaOid = 17, kInt8Oid = 20, kInt2Oid = 21, kInt4Oid = 23, kTextOid = 25,
              kFloat4Oid = 700, kFloat8Oid = 701, kNumericOid = 1700;

// SQLSTATE classes and codes that have an error number of their own.
int errorCodeOfState(const char* state)
{
    if (!state) return DBERR_IO;
    std::string_view s(state);
    if (s == "23505") return DBERR_DUPLICATE;
    if (s == "40P01" || s == "55P03" || s == "40001") return DBERR_LOCKED;
    if (s == "25006") return DBERR_READONLY;
    if (s.substr(0, 2) == "08" || s.substr(0, 2) == "53" || s.substr(0, 2) == "58") return DBERR_IO;
    if (s.substr(0, 2) == "28" || s == "3D000") return DBERR_OPEN;
    return DBERR_SQL;
}

std::string trimmedMessage(const char* text)
{
    std::string m = text ? text : "";
    while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
    return m;
}

// The type a value is sent as; a text goes untyped, so that the server reads
// it as what the column or operator expects (a date text, a number).
Oid typeOf(const SqlValue& v)
{
    switch (v.kind()) {
    case SqlValue::Kind::Integer: return kInt8Oid;
    case SqlValue::Kind::Real: return kFloat8Oid;
    case SqlValue::Kind::Blob: return kByteaOid;
    default: return 0;
    }
}

std::string decodeBytea(const char* text)
{
    size_t n = 0;
    unsigned char* bytes = pq().PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &n);
    if (!bytes) throw DbError(DBERR_IO, "Binärwert des Servers nicht lesbar");
    std::string out(reinterpret_cast<const char*>(bytes), n);
    pq().PQfreemem(bytes);
    return out;
}

// Whether a numeric text is a whole number (a sum of integers comes back as
// numeric).
bool wholeNumber(const char* text) { return !std::strpbrk(text, ".eEnN"); }

// A result freed with its scope.
struct Result {
    PGresult* r;
    ~Result()
    {
        if (r) pq().PQclear(r);
    }
};

}  // namespace

DbError pgError(const pg_result* result, const pg_conn* conn, const std::string& context)
{
    const char* state = result ? pq().PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string message = trimmedMessage(result ? pq().PQresultErrorMessage(result) : pq().PQerrorMessage(conn));
    if (message.empty()) message = trimmedMessage(pq().PQerrorMessage(conn));
    return DbError(errorCodeOfState(state), message + (context.empty() ? "" : " (" + context + ")"));
}

// ------------------------------------------------------------------ PgStmt

PgStmt::PgStmt(PgStmt&& o) noexcept { *this = std::move(o); }

PgStmt& PgStmt::operator=(PgStmt&& o) noexcept
{
    if (this != &o) {
        clearResult();
        conn_ = o.conn_;
        sql_ = std::move(o.sql_);
        name_ = std::move(o.name_);
        preparedTypes_ = std::move(o.preparedTypes_);
        params_ = std::move(o.params_);
        borrowed_ = std::move(o.borrowed_);
        bound_ = std::move(o.bound_);
        result_ = o.result_;
        row_ = o.row_;
        o.conn_ = nullptr;
        o.result_ = nullptr;
    }
    return *this;
}

PgStmt::~PgStmt()
{
    clearResult();
    if (conn_ && preparedTypes_) conn_->execQuietly("DEALLOCATE " + name_);
}

void PgStmt::clearResult()
{
    if (result_) pq().PQclear(result_);
    result_ = nullptr;
    row_ = -1;
}

void PgStmt::makeRoom(int index)
{
    if (index < 1) throw DbError(DBERR_ARG, "Parameter " + std::to_string(index) + " gibt es nicht");
    if (params_.size() >= static_cast<size_t>(index)) return;
    params_.resize(static_cast<size_t>(index));
    borrowed_.resize(static_cast<size_t>(index));
}

void PgStmt::bind(int index, const SqlValue& value)
{
    makeRoom(index);
    params_[static_cast<size_t>(index - 1)] = value;
    borrowed_[static_cast<size_t>(index - 1)] = nullptr;
}

void PgStmt::bindBorrowed(int index, const SqlValue& value)
{
    makeRoom(index);
    borrowed_[static_cast<size_t>(index - 1)] = &value;
}

void PgStmt::bindNumbered(const std::vector<SqlValue>& params)
{
    params_ = params;
    borrowed_.assign(params.size(), nullptr);
}

bool PgStmt::step()
{
    if (!result_) {
        if (name_.empty()) name_ = conn_->nextStatementName();
        bound_.resize(params_.size());
        for (size_t i = 0; i < params_.size(); ++i) bound_[i] = borrowed_[i] ? borrowed_[i] : &params_[i];
        result_ = conn_->execPrepared(name_, sql_, bound_, preparedTypes_);
    }
    ++row_;
    return row_ < pq().PQntuples(result_);
}

void PgStmt::reset()
{
    clearResult();
    params_.clear();
    borrowed_.clear();
}

int PgStmt::columnCount() const { return result_ ? pq().PQnfields(result_) : 0; }

std::string PgStmt::columnName(int i) const
{
    const char* n = result_ ? pq().PQfname(result_, i) : nullptr;
    return n ? n : "";
}

SqlValue::Kind PgStmt::columnKind(int i) const
{
    if (!result_ || row_ < 0 || pq().PQgetisnull(result_, row_, i)) return SqlValue::Kind::Null;
    switch (pq().PQftype(result_, i)) {
    case kBoolOid:
    case kInt2Oid:
    case kInt4Oid:
    case kInt8Oid: return SqlValue::Kind::Integer;
    case kFloat4Oid:
    case kFloat8Oid: return SqlValue::Kind::Real;
    case kNumericOid: return wholeNumber(pq().PQgetvalue(result_, row_, i)) ? SqlValue::Kind::Integer : SqlValue::Kind::Real;
    case kByteaOid: return SqlValue::Kind::Blob;
    default: return SqlValue::Kind::Text;
    }
}

SqlValue PgStmt::column(int i) const
{
    const char* text = result_ && row_ >= 0 ? pq().PQgetvalue(result_, row_, i) : "";
    switch (columnKind(i)) {
    case SqlValue::Kind::Null: return SqlValue();
    case SqlValue::Kind::Integer:
        if (pq().PQftype(result_, i) == kBoolOid) return SqlValue(text[0] == 't' ? 1 : 0);
        return SqlValue(static_cast<std::int64_t>(std::strtoll(text, nullptr, 10)));
    case SqlValue::Kind::Real: return SqlValue(std::strtod(text, nullptr));
    case SqlValue::Kind::Blob: return SqlValue::blob(decodeBytea(text));
    case SqlValue::Kind::Text: break;
    }
    return SqlValue(std::string(text, static_cast<size_t>(pq().PQgetlength(result_, row_, i))));
}

std::int64_t PgStmt::columnInt(int i) const { return column(i).integer(); }

std::string_view PgStmt::columnText(int i) const
{
    if (!result_ || row_ < 0) return {};
    return {pq().PQgetvalue(result_, row_, i), static_cast<size_t>(pq().PQgetlength(result_, row_, i))};
}

namespace {

// Whether the text before `end` ends with the word COLLATE.
bool afterCollate(const std::string& text)
{
    size_t end = text.find_last_not_of(" \t\r\n");
    if (end == std::string::npos || end < 6) return false;
    size_t start = end - 6;
    if (start > 0 && (std::isalnum(static_cast<unsigned char>(text[start - 1])) || text[start - 1] == '_'))
        return false;
    return compareNoCase(std::string_view(text).substr(start, 7), "COLLATE") == 0;
}

// The length of a dollar quote's tag ($$ or $name$) at sql[i], 0 for none
// (a parameter $1 is none).
size_t dollarTag(std::string_view sql, size_t i)
{
    size_t j = i + 1;
    while (j < sql.size() && (std::isalpha(static_cast<unsigned char>(sql[j])) || sql[j] == '_' ||
                              (j > i + 1 && std::isdigit(static_cast<unsigned char>(sql[j])))))
        ++j;
    return j < sql.size() && sql[j] == '$' ? j - i + 1 : 0;
}

}  // namespace

std::string serverText(std::string_view sql)
{
    std::string out;
    out.reserve(sql.size());
    for (size_t i = 0; i < sql.size();) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            size_t end = sql.find(c, i + 1);
            end = end == std::string_view::npos ? sql.size() : end + 1;
            std::string quoted(sql.substr(i, end - i));
            if (c == '"' && !afterCollate(out)) quoted = asciiLower(quoted);
            out += quoted;
            i = end;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            size_t end = std::min(sql.find('\n', i), sql.size());
            out.append(sql.substr(i, end - i));
            i = end;
        } else if (size_t tag = c == '$' ? dollarTag(sql, i) : 0) {
            size_t close = sql.find(sql.substr(i, tag), i + tag);
            size_t end = close == std::string_view::npos ? sql.size() : close + tag;
            out.append(sql.substr(i, end - i));
            i = end;
        } else {
            out += c == '?' ? '$' : c;
            ++i;
        }
    }
    return out;
}

// ------------------------------------------------------------ PgConnection

std::unique_ptr<PgConnection> PgConnection::open(const ServerDatabase& db, const PasswordPrompt& prompt,
                                                 bool shareLock)
{
    std::unique_ptr<PgConnection> c(new PgConnection());
    auto connect = [&](const std::string* password) {
        std::vector<const char*> keys, values;
        auto add = [&](const char* k, const std::string& v) {
            if (v.empty()) return;
            keys.push_back(k);
            values.push_back(v.c_str());
        };
        static const std::string kEncoding = "UTF8", kApplication = "kontora";
        add("host", db.host);
        add("port", db.port);
        add("dbname", db.database);
        add("user", db.user);
        if (password) add("password", *password);
        add("client_encoding", kEncoding);
        add("application_name", kApplication);
        keys.push_back(nullptr);
        values.push_back(nullptr);
        return pq().PQconnectdbParams(keys.data(), values.data(), 0);
    };
    c->conn_ = connect(nullptr);
    if (pq().PQstatus(c->conn_) != CONNECTION_OK && pq().PQconnectionNeedsPassword(c->conn_) && prompt) {
        std::optional<std::string> password = prompt(db);
        if (!password) throw DbError(DBERR_OPEN, "Anmeldung am Datenbankserver abgebrochen");
        pq().PQfinish(c->conn_);
        c->conn_ = connect(&*password);
        // The password lives no longer than the attempt.
        std::fill(password->begin(), password->end(), '\0');
    }
    if (pq().PQstatus(c->conn_) != CONNECTION_OK) {
        std::string reason = trimmedMessage(pq().PQerrorMessage(c->conn_));
        throw DbError(DBERR_OPEN, "Datenbankserver nicht erreichbar: " + reason);
    }
    // Notices ("already exists, skipping") are no failures and go nowhere.
    pq().PQsetNoticeProcessor(c->conn_, [](void*, const char*) {}, nullptr);
    c->installSupport();
    c->prepareSavepoints();
    if (shareLock) {
        c->lockShared();
        if (!c->shared_)
            throw DbError(DBERR_LOCKED, "Datenbank wird an einem anderen Arbeitsplatz exklusiv benutzt: " + db.database);
    }
    return c;
}

PgConnection::~PgConnection()
{
    cache_.clear();  // their DEALLOCATE needs the connection
    jetStatements_.clear();
    if (conn_) pq().PQfinish(conn_);
}

void PgConnection::installSupport()
{
    PgStmt installed = prepare("SELECT CASE WHEN to_regprocedure('qvx_support_version()') IS NULL THEN 0 "
                               "ELSE 1 END");
    if (installed.step() && installed.columnInt(0) == 1) {
        PgStmt version = prepare("SELECT qvx_support_version()");
        if (version.step() && version.columnInt(0) == kPgSupportVersion) return;
    }
    // Two workstations opening a fresh database at once would race on the
    // CREATE statements; the transaction lock serialises them.
    exec("BEGIN");
    try {
        exec("SELECT pg_advisory_xact_lock(" + std::to_string(kApplicationId) + ")");
        for (const std::string& s : pgSupportStatements()) exec(s);
        exec("COMMIT");
    } catch (...) {
        execQuietly("ROLLBACK");
        throw;
    }
}

void PgConnection::noteSchemaText(std::string_view sql)
{
    // A changed table changes what a kept statement of it gives, and a
    // dropped one is no longer present.
    const std::string_view head = trim(sql.substr(0, 8));
    if (startsWithNoCase(head, "CREATE") || startsWithNoCase(head, "ALTER") || startsWithNoCase(head, "DROP")) {
        jetStatements_.clear();
        presentTables_.clear();
        uniqueIndexes_.clear();
    }
}

DbError PgConnection::failure(const pg_result* result, const std::string& context)
{
    const char* state = result ? pq().PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    // undefined_table: a table noted as present, and its indexes, may be gone.
    if (state && std::string_view(state) == "42P01") {
        uniqueIndexes_.clear();
        if (!presentTables_.empty()) {
            presentTables_.clear();
            noteStaleSchema();
        }
    }
    return pgError(result, conn_, context);
}

void PgConnection::exec(const std::string& sql)
{
    // A transaction begun here must not inherit the row locks the last one
    // held until its end.
    forgetEndedRowLocks();
    noteSchemaText(sql);
    Result r{pq().PQexec(conn_, serverText(sql).c_str())};
    ExecStatusType st = pq().PQresultStatus(r.r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) throw failure(r.r, sql);
    changes_ = std::strtoll(pq().PQcmdTuples(r.r), nullptr, 10);
}

void PgConnection::execQuietly(const std::string& sql) noexcept
{
    try {
        noteSchemaText(sql);
        pq().PQclear(pq().PQexec(conn_, serverText(sql).c_str()));
    } catch (const std::exception&) {
        // Nothing to run without memory for the text.
    }
}

bool PgConnection::inTransaction() const { return pq().PQtransactionStatus(conn_) != PQTRANS_IDLE; }

namespace {

// The results of one command of a pipeline: the first failure or the last
// other result, kept by the caller; the rest freed.
PGresult* commandResult(PGconn* conn, PGresult*& failure)
{
    PGresult* kept = nullptr;
    while (PGresult* r = pq().PQgetResult(conn)) {
        if (pq().PQresultStatus(r) == PGRES_FATAL_ERROR && !failure) {
            failure = r;
            continue;
        }
        pq().PQclear(kept);
        kept = r;
    }
    return kept;
}

bool succeeded(const PGresult* r)
{
    const ExecStatusType st = pq().PQresultStatus(r);
    return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
}

}  // namespace

void PgConnection::prepareSavepoints()
{
    for (const auto& [name, sql] : {std::pair{kSavepoint, "SAVEPOINT qvx_stmt"}, {kRelease, "RELEASE SAVEPOINT qvx_stmt"}}) {
        Result r{pq().PQprepare(conn_, name, sql, 0, nullptr)};
        if (!succeeded(r.r)) throw failure(r.r, sql);
    }
}

void PgConnection::SentValues::fill(const std::vector<const SqlValue*>& params)
{
    const size_t n = params.size();
    types.resize(n);
    values.assign(n, nullptr);
    lengths.assign(n, 0);
    formats.assign(n, 0);
    if (numbers.size() < n) numbers.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const SqlValue& v = *params[i];
        types[i] = typeOf(v);
        char* number = numbers[i].data();
        switch (v.kind()) {
        case SqlValue::Kind::Null: break;
        case SqlValue::Kind::Integer: {
            // The server's binary int8: eight bytes, the highest first.
            auto bits = static_cast<std::uint64_t>(v.integer());
            for (int b = 7; b >= 0; --b, bits >>= 8) number[b] = static_cast<char>(bits & 0xff);
            values[i] = number;
            lengths[i] = 8;
            formats[i] = 1;
            break;
        }
        case SqlValue::Kind::Real: {
            // The text SqlValue::text() gives ("%.15g"), without its string.
            const auto end = std::to_chars(number, number + numbers[i].size() - 1, v.real(),
                                           std::chars_format::general, 15).ptr;
            *end = '\0';
            values[i] = number;
            lengths[i] = static_cast<int>(end - number);
            break;
        }
        case SqlValue::Kind::Text:
        case SqlValue::Kind::Blob: {
            // Sent from the value itself (a text's string ends with its
            // terminating zero).
            const std::string_view bytes = v.textView();
            values[i] = bytes.data();
            lengths[i] = static_cast<int>(bytes.size());
            formats[i] = v.kind() == SqlValue::Kind::Blob ? 1 : 0;
            break;
        }
        }
    }
}

pg_result* PgConnection::execPrepared(const std::string& name, const std::string& sql,
                                      const std::vector<const SqlValue*>& params,
                                      std::optional<std::vector<unsigned>>& preparedTypes)
{
    sent_.fill(params);
    const std::vector<Oid>& types = sent_.types;
    const bool prepare = !preparedTypes || *preparedTypes != types;
    if (prepare && preparedTypes) execQuietly("DEALLOCATE " + name);
    if (prepare) preparedTypes.reset();
    const char* const* values = sent_.values.data();
    const int* lengths = sent_.lengths.data();
    const int* formats = sent_.formats.data();
    const int n = static_cast<int>(params.size());
    if (!inTransaction()) {
        if (prepare) {
            Result p{pq().PQprepare(conn_, name.c_str(), sql.c_str(), n, types.data())};
            if (!succeeded(p.r)) throw failure(p.r, sql);
            preparedTypes = types;
        }
        PGresult* r = pq().PQexecPrepared(conn_, name.c_str(), n, values, lengths, formats, 0);
        if (!succeeded(r)) {
            DbError e = failure(r, sql);
            pq().PQclear(r);
            throw e;
        }
        changes_ = std::strtoll(pq().PQcmdTuples(r), nullptr, 10);
        return r;
    }
    // Inside a transaction a failed statement would abort it; a savepoint
    // undoes only the statement, as SQLite does. Savepoint, preparation,
    // statement and release go to the server together (libpq's pipeline),
    // in one round trip; savepoint and release are prepared with the
    // connection, so that the server does not parse them for every statement.
    if (!pq().PQenterPipelineMode(conn_)) throw pgError(nullptr, conn_, sql);
    const bool sent = pq().PQsendQueryPrepared(conn_, kSavepoint, 0, nullptr, nullptr, nullptr, 0) &&
                      (!prepare || pq().PQsendPrepare(conn_, name.c_str(), sql.c_str(), n, types.data())) &&
                      pq().PQsendQueryPrepared(conn_, name.c_str(), n, values, lengths, formats, 0) &&
                      pq().PQsendQueryPrepared(conn_, kRelease, 0, nullptr, nullptr, nullptr, 0) && pq().PQpipelineSync(conn_);
    PGresult* failed = nullptr;
    PGresult* result = nullptr;
    if (sent) {
        pq().PQclear(commandResult(conn_, failed));  // SAVEPOINT
        if (prepare) {
            PGresult* p = commandResult(conn_, failed);
            if (p && succeeded(p)) preparedTypes = types;
            pq().PQclear(p);
        }
        result = commandResult(conn_, failed);
        pq().PQclear(commandResult(conn_, failed));  // RELEASE
        while (PGresult* sync = pq().PQgetResult(conn_)) {
            const bool done = pq().PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
            pq().PQclear(sync);
            if (done) break;
        }
    }
    pq().PQexitPipelineMode(conn_);
    if (!sent || failed || !result || !succeeded(result)) {
        DbError e = failure(failed, sql);
        pq().PQclear(failed);
        pq().PQclear(result);
        execQuietly("ROLLBACK TO SAVEPOINT qvx_stmt; RELEASE SAVEPOINT qvx_stmt");
        throw e;
    }
    changes_ = std::strtoll(pq().PQcmdTuples(result), nullptr, 10);
    return result;
}

std::int64_t PgConnection::lastInsertRowid()
{
    PgStmt s = prepare("SELECT lastval()");
    return s.step() ? s.columnInt(0) : 0;
}

std::vector<std::string> PgConnection::tableColumns(const std::string& schema, const std::string& table)
{
    // The catalogue itself, kept prepared: the record verbs and Jet texts
    // ask often, and information_schema is slow to read.
    PgStmt& s = cached(
        "SELECT a.attname FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
        "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = CASE $1 "
        "WHEN 'pg_temp' THEN (SELECT nspname FROM pg_namespace WHERE oid = pg_my_temp_schema()) "
        "WHEN 'main' THEN current_schema() ELSE coalesce(lower($1), current_schema()) END "
        "AND c.relname = lower($2) AND c.relkind IN ('r', 'p', 'v', 'm', 'f') AND a.attnum > 0 "
        "AND NOT a.attisdropped AND a.attname <> 'rowid' ORDER BY a.attnum");
    s.bindNumbered({schema.empty() ? SqlValue() : SqlValue(schema), table});
    std::vector<std::string> names;
    while (s.step()) names.push_back(s.column(0).text());
    s.reset();
    return names;
}

bool PgConnection::tableExists(const std::string& table)
{
    std::string name = asciiLower(table);
    if (presentTables_.count(name)) return true;
    if (tableColumns("main", table).empty()) return false;
    presentTables_.insert(std::move(name));
    return true;
}

bool PgConnection::uniqueColumns(const std::string& schema, const std::string& table,
                                 const std::vector<std::string>& columns)
{
    const auto emplaced = uniqueIndexes_.try_emplace(schema + "." + asciiLower(table));
    const auto at = emplaced.first;
    if (emplaced.second) {
        // A column whose index compares otherwise than "=" (another
        // collation) leaves the index out.
        PgStmt& s = cached(
            "SELECT x.indexrelid::bigint, a.attname, x.indcollation[k.i] = a.attcollation FROM pg_index x "
            "JOIN pg_class t ON t.oid = x.indrelid JOIN pg_namespace n ON n.oid = t.relnamespace "
            "CROSS JOIN LATERAL generate_series(0, x.indnkeyatts - 1) k(i) "
            "JOIN pg_attribute a ON a.attrelid = x.indrelid AND a.attnum = x.indkey[k.i] "
            "WHERE x.indisunique AND x.indisvalid AND x.indimmediate AND x.indpred IS NULL AND x.indexprs IS NULL "
            "AND n.nspname = CASE $1 WHEN 'pg_temp' THEN (SELECT nspname FROM pg_namespace WHERE oid = "
            "pg_my_temp_schema()) WHEN 'main' THEN current_schema() ELSE coalesce(lower($1), current_schema()) END "
            "AND t.relname = lower($2) ORDER BY 1, k.i");
        s.bindNumbered({schema.empty() ? SqlValue() : SqlValue(schema), table});
        std::int64_t index = -1;
        bool comparable = true;
        std::vector<std::string> names;
        auto endIndex = [&] {
            if (index >= 0 && comparable) at->second.push_back(std::move(names));
            names.clear();
            comparable = true;
        };
        try {
            while (s.step()) {
                if (s.columnInt(0) != index) endIndex();
                index = s.columnInt(0);
                names.push_back(s.column(1).text());
                comparable = comparable && s.columnInt(2) != 0;
            }
        } catch (...) {
            s.reset();
            uniqueIndexes_.erase(at);
            throw;
        }
        endIndex();
        s.reset();
    }
    return std::any_of(at->second.begin(), at->second.end(), [&](const std::vector<std::string>& index) {
        return std::all_of(index.begin(), index.end(), [&](const std::string& name) {
            return std::any_of(columns.begin(), columns.end(),
                               [&](const std::string& c) { return compareNoCase(c, name) == 0; });
        });
    });
}

void PgConnection::ensureTable(const std::string& table, const RecordDef& def)
{
    // Looks at the table again, also when this connection made sure of it.
    forgetTable(*this, "", table);
    qvx::db::ensureTable(*this, "", table, def);
}

PgStmt& PgConnection::cached(const std::string& sql)
{
    auto it = cache_.find(sql);
    if (it == cache_.end()) it = cache_.emplace(sql, prepare(sql)).first;
    it->second.reset();
    return it->second;
}

std::vector<std::string> PgConnection::tableNames()
{
    PgStmt s = prepare("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
                       "AND table_type = 'BASE TABLE' AND table_name NOT LIKE '\\_qvx%' ORDER BY table_name COLLATE \"C\"");
    std::vector<std::string> names;
    while (s.step()) names.push_back(s.column(0).text());
    return names;
}

bool PgConnection::nameTaken(const std::string& name)
{
    PgStmt s = prepare("SELECT 1 FROM information_schema.tables WHERE table_schema = current_schema() "
                       "AND lower(table_name) = lower($1)");
    s.bind(1, SqlValue(name));
    return s.step();
}

const std::string& PgConnection::path() const
{
    static const std::string none;
    return none;
}

void PgConnection::serialize(const std::string& what)
{
    // Polled rather than waited for on the server, so that the wait has the
    // same limit and indication as a company file's.
    PgStmt& s = cached("SELECT pg_try_advisory_xact_lock(hashtextextended($1, 0))");
    waitForOtherWorkstation(
        [&] {
            s.bind(1, SqlValue(what));
            const bool taken = s.step() && s.columnInt(0) != 0;
            s.reset();
            return taken;
        },
        what);
}

namespace {

// The key of the database's shared and exclusive use (two-number form, apart
// from the one-number keys of rows and running numbers).
const std::string kUseKey = "(" + std::to_string(kApplicationId) + ", 0)";

bool lockResult(PgConnection& c, const std::string& sql)
{
    PgStmt s = c.prepare(sql);
    return s.step() && s.columnInt(0) != 0;
}

}  // namespace

bool PgConnection::lockExclusive()
{
    if (exclusive_) return true;
    if (shared_) exec("SELECT pg_advisory_unlock_shared" + kUseKey);
    shared_ = false;
    if (!lockResult(*this, "SELECT pg_try_advisory_lock" + kUseKey)) {
        lockShared();
        return false;
    }
    exclusive_ = true;
    return true;
}

void PgConnection::lockShared()
{
    if (exclusive_) exec("SELECT pg_advisory_unlock" + kUseKey);
    exclusive_ = false;
    if (!shared_) shared_ = lockResult(*this, "SELECT pg_try_advisory_lock_shared" + kUseKey);
}

std::vector<std::string> PgConnection::otherUsers()
{
    PgStmt s = prepare("SELECT DISTINCT a.usename, coalesce(a.client_hostname, host(a.client_addr), 'lokal') "
                       "FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                       "WHERE l.locktype = 'advisory' AND l.database = (SELECT oid FROM pg_database "
                       "WHERE datname = current_database()) AND l.classid::bigint = $1 AND l.objid::bigint = 0 "
                       "AND l.objsubid = 2 AND l.granted AND l.pid <> pg_backend_pid() ORDER BY 2, 1");
    s.bind(1, SqlValue(static_cast<std::int64_t>(kApplicationId)));
    std::vector<std::string> users;
    while (s.step()) users.push_back("Rechner " + s.column(1).text() + ", Benutzer " + s.column(0).text());
    return users;
}

// ------------------------------------------------------------------ row locks

// Runs SELECT function(key) and gives its boolean (true for a void result).
bool PgConnection::advisory(const char* function, std::uint64_t key)
{
    PgStmt& s = cached(std::string("SELECT ") + function + "($1)");
    s.bind(1, SqlValue(static_cast<std::int64_t>(key)));
    const bool result = !s.step() || s.columnKind(0) == SqlValue::Kind::Null || s.columnInt(0) != 0;
    s.reset();
    return result;
}

void PgConnection::forgetEndedRowLocks()
{
    if (inTransaction()) return;
    std::erase_if(rowLocks_, [](const auto& entry) { return entry.second.pending; });
}

bool PgConnection::tryLockRow(std::uint64_t key, const void* owner)
{
    forgetEndedRowLocks();
    if (auto it = rowLocks_.find(key); it != rowLocks_.end()) {
        if (it->second.owner != owner) return false;
        // Given up in this transaction and taken again by the same record.
        if (it->second.pending) advisory("pg_advisory_lock", key);
        it->second.pending = false;
        return true;
    }
    if (!advisory("pg_try_advisory_lock", key)) return false;
    rowLocks_[key] = {owner, false};
    return true;
}

void PgConnection::unlockRow(std::uint64_t key, const void* owner)
{
    auto it = rowLocks_.find(key);
    if (it == rowLocks_.end() || it->second.owner != owner || it->second.pending) return;
    if (inTransaction()) {
        // No one may change the row before the change made here is committed.
        advisory("pg_advisory_xact_lock", key);
        it->second.pending = true;
    } else {
        rowLocks_.erase(it);
    }
    advisory("pg_advisory_unlock", key);
}

bool PgConnection::rowLockedByOther(std::uint64_t key, const void* owner)
{
    forgetEndedRowLocks();
    if (auto it = rowLocks_.find(key); it != rowLocks_.end()) return it->second.owner != owner;
    if (!advisory("pg_try_advisory_lock", key)) return true;
    advisory("pg_advisory_unlock", key);
    return false;
}

// ------------------------------------------------------------------ Jet texts

namespace {

// What the translator asks of the server: columns of its tables. Files of
// IN clauses are SQLite's; the server has none.
class ServerResolver : public JetResolver {
public:
    explicit ServerResolver(PgConnection& c) : c_(c) {}
    std::string attachSchema(const JetForeignFile&) override
    {
        throw DbError(DBERR_SQL, "IN 'Datei' ist auf dem Datenbankserver nicht möglich");
    }
    bool tableHasColumn(const std::string& schema, const std::string& table, const std::string& column) override
    {
        for (const std::string& c : c_.tableColumns(schema, table))
            if (compareNoCase(c, column) == 0) return true;
        return false;
    }

private:
    PgConnection& c_;
};

// A statement of a Jet text with its parameters numbered $1, $2, ... in the
// order they first occur, and the text's numbers they stand for. A text of
// several statements numbers its parameters across all of them, and a later
// statement may use a few or none; the server wants each parameter it is
// sent to occur in the statement, so each statement gets only its own.
struct OwnParameters {
    std::string sql;
    std::vector<int> numbers;  // the text's number of $1, $2, ...
};

OwnParameters ownParameters(std::string_view sql)
{
    OwnParameters out;
    for (size_t i = 0; i < sql.size();) {
        const char c = sql[i];
        size_t end = i + 1;
        if (c == '\'' || c == '"') {
            end = sql.find(c, i + 1);
            end = end == std::string_view::npos ? sql.size() : end + 1;
        } else if (c == '$' && i + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
            while (end < sql.size() && std::isdigit(static_cast<unsigned char>(sql[end]))) ++end;
            const int number = std::stoi(std::string(sql.substr(i + 1, end - i - 1)));
            auto at = std::find(out.numbers.begin(), out.numbers.end(), number);
            if (at == out.numbers.end()) at = out.numbers.insert(at, number);
            out.sql += "$" + std::to_string(at - out.numbers.begin() + 1);
            i = end;
            continue;
        } else if (size_t tag = c == '$' ? dollarTag(sql, i) : 0) {
            size_t close = sql.find(sql.substr(i, tag), i + tag);
            end = close == std::string_view::npos ? sql.size() : close + tag;
        }
        out.sql.append(sql.substr(i, end - i));
        i = end;
    }
    return out;
}

// The values of a statement's own parameters (the text's numbers).
std::vector<SqlValue> valuesOf(const std::vector<int>& numbers, const std::vector<SqlValue>& params)
{
    std::vector<SqlValue> values;
    values.reserve(numbers.size());
    for (int n : numbers) values.push_back(n <= static_cast<int>(params.size()) ? params[static_cast<size_t>(n - 1)] : SqlValue());
    return values;
}

JetOptions forServer(JetOptions options)
{
    options.dialect = SqlDialect::PostgreSQL;
    return options;
}

}  // namespace

const JetTranslation& PgConnection::translated(std::string_view text, const std::vector<SqlValue>& params,
                                               const JetOptions& options, JetTranslation& own)
{
    try {
        const JetOptions server = forServer(options);
        const auto* kept = translations_.find(text, server);
        const JetTranslation* t = kept ? kept->get() : nullptr;
        if (!t) {
            ServerResolver resolver(*this);
            own = translateJetSql(text, &resolver, server);
            t = &own;
        }
        if (t->paramCount > static_cast<int>(params.size()))
            throw DbError(DBERR_ARG, "Zu wenige Werte für die Parameter von \"" + std::string(text) + "\"");
        return *t;
    } catch (const JetSqlError& e) {
        throw DbError(DBERR_SQL, e.what());
    }
}

std::shared_ptr<const JetTranslation> PgConnection::outline(std::string_view text)
{
    try {
        const auto* kept = translations_.find(text, forServer({}));
        return kept ? *kept : std::make_shared<const JetTranslation>(translateJetSql(text, nullptr, forServer({})));
    } catch (const JetSqlError& e) {
        throw DbError(DBERR_SQL, e.what());
    }
}

void PgConnection::checkJet(std::string_view text)
{
    const std::vector<SqlValue> nulls(256);
    JetTranslation t = translate(text, nulls);
    // Never released: whatever the statements did is rolled back.
    Savepoint check(*this, "jet_check");
    for (std::size_t i = 0; i < t.statements.size(); ++i) {
        // The last statement is only prepared (unnamed), the ones before it
        // run, so that it may name what they make.
        const bool last = i + 1 == t.statements.size();
        const OwnParameters own = ownParameters(serverText(t.statements[i]));
        const std::vector<const char*> nullValues(own.numbers.size(), nullptr);
        Result r{last ? pq().PQprepare(conn_, "", own.sql.c_str(), 0, nullptr)
                      : pq().PQexecParams(conn_, own.sql.c_str(), static_cast<int>(nullValues.size()), nullptr,
                                     nullValues.data(), nullptr, nullptr, 0)};
        ExecStatusType st = pq().PQresultStatus(r.r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
            DbError e = failure(r.r, t.statements[i]);
            throw e.in(text);
        }
    }
}

// A statement of a Jet text kept prepared: its own parameters' numbers in
// the text, and the statement of the server's text.
struct PgConnection::JetStatement {
    std::vector<int> numbers;
    PgStmt stmt;
};

PgConnection::JetStatement& PgConnection::jetStatement(const std::string& sql)
{
    if (auto it = jetStatements_.find(sql); it != jetStatements_.end()) return *it->second;
    // Texts made with values written in would gather without end.
    if (jetStatements_.size() >= kKeptJetStatements) jetStatements_.clear();
    OwnParameters own = ownParameters(serverText(sql));
    auto kept = std::make_unique<JetStatement>(JetStatement{std::move(own.numbers), PgStmt(this, std::move(own.sql))});
    return *jetStatements_.emplace(sql, std::move(kept)).first->second;
}

void PgConnection::forgetSchema()
{
    jetStatements_.clear();
    presentTables_.clear();
    uniqueIndexes_.clear();
}

JetResult PgConnection::run(const JetTranslation& t, std::string_view text, const std::vector<SqlValue>& params)
{
    JetResult result;
    // Several statements succeed or fail together.
    std::optional<Savepoint> several;
    if (t.statements.size() > 1) several.emplace(*this, "jet_statement");
    const bool select = t.kind == JetStatementKind::Select;
    // A single statement that changes no schema stays prepared for the next
    // run of the text.
    const bool keep = t.statements.size() == 1 && t.kind != JetStatementKind::SelectInto &&
                      t.kind != JetStatementKind::DropTable;
    auto runStatement = [&](PgStmt& s, const std::vector<int>& numbers) {
        // Not left holding the rows or the values after the run.
        struct Done {
            PgStmt& s;
            ~Done() { s.reset(); }
        } done{s};
        s.bindNumbered(valuesOf(numbers, params));
        collectRows(s, select, text, result);
        if (select) {
            for (int i = 0; i < s.columnCount(); ++i) result.columns.push_back(s.columnName(i));
        } else {
            touch();
            result.changes += changes_;
        }
    };
    for (const std::string& sql : t.statements) {
        if (!keep) {
            const OwnParameters own = ownParameters(serverText(sql));
            PgStmt fresh(this, own.sql);
            runStatement(fresh, own.numbers);
            continue;
        }
        JetStatement& kept = jetStatement(sql);
        try {
            runStatement(kept.stmt, kept.numbers);
        } catch (const DbError& e) {
            // Another workstation changed the table since it was prepared.
            if (std::string_view(e.what()).find("cached plan must not change result type") == std::string_view::npos)
                throw;
            const OwnParameters own = ownParameters(serverText(sql));
            jetStatements_.erase(sql);
            PgStmt fresh(this, own.sql);
            runStatement(fresh, own.numbers);
        }
    }
    if (t.kind == JetStatementKind::DropTable) presentTables_.clear();
    if (several) several->release();
    return result;
}

}  // namespace qvx::db
