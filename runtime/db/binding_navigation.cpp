// Finding and stepping through the rows of a record's table in the order of
// a key (or the rows of a query), and positions to come back to a row.
#include <algorithm>
#include <optional>

#include "db/binding_internal.h"

using qvx::SqlValue;
using namespace qvx::db;

namespace {

// ------------------------------------------------------------ stepping

// The largest window a step reads ahead. Each window is a query of its
// own, whose start (a read transaction, the seek into the key's index)
// costs as much as reading some dozens of rows, so long walks read on in
// large windows: on a file as many rows as fit kAheadBytes, at least
// kAheadMin and at most kAheadMax. A server answers every window in a
// round trip of its own and reads on in windows of kServerAheadMax.
constexpr size_t kAheadMin = 256;
constexpr size_t kAheadMax = 2048;
constexpr size_t kAheadBytes = 256 * 1024;
constexpr size_t kServerAheadMax = 2048;

size_t aheadMax(const Binding& b)
{
    if (b.conn->dialect() == qvx::SqlDialect::PostgreSQL) return kServerAheadMax;
    return std::clamp(kAheadBytes / std::max<size_t>(b.ahead.width(), 1), kAheadMin, kAheadMax);
}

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

// Reads the next window of rows in key order that meet the condition
// (values ?1..?n) into the rows read ahead, up to the window's size; the
// last row's values are kept, the next window is read on from them.
void fetchWindow(Binding& b, const std::vector<Term>& terms, bool forward, const std::string& condition,
                 std::vector<SqlValue> params)
{
    const size_t room = b.aheadSize - b.ahead.size();
    params.emplace_back(static_cast<std::int64_t>(room));
    const std::string sql = "SELECT " + b.selectList + " FROM " + b.qtable + condition + orderBy(terms, forward) +
                            " LIMIT ?" + std::to_string(params.size());
    fetchImages(b, b.conn->cached(sql), params, b.ahead, b.aheadSize - 1);
}

// The window after the row `from` in key order. SQLite tests a comparison
// of several columns at once again on every row it reads (it seeks with it
// but does not know the seek has met it), so a key whose columns run one
// way is read in two parts there: the rows of the same first column after
// the row, then those beyond it, which a comparison of that one column
// finds without a test per row. The server seeks with the whole
// comparison.
void fetchAfter(Binding& b, const KeyColumns* k, bool forward, const Row& from)
{
    const std::vector<Term> terms = keyTerms(b, k, true);
    std::vector<SqlValue> values = keyValues(k, from);
    values.push_back(from[0]);
    const bool uniform = std::all_of(terms.begin(), terms.end(),
                                     [&](const Term& t) { return t.desc == terms[0].desc; });
    if (b.conn->dialect() != qvx::SqlDialect::SQLite || !uniform || terms.size() < 2) {
        fetchWindow(b, terms, forward, " WHERE " + boundCondition(terms, forward, true, 1), std::move(values));
        return;
    }
    const std::vector<Term> rest(terms.begin() + 1, terms.end());
    fetchWindow(b, terms, forward, " WHERE " + terms[0].expr + " = ?1 AND " + boundCondition(rest, forward, true, 2),
                values);
    if (b.ahead.size() < b.aheadSize)
        fetchWindow(b, terms, forward, " WHERE " + boundCondition({terms[0]}, forward, true, 1), {values[0]});
}

bool step(tagWUXRECORD* rec, Binding& b, Workspace* ws, std::uint16_t key, Step how)
{
    if (b.query) return stepQuery(rec, b, how);
    const KeyColumns* k = keyOf(b, key);
    bool forward = how == Step::First || how == Step::Next;
    bool fromCurrent = how == Step::Next || how == Step::Prev;
    qvx::db::useConnection(ws, *b.conn, false);
    bool continuing = fromCurrent && b.aheadKey == key && b.aheadForward == forward && b.aheadEpoch == b.conn->epoch() &&
                      !b.ahead.empty() && b.hasCurrent && b.aheadNext > 0 && b.aheadLast == b.current[0].integer();
    if (continuing && b.aheadNext >= b.ahead.size() && b.aheadEnd) return false;
    if (!continuing || b.aheadNext >= b.ahead.size()) {
        std::optional<Row> from;
        if (fromCurrent) from = currentRow(b);
        b.aheadSize = continuing ? std::min(b.aheadSize * 2, aheadMax(b)) : 8;
        b.ahead.clear();
        if (from)
            fetchAfter(b, k, forward, *from);
        else
            fetchWindow(b, keyTerms(b, k, true), forward, "", {});
        b.aheadNext = 0;
        b.aheadKey = key;
        b.aheadForward = forward;
        b.aheadEnd = b.ahead.size() < b.aheadSize;
        b.aheadEpoch = b.conn->epoch();
        if (b.ahead.empty()) return false;
    }
    const size_t i = b.aheadNext++;
    b.ahead.load(rec, b.cols, b.loadColumn, i);
    b.aheadLast = b.ahead.rowid(i);
    if (i + 1 == b.aheadSize) {
        makeCurrent(b, b.ahead.take(i), key);
    } else {
        makeCurrentId(b, b.aheadLast, key);
    }
    return true;
}

}  // namespace

namespace qvx::db {

// ------------------------------------------------------------ finding

namespace {

// The columns a find reads: all, or the rowid and those the record reads
// (dbSetIOFields) in the order of the columns.
std::string readList(const Binding& b)
{
    if (b.loadColumn.empty()) return b.selectList;
    std::string list = "rowid";
    for (size_t i = 0; i < b.cols.size(); ++i)
        if (b.loadColumn[i]) list += ", " + qvx::quoteIdent(b.cols[i].name);
    return list;
}

// The row of the columns read as a row of every column (the others null).
Row wholeRow(const Binding& b, const Row& read)
{
    Row row(b.cols.size() + 1);
    row[0] = read[0];
    size_t next = 1;
    for (size_t i = 0; i < b.cols.size(); ++i)
        if (b.loadColumn[i]) row[i + 1] = read[next++];
    return row;
}

// The columns read (after the rowid) into the fields of the record.
void loadPart(tagWUXRECORD* rec, const Binding& b, const Row& read)
{
    size_t next = 1;
    for (size_t i = 0; i < b.cols.size(); ++i)
        if (b.loadColumn[i]) qvx::db::writeColumn(rec, b.cols[i], read[next++]);
    qvx::RecordMarkLoaded(rec);
}

// Whether the key's values meet one row at most (the database's indexes
// say so), so that a find of them needs no order.
bool oneRowAtMost(const Binding& b, const KeyColumns& k)
{
    if (!k.unique) return false;
    std::vector<std::string> names;
    for (int c : k.columns) names.push_back(b.cols[static_cast<size_t>(c)].name);
    return b.conn->uniqueColumns(b.schema, b.table, names);
}

// The text of a find: the first row at, after or before the key's values
// ?1..?n in key order; KeyOnly reads only its rowid (its values are read
// when stepping on from it needs them).
std::string findSql(const Binding& b, const KeyColumns& k, Find how)
{
    const bool forward = !(how == Find::LessEq || how == Find::Less);
    const std::string head = "SELECT " + (how == Find::KeyOnly ? std::string("rowid") : readList(b)) + " FROM " +
                             b.qtable + " WHERE ";
    std::string where;
    if (how == Find::Equal || how == Find::KeyOnly) {
        for (size_t i = 0; i < k.columns.size(); ++i)
            where += (i ? " AND " : "") + qvx::quoteIdent(b.cols[static_cast<size_t>(k.columns[i])].name) + " = " +
                     mark(i + 1);
        // Sorting the one row adds about a third to the server's time.
        if (oneRowAtMost(b, k)) return head + where;
    } else {
        where = boundCondition(keyTerms(b, &k, false), forward, how == Find::Greater || how == Find::Less, 1);
    }
    return head + where + orderBy(keyTerms(b, &k, true), forward) + " LIMIT 1";
}

SqlStatement& findStatement(Binding& b, const KeyColumns& k, Find how)
{
    const std::uint32_t id = static_cast<std::uint32_t>(k.id) << 8 | static_cast<std::uint32_t>(how);
    auto& finds = b.statements.finds;
    if (b.statements.findVersion != b.loadVersion) {
        finds.clear();
        b.statements.findVersion = b.loadVersion;
    }
    auto it = std::find_if(finds.begin(), finds.end(), [&](const auto& f) { return f.first == id; });
    if (it == finds.end()) it = finds.insert(finds.end(), {id, nullptr});
    return keptStatement(b, it->second, [&] { return findSql(b, k, how); });
}

}  // namespace

bool find(tagWUXRECORD* rec, Binding& b, Workspace* ws, std::uint16_t key, Find how)
{
    requireTable(b);
    const KeyColumns* k = keyOf(b, key);
    if (!k) throw DbError(DBERR_ARG, "Suchen braucht einen Schlüssel");
    qvx::db::useConnection(ws, *b.conn, false);
    std::vector<SqlValue> params;
    params.reserve(k->columns.size());
    for (int c : k->columns) params.push_back(qvx::db::readColumn(rec, b.cols[static_cast<size_t>(c)]));
    std::vector<Row> rows = fetch(findStatement(b, *k, how), params);
    b.ahead.clear();
    if (rows.empty()) return false;
    if (how != Find::KeyOnly && !b.loadColumn.empty()) {
        // Only part of the row was read: stepping on from it reads it whole.
        // An update compares with the row as read; a record that only reads
        // makes none.
        loadPart(rec, b, rows[0]);
        makeCurrentId(b, rows[0][0].integer(), key);
        if (!b.readOnly) keepReadRow(b, wholeRow(b, rows[0]));
        return true;
    }
    if (how != Find::KeyOnly) loadRow(rec, b, rows[0]);
    makeCurrent(b, std::move(rows[0]), key);
    return true;
}

}  // namespace qvx::db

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
        std::optional<Row> row = readRow(b, b.current[0]);
        if (!row) return false;
        loadRow(record, b, *row);
        makeCurrent(b, std::move(*row), key ? key : b.currentKey);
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
        // The row's values are read when stepping on from it needs them.
        SqlStatement& s = keptStatement(b, b.statements.rowidOnly,
                                        [&] { return "SELECT rowid FROM " + b.qtable + " WHERE rowid = ?1"; });
        if (fetch(s, {SqlValue(p.rowid)}).empty())
            throw DbError(DBERR_NOTFOUND, "Der Datensatz der Position ist nicht mehr vorhanden");
        makeCurrentId(b, p.rowid, p.key);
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
        std::optional<Row> row = readRow(b, SqlValue(p.rowid));
        if (!row) throw DbError(DBERR_NOTFOUND, "Der Datensatz der Position ist nicht mehr vorhanden");
        loadRow(record, b, *row);
        makeCurrent(b, std::move(*row), p.key);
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
