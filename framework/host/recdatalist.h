#pragma once
// The rows of a table grid in bound-record mode: the grid keeps no values and
// asks its row callback for each row; a CRecDataList holds the rows as row
// data of the bound record's definition and answers those events.
#include <cstdint>
#include <vector>

#include "win/types.h"

struct tagWUXRECORD;
// The grid's row-callback block (the control library defines it: grid
// window, record index or -1, bound record `rec`, item data).
struct tagTBLEVENTPARAMS;

class CRecDataList {
public:
    // The rows have the definition of the record, which the caller keeps.
    explicit CRecDataList(tagWUXRECORD* record);
    ~CRecDataList();
    CRecDataList(const CRecDataList&) = delete;
    CRecDataList& operator=(const CRecDataList&) = delete;

    // Answers a row event of the grid: 0 a row becomes current and 5, 7 a
    // row is read or drawn (the bound record gets the row's data); 1 the
    // current row is left and 6 a row changed (the row takes the record's
    // data); 2 a row is inserted (empty); 3 deleted; 4 all removed; 256 the
    // callback was removed. Nonzero for success, 0 refuses (an index outside
    // the rows, a record of another definition, an unknown event).
    template <class Params = tagTBLEVENTPARAMS>
    int StdTableEvent(int event, Params* params)
    {
        return params ? RowEvent(event, static_cast<int>(params->record), params->rec) : 0;
    }
    int RowEvent(int event, int index, tagWUXRECORD* record);

    int GetCount() const { return static_cast<int>(m_rows.size()); }
    // Row data to and from a record of the definition.
    BOOL GetRecord(int index, tagWUXRECORD* record) const;
    BOOL SetRecord(int index, const tagWUXRECORD* record);
    // Inserts the record's data before index (at the end for a negative
    // index or one past the rows).
    BOOL InsertRecord(int index, const tagWUXRECORD* record);
    BOOL Delete(int index);
    void Clear();

private:
    bool fits(const tagWUXRECORD* record) const;
    bool valid(int index) const { return index >= 0 && index < GetCount(); }

    tagWUXRECORD* m_record;
    std::size_t m_size;
    std::vector<std::vector<std::uint8_t>> m_rows;
};
