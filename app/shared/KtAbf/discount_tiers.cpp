#include "KtAbf/discount_tiers.h"

#include <string>

#include "KtMain2/list_support.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtrWin.h"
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
    DlgListAddString(dialog, item, "(keine)", 0);
    if (!tiers) return 0;
    for (bool on = dbGetFirst(tiers.get(), ids::KtrWin::PrsStaffNr); on;
         on = dbGetNext(tiers.get(), ids::KtrWin::PrsStaffNr)) {
        const LONG number = qvx::LongField(tiers.get(), ids::KtrWin::PrsStaffNr);
        DlgListAddString(
            dialog, item,
            (std::to_string(number) + " - " + qvx::TextField(tiers.get(), ids::KtrWin::PrsStaffBez)).c_str(), number);
    }
    return 1;
}
