// Running numbers kept in memory for a window's write transaction.

#include "db/kept_numbers.h"

#include <algorithm>

#include "db/backend.h"

namespace qvx::db {

// Looks numbers up by sequence name in one list and judges them by change counts stamped on each,
// compared with the connection's current ones. Pending numbers reach the sequence table in
// writeOut, while a stack of copies, one per open level, lets a rollback replace the whole list.
KeptNumbers::Number* KeptNumbers::find(std::string_view sequence)
{
    for (Number& n : numbers_)
        if (n.sequence.textView() == sequence) return &n;
    return nullptr;
}

// The pointer goes into the vector, so a keep that appends, or anything that erases or replaces
// numbers, can leave it dangling.
KeptNumbers::Number* KeptNumbers::valid(SqlBackend& c, std::string_view sequence)
{
    Number* n = find(sequence);
    if (!n || n->sequenceChanges != c.tableChanges(kSequenceTable) || n->tableChanges != c.tableChanges(n->table))
        return nullptr;
    return n;
}

void KeptNumbers::keep(SqlBackend& c, const std::string& table, const std::string& column, const SqlValue& sequence,
                       std::int64_t last, SqlStatement* writing)
{
    Number* n = find(sequence.textView());
    if (!n) n = &numbers_.emplace_back(Number{table, column, sequence});
    n->last = last;
    n->written = true;
    n->writing = writing;
    // Stamped after the caller's write, so that this write does not itself make the number
    // invalid.
    n->tableChanges = c.tableChanges(table);
    n->sequenceChanges = c.tableChanges(kSequenceTable);
}

void KeptNumbers::writeOut(SqlBackend& c)
{
    const bool pending = std::any_of(numbers_.begin(), numbers_.end(), [](const Number& n) { return !n.written; });
    if (!pending) return;
    // Taken before the loop because the writes raise the count themselves: if they take it from 7
    // to 9, numbers stamped 7 move to 9 and one stamped 5 is dropped.
    const std::uint64_t before = c.tableChanges(kSequenceTable);
    for (Number& n : numbers_) {
        if (n.written) continue;
        n.writing->bind(1, n.sequence);
        n.writing->bind(2, SqlValue(n.last));
        try {
            n.writing->step();
        } catch (...) {
            n.writing->reset();
            throw;
        }
        n.writing->reset();
        n.written = true;
    }
    // A number whose sequence table another statement changed meanwhile is
    // read again at its next take.
    const std::uint64_t after = c.tableChanges(kSequenceTable);
    std::erase_if(numbers_, [&](const Number& n) { return n.sequenceChanges != before; });
    for (Number& n : numbers_) n.sequenceChanges = after;
}

void KeptNumbers::beginLevel()
{
    std::vector<Number>& unwritten = levels_.emplace_back();
    // Copies, so later takes inside the level leave the note unchanged.
    for (const Number& n : numbers_)
        if (!n.written) unwritten.push_back(n);
}

void KeptNumbers::levelKept()
{
    // Only the innermost note goes; the numbers stay as they are now.
    if (!levels_.empty()) levels_.pop_back();
}

void KeptNumbers::levelRolledBack()
{
    // Without a level there is no earlier state to return to.
    if (levels_.empty()) {
        numbers_.clear();
        return;
    }
    // With their counts of then: valid again only where neither table
    // changed in between.
    numbers_ = std::move(levels_.back());
    levels_.pop_back();
}

}  // namespace qvx::db
