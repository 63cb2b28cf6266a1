#include "AuftragLib/handover_tables.h"

#include "AuftragLib/document_fields.h"
#include "AuftragLib/module_instance.h"
#include "db/db.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "win/module.h"
#include "wux/field_values.h"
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
        return !GetFieldSzValue(r, field, &value) || value != id || row(r);
    });
}

bool DeleteRowsNaming(HWND mainWindow, const char* table, const char* field, LONG id)
{
    return EachRowNaming(mainWindow, table, field, id, [](tagWUXRECORD* r) { return dbDeleteCurr(r) != 0; });
}

bool DeleteRowsWhere(HWND mainWindow, const char* table, const std::function<bool(tagWUXRECORD*)>& take)
{
    return Walk(mainWindow, table, [&](tagWUXRECORD* r) { return (take && !take(r)) || dbDeleteCurr(r) != 0; });
}

qvx::RecordPtr OpenCashHandover(HWND mainWindow, int mode)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, ModuleFind("KtrWin"), "$tKasTrans", mode));
}

void HandOverCashWithdrawal(HWND mainWindow, const tagWUXRECORD* document, LONG number, PERIODE period)
{
    namespace k = ids::KtrWin;
    namespace t = ids::AuftragLib;
    qvx::RecordPtr cash = OpenCashHandover(mainWindow, docfields::kOpenReadWrite);
    if (!cash) {
        DLLMsgBox(Instance(), docfields::kInfo, mainWindow, t::sKassenbuchzeileNichtEntfernt);
        return;
    }
    ClearRecord(cash.get());
    const DWORD posting = DWORD(number);
    SetFieldValue(cash.get(), k::AbfKbTmpBuchNr, &posting);
    SetFieldValue(cash.get(), k::AbfKbTmpBuchPer, &period);
    qvx::SetLongField(cash.get(), k::AbfKbBelegWaehrung, docfields::Long(document, k::ABFDocWaehrungIdx));
    const BOOL deleted = TRUE;
    SetFieldValue(cash.get(), k::AbfKbBuchungGeloescht, &deleted);
    if (!dbStore(cash.get(), 0)) DLLMsgBox(Instance(), docfields::kInfo, mainWindow, t::sKassenbuchNichtAktualisiert);
}

}  // namespace auftraglib
