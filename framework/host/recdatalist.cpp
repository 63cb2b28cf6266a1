/*
 * Stores grid rows as raw data blocks laid out by one record definition and copies them to and
 * from the grid's bound record. RowEvent maps the grid's event numbers onto the copy, insert and
 * delete methods. The record given at construction must outlive the list, since it is needed to
 * release the rows' contents even in the destructor.
 */
#include "host/recdatalist.h"

#include "wux/wux.h"

CRecDataList::CRecDataList(tagWUXRECORD* record) : m_record(record), m_size(GetRecordDataSize(record)) {}

CRecDataList::~CRecDataList() { Clear(); }

bool CRecDataList::fits(const tagWUXRECORD* record) const
{
    // Rows are plain bytes of m_size, so only a record with the very same definition object may be
    // copied to or from them.
    return record && m_record && qvx::RecordGetDef(record) == qvx::RecordGetDef(m_record) && m_size > 0;
}

BOOL CRecDataList::GetRecord(int index, tagWUXRECORD* record) const
{
    if (!valid(index) || !fits(record)) return FALSE;
    return _CopyRecData(GetRecordData(record), m_rows[static_cast<std::size_t>(index)].data(), record);
}

BOOL CRecDataList::SetRecord(int index, const tagWUXRECORD* record)
{
    if (!valid(index) || !fits(record)) return FALSE;
    auto* source = const_cast<tagWUXRECORD*>(record);
    return _CopyRecData(m_rows[static_cast<std::size_t>(index)].data(), GetRecordData(source), record);
}

BOOL CRecDataList::InsertRecord(int index, const tagWUXRECORD* record)
{
    if (!fits(record)) return FALSE;
    // With three rows, index 1 inserts before the second row, while -1, 3 and 7 all append.
    std::size_t at = index < 0 || index > GetCount() ? m_rows.size() : static_cast<std::size_t>(index);
    auto it = m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at), std::vector<std::uint8_t>(m_size, 0));
    auto* source = const_cast<tagWUXRECORD*>(record);
    if (!_CopyRecData(it->data(), GetRecordData(source), record)) {
        // The row was added before the copy, so a failed copy takes it out again and the count is
        // unchanged.
        m_rows.erase(it);
        return FALSE;
    }
    return TRUE;
}

BOOL CRecDataList::Delete(int index)
{
    if (!valid(index)) return FALSE;
    auto it = m_rows.begin() + index;
    _ClearRecData(it->data(), m_record);  // releases the row's memo texts
    m_rows.erase(it);
    return TRUE;
}

void CRecDataList::Clear()
{
    // Freeing the vectors alone would lose the memo texts the rows refer to.
    for (auto& row : m_rows) _ClearRecData(row.data(), m_record);
    m_rows.clear();
}

int CRecDataList::RowEvent(int event, int index, tagWUXRECORD* record)
{
    switch (event) {
    case 0:  // becomes current
    case 5:  // read
    case 7:  // drawn
        return GetRecord(index, record);
    case 1:  // left
    case 6:  // changed
        return SetRecord(index, record);
    case 2: {
        // A new row starts empty; its data comes with the next write.
        if (!fits(record)) return 0;
        tagWUXRECORD* empty = CreateDuplicateRecord(record);
        BOOL ok = empty && InsertRecord(index, empty);
        // InsertRecord copied the data, so the temporary record is no longer needed.
        DestroyRecord(empty);
        return ok;
    }
    case 3:
        return Delete(index);
    case 4:
        Clear();
        return 1;
    case 256:  // detached: the owner deletes the list
        return 1;
    default:
        return 0;
    }
}
