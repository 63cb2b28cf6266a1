// The maintenance dialog of the fixed accounts: the first entry in year
// order (a new entry of year 0 when there is none), stored and checked when
// the user confirms; without the right to change the ledger master data it
// only shows them.
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/fixed_accounts.h"
#include "KtMain1/module_instance.h"
#include "KtMain2/ledger_accounts.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {

namespace {

bool isAccountField(WORD item)
{
    for (LONG kind = kFestSammelUStStat; kind <= kFestDATEVSummen; ++kind)
        if (FixedAccountField(kind) == item) return true;
    return false;
}

// The look-up key on an account field opens the account list.
int onLookup(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    if (!isAccountField(p->nItemID)) return 0;
    HWND mainWindow = reinterpret_cast<HWND>(user);
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow, nullptr, "*sSachKto", ktutils::kOpenRead));
    if (!account) return 1;
    const std::string typed = ktutils::ItemText(p->hDlg, p->nItemID);
    if (BrowseSachKto(mainWindow, account.get(), typed.c_str(), "*") == 1)
        DlgSetItemValue(p->hDlg, p->nItemID, QVT_TEXT, qvx::TextField(account.get(), k::SachKtoNummer).c_str());
    return 1;
}

}  // namespace

}  // namespace ktfibu

using namespace ktfibu;

LONG BrowseFestKto(HWND mainWindow)
{
    qvx::RecordPtr record(dbCreateOpenRecord(mainWindow, ktfibu::Instance(), "$sFestKto", ktutils::kOpenReadWrite));
    if (!record) return 0;
    bool exists = dbGetFirst(record.get(), f::FestJahr);
    if (!exists) ClearRecord(record.get());
    const bool mayEdit = ktmain1::MayEditMasterData(mainWindow);
    HWND dialog = DlgOpen(mainWindow, Instance(), "FestKto", reinterpret_cast<LPARAM>(mainWindow));
    if (!dialog) return 0;
    if (!mayEdit) DlgItemShow(dialog, IDOK, FALSE);
    DlgOnEvent(dialog, 0, DLGEVENT_LOOKUP, onLookup);
    DlgSetRecord(dialog, record.get());
    int code = 0;
    for (;;) {
        code = DlgDo(dialog);
        if (!code || !mayEdit) break;
        DlgGetRecord(dialog, record.get());
        const bool stored = exists ? dbUpdate(record.get(), f::FestJahr) : dbStore(record.get(), f::FestJahr);
        exists = exists || stored;
        if (stored && CheckFixedAccounts(mainWindow)) break;
    }
    DlgClose(dialog);
    return code;
}
