#pragma once
// The tables that other parts of order processing fill and a deletion
// cleans up: the invoice journal (*RABuch), the daily turnover list
// (*TUBuch), the print queue (*ABFStapl) and the down-payment postings
// (*AcontoBuchung). They are reached by table and field name: while the
// company's dictionary defines no such table, no row of it can name a
// document, and there is nothing to clean up.
#include <functional>

#include "win/types.h"
#include "wux/record_ptr.h"

struct tagWUXRECORD;

namespace auftraglib {

// Calls `row` for every row of the table whose whole-number field holds
// `id`, the record standing on that row, until it returns false. True when
// the table is not defined or every call returned true; false when it
// cannot be opened or a call returned false.
bool EachRowNaming(HWND mainWindow, const char* table, const char* field, LONG id,
                   const std::function<bool(tagWUXRECORD*)>& row);
// Deletes those rows; true when all went (or the table is not defined).
bool DeleteRowsNaming(HWND mainWindow, const char* table, const char* field, LONG id);
// Deletes the rows for which `take` is true (every row when it is empty).
bool DeleteRowsWhere(HWND mainWindow, const char* table, const std::function<bool(tagWUXRECORD*)>& take);

// The cash book's hand-over rows of cash sales ($tKasTrans, a table of the
// application's dictionary), open in the run time's mode; null when the
// table cannot be opened.
qvx::RecordPtr OpenCashHandover(HWND mainWindow, int mode);

}  // namespace auftraglib
