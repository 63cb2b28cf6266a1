/*
 * Opens six payment tables in turn for reading and writing, in the open company or in the named
 * company file. Each record is released before the next table is opened, and the first failure
 * ends the loop with false.
 */
#include "ZahlungLib/company_tables.h"

#include "KtUtils/company_defaults.h"
#include "KtUtils/context.h"
#include "ZahlungLib/module_instance.h"
#include "db/db.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace zahlung {

bool ZahlungsTabellenAnlegen(HWND mainWindow, const std::string& file)
{
    // Opening a table for writing makes it.
    for (const char* table : {"$BOPZahl", "$BZahl", "$BSmlZlg", "$Abgleich", "$Abgl_OP", "$ZAbglDat"}) {
        const qvx::RecordPtr r = file.empty() ? qvx::RecordPtr(dbCreateOpenRecord(mainWindow, Instance(), table,
                                                                                  ktutils::kOpenReadWrite))
                                              : ktutils::OpenInCompanyFile(mainWindow, file, table, Instance());
        if (!r) return false;
    }
    return true;
}

}  // namespace zahlung
