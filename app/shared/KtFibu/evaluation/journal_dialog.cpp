// The report menu's dialogs of the journal (year, period range, currency,
// order and memo of an information print) and of the posting logs.
#include <algorithm>
#include <string>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/evaluation/journal.h"
#include "KtFibu/module_instance.h"
#include "KtUtils/context.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "dlg/dlg.h"
#include "ids/KtFibu.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"

namespace f = ids::KtFibu;

namespace ktfibu {
namespace {

// What both dialogs' handlers share: the main window and whether a print
// ended the dialog.
struct ReportDialogState {
    // Both entry functions keep this struct on their stack and pass its address to DlgOpen; the
    // handlers cast their LPARAM back to it. It therefore has to stay alive until DlgDo has
    // returned.
    HWND main = nullptr;
    // Becomes true only after the print function returned true, and the entry functions turn it
    // into their result of 1 or 0.
    bool printed = false;
};

// The value starts at 0, so 0 is what a caller gets when the item delivers nothing.
LONG ItemLong(HWND dialog, WORD item)
{
    LONG value = 0;
    DlgGetItemValue(dialog, item, QVT_LONG, &value);
    return value;
}

void SetItemLong(HWND dialog, WORD item, LONG value) { DlgSetItemValue(dialog, item, QVT_LONG, &value); }

// The ranges of the year and period items (periods 1 to 12 in the
// variants without a closing period).
void SetRanges(HWND mainWindow, HWND dialog, WORD yearItem, WORD fromItem, WORD toItem, LONG firstYear,
               LONG lastYear)
{
    // The years become the limits of the item's format: 2019 and 2024 give
    // "$L[4]$SS$F%$W[2019;2024]".
    const std::string years = "$L[4]$SS$F%$W[" + std::to_string(firstYear) + ";" + std::to_string(lastYear) + "]";
    DlgItemSetFormat(dialog, yearItem, years.c_str());
    // Both period items get the same limits, which say nothing about their order. Each OK handler
    // therefore compares the two itself.
    const std::string periods = "$L[2]$SS$F%$W[1;" + std::to_string(ktutils::PeriodsOfYear(mainWindow)) + "]";
    for (WORD item : {fromItem, toItem}) DlgItemSetFormat(dialog, item, periods.c_str());
}

// The currency list, set to the year's currency.
void FillCurrencies(HWND mainWindow, HWND dialog, WORD item, LONG year)
{
    LONG currency = -1;
    // A failed call puts the variable back to -1, so nothing it may have left there reaches the
    // list as a currency.
    if (!FibuGetInfo(mainWindow, year, ktutils::kInfoYearCurrency, &currency)) currency = -1;
    FillComboWaehrung(mainWindow, dialog, item, static_cast<int>(currency), FALSE, nullptr);
}

// The currency index chosen in the list; -1 for none.
int ChosenCurrency(HWND dialog, WORD item)
{
    // The position in the list is not the currency index; that is kept as the entry's item data. A
    // negative position returns -1 before the list is asked for data.
    const int index = DlgListGetCurIndex(dialog, item);
    return index < 0 ? -1 : static_cast<int>(DlgListGetItemData(dialog, item, index));
}

// Both periods at the year's journal-printed period, at least 1.
void SetPrintedPeriod(HWND mainWindow, HWND dialog, LONG year)
{
    // The year goes in with the call and is compared afterwards, because a printed period of
    // another year says nothing about this one. Asked for 2024, an answer of 2024 and 5 sets both
    // items to 5, while 2023 and 12 counts as 0 and sets them to 1.
    LONG printedYear = year, period = 0;
    GetLastDruckPeriode(mainWindow, 1, &printedYear, &period);
    if (printedYear != year) period = 0;
    // Keeps the value within the limits SetRanges gave the items: 0 becomes 1, and 13 becomes 12
    // in a variant with 12 periods.
    period = std::clamp<LONG>(period, 1, static_cast<LONG>(ktutils::PeriodsOfYear(mainWindow)));
    SetItemLong(dialog, f::itBuchJouVon, period);
    SetItemLong(dialog, f::itBuchJouBis, period);
}

// Sets the periods anew for the year just entered. Without the test for a change, merely passing
// through the year item would overwrite periods the user had typed.
int OnYearLeft(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    if (p->bChanged)
        SetPrintedPeriod(reinterpret_cast<ReportDialogState*>(user)->main, p->hDlg,
                         ItemLong(p->hDlg, f::itBuchJouJahr));
    return 0;
}

// Returns 1 wherever no print took place and 0 after a successful one; only the latter sets the
// printed flag and sends the two events to the main window.
int OnJournalPrint(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto* s = reinterpret_cast<ReportDialogState*>(user);
    HWND dialog = p->hDlg;
    JournalRequest request;
    request.year = ItemLong(dialog, f::itBuchJouJahr);
    request.firstPeriod = ItemLong(dialog, f::itBuchJouVon);
    request.lastPeriod = ItemLong(dialog, f::itBuchJouBis);
    // Equal periods pass, so 3 to 3 prints a single period.
    if (request.firstPeriod > request.lastPeriod) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, s->main, f::sJouPeriodenFolge);
        return 1;
    }
    request.printCurrency = ChosenCurrency(dialog, f::itBuchJouWaehrung);
    // Position 1 is the voucher-date entry because Buchungsjournal adds it second. Any other
    // position, also none at all, sorts by number.
    request.sort = DlgListGetCurIndex(dialog, f::itBuchJouSortierung) == 1 ? JournalSort::ByVoucherDate
                                                                           : JournalSort::ByNumber;
    LONG memo = 0;
    DlgGetItemValue(dialog, f::itBuchJouMemo, QVT_LONG, &memo);
    request.withMemo = memo != 0;
    if (!PrintPostingJournal(s->main, request)) return 1;
    s->printed = true;
    DlgCustomEvent(s->main, -1, 1);
    DlgCustomEvent(s->main, 0, 0);
    return 0;
}

// ---------------------------------------------------------------- log

// Periods for the period log, dates for the posting-date log.
void ShowLogKind(HWND dialog)
{
    // Position 1 is the entry Buchungsprotokoll adds second. OnPrintLog makes the same test, so a
    // change to the order of the entries has to reach all three places.
    const bool byDate = DlgListGetCurIndex(dialog, f::itBuchProtoArt) == 1;
    for (WORD item : {f::itBuchProtoVon, f::itBuchProtoBis, f::itBuchProtoVonText, f::itBuchProtoBisText})
        DlgItemShow(dialog, item, !byDate);
    for (WORD item :
         {f::itBuchProtoDatumVon, f::itBuchProtoDatumBis, f::itBuchProtoDatumVonText, f::itBuchProtoDatumBisText})
        DlgItemShow(dialog, item, byDate);
}

int OnLogKind(int, tagDLGEVENTPARAMS* p, LPARAM)
{
    ShowLogKind(p->hDlg);
    return 0;
}

tagKDATE ItemDate(HWND dialog, WORD item)
{
    tagKDATE date{};
    DlgGetItemValue(dialog, item, QVT_DATE, &date);
    return date;
}

// Fills the request from the visible and the hidden items alike; byPostingDate tells which of the
// two ranges counts.
int OnPrintLog(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto* s = reinterpret_cast<ReportDialogState*>(user);
    HWND dialog = p->hDlg;
    PostingLogRequest request;
    request.byPostingDate = DlgListGetCurIndex(dialog, f::itBuchProtoArt) == 1;
    request.year = ItemLong(dialog, f::itBuchProtoJahr);
    request.firstPeriod = ItemLong(dialog, f::itBuchProtoVon);
    request.lastPeriod = ItemLong(dialog, f::itBuchProtoBis);
    request.firstDate = ItemDate(dialog, f::itBuchProtoDatumVon);
    request.lastDate = ItemDate(dialog, f::itBuchProtoDatumBis);
    // Only the range of the chosen kind is compared: with the log by posting date, periods 5 to 3
    // left in the hidden items do not stop the print. Equal ends are accepted in both kinds.
    const bool reversed = request.byPostingDate ? DateCmp(&request.firstDate, &request.lastDate) > 0
                                                : request.firstPeriod > request.lastPeriod;
    if (reversed) return 1;
    request.printCurrency = ChosenCurrency(dialog, f::itBuchProtoWaehrung);
    request.withMemo = ItemLong(dialog, f::itBuchProtoMemo) != 0;
    // With the item for all set, KtGetTlnNr is not called and the participant keeps the value a
    // new request starts with. Otherwise it is the number obtained, or -1 when the call fails.
    if (!ItemLong(dialog, f::itBuchProtoAlle) && !KtGetTlnNr(s->main, &request.participant)) request.participant = -1;
    if (!PrintPostingLog(s->main, request)) return 1;
    s->printed = true;
    return 0;
}

// The period the log starts at: the posting period of the session, else
// today's, else the first open one.
PERIODE LogStartPeriod(HWND mainWindow)
{
    PERIODE periode = 0;
    // A period value counts only if its period part is not 0; a value without one falls through to
    // the next source.
    if (GlobGetValue(mainWindow, kGlobBuchPeriode, QVT_PERIODE, "", &periode) && PeriodeGetPeriode(periode) != 0)
        return periode;
    tagKDATE today{};
    GetCurDate(&today);
    if (DateToPeriode(mainWindow, &today, &periode) && PeriodeGetPeriode(periode) != 0) return periode;
    PERIODE last = 0;
    FibuGetFirstLastBuchPeriode(mainWindow, &periode, &last);
    return periode;
}

}  // namespace
}  // namespace ktfibu

// Returns 1 only after a log was printed; 0 also covers a failed query of the years and a dialog
// that could not be opened.
LONG Buchungsprotokoll(HWND mainWindow)
{
    using namespace ktfibu;
    LONG firstYear = 0, lastYear = 0;
    if (!FibuGetFirstLastJahr(mainWindow, &firstYear, &lastYear)) return 0;
    ReportDialogState state;
    state.main = mainWindow;
    HWND dialog = DlgOpen(mainWindow, Instance(), "BuchProto", reinterpret_cast<LPARAM>(&state));
    if (!dialog) return 0;
    DlgListAddString(dialog, f::itBuchProtoArt, Text(f::sJouProtokoll).c_str(), 0);
    DlgListAddString(dialog, f::itBuchProtoArt, Text(f::sJouSitzungsprotokoll).c_str(), 1);
    DlgListSetCurIndex(dialog, f::itBuchProtoArt, 0);
    SetRanges(mainWindow, dialog, f::itBuchProtoJahr, f::itBuchProtoVon, f::itBuchProtoBis, firstYear, lastYear);
    const PERIODE start = LogStartPeriod(mainWindow);
    // The start period can lie after the last year of the books, so the year is capped while the
    // period is kept: start 2/2025 with last year 2024 shows period 2 of 2024.
    const LONG year = std::min<LONG>(static_cast<LONG>(PeriodeGetJahr(start)), lastYear);
    SetItemLong(dialog, f::itBuchProtoJahr, year);
    SetItemLong(dialog, f::itBuchProtoVon, static_cast<LONG>(PeriodeGetPeriode(start)));
    SetItemLong(dialog, f::itBuchProtoBis, static_cast<LONG>(PeriodeGetPeriode(start)));
    FillCurrencies(mainWindow, dialog, f::itBuchProtoWaehrung, year);
    tagKDATE today{};
    GetCurDate(&today);
    // The dates are filled although the first kind hides them, so they already hold today's date
    // when the user switches to the second kind.
    for (WORD item : {f::itBuchProtoDatumVon, f::itBuchProtoDatumBis}) DlgSetItemValue(dialog, item, QVT_DATE, &today);
    SetItemLong(dialog, f::itBuchProtoAlle, 1);
    // Called directly because the click handler is attached only afterwards; the items shown then
    // match the kind preset above.
    ShowLogKind(dialog);
    DlgOnEvent(dialog, f::itBuchProtoArt, DLGEVENT_CLICK, OnLogKind);
    DlgOnEvent(dialog, 0, DLGEVENT_OK, OnPrintLog);
    DlgDo(dialog);
    DlgClose(dialog);
    return state.printed ? 1 : 0;
}

// Returns 1 only after a journal was printed, like Buchungsprotokoll.
LONG Buchungsjournal(HWND mainWindow)
{
    using namespace ktfibu;
    LONG firstYear = 0, lastYear = 0;
    if (!FibuGetFirstLastJahr(mainWindow, &firstYear, &lastYear)) return 0;
    ReportDialogState state;
    state.main = mainWindow;
    HWND dialog = DlgOpen(mainWindow, Instance(), "BuchJou", reinterpret_cast<LPARAM>(&state));
    if (!dialog) return 0;
    SetRanges(mainWindow, dialog, f::itBuchJouJahr, f::itBuchJouVon, f::itBuchJouBis, firstYear, lastYear);
    PERIODE firstOpen = 0, last = 0;
    FibuGetFirstLastBuchPeriode(mainWindow, &firstOpen, &last);
    // A first open period of 0 carries no year, so the last year of the books is taken instead.
    const LONG year = firstOpen ? static_cast<LONG>(PeriodeGetJahr(firstOpen)) : lastYear;
    SetItemLong(dialog, f::itBuchJouJahr, year);
    // The periods come from what was printed in that year, not from the first open period, which
    // supplies only the year.
    SetPrintedPeriod(mainWindow, dialog, year);
    FillCurrencies(mainWindow, dialog, f::itBuchJouWaehrung, year);
    DlgListAddString(dialog, f::itBuchJouSortierung, Text(f::sJouSortNummer).c_str(), 0);
    DlgListAddString(dialog, f::itBuchJouSortierung, Text(f::sJouSortBelegdatum).c_str(), 1);
    DlgListSetCurIndex(dialog, f::itBuchJouSortierung, 0);
    DlgOnEvent(dialog, f::itBuchJouJahr, DLGEVENT_EXIT, OnYearLeft);
    DlgOnEvent(dialog, 0, DLGEVENT_OK, OnJournalPrint);
    DlgDo(dialog);
    DlgClose(dialog);
    return state.printed ? 1 : 0;
}
