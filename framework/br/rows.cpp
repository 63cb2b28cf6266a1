// Lazy rows of a browse list.
#include "br/rows.h"

#include <algorithm>

#include "br/br.h"

namespace qvx::br {

namespace {

constexpr long kScanChunk = 512;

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
            int verdict = m_accept(m_scanner);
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

ListRow RowSource::format(std::int64_t rowid)
{
    if (m_format) return m_format(m_reader, rowid);
    ListRow r;
    r.rowid = rowid;
    return r;
}

std::vector<ListRow> RowSource::readBlock(long block)
{
    std::vector<ListRow> rows;
    const long total = count();
    const long first = block * kBlock;
    if (total < 0 || first >= total) return rows;
    const long n = std::min(kBlock, total - first);
    if (m_accept) {
        for (long i = first; i < first + n; ++i) {
            if (!dbFindRowId(m_reader, m_key, m_map[static_cast<size_t>(i)])) return {};
            rows.push_back(format(m_map[static_cast<size_t>(i)]));
        }
        return rows;
    }
    // From the nearer end: the end of a long table costs as little as its start.
    const bool backward = first > total / 2;
    const long start = backward ? total - (first + n) : first;
    long read = dbReadRows(m_reader, m_key, m_filter, start, n, backward, [&](std::int64_t rowid) {
        rows.push_back(format(rowid));
        return true;
    });
    if (read < 0) return {};
    if (backward) std::reverse(rows.begin(), rows.end());
    return rows;
}

const ListRow* RowSource::row(long index)
{
    if (index < 0 || index >= count()) return nullptr;
    if (m_loader) return &m_memory[static_cast<size_t>(index)];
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

long RowSource::positionAtOrAfter(std::int64_t rowid)
{
    const long total = count();
    if (total < 0) return -1;
    if (!m_accept) {
        long pos = dbRowPosition(m_reader, m_key, m_filter, rowid);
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
    if (m_loader) {
        for (size_t i = 0; i < m_memory.size(); ++i)
            if (m_memory[i].rowid == rowid) return static_cast<long>(i);
        return -1;
    }
    if (m_accept) {
        auto it = m_mapIndex.find(rowid);
        return it == m_mapIndex.end() ? -1 : it->second;
    }
    long pos = dbRowPosition(m_reader, m_key, m_filter, rowid);
    const ListRow* r = pos >= 0 ? row(pos) : nullptr;
    return r && r->rowid == rowid ? pos : -1;
}

}  // namespace qvx::br
