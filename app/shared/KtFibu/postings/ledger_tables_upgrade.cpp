// The one-time upgrade of the currency fields of the ledger tables.
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/queries.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/tlninfo.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {
namespace {

// The company data version from which the ledger tables carry their
// currency fields.
constexpr LONG kCurrencyFieldsVersion = 1;

// A table ("$": the ledger's own definition, "*": the suite's) and the
// statement that fills in its new fields.
struct TableUpgrade {
    const char* table;
    const char* statement;
};

constexpr TableUpgrade kUpgrades[] = {
    {"$bOpoMain", sql::kUpgradeOpoMain}, {"$bOpoSub", sql::kUpgradeOpoSub}, {"$bBuchung", sql::kUpgradeBuchung},
    {"$bBuchSub", sql::kUpgradeBuchSub}, {"*bFibuHd", sql::kUpgradeFibuHd},
};

// Opening a table read-write once brings it to the library's current
// definition (new fields added); then its rows are filled in.
bool upgradeTable(HWND mainWindow, const TableUpgrade& upgrade)
{
    HINSTANCE library = upgrade.table[0] == '$' ? Instance() : nullptr;
    qvx::RecordPtr record(dbCreateOpenRecord(mainWindow, library, upgrade.table, ktutils::kOpenReadWrite));
    if (!record) return false;
    record.reset();
    return dbCommandSQL(mainWindow, upgrade.statement) != FALSE;
}

// All tables in one transaction: a failure leaves every table as it was.
bool upgradeTables(HWND mainWindow)
{
    if (!dbBeginTrans(mainWindow)) return false;
    for (const TableUpgrade& upgrade : kUpgrades) {
        if (!upgradeTable(mainWindow, upgrade)) {
            dbAbortTrans(mainWindow);
            return false;
        }
    }
    return dbEndTrans(mainWindow) != FALSE;
}

}  // namespace
}  // namespace ktfibu

using namespace ktfibu;

LONG UpdateFibuTabellen(HWND mainWindow)
{
    CTlnInfo* info = nullptr;
    if (!GetTlnInfo(mainWindow, &info) || !info) return 0;
    tagWUXRECORD* konst = info->GetFKonst(TRUE);
    if (!konst) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sFKonstGesperrt);
        return 0;
    }
    LONG version = 0;
    GetFieldValue(konst, k::FKonstVersion, &version);
    if (version >= kCurrencyFieldsVersion) {
        info->UnlockFKonst();
        return 1;
    }
    bool done = false;
    {
        CProgressDlg progress(f::sSemTitel, Instance());
        progress.Create(mainWindow);
        progress.SetStatus(Text(f::sUpdateFibuTabellen).c_str());
        MouseWait();
        if (upgradeTables(mainWindow)) {
            SetFieldValue(konst, k::FKonstVersion, &kCurrencyFieldsVersion);
            done = info->UpdateFKonst() != FALSE;
            // The context's copy keeps the stored version when the store fails.
            if (!done) SetFieldValue(konst, k::FKonstVersion, &version);
        }
        MouseNormal();
        progress.DestroyWindow();
    }
    info->UnlockFKonst();
    if (!done) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sUpdateFehler);
    return done ? 1 : 0;
}
