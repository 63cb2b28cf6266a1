#include "KtAbf/discount_tiers.h"

#include <string>

#include "KtAbf/module_instance.h"
#include "KtMain2/list_support.h"
#include "KtUtils/module_instance.h"
#include "br/br.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtAbf.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
using ktmain2::kOpenRead;

namespace ktabf {

Currency TierRate(const Currency* thresholds, const Currency* rates, Currency quantity)
{
    int best = -1;
    for (int i = 0; i < kTierSlots; ++i) {
        const bool empty = thresholds[i] == Currency() && rates[i] == Currency();
        if (empty || thresholds[i] < Currency() || thresholds[i] > quantity) continue;
        if (best < 0 || thresholds[i] >= thresholds[best]) best = i;
    }
    return best < 0 ? Currency() : rates[best];
}

}  // namespace ktabf

LONG GetStaffelRabatt(HWND mainWindow, LONG tier, Currency quantity, tagCY* rate)
{
    qvx::RecordPtr tiers(dbCreateOpenRecord(mainWindow, nullptr, "*PrsStaff", kOpenRead));
    if (!tiers) return 0;
    SetFieldValue(tiers.get(), k::PrsStaffNr, &tier);
    if (!dbFind(tiers.get(), k::PrsStaffNr)) return 0;
    Currency thresholds[ktabf::kTierSlots];
    Currency rates[ktabf::kTierSlots];
    for (int i = 0; i < ktabf::kTierSlots; ++i) {
        GetVectorFieldValue(tiers.get(), k::PrsStaffMenge, i, thresholds[i].CyPtr());
        GetVectorFieldValue(tiers.get(), k::PrsStaffRabatt, i, rates[i].CyPtr());
    }
    if (rate) *rate = ktabf::TierRate(thresholds, rates, quantity).Cy();
    return 1;
}

LONG FillComboRabattStaffeln(HWND mainWindow, HWND dialog, WORD item)
{
    qvx::RecordPtr tiers(dbCreateOpenRecord(mainWindow, nullptr, "*PrsStaff", 3));
    DlgListClear(dialog, item);
    DlgListAddString(dialog, item, ktabf::Text(ids::KtAbf::sKeine).c_str(), 0);
    if (!tiers) return 0;
    for (bool on = dbGetFirst(tiers.get(), ids::KtrWin::PrsStaffNr); on;
         on = dbGetNext(tiers.get(), ids::KtrWin::PrsStaffNr)) {
        DlgListAddString(dialog, item, qvx::TextField(tiers.get(), ids::KtrWin::PrsStaffBez).c_str(),
                         qvx::LongField(tiers.get(), ids::KtrWin::PrsStaffNr));
    }
    return 1;
}

namespace ktabf {
namespace {

// The tiers' list: a tier needs its number.
class TierList : public CBrowser {
public:
    explicit TierList(HWND mainWindow) : mainWindow_(mainWindow) {}
    int OnEvent(int event, tagBROWSEREVENTPARAMS* p) override
    {
        if (event != BREVENT_CHECKSTORE) return CBrowser::OnEvent(event, p);
        if (qvx::LongField(p->pRecord, ids::KtrWin::PrsStaffNr) > 0) return 0;
        DLLMsgBox(Instance(), ktutils::kInfoBox, p->hDlg ? p->hDlg : mainWindow_, ids::KtAbf::sDatensatznummerFehlt);
        return 1;
    }

private:
    HWND mainWindow_;
};

}  // namespace

LONG BrowseDiscountTiers(HWND mainWindow) { return BrowseRabattStaffeln(mainWindow, nullptr); }

}  // namespace ktabf

LONG BrowseRabattStaffeln(HWND mainWindow, LONG* tier)
{
    using namespace ktabf;
    qvx::RecordPtr record(dbCreateOpenRecord(mainWindow, nullptr, "*PrsStaff", ktmain2::kOpenReadWrite));
    if (!record) return 0;
    TierList list(mainWindow);
    const DWORD flags = ktmain2::ListFlags(mainWindow, ktmain2::kEditListFlags & ~DWORD(BRF_PRINT),
                                           BRF_SEARCH | BRF_CHOOSE);
    if (!list.Open(mainWindow, Instance(), "PrsStaffel", record.get(), flags)) return 0;
    list.AddEditDlg(Instance(), "PrsStaffel");
    const int result = list.Run(ids::KtrWin::PrsStaffNr, nullptr);
    if (result && tier) *tier = qvx::LongField(record.get(), ids::KtrWin::PrsStaffNr);
    list.Close();
    return result;
}
