// The dialogs of the tax journal (which tax, a period range, the currency)
// and of the open-item invoice journal (which invoices, selected by posting
// period or by invoice date, the currency). Both stay open until a journal
// was printed or the user cancels.
#include <string>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/dialog_choices.h"
#include "KtFibu/evaluation/evaluation_common.h"
#include "KtFibu/evaluation/tax_journal.h"
#include "KtFibu/module_instance.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/periods.h"
#include "dlg/dlg.h"
#include "ids/KtFibu.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;

namespace ktfibu {
namespace {

constexpr int kJournalDialogRecord = 5061;
constexpr unsigned kFirstMonth = 1;
enum SelectionMode : LONG { kByPeriod = 0, kByInvoiceDate = 1 };

struct JournalDialog {
    HWND mainWindow = nullptr;
    qvx::RecordPtr record;
    WORD currencyItem = 0;
    bool invoices = false;
    LONG fixedKind = -1;  // the one tax a caller allows; -1: the user chooses
};

LONG Value(const tagWUXRECORD* r, WORD id)
{
    LONG v = 0;
    GetFieldValue(r, id, &v);
    return v;
}

int PrintCurrency(HWND dialog, WORD item)
{
    return static_cast<int>(DlgListGetItemData(dialog, item, DlgListGetCurIndex(dialog, item)));
}

// Refuses a range that ends before it begins; true when it is in order.
bool RangeInOrder(HWND mainWindow, bool inOrder)
{
    if (!inOrder) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sStJZeitraumFalsch);
    return inOrder;
}

// "&Druck...": the journal of the dialog's choices; the dialog stays open
// when nothing was printed.
int OnTaxJournalPrint(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto* d = reinterpret_cast<JournalDialog*>(user);
    tagWUXRECORD* r = d->record.get();
    DlgGetRecord(p->hDlg, r);
    const int currency = PrintCurrency(p->hDlg, d->currencyItem);
    if (!d->invoices) {
        const auto from = static_cast<PERIODE>(Value(r, f::tStJVon)), to = static_cast<PERIODE>(Value(r, f::tStJBis));
        if (!RangeInOrder(d->mainWindow, from <= to)) return 1;
        const LONG kind = d->fixedKind >= 0 ? d->fixedKind : Value(r, f::tStJArt);
        return DruckeZahlungsJournal(d->mainWindow, static_cast<int>(kind), from, to, currency) ? 0 : 1;
    }
    const int kind = static_cast<int>(Value(r, f::tStJRechnungArt)) + kRjAlle;
    if (Value(r, f::tStJSelektion) == kByInvoiceDate) {
        tagKDATE from{}, to{};
        GetFieldValue(r, f::tStJDatumVon, &from);
        GetFieldValue(r, f::tStJDatumBis, &to);
        if (!RangeInOrder(d->mainWindow, DateCmp(&from, &to) <= 0)) return 1;
        return DruckeZahlungsJournal(d->mainWindow, kind, from, to, currency) ? 0 : 1;
    }
    const auto from = static_cast<PERIODE>(Value(r, f::tStJVon)), to = static_cast<PERIODE>(Value(r, f::tStJBis));
    if (!RangeInOrder(d->mainWindow, from <= to)) return 1;
    return DruckeZahlungsJournal(d->mainWindow, kind, from, to, currency) ? 0 : 1;
}

// Only the bounds of the chosen selection can be entered.
void EnableBounds(HWND dialog)
{
    LONG selection = kByPeriod;
    DlgGetItemValue(dialog, f::tStJSelektion, QVT_CHOICE, &selection);
    for (const WORD id : {f::tStJVon, f::tStJBis}) DlgItemEnable(dialog, id, selection == kByPeriod);
    for (const WORD id : {f::tStJDatumVon, f::tStJDatumBis}) DlgItemEnable(dialog, id, selection == kByInvoiceDate);
}

int OnSelectionChanged(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    EnableBounds(p->hDlg);
    return 0;
}

// The whole current fiscal year as the range: its periods through the last
// one (the closing period 13 except in the compact variants; the invoice
// journal always offers it) and the calendar dates of its months. Periods
// of every year of the company can be entered.
void PresetJournal(HWND dialog, const JournalDialog& d)
{
    tagWUXRECORD* r = d.record.get();
    LONG first = 0, last = 0, current = 0;
    FibuGetFirstLastJahr(d.mainWindow, &first, &last);
    FibuGetBuchJahr(d.mainWindow, &current);
    if (last && current > last) current = last;
    const unsigned lastPeriod =
        d.invoices ? static_cast<unsigned>(kClosingPeriod) : ktutils::PeriodsOfYear(d.mainWindow);
    const std::string range = std::string(lastPeriod == kLastMonth ? "$FP12" : "$FP") + "$W[0" +
                              std::to_string(kFirstMonth) + std::to_string(first) + ";" + std::to_string(lastPeriod) +
                              std::to_string(last) + "]";
    const PERIODE from = MakePeriode(kFirstMonth, static_cast<unsigned>(current));
    const PERIODE to = MakePeriode(lastPeriod, static_cast<unsigned>(current));
    SetFieldValue(r, f::tStJVon, &from);
    SetFieldValue(r, f::tStJBis, &to);
    for (const WORD id : {f::tStJVon, f::tStJBis}) DlgItemSetFormat(dialog, id, range.c_str());
    tagKDATE firstDay{}, lastDay{};
    if (PeriodeToDate(d.mainWindow, from, &firstDay)) SetFieldValue(r, f::tStJDatumVon, &firstDay);
    if (PeriodeToDate(d.mainWindow, MakePeriode(kLastMonth, static_cast<unsigned>(current)), &lastDay)) {
        // The day before the first day of the following month.
        tagKDATE next{1, static_cast<BYTE>(lastDay.month % 12 + 1),
                      static_cast<WORD>(lastDay.year + (lastDay.month == 12 ? 1 : 0))};
        JulianToDate(&lastDay, DateToJulian(&next) - 1);
        SetFieldValue(r, f::tStJDatumBis, &lastDay);
    }
    for (const WORD id : {f::tStJArt, f::tStJRechnungArt, f::tStJSelektion}) FillChoiceList(dialog, r, id);
    DlgSetRecord(dialog, r);
    LONG ledger = 0;
    FibuGetInfo(d.mainWindow, 0, ktutils::kInfoLedgerCurrency, &ledger);
    FillComboWaehrung(d.mainWindow, dialog, d.currencyItem, static_cast<int>(ledger), FALSE, nullptr);
}

int RunDialog(HWND mainWindow, bool invoices, LONG fixedKind = -1)
{
    JournalDialog d{mainWindow, qvx::RecordPtr(CreateRecord(mainWindow, Instance(), kJournalDialogRecord)),
                    invoices ? f::itRjWaehrung : f::itStJWaehrung, invoices, fixedKind};
    if (!d.record) return 0;
    HWND dialog =
        DlgOpen(mainWindow, Instance(), invoices ? "Rechnungsjournal" : "Steuerjournal", reinterpret_cast<LPARAM>(&d));
    if (!dialog) return 0;
    PresetJournal(dialog, d);
    if (fixedKind >= 0) {
        DlgItemShow(dialog, f::tStJArt, FALSE);
        DlgItemShow(dialog, f::itStJArtText, FALSE);
    }
    if (invoices) {
        EnableBounds(dialog);
        DlgOnEvent(dialog, f::tStJSelektion, DLGEVENT_CLICK | DLGEVENT_EXIT, OnSelectionChanged);
    }
    DlgOnEvent(dialog, 0, DLGEVENT_OK, OnTaxJournalPrint);
    const int code = DlgDo(dialog);
    DlgClose(dialog);
    return code == IDOK ? 1 : 0;
}

}  // namespace
}  // namespace ktfibu

int SteuerJournalDialog(HWND mainWindow, bool outputTax, bool inputTax)
{
    LONG kind = -1;
    if (outputTax && !inputTax) kind = ktfibu::kStJUmsatzsteuer;
    if (inputTax && !outputTax) kind = ktfibu::kStJVorsteuer;
    return ktfibu::RunDialog(mainWindow, false, kind);
}

int RechnungsJournalDialog(HWND mainWindow) { return ktfibu::RunDialog(mainWindow, true); }
