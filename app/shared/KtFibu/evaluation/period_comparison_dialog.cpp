// The dialog of the period comparison: two period ranges with their kind of
// value, the accounts to print, the subtotal position and the currency.
#include <string>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/evaluation/evaluation_common.h"
#include "KtFibu/evaluation/period_comparison.h"
#include "KtFibu/module_instance.h"
#include "KtUtils/context.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "dlg/dlg.h"
#include "ids/KtFibu.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;

namespace ktfibu {
namespace {

constexpr int kDialogRecord = 5031;

struct ComparisonDialog {
    HWND mainWindow = nullptr;
    qvx::RecordPtr record;
};

// "&Druck...": prints with the dialog's choices; the dialog closes only
// after a printed list.
int OnComparisonPrint(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto* d = reinterpret_cast<ComparisonDialog*>(user);
    tagWUXRECORD* r = d->record.get();
    DlgGetRecord(p->hDlg, r);
    auto value = [&](WORD id) {
        LONG v = 0;
        GetFieldValue(r, id, &v);
        return v;
    };
    PeriodComparisonChoices c;
    c.selection = static_cast<int>(value(f::tDlgVglArt));
    c.first = {static_cast<PERIODE>(value(f::tDlgVglPerVon1)), static_cast<PERIODE>(value(f::tDlgVglPerBis1)),
               static_cast<int>(value(f::tDlgVglMit1))};
    c.second = {static_cast<PERIODE>(value(f::tDlgVglPerVon2)), static_cast<PERIODE>(value(f::tDlgVglPerBis2)),
                static_cast<int>(value(f::tDlgVglMit2))};
    std::int16_t position = 0;
    GetFieldValue(r, f::VglZwSumme, &position);
    c.subtotalPosition = position;
    c.printCurrency = static_cast<int>(
        DlgListGetItemData(p->hDlg, f::itVglWaehrung, DlgListGetCurIndex(p->hDlg, f::itVglWaehrung)));
    return PrintPeriodComparison(d->mainWindow, c) ? 0 : 1;
}

// A choice list with the entries of a string ("a;b;c"), each with its index.
void FillChoices(HWND dialog, WORD item, UINT entries)
{
    LONG index = 0;
    for (const std::string& entry : qvx::split(Text(entries), ';'))
        DlgListAddString(dialog, item, entry.c_str(), index++);
}

// Both ranges on the whole current year (at most the last one), the first
// as balances, the second as budget; periods from the first year's first
// to the last year's closing period can be entered.
void Preset(HWND dialog, HWND mainWindow, tagWUXRECORD* r)
{
    LONG first = 0, last = 0, current = 0;
    FibuGetFirstLastJahr(mainWindow, &first, &last);
    FibuGetBuchJahr(mainWindow, &current);
    if (last && current > last) current = last;
    const std::string range = "$W[01" + std::to_string(first) + ";13" + std::to_string(last) + "]";
    const PERIODE from = MakePeriode(1, static_cast<unsigned>(current));
    const PERIODE to = MakePeriode(kClosingPeriod, static_cast<unsigned>(current));
    for (const WORD id : {f::tDlgVglPerVon1, f::tDlgVglPerBis1, f::tDlgVglPerVon2, f::tDlgVglPerBis2}) {
        SetFieldValue(r, id, id == f::tDlgVglPerVon1 || id == f::tDlgVglPerVon2 ? &from : &to);
        DlgItemSetFormat(dialog, id, range.c_str());
    }
    FillChoices(dialog, f::tDlgVglArt, f::sVglDruckauswahl);
    FillChoices(dialog, f::tDlgVglMit1, f::sVglWerte);
    FillChoices(dialog, f::tDlgVglMit2, f::sVglWerte);
    const LONG saldo = kVglSaldo, budget = kVglBudget;
    SetFieldValue(r, f::tDlgVglMit1, &saldo);
    SetFieldValue(r, f::tDlgVglMit2, &budget);
    DlgSetRecord(dialog, r);
    LONG ledger = 0;
    FibuGetInfo(mainWindow, 0, ktutils::kInfoLedgerCurrency, &ledger);
    FillComboWaehrung(mainWindow, dialog, f::itVglWaehrung, static_cast<int>(ledger), FALSE, nullptr);
    // Swiss companies print in their ledger currency; the list is hidden.
    if (KtGetLand(mainWindow) == ktutils::kSchweiz) {
        DlgItemShow(dialog, f::itVglWaehrungText, FALSE);
        DlgItemShow(dialog, f::itVglWaehrung, FALSE);
    }
}

}  // namespace
}  // namespace ktfibu

int PeriodenVergleich(HWND mainWindow)
{
    using namespace ktfibu;
    ComparisonDialog d{mainWindow, qvx::RecordPtr(CreateRecord(mainWindow, Instance(), kDialogRecord))};
    if (!d.record) return 0;
    HWND dialog = DlgOpen(mainWindow, Instance(), "Vergleich", reinterpret_cast<LPARAM>(&d));
    if (!dialog) return 0;
    Preset(dialog, mainWindow, d.record.get());
    DlgOnEvent(dialog, 0, DLGEVENT_OK, OnComparisonPrint);
    const int code = DlgDo(dialog);
    DlgClose(dialog);
    return code == IDOK ? 1 : 0;
}
