// Windows of rows, as browse lists read them: rows of a record's table
// under a filter counted, read from a place or a row on, located, and found
// by their rowid.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "db/binding_internal.h"
#include "utils/strings.h"
#include "win/text.h"

using qvx::SqlValue;
using namespace qvx::db;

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
        c = qvx::translateJetCondition(filter.condition, b.conn->dialect());
    } catch (const qvx::JetSqlError& e) {
        throw DbError(DBERR_SQL, e.what());
    }
    if (c.subqueries)
        throw DbError(DBERR_SQL, "Die Bedingung \"" + filter.condition +
                                     "\" enthält eine Unterabfrage; sie darf nur Spalten von " + b.table + " lesen");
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

// What every read of a list starts with: the record's table, the key and
// the filter, on the table's connection.
struct ListRead {
    Binding& b;
    const KeyColumns* k;
    CompiledFilter f;
};

ListRead startRead(tagWUXRECORD* rec, Workspace* ws, WORD key, const qvx::DbRowFilter& filter)
{
    Binding& b = tableOf(rec);
    const KeyColumns* k = keyOf(b, key);
    CompiledFilter f = compileFilter(b, filter);
    qvx::db::useConnection(ws, *b.conn, false);
    return {b, k, std::move(f)};
}

std::string andOrWhere(const CompiledFilter& f) { return f.where.empty() ? " WHERE " : f.where + " AND "; }

// What a list's read of rows is, besides its key and filter: the bits of
// its kind of text.
enum ListReadKind : std::uint8_t {
    kWholeRows = 1,  // every column, else the rowid alone
    kFromRow = 2,    // after (before) a row, else from the first (last) row
    kBackward = 4,
    kIncluding = 8,  // from the row on
    kAtKey = 16,     // at the key's values in the record
};

// The statement of a list's read: kept on the binding by the key, the kind
// of read and the filter's condition, which make its text; the text is
// built on first use only. A few are kept, the oldest given up first (the
// connection keeps the statement itself).
template <typename Text>
SqlStatement& listStatement(ListRead& r, std::uint8_t kind, Text&& text)
{
    constexpr size_t kKept = 16;
    auto& reads = r.b.statements.listReads;
    const std::uint32_t id = static_cast<std::uint32_t>(r.k ? r.k->id : 0) << 8 | kind;
    for (const Binding::KeptStatements::ListRead& kept : reads)
        if (kept.id == id && kept.where == r.f.where) return *kept.statement;
    if (reads.size() >= kKept) reads.erase(reads.begin());
    reads.push_back({id, r.f.where, &r.b.conn->cached(text())});
    return *reads.back().statement;
}

// Reads the rows of the query and loads each into the record as its current
// row, handing its rowid on.
long visitRows(tagWUXRECORD* rec, Binding& b, std::uint16_t key, SqlStatement& query,
               const std::vector<SqlValue>& params, const std::function<bool(std::int64_t)>& visit)
{
    RowImages rows;
    fetchImages(b, query, params, rows, rows.npos);
    b.ahead.clear();
    long n = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        rows.load(rec, b.cols, b.loadColumn, i);
        makeCurrentId(b, rows.rowid(i), key);
        ++n;
        if (visit && !visit(rows.rowid(i))) break;
    }
    return n;
}

// The rowid and the key's values of the row with that rowid ([0] the rowid,
// then the values in key order), read from the key's columns alone: a list
// reads on from a row, or places it, by these.
// "rowid" and the key's columns, as a key row is read.
std::string keyRowColumns(const Binding& b, const KeyColumns* k)
{
    std::string select = "rowid";
    for (const Term& t : keyTerms(b, k, false)) select += ", " + t.expr;
    return select;
}

// A key row kept for the read snapshot it was read in (none outside one).
void keepKeyRow(Binding& b, const KeyColumns* k, const Row& row)
{
    if (const std::uint64_t snapshot = b.conn->readSnapshot()) {
        b.kept[b.keptNext] = {snapshot, k ? k->id : std::uint16_t(0), row};
        b.keptNext = (b.keptNext + 1) % std::size(b.kept);
    }
}

Row keyRowById(Binding& b, const KeyColumns* k, std::int64_t rowid)
{
    const std::uint64_t snapshot = b.conn->readSnapshot();
    const std::uint16_t key = k ? k->id : 0;
    if (snapshot)
        for (const Binding::KeptRow& kept : b.kept)
            if (kept.snapshot == snapshot && kept.key == key && kept.row[0].integer() == rowid) return kept.row;
    std::vector<Row> rows =
        fetch(b, "SELECT " + keyRowColumns(b, k) + " FROM " + b.qtable + " WHERE rowid = ?1", {SqlValue(rowid)});
    if (rows.empty()) throw DbError(DBERR_NOTFOUND, "Der Datensatz ist nicht mehr vorhanden");
    keepKeyRow(b, k, rows[0]);
    return std::move(rows[0]);
}

// The parameters of a bound condition from the row on: its key values, then
// its rowid.
void appendKeyRow(std::vector<SqlValue>& params, Row from)
{
    for (size_t i = 1; i < from.size(); ++i) params.push_back(std::move(from[i]));
    params.push_back(std::move(from[0]));
}

// The query of up to count rows (every column, else the rowid alone) after
// (backward: before) the row with that rowid (including: from the row on),
// or from the first (last) row for rowid 0, with its parameters.
SqlStatement& readFrom(ListRead& r, bool wholeRows, std::int64_t rowid, long count, bool backward, bool including,
                       std::vector<SqlValue>& params)
{
    if (count < 0) throw DbError(DBERR_ARG, "Negative Anzahl");
    params = r.f.params;
    const int firstMark = static_cast<int>(params.size()) + 1;
    if (rowid) appendKeyRow(params, keyRowById(r.b, r.k, rowid));
    params.emplace_back(static_cast<std::int64_t>(count));
    const std::uint8_t kind = (wholeRows ? kWholeRows : 0) | (rowid ? kFromRow : 0) | (backward ? kBackward : 0) |
                              (rowid && including ? kIncluding : 0);
    return listStatement(r, kind, [&] {
        std::vector<Term> terms = keyTerms(r.b, r.k, true);
        std::string sql = "SELECT " + (wholeRows ? r.b.selectList : std::string("rowid")) + " FROM " + r.b.qtable;
        sql += rowid ? andOrWhere(r.f) + boundCondition(terms, !backward, !including, firstMark) : r.f.where;
        return sql + orderBy(terms, !backward) + " LIMIT ?" + std::to_string(params.size());
    });
}

// The first key column from the first (0) to the last row (1) of a list, as
// a scale for estimates: numbers linearly, texts by their first characters
// after those both ends share (case folded, as the keys sort).
class KeyScale {
public:
    KeyScale(const SqlValue& first, const SqlValue& last)
    {
        using Kind = SqlValue::Kind;
        numeric_ = first.kind() != Kind::Text && first.kind() != Kind::Blob && last.kind() != Kind::Text &&
                   last.kind() != Kind::Blob;
        integer_ = first.kind() == Kind::Integer && last.kind() == Kind::Integer;
        if (!numeric_) {
            const std::string l = qvx::asciiUpper(first.text()), h = qvx::asciiUpper(last.text());
            size_t common = 0;
            while (common < l.size() && common < h.size() && l[common] == h[common]) ++common;
            prefix_ = l.substr(0, common);
        }
        from_ = weigh(first);
        to_ = weigh(last);
    }
    double fractionOf(const SqlValue& v) const
    {
        return to_ != from_ ? std::clamp((weigh(v) - from_) / (to_ - from_), 0.0, 1.0) : 0.5;
    }
    SqlValue valueAt(double fraction) const
    {
        double w = from_ + fraction * (to_ - from_);
        if (integer_) return SqlValue(static_cast<std::int64_t>(to_ >= from_ ? std::ceil(w) : std::floor(w)));
        if (numeric_) return SqlValue(w);
        std::string chars;
        for (int i = 0; i < kChars; ++i) {
            w *= 256;
            const double digit = std::clamp(std::floor(w), 0.0, 255.0);
            w -= digit;
            chars += static_cast<char>(digit);
        }
        chars.erase(chars.find_last_not_of('\0') + 1);
        std::replace(chars.begin(), chars.end(), '\0', '\1');  // no NUL inside a text
        return SqlValue(prefix_ + chars);
    }

private:
    static constexpr int kChars = 6;
    double weigh(const SqlValue& v) const
    {
        if (numeric_) return v.real();
        const std::string t = qvx::asciiUpper(v.text());
        double w = 0, scale = 1;
        for (size_t i = prefix_.size(); i < prefix_.size() + kChars; ++i) {
            scale /= 256;
            w += scale * (i < t.size() ? static_cast<unsigned char>(t[i]) : 0);
        }
        return w;
    }

    bool numeric_ = true;
    bool integer_ = false;
    std::string prefix_;
    double from_ = 0;
    double to_ = 0;
};

// The scale of the list's key between its first and last row (two rows
// read); none for an empty list.
std::optional<KeyScale> keyScale(Binding& b, const KeyColumns* k, const CompiledFilter& f)
{
    // The first key column (key 0: the rowid) alone, read from the index.
    auto lead = [&](bool forward) -> std::optional<SqlValue> {
        const std::vector<Term> terms = keyTerms(b, k, true);
        std::vector<Row> rows =
            fetch(b, "SELECT " + terms[0].expr + " FROM " + b.qtable + f.where + orderBy(terms, forward) + " LIMIT 1", f.params);
        if (rows.empty()) return std::nullopt;
        return rows[0][0];
    };
    // Inside a read snapshot the ends are kept for the next estimate until
    // the file changes.
    const std::uint64_t version = b.conn->readSnapshot() ? b.conn->dataVersion() : 0;
    const std::uint16_t key = k ? k->id : 0;
    const auto& e = b.keptEnds;
    if (version && e && e->version == version && e->epoch == b.conn->epoch() && e->key == key && e->where == f.where &&
        e->params == f.params)
        return KeyScale(e->first, e->last);
    std::optional<SqlValue> first = lead(true), last = lead(false);
    if (!first || !last) return std::nullopt;
    if (version) b.keptEnds = Binding::KeptEnds{key, f.where, f.params, version, b.conn->epoch(), *first, *last};
    return KeyScale(*first, *last);
}

// A read of rows: its statements share one read transaction.
template <typename Body>
long countingCall(tagWUXRECORD* rec, const char* function, Body&& body)
{
    long result = -1;
    BOOL ok = recordCall(rec, function, [&](Workspace* ws) {
        Binding* b = bindingOf(rec);
        ReadSnapshot snapshot(b ? b->conn.get() : nullptr);
        result = body(ws);
        return true;
    });
    return ok ? result : -1;
}

}  // namespace

namespace qvx {

std::uint64_t dbRowsFetched() { return g_rowsFetched.load(); }

DbReadScope::DbReadScope(tagWUXRECORD* record)
{
    Binding* b = bindingOf(record);
    Workspace* ws = record ? qvx::db::workspaceOf(record->mainWindow) : nullptr;
    if (b && b->conn && ws && ws->depth == 0 && b->conn->beginReadSnapshot()) conn_ = b->conn;
    if (conn_) snapshot_ = conn_->readSnapshot();
}

DbReadScope::DbReadScope(HWND mainWindow)
{
    Workspace* ws = qvx::db::workspaceOf(mainWindow);
    if (ws && ws->company && ws->depth == 0 && ws->company->beginReadSnapshot()) conn_ = ws->company;
    if (conn_) snapshot_ = conn_->readSnapshot();
}

DbReadScope::~DbReadScope()
{
    if (conn_) conn_->endReadSnapshot();
}

bool DbReadScope::holds() const { return conn_ && snapshot_ != 0 && conn_->readSnapshot() == snapshot_; }

BOOL dbCheckRowFilter(tagWUXRECORD* record, const DbRowFilter& filter, std::string* error)
{
    if (error) error->clear();
    BOOL ok = recordCall(record, "dbCheckRowFilter", [&](Workspace* ws) {
        Binding& b = tableOf(record);
        CompiledFilter f = compileFilter(b, filter);
        qvx::db::useConnection(ws, *b.conn, false);
        b.conn->prepareStatement("SELECT count(*) FROM " + b.qtable + f.where);  // as the database reads it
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
        auto [b, k, f] = startRead(record, ws, key, filter);
        if (first < 0 || count < 0) throw DbError(DBERR_ARG, "Negative Position");
        std::vector<SqlValue> params = f.params;
        params.emplace_back(static_cast<std::int64_t>(count));
        params.emplace_back(static_cast<std::int64_t>(first));
        std::string sql = "SELECT " + b.selectList + " FROM " + b.qtable + f.where + orderBy(keyTerms(b, k, true), !backward) +
                          " LIMIT ?" + std::to_string(params.size() - 1) + " OFFSET ?" + std::to_string(params.size());
        return visitRows(record, b, key, b.conn->cached(sql), params, visit);
    });
}

long dbReadRowsFrom(tagWUXRECORD* record, WORD key, const DbRowFilter& filter, std::int64_t rowid, long count,
                    bool backward, const std::function<bool(std::int64_t)>& visit)
{
    return countingCall(record, "dbReadRowsFrom", [&](Workspace* ws) -> long {
        ListRead r = startRead(record, ws, key, filter);
        std::vector<SqlValue> params;
        SqlStatement& query = readFrom(r, true, rowid, count, backward, false, params);
        return visitRows(record, r.b, key, query, params, visit);
    });
}

long dbReadRowIdsFrom(tagWUXRECORD* record, WORD key, const DbRowFilter& filter, std::int64_t rowid, long count,
                      bool backward, std::vector<std::int64_t>& rowids, bool including)
{
    rowids.clear();
    return countingCall(record, "dbReadRowIdsFrom", [&](Workspace* ws) -> long {
        ListRead r = startRead(record, ws, key, filter);
        std::vector<SqlValue> params;
        SqlStatement& query = readFrom(r, false, rowid, count, backward, including, params);
        fetchRowIds(query, params, rowids);
        return static_cast<long>(rowids.size());
    });
}

long dbReadRowIdsAtKey(tagWUXRECORD* record, WORD key, const DbRowFilter& filter, long count, bool backward,
                       std::vector<std::int64_t>& rowids)
{
    rowids.clear();
    return countingCall(record, "dbReadRowIdsAtKey", [&](Workspace* ws) -> long {
        ListRead r = startRead(record, ws, key, filter);
        Binding& b = r.b;
        const KeyColumns* k = r.k;
        if (!k) throw DbError(DBERR_ARG, "Suchen braucht einen Schlüssel");
        if (count < 0) throw DbError(DBERR_ARG, "Negative Anzahl");
        std::vector<SqlValue> params = r.f.params;
        const int firstMark = static_cast<int>(params.size()) + 1;
        for (int c : k->columns) params.push_back(qvx::db::readColumn(record, b.cols[static_cast<size_t>(c)]));
        params.emplace_back(static_cast<std::int64_t>(count));
        // Forward, the first row's key values come along for the estimate
        // of its position in the same read snapshot.
        SqlStatement& query = listStatement(r, kAtKey | (backward ? kBackward : 0), [&] {
            return "SELECT " + (backward ? std::string("rowid") : keyRowColumns(b, k)) + " FROM " + b.qtable +
                   andOrWhere(r.f) + boundCondition(keyTerms(b, k, false), !backward, backward, firstMark) +
                   orderBy(keyTerms(b, k, true), !backward) + " LIMIT ?" + std::to_string(params.size());
        });
        Row first;
        fetchRowIds(query, params, rowids, backward ? nullptr : &first);
        if (!first.empty()) keepKeyRow(b, k, first);
        return static_cast<long>(rowids.size());
    });
}

long dbRowPosition(tagWUXRECORD* record, WORD key, const DbRowFilter& filter, std::int64_t rowid)
{
    return countingCall(record, "dbRowPosition", [&](Workspace* ws) -> long {
        auto [b, k, f] = startRead(record, ws, key, filter);
        std::vector<SqlValue> params = f.params;
        int firstMark = static_cast<int>(params.size()) + 1;
        appendKeyRow(params, keyRowById(b, k, rowid));
        std::string sql = "SELECT count(*) FROM " + b.qtable + andOrWhere(f) +
                          boundCondition(keyTerms(b, k, true), false, true, firstMark);
        std::vector<Row> rows = fetch(b, sql, params);
        g_rowsFetched -= rows.size();
        return rows.empty() ? 0L : static_cast<long>(rows[0][0].integer());
    });
}

long dbRowPositionEstimate(tagWUXRECORD* record, WORD key, const DbRowFilter& filter, std::int64_t rowid, long count)
{
    return countingCall(record, "dbRowPositionEstimate", [&](Workspace* ws) -> long {
        auto [b, k, f] = startRead(record, ws, key, filter);
        if (count <= 1) return 0L;
        std::optional<KeyScale> scale = keyScale(b, k, f);
        if (!scale) return 0L;
        const Row row = keyRowById(b, k, rowid);
        const double at = scale->fractionOf(row.size() > 1 ? row[1] : row[0]);
        return std::clamp(std::lround(at * static_cast<double>(count - 1)), 0L, count - 1);
    });
}

long dbReadRowsNear(tagWUXRECORD* record, WORD key, const DbRowFilter& filter, double fraction, long count,
                    const std::function<bool(std::int64_t)>& visit)
{
    return countingCall(record, "dbReadRowsNear", [&](Workspace* ws) -> long {
        auto [b, k, f] = startRead(record, ws, key, filter);
        if (count < 0) throw DbError(DBERR_ARG, "Negative Anzahl");
        std::optional<KeyScale> scale = keyScale(b, k, f);
        if (!scale) return 0L;
        const std::vector<Term> terms = keyTerms(b, k, true);
        std::vector<SqlValue> params = f.params;
        params.push_back(scale->valueAt(std::clamp(fraction, 0.0, 1.0)));
        std::string sql = "SELECT " + b.selectList + " FROM " + b.qtable + andOrWhere(f) +
                          boundCondition({terms[0]}, true, false, static_cast<int>(params.size()));
        params.emplace_back(static_cast<std::int64_t>(count));
        sql += orderBy(terms, true) + " LIMIT ?" + std::to_string(params.size());
        return visitRows(record, b, key, b.conn->cached(sql), params, visit);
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
        if (!loadRowById(record, b, rowid, key)) throw DbError(DBERR_NOTFOUND, "Der Datensatz ist nicht mehr vorhanden");
        b.ahead.clear();
        return true;
    });
}

}  // namespace qvx
