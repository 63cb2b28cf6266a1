/*
 * Goes through the rows of a table given by name and hands them to a callback or deletes them,
 * either by an id in a named field or by a condition. The public row functions all wrap their test
 * in a lambda for Walk, which stops with false at the first row that fails. The cash handover
 * table is opened separately.
 */
#include "AuftragLib/handover_tables.h"

#include "AuftragLib/document_fields.h"
#include "db/db.h"
#include "win/module.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftraglib {
namespace {

bool Defined(HWND mainWindow, const char* table)
{
    return qvx::RecordPtr(CreateRecord(mainWindow, nullptr, table)) != nullptr;
}

// Walks the table in storing order; `row` may delete the row it stands on.
bool Walk(HWND mainWindow, const char* table, const std::function<bool(tagWUXRECORD*)>& row)
{
    // A table that is not defined counts as having no rows, hence success; one that is defined but
    // cannot be opened is a failure.
    if (!Defined(mainWindow, table)) return true;
    qvx::RecordPtr rows(dbCreateOpenRecord(mainWindow, nullptr, table, docfields::kOpenReadWrite));
    if (!rows) return false;
    for (BOOL ok = dbGetFirst(rows.get(), 0); ok; ok = dbGetNext(rows.get(), 0))
        if (!row(rows.get())) return false;
    return true;
}

}  // namespace

bool EachRowNaming(HWND mainWindow, const char* table, const char* field, LONG id,
                   const std::function<bool(tagWUXRECORD*)>& row)
{
    return Walk(mainWindow, table, [&](tagWUXRECORD* r) {
        LONG value = 0;
        // Rows whose field is unreadable or holds another id are passed over as successes.
        return !GetFieldSzValue(r, field, &value) || value != id || row(r);
    });
}

bool DeleteRowsNaming(HWND mainWindow, const char* table, const char* field, LONG id)
{
    return EachRowNaming(mainWindow, table, field, id, [](tagWUXRECORD* r) { return dbDeleteCurr(r) != 0; });
}

bool DeleteRowsWhere(HWND mainWindow, const char* table, const std::function<bool(tagWUXRECORD*)>& take)
{
    // An empty take deletes every row.
    return Walk(mainWindow, table, [&](tagWUXRECORD* r) { return (take && !take(r)) || dbDeleteCurr(r) != 0; });
}

qvx::RecordPtr OpenCashHandover(HWND mainWindow, int mode)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, ModuleFind("KtrWin"), "$tKasTrans", mode));
}

}  // namespace auftraglib
