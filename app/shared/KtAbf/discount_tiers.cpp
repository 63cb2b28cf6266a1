/*
 * Keeps, prints and evaluates discount tiers, all from the table *PrsStaff, walked or searched by
 * PrsStaffNr. A rate query loads one row's two vectors into arrays and leaves the choice to
 * TierRate, which touches no database. The edit list opens the table for writing and hands its
 * print command to a dialog, whose range goes on to PrintDiscountTiers. Each function that reads
 * the table opens its own record, so none depends on a call before it.
 */
#include "KtAbf/discount_tiers.h"

#include <string>

#include "KtAbf/module_instance.h"
#include "KtAbf/price_lists.h"
#include "KtMain2/list_support.h"
#include "KtUtils/module_instance.h"
#include "br/br.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "forms/qvxform.h"
#include "ids/KtAbf.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
using ktmain2::kOpenRead;

namespace ktabf {

// Looks at every slot, since the thresholds need not be in ascending order. With thresholds 0, 10,
// 50 and rates 2, 5, 8 a quantity of 20 takes slot 0, then slot 1, skips 50 and returns 5. Both
// arrays must hold kTierSlots elements.
Currency TierRate(const Currency* thresholds, const Currency* rates, Currency quantity)
{
    int best = -1;
    for (int i = 0; i < kTierSlots; ++i) {
        const bool empty = thresholds[i] == Currency() && rates[i] == Currency();
        // Negative thresholds are ignored as well, so a quantity below zero finds no slot and gets
        // the rate 0.
        if (empty || thresholds[i] < Currency() || thresholds[i] > quantity) continue;
        // With equal thresholds the later slot wins because of >=.
        if (best < 0 || thresholds[i] >= thresholds[best]) best = i;
    }
    return best < 0 ? Currency() : rates[best];
}

}  // namespace ktabf

// rate may be null; the call then only tells whether the tier exists. A tier without a fitting
// threshold still returns 1, with the rate 0.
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
    // The empty choice goes in before the table is checked, so the combo offers it even when the
    // table cannot be opened.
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

constexpr WORD kTierPrintFrom = 3010, kTierPrintTo = 3011, kTierPrintRates = 3012;

// "Rabattstaffel-Liste": the range and the rates, then the print.
void tierPrintDialog(HWND mainWindow)
{
    HWND dialog = DlgOpen(mainWindow, Instance(), "PrsStaffelPrint", 0);
    if (!dialog) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, ids::KtAbf::sDruckFehler);
        return;
    }
    const BOOL rates = TRUE;
    DlgSetItemValue(dialog, kTierPrintRates, QVT_BOOL, &rates);
    if (DlgDo(dialog) != IDOK) {
        DlgClose(dialog);
        return;
    }
    // The values are read before DlgClose, while the dialog still exists; from and to start at 0,
    // which leaves that side open.
    TierPrint what;
    BOOL withRates = FALSE;
    DlgGetItemValue(dialog, kTierPrintFrom, QVT_LONG, &what.from);
    DlgGetItemValue(dialog, kTierPrintTo, QVT_LONG, &what.to);
    DlgGetItemValue(dialog, kTierPrintRates, QVT_BOOL, &withRates);
    what.rates = withRates != FALSE;
    DlgClose(dialog);
    PrintDiscountTiers(mainWindow, what);
}

// The tiers' list: a tier needs its number; the print command prints them.
class TierList : public CBrowser {
public:
    explicit TierList(HWND mainWindow) : mainWindow_(mainWindow) {}
    int OnEvent(int event, tagBROWSEREVENTPARAMS* p) override
    {
        if (event == BREVENT_PRINT) {
            tierPrintDialog(mainWindow_);
            return 1;
        }
        if (event != BREVENT_CHECKSTORE) return CBrowser::OnEvent(event, p);
        // Here 0 lets the store go on and 1 refuses it; the message belongs to the edit dialog
        // when there is one, else to the main window.
        if (qvx::LongField(p->pRecord, ids::KtrWin::PrsStaffNr) > 0) return 0;
        DLLMsgBox(Instance(), ktutils::kInfoBox, p->hDlg ? p->hDlg : mainWindow_, ids::KtAbf::sDatensatznummerFehlt);
        return 1;
    }

private:
    HWND mainWindow_;
};

}  // namespace

LONG BrowseDiscountTiers(HWND mainWindow) { return BrowseRabattStaffeln(mainWindow, nullptr); }

LONG PrintDiscountTiers(HWND mainWindow, const TierPrint& what)
{
    const std::string title = Text(ids::KtAbf::sRabattstaffelnDruck);
    qvx::RecordPtr tiers(dbCreateOpenRecord(mainWindow, nullptr, "*PrsStaff", kOpenRead));
    HFORM form = tiers ? FormInit(mainWindow, title.c_str()) : nullptr;
    if (!form) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, ids::KtAbf::sDruckFehler);
        return 0;
    }
    bool started = false, ok = true;
    for (bool on = dbGetFirst(tiers.get(), k::PrsStaffNr); on && ok; on = dbGetNext(tiers.get(), k::PrsStaffNr)) {
        const LONG number = qvx::LongField(tiers.get(), k::PrsStaffNr);
        // With from 5 and to 0 the tiers from 5 upwards are printed; with both 0 all are.
        if (number < what.from || (what.to > 0 && number > what.to)) continue;
        // The form is opened only at the first tier in the range, so an empty range reaches
        // FinishListPrint with started false and no page begun.
        if (!started) {
            ok = OpenListForm(form, "Rabattstaffeln", tiers.get(), tiers.get());
            if (!ok) break;
            FormSetSysFields(mainWindow, form, title.c_str(), -1, -1, TRUE, -1);
            ok = FormPrintHeader(form) != 0;
            started = true;
        }
        ok = FormPrintBlock(form, 2) && ok;
        if (what.rates) ok = FormPrintBlock(form, 3) && ok;
    }
    return FinishListPrint(mainWindow, form, started, ok);
}

}  // namespace ktabf

LONG BrowseRabattStaffeln(HWND mainWindow, LONG* tier)
{
    using namespace ktabf;
    qvx::RecordPtr record(dbCreateOpenRecord(mainWindow, nullptr, "*PrsStaff", ktmain2::kOpenReadWrite));
    if (!record) return 0;
    TierList list(mainWindow);
    const DWORD flags = ktmain2::ListFlags(mainWindow, ktmain2::kEditListFlags, BRF_SEARCH | BRF_PRINT | BRF_CHOOSE);
    if (!list.Open(mainWindow, Instance(), "PrsStaffel", record.get(), flags)) return 0;
    list.AddEditDlg(Instance(), "PrsStaffel");
    const int result = list.Run(ids::KtrWin::PrsStaffNr, nullptr);
    // The chosen number is read from the record the list ran on.
    if (result && tier) *tier = qvx::LongField(record.get(), ids::KtrWin::PrsStaffNr);
    list.Close();
    return result;
}
