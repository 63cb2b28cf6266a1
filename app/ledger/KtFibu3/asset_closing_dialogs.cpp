// The asset closing dialog and the depreciation list of a year.
#include "KtFibu3/asset_closing_dialogs.h"

#include <cstdio>
#include <string>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu3/asset_closing.h"
#include "KtFibu3/depreciation_rows.h"
#include "KtFibu3/module_instance.h"
#include "KtFibu3/posting_support.h"
#include "KtFibu3/queries.h"
#include "KtUtils/currencies.h"
#include "KtUtils/fiscal_years.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "dlg/dlg.h"
#include "ids/KtFibu3.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktfibu3::closing_dialogs {
namespace {

namespace k = ids::KtrWin;
namespace s = ids::KtFibu3;

// Lets the user refresh, close or reset the depreciation of a ledger year, and try out other
// amounts in a list. Both dialogs follow the same order: Open() creates the window, prepare()
// fills it, Run() hands it to the user. The closing dialog reads the year from its field again for
// each action and asks the ledger constants whether that year is closed, while the first open
// period is read once in prepare(). The posting work itself lies in the asset closing functions.
// The list loads its rows and sums once and then corrects both by the difference of each edit.
constexpr int kInfoMonthly = 11, kInfoLossAccount = 18, kInfoGainAccount = 19, kInfoSpecialAccount = 20,
              kInfoAccrualAccount = 23, kInfoDepreciationPosted = 31, kInfoLedgerCurrency = 37;
constexpr int kLastMonth = 12;
constexpr int kPerformance = 2;  // performance-based depreciation
constexpr BYTE kCellClosed = 2, kCellPerformance = 4;

std::string Title(UINT id, LONG year)
{
    // The text resource serves as the format string, so it must ask for no argument besides the
    // one int. A longer caption is cut at 159 characters.
    char text[160];
    std::snprintf(text, sizeof text, Text(id).c_str(), static_cast<int>(year));
    return text;
}

// The period after the last closed one of the year; period 1 when none is.
PERIODE NextOpenPeriod(HWND main, LONG year)
{
    // A failed lookup is treated like a year without a closed period, so accruals are then rebuilt
    // from period 1. After the last period of a year the result may lie in the next year, which
    // OnOk() allows for.
    PERIODE first = 0, last = 0;
    if (!FibuGetFirstLastAbgPeriode(main, &year, &first, &last) || !last)
        return MakePeriode(1, static_cast<unsigned>(year));
    return NextPeriode(last);
}

class AnlBuchungDlg : public CDlg {
public:
    explicit AnlBuchungDlg(HWND main) : main_(main) {}

    // Needs the opened window. The year shown first is that of the first open period, and
    // firstOpen_ must be set before offerClosing() compares with it.
    bool prepare()
    {
        PERIODE last = 0;
        FibuGetFirstLastBuchPeriode(main_, &firstOpen_, &last);
        const LONG year = static_cast<LONG>(PeriodeGetJahr(firstOpen_));
        DlgSetCaption(m_hWnd, Title(s::sAnlBuchungTitel, year).c_str());
        setYear(year);
        // When no asset lacks an accrual, OK depends on whether the year has assets at all: usable
        // with some, greyed with none. When one does lack it, the button keeps its state, since
        // the run is what creates the accrual.
        int none = 1;
        if (AnlagenOhneBuchung(main_, year, &none) == 0) EnableItem(IDOK, none == 0);
        const bool closed = LedgerNumber(main_, year, kInfoDepreciationPosted) != 0;
        offerClosing(year, closed);
        if (closed) {
            // A closed year widens the year field to the following year; for 2023 the mask reads
            // $W[2023;2024]. Leaving the field then runs OnExit(), which sets the buttons for the
            // year entered.
            char mask[40];
            std::snprintf(mask, sizeof mask, "$W[%d;%d]", static_cast<int>(year), static_cast<int>(year + 1));
            SetItemFormat(s::tAbJahr, mask);
            EnableItem(s::tAb13, FALSE);
            EnableItem(IDOK, FALSE);
        } else {
            EnableItem(s::itAnlBuchungReset, FALSE);
        }
        return true;
    }

    // Reset and OK exclude each other: a year closed for depreciation can be reset but not posted,
    // an open year the reverse. Fields other than the year are left to the default handling.
    int OnExit(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID != s::tAbJahr) return 0;
        const LONG year = this->year();
        const bool closed = LedgerNumber(main_, year, kInfoDepreciationPosted) != 0;
        EnableItem(IDOK, !closed);
        EnableItem(s::itAnlBuchungReset, closed);
        offerClosing(year, closed);
        return 1;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID != s::itAnlBuchungReset) return 0;
        if (LedgerAccount(main_, kInfoAccrualAccount).empty()) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, s::sKeinAbgrenzungskonto);
            return 1;
        }
        // The last argument 0 aims the reset at the chosen year itself, not at the one after it.
        // The accrual postings of that year stay.
        AnbuRuecksetzenBJ(main_, year(), 0);
        DlgEnd(m_hWnd, 1);
        return 1;
    }

    // Returning 1 keeps the dialog open so that the user can correct something, 0 ends it. The
    // checks run before the first posting, so a refusal leaves the ledger as it was.
    int OnOk() override
    {
        constexpr struct {
            int item;
            UINT message;
        } kAccounts[] = {{kInfoAccrualAccount, s::sKeinAbgrenzungskonto},
                         {kInfoLossAccount, s::sKeinVerlustkonto},
                         {kInfoGainAccount, s::sKeinGewinnkonto},
                         {kInfoSpecialAccount, s::sKeinSonderAfAKonto}};
        // The four accounts are required for a plain accrual run too, not just for the closing.
        // The first one missing in table order is reported and the others are not looked at.
        for (const auto& a : kAccounts)
            if (LedgerAccount(main_, a.item).empty()) {
                DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, a.message);
                return 1;
            }
        if (!nextYearExists()) return 0;
        const LONG year = this->year();
        const bool close = itemLong(s::tAb13) != 0;
        const PERIODE next = NextOpenPeriod(main_, year);
        // Without the closing tick the run ends here, after rebuilding the accruals from the first
        // open period on.
        if (!close) {
            MouseWait();
            BuchenAfAAbgrenzung(main_, next);
            MouseNormal();
            return 0;
        }
        // Closing needs the first eleven periods closed. For 2023, an open period 11/2023 is
        // refused, while 12/2023, 13/2023 or a period of 2024 passes.
        if (static_cast<LONG>(PeriodeGetJahr(next)) < year ||
            (static_cast<LONG>(PeriodeGetJahr(next)) == year && PeriodeGetPeriode(next) < kLastMonth)) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, s::sPeriodenOffen);
            return 1;
        }
        // Answering No skips the refresh alone; the closing follows either way. The refresh has to
        // come first, because the closing reverses the accruals that stand at that moment.
        if (DLLMsgBox(Instance(), ktutils::kYesNoBox, m_hWnd, s::sAbgrenzungAktualisieren) == IDYES) {
            MouseWait();
            BuchenAfAAbgrenzung(main_, next);
            MouseNormal();
        }
        MouseWait();
        AnlJahresAbschluss(main_, year);
        MouseNormal();
        return 0;
    }

private:
    LONG itemLong(WORD item)
    {
        // Starts at 0, so a field that delivers no value counts as unticked, or as year 0.
        LONG value = 0;
        GetItemValue(item, QVT_LONG, &value);
        return value;
    }
    LONG year() { return itemLong(s::tAbJahr); }
    // The year can be closed for depreciation once only its closing period
    // is open.
    void offerClosing(LONG year, bool closed)
    {
        // The first open period must be exactly period 13 of the chosen year. With 13/2023 open,
        // 2023 can be closed, but 2024 cannot.
        const bool canClose = !closed && firstOpen_ == MakePeriode(13, static_cast<unsigned>(year));
        EnableItem(s::tAb13, canClose);
        // Takes the tick out as well as greying the item, since OnOk() reads the value and not the
        // state; a tick left from another year would otherwise still start a closing.
        if (!canClose) setClose(0);
    }
    void setYear(LONG year) { SetItemValue(s::tAbJahr, QVT_LONG, &year); }
    void setClose(LONG value) { SetItemValue(s::tAb13, QVT_LONG, &value); }

    // A year can only be closed once the next exists: asks to create it
    // while there is only one. False ends the dialog.
    bool nextYearExists()
    {
        // The years are read anew after each attempt, so a creation that was cancelled brings the
        // question back. The loop is left when a second year exists, the user declines or the
        // years cannot be read.
        for (;;) {
            LONG first = 0, last = 0;
            if (!FibuGetFirstLastJahr(main_, &first, &last)) return false;
            if (first != last) return true;
            if (DLLMsgBox(Instance(), ktutils::kYesNoBox, m_hWnd, s::sFolgejahrAnlegen, static_cast<int>(first),
                          static_cast<int>(first + 1)) != IDYES)
                return false;
            if (CreateNeuesBuchJahr(main_)) DlgCustomEvent(main_, -1, 0);
        }
    }

    HWND main_;
    PERIODE firstOpen_ = 0;
};

// The depreciation list: edits of the amounts follow through the row and
// the totals, limited by the memo value; nothing is stored.
class AfAEditDlg : public CDlg {
public:
    explicit AfAEditDlg(HWND main) : main_(main) {}

    bool prepare()
    {
        PERIODE closed = 0;
        FibuGetLastAbgBuchJahr(main_, &closed);
        year_ = static_cast<LONG>(PeriodeGetJahr(closed)) + 1;
        DlgSetCaption(m_hWnd, Title(s::sAfAEditTitel, year_).c_str());
        EnableItem(s::itAfAEditSumme, FALSE);
        KtSetDlgWaehrung(m_hWnd, static_cast<int>(LedgerNumber(main_, 0, kInfoLedgerCurrency)));
        tagCY memo{};
        ktfibu::LedgerInfo(main_, 0, 8, &memo);
        memo_ = Currency(memo);
        row_.reset(CreateRecord(main_, Instance(), 5007));
        totals_.reset(CreateRecord(main_, Instance(), 5008));
        // Both records must exist before fill() runs, because it ends in showTotals(), which
        // writes into totals_. A false result keeps the dialog from being run.
        return row_ && totals_ && fill();
    }

    // Here d is the depreciation taken back, which the book value gains; it is negative when
    // depreciation rises. With ordinary 100, special 20, total 120, book value 50 and memo value
    // 1, entering 200 as ordinary gives d = -100. That would leave -50, so d becomes -49, ordinary
    // 149, total 169 and book value 1.
    int OnExit(tagDLGEVENTPARAMS* p) override
    {
        const WORD field = p->nItemID;
        if (field != s::AfAEditAfA && field != s::AfAEditGesamtAfA && field != s::AfAEditMenge) return 0;
        const int row = DlgTableGetCurIndex(m_hWnd, s::itAfAEditListe);
        // The arithmetic counts on the row holding the new value in the edited field and the old
        // one in the other amount; their difference is the change.
        if (row < 0 || DlgTableGetRecord(m_hWnd, s::itAfAEditListe, row_.get(), row) < 0) return 1;
        tagWUXRECORD* r = row_.get();
        Currency a = qvx::MoneyField(r, s::AfAEditAfA), sp = qvx::MoneyField(r, s::AfAEditSAfA),
                 g = qvx::MoneyField(r, s::AfAEditGesamtAfA);
        const Currency rest = qvx::MoneyField(r, s::AfAEditRestwert);
        Currency d;
        if (field == s::AfAEditGesamtAfA) {
            // Entering the total changes the ordinary part and leaves the special part alone. From
            // 100 + 20, a total of 90 gives d = 30 and an ordinary amount of 70.
            d = (a + sp) - g;
            if (rest + d < memo_) {
                d = memo_ - rest;
                g = (a + sp) - d;
            }
            a = g - sp;
        } else {
            // A changed monthly usage: the list holds no amount per unit, so
            // the usage gives no depreciation of its own.
            if (field == s::AfAEditMenge) a = Currency();
            d = (g - sp) - a;
            if (rest + d < memo_) {
                d = memo_ - rest;
                a = (g - sp) - d;
            }
            g = a + sp;
        }
        qvx::SetMoneyField(r, s::AfAEditAfA, a);
        qvx::SetMoneyField(r, s::AfAEditGesamtAfA, g);
        qvx::SetMoneyField(r, s::AfaEditKumAfA, qvx::MoneyField(r, s::AfaEditKumAfA) - d);
        qvx::SetMoneyField(r, s::AfAEditRestwert, rest + d);
        DlgTableSetRecord(m_hWnd, s::itAfAEditListe, r, row);
        // The sums move by the same d as the row, so the rows need not be read again. The special
        // depreciation is not changed by an edit, so its sum stays.
        sumAfA_ -= d;
        sumGesamt_ -= d;
        showTotals();
        return 1;
    }

private:
    bool fill()
    {
        constexpr LONG kFirstGroup = 0, kLastGroup = 99;
        qvx::RecordPtr query(CreateRecord(main_, Instance(), 5007));
        const auto period = static_cast<LONG>(MakePeriode(13, static_cast<unsigned>(year_)));
        if (!query || !dbOpenQuerySQL(query.get(), ktutils::kOpenRead, sql::kAfAListe, {kFirstGroup, kLastGroup, period}))
            return false;
        DlgTableClear(m_hWnd, s::itAfAEditListe);
        for (BOOL ok = dbStepFirst(query.get()); ok; ok = dbStepNext(query.get())) {
            sumAfA_ += qvx::MoneyField(query.get(), s::AfAEditAfA);
            sumSonder_ += qvx::MoneyField(query.get(), s::AfAEditSAfA);
            sumGesamt_ += qvx::MoneyField(query.get(), s::AfAEditGesamtAfA);
            const int row = DlgTableAddRecord(m_hWnd, s::itAfAEditListe, query.get(), -1);
            if (row < 0) continue;
            const auto at = static_cast<WORD>(row);
            // Performance-based rows get their own state on the two amount cells; the other rows
            // have usage and unit marked closed, as these do not apply to them.
            if (qvx::LongField(query.get(), s::AfAEditAbschrArt) == kPerformance) {
                for (WORD f : {s::AfAEditAfA, s::AfAEditGesamtAfA}) TableItemSetState(s::itAfAEditListe, f, kCellPerformance, at);
            } else {
                for (WORD f : {s::AfAEditMenge, s::AfaEditDim}) TableItemSetState(s::itAfAEditListe, f, kCellClosed, at);
            }
        }
        showTotals();
        return true;
    }

    void showTotals()
    {
        tagWUXRECORD* t = totals_.get();
        qvx::SetMoneyField(t, s::AfAEditSummeAfA, sumAfA_);
        qvx::SetMoneyField(t, s::AfAEditSummeSAfA, sumSonder_);
        qvx::SetMoneyField(t, s::AfAEditSummeGesamtAfA, sumGesamt_);
        // The totals table holds a single row, added on the first call and overwritten afterwards.
        if (DlgTableGetSize(m_hWnd, s::itAfAEditSumme) == 0)
            DlgTableAddRecord(m_hWnd, s::itAfAEditSumme, t, -1);
        else
            DlgTableSetRecord(m_hWnd, s::itAfAEditSumme, t, 0);
    }

    HWND main_;
    LONG year_ = 0;
    Currency memo_, sumAfA_, sumSonder_, sumGesamt_;
    qvx::RecordPtr row_, totals_;
};

}  // namespace
}  // namespace ktfibu3::closing_dialogs

namespace cd = ktfibu3::closing_dialogs;

int AnlagenOhneBuchung(HWND mainWindow, LONG year, int* noAssets)
{
    namespace k = ids::KtrWin;
    LONG monthly = 0;
    ktfibu::LedgerInfo(mainWindow, 0, cd::kInfoMonthly, &monthly);
    // Set before the table is opened, so an unreadable table reports 1 in both results. The first
    // asset whose life includes the year clears it.
    if (noAssets) *noAssets = 1;
    qvx::RecordPtr assets(dbCreateOpenRecord(mainWindow, nullptr, "*sAnlagen", ktutils::kOpenRead));
    if (!assets) return 1;
    for (BOOL found = dbGetFirst(assets.get(), k::AnlNummer); found; found = dbGetNext(assets.get(), k::AnlNummer)) {
        if (!BuchJahrInAnlLife(mainWindow, assets.get(), year)) continue;
        if (noAssets) *noAssets = 0;
        bool lacks = false;
        // The two modes judge zero differently. Monthly, twelve amounts that sum to zero count as
        // no accrual; yearly, a stored zero counts as recorded and an empty field alone is
        // lacking.
        if (monthly) {
            Currency sum;
            for (int m = 0; m < 12; ++m) {
                tagCY value{};
                GetVectorFieldValue(assets.get(), k::CAfA12, m, &value);
                sum += Currency(value);
            }
            lacks = sum == Currency();
        } else {
            lacks = FieldValueIsNull(assets.get(), k::CAfA) != FALSE;
        }
        if (lacks) return 1;
    }
    return 0;
}

int AnlagenBuchen(HWND mainWindow)
{
    // Opened as a test: without readable assets the dialog is not shown and the result is 0.
    qvx::RecordPtr assets(dbCreateOpenRecord(mainWindow, nullptr, "*sAnlagen", ktutils::kOpenRead));
    if (!assets) return 0;
    cd::AnlBuchungDlg dialog(mainWindow);
    if (!dialog.Open(mainWindow, ktfibu3::Instance(), "AnlBuchung") || !dialog.prepare()) return 0;
    return dialog.Run();
}

int EditAfA(HWND mainWindow)
{
    cd::AfAEditDlg dialog(mainWindow);
    if (!dialog.Open(mainWindow, ktfibu3::Instance(), "AfAEdit") || !dialog.prepare()) return 0;
    return dialog.Run();
}
