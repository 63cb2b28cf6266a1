#pragma once
// QVXDb of the run time: the company database (*.ktr), the global database
// (Global.qvx in the data folder), records bound to their tables, SQL in the
// Jet dialect, transactions, backup, reorganisation and the database
// protocol. Built on SQLite, and on PostgreSQL for companies on a database
// server; nothing else in the tree calls either.
//
// State is kept per top-level window (the main window passed, or the main
// window of a record): its open company, its transaction, its last error and
// its protocol switch. A process holds one connection per database file,
// shared by all windows and records that use the file.
//
// Results: nonzero on success or when a row was loaded, 0 on failure; the
// reason is then kept for dbError / dbErrorState (numbers below). Nothing is
// left half-written: every change runs inside the window's transaction or,
// without one, as one statement.
//
// Open modes: 3 read only; 1 read and write; 2 a temporary table (only for
// the connection, emptied at opening, dropped at closing); 5 and 6 open for
// reading and writing like 1.
//
// Keys: a key is named by the field id of a field that is a key by itself or
// by an index id 0x8400 + n; 0 names no key (the order of storing, or the
// rows of a query). Composite keys have up to five segments.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/errors.h"
#include "db/value.h"
#include "win/types.h"
#include "wux/record.h"

// ------------------------------------------------------ databases

// Opens the global database Global.qvx of the data folder (the host's
// answer, GetDataPath), creating it on the first start. The further
// arguments are kept for callers that pass cache sizes; SQLite needs none.
BOOL dbInit(HWND mainWindow, int = 0, int = 0, int = 0);
// Rolls back an open transaction, closes the window's company and forgets
// the window's state.
BOOL dbExit(HWND mainWindow);
// Opens the company file for the window (it must exist); null or "" closes
// the window's company.
BOOL dbOpenMandant(HWND mainWindow, const char* path);
// Creates a new, empty company file (it must not exist yet) and opens it as
// dbOpenMandant does; its tables are made from the dictionary as records
// open them.
BOOL dbCreateMandant(HWND mainWindow, const char* path);
// Shared use of the company, with every committed change in the company
// file itself (so that the file can be copied); exclusive use refuses other
// workstations until dbReOpenNormal and fails while another holds it.
BOOL dbReOpenNormal(HWND mainWindow);
BOOL dbReOpenExclusive(HWND mainWindow);
// Replaces the content of the company file by that of the backup file.
BOOL dbRestoreMandant(HWND mainWindow, const char* companyPath, const char* backupPath);
// The tables of the open company (not counting the layer's own).
int dbGetMandTableDefsCount(HWND mainWindow);
BOOL dbGetMandTableName(HWND mainWindow, int index, char* buffer, size_t size = 260);

// ------------------------------------------------------ transactions

// Begins a transaction of the window, or a nested level within it. The
// outermost level is a transaction of every database the window uses;
// inner levels are savepoints, durable only with the outermost commit.
BOOL dbBeginTrans(HWND mainWindow);
// Commits the innermost level (flag: 0).
BOOL dbEndTrans(HWND mainWindow, int flag = 0);
// Rolls the innermost level back.
BOOL dbAbortTrans(HWND mainWindow);
// Rolls back every level still open (a command that stopped half-way);
// the number of levels rolled back.
int dbAbortAllTrans(HWND mainWindow);
// The number of levels of the window's transaction begun and not ended
// (0: none).
int dbTransLevel(HWND mainWindow);

// Changes a caller keeps in memory for the window's transaction and writes
// only before its own level ends: told after each level of the transaction
// ended, whether it was kept (released or committed) or rolled back, so that
// it can drop what it noted inside a level rolled back.
class DbTransWatcher {
public:
    virtual void levelEnded(int level, bool kept) = 0;

protected:
    ~DbTransWatcher() = default;
};
// Watchers are told in the order they were added; a watcher is removed
// before it goes away.
BOOL dbAddTransWatcher(HWND mainWindow, DbTransWatcher* watcher);
void dbRemoveTransWatcher(HWND mainWindow, DbTransWatcher* watcher);

// ------------------------------------------------------ SQL (Jet dialect)

// Runs an action query on the window's company (or, when every table it
// names is one of the global database, on that). Values go in as "?" and
// params, never into the text.
BOOL dbCommandSQL(HWND mainWindow, const char* text);
BOOL dbCommandSQL(HWND mainWindow, const char* text, const std::vector<qvx::SqlValue>& params);
// The first column of the first row as a whole number (rounded); 0 when the
// query gives no row or fails (dbError tells them apart). 64 bits: sums of
// amounts in ten-thousandths do not overflow.
long dbGetNumberFromSQL(HWND mainWindow, const char* text);
long dbGetNumberFromSQL(HWND mainWindow, const char* text, const std::vector<qvx::SqlValue>& params);
// Translates the Jet text and prepares it on the databases of the window
// without changing them (a text of several statements runs inside a
// savepoint that is rolled back): a wrong table or column name fails here.
// Parameters count as nulls. On failure *error (may be null) says why.
BOOL dbCheckSQL(HWND mainWindow, const char* text, std::string* error = nullptr);
// The same with the failure told apart: 0 on failure, else 1 and *out
// (null when the query gives no row or a null value: *out = 0, result 1).
BOOL dbGetNumberFromSQLEx(HWND mainWindow, const char* text, const std::vector<qvx::SqlValue>& params,
                          std::int64_t* out);

namespace qvx {
namespace db {
class SqlStatement;
}
// A row of dbEachRowSQL while the statement stands on it: the result's
// columns by position (from 0), read without a copy (a text lives until the
// next row) and converted as a record's field of that kind would be; a null
// reads as 0, "" or no date.
class DbRow {
public:
    explicit DbRow(const db::SqlStatement& statement) : s_(statement) {}
    // Whole numbers, yes/no, money in ten-thousandths, periods.
    std::int64_t integer(int column) const;
    std::string_view text(int column) const;
    // A character field: the number stored, or the first byte of a text.
    char character(int column) const;
    // A date field (stored as its Julian day).
    tagKDATE date(int column) const;

private:
    const db::SqlStatement& s_;
};
}  // namespace qvx

// Runs a SELECT on the window's databases (chosen as for dbCommandSQL) and
// calls `row` on each row as the statement steps, until it returns false.
// Nothing is kept: the reader of a large result that takes its values by
// column position, without a record in between. 0 when the query fails.
BOOL dbEachRowSQL(HWND mainWindow, const char* text, const std::vector<qvx::SqlValue>& params,
                  const std::function<bool(const qvx::DbRow&)>& row);

namespace qvx {
// An action query run again and again with new values, as dbCommandSQL runs
// it (on the database chosen for the text, inside the window's
// transaction), but translated and prepared once, at the first run: for the
// loop that stores a row per record of a long run.
class DbCommand {
public:
    DbCommand(HWND mainWindow, const char* text);
    ~DbCommand();
    DbCommand(const DbCommand&) = delete;
    DbCommand& operator=(const DbCommand&) = delete;
    // Runs the query with the values of its parameters in order; 0 when it
    // fails (dbError tells why).
    BOOL run(const std::vector<SqlValue>& values);
    // Runs it once per row of values: the rows' values one after the other,
    // as many as the parameters for each. An INSERT of one row of parameters
    // stores up to kRowsAtOnce rows through one statement. 0 when it fails, as
    // run() for each row would: the rows before may be stored.
    BOOL runRows(const std::vector<SqlValue>& values);
    static constexpr int kRowsAtOnce = 64;

private:
    BOOL execute(const std::vector<SqlValue>& values, bool oneRow);
    struct Prepared;
    HWND main_;
    const char* text_;
    std::unique_ptr<Prepared> prepared_;
};
}  // namespace qvx

// A stored query (a view of the company database) under the name base + a
// number not yet taken; the name goes to out (size bytes). The text is a
// SELECT in the Jet dialect without parameters.
BOOL dbCreateUniqueQueryDef(HWND mainWindow, const char* base, const char* text, char* out, size_t size = 64);
BOOL dbDeleteQueryDef(HWND mainWindow, const char* name);

// ------------------------------------------------------ backup, reorganisation

// Copies the open company, consistent while it is in use, to target (null:
// the folder "Backup" of the data folder, file name = company file name with
// "_yyyymmdd-hhmmss"). Not while a transaction is open. The copy is written
// under a scratch name, checked and renamed to target only when whole: an
// interrupted backup leaves target (an older backup) as it was. A company
// on a database server is backed up as a database file of the same shape
// (its tables, indexes and rows), which restores into a company of either
// kind, named after the company file that names the server. A backup into
// the folder "Backup" saves the global database there too
// ("Global_yyyymmdd-hhmmss.qvx"). written, when given, receives the path of
// the company's backup.
BOOL DatenSicherung(HWND mainWindow, const char* target = nullptr, std::string* written = nullptr);
// Replaces the open company by a backup (null: the newest whole backup of
// this company in the folder "Backup" of the data folder; damaged ones are
// passed over, and none found fails with DBERR_NOTFOUND). A checked copy of
// the backup is restored in one transaction, so a failure leaves the
// company as it was.
BOOL DatenSicherungEinspielen(HWND mainWindow, const char* source = nullptr);
// Replaces a database file that cannot be used and is not open in the
// process (a damaged global database at the start) by the newest whole
// backup of that name in the folder "Backup" of the data folder
// ("Global_yyyymmdd-hhmmss.qvx" for Global.qvx); damaged backups are passed
// over. The file replaced is not deleted: it and its journal are renamed
// to "<file>.beschaedigt-yyyymmdd-hhmmss". No whole backup: DBERR_NOTFOUND,
// and the file stays as it was.
BOOL dbRestoreFileFromBackup(HWND mainWindow, const char* path);
// Checks and compacts a database file: 0 when done, else the error number.
// count1 gets the number of tables, count2 the number of rows.
int dbReorg(HWND mainWindow, const char* path, long* count1, long* count2);

// ------------------------------------------------------ errors

// The number of the window's last failure, which is then forgotten.
int dbError(HWND mainWindow);
// The number of the last failure (kept) and the name of the failed call.
int dbErrorState(HWND mainWindow, char* function = nullptr, size_t size = 0);
// Shows the last failure in a message box; 0 when there was none.
BOOL dbDisplayErrorState(HWND mainWindow);
// The account of the last failure (kept), "" when there was none.
std::string dbErrorMessage(HWND mainWindow);

// ------------------------------------------------------ protocol

// Switches the protocol of changes for the window: while on, every store,
// update and delete through a record of the company writes one line into
// the protocol file beside the company file (its extension replaced by
// ".Log").
BOOL SetProtoOn(HWND mainWindow, BOOL on);
// Writes one line of text into the protocol file (also while switched off,
// so that switching on and off is recorded).
BOOL ProtoWriteString(HWND mainWindow, const char* text);

// ------------------------------------------------------ records

tagWUXRECORD* dbCreateOpenRecord(HWND mainWindow, HINSTANCE instance, const char* table, int mode);
// Closes (when bound) and destroys the record.
BOOL dbCloseDestroyRecord(tagWUXRECORD* record);
// Binds a record to its table ('*' and '$' the company, no mark the global
// database); the table is created, or extended by missing columns, to the
// record's definition.
BOOL dbOpenRecord(tagWUXRECORD* record, int mode);
// Binds it to the table in another company file; read only (mode 3) neither
// creates nor changes the table.
BOOL dbOpenRecordEx(tagWUXRECORD* record, const char* path, int mode);
// An empty temporary table of the record's fields.
BOOL dbOpenTempRecord(tagWUXRECORD* record, int mode = 2);
BOOL dbCloseRecord(tagWUXRECORD* record);
// Deletes every row of the table.
BOOL dbReset(tagWUXRECORD* record);

// Set the key fields, then: the row with that key (loaded), the first at or
// after, after, at or before, before it in key order.
BOOL dbFind(tagWUXRECORD* record, WORD key);
BOOL dbFindGreaterEq(tagWUXRECORD* record, WORD key);
BOOL dbFindGreater(tagWUXRECORD* record, WORD key);
BOOL dbFindLessEq(tagWUXRECORD* record, WORD key);
BOOL dbFindLess(tagWUXRECORD* record, WORD key);
// Whether the row with the record's key exists; it becomes the current row
// (for dbUpdate) without changing the record's values.
BOOL dbKeyFind(tagWUXRECORD* record, WORD key);

// Step in key order; 0 at the end (the current row stays).
BOOL dbGetFirst(tagWUXRECORD* record, WORD key);
BOOL dbGetNext(tagWUXRECORD* record, WORD key);
BOOL dbGetPrev(tagWUXRECORD* record, WORD key);
BOOL dbGetLast(tagWUXRECORD* record, WORD key);
// Reads the current row again.
BOOL dbGetCur(tagWUXRECORD* record, WORD key);
// Rows of the table, or of the query the record is open on; -1 on failure.
long dbGetRecordCount(tagWUXRECORD* record);

// Positions: dbSavePos gives a handle of the current row (and key) that
// dbRestorePos returns to without reading the row, and then frees.
// dbGetPos gives a handle that dbSetPos reads the row of and dbUpdatePos
// writes the record into, until dbFreePos frees it. Handles stay valid
// across stores and deletes of other rows; 0 is no handle.
DWORD dbSavePos(tagWUXRECORD* record);
BOOL dbRestorePos(tagWUXRECORD* record, DWORD position);
DWORD dbGetPos(tagWUXRECORD* record);
BOOL dbSetPos(tagWUXRECORD* record, DWORD position);
BOOL dbUpdatePos(tagWUXRECORD* record, WORD key, DWORD position);
BOOL dbFreePos(tagWUXRECORD* record, DWORD position);

// Inserts the record as a new row, which becomes the current row; an empty
// running number (type 5) is assigned and written into the record. A row
// with the same value of a unique key is refused (DBERR_DUPLICATE).
BOOL dbStore(tagWUXRECORD* record, WORD key);
// Writes the next numbers of their columns into the record's empty running
// numbers without storing the row, for a store later in the transaction
// (dbStore keeps numbers given). The numbers count as given from now on:
// only a rollback of the transaction gives them back. Not on a temporary
// table.
BOOL dbTakeNumbers(tagWUXRECORD* record);
// Stores the record as a new row only when no row holds the same values of
// the key, also where the key's index admits duplicates (rows that broke the
// key when its index was made); else FALSE with DBERR_DUPLICATE. Where the
// index of a company file refuses duplicates the insert alone tells.
BOOL dbStoreNew(tagWUXRECORD* record, WORD key);
BOOL dbStoreEx(tagWUXRECORD* record, WORD key = 0);
// Writes the record into the current row.
BOOL dbUpdate(tagWUXRECORD* record, WORD key);
// Writes the record into the row with the rowid (dbGetRowId), without
// finding it first: as dbUpdate, the row then the current row. For a row
// read in the same transaction, whose rowid cannot have changed; FALSE with
// DBERR_NOTFOUND when no row has it.
BOOL dbUpdateRowId(tagWUXRECORD* record, WORD key, std::int64_t rowid);
// A count that grows with every row of the record's table that the record's
// database connection inserts, updates or deletes, through any record or
// SQL text of the process: equal counts mean that no row of the table
// changed in between (a table emptied whole, or dropped, counts nothing:
// its rows are not found by their rowids afterwards). 0 where the database
// does not count (a server) and for a record that is not open.
std::uint64_t dbTableChanges(tagWUXRECORD* record);
// What a caller keeps of rows of a table beyond the transaction that read
// or wrote them is what the rows hold while the table's stamp stays the
// same: equal stamps mean that no row of the table was inserted, updated or
// deleted in between, neither by the connection (dbTableChanges) nor by
// another one (SQLite's data_version), and that no change of the schema, no
// VACUUM and no restore into the file gave rows other rowids. A table
// emptied whole is not seen (its rows are then not found by their rowids).
// A stamp taken in a transaction that did not commit says nothing.
struct DbTableStamp {
    std::uint64_t connection = 0;  // the process's number of the connection
    std::uint64_t dataVersion = 0;
    std::uint64_t schemaVersion = 0;
    std::uint64_t changes = 0;  // dbTableChanges
    std::string table;
    bool operator==(const DbTableStamp&) const = default;
};
// The stamp of the record's table in the database file itself, taken in a
// write transaction of its connection (which holds the file's write lock,
// so that no other connection can commit meanwhile); none on a server, for
// a temporary or attached table, outside such a transaction or on failure.
std::optional<DbTableStamp> dbTableStamp(tagWUXRECORD* record);
// The stamp of the record's table taken outside a transaction, before rows
// of it are read that a later write transaction of the connection takes as
// they were read: equal to that transaction's dbTableStamp only when no row
// of the table changed since this stamp (a read after it sees no older rows
// than the stamp's). None where dbTableStamp gives none, and inside a
// transaction of the connection.
std::optional<DbTableStamp> dbTableStampBeforeRead(tagWUXRECORD* record);
// Deletes the row with the record's key / the current row; the next
// dbGetNext reads the row after it.
BOOL dbDelete(tagWUXRECORD* record, WORD key);
BOOL dbDeleteCurr(tagWUXRECORD* record, WORD key = 0);
// Locks the current row against changes and locks through other records,
// windows and workstations, trying `wait` times 10 ms; released by dbUpdate,
// dbUnlock or closing. Inside a transaction (which holds the database's
// write lock) it does not wait: a row locked by another fails at once, and
// the caller repeats the transaction; a lock released inside a transaction
// is held until the transaction ends.
BOOL dbLock(tagWUXRECORD* record, int wait);
BOOL dbUnlock(tagWUXRECORD* record);

// ------------------------------------------------------ queries on records

// Binds the record to the rows of a SELECT (mode 3 read, 1 read and write:
// a SELECT over the record's own table can then be updated and deleted row
// by row). Result columns go to the fields of the same name (vector element
// k of field F is the column F_k). The rows are read at once.
BOOL dbOpenQuerySQL(tagWUXRECORD* record, int mode, const char* text);
BOOL dbOpenQuerySQL(tagWUXRECORD* record, int mode, const char* text, const std::vector<qvx::SqlValue>& params);
// The parameter form under its own name.
BOOL dbOpenQuerySQLEx(tagWUXRECORD* record, int mode, const char* text, const std::vector<qvx::SqlValue>& params);
// Reads the rows of a SELECT once from the first to the last: each row is
// put into the record's fields of the same name (those of dbSetIOFields when
// the record is open) as the statement steps, and `row` is called; false
// from it stops the reading. No row is kept, and the record's binding (open
// or not) is left as it was: the reader that goes through a large result
// once, without navigating in it.
BOOL dbReadQuerySQL(tagWUXRECORD* record, const char* text, const std::vector<qvx::SqlValue>& params,
                    const std::function<bool()>& row);
// The rows of the record's table in the order of key whose key fields equal
// the record's values; a key field that is empty in the record imposes no
// condition.
BOOL dbOpenQueryFilter(tagWUXRECORD* record, int mode, WORD key);
BOOL dbStepFirst(tagWUXRECORD* record);
BOOL dbStepNext(tagWUXRECORD* record);
BOOL dbStepPrev(tagWUXRECORD* record);
BOOL dbStepLast(tagWUXRECORD* record);
// Only these fields are read from the rows from now on (count 0: all).
BOOL dbSetIOFields(tagWUXRECORD* record, int count, ...);
BOOL dbSetIOFields(tagWUXRECORD* record, const std::vector<WORD>& fields);

// ------------------------------------------------------ standard table files

// Reads the rows of a standard table file into the record's table (rows
// with an existing key of `key` are updated, the others stored), all or
// nothing; writes the table's rows in the order of `key`. The file is
// folder/name (name empty: folder is the file). Format: docs/architecture.md.
BOOL dbImport(const char* folder, const char* name, tagWUXRECORD* record, WORD key);
BOOL dbExport(const char* folder, const char* name, tagWUXRECORD* record, WORD key);

namespace qvx {

namespace db {
class SqlBackend;
}

// ------------------------------------------------------ companies on a database server

// A database on a server: where it is and as whom to log in. host is a host
// name or the folder of the server's Unix socket; empty fields take libpq's
// defaults (PGHOST, PGPORT, PGUSER, ...). It never holds a password.
struct DbServerName {
    std::string host, port, database, user;
};

// Asked for the password of a server database when the server wants one and
// the user's ~/.pgpass (or $PGPASSFILE) has none; nullopt cancels the
// opening. The password goes to the server and is then cleared: it is never
// stored, logged or part of a message.
using DbPasswordPrompt = std::function<std::optional<std::string>(const DbServerName&)>;
// The prompt companies on a server are opened with (none: a server that
// wants a password refuses the opening with its reason).
void dbSetPasswordPrompt(DbPasswordPrompt prompt);

// Makes a company on a database server from a company file made on this
// machine (`from`, e.g. the set-up's new company): copies its tables and rows
// into the server database, which must hold no tables yet (else
// DBERR_DUPLICATE), and writes the company file `path` that names it (an
// existing file is replaced). All or nothing: on failure the server database
// holds nothing of it and `path` is as it was.
BOOL dbCreateServerMandant(HWND mainWindow, const char* path, const DbServerName& server, const char* from);

// ------------------------------------------------------ windows of rows

// Lists that show a large table a window at a time read it through these
// calls: rows in the order of a key (0: the order of storing), restricted by
// an optional condition in the Jet dialect that names only columns of the
// record's own table, with its values bound to its "?" marks. A record open
// on a query is refused. The record receives each row read and keeps the
// last one as its current row.
struct DbRowFilter {
    std::string condition;  // what follows WHERE; empty: every row
    std::vector<SqlValue> params;
};
// Whether the filter can be used on the record's table; the reason when not.
BOOL dbCheckRowFilter(tagWUXRECORD* record, const DbRowFilter& filter, std::string* error = nullptr);
// The rows that pass the filter; -1 on failure.
long dbRowCount(tagWUXRECORD* record, const DbRowFilter& filter);
// Up to count rows from position first (0: the first row in key order;
// backward: the last row, and rows come in falling key order). visit gets
// each row's rowid while the record holds the row; false stops. The number
// of rows visited, -1 on failure.
long dbReadRows(tagWUXRECORD* record, WORD key, const DbRowFilter& filter, long first, long count, bool backward,
                const std::function<bool(std::int64_t rowid)>& visit);
// The same for the rows after (backward: before) the row with that rowid,
// which need not pass the filter; rowid 0 starts at the first (last) row.
long dbReadRowsFrom(tagWUXRECORD* record, WORD key, const DbRowFilter& filter, std::int64_t rowid, long count,
                    bool backward, const std::function<bool(std::int64_t rowid)>& visit);
// Only the rowids of those rows, read from the key's index where the filter
// allows (no row is fetched): the record is left as it is. With including
// the row itself comes first when it passes the filter. -1 on failure.
long dbReadRowIdsFrom(tagWUXRECORD* record, WORD key, const DbRowFilter& filter, std::int64_t rowid, long count,
                      bool backward, std::vector<std::int64_t>& rowids, bool including = false);
// The same from the key's values in the record's fields: the rows at or
// after them (backward: before them), as dbFindGreaterEq and dbFindLess
// compare. -1 on failure.
long dbReadRowIdsAtKey(tagWUXRECORD* record, WORD key, const DbRowFilter& filter, long count, bool backward,
                       std::vector<std::int64_t>& rowids);
// The number of rows passing the filter that come before the row in key
// order (its position when it passes itself); -1 on failure.
long dbRowPosition(tagWUXRECORD* record, WORD key, const DbRowFilter& filter, std::int64_t rowid);
// A cheap estimate of dbRowPosition for a list of count rows: the row's
// first key value placed between those of the first and the last row (three
// rows read; inside a DbReadScope the ends are kept for the next estimate
// until the file changes). Exact for evenly spread keys; -1 on failure.
long dbRowPositionEstimate(tagWUXRECORD* record, WORD key, const DbRowFilter& filter, std::int64_t rowid, long count);
// Up to count rows in key order from the place a fraction (0 to 1) of the
// way from the first to the last row, as the first key column estimates it
// (a scroll bar's jump); two rows read besides. -1 on failure.
long dbReadRowsNear(tagWUXRECORD* record, WORD key, const DbRowFilter& filter, double fraction, long count,
                    const std::function<bool(std::int64_t rowid)>& visit);
// Whether the record is open on a table (not on a query, not closed).
BOOL dbRecordIsOpen(const tagWUXRECORD* record);
// The rowid of the record's current row; 0 when it has none.
std::int64_t dbGetRowId(tagWUXRECORD* record);
// Loads the row with the rowid as the record's current row (key: the key to
// step on from it).
BOOL dbFindRowId(tagWUXRECORD* record, WORD key, std::int64_t rowid);
// The value of a field (an element id for one element of a vector) in the
// form its column stores it, for comparing a column with it in a filter;
// null for an unknown field.
SqlValue dbFieldSqlValue(const tagWUXRECORD* record, WORD field);
// Rows read from the databases by this process so far (counts excluded),
// for measuring how much a caller reads.
std::uint64_t dbRowsFetched();

// Several reads of the record's database in one read transaction while the
// scope lives: one snapshot, and the file's read lock taken once instead of
// once per read. Nothing inside the window's transaction; a write or a
// transaction begun meanwhile ends it first. For a burst of reads, never
// around code that waits for the user.
class DbReadScope {
public:
    explicit DbReadScope(tagWUXRECORD* record);
    // The same for the window's company database, which the SQL texts of
    // dbEachRowSQL and the like read for the company's tables.
    explicit DbReadScope(HWND mainWindow);
    ~DbReadScope();
    DbReadScope(const DbReadScope&) = delete;
    DbReadScope& operator=(const DbReadScope&) = delete;
    // Whether the scope's read transaction still holds: false when none
    // was begun (the database server, inside the window's transaction) or a
    // write or transaction of this process ended it meanwhile.
    bool holds() const;

private:
    std::shared_ptr<db::SqlBackend> conn_;
    std::uint64_t snapshot_ = 0;
};

// ------------------------------------------------------ looking at a file before use

// What a database file is, told before it is used: usable; missing; no
// SQLite database at all; a database of another program (another
// application id, or tables without requiredTable, which every database of
// this kind holds once set up); damaged (it cannot be read, or SQLite's
// quick_check fails, which reads the whole file); or one the process may not
// write: the file or its folder lacks write permission (for root too: a
// file without any write bit counts as read-only). A read-only file is not
// opened, so nothing is left beside it.
enum class DbFileState { Usable, Missing, NotADatabase, Foreign, Damaged, ReadOnly };
DbFileState dbCheckFile(const std::string& path, const std::string& requiredTable);
// Whether a database file (of SQLite's format) or its folder may not be
// written: such a file opens for reading only.
bool dbFileReadOnly(const std::string& file);

// ------------------------------------------------------ waiting for others

// A write that finds the database in another workstation's transaction, and
// on a server a posting waiting for another's running number, waits up to
// 60 s for it, and then fails with DBERR_LOCKED. While it waits,
// the hook installed here (none: nothing is shown) is called about every
// 100 ms with the milliseconds waited so far; a view can show a wait
// indication on the first call and remove it when its event loop runs again.
void dbSetBusyHook(std::function<void(int waitedMs)> hook);

// Sets how long such a wait lasts before it fails (0: the usual 60 s).
void dbSetBusyWaitLimit(int ms);

// The one-byte mask with which every byte of a protocol line (up to its
// line feed) is scrambled.
inline constexpr unsigned char kProtoXorMask = 0xF2;
// A line of the protocol file without its line feed, unscrambled: date,
// time, record, action, participant and fields, separated by tabs.
std::string ProtoDecodeLine(std::string_view scrambled);

}  // namespace qvx
