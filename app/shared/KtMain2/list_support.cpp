/*
 * Chooses between two sets of list flags by the right to edit master data, and finds a table by
 * walking the company's table names, passing over unreadable ones.
 */
#include "KtMain2/list_support.h"

#include "KtMain1/module_instance.h"
#include "db/db.h"
#include "utils/strings.h"

namespace ktmain2 {

DWORD ListFlags(HWND mainWindow, DWORD editing, DWORD viewing)
{
    return ktmain1::MayEditMasterData(mainWindow) ? editing : viewing;
}

bool CompanyHasTable(HWND mainWindow, const char* table)
{
    char name[260];
    for (int i = 0; i < dbGetMandTableDefsCount(mainWindow); ++i)
        if (dbGetMandTableName(mainWindow, i, name, sizeof name) && qvx::compareNoCase(name, table) == 0) return true;
    return false;
}

}  // namespace ktmain2
