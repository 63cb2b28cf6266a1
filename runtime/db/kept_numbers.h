#pragma once
// Running numbers a connection gave inside a window's write transaction on
// a database file, kept in memory: the next number of a column is one above
// the last one kept, without reading the sequence table and the table's
// highest number, and the sequence table gets the last number once, before
// the transaction commits. A level of the window's transaction (a savepoint)
// notes the numbers not yet written when it begins; rolled back, the sequence
// table is as the level found it, and those numbers are kept again as they
// were, still to be written (a number given before the level stays given).
// The transaction holds the file's write lock from its start: no other
// workstation takes a number until the commit, which carries the numbers.
//
// What is kept is valid only while the connection alone changed the table
// and the sequence table as the numbers left them (their counts of changed
// rows, SqlBackend::tableChanges, which also count changes rolled back
// since); a number no longer valid still counts as given (the next take
// gives one above it). A number taken inside a level that is rolled back
// dies with the work it was taken for, as it does when the sequence table's
// row rolls back; the end of the transaction forgets every number. Internal
// to runtime/db.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/value.h"

namespace qvx::db {

class SqlBackend;
class SqlStatement;

// The layer's table of the last number given per table and column.
inline constexpr char kSequenceTable[] = "_qvx_sequence";

class KeptNumbers {
public:
    struct Number {
        std::string table, column;
        SqlValue sequence;  // the sequence table's name of the number: table.column
        std::int64_t last = 0;
        bool written = true;  // whether the sequence table holds `last`
        // The counts of changed rows of the table and the sequence table
        // the number is valid for.
        std::uint64_t tableChanges = 0, sequenceChanges = 0;
        SqlStatement* writing = nullptr;  // binds the sequence (1) and the number (2)
    };

    // The number kept under the sequence name, if it is still valid: nobody
    // but its own takes changed the table or the sequence table since.
    Number* valid(SqlBackend& c, std::string_view sequence);
    // The number kept under the sequence name, valid or not; null when none.
    Number* find(std::string_view sequence);
    // Keeps `last` as written to the sequence table by `writing` just now.
    void keep(SqlBackend& c, const std::string& table, const std::string& column, const SqlValue& sequence,
              std::int64_t last, SqlStatement* writing);
    // The connection changed rows of the table from `before` to `after`
    // changes in a way that leaves each kept number of the column (see
    // `raises`) the highest given: an update or delete, or an insert of
    // numbers given. raises(column, last): whether the rows written hold a
    // number of that column above `last`.
    template <typename Raises>
    void carry(std::string_view table, std::uint64_t before, std::uint64_t after, Raises&& raises);
    // Writes every number kept and not yet written into the sequence table.
    // Throws DbError.
    void writeOut(SqlBackend& c);
    // Forgets the numbers kept (not what the levels noted).
    void forget() { numbers_.clear(); }
    // A level of the window's transaction begins / is kept (released) / is
    // rolled back (the numbers it found unwritten are kept again).
    void beginLevel();
    void levelKept();
    void levelRolledBack();
    // The transaction ended: nothing kept, no level.
    void clear()
    {
        numbers_.clear();
        levels_.clear();
    }
    // Whether a number of the table is kept.
    bool holds(std::string_view table) const
    {
        for (const Number& n : numbers_)
            if (n.table == table) return true;
        return false;
    }
    bool empty() const { return numbers_.empty(); }

private:
    std::vector<Number> numbers_;
    // Per level begun, the numbers it found not yet written.
    std::vector<std::vector<Number>> levels_;
};

template <typename Raises>
void KeptNumbers::carry(std::string_view table, std::uint64_t before, std::uint64_t after, Raises&& raises)
{
    for (Number& n : numbers_)
        if (n.table == table && n.tableChanges == before && !raises(n.column, n.last)) n.tableChanges = after;
}

}  // namespace qvx::db
