// The fixed-asset step of the data-structure upgrade.
#include "KtFibu3/table_upgrade.h"

#include "KtFibu/module_instance.h"
#include "KtFibu3/module_instance.h"
#include "KtFibu3/queries.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/tlninfo.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtFibu3.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"

namespace {

// Convert writes this value and UpdateAnbuTabellen compares with it, so a company that has been
// converted is not converted again.
constexpr LONG kCurrentVersion = 3;

// The data version the company had when its upgrade began.
LONG rememberedVersion = 0;

// Renumbers the history kinds (versions 1 and 2 only) and records the
// current version; one transaction.
bool Convert(HWND mainWindow, CTlnInfo* info, tagWUXRECORD* konst)
{
    if (!dbBeginTrans(mainWindow)) return false;
    // Version 0 skips the renumbering and counts as success, so such a company only gets the new
    // version number.
    bool ok = rememberedVersion < 1 || dbCommandSQL(mainWindow, ktfibu3::sql::kHistorieUmnummerieren, {});
    if (ok) {
        qvx::SetLongField(konst, ids::KtrWin::FKonstVersion, kCurrentVersion);
        // The version is saved inside the same transaction: if this fails, the renumbering is
        // undone with it and the next run starts from the old numbers.
        ok = info->UpdateFKonst() != FALSE;
    }
    if (!ok) {
        dbAbortTrans(mainWindow);
        return false;
    }
    return dbEndTrans(mainWindow) != FALSE;
}

}  // namespace

int UpdateAnbuTabellen(HWND mainWindow, int phase)
{
    CTlnInfo* info = nullptr;
    if (!GetTlnInfo(mainWindow, &info) || !info) return 0;
    // TRUE asks for the locked record. Without a record there is no lock to release, so this path
    // returns directly.
    tagWUXRECORD* konst = info->GetFKonst(TRUE);
    if (!konst) {
        DLLMsgBox(ktfibu3::Instance(), MB_OK | MB_ICONWARNING, mainWindow, ids::KtFibu3::sFKonstGesperrt);
        return 0;
    }
    int result = 1;
    if (phase != 0)
        rememberedVersion = qvx::LongField(konst, ids::KtrWin::FKonstVersion);
    else if (rememberedVersion < kCurrentVersion)
        result = Convert(mainWindow, info, konst) ? 1 : 0;
    // Reached on success and failure alike, and before the message, so the lock is not held while
    // the user reads it.
    info->UnlockFKonst();
    if (!result) DLLMsgBox(ktfibu::Instance(), MB_OK | MB_ICONWARNING, mainWindow, ids::KtFibu::sUpdateFehler);
    return result;
}
