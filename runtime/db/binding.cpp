// Records bound to tables: opening, finding, stepping, positions, storing,
// updating, deleting and row locks.
#include "db/binding.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdarg>
#include <thread>

#include "db/db.h"
#include "res/dictionary.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/wux.h"

using qvx::SqlValue;
using qvx::db::Binding;
using qvx::db::Column;
using qvx::db::DbError;
using qvx::db::KeyColumns;
using qvx::db::Row;
using qvx::db::Workspace;

namespace qvx::db {

Binding::~Binding()
{
    if (lockFd >= 0) ::close(lockFd);
    if (temp && conn) {
        // The temporary table goes with the record.
        sqlite3_exec(conn->handle(), ("DROP TABLE IF EXISTS " + qtable).c_str(), nullptr, nullptr, nullptr);
        forgetTable(*conn, schema, table);
    }
}

}  // namespace qvx::db

namespace {

constexpr size_t kAheadMax = 256;
// The protocol table itself is not written to the protocol: its import
// stores rows while it reads the protocol file.
constexpr const char* kProtocolTable = "DbProt";

Binding* bindingOf(tagWUXRECORD* rec) { return rec ? dynamic_cast<Binding*>(rec->binding.get()) : nullptr; }

Binding& need(tagWUXRECORD* rec)
{
    Binding* b = bindingOf(rec);
    if (!b) throw DbError(DBERR_OPEN, "Der Datensatz ist nicht geöffnet");
    return *b;
}

template <typename Body>
BOOL recordCall(tagWUXRECORD* rec, const char* function, Body&& body)
{
    if (!rec) {
        qvx::db::noteFailure(nullptr, function, DBERR_ARG, "Kein Datensatz");
        return 0;
    }
    Workspace* ws = qvx::db::workspaceOf(rec->mainWindow);
    return qvx::db::guarded(ws, function, FALSE, [&] { return body(ws) ? TRUE : FALSE; });
}

bool tableRecord(const qvx::RecordDef& def)
{
    return def.kind() == qvx::dict::kKindTable || (def.kind() == qvx::dict::kKindRecord && def.mark() == '$');
}

// The database of a record's table: '*' and '$' the company, no mark the
// global database.
std::shared_ptr<qvx::db::Connection> databaseOf(Workspace* ws, const qvx::RecordDef& def)
{
    if (!ws) throw DbError(DBERR_ARG, "Unbekanntes Hauptfenster");
    if (def.mark() == '*' || def.mark() == '$') return qvx::db::companyOf(*ws);
    if (def.kind() == qvx::dict::kKindTable) return qvx::db::globalOf(*ws);
    throw DbError(DBERR_ARG, "Der Datensatz " + def.name() + " ist keine Tabelle");
}

void setupColumns(Binding& b, const qvx::RecordDef& def, const std::vector<std::string>* present)
{
    b.cols = qvx::db::columnsOf(def);
    if (present) {
        // Reading a table as it is: only the columns it has.
        std::vector<Column> kept;
        for (const Column& c : b.cols)
            for (const std::string& p : *present)
                if (qvx::compareNoCase(p, c.name) == 0) kept.push_back(c);
        b.cols = std::move(kept);
    }
    b.keys = qvx::db::keysOf(def, b.cols);
    b.qtable = qvx::db::qualifiedTable(b.schema, b.table);
    b.selectList = "rowid";
    for (const Column& c : b.cols) b.selectList += ", " + qvx::db::quoteIdent(c.name);
}

std::unique_ptr<Binding> tableBinding(Workspace* ws, tagWUXRECORD* rec, std::shared_ptr<qvx::db::Connection> conn,
                                      const std::string& schema, const std::string& table, bool readOnly, bool ensure)
{
    auto b = std::make_unique<Binding>();
    b->conn = std::move(conn);
    b->schema = schema;
    b->table = table;
    b->readOnly = readOnly;
    const qvx::RecordDef& def = *rec->def;
    if (ensure) {
        bool work = !qvx::db::tableEnsured(*b->conn, schema, table, def);
        qvx::db::useConnection(ws, *b->conn, work);
        qvx::db::ensureTable(*b->conn, schema, table, def);
        setupColumns(*b, def, nullptr);
    } else {
        qvx::db::useConnection(ws, *b->conn, false);
        std::vector<std::string> present = b->conn->columnsOf(schema, table);
        if (present.empty()) throw DbError(DBERR_NOTFOUND, "Tabelle " + table + " nicht vorhanden");
        setupColumns(*b, def, &present);
    }
    return b;
}

// ------------------------------------------------------------ SQL pieces

// "?n", the placeholder of parameter n.
std::string mark(size_t n)
{
    std::string s(1, '?');
    s += std::to_string(n);
    return s;
}

struct Term {
    std::string expr;
    bool desc;
};

std::vector<Term> keyTerms(const Binding& b, const KeyColumns* k, bool withRowid)
{
    std::vector<Term> terms;
    if (k)
        for (size_t i = 0; i < k->columns.size(); ++i)
            terms.push_back({qvx::db::quoteIdent(b.cols[static_cast<size_t>(k->columns[i])].name), k->desc[i] != 0});
    // Rows with equal keys follow in the order of storing; keys that run
    // one way take the rowid along, so that an ascending index serves both.
    if (withRowid) terms.push_back({"rowid", k && k->allDesc()});
    return terms;
}

std::string orderBy(const std::vector<Term>& terms, bool forward)
{
    std::string s = " ORDER BY ";
    for (size_t i = 0; i < terms.size(); ++i) s += (i ? ", " : "") + terms[i].expr + ((terms[i].desc == forward) ? " DESC" : "");
    return s;
}

// Rows after (strict) or at the values ?first.. in key order, forward or
// backward.
std::string boundCondition(const std::vector<Term>& terms, bool forward, bool strict, int first)
{
    bool uniform = std::all_of(terms.begin(), terms.end(), [&](const Term& t) { return t.desc == terms[0].desc; });
    auto op = [&](const Term& t, bool last) {
        bool greater = forward != t.desc;
        std::string o = greater ? ">" : "<";
        return (last && !strict) ? o + "=" : o;
    };
    if (uniform) {
        std::string l = "(", r = "(";
        for (size_t i = 0; i < terms.size(); ++i) {
            if (i) {
                l += ", ";
                r += ", ";
            }
            l += terms[i].expr;
            r += mark(static_cast<size_t>(first) + i);
        }
        return l + ") " + op(terms[0], true) + " " + r + ")";
    }
    // Keys whose segments run different ways: the comparison spelt out.
    std::string s;
    for (size_t i = terms.size(); i-- > 0;) {
        std::string p = mark(static_cast<size_t>(first) + i);
        std::string here = terms[i].expr + " " + op(terms[i], i + 1 == terms.size()) + " " + p;
        s = s.empty() ? here : "(" + here + " OR (" + terms[i].expr + " = " + p + " AND " + s + "))";
    }
    return s;
}

std::atomic<std::uint64_t> g_rowsFetched{0};

std::vector<Row> fetch(Binding& b, const std::string& sql, const std::vector<SqlValue>& params)
{
    qvx::db::Stmt& s = b.conn->cached(sql);
    for (size_t i = 0; i < params.size(); ++i) s.bind(static_cast<int>(i) + 1, params[i]);
    std::vector<Row> rows;
    try {
        int n = s.columnCount();
        while (s.step()) {
            Row row;
            row.reserve(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) row.push_back(s.column(i));
            rows.push_back(std::move(row));
        }
    } catch (...) {
        s.reset();
        throw;
    }
    // No statement stays open between calls: nothing holds a read snapshot.
    s.reset();
    g_rowsFetched += rows.size();
    return rows;
}

const KeyColumns* keyOf(const Binding& b, std::uint16_t key)
{
    if (key == 0) return nullptr;
    const KeyColumns* k = qvx::db::findKey(b.keys, key);
    if (!k || !k->usable) throw DbError(DBERR_ARG, "Unbekannter Schlüssel " + std::to_string(key) + " für " + b.table);
    return k;
}

// ------------------------------------------------------------ records

bool loads(const Binding& b, size_t column) { return b.loadColumn.empty() || b.loadColumn[column]; }

void loadRow(tagWUXRECORD* rec, Binding& b, const Row& row)
{
    for (size_t i = 0; i < b.cols.size(); ++i)
        if (loads(b, i)) qvx::db::writeColumn(rec, b.cols[i], row[i + 1]);
    qvx::RecordMarkLoaded(rec);
}

Row recordValues(const tagWUXRECORD* rec, const Binding& b, std::int64_t rowid)
{
    Row row;
    row.reserve(b.cols.size() + 1);
    row.push_back(SqlValue(rowid));
    for (const Column& c : b.cols) row.push_back(qvx::db::readColumn(rec, c));
    return row;
}

void makeCurrent(Binding& b, Row row, std::uint16_t key)
{
    b.current = std::move(row);
    b.hasCurrent = true;
    b.currentDeleted = false;
    b.currentKey = key;
}

std::vector<SqlValue> keyValues(const KeyColumns* k, const Row& row)
{
    std::vector<SqlValue> v;
    if (k)
        for (int c : k->columns) v.push_back(row[static_cast<size_t>(c) + 1]);
    return v;
}

void requireTable(const Binding& b)
{
    if (b.table.empty()) throw DbError(DBERR_READONLY, "Die Abfrage ist keiner Tabelle zugeordnet");
}

void requireWritable(const Binding& b)
{
    requireTable(b);
    if (b.readOnly || (b.query && !b.queryWritable))
        throw DbError(DBERR_READONLY, "Der Datensatz ist nur zum Lesen geöffnet: " + b.table);
}

// The current row read again, for stepping on from it or checking it.
Row currentRow(Binding& b)
{
    if (!b.hasCurrent) throw DbError(DBERR_NOCURRENT, "Kein aktueller Datensatz");
    if (b.current.size() == b.cols.size() + 1 || b.currentDeleted) return b.current;
    std::vector<Row> rows = fetch(b, "SELECT " + b.selectList + " FROM " + b.qtable + " WHERE rowid = ?1", {b.current[0]});
    if (rows.empty()) throw DbError(DBERR_NOTFOUND, "Der aktuelle Datensatz ist nicht mehr vorhanden");
    b.current = rows[0];
    return b.current;
}

// ------------------------------------------------------------ row locks

std::uint64_t lockOffset(const std::string& table, std::int64_t rowid)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (char c : table) {
        h ^= static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 0x20 : c);
        h *= 1099511628211ULL;
    }
    h ^= static_cast<std::uint64_t>(rowid) * 0x9E3779B97F4A7C15ULL;
    return h & 0x3FFFFFFFFFFFFFFFULL;
}

bool lockable(const Binding& b) { return !b.temp && !b.conn->lockFilePath().empty(); }

int lockFile(Binding& b)
{
    if (b.lockFd < 0) {
        b.lockFd = ::open(b.conn->lockFilePath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (b.lockFd < 0) throw DbError(DBERR_IO, "Sperrdatei nicht zu öffnen: " + b.conn->lockFilePath());
    }
    return b.lockFd;
}

bool lockedByOther(Binding& b, std::int64_t rowid)
{
    if (!lockable(b) || b.lockedRowid == rowid) return false;
    struct flock fl{};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(lockOffset(b.table, rowid));
    fl.l_len = 1;
    if (fcntl(lockFile(b), F_OFD_GETLK, &fl) != 0) return false;
    return fl.l_type != F_UNLCK;
}

void unlockRow(Binding& b)
{
    if (!b.lockedRowid || b.lockFd < 0) return;
    struct flock fl{};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(lockOffset(b.table, b.lockedRowid));
    fl.l_len = 1;
    fcntl(b.lockFd, F_OFD_SETLK, &fl);
    b.lockedRowid = 0;
}

void refuseLockedRow(Binding& b, std::int64_t rowid)
{
    if (lockedByOther(b, rowid)) throw DbError(DBERR_LOCKED, "Der Datensatz ist von einem anderen Benutzer gesperrt");
}

// ------------------------------------------------------------ protocol

std::string fieldText(const tagWUXRECORD* rec, const qvx::dict::FieldDef& f)
{
    if (f.type == qvx::dict::ftMemo) return "(Memo)";
    if (!f.isText() && f.count > 1) return "(" + std::to_string(f.count) + " Werte)";
    char buf[512];
    if (!ValueToStr(f.type, rec->data() + f.offset, buf, sizeof buf)) return "?";
    return buf;
}

void protocol(Workspace* ws, const Binding& b, const tagWUXRECORD* rec, const char* action, bool changedOnly,
              bool keysOnly)
{
    if (!ws || !ws->protocol || b.conn != ws->company || b.temp || qvx::compareNoCase(b.table, kProtocolTable) == 0)
        return;
    std::string text;
    const auto& fields = rec->def->fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const auto& f = fields[i];
        if (keysOnly && !f.isKey()) continue;
        if (changedOnly && !rec->changed[i]) continue;
        if (!changedOnly && !keysOnly && FieldValueIsNull(rec, f.id)) continue;
        text += (text.empty() ? "" : "; ") + f.name + "=" + fieldText(rec, f);
    }
    qvx::db::writeProtocolLine(*ws, b.table, action, text);
}

// ------------------------------------------------------------ stepping

enum class Step { First, Next, Prev, Last };

void loadQueryRow(tagWUXRECORD* rec, Binding& b, long pos)
{
    b.queryPos = pos;
    const Row& row = b.queryRows[static_cast<size_t>(pos)];
    for (size_t i = 0; i < row.size() && i < b.queryMap.size(); ++i)
        if (b.queryMap[i] >= 0 && loads(b, static_cast<size_t>(b.queryMap[i])))
            qvx::db::writeColumn(rec, b.cols[static_cast<size_t>(b.queryMap[i])], row[i]);
    qvx::RecordMarkLoaded(rec);
    if (b.queryRowid >= 0) {
        makeCurrent(b, Row{row[static_cast<size_t>(b.queryRowid)]}, 0);
    } else {
        b.hasCurrent = false;
    }
}

bool stepQuery(tagWUXRECORD* rec, Binding& b, Step how)
{
    long n = static_cast<long>(b.queryRows.size());
    long pos = how == Step::First ? 0 : how == Step::Last ? n - 1 : b.queryPos + (how == Step::Next ? 1 : -1);
    if (pos < 0 || pos >= n) return false;
    loadQueryRow(rec, b, pos);
    return true;
}

bool step(tagWUXRECORD* rec, Binding& b, Workspace* ws, std::uint16_t key, Step how)
{
    if (b.query) return stepQuery(rec, b, how);
    const KeyColumns* k = keyOf(b, key);
    bool forward = how == Step::First || how == Step::Next;
    bool fromCurrent = how == Step::Next || how == Step::Prev;
    qvx::db::useConnection(ws, *b.conn, false);
    bool continuing = fromCurrent && b.aheadKey == key && b.aheadForward == forward && b.aheadEpoch == b.conn->epoch() &&
                      !b.ahead.empty() && b.hasCurrent && b.aheadNext > 0 &&
                      b.ahead[b.aheadNext - 1][0] == b.current[0];
    if (continuing && b.aheadNext >= b.ahead.size() && b.aheadEnd) return false;
    if (!continuing || b.aheadNext >= b.ahead.size()) {
        std::vector<Term> terms = keyTerms(b, k, true);
        std::string sql = "SELECT " + b.selectList + " FROM " + b.qtable;
        std::vector<SqlValue> params;
        if (fromCurrent) {
            Row from = currentRow(b);
            params = keyValues(k, from);
            params.push_back(from[0]);
            sql += " WHERE " + boundCondition(terms, forward, true, 1);
        }
        b.aheadSize = continuing ? std::min(b.aheadSize * 2, kAheadMax) : 8;
        params.emplace_back(static_cast<std::int64_t>(b.aheadSize));
        sql += orderBy(terms, forward) + " LIMIT ?" + std::to_string(params.size());
        b.ahead = fetch(b, sql, params);
        b.aheadNext = 0;
        b.aheadKey = key;
        b.aheadForward = forward;
        b.aheadEnd = b.ahead.size() < b.aheadSize;
        b.aheadEpoch = b.conn->epoch();
        if (b.ahead.empty()) return false;
    }
    const Row& row = b.ahead[b.aheadNext++];
    loadRow(rec, b, row);
    makeCurrent(b, row, key);
    return true;
}

// ------------------------------------------------------------ finding

enum class Find { Equal, GreaterEq, Greater, LessEq, Less, KeyOnly };

bool find(tagWUXRECORD* rec, Binding& b, Workspace* ws, std::uint16_t key, Find how)
{
    requireTable(b);
    const KeyColumns* k = keyOf(b, key);
    if (!k) throw DbError(DBERR_ARG, "Suchen braucht einen Schlüssel");
    qvx::db::useConnection(ws, *b.conn, false);
    std::vector<SqlValue> params;
    for (int c : k->columns) params.push_back(qvx::db::readColumn(rec, b.cols[static_cast<size_t>(c)]));
    bool forward = !(how == Find::LessEq || how == Find::Less);
    std::string where;
    if (how == Find::Equal || how == Find::KeyOnly) {
        for (size_t i = 0; i < k->columns.size(); ++i)
            where += (i ? " AND " : "") + qvx::db::quoteIdent(b.cols[static_cast<size_t>(k->columns[i])].name) + " = ?" +
                     std::to_string(i + 1);
    } else {
        where = boundCondition(keyTerms(b, k, false), forward, how == Find::Greater || how == Find::Less, 1);
    }
    std::string sql = "SELECT " + b.selectList + " FROM " + b.qtable + " WHERE " + where +
                      orderBy(keyTerms(b, k, true), forward) + " LIMIT 1";
    std::vector<Row> rows = fetch(b, sql, params);
    b.ahead.clear();
    if (rows.empty()) return false;
    if (how != Find::KeyOnly) loadRow(rec, b, rows[0]);
    makeCurrent(b, rows[0], key);
    return true;
}

// ------------------------------------------------------------ changing

void assignRunningNumbers(tagWUXRECORD* rec, Binding& b, Row& values)
{
    for (size_t i = 0; i < b.cols.size(); ++i) {
        const Column& c = b.cols[i];
        if (c.type != qvx::dict::ftSerial || values[i + 1].integer() != 0) continue;
        std::int64_t next = 0;
        std::vector<Row> max = fetch(b, "SELECT max(" + qvx::db::quoteIdent(c.name) + ") FROM " + b.qtable, {});
        if (!max.empty()) next = max[0][0].integer();
        if (!b.temp) {
            // Numbers are never given twice, also after the last row was
            // deleted: the highest number given is kept.
            std::string name = b.table + "." + c.name;
            std::string seq = b.schema == "main" ? "\"_qvx_sequence\"" : qvx::db::quoteIdent(b.schema) + ".\"_qvx_sequence\"";
            b.conn->exec("CREATE TABLE IF NOT EXISTS " + seq + " (name TEXT PRIMARY KEY, last INTEGER)");
            std::vector<Row> last = fetch(b, "SELECT last FROM " + seq + " WHERE name = ?1", {SqlValue(name)});
            if (!last.empty()) next = std::max(next, last[0][0].integer());
            ++next;
            qvx::db::Stmt& up = b.conn->cached("INSERT INTO " + seq + " (name, last) VALUES (?1, ?2) ON CONFLICT(name) DO UPDATE SET last = excluded.last");
            up.bind(1, SqlValue(name));
            up.bind(2, SqlValue(next));
            up.step();
            up.reset();
        } else {
            ++next;
        }
        qvx::db::writeColumn(rec, c, SqlValue(next));
        values[i + 1] = SqlValue(next);
    }
}

bool hasRunningNumber(const Binding& b)
{
    return std::any_of(b.cols.begin(), b.cols.end(), [](const Column& c) { return c.type == qvx::dict::ftSerial; });
}

void stampToday(tagWUXRECORD* rec)
{
    tagKDATE today;
    GetCurDate(&today);
    qvx::RecordStampLastChange(rec, today);
}

bool storeRow(tagWUXRECORD* rec, Binding& b, Workspace* ws, std::uint16_t key)
{
    requireWritable(b);
    if (key) keyOf(b, key);
    qvx::db::useConnection(ws, *b.conn, true);
    stampToday(rec);
    Row values = recordValues(rec, b, 0);
    bool numbers = hasRunningNumber(b);
    if (numbers) b.conn->exec("SAVEPOINT qvx_store");
    try {
        if (numbers) assignRunningNumbers(rec, b, values);
        std::string cols, marks;
        for (size_t i = 0; i < b.cols.size(); ++i) {
            if (i) {
                cols += ", ";
                marks += ", ";
            }
            cols += qvx::db::quoteIdent(b.cols[i].name);
            marks += mark(i + 1);
        }
        qvx::db::Stmt& s = b.conn->cached("INSERT INTO " + b.qtable + " (" + cols + ") VALUES (" + marks + ")");
        for (size_t i = 0; i < b.cols.size(); ++i) s.bind(static_cast<int>(i) + 1, values[i + 1]);
        s.step();
        s.reset();
        if (numbers) b.conn->exec("RELEASE qvx_store");
    } catch (...) {
        if (numbers) {
            sqlite3_exec(b.conn->handle(), "ROLLBACK TO qvx_store", nullptr, nullptr, nullptr);
            sqlite3_exec(b.conn->handle(), "RELEASE qvx_store", nullptr, nullptr, nullptr);
        }
        throw;
    }
    values[0] = SqlValue(static_cast<std::int64_t>(sqlite3_last_insert_rowid(b.conn->handle())));
    makeCurrent(b, std::move(values), key ? key : b.currentKey);
    b.ahead.clear();
    protocol(ws, b, rec, "Neu", false, false);
    qvx::RecordMarkLoaded(rec);
    return true;
}

bool updateRow(tagWUXRECORD* rec, Binding& b, Workspace* ws, std::int64_t rowid)
{
    requireWritable(b);
    refuseLockedRow(b, rowid);
    qvx::db::useConnection(ws, *b.conn, true);
    stampToday(rec);
    Row values = recordValues(rec, b, rowid);
    // A running number stays as the database gave it; fields left out of
    // reading (dbSetIOFields) are left out of writing.
    std::string sets;
    std::vector<SqlValue> params;
    std::vector<size_t> numbers;
    for (size_t i = 0; i < b.cols.size(); ++i) {
        if (b.cols[i].type == qvx::dict::ftSerial) {
            numbers.push_back(i);
            continue;
        }
        if (!loads(b, i)) continue;
        params.push_back(values[i + 1]);
        sets += (sets.empty() ? "" : ", ") + qvx::db::quoteIdent(b.cols[i].name) + " = ?" + std::to_string(params.size());
    }
    params.emplace_back(rowid);
    qvx::db::Stmt& s = b.conn->cached("UPDATE " + b.qtable + " SET " + sets + " WHERE rowid = ?" + std::to_string(params.size()));
    for (size_t i = 0; i < params.size(); ++i) s.bind(static_cast<int>(i) + 1, params[i]);
    s.step();
    s.reset();
    if (sqlite3_changes(b.conn->handle()) == 0) throw DbError(DBERR_NOTFOUND, "Der Datensatz ist nicht mehr vorhanden");
    if (b.lockedRowid == rowid) unlockRow(b);
    protocol(ws, b, rec, "Ändern", true, false);
    if (!numbers.empty()) {
        std::vector<Row> stored = fetch(b, "SELECT " + b.selectList + " FROM " + b.qtable + " WHERE rowid = ?1", {SqlValue(rowid)});
        for (size_t i : numbers) {
            values[i + 1] = stored.empty() ? SqlValue(0) : stored[0][i + 1];
            qvx::db::writeColumn(rec, b.cols[i], values[i + 1]);
        }
    }
    makeCurrent(b, std::move(values), b.currentKey);
    qvx::RecordMarkLoaded(rec);
    return true;
}

bool deleteCurrent(tagWUXRECORD* rec, Binding& b, Workspace* ws)
{
    requireWritable(b);
    if (!b.hasCurrent || b.currentDeleted) throw DbError(DBERR_NOCURRENT, "Kein aktueller Datensatz zum Löschen");
    std::int64_t rowid = b.current[0].integer();
    refuseLockedRow(b, rowid);
    Row row = currentRow(b);  // its key values, to step on from it
    qvx::db::useConnection(ws, *b.conn, true);
    qvx::db::Stmt& s = b.conn->cached("DELETE FROM " + b.qtable + " WHERE rowid = ?1");
    s.bind(1, SqlValue(rowid));
    s.step();
    s.reset();
    if (sqlite3_changes(b.conn->handle()) == 0) throw DbError(DBERR_NOTFOUND, "Der Datensatz ist nicht mehr vorhanden");
    if (b.lockedRowid == rowid) unlockRow(b);
    b.current = std::move(row);
    b.currentDeleted = true;
    protocol(ws, b, rec, "Lösch", false, true);
    return true;
}

}  // namespace

// ------------------------------------------------------------ opening

tagWUXRECORD* dbCreateOpenRecord(HWND mainWindow, HINSTANCE instance, const char* table, int mode)
{
    tagWUXRECORD* rec = CreateRecord(mainWindow, instance, table);
    if (!rec) {
        qvx::db::noteFailure(qvx::db::workspaceOf(mainWindow), "dbCreateOpenRecord", DBERR_OPEN,
                             std::string("Datensatz nicht anlegbar: ") + (table ? table : "(null)"));
        return nullptr;
    }
    if (!(mode == 2 ? dbOpenTempRecord(rec, mode) : dbOpenRecord(rec, mode))) {
        DestroyRecord(rec);
        return nullptr;
    }
    return rec;
}

BOOL dbCloseDestroyRecord(tagWUXRECORD* record)
{
    if (!record) return 0;
    DestroyRecord(record);
    return 1;
}

BOOL dbOpenRecord(tagWUXRECORD* record, int mode)
{
    if (mode == 2) return dbOpenTempRecord(record, mode);
    return recordCall(record, "dbOpenRecord", [&](Workspace* ws) {
        const qvx::RecordDef& def = *record->def;
        if (!tableRecord(def)) throw DbError(DBERR_ARG, "Der Datensatz " + def.name() + " ist keine Tabelle");
        record->binding.reset();
        record->binding = tableBinding(ws, record, databaseOf(ws, def), "main", std::string(def.tableName()), mode == 3, true);
        return true;
    });
}

BOOL dbOpenRecordEx(tagWUXRECORD* record, const char* path, int mode)
{
    return recordCall(record, "dbOpenRecordEx", [&](Workspace* ws) {
        const qvx::RecordDef& def = *record->def;
        if (!tableRecord(def)) throw DbError(DBERR_ARG, "Der Datensatz " + def.name() + " ist keine Tabelle");
        if (!path || !*path) throw DbError(DBERR_ARG, "Pfad fehlt");
        auto conn = qvx::db::sharedConnection(path, false);
        record->binding.reset();
        record->binding = tableBinding(ws, record, conn, "main", std::string(def.tableName()), mode == 3, mode != 3);
        return true;
    });
}

BOOL dbOpenTempRecord(tagWUXRECORD* record, int)
{
    return recordCall(record, "dbOpenTempRecord", [&](Workspace* ws) {
        if (!ws) throw DbError(DBERR_ARG, "Unbekanntes Hauptfenster");
        auto conn = ws->company ? ws->company : qvx::db::globalOf(*ws);
        std::string base(record->def->tableName());
        if (base.empty() || std::isdigit(static_cast<unsigned char>(base[0]))) base = "tmp" + base;
        // The table's own name when it is free, so that SQL texts find it.
        std::string name = base;
        for (int n = 2; !conn->columnsOf("temp", name).empty(); ++n) name = base + "_" + std::to_string(n);
        record->binding.reset();
        auto b = tableBinding(ws, record, conn, "temp", name, false, true);
        b->temp = true;
        record->binding = std::move(b);
        return true;
    });
}

BOOL dbCloseRecord(tagWUXRECORD* record)
{
    if (!bindingOf(record)) {
        qvx::db::noteFailure(record ? qvx::db::workspaceOf(record->mainWindow) : nullptr, "dbCloseRecord", DBERR_OPEN,
                             "Der Datensatz ist nicht geöffnet");
        return 0;
    }
    record->binding.reset();
    return 1;
}

BOOL dbReset(tagWUXRECORD* record)
{
    return recordCall(record, "dbReset", [&](Workspace* ws) {
        Binding& b = need(record);
        requireWritable(b);
        qvx::db::useConnection(ws, *b.conn, true);
        b.conn->exec("DELETE FROM " + b.qtable);
        b.hasCurrent = false;
        b.ahead.clear();
        return true;
    });
}

// ------------------------------------------------------------ finding and stepping

BOOL dbFind(tagWUXRECORD* r, WORD key) { return recordCall(r, "dbFind", [&](Workspace* ws) { return find(r, need(r), ws, key, Find::Equal); }); }
BOOL dbFindGreaterEq(tagWUXRECORD* r, WORD key) { return recordCall(r, "dbFindGreaterEq", [&](Workspace* ws) { return find(r, need(r), ws, key, Find::GreaterEq); }); }
BOOL dbFindGreater(tagWUXRECORD* r, WORD key) { return recordCall(r, "dbFindGreater", [&](Workspace* ws) { return find(r, need(r), ws, key, Find::Greater); }); }
BOOL dbFindLessEq(tagWUXRECORD* r, WORD key) { return recordCall(r, "dbFindLessEq", [&](Workspace* ws) { return find(r, need(r), ws, key, Find::LessEq); }); }
BOOL dbFindLess(tagWUXRECORD* r, WORD key) { return recordCall(r, "dbFindLess", [&](Workspace* ws) { return find(r, need(r), ws, key, Find::Less); }); }
BOOL dbKeyFind(tagWUXRECORD* r, WORD key) { return recordCall(r, "dbKeyFind", [&](Workspace* ws) { return find(r, need(r), ws, key, Find::KeyOnly); }); }

BOOL dbGetFirst(tagWUXRECORD* r, WORD key) { return recordCall(r, "dbGetFirst", [&](Workspace* ws) { return step(r, need(r), ws, key, Step::First); }); }
BOOL dbGetNext(tagWUXRECORD* r, WORD key) { return recordCall(r, "dbGetNext", [&](Workspace* ws) { return step(r, need(r), ws, key, Step::Next); }); }
BOOL dbGetPrev(tagWUXRECORD* r, WORD key) { return recordCall(r, "dbGetPrev", [&](Workspace* ws) { return step(r, need(r), ws, key, Step::Prev); }); }
BOOL dbGetLast(tagWUXRECORD* r, WORD key) { return recordCall(r, "dbGetLast", [&](Workspace* ws) { return step(r, need(r), ws, key, Step::Last); }); }

BOOL dbStepFirst(tagWUXRECORD* r) { return recordCall(r, "dbStepFirst", [&](Workspace* ws) { return step(r, need(r), ws, 0, Step::First); }); }
BOOL dbStepNext(tagWUXRECORD* r) { return recordCall(r, "dbStepNext", [&](Workspace* ws) { return step(r, need(r), ws, 0, Step::Next); }); }
BOOL dbStepPrev(tagWUXRECORD* r) { return recordCall(r, "dbStepPrev", [&](Workspace* ws) { return step(r, need(r), ws, 0, Step::Prev); }); }
BOOL dbStepLast(tagWUXRECORD* r) { return recordCall(r, "dbStepLast", [&](Workspace* ws) { return step(r, need(r), ws, 0, Step::Last); }); }

BOOL dbGetCur(tagWUXRECORD* record, WORD key)
{
    return recordCall(record, "dbGetCur", [&](Workspace* ws) {
        Binding& b = need(record);
        if (b.query) {
            if (b.queryPos < 0) throw DbError(DBERR_NOCURRENT, "Kein aktueller Datensatz");
            loadQueryRow(record, b, b.queryPos);
            return true;
        }
        if (key) keyOf(b, key);
        if (!b.hasCurrent || b.currentDeleted) throw DbError(DBERR_NOCURRENT, "Kein aktueller Datensatz");
        qvx::db::useConnection(ws, *b.conn, false);
        std::vector<Row> rows = fetch(b, "SELECT " + b.selectList + " FROM " + b.qtable + " WHERE rowid = ?1", {b.current[0]});
        if (rows.empty()) return false;
        loadRow(record, b, rows[0]);
        makeCurrent(b, rows[0], key ? key : b.currentKey);
        b.ahead.clear();
        return true;
    });
}

long dbGetRecordCount(tagWUXRECORD* record)
{
    long count = -1;
    BOOL ok = recordCall(record, "dbGetRecordCount", [&](Workspace* ws) {
        Binding& b = need(record);
        if (b.query) {
            count = static_cast<long>(b.queryRows.size());
            return true;
        }
        qvx::db::useConnection(ws, *b.conn, false);
        std::vector<Row> rows = fetch(b, "SELECT count(*) FROM " + b.qtable, {});
        count = rows.empty() ? 0 : static_cast<long>(rows[0][0].integer());
        return true;
    });
    return ok ? count : -1;
}

// ------------------------------------------------------------ positions

namespace {

DWORD newPosition(Binding& b)
{
    if (!b.hasCurrent || b.currentDeleted) throw DbError(DBERR_NOCURRENT, "Kein aktueller Datensatz");
    DWORD handle = b.nextPosition++;
    b.positions[handle] = {b.current[0].integer(), b.currentKey};
    return handle;
}

Binding::Position positionOf(Binding& b, DWORD handle)
{
    auto it = b.positions.find(handle);
    if (it == b.positions.end()) throw DbError(DBERR_NOTFOUND, "Unbekannte Position " + std::to_string(handle));
    return it->second;
}

}  // namespace

DWORD dbSavePos(tagWUXRECORD* record)
{
    DWORD handle = 0;
    recordCall(record, "dbSavePos", [&](Workspace*) { return (handle = newPosition(need(record))) != 0; });
    return handle;
}

DWORD dbGetPos(tagWUXRECORD* record)
{
    DWORD handle = 0;
    recordCall(record, "dbGetPos", [&](Workspace*) { return (handle = newPosition(need(record))) != 0; });
    return handle;
}

BOOL dbRestorePos(tagWUXRECORD* record, DWORD position)
{
    return recordCall(record, "dbRestorePos", [&](Workspace* ws) {
        Binding& b = need(record);
        Binding::Position p = positionOf(b, position);
        b.positions.erase(position);
        qvx::db::useConnection(ws, *b.conn, false);
        std::vector<Row> rows = fetch(b, "SELECT " + b.selectList + " FROM " + b.qtable + " WHERE rowid = ?1", {SqlValue(p.rowid)});
        if (rows.empty()) throw DbError(DBERR_NOTFOUND, "Der Datensatz der Position ist nicht mehr vorhanden");
        makeCurrent(b, rows[0], p.key);
        b.ahead.clear();
        return true;
    });
}

BOOL dbSetPos(tagWUXRECORD* record, DWORD position)
{
    return recordCall(record, "dbSetPos", [&](Workspace* ws) {
        Binding& b = need(record);
        Binding::Position p = positionOf(b, position);
        qvx::db::useConnection(ws, *b.conn, false);
        std::vector<Row> rows = fetch(b, "SELECT " + b.selectList + " FROM " + b.qtable + " WHERE rowid = ?1", {SqlValue(p.rowid)});
        if (rows.empty()) throw DbError(DBERR_NOTFOUND, "Der Datensatz der Position ist nicht mehr vorhanden");
        loadRow(record, b, rows[0]);
        makeCurrent(b, rows[0], p.key);
        b.ahead.clear();
        return true;
    });
}

BOOL dbUpdatePos(tagWUXRECORD* record, WORD key, DWORD position)
{
    return recordCall(record, "dbUpdatePos", [&](Workspace* ws) {
        Binding& b = need(record);
        if (key) keyOf(b, key);
        Binding::Position p = positionOf(b, position);
        b.currentKey = p.key;
        return updateRow(record, b, ws, p.rowid);
    });
}

BOOL dbFreePos(tagWUXRECORD* record, DWORD position)
{
    return recordCall(record, "dbFreePos", [&](Workspace*) {
        Binding& b = need(record);
        if (!b.positions.erase(position)) throw DbError(DBERR_NOTFOUND, "Unbekannte Position " + std::to_string(position));
        return true;
    });
}

// ------------------------------------------------------------ changing

BOOL dbStore(tagWUXRECORD* record, WORD key)
{
    return recordCall(record, "dbStore", [&](Workspace* ws) { return storeRow(record, need(record), ws, key); });
}

BOOL dbStoreEx(tagWUXRECORD* record, WORD key)
{
    return recordCall(record, "dbStoreEx", [&](Workspace* ws) { return storeRow(record, need(record), ws, key); });
}

BOOL dbUpdate(tagWUXRECORD* record, WORD key)
{
    return recordCall(record, "dbUpdate", [&](Workspace* ws) {
        Binding& b = need(record);
        if (key) keyOf(b, key);
        if (!b.hasCurrent || b.currentDeleted) throw DbError(DBERR_NOCURRENT, "Kein aktueller Datensatz zum Ändern");
        return updateRow(record, b, ws, b.current[0].integer());
    });
}

BOOL dbDeleteCurr(tagWUXRECORD* record, WORD)
{
    return recordCall(record, "dbDeleteCurr", [&](Workspace* ws) { return deleteCurrent(record, need(record), ws); });
}

BOOL dbDelete(tagWUXRECORD* record, WORD key)
{
    return recordCall(record, "dbDelete", [&](Workspace* ws) {
        Binding& b = need(record);
        requireWritable(b);
        if (!find(record, b, ws, key, Find::KeyOnly)) throw DbError(DBERR_NOTFOUND, "Kein Datensatz mit diesem Schlüssel");
        return deleteCurrent(record, b, ws);
    });
}

BOOL dbLock(tagWUXRECORD* record, int wait)
{
    return recordCall(record, "dbLock", [&](Workspace*) {
        Binding& b = need(record);
        requireTable(b);
        if (!b.hasCurrent || b.currentDeleted) throw DbError(DBERR_NOCURRENT, "Kein aktueller Datensatz zum Sperren");
        std::int64_t rowid = b.current[0].integer();
        if (!lockable(b) || b.lockedRowid == rowid) {
            b.lockedRowid = rowid;
            return true;
        }
        unlockRow(b);
        struct flock fl{};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = static_cast<off_t>(lockOffset(b.table, rowid));
        fl.l_len = 1;
        int fd = lockFile(b);
        for (int attempt = 0;; ++attempt) {
            if (fcntl(fd, F_OFD_SETLK, &fl) == 0) break;
            if (attempt >= wait) throw DbError(DBERR_LOCKED, "Der Datensatz ist von einem anderen Benutzer gesperrt");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        b.lockedRowid = rowid;
        return true;
    });
}

BOOL dbUnlock(tagWUXRECORD* record)
{
    return recordCall(record, "dbUnlock", [&](Workspace*) {
        Binding& b = need(record);
        unlockRow(b);
        b.lockedRowid = 0;
        return true;
    });
}

// ------------------------------------------------------------ queries on records

namespace {

std::shared_ptr<qvx::db::Connection> queryDatabase(Workspace* ws, tagWUXRECORD* rec)
{
    if (Binding* b = bindingOf(rec)) return b->conn;
    if (!ws) throw DbError(DBERR_ARG, "Unbekanntes Hauptfenster");
    const qvx::RecordDef& def = *rec->def;
    if (tableRecord(def)) return databaseOf(ws, def);
    return ws->company ? ws->company : qvx::db::globalOf(*ws);
}

// A query binding over the record's columns; writable when it reads rows of
// the record's own table with their rowids.
std::unique_ptr<Binding> queryBinding(Workspace* ws, tagWUXRECORD* rec, std::shared_ptr<qvx::db::Connection> conn,
                                      const std::string& rowidTable, bool write)
{
    const qvx::RecordDef& def = *rec->def;
    std::unique_ptr<Binding> b;
    bool own = write && tableRecord(def) && !rowidTable.empty() && qvx::compareNoCase(rowidTable, def.tableName()) == 0;
    if (own) {
        b = tableBinding(ws, rec, conn, "main", std::string(def.tableName()), false, true);
    } else {
        b = std::make_unique<Binding>();
        b->conn = std::move(conn);
        b->readOnly = true;
        b->cols = qvx::db::columnsOf(def);
    }
    b->query = true;
    b->queryWritable = own;
    return b;
}

void mapResult(Binding& b, const std::vector<std::string>& names)
{
    b.queryMap.assign(names.size(), -1);
    b.queryRowid = -1;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == "_jet_rowid") {
            b.queryRowid = static_cast<int>(i);
            continue;
        }
        for (size_t c = 0; c < b.cols.size(); ++c)
            if (qvx::compareNoCase(b.cols[c].name, names[i]) == 0) {
                b.queryMap[i] = static_cast<int>(c);
                break;
            }
    }
}

bool openQuery(tagWUXRECORD* rec, Workspace* ws, int mode, const char* text, const std::vector<SqlValue>& params)
{
    if (!text) throw DbError(DBERR_ARG, "SQL-Text fehlt");
    auto conn = queryDatabase(ws, rec);
    qvx::db::useConnection(ws, *conn, false);
    qvx::JetOptions options;
    options.rowid = mode != 3;
    qvx::JetTranslation t = conn->translate(text, params, options);
    if (t.kind != qvx::JetStatementKind::Select) throw DbError(DBERR_SQL, std::string("Keine Abfrage: \"") + text + "\"");
    qvx::db::JetResult result = conn->run(t, text, params);
    auto b = queryBinding(ws, rec, conn, t.rowidSchema.empty() ? t.rowidTable : std::string(), mode != 3);
    mapResult(*b, result.columns);
    b->queryRows = std::move(result.rows);
    rec->binding = std::move(b);
    return true;
}

}  // namespace

BOOL dbOpenQuerySQL(tagWUXRECORD* record, int mode, const char* text)
{
    return recordCall(record, "dbOpenQuerySQL", [&](Workspace* ws) { return openQuery(record, ws, mode, text, {}); });
}

BOOL dbOpenQuerySQL(tagWUXRECORD* record, int mode, const char* text, const std::vector<SqlValue>& params)
{
    return recordCall(record, "dbOpenQuerySQL", [&](Workspace* ws) { return openQuery(record, ws, mode, text, params); });
}

BOOL dbOpenQuerySQLEx(tagWUXRECORD* record, int mode, const char* text, const std::vector<SqlValue>& params)
{
    return recordCall(record, "dbOpenQuerySQLEx", [&](Workspace* ws) { return openQuery(record, ws, mode, text, params); });
}

BOOL dbOpenQueryFilter(tagWUXRECORD* record, int mode, WORD key)
{
    return recordCall(record, "dbOpenQueryFilter", [&](Workspace* ws) {
        const qvx::RecordDef& def = *record->def;
        if (!tableRecord(def)) throw DbError(DBERR_ARG, "Der Datensatz " + def.name() + " ist keine Tabelle");
        auto conn = queryDatabase(ws, record);
        auto b = tableBinding(ws, record, conn, "main", std::string(def.tableName()), mode == 3, true);
        const KeyColumns* k = keyOf(*b, key);
        if (!k) throw DbError(DBERR_ARG, "Filter braucht einen Schlüssel");
        std::string where;
        std::vector<SqlValue> params;
        for (int c : k->columns) {
            const Column& col = b->cols[static_cast<size_t>(c)];
            SqlValue v = qvx::db::readColumn(record, col);
            if (v == qvx::db::emptyValue(col.type)) continue;  // an empty field sets no condition
            params.push_back(v);
            where += std::string(where.empty() ? " WHERE " : " AND ") + qvx::db::quoteIdent(col.name) + " = ?" +
                     std::to_string(params.size());
        }
        std::vector<Row> rows = fetch(*b, "SELECT " + b->selectList + " FROM " + b->qtable + where + orderBy(keyTerms(*b, k, true), true), params);
        b->query = true;
        b->queryWritable = mode != 3;
        b->queryRowid = 0;
        b->queryMap.assign(b->cols.size() + 1, -1);
        for (size_t i = 0; i < b->cols.size(); ++i) b->queryMap[i + 1] = static_cast<int>(i);
        b->queryRows = std::move(rows);
        record->binding = std::move(b);
        return true;
    });
}

BOOL dbSetIOFields(tagWUXRECORD* record, const std::vector<WORD>& fields)
{
    return recordCall(record, "dbSetIOFields", [&](Workspace*) {
        Binding& b = need(record);
        b.loadColumn.clear();
        if (fields.empty()) return true;
        b.loadColumn.assign(b.cols.size(), false);
        for (WORD id : fields) {
            int element = 0;
            int field = record->def->fieldIndex(id, &element);
            if (field < 0) throw DbError(DBERR_ARG, "Unbekanntes Feld " + std::to_string(id));
            bool whole = record->def->fields()[static_cast<size_t>(field)].id == id;
            for (size_t c = 0; c < b.cols.size(); ++c)
                if (b.cols[c].field == field && (whole || b.cols[c].element == element)) b.loadColumn[c] = true;
        }
        return true;
    });
}

BOOL dbSetIOFields(tagWUXRECORD* record, int count, ...)
{
    std::vector<WORD> fields;
    va_list ap;
    va_start(ap, count);
    for (int i = 0; i < count; ++i) fields.push_back(static_cast<WORD>(va_arg(ap, int)));
    va_end(ap);
    return dbSetIOFields(record, fields);
}

// ------------------------------------------------------------ windows of rows

namespace {

// The filter as an SQL condition with its parameters ?1..?n; the table's
// own columns only, so that a filter cannot read what the list does not show.
struct CompiledFilter {
    std::string where;  // " WHERE (...)" or empty
    std::vector<SqlValue> params;
};

CompiledFilter compileFilter(const Binding& b, const qvx::DbRowFilter& filter)
{
    CompiledFilter out;
    if (filter.condition.empty()) {
        if (!filter.params.empty()) throw DbError(DBERR_ARG, "Werte ohne Bedingung");
        return out;
    }
    qvx::JetCondition c;
    try {
        c = qvx::translateJetCondition(filter.condition);
    } catch (const qvx::JetSqlError& e) {
        throw DbError(DBERR_SQL, e.what());
    }
    if (static_cast<size_t>(c.paramCount) != filter.params.size())
        throw DbError(DBERR_ARG, "Die Bedingung \"" + filter.condition + "\" braucht " + std::to_string(c.paramCount) +
                                     " Werte, nicht " + std::to_string(filter.params.size()));
    for (const qvx::JetColumnRef& ref : c.columns) {
        bool known = std::any_of(b.cols.begin(), b.cols.end(),
                                 [&](const Column& col) { return qvx::compareNoCase(col.name, ref.name) == 0; });
        if ((!ref.qualifier.empty() && qvx::compareNoCase(ref.qualifier, b.table) != 0) || !known)
            throw DbError(DBERR_SQL, "Die Bedingung \"" + filter.condition + "\" nennt " +
                                         (ref.qualifier.empty() ? ref.name : ref.qualifier + "." + ref.name) +
                                         ", keine Spalte von " + b.table);
    }
    out.where = " WHERE (" + c.sql + ")";
    out.params = filter.params;
    return out;
}

Binding& tableOf(tagWUXRECORD* rec)
{
    Binding& b = need(rec);
    requireTable(b);
    if (b.query) throw DbError(DBERR_ARG, "Der Datensatz ist auf eine Abfrage geöffnet");
    return b;
}

std::string andOrWhere(const CompiledFilter& f) { return f.where.empty() ? " WHERE " : f.where + " AND "; }

// Loads each row into the record as its current row and hands its rowid on.
long visitRows(tagWUXRECORD* rec, Binding& b, std::uint16_t key, const std::vector<Row>& rows,
               const std::function<bool(std::int64_t)>& visit)
{
    b.ahead.clear();
    long n = 0;
    for (const Row& row : rows) {
        loadRow(rec, b, row);
        makeCurrent(b, row, key);
        ++n;
        if (visit && !visit(row[0].integer())) break;
    }
    return n;
}

Row rowById(Binding& b, std::int64_t rowid)
{
    std::vector<Row> rows = fetch(b, "SELECT " + b.selectList + " FROM " + b.qtable + " WHERE rowid = ?1", {SqlValue(rowid)});
    if (rows.empty()) throw DbError(DBERR_NOTFOUND, "Der Datensatz ist nicht mehr vorhanden");
    return rows[0];
}

template <typename Body>
long countingCall(tagWUXRECORD* rec, const char* function, Body&& body)
{
    long result = -1;
    BOOL ok = recordCall(rec, function, [&](Workspace* ws) {
        result = body(ws);
        return true;
    });
    return ok ? result : -1;
}

}  // namespace

namespace qvx {

std::uint64_t dbRowsFetched() { return g_rowsFetched.load(); }

BOOL dbCheckRowFilter(tagWUXRECORD* record, const DbRowFilter& filter, std::string* error)
{
    if (error) error->clear();
    BOOL ok = recordCall(record, "dbCheckRowFilter", [&](Workspace* ws) {
        Binding& b = tableOf(record);
        CompiledFilter f = compileFilter(b, filter);
        qvx::db::useConnection(ws, *b.conn, false);
        b.conn->prepare("SELECT count(*) FROM " + b.qtable + f.where);  // as SQLite reads it
        return true;
    });
    if (!ok && error) {
        Workspace* ws = record ? qvx::db::workspaceOf(record->mainWindow) : nullptr;
        *error = ws ? ws->errorMessage : std::string("Kein Datensatz");
    }
    return ok;
}

long dbRowCount(tagWUXRECORD* record, const DbRowFilter& filter)
{
    return countingCall(record, "dbRowCount", [&](Workspace* ws) {
        Binding& b = tableOf(record);
        CompiledFilter f = compileFilter(b, filter);
        qvx::db::useConnection(ws, *b.conn, false);
        std::vector<Row> rows = fetch(b, "SELECT count(*) FROM " + b.qtable + f.where, f.params);
        g_rowsFetched -= rows.size();  // a count is no row read
        return rows.empty() ? 0L : static_cast<long>(rows[0][0].integer());
    });
}

long dbReadRows(tagWUXRECORD* record, WORD key, const DbRowFilter& filter, long first, long count, bool backward,
                const std::function<bool(std::int64_t)>& visit)
{
    return countingCall(record, "dbReadRows", [&](Workspace* ws) -> long {
        Binding& b = tableOf(record);
        const KeyColumns* k = keyOf(b, key);
        CompiledFilter f = compileFilter(b, filter);
        if (first < 0 || count < 0) throw DbError(DBERR_ARG, "Negative Position");
        qvx::db::useConnection(ws, *b.conn, false);
        std::vector<SqlValue> params = f.params;
        params.emplace_back(static_cast<std::int64_t>(count));
        params.emplace_back(static_cast<std::int64_t>(first));
        std::string sql = "SELECT " + b.selectList + " FROM " + b.qtable + f.where + orderBy(keyTerms(b, k, true), !backward) +
                          " LIMIT ?" + std::to_string(params.size() - 1) + " OFFSET ?" + std::to_string(params.size());
        return visitRows(record, b, key, fetch(b, sql, params), visit);
    });
}

long dbReadRowsFrom(tagWUXRECORD* record, WORD key, const DbRowFilter& filter, std::int64_t rowid, long count,
                    bool backward, const std::function<bool(std::int64_t)>& visit)
{
    return countingCall(record, "dbReadRowsFrom", [&](Workspace* ws) -> long {
        Binding& b = tableOf(record);
        const KeyColumns* k = keyOf(b, key);
        CompiledFilter f = compileFilter(b, filter);
        if (count < 0) throw DbError(DBERR_ARG, "Negative Anzahl");
        qvx::db::useConnection(ws, *b.conn, false);
        std::vector<Term> terms = keyTerms(b, k, true);
        std::vector<SqlValue> params = f.params;
        std::string sql = "SELECT " + b.selectList + " FROM " + b.qtable;
        if (rowid) {
            Row from = rowById(b, rowid);
            int firstMark = static_cast<int>(params.size()) + 1;
            for (SqlValue& v : keyValues(k, from)) params.push_back(std::move(v));
            params.push_back(from[0]);
            sql += andOrWhere(f) + boundCondition(terms, !backward, true, firstMark);
        } else {
            sql += f.where;
        }
        params.emplace_back(static_cast<std::int64_t>(count));
        sql += orderBy(terms, !backward) + " LIMIT ?" + std::to_string(params.size());
        return visitRows(record, b, key, fetch(b, sql, params), visit);
    });
}

long dbRowPosition(tagWUXRECORD* record, WORD key, const DbRowFilter& filter, std::int64_t rowid)
{
    return countingCall(record, "dbRowPosition", [&](Workspace* ws) -> long {
        Binding& b = tableOf(record);
        const KeyColumns* k = keyOf(b, key);
        CompiledFilter f = compileFilter(b, filter);
        qvx::db::useConnection(ws, *b.conn, false);
        Row at = rowById(b, rowid);
        std::vector<SqlValue> params = f.params;
        int firstMark = static_cast<int>(params.size()) + 1;
        for (SqlValue& v : keyValues(k, at)) params.push_back(std::move(v));
        params.push_back(at[0]);
        std::string sql = "SELECT count(*) FROM " + b.qtable + andOrWhere(f) +
                          boundCondition(keyTerms(b, k, true), false, true, firstMark);
        std::vector<Row> rows = fetch(b, sql, params);
        g_rowsFetched -= rows.size();
        return rows.empty() ? 0L : static_cast<long>(rows[0][0].integer());
    });
}

SqlValue dbFieldSqlValue(const tagWUXRECORD* record, WORD field)
{
    if (!record || !record->def) return {};
    int element = 0;
    int index = record->def->fieldIndex(field, &element);
    if (index < 0) return {};
    for (const Column& c : qvx::db::columnsOf(*record->def))
        if (c.field == index && c.element == element) return qvx::db::readColumn(record, c);
    return {};
}

BOOL dbRecordIsOpen(const tagWUXRECORD* record)
{
    const Binding* b = record ? dynamic_cast<const Binding*>(record->binding.get()) : nullptr;
    return b && !b->table.empty() && !b->query;
}

std::int64_t dbGetRowId(tagWUXRECORD* record)
{
    Binding* b = bindingOf(record);
    if (!b || !b->hasCurrent || b->currentDeleted || b->current.empty()) return 0;
    return b->current[0].integer();
}

BOOL dbFindRowId(tagWUXRECORD* record, WORD key, std::int64_t rowid)
{
    return recordCall(record, "dbFindRowId", [&](Workspace* ws) {
        Binding& b = tableOf(record);
        if (key) keyOf(b, key);
        qvx::db::useConnection(ws, *b.conn, false);
        Row row = rowById(b, rowid);
        loadRow(record, b, row);
        makeCurrent(b, row, key);
        b.ahead.clear();
        return true;
    });
}

}  // namespace qvx
