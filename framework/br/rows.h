#pragma once
// The rows of a browse list, read lazily: a row count and the rows around
// the positions that are shown, kept in a few blocks of recently used rows.
// Internal to framework/br.
//
// Without a row filter callback the rows (under the SQL condition of the
// list) are read by key around a window: paging, searching and going to
// either end read from a boundary row on (LIMIT, no OFFSET). The window's
// positions are counted from the end it was read from, or, after a search
// or a scroll bar's jump far from both ends (read from a key estimated for
// the position), estimated from the key and corrected to the true ones when
// the window reaches the first or last row (or, nearing an end without
// reaching it, by one count). The window holds rowids read from the key's
// index; a row is read whole and formatted when it is shown. With a callback
// every row is judged once, reading only the filter fields, which gives the
// positions of the rows that pass; the blocks then read those rows by their
// rowid.
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/db.h"

namespace qvx::br {

struct ListRow {
    std::int64_t rowid = 0;
    std::vector<std::string> texts;  // one per column of the list
    int level = 0;                   // depth in a tree list
    std::string key;                 // quick lists: the key's text
    bool formatted = false;          // texts made (the keyed window makes them when the row is shown)
};

class RowSource {
public:
    // reader receives the rows that are shown, scanner the rows that the
    // callback judges (and the rows a search finds); both open on the table.
    using Format = std::function<ListRow(tagWUXRECORD* reader, std::int64_t rowid)>;
    using Accept = std::function<int(tagWUXRECORD* scanner, std::int64_t rowid)>;

    static constexpr long kBlock = 50;
    static constexpr std::size_t kBlocksKept = 12;

    RowSource(tagWUXRECORD* reader, tagWUXRECORD* scanner) : m_reader(reader), m_scanner(scanner) {}

    // A new order, condition or callback: everything is read again.
    void configure(WORD key, DbRowFilter filter, Accept accept);
    // Rows held in memory instead (the rows of a query, read at once): the
    // loader gives them all, again after each invalidate.
    using Loader = std::function<std::vector<ListRow>()>;
    void setLoader(Loader loader);
    void setFormat(Format format) { m_format = std::move(format); }
    WORD key() const { return m_key; }
    const DbRowFilter& filter() const { return m_filter; }

    // Forgets counts, positions and rows (the table changed).
    void invalidate();
    // Forgets the rows' texts only (columns or masks changed).
    void invalidateTexts();

    // Rows in the list; -1 when the table cannot be read.
    long count();
    // The row at a position; null outside the list or on a failure. Without
    // texts the keyed window gives the row's rowid only (nothing formatted).
    const ListRow* row(long index, bool texts = true);
    // The position of the row, -1 when it is not in the list.
    long positionOf(std::int64_t rowid);
    // The position of the first row in the list at or after the row found
    // in the scanner (key order); count() when none follows.
    long positionAtOrAfter(std::int64_t rowid);
    // The same for the first row at or after the key's values in the
    // scanner's fields.
    long positionAtKey();
    // How often estimated positions were corrected so far, and by how much
    // all together: the rows held then moved by that much.
    std::uint64_t corrections() const { return corrections_; }
    long shifted() const { return shifted_; }
    // The position of a row held in memory now; -1 when it is not.
    long knownPosition(std::int64_t rowid) const;
    // Makes the texts of the keyed window's row at the position, when they
    // are not made yet, from a record that holds the row already.
    void formatFrom(long index, std::int64_t rowid, tagWUXRECORD* holding);

private:
    bool scanned();
    std::vector<ListRow> readBlock(long block);
    ListRow format(tagWUXRECORD* rec, std::int64_t rowid);
    // The keyed window (rows without a callback).
    ListRow* windowRow(long index);
    std::vector<ListRow> readFrom(std::int64_t rowid, long n, bool backward, bool including = false);
    const ListRow* formatted(ListRow& row);
    void fillFromEnd(bool backward);
    void extend(bool backward);
    void settle(bool backward);
    void correct(long shift);
    void jumpTo(long index);
    void trimAround(long index);
    long locate(std::int64_t rowid);
    long locateKey();
    std::vector<ListRow> readAtKey(long n, bool backward);
    long holdAround(tagWUXRECORD* read, std::vector<ListRow> before, std::vector<ListRow> after, long n);

    tagWUXRECORD* m_reader;
    tagWUXRECORD* m_scanner;
    WORD m_key = 0;
    DbRowFilter m_filter;
    Accept m_accept;
    Format m_format;

    long m_count = -1;
    bool m_scanDone = false;
    std::vector<std::int64_t> m_map;  // with a callback: the rowids that pass, in key order
    std::unordered_map<std::int64_t, long> m_mapIndex;

    Loader m_loader;
    bool m_loaded = false;
    std::vector<ListRow> m_memory;

    std::unordered_map<long, std::vector<ListRow>> m_blocks;
    std::list<long> m_recent;  // most recently used block first

    std::deque<ListRow> window_;  // rows in key order from position windowStart_
    long windowStart_ = 0;
    bool exact_ = false;
    std::uint64_t corrections_ = 0;
    long shifted_ = 0;
};

}  // namespace qvx::br
