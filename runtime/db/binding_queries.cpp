// Records opened on the rows of a query (dbOpenQuerySQL, dbOpenQueryFilter),
// and the fields a record reads and writes (dbSetIOFields).
#include <cstdarg>
#include <functional>

#include "db/binding_internal.h"
#include "utils/strings.h"

using qvx::SqlValue;
using namespace qvx::db;

namespace {

// An open binding decides the database, so a bound record stays on its connection and needs no
// workspace here. An unbound table record goes where databaseOf places its definition; other
// records use the company database, or the global one while no company is open.
std::shared_ptr<qvx::db::SqlBackend> queryDatabase(Workspace* ws, tagWUXRECORD* rec)
{
    if (Binding* b = bindingOf(rec)) return b->conn;
    if (!ws) throw DbError(DBERR_ARG, "Unbekanntes Hauptfenster");
    const qvx::RecordDef& def = *rec->def;
    if (tableRecord(def)) return databaseOf(ws, def);
    return ws->company ? ws->company : qvx::db::globalOf(*ws);
}

// A query binding over the record's columns; writable when it reads rows of
// the record's own table with their rowids.
std::unique_ptr<Binding> queryBinding(Workspace* ws, tagWUXRECORD* rec, std::shared_ptr<qvx::db::SqlBackend> conn,
                                      const std::string& rowidTable, bool write)
{
    const qvx::RecordDef& def = *rec->def;
    std::unique_ptr<Binding> b;
    // All conditions must hold for write access: the caller wants it, the record describes a
    // table, and the rowids belong to that same table, compared without case. Otherwise a rowid
    // could address a row of some other table.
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

// Fills queryMap with the record column for each result column (-1 for none) and queryRowid with
// the place of the rowid (-1 for none). Example: record columns Nr, Name and result columns
// _jet_rowid, NAME, Summe give queryRowid 0 and queryMap -1, 1, -1.
void mapResult(Binding& b, const std::vector<std::string>& names)
{
    b.queryMap.assign(names.size(), -1);
    b.queryRowid = -1;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == "_jet_rowid") {
            b.queryRowid = static_cast<int>(i);
            continue;
        }
        // Columns mostly come in the record's order and spelling; the
        // comparison without case is the slow path.
        if (i < b.cols.size() && b.cols[i].name == names[i]) {
            b.queryMap[i] = static_cast<int>(i);
            continue;
        }
        // The exact spelling is searched through all columns before case is ignored, so of two
        // names differing only in case the exact one wins.
        for (size_t c = 0; c < b.cols.size(); ++c)
            if (b.cols[c].name == names[i]) {
                b.queryMap[i] = static_cast<int>(c);
                break;
            }
        if (b.queryMap[i] >= 0) continue;
        for (size_t c = 0; c < b.cols.size(); ++c)
            if (qvx::compareNoCase(b.cols[c].name, names[i]) == 0) {
                b.queryMap[i] = static_cast<int>(c);
                break;
            }
    }
}

// Runs the whole query at once and keeps its rows in a new binding; the record's fields are not
// filled here.
bool openQuery(tagWUXRECORD* rec, Workspace* ws, int mode, const char* text, const std::vector<SqlValue>& params)
{
    if (!text) throw DbError(DBERR_ARG, "SQL-Text fehlt");
    auto conn = queryDatabase(ws, rec);
    qvx::db::useConnection(ws, *conn, false);
    qvx::JetOptions options;
    // Mode 3 opens for reading only: no rowid is requested, and queryBinding is told not to write.
    options.rowid = mode != 3;
    qvx::JetTranslation t = conn->translate(text, params, options);
    // Checked before run, so a text that changes data is refused without being executed.
    if (t.kind != qvx::JetStatementKind::Select) throw DbError(DBERR_SQL, std::string("Keine Abfrage: \"") + text + "\"");
    qvx::db::JetResult result = conn->run(t, text, params);
    // A rowid table in a named schema is passed on as empty, which makes the binding read-only:
    // its rowids would mean different rows in the table of the same name in main.
    auto b = queryBinding(ws, rec, conn, t.rowidSchema.empty() ? t.rowidTable : std::string(), mode != 3);
    mapResult(*b, result.columns);
    b->queryRows = std::move(result.rows);
    // Replaced last, so an exception in any step above leaves the record with its earlier binding.
    rec->binding = std::move(b);
    return true;
}

// The rows of a SELECT put into the record's fields as the statement steps.
bool readQuery(tagWUXRECORD* rec, Workspace* ws, const char* text, const std::vector<SqlValue>& params,
               const std::function<bool()>& each)
{
    if (!text) throw DbError(DBERR_ARG, "SQL-Text fehlt");
    auto conn = queryDatabase(ws, rec);
    qvx::db::useConnection(ws, *conn, false);
    qvx::JetOptions options;
    // The rows are not kept for writing back, so no rowid is needed.
    options.rowid = false;
    const qvx::JetTranslation t = conn->translate(text, params, options);
    if (t.kind != qvx::JetStatementKind::Select) throw DbError(DBERR_SQL, std::string("Keine Abfrage: \"") + text + "\"");
    // The columns and the fields read: those of the record's binding when
    // it is open (dbSetIOFields), all otherwise.
    Binding reader;
    // A temporary binding that serves mapResult and loads; the record's own binding, if any, stays
    // in place with its rows.
    reader.cols = qvx::db::columnsOf(*rec->def);
    if (Binding* open = bindingOf(rec)) reader.loadColumn = open->loadColumn;
    // The result columns that go to a field, found at the first row; an
    // SQLite statement is read through its own column calls, without the
    // interface's second look-up of every column.
    struct Target {
        int result;
        const Column* col;
    };
    // The targets point into reader.cols, so that vector must not change once they are collected.
    std::vector<Target> targets;
    const Stmt* lite = nullptr;
    bool mapped = false;
    conn->eachRow(t, text, params, [&](const SqlStatement& s) {
        if (!mapped) {
            std::vector<std::string> names;
            for (int i = 0; i < s.columnCount(); ++i) names.push_back(s.columnName(i));
            mapResult(reader, names);
            for (size_t i = 0; i < reader.queryMap.size(); ++i) {
                const int c = reader.queryMap[i];
                if (c >= 0 && loads(reader, static_cast<size_t>(c)))
                    targets.push_back({static_cast<int>(i), &reader.cols[static_cast<size_t>(c)]});
            }
            lite = s.sqliteStatement();
            mapped = true;
        }
        std::uint8_t* row = rec->data();
        for (const Target& target : targets) {
            const Column& col = *target.col;
            // A memo is written through the record itself, the other types straight into its row
            // bytes.
            if (col.type == qvx::dict::ftMemo) {
                qvx::db::writeColumn(rec, col, s.column(target.result));
            } else if (lite) {
                qvx::db::writeStatementColumn(row, col, *lite, target.result);
            } else {
                qvx::db::writeStatementColumn(row, col, s, target.result);
            }
        }
        // Marked before the callback, which thus sees a loaded record. Fields without a target
        // keep what they held before this row.
        qvx::RecordMarkLoaded(rec);
        // False ends the reading early; the call still reports success, just as for a query
        // without rows. The callback must be set, since it is called unchecked.
        return each();
    });
    return true;
}

}  // namespace

BOOL dbReadQuerySQL(tagWUXRECORD* record, const char* text, const std::vector<SqlValue>& params,
                    const std::function<bool()>& row)
{
    return recordCall(record, "dbReadQuerySQL", [&](Workspace* ws) { return readQuery(record, ws, text, params, row); });
}

BOOL dbOpenQuerySQL(tagWUXRECORD* record, int mode, const char* text)
{
    return recordCall(record, "dbOpenQuerySQL", [&](Workspace* ws) { return openQuery(record, ws, mode, text, {}); });
}

BOOL dbOpenQuerySQL(tagWUXRECORD* record, int mode, const char* text, const std::vector<SqlValue>& params)
{
    return recordCall(record, "dbOpenQuerySQL", [&](Workspace* ws) { return openQuery(record, ws, mode, text, params); });
}

// Takes the same path as dbOpenQuerySQL with values; only the function name given to recordCall
// differs.
BOOL dbOpenQuerySQLEx(tagWUXRECORD* record, int mode, const char* text, const std::vector<SqlValue>& params)
{
    return recordCall(record, "dbOpenQuerySQLEx", [&](Workspace* ws) { return openQuery(record, ws, mode, text, params); });
}

// Opens the record on the table's rows that match the key fields currently filled in it. With a
// key over Kunde and Ort, Kunde 7 and Ort empty, the condition is Kunde = ?1 alone; with both
// empty all rows are read.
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
            // Added before the marker is built, so the size is the marker's number and skipped
            // fields leave no gap: with the second of three fields empty, the others become ?1 and
            // ?2.
            params.push_back(v);
            where += std::string(where.empty() ? " WHERE " : " AND ") + qvx::quoteIdent(col.name) + " = ?" +
                     std::to_string(params.size());
        }
        std::vector<Row> rows = fetch(*b, "SELECT " + b->selectList + " FROM " + b->qtable + where + orderBy(keyTerms(*b, k, true), true), params);
        b->query = true;
        b->queryWritable = mode != 3;
        // The rowid comes first in each fetched row, so record column i lies at result place i +
        // 1, and place 0 maps to no field.
        b->queryRowid = 0;
        b->queryMap.assign(b->cols.size() + 1, -1);
        for (size_t i = 0; i < b->cols.size(); ++i) b->queryMap[i + 1] = static_cast<int>(i);
        b->queryRows = std::move(rows);
        record->binding = std::move(b);
        return true;
    });
}

// Limits which columns are loaded from now on; an empty list lifts the limit. The record must
// already be open.
BOOL dbSetIOFields(tagWUXRECORD* record, const std::vector<WORD>& fields)
{
    return recordCall(record, "dbSetIOFields", [&](Workspace*) {
        Binding& b = need(record);
        b.loadColumn.clear();
        ++b.loadVersion;
        if (fields.empty()) return true;
        b.loadColumn.assign(b.cols.size(), false);
        for (WORD id : fields) {
            int element = 0;
            int field = record->def->fieldIndex(id, &element);
            if (field < 0) throw DbError(DBERR_ARG, "Unbekanntes Feld " + std::to_string(id));
            // The field's own id selects all its elements, any other id only the element it
            // resolves to. If 20 is the field's id and 22 resolves to its element 2, then 20 turns
            // on every column of the field and 22 just one.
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
    // A WORD passed through the ellipsis arrives as int and must be read as one. The count must
    // not exceed the number of ids passed.
    for (int i = 0; i < count; ++i) fields.push_back(static_cast<WORD>(va_arg(ap, int)));
    va_end(ap);
    return dbSetIOFields(record, fields);
}
