// The dialogs that start the ledger's reports: they preset a selection,
// check it ("Druck...") and call the report of the ledger core, which
// selects, prints and reports its own failures. A refused check leaves the
// dialog open with the user's input. The reports whose dialogs the ledger
// core already has (VAT pre-return, payment and invoice journals, open-item
// list, dunning run) are started through those.
#include <array>
#include <string>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/dialog_choices.h"
#include "KtFibu/evaluation/balance_list.h"
#include "KtFibu/evaluation/balance_lists.h"
#include "KtFibu/evaluation/eu_sales.h"
#include "KtFibu/evaluation/tax_journal.h"
#include "KtFibu/evaluation/vat_return.h"
#include "KtFibu/open_items/dunning_run.h"
#include "KtFibu/open_items/op_list_dialog.h"
#include "KtFibu/open_items/op_tax_journal.h"
#include "KtFibu2/dialog_support.h"
#include "KtFibu2/ledger_dialogs.h"
#include "KtFibu2/module_instance.h"
#include "KtMain2/evaluation_texts.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/context.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "dlg/dlg.h"
#include "ids/KtFibu2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu2;

namespace ktfibu2 {
namespace {

// The record behind every report dialog here. OpenReport creates it, and FillChoices takes the
// choice lists of its fields from it.
constexpr int kReportRecord = 5003;

// One run of a report dialog.
struct ReportDialog {
    HWND main = nullptr;
    // Set by OpenReport and kept until the dialog has been closed, since the choice lists are
    // filled from it.
    qvx::RecordPtr record;
    int customers = 1, suppliers = 1;
};

// The dialog carries the address of its caller's local ReportDialog. That holds because
// RunAndClose returns before the caller's frame ends.
ReportDialog& ReportOf(LPARAM user) { return *reinterpret_cast<ReportDialog*>(user); }


// The result starts at 0, so a field that yields nothing gives period 0, which the callers then
// pass to CheckPeriode.
PERIODE ItemPeriod(HWND dialog, WORD item)
{
    PERIODE value = 0;
    DlgGetItemValue(dialog, item, QVT_PERIODE, &value);
    return value;
}

// Choice values are positions in the list counted from 0. Where a report counts from 1, the
// reading code adds 1.
void SetChoice(HWND dialog, WORD item, LONG index) { DlgSetItemValue(dialog, item, QVT_CHOICE, &index); }


// The periods of every fiscal year of the company can be entered; the
// compact variants have no closing period.
void SetPeriodRange(HWND main, HWND dialog, bool closingPeriod)
{
    LONG first = 0, last = 0;
    FibuGetFirstLastJahr(main, &first, &last);
    const char* top = closingPeriod ? "13" : "12";
    // With the years 2019 to 2024 the mask is "$FP$W[012019;132024]", or "$FP12$W[012019;122024]"
    // without a closing period: month and year are joined without a separator.
    const std::string mask = std::string(closingPeriod ? "$FP" : "$FP12") + "$W[01" + std::to_string(first) + ";" +
                             top + std::to_string(last) + "]";
    for (WORD item : {WORD(f::tDlgVonPeriode), WORD(f::tDlgBisPeriode)}) DlgItemSetFormat(dialog, item, mask.c_str());
}

void SetPeriods(HWND dialog, PERIODE from, PERIODE to)
{
    DlgSetItemValue(dialog, f::tDlgVonPeriode, QVT_PERIODE, &from);
    DlgSetItemValue(dialog, f::tDlgBisPeriode, QVT_PERIODE, &to);
}

// The upper preset has to fit the mask of SetPeriodRange. The callers therefore derive both from
// CompactVariant, otherwise the preset could lie outside the range that can be entered.
unsigned PeriodsOfYear(HWND main) { return CompactVariant(main) ? 12u : static_cast<unsigned>(ktutils::kClosingPeriod); }

// The year of the first open posting period, at most the last year.
LONG OpenYear(HWND main)
{
    PERIODE first = 0, last = 0;
    FibuGetFirstLastBuchPeriode(main, &first, &last);
    LONG year = static_cast<LONG>(PeriodeGetJahr(first));
    LONG lastYear = 0;
    FibuGetFirstLastJahr(main, nullptr, &lastYear);
    // If the first open period is 01/2025 but the last fiscal year is 2024, the result is 2024. No
    // open period (year 0) also gives the last year, while an unknown last year (0) leaves the
    // year as it is.
    if (year == 0 || (lastYear && year > lastYear)) year = lastYear;
    return year;
}

// The current fiscal year, at most the last one.
LONG CurrentYear(HWND main)
{
    LONG year = 0, last = 0;
    FibuGetBuchJahr(main, &year);
    FibuGetFirstLastJahr(main, nullptr, &last);
    // The same limit as in OpenYear, applied to the current year instead of the first open period.
    if (year == 0 || (last && year > last)) year = last;
    return year;
}

// Looks up the ledger currency of the year and hands it to the currency list. Calling it again
// refills the list, which LockCurrency uses to undo another choice.
void FillCurrencies(HWND main, HWND dialog, WORD item, LONG year)
{
    LONG currency = 0;
    FibuGetInfo(main, year, ktutils::kInfoYearCurrency, &currency);
    FillComboWaehrung(main, dialog, item, static_cast<int>(currency), FALSE, nullptr);
}

// Returns null if either the record or the dialog cannot be created; the callers then leave
// without closing anything. The address of d goes into the dialog, so d must stay in place until
// the dialog is closed.
HWND OpenReport(ReportDialog& d, const char* name)
{
    d.record.reset(CreateRecord(d.main, Instance(), kReportRecord));
    if (!d.record) return nullptr;
    HWND dialog = DlgOpen(d.main, Instance(), name, reinterpret_cast<LPARAM>(&d));
    return dialog;
}

// Needs the record that OpenReport creates, and comes before SetChoice in the callers because the
// presets are positions in these lists.
void FillChoices(const ReportDialog& d, HWND dialog, std::initializer_list<WORD> fields)
{
    for (WORD field : fields) ktfibu::FillChoiceList(dialog, d.record.get(), field);
}

// Blocks until the dialog ends and then destroys it, so no field can be read afterwards. Code that
// needs the fields after the run, such as EditCover, calls DlgDo and DlgClose itself.
int RunAndClose(HWND dialog)
{
    const int code = DlgDo(dialog);
    DlgClose(dialog);
    return code;
}

// ---------------------------------------------------------------- balance list

// Account-kind bits of the choices "Sachkonten" and "Personenkonten".
constexpr std::array<LONG, 5> kGeneralBits = {0, kSaldenSachkonten, kSaldenBilanz, kSaldenGuV, kSaldenBwa};
// Indexed by PersonChoice; the order of the entries, the enumerators and the choice list must stay
// the same.
constexpr std::array<LONG, 4> kPersonBits = {0, kSaldenKunden | kSaldenLieferanten, kSaldenKunden, kSaldenLieferanten};
enum PersonChoice : LONG { kPersonsNone = 0, kPersonsAll = 1, kPersonsCustomers = 2, kPersonsSuppliers = 3 };

// A group range: from the first to the last group of the list.
void FillGroups(HWND main, HWND dialog, WORD from, WORD to, LONG kind)
{
    for (WORD item : {from, to}) FillComboSchlbez(main, dialog, item, kind, TRUE, nullptr);
    DlgListSetCurIndex(dialog, from, 0);
    // Positions count from 0, so the last group is the size less 1. Both lists must be filled
    // before this, or the size does not yet cover the groups.
    DlgListSetCurIndex(dialog, to, DlgListGetSize(dialog, to) - 1);
}

// Affects the display only. PrintBalanceList still passes the group range on; the person choice is
// what leaves the customers out.
void ShowCustomerGroups(HWND dialog, bool on)
{
    for (WORD item : {WORD(f::itSlKundenTitel), WORD(f::itSlKundenVon), WORD(f::itSlKundenBisTitel),
                      WORD(f::itSlKundenBis)})
        DlgItemShow(dialog, item, on);
}

void ShowSupplierGroups(HWND dialog, bool on)
{
    for (WORD item : {WORD(f::itSlLieferTitel), WORD(f::itSlLieferVon), WORD(f::itSlLieferBisTitel),
                      WORD(f::itSlLieferBis)})
        DlgItemShow(dialog, item, on);
}

// Only an information print may choose another currency than the ledger
// currency of the year.
void LockCurrency(const ReportDialog& d, HWND dialog)
{
    const bool info = ItemLong(dialog, f::itSlInfodruck) != 0;
    DlgItemEnable(dialog, f::itSlWaehrung, info);
    // Refilling drops a currency chosen for an information print and returns to that of the year
    // in the from period: 03/2024 gives the currency of 2024.
    if (!info)
        FillCurrencies(d.main, dialog, f::itSlWaehrung,
                       static_cast<LONG>(PeriodeGetJahr(ItemPeriod(dialog, f::tDlgVonPeriode))));
}

// Returns 0 when a check refuses the input, otherwise the result of the report. The event handler
// closes the dialog only on a nonzero result.
LONG PrintBalanceList(const ReportDialog& d, HWND dialog)
{
    const PERIODE from = ItemPeriod(dialog, f::tDlgVonPeriode), to = ItemPeriod(dialog, f::tDlgBisPeriode);
    if (!CheckPeriode(d.main, from, to)) return 0;
    const LONG general = ItemLong(dialog, f::tDlgSaldenSach, QVT_CHOICE);
    const LONG persons = ItemLong(dialog, f::tDlgSaldenPers, QVT_CHOICE);
    // Position 0 stands for no accounts in both tables, so this pair would give an empty set of
    // bits and a list without any account kind.
    if (general == 0 && persons == kPersonsNone) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, d.main, f::sKeineKonten);
        return 0;
    }
    // Adding acts like a bitwise or as long as the two tables share no bit. Choices 1 and 2 give
    // kSaldenSachkonten plus kSaldenKunden. A position outside a table makes at() throw instead of
    // reading past the end.
    const LONG bits = kGeneralBits.at(static_cast<std::size_t>(general)) +
                      kPersonBits.at(static_cast<std::size_t>(persons));
    // Held in a local so that the pointer from c_str stays valid for the whole call below.
    const std::string selection = ktutils::ItemText(dialog, f::tDlgSelektionsKz);
    return KontenSaldenListe(d.main, from, to, bits, ChosenData(dialog, f::itSlKundenVon),
                             ChosenData(dialog, f::itSlKundenBis), ChosenData(dialog, f::itSlLieferVon),
                             ChosenData(dialog, f::itSlLieferBis), selection.c_str(),
                             ItemLong(dialog, f::tDlgZwischenSumme),
                             ItemLong(dialog, f::tDlgSaldenSort, QVT_CHOICE) + 1,
                             ItemLong(dialog, f::itSlInfodruck) != 0, ChosenData(dialog, f::itSlWaehrung));
}

// Returns 1 for events dealt with here and 0 for the rest. The handler is registered for clicks
// and lookups alike, so each branch tests the event as well as the item.
int OnBalanceListEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    ReportDialog& d = ReportOf(user);
    if (event == DLGEVENT_LOOKUP && p->nItemID == f::tDlgSelektionsKz) {
        qvx::RecordPtr code(CreateRecord(d.main, nullptr, "*sKzBaum"));
        const std::string current = ktutils::ItemText(p->hDlg, f::tDlgSelektionsKz);
        // The field is overwritten only when the browser reports a selection; otherwise the code
        // entered so far remains.
        if (code && BrowseSelKzBaum(d.main, code.get(), current.c_str()))
            DlgSetItemValue(p->hDlg, f::tDlgSelektionsKz, QVT_TEXT,
                            qvx::TextField(code.get(), ids::KtrWin::SelKzBaumCode).c_str());
        return 1;
    }
    if (event == DLGEVENT_CLICK && p->nItemID == f::itSlInfodruck) {
        LockCurrency(d, p->hDlg);
        return 1;
    }
    if (event == DLGEVENT_CLICK && p->nItemID == IDOK) {
        // A refused or failed print returns 0 and skips DlgEnd, so the input can be corrected and
        // printed again.
        if (PrintBalanceList(d, p->hDlg)) DlgEnd(p->hDlg, 1);
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- closing lists

enum ListBits : int { kListBalanceSheet = 1, kListProfit = 2, kListBwa = 4 };

// Collects the ticked lists as bits, checks the periods and calls the report. Every refusal
// returns 0, which keeps the dialog open.
int PrintClosingLists(const ReportDialog& d, HWND dialog)
{
    int lists = 0;
    if (ItemLong(dialog, f::itBlBilanz)) lists |= kListBalanceSheet;
    // Both items stand for the same list bit, since Abschlusslisten offers only one of them
    // depending on the kind of accounting. Profit and BWA together give 2 | 4 = 6.
    if (ItemLong(dialog, f::itBlGuV) || ItemLong(dialog, f::itBlEUR)) lists |= kListProfit;
    if (ItemLong(dialog, f::itBlBWA)) lists |= kListBwa;
    if (!lists) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, d.main, f::sKeineListenart);
        return 0;
    }
    const PERIODE from = ItemPeriod(dialog, f::tDlgVonPeriode), to = ItemPeriod(dialog, f::tDlgBisPeriode);
    if (!CheckPeriode(d.main, from, to)) return 0;
    // The kind of list is passed counted from 1, so position 2 becomes 3. The comparison is turned
    // round: position 0 becomes 1 and every other position 0.
    return BilanzListen(d.main, from, to, static_cast<int>(ItemLong(dialog, f::tDlgBlzArt, QVT_CHOICE)) + 1, lists,
                        ItemLong(dialog, f::tDlgVergleich, QVT_CHOICE) == 0 ? 1 : 0,
                        static_cast<int>(ItemLong(dialog, f::itBlKontennachweis)),
                        static_cast<int>(ItemLong(dialog, f::itBlNullwerte)),
                        static_cast<int>(ItemLong(dialog, f::itBlRundung)),
                        static_cast<int>(ChosenData(dialog, f::itBlWaehrung)));
}

// The event number can be ignored because the handler is registered for clicks only.
int OnClosingListsEvent(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    const ReportDialog& d = ReportOf(user);
    if (p->nItemID == f::itBlBilanz) {
        // Rounding can be changed only while the balance sheet is ticked.
        DlgItemEnable(p->hDlg, f::itBlRundung, ItemLong(p->hDlg, f::itBlBilanz) != 0);
        return 1;
    }
    if (p->nItemID == IDOK) {
        if (PrintClosingLists(d, p->hDlg)) DlgEnd(p->hDlg, 1);
        return 1;
    }
    return 0;
}

}  // namespace

// The result tells only whether the dialog could be opened: 1 also follows a cancelled dialog.
// With exactly one of the two flags set, the person accounts are fixed to that group; with both or
// neither, the choice stays open.
LONG SaldenListe(HWND main, int customers, int suppliers)
{
    ReportDialog d{main, nullptr, customers, suppliers};
    HWND dialog = OpenReport(d, "SaldenListe");
    if (!dialog) return 0;
    FillChoices(d, dialog, {f::tDlgSaldenSach, f::tDlgSaldenPers, f::tDlgSaldenSort});
    FillGroups(main, dialog, f::itSlKundenVon, f::itSlKundenBis, ktmain2::kKundenGruppen);
    FillGroups(main, dialog, f::itSlLieferVon, f::itSlLieferBis, ktmain2::kLieferantenGruppen);
    LONG subtotal = 1;
    DlgSetItemValue(dialog, f::tDlgZwischenSumme, QVT_LONG, &subtotal);
    PERIODE first = 0, last = 0;
    FibuGetFirstLastBuchPeriode(main, &first, &last);
    const LONG year = OpenYear(main);
    // The first open period is kept if it lies in the preset year, for instance 04/2024. If
    // OpenYear had to fall back to another year, the range starts with period 1 of that year, so
    // that both ends share one year.
    if (static_cast<LONG>(PeriodeGetJahr(first)) != year) first = MakePeriode(1, static_cast<unsigned>(year));
    SetPeriodRange(main, dialog, !CompactVariant(main));
    SetPeriods(dialog, first, MakePeriode(PeriodsOfYear(main), static_cast<unsigned>(year)));
    SetChoice(dialog, f::tDlgSaldenSach, 1);
    SetChoice(dialog, f::tDlgSaldenPers, kPersonsAll);
    SetChoice(dialog, f::tDlgSaldenSort, 0);
    if (customers && !suppliers) {
        SetChoice(dialog, f::tDlgSaldenPers, kPersonsCustomers);
        // The choice is hidden only after it has been set, because PrintBalanceList reads it from
        // the hidden item too.
        DlgItemShow(dialog, f::tDlgSaldenPers, FALSE);
        DlgItemShow(dialog, f::itSlPersTitel, FALSE);
        ShowSupplierGroups(dialog, false);
    } else if (!customers && suppliers) {
        SetChoice(dialog, f::tDlgSaldenPers, kPersonsSuppliers);
        DlgItemShow(dialog, f::tDlgSaldenPers, FALSE);
        DlgItemShow(dialog, f::itSlPersTitel, FALSE);
        ShowCustomerGroups(dialog, false);
    }
    FillCurrencies(main, dialog, f::itSlWaehrung, year);
    LONG on = 1;
    DlgSetItemValue(dialog, f::itSlInfodruck, QVT_LONG, &on);
    DlgItemSetFocus(dialog, f::tDlgSaldenSort);
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK | DLGEVENT_LOOKUP, OnBalanceListEvent);
    RunAndClose(dialog);
    return 1;
}

// Presets the lists by the kind of accounting of the open year: income surplus in place of balance
// sheet and profit and loss. The result is 0 only if the dialog could not be opened.
LONG Abschlusslisten(HWND main)
{
    ReportDialog d{main, nullptr};
    HWND dialog = OpenReport(d, "BilanzListe");
    if (!dialog) return 0;
    FillChoices(d, dialog, {f::tDlgBlzArt, f::tDlgVergleich});
    const LONG year = OpenYear(main);
    SetPeriodRange(main, dialog, !CompactVariant(main));
    SetPeriods(dialog, MakePeriode(1, static_cast<unsigned>(year)),
               MakePeriode(PeriodsOfYear(main), static_cast<unsigned>(year)));
    SetChoice(dialog, f::tDlgBlzArt, 2);
    SetChoice(dialog, f::tDlgVergleich, 0);
    // Starts at 0, so a year without this information is treated as one with a balance sheet.
    LONG cashBasis = 0;
    FibuGetInfo(main, year, ktutils::kInfoIncomeSurplus, &cashBasis);
    const LONG on = 1, off = 0;
    // Ticks are passed by address, hence the two constants to point to.
    auto set = [&](WORD item, bool value) { DlgSetItemValue(dialog, item, QVT_LONG, value ? &on : &off); };
    set(f::itBlBilanz, !cashBasis);
    set(f::itBlGuV, !cashBasis);
    set(f::itBlEUR, cashBasis != 0);
    set(f::itBlRundung, !cashBasis);
    // Hiding alone would not be enough: PrintClosingLists reads hidden ticks as well, which is why
    // the items not offered were also unticked above.
    DlgItemShow(dialog, f::itBlBilanz, !cashBasis);
    DlgItemShow(dialog, f::itBlGuV, !cashBasis);
    DlgItemShow(dialog, f::itBlRundung, !cashBasis);
    DlgItemShow(dialog, f::itBlEUR, cashBasis != 0);
    for (WORD item : {WORD(f::itBlBWA), WORD(f::itBlKontennachweis), WORD(f::itBlNullwerte)}) set(item, true);
    FillCurrencies(main, dialog, f::itBlWaehrung, year);
    DlgItemSetFocus(dialog, f::tDlgBlzArt);
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK, OnClosingListsEvent);
    RunAndClose(dialog);
    return 1;
}

// ---------------------------------------------------------------- EU sales list

namespace {

// The tax adviser of the cover sheet, kept between the prints of one run.
struct CoverSheet {
    std::string name1, name2, street, place, telephone;
    // The result only points into the strings of this object. It must be used before one of them
    // changes, as in the calls that build it directly as an argument.
    EuAdviser adviser() const
    {
        return {name1.c_str(), name2.c_str(), street.c_str(), place.c_str(), telephone.c_str()};
    }
};

struct EuDialog : ReportDialog {
    // OnCoverOk reads period, year and currency from here, since the cover-sheet dialog has no
    // such fields.
    HWND list = nullptr;  // the dialog of the list, while it runs
    CoverSheet cover;
};

// OpenReport stores the address of the ReportDialog part, so the cast relies on that base lying at
// the start of EuDialog.
EuDialog& EuOf(LPARAM user) { return *reinterpret_cast<EuDialog*>(user); }

// Runs parallel to kCoverTexts: the item and the text at the same position belong together, so a
// new field needs an entry at the same place in both.
constexpr std::array<WORD, 5> kCoverItems = {f::itDbName1, f::itDbName2, f::itDbStrasse, f::itDbAnschrift,
                                             f::itDbTelefon};
constexpr std::array<std::string CoverSheet::*, 5> kCoverTexts = {&CoverSheet::name1, &CoverSheet::name2,
                                                                  &CoverSheet::street, &CoverSheet::place,
                                                                  &CoverSheet::telephone};

// The quarter (1-4) or year (5), the calendar year, the correction mark and
// the print currency of the list dialog.
struct EuSelection {
    int period = 0, year = 0, corrected = 0, currency = 0;
};

EuSelection ReadEuSelection(HWND dialog)
{
    // Positions 0 to 3 become the quarters 1 to 4, and position 4 becomes 5, the whole year.
    return {static_cast<int>(ItemLong(dialog, f::tDlgZeitraum, QVT_CHOICE)) + 1,
            static_cast<int>(ItemLong(dialog, f::tDlgJahr)), static_cast<int>(ItemLong(dialog, f::itEgBerichtigung)),
            static_cast<int>(ChosenData(dialog, f::itEgWaehrung))};
}

void ReadCover(HWND dialog, CoverSheet& cover)
{
    for (std::size_t i = 0; i < kCoverItems.size(); ++i)
        cover.*kCoverTexts[i] = ktutils::ItemText(dialog, kCoverItems[i]);
}

bool Swiss(HWND main) { return KtGetLand(main) == ktutils::kSchweiz; }

// "Übernehmen" prints the cover sheet with the texts entered and keeps the
// dialog open.
int OnCoverOk(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    // Takes over the texts before printing, because adviser() points into the cover kept and not
    // into the dialog.
    EuDialog& d = EuOf(user);
    ReadCover(p->hDlg, d.cover);
    const EuSelection s = ReadEuSelection(d.list);
    EGDeckblatt(d.main, s.period, s.year, s.corrected, d.cover.adviser(), s.currency);
    return 1;
}

// The cover-sheet dialog, filled from the texts kept; closing it keeps the
// texts entered for the following prints.
void EditCover(EuDialog& d)
{
    HWND dialog = DlgOpen(d.main, Instance(), "Deckblatt", reinterpret_cast<LPARAM>(&d));
    if (!dialog) return;
    if (Swiss(d.main)) DlgSetItemValue(dialog, f::itDbGruppe, QVT_TEXT, Text(f::sMitwirkenderTreuhaender).c_str());
    for (std::size_t i = 0; i < kCoverItems.size(); ++i)
        DlgSetItemValue(dialog, kCoverItems[i], QVT_TEXT, (d.cover.*kCoverTexts[i]).c_str());
    DlgOnEvent(dialog, 0, DLGEVENT_OK, OnCoverOk);
    DlgDo(dialog);
    // Has to stand between DlgDo and DlgClose: the run is over, but the fields still exist. It
    // also keeps texts that were entered but not printed.
    ReadCover(dialog, d.cover);
    DlgClose(dialog);
}

constexpr int kCustomerList = 2;

// Neither branch ends the dialog, so several lists and cover sheets can be printed in one run with
// the same adviser texts.
int OnEuEvent(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    EuDialog& d = EuOf(user);
    if (p->nItemID == f::itEgDeckblatt) {
        EditCover(d);
        return 1;
    }
    if (p->nItemID == IDOK) {
        const EuSelection s = ReadEuSelection(p->hDlg);
        EGListen(d.main, kCustomerList, s.period, s.year, s.corrected,
                 static_cast<int>(ItemLong(p->hDlg, f::itEgDeckblattdruck)), d.cover.adviser(), s.currency);
        return 1;
    }
    return 0;
}

}  // namespace

LONG EGMeldung(HWND main)
{
    EuDialog d;
    d.main = main;
    HWND dialog = OpenReport(d, "ZusammMeldung");
    if (!dialog) return 0;
    // Must be set before the dialog runs, because a cover sheet printed from it reads its
    // selection through this handle.
    d.list = dialog;
    FillChoices(d, dialog, {f::tDlgZeitraum});
    // Position 4 is the whole year, which ReadEuSelection turns into 5.
    SetChoice(dialog, f::tDlgZeitraum, 4);
    const LONG year = CurrentYear(main);
    DlgSetItemValue(dialog, f::tDlgJahr, QVT_LONG, &year);
    FillCurrencies(main, dialog, f::itEgWaehrung, year);
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK, OnEuEvent);
    RunAndClose(dialog);
    return 1;
}

// ---------------------------------------------------------------- open-item tax journal

namespace {

enum Selection : LONG { kByPeriod = 0, kByDate = 1 };

// Shows the fields of one kind of range and hides those of the other. It runs once before the
// dialog starts and again on each click on the choice, so display and choice agree.
void ShowSelection(HWND dialog)
{
    const bool byPeriod = ItemLong(dialog, f::tDlgSelArt, QVT_CHOICE) == kByPeriod;
    for (WORD item : {WORD(f::itOsPeriodeTitel), WORD(f::tDlgVonPeriode), WORD(f::itOsPeriodeBis),
                      WORD(f::tDlgBisPeriode)})
        DlgItemShow(dialog, item, byPeriod);
    for (WORD item : {WORD(f::itOsDatumTitel), WORD(f::tDlgDatumVon), WORD(f::itOsDatumBis), WORD(f::tDlgDatumBis)})
        DlgItemShow(dialog, item, !byPeriod);
}

// A date range must lie in one calendar year and run forward, day by day:
// a range from the 20th back to the 5th of a month selects nothing.
LONG CheckDateRange(HWND main, const tagKDATE& from, const tagKDATE& to)
{
    // Periods know only months: 20 March to 5 March of one year gives the same period twice and
    // passes the first check. Comparing day numbers catches it, and is reached only if the periods
    // were accepted.
    return CheckPeriode(main, MakePeriode(from.month, from.year), MakePeriode(to.month, to.year)) &&
           CheckRange(main, DateToJulian(&from), DateToJulian(&to));
}

int OnOpTaxEvent(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    const ReportDialog& d = ReportOf(user);
    HWND dialog = p->hDlg;
    if (p->nItemID == f::tDlgSelArt) {
        ShowSelection(dialog);
        return 1;
    }
    if (p->nItemID != IDOK) return 0;
    const int kind = static_cast<int>(ItemLong(dialog, f::tDlgSJourArt, QVT_CHOICE));
    const int currency = static_cast<int>(ChosenData(dialog, f::itOsWaehrung));
    BOOL printed = FALSE;
    // Only the range on display is read and checked; whatever the hidden fields contain has no
    // effect.
    if (ItemLong(dialog, f::tDlgSelArt, QVT_CHOICE) == kByPeriod) {
        const PERIODE from = ItemPeriod(dialog, f::tDlgVonPeriode), to = ItemPeriod(dialog, f::tDlgBisPeriode);
        // Returns 1 although nothing was printed: the click has been dealt with, and without
        // DlgEnd the dialog stays open.
        if (!CheckPeriode(d.main, from, to)) return 1;
        printed = DruckOPJournal(d.main, kind, from, to, currency);
    } else {
        tagKDATE from{}, to{};
        DlgGetItemValue(dialog, f::tDlgDatumVon, QVT_DATE, &from);
        DlgGetItemValue(dialog, f::tDlgDatumBis, QVT_DATE, &to);
        if (!CheckDateRange(d.main, from, to)) return 1;
        // The overload for dates, which takes the addresses of both ends instead of two periods.
        printed = DruckOPJournal(d.main, kind, &from, &to, currency);
    }
    if (printed) DlgEnd(dialog, 1);
    return 1;
}

}  // namespace

// Presets both kinds of range to the whole current year, so switching between them starts from the
// same span. The result is 1 in every case, even if the dialog could not be opened.
LONG OPSteuerJournal(HWND main)
{
    ReportDialog d{main, nullptr};
    HWND dialog = OpenReport(d, "OPSteuer");
    if (!dialog) return 1;
    FillChoices(d, dialog, {f::tDlgSJourArt, f::tDlgSelArt});
    SetChoice(dialog, f::tDlgSJourArt, 0);
    SetChoice(dialog, f::tDlgSelArt, kByPeriod);
    const LONG year = CurrentYear(main);
    // The closing period is allowed here whatever the variant, so mask and upper preset do not go
    // through CompactVariant and PeriodsOfYear.
    SetPeriodRange(main, dialog, true);
    SetPeriods(dialog, MakePeriode(1, static_cast<unsigned>(year)),
               MakePeriode(ktutils::kClosingPeriod, static_cast<unsigned>(year)));
    // The members are day, month, year, in that order.
    const tagKDATE first{1, 1, static_cast<WORD>(year)}, last{31, 12, static_cast<WORD>(year)};
    DlgSetItemValue(dialog, f::tDlgDatumVon, QVT_DATE, &first);
    DlgSetItemValue(dialog, f::tDlgDatumBis, QVT_DATE, &last);
    FillCurrencies(main, dialog, f::itOsWaehrung, year);
    // Comes after the choice has been preset, since it reads that choice to decide which fields to
    // show.
    ShowSelection(dialog);
    DlgItemSetFocus(dialog, f::tDlgSelArt);
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK, OnOpTaxEvent);
    RunAndClose(dialog);
    return 1;
}

// ---------------------------------------------------------------- dialogs of the ledger core

LONG USTVoranmeldung(HWND main)
{
    // The outcome of the dialog is not passed on; the caller gets 1 in any case.
    UstVoranmeldungDialog(main);
    return 1;
}

LONG ZahlungsJournal(HWND main, int outputTax, int inputTax)
{
    // Any nonzero flag counts as set.
    SteuerJournalDialog(main, outputTax != 0, inputTax != 0);
    return 1;
}

LONG RechnungsJournal(HWND main)
{
    RechnungsJournalDialog(main);
    return 1;
}

LONG OPListe(HWND main, int customers, int suppliers)
{
    // Unlike its neighbours, this passes the result of the core dialog on to the caller.
    return ktfibu::OpListDialog(main, customers != 0, suppliers != 0);
}

LONG MahnungsListe(HWND main)
{
    // The caller gets 0 whatever happens in the dialog.
    MahnungenDialog(main);
    return 0;
}

}  // namespace ktfibu2
