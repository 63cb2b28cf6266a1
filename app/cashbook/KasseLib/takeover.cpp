#include "KasseLib/takeover.h"

#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "win/module.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

LONG InsertAbfBuchungen(HWND mainWindow, const kasse::KassenDaten* kasse, LONG* wartend)
{
    LONG n = 0;
    // Read only: a company where order processing never posted has no table.
    qvx::RecordPtr rows(dbCreateOpenRecord(mainWindow, ModuleFind("KtrWin"), "$tKasTrans", ktutils::kOpenRead));
    if (rows && kasse) {
        for (BOOL ok = dbGetFirst(rows.get(), k::AbfKbSort); ok; ok = dbGetNext(rows.get(), k::AbfKbSort))
            if (qvx::LongField(rows.get(), k::AbfKbBelegWaehrung) == kasse->waehrung) ++n;
    }
    if (wartend) *wartend = n;
    return n == 0 ? 1 : 0;
}
