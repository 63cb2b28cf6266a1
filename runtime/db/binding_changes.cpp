// Storing, updating and deleting the rows of a record's table, with the
// line each change writes to the database protocol.

#include <algorithm>
#include <optional>

#include "db/binding_internal.h"
#include "res/dictionary.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/wux.h"

using qvx::SqlValue;
using namespace qvx::db;

namespace {

// ------------------------------------------------------------ protocol

// The protocol table itself is not written to the protocol: its import
// stores rows while it reads the protocol file.
constexpr const char* kProtocolTable = "DbProt";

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

// ------------------------------------------------------------ changing

// The next running number of the column: one above the highest number
// given so far and the highest in the table. Numbers are never given twice,
// also after the last row was deleted: the sequence table keeps the highest
// number given. On the server one statement takes it (one round trip); on a
// file the two values are read and the number written in two plain
// statements, which cost SQLite less than one that returns its row. In a
// window's write transaction on a file the number given is kept
// (kept_numbers.h): the next one of the column follows it without a
// statement while nothing else changed the table or the sequence table.
std::int64_t takeRunningNumber(Binding& b, size_t column)
{
    const bool server = b.conn->dialect() != qvx::SqlDialect::SQLite;
    // Two workstations storing at once on the server must not take the same
    // number (a file's write lock already keeps them apart).
    if (server) b.conn->serialize(b.table + "." + b.cols[column].name);
    auto seq = [&] {
        const std::string table = qvx::quoteIdent(qvx::db::kSequenceTable);
        return b.schema == "main" ? table : qvx::quoteIdent(b.schema) + "." + table;
    };
    // The sequence table made sure of: the statements below name it.
    auto sequenceTable = [&] {
        qvx::db::SqlStatement& table = keptStatement(b, b.statements.sequenceTable, [&] {
            return "CREATE TABLE IF NOT EXISTS " + seq() + " (name TEXT PRIMARY KEY, last INTEGER)";
        });
        table.step();
        table.reset();
    };
    auto& taking = b.statements.numberTaking;
    auto kept = std::find_if(taking.begin(), taking.end(), [&](const auto& t) { return t.column == column; });
    if (kept == taking.end()) {
        sequenceTable();
        const Column& c = b.cols[column];
        const std::string highest = "coalesce((SELECT max(" + qvx::quoteIdent(c.name) + ") FROM " + b.qtable + "), 0)";
        Binding::KeptStatements::NumberTaking t{column, nullptr, nullptr, SqlValue(b.table + "." + c.name)};
        if (server) {
            t.statement = &b.conn->cached("INSERT INTO " + seq() + " AS s (name, last) VALUES (?1, " + highest +
                                          " + 1) ON CONFLICT(name) DO UPDATE" +
                                          " SET last = CASE WHEN s.last >= excluded.last THEN s.last + 1 ELSE"
                                          " excluded.last END RETURNING last");
        } else {
            t.statement = &b.conn->cached("SELECT coalesce((SELECT last FROM " + seq() + " WHERE name = ?1), 0), " +
                                          highest);
            // Never below a number given (one kept in memory is written
            // only at the commit).
            t.writing = &b.conn->cached("INSERT INTO " + seq() + " (name, last) VALUES (?1, ?2) ON CONFLICT(name)" +
                                        " DO UPDATE SET last = max(last, ?2)");
        }
        kept = taking.insert(taking.end(), std::move(t));
    }
    const std::string_view sequence = kept->sequence.textView();
    // Only numbers of the file's own tables, in a window's transaction,
    // which holds the file's write lock from its start.
    const bool keep = !server && b.schema == "main" && b.conn->txOwner && b.conn->txLevels > 0;
    qvx::db::KeptNumbers& numbers = b.conn->keptNumbers;
    if (keep) {
        if (qvx::db::KeptNumbers::Number* n = numbers.valid(*b.conn, sequence)) {
            n->written = false;
            return ++n->last;
        }
    }
    sequenceTable();
    std::vector<Row> taken = fetch(*kept->statement, {kept->sequence});
    if (taken.empty()) throw DbError(DBERR_NOTFOUND, "Die laufende Nummer wurde nicht vergeben");
    if (server) return taken[0][0].integer();
    // A number kept and not yet written is given as well.
    const qvx::db::KeptNumbers::Number* given = keep ? numbers.find(sequence) : nullptr;
    const std::int64_t next =
        std::max({taken[0][0].integer(), taken[0][1].integer(), given ? given->last : std::int64_t{0}}) + 1;
    fetch(*kept->writing, {kept->sequence, SqlValue(next)});
    if (keep) numbers.keep(*b.conn, b.table, b.cols[column].name, kept->sequence, next, kept->writing);
    return next;
}

// The running number of the column as the record holds it.
std::int64_t heldNumber(const tagWUXRECORD* rec, const Binding& b, size_t column)
{
    return qvx::db::readColumn(rec, b.cols[column]).integer();
}

// Takes the running numbers the record leaves empty.
void assignRunningNumbers(tagWUXRECORD* rec, Binding& b)
{
    for (size_t i : b.serialColumns) {
        const Column& c = b.cols[i];
        if (heldNumber(rec, b, i) != 0) continue;
        std::int64_t next = 0;
        if (!b.temp) {
            next = takeRunningNumber(b, i);
        } else {
            std::vector<Row> max = fetch(b, "SELECT max(" + qvx::quoteIdent(c.name) + ") FROM " + b.qtable, {});
            if (!max.empty()) next = max[0][0].integer();
            ++next;
        }
        qvx::db::writeColumn(rec, c, SqlValue(next));
    }
}

// The table's count of changed rows before the binding writes a row, where
// running numbers are kept for the connection (kept_numbers.h).
std::optional<std::uint64_t> changesBeforeWrite(const Binding& b)
{
    if (!b.conn->keptNumbers.holds(b.table)) return std::nullopt;
    return b.conn->tableChanges(b.table);
}

// After the binding wrote a row: the numbers kept stay valid when the row
// holds no running number above them (stored: the record whose row was
// inserted; null for an update or a delete, which change no running
// number).
void carryKeptNumbers(const Binding& b, std::optional<std::uint64_t> before, const tagWUXRECORD* stored)
{
    if (!before) return;
    b.conn->keptNumbers.carry(b.table, *before, b.conn->tableChanges(b.table),
                              [&](const std::string& column, std::int64_t last) {
                                  for (size_t i : b.serialColumns)
                                      if (stored && b.cols[i].name == column) return heldNumber(stored, b, i) > last;
                                  return false;
                              });
}

// The running-number columns the record leaves empty: a store takes their
// numbers.
size_t numbersToTake(const tagWUXRECORD* rec, const Binding& b)
{
    return static_cast<size_t>(std::count_if(b.serialColumns.begin(), b.serialColumns.end(),
                                             [&](size_t i) { return heldNumber(rec, b, i) == 0; }));
}

// Whether an update writes the column: a running number stays as the
// database gave it; fields left out of reading (dbSetIOFields) are left out
// of writing.
bool updates(const Binding& b, size_t column)
{
    return b.cols[column].type != qvx::dict::ftSerial && loads(b, column);
}

// The update of the columns written, by rowid (the last parameter).
std::string updateSql(const Binding& b, const std::vector<std::uint8_t>& written)
{
    std::string sets;
    size_t n = 0;
    for (size_t i = 0; i < b.cols.size(); ++i) {
        if (!written[i]) continue;
        if (n) sets += ", ";
        sets += qvx::quoteIdent(b.cols[i].name) + " = " + mark(++n);
    }
    return "UPDATE " + b.qtable + " SET " + sets + " WHERE rowid = " + mark(n + 1);
}

// Sets of columns an update writes that a record keeps statements for
// beyond the set of every column it writes.
constexpr size_t kKeptUpdateSets = 16;

// The values the row holds as the binding knows them without a read: the
// current row's (a record that reads every column), or those of the columns
// read as last found or written; null when it knows none.
const Row* knownValues(Binding& b, std::int64_t rowid)
{
    // [0] is the rowid also while the values are not made yet.
    const Row* known = nullptr;
    if (b.loadColumn.empty()) {
        if (!b.current.empty() && b.current[0].integer() == rowid) known = currentValues(b);
    } else if (!b.partRow.empty() && b.partRow[0].integer() == rowid && b.partVersion == b.loadVersion) {
        known = partValues(b);  // the columns written are those read
    }
    return known && known->size() == b.cols.size() + 1 ? known : nullptr;
}

// The columns an update writes where it does not know the row's values:
// every one it may write, kept for the columns the record reads.
const std::vector<std::uint8_t>& everyWritten(Binding& b)
{
    auto& k = b.statements;
    if (k.everyWritten.size() != b.cols.size() || k.everyWrittenVersion != b.loadVersion) {
        k.everyWritten.resize(b.cols.size());
        for (size_t i = 0; i < b.cols.size(); ++i) k.everyWritten[i] = updates(b, i);
        k.everyWrittenVersion = b.loadVersion;
    }
    return k.everyWritten;
}

// The columns an update of the row writes (1: written). When the binding
// knows the row's values, only the columns of fields set since and those
// whose values differ: an update of a few fields of a wide row binds only
// those, and SQLite leaves the indexes of the other columns alone. Else,
// when nothing is to be written, or when the record keeps statements for
// too many sets already: every column written.
const std::vector<std::uint8_t>& writtenColumns(const tagWUXRECORD* rec, Binding& b, std::int64_t rowid)
{
    const Row* known = knownValues(b, rowid);
    if (!known) return everyWritten(b);
    const size_t n = b.cols.size();
    std::vector<std::uint8_t>& written = b.statements.written;
    written.assign(n, 0);
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        const Column& c = b.cols[i];
        written[i] = updates(b, i) &&
                     (rec->changed[static_cast<size_t>(c.field)] || !qvx::db::columnEquals(rec, c, (*known)[i + 1]));
        any = any || written[i];
    }
    const auto& kept = b.statements.updates;
    if (any && (kept.size() < kKeptUpdateSets ||
                std::any_of(kept.begin(), kept.end(), [&](const auto& u) { return u.first == written; })))
        return written;
    return everyWritten(b);
}

void stampToday(tagWUXRECORD* rec, const Binding& b)
{
    if (!b.stamped) return;
    tagKDATE today;
    GetCurDate(&today);
    qvx::RecordStampLastChange(rec, today);
}

std::string insertSql(const Binding& b, bool returning)
{
    std::string cols, marks;
    for (size_t i = 0; i < b.cols.size(); ++i) {
        if (i) {
            cols += ", ";
            marks += ", ";
        }
        cols += qvx::quoteIdent(b.cols[i].name);
        marks += mark(i + 1);
    }
    return "INSERT INTO " + b.qtable + " (" + cols + ") VALUES (" + marks + ")" + (returning ? " RETURNING rowid" : "");
}

// Steps a statement whose values are borrowed (bindBorrowed); a failed step
// resets it before the values go.
bool stepBorrowed(qvx::db::SqlStatement& s)
{
    try {
        return s.step();
    } catch (...) {
        s.reset();
        throw;
    }
}

bool storeRow(tagWUXRECORD* rec, Binding& b, Workspace* ws, std::uint16_t key)
{
    requireWritable(b);
    if (key) keyOf(b, key);
    qvx::db::useConnection(ws, *b.conn, true);
    stampToday(rec, b);
    // Numbers taken and the row are stored together or not at all.
    std::optional<qvx::db::Savepoint> numbering;
    if (numbersToTake(rec, b) > 0) {
        numbering.emplace(*b.conn, "qvx_store");
        assignRunningNumbers(rec, b);
    }
    // The server gives the new rowid back with the row, without a second
    // round trip.
    const bool returning = b.conn->dialect() == qvx::SqlDialect::PostgreSQL;
    qvx::db::SqlStatement& s = keptStatement(b, b.statements.insert, [&] { return insertSql(b, returning); });
    const std::optional<std::uint64_t> before = changesBeforeWrite(b);
    // Bound straight from the record's fields, which stay as they are until
    // the reset.
    qvx::db::bindColumns(s, rec, b.cols);
    const bool returned = stepBorrowed(s) && returning;
    const std::int64_t returnedRowid = returned ? s.columnInt(0) : 0;
    s.reset();
    carryKeptNumbers(b, before, rec);
    if (numbering) numbering->release();
    const std::int64_t rowid = returned ? returnedRowid : static_cast<std::int64_t>(b.conn->lastInsertRowid());
    makeCurrentStored(b, rec, rowid, key ? key : b.currentKey);
    b.ahead.clear();
    protocol(ws, b, rec, "Neu", false, false);
    qvx::RecordMarkLoaded(rec);
    return true;
}

// Whether the key's index in a company file refuses a second row with the
// same values: a key of the dictionary that does is made without that when
// rows broke it already. On the server a refused insert would end the
// transaction, so the row is looked for first there.
bool indexRefusesDuplicates(Binding& b, const KeyColumns& k)
{
    if (!k.unique || b.temp || b.conn->dialect() != qvx::SqlDialect::SQLite) return false;
    if (!b.refusingKeys) {
        std::vector<std::uint16_t> keys;
        std::vector<Row> unique = fetch(b, "SELECT name FROM pragma_index_list(?1, ?2) WHERE \"unique\" = 1",
                                        {SqlValue(b.table), SqlValue(b.schema)});
        for (const KeyColumns& key : b.keys)
            for (const Row& index : unique)
                if (index[0].text() == qvx::db::indexName(b.table, key.id)) keys.push_back(key.id);
        b.refusingKeys = std::move(keys);
    }
    return std::find(b.refusingKeys->begin(), b.refusingKeys->end(), k.id) != b.refusingKeys->end();
}

bool deleteCurrent(tagWUXRECORD* rec, Binding& b, Workspace* ws)
{
    requireWritable(b);
    if (!b.hasCurrent || b.currentDeleted) throw DbError(DBERR_NOCURRENT, "Kein aktueller Datensatz zum Löschen");
    std::int64_t rowid = b.current[0].integer();
    refuseLockedRow(b, rowid);
    Row row = currentRow(b);  // its key values, to step on from it
    qvx::db::useConnection(ws, *b.conn, true);
    qvx::db::SqlStatement& s =
        keptStatement(b, b.statements.remove, [&] { return "DELETE FROM " + b.qtable + " WHERE rowid = ?1"; });
    const std::optional<std::uint64_t> before = changesBeforeWrite(b);
    s.bind(1, SqlValue(rowid));
    s.step();
    s.reset();
    carryKeptNumbers(b, before, nullptr);
    if (b.conn->changes() == 0) throw DbError(DBERR_NOTFOUND, "Der Datensatz ist nicht mehr vorhanden");
    if (b.lockedRowid == rowid) unlockRow(b);
    b.current = std::move(row);
    b.currentDeleted = true;
    protocol(ws, b, rec, "Lösch", false, true);
    return true;
}

}  // namespace

namespace qvx::db {

namespace {

// Whether the record holds the running numbers of the row as last read or
// written: an update never changes them, so there is nothing to read back.
bool runningNumbersKnown(const tagWUXRECORD* rec, Binding& b, std::int64_t rowid)
{
    if (b.current.empty() || b.current[0].integer() != rowid) return false;
    const Row* current = currentValues(b);
    if (!current) return false;
    return std::all_of(b.serialColumns.begin(), b.serialColumns.end(),
                       [&](size_t i) { return columnEquals(rec, b.cols[i], (*current)[i + 1]); });
}

}  // namespace

bool updateRow(tagWUXRECORD* rec, Binding& b, Workspace* ws, std::int64_t rowid)
{
    requireWritable(b);
    refuseLockedRow(b, rowid);
    qvx::db::useConnection(ws, *b.conn, true);
    stampToday(rec, b);
    const std::vector<std::uint8_t>& written = writtenColumns(rec, b, rowid);
    auto& sets = b.statements.updates;
    auto kept = std::find_if(sets.begin(), sets.end(), [&](const auto& u) { return u.first == written; });
    if (kept == sets.end()) {
        SqlStatement* statement = &b.conn->cached(updateSql(b, written));
        kept = sets.insert(sets.end(), {written, statement});
    }
    qvx::db::SqlStatement& s = *kept->second;
    const std::optional<std::uint64_t> before = changesBeforeWrite(b);
    // Bound straight from the record's fields, which stay as they are until
    // the reset.
    const int n = bindColumns(s, rec, b.cols, written.data());
    s.bindInteger(n + 1, rowid);
    stepBorrowed(s);
    s.reset();
    carryKeptNumbers(b, before, nullptr);
    if (b.conn->changes() == 0) throw DbError(DBERR_NOTFOUND, "Der Datensatz ist nicht mehr vorhanden");
    if (b.lockedRowid == rowid) unlockRow(b);
    protocol(ws, b, rec, "Ändern", true, false);
    if (!b.serialColumns.empty() && !runningNumbersKnown(rec, b, rowid)) {
        // The running numbers as stored, in the order of the columns.
        qvx::db::SqlStatement& read = keptStatement(b, b.statements.runningNumbers, [&] {
            std::string cols;
            for (size_t i : b.serialColumns) cols += (cols.empty() ? "" : ", ") + qvx::quoteIdent(b.cols[i].name);
            return "SELECT " + cols + " FROM " + b.qtable + " WHERE rowid = ?1";
        });
        std::vector<Row> stored = fetch(read, {SqlValue(rowid)});
        for (size_t n = 0; n < b.serialColumns.size(); ++n)
            qvx::db::writeColumn(rec, b.cols[b.serialColumns[n]], stored.empty() ? SqlValue(0) : stored[0][n]);
    }
    // Every column the update left alone holds what the record holds (or,
    // for a record that reads only some columns, the current row's values
    // come from the record's row, as a store's do).
    makeCurrentStored(b, rec, rowid, b.currentKey);
    qvx::RecordMarkLoaded(rec);
    return true;
}

}  // namespace qvx::db

// ------------------------------------------------------------ changing

BOOL dbStore(tagWUXRECORD* record, WORD key)
{
    return recordCall(record, "dbStore", [&](Workspace* ws) { return storeRow(record, need(record), ws, key); });
}

BOOL dbStoreEx(tagWUXRECORD* record, WORD key)
{
    return recordCall(record, "dbStoreEx", [&](Workspace* ws) { return storeRow(record, need(record), ws, key); });
}

BOOL dbTakeNumbers(tagWUXRECORD* record)
{
    return recordCall(record, "dbTakeNumbers", [&](Workspace* ws) {
        Binding& b = need(record);
        requireWritable(b);
        if (b.temp) throw DbError(DBERR_ARG, "Laufende Nummern vorab nur für Tabellen der Datenbank: " + b.table);
        qvx::db::useConnection(ws, *b.conn, true);
        const size_t numbers = numbersToTake(record, b);
        if (numbers == 0) return true;
        // The numbers of one row together or none; on the server a failed
        // statement would end the caller's transaction without a savepoint.
        std::optional<qvx::db::Savepoint> taking;
        if (numbers > 1 || b.conn->dialect() != qvx::SqlDialect::SQLite) taking.emplace(*b.conn, "qvx_numbers");
        assignRunningNumbers(record, b);
        if (taking) taking->release();
        return true;
    });
}

BOOL dbStoreNew(tagWUXRECORD* record, WORD key)
{
    return recordCall(record, "dbStoreNew", [&](Workspace* ws) {
        Binding& b = need(record);
        requireWritable(b);
        const KeyColumns* k = keyOf(b, key);
        if (!k) throw DbError(DBERR_ARG, "Neu speichern braucht einen Schlüssel");
        if (!indexRefusesDuplicates(b, *k) && find(record, b, ws, key, Find::KeyOnly))
            throw DbError(DBERR_DUPLICATE, "Ein Datensatz mit diesem Schlüssel ist schon vorhanden");
        return storeRow(record, b, ws, key);
    });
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

BOOL dbUpdateRowId(tagWUXRECORD* record, WORD key, std::int64_t rowid)
{
    return recordCall(record, "dbUpdateRowId", [&](Workspace* ws) {
        Binding& b = need(record);
        if (key) {
            keyOf(b, key);
            b.currentKey = key;
        }
        return updateRow(record, b, ws, rowid);
    });
}

std::uint64_t dbTableChanges(tagWUXRECORD* record)
{
    const Binding* b = record ? qvx::db::bindingOf(record) : nullptr;
    return b && !b->query && b->conn ? b->conn->tableChanges(b->table) : 0;
}

namespace {

// The stamp of the record's table in the database file; none where the
// file does not tell (see dbTableStamp), and outside (inWrite) or inside
// (not inWrite) a window's write transaction of the connection.
std::optional<DbTableStamp> tableStamp(tagWUXRECORD* record, bool inWrite)
{
    const Binding* b = record ? qvx::db::bindingOf(record) : nullptr;
    if (!b || b->query || b->temp || !b->conn || b->schema != "main" || b->conn->dialect() != qvx::SqlDialect::SQLite)
        return std::nullopt;
    if (inWrite ? b->conn->txLevels == 0 || !b->conn->inTransaction() : b->conn->txLevels != 0) return std::nullopt;
    try {
        return DbTableStamp{b->conn->id(), b->conn->dataVersion(), b->conn->schemaVersion(),
                            b->conn->tableChanges(b->table), b->table};
    } catch (const DbError&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<DbTableStamp> dbTableStamp(tagWUXRECORD* record) { return tableStamp(record, true); }

// SQLite's data_version counts the commits of other connections as the
// connection's reads come to see them: taken in an open read snapshot it
// stands for what the snapshot sees, else for what the file holds now. A
// read after it sees as much or more, and a commit more that it sees makes
// the write transaction's stamp differ.
std::optional<DbTableStamp> dbTableStampBeforeRead(tagWUXRECORD* record) { return tableStamp(record, false); }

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
