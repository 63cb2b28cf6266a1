// A record bound to its table: opening and closing, and what the files of
// records bound to tables share (db/binding_internal.h): the record's
// binding, the SQL pieces of key order, reading rows and loading them into
// the record. The other parts: binding_navigation.cpp (finding, stepping,
// positions), binding_changes.cpp (storing, updating, deleting, the
// protocol), binding_locks.cpp (row locks), binding_queries.cpp (records on
// the rows of a query) and binding_rows.cpp (windows of rows).
#include "db/binding.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>

#include "db/binding_internal.h"
#include "db/write_faults.h"
#include "res/dictionary.h"
#include "utils/strings.h"
#include "wux/wux.h"

using namespace qvx::db;

namespace qvx::db {

// A binding may go while its database is failing, so the steps here are kept from throwing
// DbError. The members conn, schema, table and qtable are still whole in the body, and both the
// unlock and the drop need them.
Binding::~Binding()
{
    if (lockFd >= 0) ::close(lockFd);
    if (lockedRowid && conn && conn->locksRows()) {
        // A destructor is noexcept by default, so a DbError leaving it would end the process.
        try {
            unlockRow(*this);
        } catch (const DbError&) {
            // The connection's end gives the lock up as well.
        }
    }
    if (temp && conn) {
        // The temporary table goes with the record.
        conn->execQuietly("DROP TABLE IF EXISTS " + qtable);
        // What the connection has noted about the table must go with it, because a later temporary
        // record may take the same name again.
        forgetTable(*conn, schema, table);
    }
}

// Only this layer binds records, and always to a Binding.
Binding* bindingOf(tagWUXRECORD* rec) { return rec ? static_cast<Binding*>(rec->binding.get()) : nullptr; }

// Turns a null record and a record without a binding into the same DBERR_OPEN, so callers can use
// the reference without a check of their own.
Binding& need(tagWUXRECORD* rec)
{
    Binding* b = bindingOf(rec);
    if (!b) throw DbError(DBERR_OPEN, "Der Datensatz ist nicht geöffnet");
    return *b;
}

// A definition of kind record counts as a table only with the mark '$'; one of kind table counts
// whatever its mark.
bool tableRecord(const qvx::RecordDef& def)
{
    return def.kind() == qvx::dict::kKindTable || (def.kind() == qvx::dict::kKindRecord && def.mark() == '$');
}

// The database of a record's table: '*' and '$' the company, no mark the
// global database.
std::shared_ptr<qvx::db::SqlBackend> databaseOf(Workspace* ws, const qvx::RecordDef& def)
{
    if (!ws) throw DbError(DBERR_ARG, "Unbekanntes Hauptfenster");
    // The mark is looked at before the kind: a '$' definition of kind record belongs to the
    // company and would otherwise fall through to the error below.
    if (def.mark() == '*' || def.mark() == '$') return qvx::db::companyOf(*ws);
    if (def.kind() == qvx::dict::kKindTable) return qvx::db::globalOf(*ws);
    throw DbError(DBERR_ARG, "Der Datensatz " + def.name() + " ist keine Tabelle");
}

namespace {

// The setup comes by value: tableBinding passes the dereferenced result of ensureTable, so the
// moves below empty a copy and not the setup other openings may share.
void setupColumns(Binding& b, qvx::db::ColumnSetup setup)
{
    b.cols = std::move(setup.cols);
    b.memoColumns = std::move(setup.memoColumns);
    b.serialColumns = std::move(setup.serialColumns);
    b.stamped = setup.stamped;
    b.keys = std::move(setup.keys);
    b.qtable = std::move(setup.qtable);
    b.selectList = std::move(setup.selectList);
}

}  // namespace

// Builds the binding completely before handing it out; when a step throws, the half-made one is
// destroyed and the caller gets nothing. With ensure the table is created or extended as the
// definition needs; without it the table must exist already, and the columns it really has are
// passed on to columnSetup.
std::unique_ptr<Binding> tableBinding(Workspace* ws, tagWUXRECORD* rec, std::shared_ptr<qvx::db::SqlBackend> conn,
                                      const std::string& schema, const std::string& table, bool readOnly, bool ensure)
{
    auto b = std::make_unique<Binding>();
    b->conn = std::move(conn);
    b->schema = schema;
    b->table = table;
    b->readOnly = readOnly;
    const qvx::RecordDef& def = *rec->def;
    if (ensure) {
        // Asked before useConnection, which is told whether changes to the database are coming: an
        // opening that finds its table already ensured passes false, while dbReset passes true
        // ahead of its DELETE.
        bool work = !qvx::db::tableEnsured(*b->conn, schema, table, def);
        qvx::db::useConnection(ws, *b->conn, work);
        setupColumns(*b, *qvx::db::ensureTable(*b->conn, schema, table, def));
    } else {
        qvx::db::useConnection(ws, *b->conn, false);
        std::vector<std::string> present = b->conn->tableColumns(schema, table);
        // tableColumns reports a missing table as an empty list, not as a failure.
        if (present.empty()) throw DbError(DBERR_NOTFOUND, "Tabelle " + table + " nicht vorhanden");
        setupColumns(*b, qvx::db::columnSetup(def, schema, table, &present));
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

// The terms drive both orderBy and boundCondition, so a step and its sort order agree. Without a
// key and with withRowid the result is the rowid alone, ascending. A key A DESC, B DESC gives
// rowid descending as well, while A, B DESC gives rowid ascending.
std::vector<Term> keyTerms(const Binding& b, const KeyColumns* k, bool withRowid)
{
    std::vector<Term> terms;
    if (k)
        for (size_t i = 0; i < k->columns.size(); ++i)
            terms.push_back({qvx::quoteIdent(b.cols[static_cast<size_t>(k->columns[i])].name), k->desc[i] != 0});
    // Rows with equal keys follow in the order of storing; keys that run
    // one way take the rowid along, so that an ascending index serves both.
    if (withRowid) terms.push_back({"rowid", k && k->allDesc()});
    return terms;
}

// Needs at least one term. A term is written DESC when its own direction equals forward: a
// descending term read forward, or an ascending one read backward. The terms A and rowid, both
// ascending, read backward give A DESC, rowid DESC.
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
    // At least one term is required, since terms[0] decides for all of them in the uniform case.
    // Terms running one way can be compared as one row value; mixed directions cannot, because a
    // single operator would be wrong for some of them.
    bool uniform = std::all_of(terms.begin(), terms.end(), [&](const Term& t) { return t.desc == terms[0].desc; });
    auto op = [&](const Term& t, bool last) {
        // Later rows are greater on an ascending term read forward and on a descending one read
        // backward; in the other two cases they are smaller.
        bool greater = forward != t.desc;
        std::string o = greater ? ">" : "<";
        // Equality may be let in at the last term only. With >= on an earlier one, a row equal
        // there would pass whatever its later terms hold.
        return (last && !strict) ? o + "=" : o;
    };
    // For the ascending terms A and rowid, forward, strict and first = 2, this gives (A, rowid) >
    // (?2, ?3).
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
    // Built from the last term outwards, each round wrapping what is there. A ascending, B
    // descending and rowid ascending, forward, not strict, first = 1: rowid >= ?3 becomes (B < ?2
    // OR (B = ?2 AND rowid >= ?3)), and that goes inside (A > ?1 OR (A = ?1 AND ...)). Each
    // parameter is named twice but bound once, which the numbered marks allow.
    for (size_t i = terms.size(); i-- > 0;) {
        std::string p = mark(static_cast<size_t>(first) + i);
        std::string here = terms[i].expr + " " + op(terms[i], i + 1 == terms.size()) + " " + p;
        s = s.empty() ? here : "(" + here + " OR (" + terms[i].expr + " = " + p + " AND " + s + "))";
    }
    return s;
}

// Counts the rows read by the functions below, across all bindings. They add to it after the query
// has ended, so a query that throws adds nothing.
std::atomic<std::uint64_t> g_rowsFetched{0};

namespace {

// Runs a query of the binding's connection with the parameters ?1..?n, hands
// the statement to `read` and resets it, also when reading throws: no
// statement stays open between calls, so nothing holds a read snapshot.
template <typename Read>
void runQuery(qvx::db::SqlStatement& s, const std::vector<SqlValue>& params, Read&& read)
{
    for (size_t i = 0; i < params.size(); ++i) s.bind(static_cast<int>(i) + 1, params[i]);
    try {
        read(s);
    } catch (...) {
        s.reset();
        throw;
    }
    s.reset();
}

}  // namespace

// The statement belongs to the connection and is found by its text. All rows are copied out and
// the statement is reset before returning, so the next call with the same text can use it.
std::vector<Row> fetch(Binding& b, const std::string& sql, const std::vector<SqlValue>& params)
{
    return fetch(b.conn->cached(sql), params);
}

std::vector<Row> fetch(qvx::db::SqlStatement& statement, const std::vector<SqlValue>& params)
{
    std::vector<Row> rows;
    runQuery(statement, params, [&](qvx::db::SqlStatement& s) {
        while (s.step()) {
            const int n = s.columnCount();  // known on the server only once it ran
            Row row;
            row.reserve(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) row.push_back(s.column(i));
            rows.push_back(std::move(row));
        }
    });
    g_rowsFetched += rows.size();
    return rows;
}

// The query must select the rowid as its first column. When first is given, it receives all
// columns of the first row; when no row comes, first keeps what it held, so callers go by into
// being empty.
void fetchRowIds(SqlStatement& query, const std::vector<SqlValue>& params, std::vector<std::int64_t>& into,
                 Row* first)
{
    into.clear();
    runQuery(query, params, [&](qvx::db::SqlStatement& s) {
        while (s.step()) {
            // into was cleared above and gets its rowid after this test, so it is empty for the
            // first row only.
            if (first && into.empty()) {
                first->clear();
                for (int i = 0; i < s.columnCount(); ++i) first->push_back(s.column(i));
            }
            into.push_back(s.columnInt(0));
        }
    });
    g_rowsFetched += into.size();
}

// The images are appended to those into already holds, as read() clears only the layout; keepAt
// counts from the first image in the object.
void fetchImages(Binding& b, SqlStatement& query, const std::vector<SqlValue>& params, RowImages& into, size_t keepAt)
{
    runQuery(query, params, [&](qvx::db::SqlStatement& s) { into.read(s, b.cols, keepAt); });
    g_rowsFetched += into.size();
}

// Key 0 stands for no key and gives null, which keyTerms and keyValues accept. A number that is
// unknown or whose key is not usable throws, so a wrong key does not silently become rowid order.
const KeyColumns* keyOf(const Binding& b, std::uint16_t key)
{
    if (key == 0) return nullptr;
    const KeyColumns* k = qvx::db::findKey(b.keys, key);
    if (!k || !k->usable) throw DbError(DBERR_ARG, "Unbekannter Schlüssel " + std::to_string(key) + " für " + b.table);
    return k;
}

// ------------------------------------------------------------ row images

void RowImages::read(SqlStatement& s, const std::vector<Column>& cols, size_t keepAt)
{
    // Works out the layout shared by all images: the width reaches to the end of the furthest
    // column, and adjacent columns join into runs. Columns at offset 0 (4 bytes), 4 (2 bytes) and
    // 8 (8 bytes) give a width of 16 and the runs 0 to 5 and 8 to 15. Only the last run is looked
    // at, so columns out of offset order just make more runs.
    width_ = 0;
    memoColumns_ = 0;
    runs_.clear();
    for (const Column& c : cols) {
        const size_t bytes = storedBytes(c);
        width_ = std::max(width_, static_cast<size_t>(c.offset) + bytes);
        if (c.type == qvx::dict::ftMemo) ++memoColumns_;
        if (bytes == 0) continue;
        if (!runs_.empty() && runs_.back().offset + runs_.back().bytes == c.offset)
            runs_.back().bytes += bytes;
        else
            runs_.push_back({c.offset, bytes});
    }
    keptAt_ = keepAt;
    // SQLite's statement class is final: its column reads are called
    // directly, each column looked up once.
    if (Stmt* lite = s.sqliteStatement())
        readRows(*lite, cols, keepAt);
    else
        readRows(s, cols, keepAt);
}

// Each row adds width_ bytes to one buffer and memoColumns_ values to the memo list. load() finds
// row i again by multiplying, so every row must add exactly that much.
template <class Statement>
void RowImages::readRows(Statement& s, const std::vector<Column>& cols, size_t keepAt)
{
    while (s.step()) {
        // Tested before the rowid is added, so keepAt is the zero-based number of the row. That
        // row is also kept as values for take(), with one column more than cols because the rowid
        // comes first. A keepAt beyond the last row keeps nothing.
        if (rowids_.size() == keepAt) {
            kept_.clear();
            for (int i = 0; i <= static_cast<int>(cols.size()); ++i) kept_.push_back(s.column(i));
        }
        rowids_.push_back(s.columnInt(0));
        // An offset and not a pointer, since resize may move the buffer.
        const size_t at = bytes_.size();
        bytes_.resize(at + width_);
        for (size_t i = 0; i < cols.size(); ++i) {
            if (cols[i].type == qvx::dict::ftMemo) {
                memos_.push_back(s.column(static_cast<int>(i) + 1));
            } else {
                writeStatementColumn(bytes_.data() + at, cols[i], s, static_cast<int>(i) + 1);
            }
        }
    }
}

// The layout stays as it is; the next read() works it out anew.
void RowImages::clear()
{
    bytes_.clear();
    rowids_.clear();
    memos_.clear();
    kept_.clear();
}

// Copies image i into the record. An empty loadColumn means every column; otherwise it has one
// mark for each column. The row must lie within what read() stored, as i is not checked.
void RowImages::load(tagWUXRECORD* rec, const std::vector<Column>& cols, const std::vector<bool>& loadColumn,
                     size_t i) const
{
    const std::uint8_t* image = bytes_.data() + i * width_;
    // Memos lie row after row: with two memo columns, those of row 3 start at index 6.
    size_t memo = i * memoColumns_;
    if (loadColumn.empty()) {
        // Every column: the bytes come from the one image whichever way they
        // are cut, so a run of adjacent columns is one copy.
        for (const Run& r : runs_) std::memcpy(rec->data() + r.offset, image + r.offset, r.bytes);
        if (memoColumns_)
            for (const Column& col : cols)
                if (col.type == qvx::dict::ftMemo) writeColumn(rec, col, memos_[memo++]);
        qvx::RecordMarkLoaded(rec);
        return;
    }
    for (size_t c = 0; c < cols.size(); ++c) {
        const Column& col = cols[c];
        const bool loaded = loadColumn.empty() || loadColumn[c];
        if (col.type == qvx::dict::ftMemo) {
            if (loaded) writeColumn(rec, col, memos_[memo]);
            // Counted for a skipped memo column too, or the next memo column would get this one's
            // text.
            ++memo;
        } else if (loaded) {
            std::memcpy(rec->data() + col.offset, image + col.offset, storedBytes(col));
        }
    }
    qvx::RecordMarkLoaded(rec);
}

// Gives the whole row for the one kept by read(), otherwise a row of the rowid alone, which
// currentRow completes from the database when needed. The kept row is moved out, so taking it a
// second time gives just the rowid. The rowid comparison makes sure the kept values belong to row
// i.
Row RowImages::take(size_t i)
{
    if (i == keptAt_ && !kept_.empty() && kept_[0].integer() == rowids_[i]) return std::move(kept_);
    return Row{SqlValue(rowids_[i])};
}

// ------------------------------------------------------------ records

void loadRow(tagWUXRECORD* rec, Binding& b, const Row& row)
{
    // row[0] is the rowid, so column i stands at i + 1 and the row must hold one value more than
    // there are columns. Columns the binding does not load keep their contents in the record.
    for (size_t i = 0; i < b.cols.size(); ++i)
        if (loads(b, i)) qvx::db::writeColumn(rec, b.cols[i], row[i + 1]);
    qvx::RecordMarkLoaded(rec);
}

// Makes a row current by its rowid alone; its values are fetched when currentRow asks for them.
void makeCurrentId(Binding& b, std::int64_t rowid, std::uint16_t key)
{
    // Otherwise currentValues would fill this row from the image of one stored earlier.
    b.currentInImage = false;
    b.current.resize(1);
    b.current[0] = SqlValue(rowid);
    b.hasCurrent = true;
    b.currentDeleted = false;
    b.currentKey = key;
}

void keepReadRow(Binding& b, Row row)
{
    // With every column loaded there is nothing beyond the record to remember, and partValues then
    // answers null.
    if (b.loadColumn.empty()) {
        b.partRow.clear();
        return;
    }
    b.partRow = std::move(row);
    // Notes under which column selection the row was read, so that a later change of selection can
    // be told.
    b.partVersion = b.loadVersion;
    b.partInImage = false;
}

// The row may be whole or just a rowid; currentValues tells the two apart by the size.
void makeCurrent(Binding& b, Row row, std::uint16_t key)
{
    b.currentInImage = false;
    b.current = std::move(row);
    b.hasCurrent = true;
    b.currentDeleted = false;
    b.currentKey = key;
}

// The values come in the order of the key's columns, as boundCondition numbers its parameters. The
// rowid is not among them: when keyTerms added it, it has to be bound after them.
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

// A binding on a query must have a table and be marked writable as well. CheckWriteFault comes
// last, so it is not reached for a refused write.
void requireWritable(const Binding& b)
{
    requireTable(b);
    if (b.readOnly || (b.query && !b.queryWritable))
        throw DbError(DBERR_READONLY, "Der Datensatz ist nur zum Lesen geöffnet: " + b.table);
    CheckWriteFault(b.table);
}

namespace {

// At most one row can come back, as a rowid is unique. The select list starts with the rowid,
// which the i + 1 in loadStatementRow relies on.
SqlStatement& rowByIdStatement(Binding& b)
{
    return keptStatement(b, b.statements.byRowid,
                         [&] { return "SELECT " + b.selectList + " FROM " + b.qtable + " WHERE rowid = ?1"; });
}

// The statement's row (the rowid, then every column) straight into the
// record's fields that are read; the record is marked loaded.
void loadStatementRow(tagWUXRECORD* rec, const Binding& b, const SqlStatement& s)
{
    for (size_t i = 0; i < b.cols.size(); ++i) {
        if (!loads(b, i)) continue;
        const Column& c = b.cols[i];
        const int at = static_cast<int>(i) + 1;
        // A memo goes through writeColumn, which takes the record itself; other columns are
        // written straight into its bytes without a value in between.
        if (c.type == qvx::dict::ftMemo) {
            writeColumn(rec, c, s.column(at));
        } else {
            writeStatementColumn(rec->data(), c, s, at);
        }
    }
    qvx::RecordMarkLoaded(rec);
}

}  // namespace

// An empty result means the row no longer exists; database failures still throw.
std::optional<Row> readRow(Binding& b, const SqlValue& rowid)
{
    std::vector<Row> rows = fetch(rowByIdStatement(b), {rowid});
    if (rows.empty()) return std::nullopt;
    return std::move(rows[0]);
}

// Reads one row without building a Row. The record is filled inside the callback because runQuery
// resets the statement afterwards and its columns end with that. When the rowid is gone, the
// record and the current row stay as they were.
bool loadRowById(tagWUXRECORD* rec, Binding& b, std::int64_t rowid, std::uint16_t key)
{
    bool found = false;
    runQuery(rowByIdStatement(b), {SqlValue(rowid)}, [&](SqlStatement& s) {
        found = s.step();
        if (found) loadStatementRow(rec, b, s);
    });
    if (!found) return false;
    ++g_rowsFetched;
    makeCurrentId(b, rowid, key);
    return true;
}

// Keeps a copy of the record's bytes and memos as the current row, so later changes to the
// record's fields do not alter it. The copy is turned into values by currentValues or partValues
// when they are asked for, which spares storing many rows in succession that work.
void makeCurrentStored(Binding& b, const tagWUXRECORD* rec, std::int64_t rowid, std::uint16_t key)
{
    // Has to come first: it clears currentInImage, which is set again below once the image is
    // complete.
    makeCurrentId(b, rowid, key);
    const std::uint8_t* row = rec->data();
    b.storedImage.assign(row, row + rec->def->recordLength());
    b.storedMemos.clear();
    // Must follow the order of the columns, since valuesFromImage counts through the memos while
    // walking cols.
    for (size_t c : b.memoColumns) b.storedMemos.push_back(readColumn(rec, b.cols[c]));
    b.currentInImage = true;
    if (b.loadColumn.empty()) {
        b.partRow.clear();
        return;
    }
    // The rowid alone for now; partValues adds the loaded columns from the image.
    b.partRow.assign(1, SqlValue(rowid));
    b.partVersion = b.loadVersion;
    b.partInImage = true;
}

namespace {

// Makes the values of row (after its rowid, row[0]) from the copy of the
// record's row written last: every column, or with `only` those it marks
// (the others empty).
void valuesFromImage(const Binding& b, Row& row, const std::vector<bool>* only)
{
    // Keeps the rowid and drops the rest. The row ends with one value for each column even when
    // only marks a few, so an index stays the same in partial and whole rows.
    row.resize(1);
    row.reserve(b.cols.size() + 1);
    size_t memo = 0;
    for (size_t i = 0; i < b.cols.size(); ++i) {
        const Column& c = b.cols[i];
        const bool wanted = !only || (*only)[i];
        SqlValue v;
        if (c.type == qvx::dict::ftMemo) {
            if (wanted) v = b.storedMemos[memo];  // copied: the other row may want it too
            // Counted whether wanted or not. With two memo columns of which only the second is
            // marked, memo is 1 when that one is reached.
            ++memo;
        } else if (wanted) {
            v = readColumnAt(b.storedImage.data(), c);
        }
        row.push_back(std::move(v));
    }
}

}  // namespace

// The image is unpacked at the first call and the flag cleared, so later calls return the same
// row. The pointer leads into the binding and holds until its partRow changes.
const Row* partValues(Binding& b)
{
    if (b.partInImage) {
        b.partInImage = false;
        valuesFromImage(b, b.partRow, &b.loadColumn);
    }
    return b.partRow.empty() ? nullptr : &b.partRow;
}

// Null means that no whole row is at hand: none is current, it was deleted, or just its rowid is
// known. No database access happens here, so currentRow calls it first.
const Row* currentValues(Binding& b)
{
    if (!b.hasCurrent || b.currentDeleted) return nullptr;
    if (b.currentInImage) {
        b.currentInImage = false;
        valuesFromImage(b, b.current, nullptr);
    }
    return b.current.size() == b.cols.size() + 1 ? &b.current : nullptr;
}

// The current row read again, for stepping on from it or checking it.
Row currentRow(Binding& b)
{
    if (!b.hasCurrent) throw DbError(DBERR_NOCURRENT, "Kein aktueller Datensatz");
    // Values already held are returned without asking the database. A deleted row is returned as
    // it is held, possibly just its rowid, because reading it again would find nothing.
    if (currentValues(b) || b.currentDeleted) return b.current;
    std::optional<Row> row = readRow(b, b.current[0]);
    if (!row) throw DbError(DBERR_NOTFOUND, "Der aktuelle Datensatz ist nicht mehr vorhanden");
    // From here on the whole row is held, so the next call needs no query; the key it was found by
    // is kept.
    makeCurrent(b, std::move(*row), b.currentKey);
    return b.current;
}

}  // namespace qvx::db

// ------------------------------------------------------------ opening

tagWUXRECORD* dbCreateOpenRecord(HWND mainWindow, HINSTANCE instance, const char* table, int mode)
{
    // The caller gets either an open record or null. A record that cannot be opened is destroyed
    // here, as the caller would have no pointer to free it by.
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

// The record need not be open: the result is 1 for any record and 0 for null.
BOOL dbCloseDestroyRecord(tagWUXRECORD* record)
{
    if (!record) return 0;
    DestroyRecord(record);
    return 1;
}

// Mode 2 opens a temporary table and mode 3 a read-only binding. The table is made sure of in mode
// 3 too, unlike in dbOpenRecordEx.
BOOL dbOpenRecord(tagWUXRECORD* record, int mode)
{
    if (mode == 2) return dbOpenTempRecord(record, mode);
    return recordCall(record, "dbOpenRecord", [&](Workspace* ws) {
        const qvx::RecordDef& def = *record->def;
        if (!tableRecord(def)) throw DbError(DBERR_ARG, "Der Datensatz " + def.name() + " ist keine Tabelle");
        // The old binding goes first, giving up its locks and its temporary table before the new
        // one is made. If the opening then fails, the record is left closed.
        record->binding.reset();
        record->binding = tableBinding(ws, record, databaseOf(ws, def), "main", std::string(def.tableName()), mode == 3, true);
        return true;
    });
}

// Opens the table in the database at path instead of the one its mark selects. In mode 3 the table
// is neither created nor extended, so a missing one fails with DBERR_NOTFOUND.
BOOL dbOpenRecordEx(tagWUXRECORD* record, const char* path, int mode)
{
    return recordCall(record, "dbOpenRecordEx", [&](Workspace* ws) {
        const qvx::RecordDef& def = *record->def;
        if (!tableRecord(def)) throw DbError(DBERR_ARG, "Der Datensatz " + def.name() + " ist keine Tabelle");
        if (!path || !*path) throw DbError(DBERR_ARG, "Pfad fehlt");
        // Fetched before the old binding is dropped: if the connection fails, the record stays
        // open as it was.
        auto conn = qvx::db::companyConnection(path, false);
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
        // A name that is empty or starts with a digit gets a prefix: "12" becomes "tmp12".
        if (base.empty() || std::isdigit(static_cast<unsigned char>(base[0]))) base = "tmp" + base;
        // The table's own name when it is free, so that SQL texts find it.
        std::string name = base;
        // If KUNDE is taken among the temporary tables, KUNDE_2 is tried, then KUNDE_3, until a
        // name has no columns.
        for (int n = 2; !conn->tableColumns(conn->tempSchema(), name).empty(); ++n) name = base + "_" + std::to_string(n);
        record->binding.reset();
        auto b = tableBinding(ws, record, conn, conn->tempSchema(), name, false, true);
        // Set once the table stands; from here on the destructor drops it.
        b->temp = true;
        record->binding = std::move(b);
        return true;
    });
}

// Closing a record that is not open is noted as a failure and gives 0. The work itself is done by
// the Binding destructor.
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

// Deletes every row of the table, not just the current one; the record's own fields are left
// alone.
BOOL dbReset(tagWUXRECORD* record)
{
    return recordCall(record, "dbReset", [&](Workspace* ws) {
        Binding& b = need(record);
        requireWritable(b);
        qvx::db::useConnection(ws, *b.conn, true);
        b.conn->exec("DELETE FROM " + b.qtable);
        // Reached only when the DELETE succeeded. The position and whatever ahead holds refer to
        // rows that are gone, so both are dropped; after a failure they stay in force.
        b.hasCurrent = false;
        b.ahead.clear();
        return true;
    });
}
