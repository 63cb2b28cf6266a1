// The year dialog of a new fiscal year: "BuJahrCreate" shows the proposed
// year, "BuJahrMand" (the first year of a company) lets the user choose the
// year and its start month as well. Both choose currency and taxation.
#include <cstdio>

#include "KtUtils/company_services.h"
#include "KtUtils/fiscal_years.h"
#include "KtUtils/module_instance.h"
#include "dlg/dlg.h"
#include "ids/KtUtils.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/values.h"

namespace u = ids::KtUtils;

namespace ktutils {

namespace {

// Lives on the stack of RunYearDialog while the dialog runs and reaches the handlers as their user
// parameter.
struct YearDialog {
    HWND mainWindow = nullptr;
    // Belongs to the caller; onYearOk writes to it once all questions are answered.
    YearChoice* choice = nullptr;
    // The method before the dialog, kept for onYearOk to compare with the new one.
    LONG previousTaxation = kAccrual;
};

YearDialog& yearDialogOf(LPARAM user) { return *reinterpret_cast<YearDialog*>(user); }

// Only the euro: from 2002 on, and for a year proposed in euro.
void euroOnly(HWND dialog)
{
    // Can be called repeatedly: once the national currency is gone the index is negative and only
    // the euro is selected again.
    const int national = DlgListFindIndex(dialog, u::itBuJahrWaehrung, kNational);
    if (national >= 0) DlgListDelIndex(dialog, u::itBuJahrWaehrung, national);
    DlgListSetCurIndex(dialog, u::itBuJahrWaehrung, DlgListFindIndex(dialog, u::itBuJahrWaehrung, kEuro));
}

void fillCurrencies(HWND dialog, const YearDialog& s, LONG year)
{
    const YearChoice& c = *s.choice;
    MyFillComboWaehrung(dialog, u::itBuJahrWaehrung, c.country, year, c.currency == kNational);
    HandleEuroJahr(s.mainWindow, dialog, u::itBuJahrWaehrung, c.country, year);
    // Switzerland keeps its list in every year. For other countries 2003 leaves only the euro, and
    // so does 2001 if the year was proposed in euro.
    if (c.country != kSchweiz && (year >= 2002 || c.currency == kEuro)) euroOnly(dialog);
}

LONG dialogYear(HWND dialog)
{
    LONG year = 0;
    DlgGetItemValue(dialog, u::itBuJahr, QVT_LONG, &year);
    return year;
}

// Returns the value stored with the selected entry, not its position; -1 means nothing is
// selected.
LONG listData(HWND dialog, WORD item)
{
    const int index = DlgListGetCurIndex(dialog, item);
    return index >= 0 ? DlgListGetItemData(dialog, item, index) : -1;
}

int onYearLeft(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    const LONG year = dialogYear(p->hDlg);
    // From 2002 on, removing the national currency is enough. For an earlier year the list is
    // filled anew, because a year typed before may have removed it: 2002 followed by 2001 needs it
    // back.
    if (year >= 2002 && yearDialogOf(user).choice->country != kSchweiz)
        euroOnly(p->hDlg);
    else
        fillCurrencies(p->hDlg, yearDialogOf(user), year);
    return 0;
}

// OK: the taxation method with its warnings, the year, the start month and
// the currency; 1 keeps the dialog open.
int onYearOk(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    YearDialog& s = yearDialogOf(user);
    YearChoice& c = *s.choice;
    LONG accrual = 0;
    DlgGetItemValue(p->hDlg, u::itBuJahrSoll, QVT_LONG, &accrual);
    const LONG method = accrual ? kAccrual : CashBasisMethod(c.country);
    // A change from cash basis to accrual first shows a hint; the question below then follows for
    // a change in either direction.
    if (s.previousTaxation != kAccrual && method == kAccrual)
        DLLMsgBox(Instance(), kInfoBox, p->hDlg, u::sBuJahrSollHinweis);
    if (method != s.previousTaxation && DLLMsgBox(Instance(), kOkCancelBox, p->hDlg, u::sBuJahrMethodeAendern) != IDOK)
        return 1;
    const LONG year = dialogYear(p->hDlg);
    LONG month = 1;
    if (c.firstYear) {
        month = listData(p->hDlg, u::itBuJahrMonat);
        if (month < 1 || month > 12) month = 1;
        // A fiscal year that does not begin in January needs its own confirmation; declining
        // returns to the dialog with nothing stored.
        if (month != 1 && !ConfirmAbweichendesJahr(p->hDlg, month)) return 1;
    }
    const LONG currency = listData(p->hDlg, u::itBuJahrWaehrung);
    // Written only after the last question, so a declined question leaves the caller's choice as
    // it was. Without a selected currency the proposed one stays.
    c.taxation = method;
    c.year = year;
    c.startMonth = month;
    c.currency = currency < 0 ? c.currency : currency;
    return 0;
}

}  // namespace

bool ConfirmAbweichendesJahr(HWND owner, LONG month)
{
    HWND dialog = DlgOpen(owner, Instance(), "FKonstWizAbwBuJahr", 0);
    // A dialog that cannot be opened counts as not confirmed.
    if (!dialog) return false;
    char name[32] = "";
    GetLongMonName(static_cast<int>(month), name);
    char text[256] = "";
    // The resource text is itself the format and must contain exactly one %s, for the month name.
    // Longer results are cut to the buffer.
    std::snprintf(text, sizeof text, LoadText(u::sBuJahrAbweichend).c_str(), name);
    DlgSetItemValue(dialog, u::itAbwBuJahrText, QVT_TEXT, text);
    const int code = DlgDo(dialog);
    DlgClose(dialog);
    return code == IDOK;
}

// Returns the code the dialog ended with, or 0 if it could not be opened.
int RunYearDialog(HWND mainWindow, YearChoice& choice)
{
    YearDialog state{mainWindow, &choice, choice.taxation};
    HWND dialog = DlgOpen(mainWindow, Instance(), choice.firstYear ? "BuJahrMand" : "BuJahrCreate",
                          reinterpret_cast<LPARAM>(&state));
    if (!dialog) return 0;
    DlgSetItemValue(dialog, u::itBuJahr, QVT_LONG, &choice.year);
    const LONG on = 1;
    const bool cash = choice.taxation != kAccrual;
    DlgSetItemValue(dialog, cash ? u::itBuJahrIst : u::itBuJahrSoll, QVT_LONG, &on);
    // Outside the first year accrual taxation cannot change to cash basis.
    if (!cash && !choice.firstYear) DlgItemEnable(dialog, u::itBuJahrIst, FALSE);
    fillCurrencies(dialog, state, choice.year);
    if (choice.firstYear) {
        for (int month = 1; month <= 12; ++month) {
            char name[32] = "";
            GetLongMonName(month, name);
            // The month number is stored with the entry, so March is at position 2 but listData
            // returns 3.
            DlgListAddString(dialog, u::itBuJahrMonat, name, month);
        }
        DlgListSetCurIndex(dialog, u::itBuJahrMonat, 0);
        // Registered for the first year only, where the user can change the year and the
        // currencies have to follow it.
        DlgOnEvent(dialog, u::itBuJahr, 8, onYearLeft);
    }
    DlgOnEvent(dialog, 0, 0x10000, onYearOk);
    const int code = DlgDo(dialog);
    DlgClose(dialog);
    return code;
}

}  // namespace ktutils
