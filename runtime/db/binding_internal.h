#pragma once
// What the files of records bound to tables (binding*.cpp) share: the
// record's binding, the guarded run of a record call, the SQL pieces of key
// order, reading rows and loading them into the record, and the few row
// operations one file does for another. Internal to those files; they throw
// DbError, which recordCall turns into a result and the window's error.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/binding.h"
#include "db/db.h"

namespace qvx::db {

// ------------------------------------------------------------ the binding

// The record's binding, or null when the record is not open.
Binding* bindingOf(tagWUXRECORD* rec);
// The record's binding; throws DBERR_OPEN when the record is not open.
Binding& need(tagWUXRECORD* rec);

// Runs a record call for the record's window: 1 when body returns true, 0
// when it returns false or throws (the failure kept for dbError).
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

// A table of the company or global database (a record of the caller's own
// dictionary counts as a company table).
bool tableRecord(const qvx::RecordDef& def);
std::shared_ptr<qvx::db::SqlBackend> databaseOf(Workspace* ws, const qvx::RecordDef& def);
// A binding of the record to the table; with ensure the table is created or
// widened to the definition, else read with the columns it has.
std::unique_ptr<Binding> tableBinding(Workspace* ws, tagWUXRECORD* rec, std::shared_ptr<qvx::db::SqlBackend> conn,
                                      const std::string& schema, const std::string& table, bool readOnly, bool ensure);

// ------------------------------------------------------------ SQL pieces

std::string mark(size_t n);

// One term of a key's order: a quoted column (or rowid) and its direction.
struct Term {
    std::string expr;
    bool desc;
};

// The terms of the key (none for key 0), with the rowid last when asked.
std::vector<Term> keyTerms(const Binding& b, const KeyColumns* k, bool withRowid);
std::string orderBy(const std::vector<Term>& terms, bool forward);
std::string boundCondition(const std::vector<Term>& terms, bool forward, bool strict, int first);

// The statement of a slot of Binding::statements: on first use the
// connection's kept statement of the text `text()` makes. Every use binds
// all its values and resets it afterwards (a failed step resets it too).
template <typename Text>
SqlStatement& keptStatement(Binding& b, SqlStatement*& slot, Text&& text)
{
    if (!slot) slot = &b.conn->cached(text());
    return *slot;
}

// Rows read through fetch, for dbRowsFetched.
extern std::atomic<std::uint64_t> g_rowsFetched;
// Runs a query of the binding's connection with the parameters ?1..?n and
// gives all its rows; the statement is reset before it returns.
std::vector<Row> fetch(Binding& b, const std::string& sql, const std::vector<SqlValue>& params);
std::vector<Row> fetch(SqlStatement& s, const std::vector<SqlValue>& params);
// Only the first column (a rowid) of each row of the binding's query.
// With first, every column of the first row as well.
void fetchRowIds(SqlStatement& query, const std::vector<SqlValue>& params, std::vector<std::int64_t>& into,
                 Row* first = nullptr);
// The same rows read into images after those they hold (the values of the
// row at position keepAt kept too).
void fetchImages(Binding& b, SqlStatement& query, const std::vector<SqlValue>& params, RowImages& into, size_t keepAt);
// The key's columns, null for key 0; throws DBERR_ARG for a key the table
// lacks.
const KeyColumns* keyOf(const Binding& b, std::uint16_t key);

// ------------------------------------------------------------ records

// Whether the column is read (dbSetIOFields).
inline bool loads(const Binding& b, size_t column) { return b.loadColumn.empty() || b.loadColumn[column]; }
// Puts the row into the record's fields.
void loadRow(tagWUXRECORD* rec, Binding& b, const Row& row);
// Keeps the row (rowid, values of the columns read) as the one last read
// or written while the record reads only some columns; nothing otherwise.
void keepReadRow(Binding& b, Row row);
void makeCurrent(Binding& b, Row row, std::uint16_t key);
// The row with that rowid is current; its values are read again when needed.
void makeCurrentId(Binding& b, std::int64_t rowid, std::uint16_t key);
// The row just stored or updated from the record, which now holds what the
// row holds, is current; its values are made from a copy of the record's row
// when needed (currentValues). For a record that reads only some columns it
// is also the row as last written (partValues).
void makeCurrentStored(Binding& b, const tagWUXRECORD* rec, std::int64_t rowid, std::uint16_t key);
// The row as last found or written while the record reads only some
// columns (Binding::partRow), made from the copy of the record's row where
// it was written; null when there is none. Only while loadColumn is as it
// was then (partVersion).
const Row* partValues(Binding& b);
// The values of the current row when they are known without a read ([0]
// the rowid, then every column), else null.
const Row* currentValues(Binding& b);
// The row's values of the key's columns.
std::vector<SqlValue> keyValues(const KeyColumns* k, const Row& row);
void requireTable(const Binding& b);
void requireWritable(const Binding& b);
// The row with that rowid as it is stored now; none when it is gone.
std::optional<Row> readRow(Binding& b, const SqlValue& rowid);
// The row with that rowid read straight into the record's fields and made
// current (its values are read again when stepping on from it needs them);
// false when it is gone.
bool loadRowById(tagWUXRECORD* rec, Binding& b, std::int64_t rowid, std::uint16_t key);
Row currentRow(Binding& b);

// ------------------------------------------------------------ row work of one file for another

// binding_locks.cpp: the record's own lock given up; DBERR_LOCKED when
// another holds the row's lock.
void unlockRow(Binding& b);
void refuseLockedRow(Binding& b, std::int64_t rowid);

// binding_navigation.cpp: the first row by the key's fields in the record
// (KeyOnly: found and made current, the record's fields left as they are).
enum class Find { Equal, GreaterEq, Greater, LessEq, Less, KeyOnly };
bool find(tagWUXRECORD* rec, Binding& b, Workspace* ws, std::uint16_t key, Find how);

// binding_changes.cpp: the row written from the record's fields.
bool updateRow(tagWUXRECORD* rec, Binding& b, Workspace* ws, std::int64_t rowid);

}  // namespace qvx::db
