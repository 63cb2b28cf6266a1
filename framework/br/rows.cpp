// Lazy rows of a browse list.
#include "br/rows.h"

#include <algorithm>
#include <iterator>

#include "br/br.h"

namespace qvx::br {

namespace {

constexpr long kScanChunk = 512;
constexpr long kWindowMax = RowSource::kBlock * static_cast<long>(RowSource::kBlocksKept);
// A search reads this many rows before and from the row it finds: a page
// around it, and enough to tell a place near either end, where positions are
// taken as they are instead of estimated.
constexpr long kSearchBefore = 10;
constexpr long kSearchAfter = 25;

// Rows of rowids read forward or backward, in key order.
std::vector<ListRow> keyOrdered(const std::vector<std::int64_t>& ids, bool backward)
{
    std::vector<ListRow> rows(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) rows[i].rowid = ids[i];
    if (backward) std::reverse(rows.begin(), rows.end());
    return rows;
}

}  // namespace

void RowSource::configure(WORD key, DbRowFilter filter, Accept accept)
{
    m_key = key;
    m_filter = std::move(filter);
    m_accept = std::move(accept);
    invalidate();
}

void RowSource::setLoader(Loader loader)
{
    m_loader = std::move(loader);
    invalidate();
}

void RowSource::invalidate()
{
    window_.clear();
    m_count = -1;
    m_scanDone = false;
    m_map.clear();
    m_mapIndex.clear();
    invalidateTexts();
}

void RowSource::invalidateTexts()
{
    m_loaded = false;
    m_memory.clear();
    m_blocks.clear();
    m_recent.clear();
    // The window is read again from its first row on, at the same positions;
    // when that row went or moved, from the nearer end or an estimate later.
    if (window_.empty()) return;
    const std::int64_t first = window_.front().rowid;
    const std::vector<ListRow> before = readFrom(first, 1, true);
    const std::vector<ListRow> rows = readFrom(before.empty() ? 0 : before.front().rowid, static_cast<long>(window_.size()), false);
    if (rows.empty() || rows.front().rowid != first) {
        window_.clear();
        return;
    }
    window_.assign(rows.begin(), rows.end());
}

// Judges every row once, reading the filter fields only (the scanner's
// input fields), and keeps the rowids that pass in key order.
bool RowSource::scanned()
{
    if (m_scanDone) return true;
    m_map.clear();
    m_mapIndex.clear();
    std::int64_t last = 0;
    bool stop = false;
    while (!stop) {
        long seen = 0;
        long n = dbReadRowsFrom(m_scanner, m_key, m_filter, last, kScanChunk, false, [&](std::int64_t rowid) {
            ++seen;
            last = rowid;
            int verdict = m_accept(m_scanner, rowid);
            if (verdict == BRFILTER_STOP) {
                stop = true;
                return false;
            }
            if (verdict == BRFILTER_SHOW) {
                m_mapIndex[rowid] = static_cast<long>(m_map.size());
                m_map.push_back(rowid);
            }
            return true;
        });
        if (n < 0) return false;
        if (seen < kScanChunk) break;
    }
    m_scanDone = true;
    return true;
}

long RowSource::count()
{
    if (m_loader) {
        if (!m_loaded) {
            m_memory = m_loader();
            m_loaded = true;
        }
        return static_cast<long>(m_memory.size());
    }
    if (m_count >= 0) return m_count;
    if (m_accept) {
        if (!scanned()) return -1;
        m_count = static_cast<long>(m_map.size());
    } else {
        m_count = dbRowCount(m_reader, m_filter);
    }
    return m_count;
}

ListRow RowSource::format(tagWUXRECORD* rec, std::int64_t rowid)
{
    ListRow r;
    if (m_format) {
        r = m_format(rec, rowid);
    } else {
        r.rowid = rowid;
    }
    r.formatted = true;
    return r;
}

// A block of the rows that passed the callback, read by their rowids.
std::vector<ListRow> RowSource::readBlock(long block)
{
    std::vector<ListRow> rows;
    const long total = count();
    const long first = block * kBlock;
    if (total < 0 || first >= total) return rows;
    for (long i = first; i < std::min(first + kBlock, total); ++i) {
        if (!dbFindRowId(m_reader, m_key, m_map[static_cast<size_t>(i)])) return {};
        rows.push_back(format(m_reader, m_map[static_cast<size_t>(i)]));
    }
    return rows;
}

const ListRow* RowSource::row(long index, bool texts)
{
    if (index < 0 || index >= count()) return nullptr;
    if (m_loader) return &m_memory[static_cast<size_t>(index)];
    if (!m_accept) {
        ListRow* r = windowRow(index);
        return r && texts ? formatted(*r) : r;
    }
    const long block = index / kBlock;
    auto it = m_blocks.find(block);
    if (it == m_blocks.end()) {
        std::vector<ListRow> rows = readBlock(block);
        if (rows.empty()) return nullptr;
        if (m_blocks.size() >= kBlocksKept) {
            m_blocks.erase(m_recent.back());
            m_recent.pop_back();
        }
        it = m_blocks.emplace(block, std::move(rows)).first;
    } else {
        m_recent.remove(block);
    }
    m_recent.push_front(block);
    const size_t at = static_cast<size_t>(index - block * kBlock);
    return at < it->second.size() ? &it->second[at] : nullptr;
}

long RowSource::positionAtKey()
{
    const long total = count();
    if (total < 0) return -1;
    if (!m_accept) {
        const long pos = locateKey();
        return pos < 0 ? -1 : std::min(pos, total);
    }
    return dbFindGreaterEq(m_scanner, m_key) ? positionAtOrAfter(dbGetRowId(m_scanner)) : total;
}

long RowSource::positionAtOrAfter(std::int64_t rowid)
{
    const long total = count();
    if (total < 0) return -1;
    if (!m_accept) {
        long pos = locate(rowid);
        return pos < 0 ? -1 : std::min(pos, total);
    }
    // The scanner stands on the row found: step on to the first row that passed.
    if (!dbFindRowId(m_scanner, m_key, rowid)) return total;
    for (;;) {
        auto it = m_mapIndex.find(dbGetRowId(m_scanner));
        if (it != m_mapIndex.end()) return it->second;
        if (!dbGetNext(m_scanner, m_key)) return total;
    }
}

long RowSource::positionOf(std::int64_t rowid)
{
    if (count() < 0 || rowid == 0) return -1;
    if (m_loader || m_accept) return knownPosition(rowid);
    const long pos = locate(rowid);
    return pos >= 0 && knownPosition(rowid) == pos ? pos : -1;
}

// ------------------------------------------------------------ keyed window

// Up to n rows after (before) the row (including: from the row on), their
// rowids read from the key's index alone; their texts are made when they
// are asked for.
std::vector<ListRow> RowSource::readFrom(std::int64_t rowid, long n, bool backward, bool including)
{
    std::vector<std::int64_t> ids;
    ids.reserve(static_cast<size_t>(n));
    if (dbReadRowIdsFrom(m_reader, m_key, m_filter, rowid, n, backward, ids, including) < 0) return {};
    return keyOrdered(ids, backward);
}

long RowSource::knownPosition(std::int64_t rowid) const
{
    if (m_loader) {
        for (size_t i = 0; i < m_memory.size(); ++i)
            if (m_memory[i].rowid == rowid) return static_cast<long>(i);
        return -1;
    }
    if (m_accept) {
        auto it = m_mapIndex.find(rowid);
        return it == m_mapIndex.end() ? -1 : it->second;
    }
    for (size_t i = 0; i < window_.size(); ++i)
        if (window_[i].rowid == rowid) return windowStart_ + static_cast<long>(i);
    return -1;
}

// The first (last) rows of the list, at their true positions.
void RowSource::fillFromEnd(bool backward)
{
    const std::vector<ListRow> rows = readFrom(0, kBlock, backward);
    window_.assign(rows.begin(), rows.end());
    windowStart_ = backward ? count() - static_cast<long>(rows.size()) : 0;
    exact_ = true;
}

// A block more before (after) the window, read from its boundary row. Meeting
// the first (last) row of the list puts the window at its true positions.
void RowSource::extend(bool backward)
{
    const std::vector<ListRow> rows = readFrom(backward ? window_.front().rowid : window_.back().rowid, kBlock, backward);
    const bool atEnd = static_cast<long>(rows.size()) < kBlock;
    long start = windowStart_;
    if (backward) {
        window_.insert(window_.begin(), rows.begin(), rows.end());
        start -= static_cast<long>(rows.size());
    } else {
        window_.insert(window_.end(), rows.begin(), rows.end());
    }
    const long corrected = !atEnd ? start : backward ? 0 : count() - static_cast<long>(window_.size());
    correct(corrected - start);
    windowStart_ = corrected;
    exact_ = exact_ || atEnd;
}

// A jump far from the window and from both ends (a scroll bar): the rows
// from the key estimated for the position on, at estimated positions.
void RowSource::jumpTo(long index)
{
    std::vector<ListRow> rows;
    const double fraction = static_cast<double>(index) / static_cast<double>(std::max(1L, count() - 1));
    if (dbReadRowsNear(m_reader, m_key, m_filter, fraction, kBlock, [&](std::int64_t rowid) {
            rows.emplace_back().rowid = rowid;
            return true;
        }) < 0)
        rows.clear();
    if (rows.empty()) rows = readFrom(0, kBlock, true);  // past the last key
    window_.assign(rows.begin(), rows.end());
    windowStart_ = index;
    exact_ = false;
}

void RowSource::correct(long shift)
{
    if (shift == 0) return;
    ++corrections_;
    shifted_ += shift;
}

// The true positions of an estimated window: found by reading on towards
// the first (last) row when it is close, else by counting the rows before it.
void RowSource::settle(bool backward)
{
    for (int i = 0; i < 2 && !exact_; ++i) {
        const size_t had = window_.size();
        extend(backward);
        if (window_.size() == had) break;
    }
    if (exact_) return;
    const long pos = dbRowPosition(m_reader, m_key, m_filter, window_.front().rowid);
    if (pos < 0) {
        window_.clear();
        return;
    }
    correct(pos - windowStart_);
    windowStart_ = pos;
    exact_ = true;
}

void RowSource::trimAround(long index)
{
    while (static_cast<long>(window_.size()) > kWindowMax) {
        if (index - windowStart_ >= static_cast<long>(window_.size()) / 2) {
            window_.pop_front();
            ++windowStart_;
        } else {
            window_.pop_back();
        }
    }
}

ListRow* RowSource::windowRow(long index)
{
    const long n = count();
    auto size = [&] { return static_cast<long>(window_.size()); };
    auto inside = [&] { return index >= windowStart_ && index < windowStart_ + size(); };
    const bool endZone = index < kBlock || index >= n - kBlock;
    // Estimated positions are not taken near either end: the true ones are read there.
    if (!inside() || (!exact_ && endZone)) {
        auto near = [&] {
            return !window_.empty() && index >= windowStart_ - kBlock && index < windowStart_ + size() + kBlock;
        };
        // Going on to an end puts an estimated window at its true positions.
        const bool settled = !exact_ && near() && endZone;
        if (settled) settle(index < kBlock);
        // After a correction the window is read on to the row asked for.
        const bool reach = settled && !window_.empty() && index >= windowStart_ - kWindowMax &&
                           index < windowStart_ + size() + kWindowMax;
        if (!near() && !reach) {
            if (index < 2 * kBlock) {
                fillFromEnd(false);
            } else if (index >= n - 2 * kBlock) {
                fillFromEnd(true);
            } else {
                jumpTo(index);
            }
        }
        while (!window_.empty() && !inside()) {
            const long had = size();
            extend(index < windowStart_);
            if (size() == had) break;
        }
        trimAround(index);
    }
    return inside() ? &window_[static_cast<size_t>(index - windowStart_)] : nullptr;
}

// A row of the window with its texts: only the rows shown are read whole
// (by their rowid) and formatted.
const ListRow* RowSource::formatted(ListRow& row)
{
    if (!row.formatted) {
        // The row and what its column texts read come from one snapshot.
        DbReadScope read(m_reader);
        if (!dbFindRowId(m_reader, m_key, row.rowid)) return nullptr;
        row = format(m_reader, row.rowid);
    }
    return &row;
}

void RowSource::formatFrom(long index, std::int64_t rowid, tagWUXRECORD* holding)
{
    if (m_loader || m_accept || index < windowStart_ || index >= windowStart_ + static_cast<long>(window_.size())) return;
    ListRow& row = window_[static_cast<size_t>(index - windowStart_)];
    if (!row.formatted && row.rowid == rowid) row = format(holding, rowid);
}

// Reads the rows around the row (at or after it) into the window and gives
// the position of the first one at or after it; count() when none follows.
// The position is true near either end, else estimated from the key.
long RowSource::locate(std::int64_t rowid)
{
    const long n = count();
    if (n < 0) return -1;
    if (const long at = knownPosition(rowid); at >= 0) return at;
    return holdAround(m_reader, readFrom(rowid, kSearchBefore, true), readFrom(rowid, kSearchAfter, false, true), n);
}

// The same for the rows around the key's values in the scanner.
long RowSource::locateKey()
{
    const long n = count();
    if (n < 0) return -1;
    std::vector<ListRow> after = readAtKey(kSearchAfter, false);
    if (!after.empty())
        if (const long at = knownPosition(after.front().rowid); at >= 0) return at;
    return holdAround(m_scanner, readAtKey(kSearchBefore, true), std::move(after), n);
}

// Up to n rows at or after (before) the key's values in the scanner, their
// rowids read from the key's index alone.
std::vector<ListRow> RowSource::readAtKey(long n, bool backward)
{
    std::vector<std::int64_t> ids;
    ids.reserve(static_cast<size_t>(n));
    if (dbReadRowIdsAtKey(m_scanner, m_key, m_filter, n, backward, ids) < 0) return {};
    return keyOrdered(ids, backward);
}

// Puts the rows before a place and from it on (both in key order, read by
// the record `read`, which places them) into the window and gives the
// position of the first one from it on.
long RowSource::holdAround(tagWUXRECORD* read, std::vector<ListRow> before, std::vector<ListRow> after, long n)
{
    const long ahead = static_cast<long>(before.size());
    long start = 0;
    bool exact = true;
    if (ahead < kSearchBefore) {
        start = 0;
    } else if (static_cast<long>(after.size()) < kSearchAfter) {
        start = n - ahead - static_cast<long>(after.size());
    } else {
        const long lo = ahead + kBlock, hi = n - 2 * kBlock;
        const std::int64_t first = after.front().rowid;
        long pos = lo <= hi ? dbRowPositionEstimate(read, m_key, m_filter, first, n)
                            : dbRowPosition(read, m_key, m_filter, first);  // a short list: counted
        if (pos < 0) return -1;
        exact = lo > hi;
        start = (exact ? pos : std::clamp(pos, lo, hi)) - ahead;
    }
    const bool none = after.empty();
    window_.assign(std::make_move_iterator(before.begin()), std::make_move_iterator(before.end()));
    window_.insert(window_.end(), std::make_move_iterator(after.begin()), std::make_move_iterator(after.end()));
    windowStart_ = start;
    exact_ = exact;
    return none ? n : start + ahead;
}

}  // namespace qvx::br
