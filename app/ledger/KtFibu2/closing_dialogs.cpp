// The dialogs that close the ledger's periods and fiscal years. They choose
// the year and the period, test the preconditions in a fixed order, ask the
// user and then call the ledger core once; the core works in one
// transaction and reports its own refusals, after which the dialog stays
// open with the user's input.
#include <optional>
#include <string>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/closing/period_closing.h"
#include "KtFibu/closing/print_marks_reset.h"
#include "KtFibu/closing/year_delete.h"
#include "KtFibu/closing/euro_inplace.h"
#include "KtFibu/closing/year_end.h"
#include "KtFibu/postings/private_share.h"
#include "KtFibu2/dialog_support.h"
#include "KtFibu2/ledger_dialogs.h"
#include "KtFibu2/module_instance.h"
#include "KtUtils/fiscal_years.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/participants.h"
#include "KtUtils/periods.h"
#include "dlg/dlg.h"
#include "ids/KtFibu2.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/values.h"
#include "wux/wux.h"

namespace f = ids::KtFibu2;

namespace ktfibu2 {
namespace {

// The periods the period dialog closes at most; period 13 is closed only by
// the year-end closing.
constexpr LONG kLastMonth = 12;

enum Outcome : LONG { kNothingDone = 0, kYearClosed = 1, kYearReset = 2 };
// The outcome of the last year dialog; the reset handler sets it too.
LONG g_outcome = kNothingDone;

struct ClosingDialog {
    HWND main = nullptr;
    bool compact = false;
    bool assetsClosed = false;
    bool yearDialog = false;
};

ClosingDialog& ClosingOf(LPARAM user) { return *reinterpret_cast<ClosingDialog*>(user); }

bool Checked(HWND dialog, WORD item) { return ItemLong(dialog, item) != 0; }

// The last closed period of the year; 0 when none is closed.
LONG LastClosed(HWND main, LONG year)
{
    PERIODE first = 0, last = 0;
    if (!FibuGetFirstLastAbgPeriode(main, &year, &first, &last)) return 0;
    return static_cast<LONG>(PeriodeGetPeriode(last));
}

// The year field takes the years the company has.
void SetYearRange(HWND main, HWND dialog)
{
    LONG first = 0, last = 0;
    FibuGetFirstLastJahr(main, &first, &last);
    const std::string mask = "$W[" + std::to_string(first) + ";" + std::to_string(last) + "]";
    DlgItemSetFormat(dialog, f::tDlgBuchJahr, mask.c_str());
}

// The year of the first open posting period; the last year when every year
// is closed.
LONG DefaultYear(HWND main)
{
    PERIODE first = 0, last = 0;
    FibuGetFirstLastBuchPeriode(main, &first, &last);
    if (first) return static_cast<LONG>(PeriodeGetJahr(first));
    LONG lastYear = 0;
    FibuGetFirstLastJahr(main, nullptr, &lastYear);
    return lastYear;
}

// Both period cells get the period after the last closed one; the to-cell
// is locked once the year is closed through its last month.
void PresetPeriods(HWND main, HWND dialog, LONG year)
{
    const LONG closed = LastClosed(main, year);
    const LONG next = closed < kLastMonth ? closed + 1 : kLastMonth;
    DlgItemEnable(dialog, f::tDlgMonatBis, closed < kLastMonth);
    SetItemLong(dialog, f::tDlgMonatVon, next);
    SetItemLong(dialog, f::tDlgMonatBis, next);
}

void Reopened(const ClosingDialog& d, HWND dialog)
{
    DlgEnd(dialog, 0);
    DlgCustomEvent(d.main, 0, 0);
    g_outcome = kYearReset;
}

// "Buchungsjahr zurücksetzen": reopens every closing of the year when no
// later year is closed and the year does not border a euro year.
void ResetYear(const ClosingDialog& d, HWND dialog)
{
    // Reopening a year opens its postings to changes again: administrators
    // only.
    if (!ktutils::IsAdministrator(GetModuleRights(d.main, 0))) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, d.main, f::sNurAdministrator);
        return;
    }
    const LONG year = ItemLong(dialog, f::tDlgBuchJahr);
    PERIODE first = 0, last = 0;
    if (FibuGetFirstLastAbgPeriode(d.main, nullptr, &first, &last) && static_cast<LONG>(PeriodeGetJahr(last)) > year) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, d.main, f::sSpaetereJahre, year);
        return;
    }
    if (d.yearDialog && !CheckWithDeletedBuchJahr(d.main, year) && FibuJahrIsDeleted(d.main, year - 1)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, d.main, f::sVorjahrGeloescht, year);
        return;
    }
    LONG currency = 0, nextCurrency = 0;
    FibuGetInfo(d.main, year, ktutils::kInfoYearCurrency, &currency);
    if (currency == 0 && FibuGetInfo(d.main, year + 1, ktutils::kInfoYearCurrency, &nextCurrency) &&
        nextCurrency != 0) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, d.main, f::sEuroFolgejahr, year);
        return;
    }
    if (DLLMsgBox(Instance(), ktutils::kOkCancelBox, d.main, f::sJahrZuruecksetzen, year) != IDOK) return;
    if (BuchJahrReset(d.main, year)) Reopened(d, dialog);
}

int OnPeriodControl(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    const ClosingDialog& d = ClosingOf(user);
    if (p->nItemID == f::tDlgBuchJahr) {
        PresetPeriods(d.main, p->hDlg, ItemLong(p->hDlg, f::tDlgBuchJahr));
        return 1;
    }
    if (p->nItemID == f::itPerZuruecksetzen || p->nItemID == f::itJahrZuruecksetzen) {
        ResetYear(d, p->hDlg);
        return 1;
    }
    return 0;
}

enum class Step { kStay, kClose, kGoOn };

// The compact variants close period 12 only with the journal printed
// through it and a following year in place.
Step CompactYearEnd(const ClosingDialog& d, LONG year, bool balanceSheet)
{
    LONG first = 0, last = 0, printedYear = year, printed = 0;
    FibuGetFirstLastJahr(d.main, &first, &last);
    GetLastDruckPeriode(d.main, 1, &printedYear, &printed);
    if (printedYear != year || printed < kLastMonth) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, d.main, f::sJournalBis12);
        return Step::kClose;
    }
    if (year != last) return Step::kGoOn;
    if (DLLMsgBox(Instance(), ktutils::kYesNoBox, d.main, f::sFolgejahrAnlegen, year, year + 1) != IDYES)
        return Step::kStay;
    const LONG created = CreateNeuesBuchJahrMitBilanz(d.main, balanceSheet ? 1 : 0, kLastMonth);
    if (created == -1) return Step::kClose;
    return created == 0 ? Step::kStay : Step::kGoOn;
}

// OK of the period dialog: 0 closes the dialog, 1 keeps it open.
int OnPeriodOk(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    const ClosingDialog& d = ClosingOf(user);
    HWND dialog = p->hDlg;
    const LONG year = ItemLong(dialog, f::tDlgBuchJahr);
    const LONG to = ItemLong(dialog, f::tDlgMonatBis);
    const bool balanceSheet = Checked(dialog, f::itPerBilanzkonten);
    if (d.compact && to == kLastMonth) {
        const Step step = CompactYearEnd(d, year, balanceSheet);
        if (step != Step::kGoOn) return step == Step::kStay ? 1 : 0;
    }
    PERIODE first = 0, last = 0;
    LONG y = year;
    if (FibuGetFirstLastAbgPeriode(d.main, &y, &first, &last) && to <= static_cast<LONG>(PeriodeGetPeriode(last))) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, d.main, f::sBereitsAbgeschlossen,
                  static_cast<int>(PeriodeGetPeriode(first)), static_cast<int>(PeriodeGetPeriode(last)));
        return 1;
    }
    if (!FibuCanPerAbschluss(d.main, year, to, TRUE)) return 1;
    LONG privatePosted = 0;
    ktfibu::LedgerInfo(d.main, year, ktfibu::kInfoPrivatePosted, &privatePosted);
    if (!privatePosted && DoExistPrivatanteil(d.main) && to >= kLastMonth) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, d.main, f::sPrivatanteileBuchen);
        return 1;
    }
    // A closed period takes no more postings: the user confirms first.
    if (DLLMsgBox(Instance(), ktutils::kYesNoBox, d.main, f::sPeriodenAbschliessen, static_cast<int>(to),
                  static_cast<int>(year)) != IDYES)
        return 1;
    if (!FibuPeriodenabschluss(d.main, year, to, balanceSheet ? 1 : 0, 0, 0)) return 1;
    DlgCustomEvent(d.main, 0, 0);
    return 0;
}

}  // namespace

LONG PeriodenAbschluss(HWND main, int showCorrection)
{
    ClosingDialog d{main, CompactVariant(main), false, false};
    HWND dialog = DlgOpen(main, Instance(), "PeriodenAbschluss", reinterpret_cast<LPARAM>(&d));
    if (!dialog) return 0;
    SetYearRange(main, dialog);
    const std::string months = "$W[1;" + std::to_string(kLastMonth) + "]";
    for (WORD item : {WORD(f::tDlgMonatVon), WORD(f::tDlgMonatBis)}) DlgItemSetFormat(dialog, item, months.c_str());
    const LONG year = DefaultYear(main);
    SetItemLong(dialog, f::tDlgBuchJahr, year);
    PresetPeriods(main, dialog, year);
    DlgItemEnable(dialog, f::tDlgMonatVon, FALSE);
    SetItemLong(dialog, f::itPerBilanzkonten, 1);
    if (!showCorrection) {
        DlgItemShow(dialog, f::itPerBilanzkonten, FALSE);
        DlgItemShow(dialog, f::itPerKorrekturGruppe, FALSE);
    }
    DlgItemShow(dialog, f::itPerZuruecksetzen, d.compact);
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK, OnPeriodControl);
    DlgOnEvent(dialog, f::tDlgBuchJahr, DLGEVENT_EXIT, OnPeriodControl);
    DlgOnEvent(dialog, 0, DLGEVENT_OK, OnPeriodOk);
    DlgDo(dialog);
    DlgClose(dialog);
    return 1;
}

// ---------------------------------------------------------------- year end

namespace {

// The last year is closed only with a following one: asks to create it.
// The handler's answer (0 ends the dialog after a failed creation, 1 keeps
// it open) when the year is the last one, else nothing.
std::optional<int> LastYearNeedsNext(HWND main, HWND dialog, LONG year)
{
    LONG first = 0, last = 0;
    FibuGetFirstLastJahr(main, &first, &last);
    if (year != last) return std::nullopt;
    if (DLLMsgBox(Instance(), ktutils::kYesNoBox, main, f::sFolgejahrAnlegen, year, year + 1) == IDYES) {
        if (!CreateNeuesBuchJahr(main)) return 0;
        SetYearRange(main, dialog);
    }
    return 1;
}

// The year, "no budget" and the carry-forward options as the caller shows
// them.
void PresetYearDialog(HWND main, HWND dialog, LONG year, int showBalance, int showPersons)
{
    SetYearRange(main, dialog);
    SetItemLong(dialog, f::tDlgBuchJahr, year);
    SetItemLong(dialog, f::itJahrBudgetNicht, 1);
    SetItemLong(dialog, f::itJahrBilanzkonten, 1);
    SetItemLong(dialog, f::itJahrPersonenkonten, 1);
    DlgItemShow(dialog, f::itJahrBilanzkonten, showBalance != 0);
    DlgItemShow(dialog, f::itJahrPersonenkonten, showPersons != 0);
    DlgItemShow(dialog, f::itJahrKorrekturGruppe, showBalance || showPersons);
}

// With a single fiscal year (other than enough), asks for the following
// year until it exists; false when the user declines or the years cannot
// be read.
bool EnsureSecondYear(HWND main, LONG enough = 0)
{
    LONG first = 0, last = 0;
    if (!FibuGetFirstLastJahr(main, &first, &last)) return false;
    while (first == last && last != enough) {
        if (DLLMsgBox(Instance(), ktutils::kYesNoBox, main, f::sFolgejahrAnlegen, first, first + 1) != IDYES)
            return false;
        CreateNeuesBuchJahr(main);
        if (!FibuGetFirstLastJahr(main, &first, &last)) return false;
    }
    return true;
}

// The year-end closing with the dialog's options, under the wait cursor.
bool CloseYear(HWND main, HWND dialog, LONG year, bool complete)
{
    MouseWait();
    const bool closed = FibuJahresabschluss(main, year, Checked(dialog, f::itJahrBilanzkonten),
                                            Checked(dialog, f::itJahrPersonenkonten),
                                            Checked(dialog, f::itJahrBudgetWerte), Checked(dialog, f::itJahrBudgetSaldo),
                                            complete) != 0;
    MouseNormal();
    return closed;
}

int OnYearOk(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    const ClosingDialog& d = ClosingOf(user);
    HWND dialog = p->hDlg;
    const LONG year = ItemLong(dialog, f::tDlgBuchJahr);
    const bool complete = Checked(dialog, f::itJahrVollstaendig);
    if (const std::optional<int> answer = LastYearNeedsNext(d.main, dialog, year)) return *answer;
    const LONG periods = d.compact ? kLastMonth : ktutils::kClosingPeriod;
    if (LastClosed(d.main, year) == periods) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, d.main, f::sJahrAbgeschlossen, year);
        return 1;
    }
    if (complete) {
        if (!d.assetsClosed) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, d.main, f::sAnlagenOffen);
            return 1;
        }
        if (!FibuCanJahresabschluss(d.main, year, TRUE, FALSE)) return 1;
        LONG privatePosted = 0;
        ktfibu::LedgerInfo(d.main, year, ktfibu::kInfoPrivatePosted, &privatePosted);
        if (!d.compact && privatePosted) {
            if (DLLMsgBox(Instance(), ktutils::kYesNoBox, d.main, f::sPrivatanteileZuruecksetzen) == IDYES) {
                PrivAnteilReset(d.main);
                return 1;
            }
        } else if (DLLMsgBox(Instance(), ktutils::kYesNoBox, d.main, f::sKorrekturbuchungen) == IDYES) {
            return 1;
        }
    }
    if (!CloseYear(d.main, dialog, year, complete)) return 1;
    g_outcome = kYearClosed;
    DlgCustomEvent(d.main, 0, 0);
    return 0;
}

}  // namespace

LONG JahresAbschluss(HWND main, int showBalance, int showPersons, int assetsClosed, LONG* outcome)
{
    g_outcome = kNothingDone;
    if (outcome) *outcome = kNothingDone;
    if (!EnsureSecondYear(main)) return 0;
    ClosingDialog d{main, CompactVariant(main), assetsClosed != 0, true};
    HWND dialog = DlgOpen(main, Instance(), "JahresAbschluss", reinterpret_cast<LPARAM>(&d));
    if (!dialog) return 0;
    PresetYearDialog(main, dialog, DefaultYear(main), showBalance, showPersons);
    DlgOnEvent(dialog, f::itJahrZuruecksetzen, DLGEVENT_CLICK, OnPeriodControl);
    DlgOnEvent(dialog, 0, DLGEVENT_OK, OnYearOk);
    DlgDo(dialog);
    DlgClose(dialog);
    if (outcome) *outcome = g_outcome;
    return 1;
}

// ---------------------------------------------------------------- euro conversion

namespace {

struct EuroClosing : ClosingDialog {
    LONG result = 0;
};

// OK of the euro conversion's closing: 0 ends the dialog, 1 keeps it open.
int OnEuroOk(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto& d = *reinterpret_cast<EuroClosing*>(user);
    HWND dialog = p->hDlg;
    const LONG year = ItemLong(dialog, f::tDlgBuchJahr);
    if (const std::optional<int> answer = LastYearNeedsNext(d.main, dialog, year)) return *answer;
    if (CheckJahrAbschluss(d.main, year, FALSE, FALSE)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, d.main, f::sJahrAbgeschlossen, year);
        return 1;
    }
    if (!d.assetsClosed) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, d.main, f::sAnlagenOffen);
        return 1;
    }
    if (!CloseYear(d.main, dialog, year, true)) return 1;
    d.result = 1;
    DlgCustomEvent(d.main, 0, 0);
    return 0;
}

}  // namespace

LONG ECnvWizJahresAbschluss(HWND main, int showBalance, int showPersons, int assetsClosed, LONG firstEuroYear,
                            int skipNewYear)
{
    LONG first = 0, last = 0;
    if (!FibuGetFirstLastJahr(main, &first, &last)) return 0;
    if (!skipNewYear && !EnsureSecondYear(main, firstEuroYear)) return 0;
    EuroClosing d;
    d.main = main;
    d.compact = CompactVariant(main);
    d.assetsClosed = assetsClosed != 0;
    d.yearDialog = true;
    HWND dialog = DlgOpen(main, Instance(), "JahresAbschluss", reinterpret_cast<LPARAM>(&d));
    if (!dialog) return 0;
    DlgSetCaption(dialog, Text(f::sSaldenuebernahme).c_str());
    DlgSetItemValue(dialog, f::itJahrKorrekturGruppe, QVT_TEXT, Text(f::sSaldovortrag).c_str());
    LONG year = DefaultYear(main);
    if (year == firstEuroYear) --year;
    PresetYearDialog(main, dialog, year, showBalance, showPersons);
    for (WORD item : {WORD(f::itJahrBilanzkonten), WORD(f::itJahrPersonenkonten), WORD(f::tDlgBuchJahr)})
        DlgItemEnable(dialog, item, FALSE);
    for (WORD item : {WORD(f::itJahrVollstaendig), WORD(f::itJahrZuruecksetzen), WORD(f::itJahrAbschlussGruppe)}) {
        DlgItemEnable(dialog, item, FALSE);
        DlgItemShow(dialog, item, FALSE);
    }
    DlgOnEvent(dialog, 0, DLGEVENT_OK, OnEuroOk);
    DlgDo(dialog);
    DlgClose(dialog);
    return d.result;
}

// ---------------------------------------------------------------- checks

LONG CheckRange(HWND owner, LONG from, LONG to)
{
    if (from <= to) return 1;
    DLLMsgBox(Instance(), ktutils::kInfoBox, owner, f::sUngueltigerBereich);
    return 0;
}

LONG CheckPeriode(HWND owner, PERIODE from, PERIODE to)
{
    if (PeriodeGetJahr(from) != PeriodeGetJahr(to)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, f::sNurEinJahr);
        return 0;
    }
    return CheckRange(owner, static_cast<LONG>(PeriodeGetPeriode(from)), static_cast<LONG>(PeriodeGetPeriode(to)));
}

}  // namespace ktfibu2
