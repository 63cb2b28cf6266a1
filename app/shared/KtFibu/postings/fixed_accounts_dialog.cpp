// The maintenance dialog of the fixed accounts: the first entry in year
// order (a new entry of year 0 when there is none), stored and checked when
// the user confirms; without the right to change the ledger master data it
// only shows them.
#include "KtFibu/closing/consistency_check.h"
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

struct FixedAccountsDialog {
    HWND mainWindow;
    tagWUXRECORD* record;
    bool exists;  // the entry is stored (update), else it is new
};

FixedAccountsDialog& dialogOf(LPARAM user) { return *reinterpret_cast<FixedAccountsDialog*>(user); }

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
    HWND mainWindow = dialogOf(user).mainWindow;
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow, nullptr, "*sSachKto", ktutils::kOpenRead));
    if (!account) return 1;
    const std::string typed = ktutils::ItemText(p->hDlg, p->nItemID);
    if (BrowseSachKto(mainWindow, account.get(), typed.c_str(), "*") == 1)
        DlgSetItemValue(p->hDlg, p->nItemID, QVT_TEXT, qvx::TextField(account.get(), k::SachKtoNummer).c_str());
    return 1;
}

// The print command prints the stored entries.
int onPrint(int, tagDLGEVENTPARAMS*, LPARAM user)
{
    FestKtoList(dialogOf(user).mainWindow, nullptr);
    return 1;
}

// OK stores the entry and checks every entry; the dialog stays open while
// the store fails or the data check finds a fault of the fixed accounts (1).
int onOk(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    FixedAccountsDialog& s = dialogOf(user);
    DlgGetRecord(p->hDlg, s.record);
    const bool stored = s.exists ? dbUpdate(s.record, f::FestJahr) : dbStore(s.record, f::FestJahr);
    s.exists = s.exists || stored;
    return stored && FibuCheck(s.mainWindow, kCheckFixedAccounts) ? 0 : 1;
}

}  // namespace

}  // namespace ktfibu

using namespace ktfibu;

LONG BrowseFestKto(HWND mainWindow)
{
    qvx::RecordPtr record(dbCreateOpenRecord(mainWindow, ktfibu::Instance(), "$sFestKto", ktutils::kOpenReadWrite));
    if (!record) return 0;
    FixedAccountsDialog state{mainWindow, record.get(), dbGetFirst(record.get(), f::FestJahr) != FALSE};
    if (!state.exists) ClearRecord(record.get());
    HWND dialog = DlgOpen(mainWindow, Instance(), "FestKto", reinterpret_cast<LPARAM>(&state));
    if (!dialog) return 0;
    DlgOnEvent(dialog, 0, DLGEVENT_LOOKUP, onLookup);
    DlgOnEvent(dialog, f::itFestKtoDruck, DLGEVENT_CLICK, onPrint);
    // Without the right nothing is stored: no OK button, no OK handler.
    if (ktmain1::MayEditMasterData(mainWindow))
        DlgOnEvent(dialog, 0, DLGEVENT_OK, onOk);
    else
        DlgItemShow(dialog, IDOK, FALSE);
    DlgSetRecord(dialog, record.get());
    const int code = DlgDo(dialog);
    DlgClose(dialog);
    return code;
}
