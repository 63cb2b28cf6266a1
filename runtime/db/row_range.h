#pragma once
// A range of a table's rows for lists that print or export a selection: the
// field a sort key's range applies to, the range as a bound condition for
// the row windows of db.h, and the caller's record kept while a list moves
// it through the rows. Values are always bound, never pasted into the SQL.
#include "db/db.h"
#include "win/types.h"
#include "wux/record_ptr.h"

namespace qvx {

// The field the range of a sort key applies to: the key's own field, or
// the first field of an index; 0 when the index is unknown.
WORD dbKeyRangeField(const tagWUXRECORD* record, WORD key);

// The rows whose field lies between the values of the field in from and to
// (both included; an empty bound or a null record leaves that end open; the
// upper bound of a search code covers the subtree below its node) as a
// condition with bound values, added to out. False when the field cannot
// carry a range (unknown, a vector or a memo).
bool dbRangeFilter(const tagWUXRECORD* record, WORD field, const tagWUXRECORD* from, const tagWUXRECORD* to,
                   DbRowFilter& out);

// Keeps the values and the current row of a record that a list moves
// through the rows, and gives both back when it goes (a browse list goes on
// from its row).
class KeptRecord {
public:
    explicit KeptRecord(tagWUXRECORD* record);
    ~KeptRecord();
    KeptRecord(const KeptRecord&) = delete;
    KeptRecord& operator=(const KeptRecord&) = delete;

private:
    tagWUXRECORD* record_;
    RecordPtr copy_;
    DWORD position_ = 0;
};

}  // namespace qvx
