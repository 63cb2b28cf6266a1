#pragma once
// What the database layer keeps on an open record: its table (or the rows of
// a query), the current row, rows read ahead for stepping, positions and a
// row lock. Internal to runtime/db.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "db/schema.h"
#include "db/workspace.h"

namespace qvx::db {

// A row as read: [0] the rowid, then one value per column.
using Row = std::vector<SqlValue>;

// Rows read straight into the layout of the record's row: per row its rowid
// and the bytes of its columns, converted once as they come from the
// statement (memo texts kept beside them). Handing a row to the record
// copies bytes; nothing is converted again and nothing is allocated per row.
class RowImages {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);
    // Reads the statement's rows (the rowid, then the columns); the values
    // of the row at position `keepAt` (npos: none) are kept as a Row as well.
    void read(SqlStatement& s, const std::vector<Column>& cols, size_t keepAt);
    void clear();
    size_t size() const { return rowids_.size(); }
    bool empty() const { return rowids_.empty(); }
    std::int64_t rowid(size_t i) const { return rowids_[i]; }
    // The bytes of one row, as the last read found them.
    size_t width() const { return width_; }
    // Puts row i into the record's columns that are read (loadColumn; empty:
    // all) and marks the record loaded.
    void load(tagWUXRECORD* rec, const std::vector<Column>& cols, const std::vector<bool>& loadColumn, size_t i) const;
    // The values of row i when they were kept, else only its rowid.
    Row take(size_t i);

private:
    template <class Statement>
    void readRows(Statement& s, const std::vector<Column>& cols, size_t keepAt);

    size_t width_ = 0;  // bytes of one row
    // The bytes of the columns other than memos as runs of adjacent columns:
    // a row loaded into every column is copied a run at a time.
    struct Run {
        size_t offset, bytes;
    };
    std::vector<Run> runs_;
    std::vector<std::uint8_t> bytes_;
    std::vector<std::int64_t> rowids_;
    std::vector<SqlValue> memos_;  // each row's memo columns, in column order
    size_t memoColumns_ = 0;
    Row kept_;
    size_t keptAt_ = 0;
};

class Binding : public RecordBinding {
public:
    ~Binding() override;

    std::shared_ptr<SqlBackend> conn;
    std::string schema = "main";
    std::string table;   // empty for a query over a record that is no table
    std::string qtable;  // quoted, with the schema when not main
    bool readOnly = false;
    bool temp = false;
    std::vector<Column> cols;
    std::vector<size_t> memoColumns;    // the positions of the memo columns
    std::vector<size_t> serialColumns;  // and of the running numbers
    // Whether fields of the definition are marked to be stamped with the
    // date of the last change (RecordStampLastChange): a write stamps them.
    bool stamped = false;
    std::vector<KeyColumns> keys;
    std::string selectList;  // rowid and the columns

    // The current row (also after it was deleted: stepping goes on from it).
    bool hasCurrent = false;
    bool currentDeleted = false;
    std::uint16_t currentKey = 0;
    Row current;
    // The row last stored, while it is current and its values were not
    // converted yet (current holds its rowid alone): the bytes of the
    // record's row and its memo texts in column order. A store binds the
    // record's fields without converting them; the values are made from
    // these only where the current row's values are needed
    // (currentValues).
    bool currentInImage = false;
    std::vector<std::uint8_t> storedImage;
    std::vector<SqlValue> storedMemos;

    // Rows read ahead in the order of one key; each handed-out row becomes
    // current (its values when the images kept them, else its rowid), its
    // rowid kept in aheadLast.
    RowImages ahead;
    size_t aheadNext = 0;
    std::int64_t aheadLast = 0;
    std::uint16_t aheadKey = 0;
    bool aheadForward = true;
    bool aheadEnd = false;  // nothing lies beyond the rows read ahead
    std::uint64_t aheadEpoch = 0;
    size_t aheadSize = 8;

    // The rows of a query (dbOpenQuerySQL, dbOpenQueryFilter).
    bool query = false;
    bool queryWritable = false;
    std::vector<Row> queryRows;  // as the result gives them
    std::vector<int> queryMap;   // result column -> column, -1 none
    int queryRowid = -1;         // result column of the rowid
    long queryPos = -1;

    std::vector<bool> loadColumn;  // empty: every column is read
    std::uint32_t loadVersion = 0;  // counts the changes of loadColumn

    // The row as last found, stored or updated while the record reads only
    // some columns: its rowid, then the values of the columns read while
    // loadVersion was partVersion (the others empty). An update of that row
    // compares with it. After a store or update partRow holds the rowid alone
    // and partInImage is set: the values are those of storedImage, made only
    // when an update of the same row needs them (partValues; loadColumn is
    // then as it was).
    Row partRow;
    std::uint32_t partVersion = 0;
    bool partInImage = false;

    // The key values of the last rows looked up by rowid for reading on
    // from them ([0] the rowid, then the key's values), with the key and the
    // read snapshot they were read in: a read of rows from a row and the
    // estimate of its position look it up once.
    struct KeptRow {
        std::uint64_t snapshot = 0;
        std::uint16_t key = 0;
        Row row;
    };
    KeptRow kept[2];
    size_t keptNext = 0;

    // The first key column of the first and last row of a list (the scale
    // of position estimates), kept while the file is unchanged.
    struct KeptEnds {
        std::uint16_t key = 0;
        std::string where;
        std::vector<SqlValue> params;
        std::uint64_t version = 0, epoch = 0;
        SqlValue first, last;
    };
    std::optional<KeptEnds> keptEnds;

    struct Position {
        std::int64_t rowid;
        std::uint16_t key;
    };
    std::map<DWORD, Position> positions;
    DWORD nextPosition = 1;

    // The keys whose index in the file refuses a second row with the same
    // values, read on first need (dbStoreNew).
    std::optional<std::vector<std::uint16_t>> refusingKeys;

    int lockFd = -1;
    std::int64_t lockedRowid = 0;

    // The statements of the record's own texts (store, update, delete, a
    // row by its rowid, finds by key), named here on first use: a row
    // written or found builds and looks up no SQL text. They are the
    // connection's kept statements (SqlBackend::cached), which live as long
    // as the connection the binding holds. An update's text names the
    // columns it writes: one statement per set of columns.
    struct KeptStatements {
        SqlStatement* insert = nullptr;
        std::vector<std::pair<std::vector<std::uint8_t>, SqlStatement*>> updates;  // 1: column written
        std::vector<std::uint8_t> written;  // the columns the update at hand writes
        // Every column an update may write, for loadColumn at everyWrittenVersion.
        std::vector<std::uint8_t> everyWritten;
        std::uint32_t everyWrittenVersion = 0;
        SqlStatement* remove = nullptr;
        SqlStatement* byRowid = nullptr;
        SqlStatement* rowidOnly = nullptr;       // whether the row is there
        SqlStatement* runningNumbers = nullptr;  // a row's running numbers
        // Taking the next running number: the sequence table made sure of,
        // and per running-number column its statement and sequence name.
        SqlStatement* sequenceTable = nullptr;
        struct NumberTaking {
            size_t column;
            SqlStatement* statement;  // takes the number, or reads what it comes from
            SqlStatement* writing;    // writes the number taken (company file)
            SqlValue sequence;
        };
        std::vector<NumberTaking> numberTaking;
        std::vector<std::pair<std::uint32_t, SqlStatement*>> finds;  // by key and kind of find
        std::uint32_t findVersion = 0;                               // loadColumn as the finds read it
        // A list's reads of rows, by key and kind of read (id) and the
        // filter's condition.
        struct ListRead {
            std::uint32_t id;
            std::string where;
            SqlStatement* statement;
        };
        std::vector<ListRead> listReads;
    };
    KeptStatements statements;
};

}  // namespace qvx::db
