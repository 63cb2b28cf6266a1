#include "db/pg_connection.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "db/schema.h"
#include "db/text.h"
#include "utils/strings.h"

namespace qvx::db {

namespace {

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
    unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &n);
    if (!bytes) throw DbError(DBERR_IO, "Binärwert des Servers nicht lesbar");
    std::string out(reinterpret_cast<const char*>(bytes), n);
    PQfreemem(bytes);
    return out;
}

// Whether a numeric text is a whole number (a sum of integers comes back as
// numeric).
bool wholeNumber(const char* text) { return !std::strpbrk(text, ".eEnN"); }

// A result freed with its scope.
struct Result {
    PGresult* r;
    ~Result() { PQclear(r); }
};

}  // namespace

DbError pgError(const pg_result* result, const pg_conn* conn, const std::string& context)
{
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string message = trimmedMessage(result ? PQresultErrorMessage(result) : PQerrorMessage(conn));
    if (message.empty()) message = trimmedMessage(PQerrorMessage(conn));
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
    PQclear(result_);
    result_ = nullptr;
    row_ = -1;
}

void PgStmt::bind(int index, const SqlValue& value)
{
    if (index < 1) throw DbError(DBERR_ARG, "Parameter " + std::to_string(index) + " gibt es nicht");
    if (params_.size() < static_cast<size_t>(index)) params_.resize(static_cast<size_t>(index));
    params_[static_cast<size_t>(index - 1)] = value;
}

void PgStmt::bindNumbered(const std::vector<SqlValue>& params) { params_ = params; }

bool PgStmt::step()
{
    if (!result_) {
        if (name_.empty()) name_ = conn_->nextStatementName();
        result_ = conn_->execPrepared(name_, sql_, params_, preparedTypes_);
    }
    ++row_;
    return row_ < PQntuples(result_);
}

void PgStmt::reset()
{
    clearResult();
    params_.clear();
}

int PgStmt::columnCount() const { return result_ ? PQnfields(result_) : 0; }

std::string PgStmt::columnName(int i) const
{
    const char* n = result_ ? PQfname(result_, i) : nullptr;
    return n ? n : "";
}

SqlValue::Kind PgStmt::columnKind(int i) const
{
    if (!result_ || row_ < 0 || PQgetisnull(result_, row_, i)) return SqlValue::Kind::Null;
    switch (PQftype(result_, i)) {
    case kBoolOid:
    case kInt2Oid:
    case kInt4Oid:
    case kInt8Oid: return SqlValue::Kind::Integer;
    case kFloat4Oid:
    case kFloat8Oid: return SqlValue::Kind::Real;
    case kNumericOid: return wholeNumber(PQgetvalue(result_, row_, i)) ? SqlValue::Kind::Integer : SqlValue::Kind::Real;
    case kByteaOid: return SqlValue::Kind::Blob;
    default: return SqlValue::Kind::Text;
    }
}

SqlValue PgStmt::column(int i) const
{
    const char* text = result_ && row_ >= 0 ? PQgetvalue(result_, row_, i) : "";
    switch (columnKind(i)) {
    case SqlValue::Kind::Null: return SqlValue();
    case SqlValue::Kind::Integer:
        if (PQftype(result_, i) == kBoolOid) return SqlValue(text[0] == 't' ? 1 : 0);
        return SqlValue(static_cast<std::int64_t>(std::strtoll(text, nullptr, 10)));
    case SqlValue::Kind::Real: return SqlValue(std::strtod(text, nullptr));
    case SqlValue::Kind::Blob: return SqlValue::blob(decodeBytea(text));
    case SqlValue::Kind::Text: break;
    }
    return SqlValue(std::string(text, static_cast<size_t>(PQgetlength(result_, row_, i))));
}

std::int64_t PgStmt::columnInt(int i) const { return column(i).integer(); }

// ------------------------------------------------------------ PgConnection

std::unique_ptr<PgConnection> PgConnection::open(const ServerDatabase& db, const PasswordPrompt& prompt)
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
        return PQconnectdbParams(keys.data(), values.data(), 0);
    };
    c->conn_ = connect(nullptr);
    if (PQstatus(c->conn_) != CONNECTION_OK && PQconnectionNeedsPassword(c->conn_) && prompt) {
        std::optional<std::string> password = prompt(db);
        if (!password) throw DbError(DBERR_OPEN, "Anmeldung am Datenbankserver abgebrochen");
        PQfinish(c->conn_);
        c->conn_ = connect(&*password);
        // The password lives no longer than the attempt.
        std::fill(password->begin(), password->end(), '\0');
    }
    if (PQstatus(c->conn_) != CONNECTION_OK) {
        std::string reason = trimmedMessage(PQerrorMessage(c->conn_));
        throw DbError(DBERR_OPEN, "Datenbankserver nicht erreichbar: " + reason);
    }
    // Notices ("already exists, skipping") are no failures and go nowhere.
    PQsetNoticeProcessor(c->conn_, [](void*, const char*) {}, nullptr);
    c->installSupport();
    return c;
}

PgConnection::~PgConnection() { PQfinish(conn_); }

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

void PgConnection::exec(const std::string& sql)
{
    Result r{PQexec(conn_, sql.c_str())};
    ExecStatusType st = PQresultStatus(r.r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) throw pgError(r.r, conn_, sql);
    changes_ = std::strtoll(PQcmdTuples(r.r), nullptr, 10);
}

void PgConnection::execQuietly(const std::string& sql) noexcept { PQclear(PQexec(conn_, sql.c_str())); }

bool PgConnection::inTransaction() const { return PQtransactionStatus(conn_) != PQTRANS_IDLE; }

pg_result* PgConnection::execPrepared(const std::string& name, const std::string& sql,
                                      const std::vector<SqlValue>& params,
                                      std::optional<std::vector<unsigned>>& preparedTypes)
{
    std::vector<Oid> types(params.size());
    std::transform(params.begin(), params.end(), types.begin(), typeOf);
    // Inside a transaction a failed statement would abort it; the savepoint
    // undoes only the statement, as SQLite does.
    const bool guard = inTransaction();
    if (guard) exec("SAVEPOINT qvx_stmt");
    auto fail = [&](PGresult* r) {
        DbError e = pgError(r, conn_, sql);
        PQclear(r);
        if (guard) execQuietly("ROLLBACK TO SAVEPOINT qvx_stmt; RELEASE SAVEPOINT qvx_stmt");
        return e;
    };
    if (!preparedTypes || *preparedTypes != std::vector<unsigned>(types.begin(), types.end())) {
        if (preparedTypes) execQuietly("DEALLOCATE " + name);
        preparedTypes.reset();
        PGresult* p = PQprepare(conn_, name.c_str(), sql.c_str(), static_cast<int>(types.size()), types.data());
        if (PQresultStatus(p) != PGRES_COMMAND_OK) throw fail(p);
        PQclear(p);
        preparedTypes.emplace(types.begin(), types.end());
    }
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size());
    std::vector<int> lengths(params.size()), formats(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        const SqlValue& v = params[i];
        if (v.isNull()) continue;
        texts[i] = v.kind() == SqlValue::Kind::Blob ? std::string(v.textView()) : v.text();
        values[i] = texts[i].c_str();
        lengths[i] = static_cast<int>(texts[i].size());
        formats[i] = v.kind() == SqlValue::Kind::Blob ? 1 : 0;
    }
    PGresult* r = PQexecPrepared(conn_, name.c_str(), static_cast<int>(params.size()), values.data(), lengths.data(),
                                 formats.data(), 0);
    ExecStatusType st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) throw fail(r);
    if (guard) exec("RELEASE SAVEPOINT qvx_stmt");
    changes_ = std::strtoll(PQcmdTuples(r), nullptr, 10);
    return r;
}

std::int64_t PgConnection::lastInsertRowid()
{
    PgStmt s = prepare("SELECT lastval()");
    return s.step() ? s.columnInt(0) : 0;
}

std::vector<std::string> PgConnection::tableColumns(const std::string& schema, const std::string& table)
{
    PgStmt s = prepare(
        "SELECT column_name FROM information_schema.columns WHERE table_schema = coalesce($1, current_schema()) "
        "AND table_name = $2 AND column_name <> 'rowid' ORDER BY ordinal_position");
    s.bindNumbered({schema.empty() ? SqlValue() : SqlValue(schema), table});
    std::vector<std::string> names;
    while (s.step()) names.push_back(s.column(0).text());
    return names;
}

void PgConnection::ensureTable(const std::string& table, const RecordDef& def)
{
    std::vector<Column> cols = qvx::db::columnsOf(def);
    std::vector<KeyColumns> keys = keysOf(def, cols);
    ensureColumns(*this, "", table, cols, keys);
    for (const KeyColumns& k : keys)
        if (k.usable) exec(indexSql(SqlDialect::PostgreSQL, "", table, k, cols, k.unique));
}

}  // namespace qvx::db
