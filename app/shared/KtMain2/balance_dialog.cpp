// The balance dialog: the periods of one account and year with the budgets
// the user edits (page 0), the turnover chart (page 1) and the stock chart
// (page 2). Budgets are read back before every store and every year change,
// so the deviations and the stored row follow the grid.
#include <cstdio>
#include <string>

#include "KtMain2/balances.h"
#include "KtMain2/list_support.h"
#include "KtMain2/module_instance.h"
#include "KtUtils/periods.h"
#include "controls/chart.h"
#include "controls/chart_picture.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

// State of one open dialog. It is a local of PromptSaldenEx, and the event handler reaches it
// through a window property of the frame, so a pointer passed to the callback must not be kept
// after the dialog ends.
struct SaldenDialogData {
    struct Chart {
        LONG kind = 0;
        LONG flags = 0;
        bool legend = true;
        // loadYear raises this for both charts and redraw clears it, so changing pages does not
        // draw a chart again without need.
        bool redraw = true;
    };
    HWND mainWindow = nullptr;
    HWND frame = nullptr;
    qvx::RecordPtr balance, period, totals;
    std::string account;
    ktmain2::YearRange years;
    LONG year = 0;
    bool storedRow = false;  // the row of the year exists in the table
    // 0 for the whole year, otherwise the period counted from 1; PromptSaldenGetSel combines it
    // with the year.
    int selected = 0;
    SALDENCALLBACK callback = nullptr;
    // Indexed by page number minus one, since page 0 has the grid and no chart.
    Chart charts[2];
};

namespace ktmain2 {

namespace {

constexpr int kPagePeriods = 0, kPageTurnover = 1, kPageStock = 2;
constexpr char kStateProperty[] = "KtMain2Salden";
constexpr const char* kToolbars[] = {"tbSalden", "tbGraphic1", "tbGraphic2"};
// Indexed by page number like kToolbars; the 0 only fills the place of the period page.
constexpr WORD kChartItems[] = {0, m::itSaldenUmsatzGrafik, m::itSaldenBestandGrafik};

// Dereferences the property without a test, so it must be set on the frame before the event
// handler is registered.
SaldenDialogData& stateOf(HWND frame) { return *static_cast<SaldenDialogData*>(GetProp(frame, kStateProperty)); }
HWND page(const SaldenDialogData& d, int number) { return DlgMultiGetDlg(d.frame, number); }

// Loads the row of the year, or a cleared one keyed with account and year.
void loadYear(SaldenDialogData& d, LONG year)
{
    d.year = year;
    tagWUXRECORD* b = d.balance.get();
    ClearRecord(b);
    SetFieldValue(b, k::SaldenKonto, d.account.c_str());
    SetFieldValue(b, k::SaldenJahr, &year);
    d.storedRow = dbFind(b, k::SaldenMainIndex) != 0;
    if (!d.storedRow) {
        // Cleared and keyed a second time so that nothing the failed search may have left in the
        // record gets into a new row.
        ClearRecord(b);
        SetFieldValue(b, k::SaldenKonto, d.account.c_str());
        SetFieldValue(b, k::SaldenJahr, &year);
    }
    for (auto& chart : d.charts) chart.redraw = true;
}

// The first store of a new year inserts the row and sets storedRow, so later stores update it
// instead of inserting it twice. After a failure the flag is unchanged and a retry takes the same
// path.
bool storeRow(SaldenDialogData& d)
{
    const BOOL ok = d.storedRow ? dbUpdate(d.balance.get(), k::SaldenMainIndex)
                                : dbStore(d.balance.get(), k::SaldenMainIndex);
    if (!ok) return false;
    d.storedRow = true;
    return true;
}

void setAmount(tagWUXRECORD* row, WORD field, const Currency& value) { SetFieldValue(row, field, &value.Cy()); }

void setDeviation(tagWUXRECORD* row, WORD field, const std::optional<Currency>& deviation)
{
    // Without a deviation the field is emptied; a 0 would read as a budget met exactly.
    if (deviation)
        setAmount(row, field, *deviation);
    else
        ClearField(row, field);
}

// Picks the amount that a period's budget is measured against: debit for accounts starting with D,
// credit for those starting with K, otherwise the balance.
Currency actualOf(ActualKind kind, const Currency& debit, const Currency& credit, const Currency& balance)
{
    return kind == ActualKind::Debit ? debit : kind == ActualKind::Credit ? credit : balance;
}

std::string periodTitle(int period)
{
    // The last index is the closing period and has its own text. The others are shown counted from
    // 1, so index 0 becomes number 1.
    if (period == kPeriods - 1) return Text(m::sAbschluss);
    qvx::StringPtr text(StringLoadf(nullptr, Instance(), m::sPeriode, FALSE, period + 1));
    return text ? text.get() : "";
}

// Budgets of the grid into the balance row.
void readBudgets(SaldenDialogData& d)
{
    const HWND periods = page(d, kPagePeriods);
    // WriteBudgets writes every period, so the stored amounts are read first. A period the grid
    // has no line for then keeps its budget instead of being set to zero.
    PeriodAmounts a = ReadAmounts(d.balance.get());
    for (int p = 0; p < kPeriods && p < DlgTableGetSize(periods, m::itSaldenPerioden); ++p) {
        tagCY budget{};
        DlgTableItemGetValue(periods, m::itSaldenPerioden, p, m::tSaldenBudget, QVT_CURRENCY, &budget);
        a.budget[p] = budget;
    }
    WriteBudgets(d.balance.get(), a);
}

// Rebuilds both tables from the balance record. Budgets typed since the last readBudgets would be
// lost, so callers read them back first whenever the grid may have changed.
void fillPeriods(SaldenDialogData& d)
{
    const HWND periods = page(d, kPagePeriods);
    const PeriodAmounts a = ReadAmounts(d.balance.get());
    const ActualKind kind = ActualKindOf(d.account);
    Currency sum[5];
    tagWUXRECORD* row = d.period.get();
    DlgTableClear(periods, m::itSaldenPerioden);
    for (int p = 0; p < kPeriods; ++p) {
        ClearRecord(row);
        // Values, fields and sums share one order, here and in totalFields below; index 3 is the
        // balance and index 4 the budget.
        const Currency values[5] = {a.vortrag[p], a.soll[p], a.haben[p], a.saldo[p], a.budget[p]};
        const WORD fields[5] = {m::tSaldenVortrag, m::tSaldenSoll, m::tSaldenHaben, m::tSaldenSaldo, m::tSaldenBudget};
        for (int i = 0; i < 5; ++i) {
            setAmount(row, fields[i], values[i]);
            sum[i] += values[i];
        }
        setDeviation(row, m::tSaldenDiff,
                     BudgetDeviation(actualOf(kind, a.soll[p], a.haben[p], a.saldo[p]), a.budget[p]));
        SetFieldValue(row, m::tSaldenPeriodenBez, periodTitle(p).c_str());
        DlgTableAddRecord(periods, m::itSaldenPerioden, row, -1);
    }
    tagWUXRECORD* total = d.totals.get();
    ClearRecord(total);
    const WORD totalFields[5] = {m::tSaldenSummeVortrag, m::tSaldenSummeSoll, m::tSaldenSummeHaben,
                                 m::tSaldenSummeSaldo, m::tSaldenSummeBudget};
    for (int i = 0; i < 5; ++i) setAmount(total, totalFields[i], sum[i]);
    setDeviation(total, m::tSaldenSummeDiff, BudgetDeviation(sum[3], sum[4]));
    SetFieldValue(total, m::tSaldenSummeBez, Text(m::sSumme).c_str());
    DlgTableClear(periods, m::itSaldenSumme);
    DlgTableAddRecord(periods, m::itSaldenSumme, total, -1);
    // Only the budgets are typed; the totals row is read only.
    for (WORD field :
         {m::tSaldenPeriodenBez, m::tSaldenVortrag, m::tSaldenSoll, m::tSaldenHaben, m::tSaldenSaldo, m::tSaldenDiff})
        DlgTableItemSetState(periods, m::itSaldenPerioden, kPeriods, static_cast<WORD>(field), 6);
    const LONG year = d.year;
    DlgSetItemValue(periods, m::itSaldenJahr, QVT_LONG, &year);
}

std::string chartTitle(const SaldenDialogData& d)
{
    // A longer title is cut to 63 characters. Account D10000 in 2024 gives "D10000 [2024]".
    char title[64];
    std::snprintf(title, sizeof title, "%s [%ld]", d.account.c_str(), static_cast<long>(d.year));
    return title;
}

// The month of the period ("März"), "Abschl." for the closing period.
std::string monthLabel(const SaldenDialogData& d, int period)
{
    if (period == kPeriods - 1) return Text(m::sChartAbschluss);
    char text[64] = "";
    PeriodeToStr(d.mainWindow, MakePeriode(static_cast<unsigned>(period + 1), static_cast<unsigned>(d.year)), text,
                 sizeof text);
    const std::string month(text);
    // Keeps the text up to the first blank, so "März 2024" becomes "März". Without a blank, find
    // returns npos and substr keeps the whole text.
    return month.substr(0, month.find(' '));
}

void drawTurnover(SaldenDialogData& d)
{
    const HWND chart = DlgGetItem(page(d, kPageTurnover), m::itSaldenUmsatzGrafik);
    const auto& c = d.charts[0];
    const PeriodAmounts a = ReadAmounts(d.balance.get());
    GrClear(chart);
    GrDefinition* def = GrBegin(chart, kPeriods, 5, c.kind, c.flags, 0, chartTitle(d).c_str());
    // The chart was cleared before, so it stays empty when no definition can be made.
    if (!def) return;
    GrSetYTitle(def, Text(m::sChartUmsatz).c_str());
    GrSetXTitle(def, Text(m::sChartPeriode).c_str());
    constexpr LONG kColors[] = {9, 12, 14, 11, 10};
    const auto legends = qvx::split(Text(m::sChartUmsatzLegende), ';');
    for (LONG s = 0; s < 5; ++s) {
        GrSetColor(def, s, kColors[s]);
        // The legend texts come from one string split at semicolons; if it has fewer than five
        // parts, the remaining series go without a legend.
        if (c.legend && s < LONG(legends.size())) GrSetLegend(def, s, legends[s].c_str());
    }
    for (int p = 0; p < kPeriods; ++p) {
        // The position here is the series number, which also selects the colour and the legend
        // text, so all three must be reordered together. Credit is negated so that it is drawn on
        // the opposite side of zero from a debit of the same sign.
        const Currency values[5] = {a.soll[p], -a.haben[p], a.vortrag[p], a.saldo[p], a.budget[p]};
        for (LONG s = 0; s < 5; ++s) GrSetPoint(def, s, p, &values[s].Cy());
        GrSetLabel(def, p, monthLabel(d, p).c_str());
    }
    GrEnd(def, 1);
}

void drawStock(SaldenDialogData& d)
{
    const HWND chart = DlgGetItem(page(d, kPageStock), m::itSaldenBestandGrafik);
    const auto& c = d.charts[1];
    const PeriodAmounts a = ReadAmounts(d.balance.get());
    // This chart has one series of three points, each a sum over all periods: carried forward,
    // balance and budget.
    Currency sums[3];
    for (int p = 0; p < kPeriods; ++p) {
        sums[0] += a.vortrag[p];
        sums[1] += a.saldo[p];
        sums[2] += a.budget[p];
    }
    GrClear(chart);
    GrDefinition* def = GrBegin(chart, 3, 1, c.kind, c.flags, 0, chartTitle(d).c_str());
    if (!def) return;
    const auto labels = qvx::split(Text(m::sChartBestandLegende), ';');
    for (LONG p = 0; p < 3; ++p) {
        GrSetPoint(def, 0, p, &sums[p].Cy());
        if (c.legend && p < LONG(labels.size())) GrSetLabel(def, p, labels[p].c_str());
    }
    GrEnd(def, 1);
    const bool pie = c.kind == qvx::CHART_PIE || c.kind == qvx::CHART_PIE3D;
    // A pie cannot show a negative share, so it is marked as not valid if one of the sums is below
    // zero. The other chart kinds can show such sums.
    if (pie && (sums[0] < 0 || sums[1] < 0 || sums[2] < 0)) GrValid(chart, FALSE);
}

void redraw(SaldenDialogData& d, int pageNumber)
{
    if (pageNumber == kPageTurnover) drawTurnover(d);
    if (pageNumber == kPageStock) drawStock(d);
    // The period page is left out because its index would be -1.
    if (pageNumber != kPagePeriods) d.charts[pageNumber - 1].redraw = false;
}

// The chart kinds and switches of the chart toolbars.
bool takeChartCommand(SaldenDialogData::Chart& c, WORD command)
{
    // Changes only the settings; the caller draws the chart when the result is true.
    switch (command) {
    // The pie commands drop all flags, so grid lines switched on earlier stay off when the user
    // returns to bars.
    case m::cmdSaldenTorte2D: c.kind = qvx::CHART_PIE, c.flags = 0; return true;
    case m::cmdSaldenTorte3D: c.kind = qvx::CHART_PIE3D, c.flags = 0; return true;
    // Clears only the depth rows and keeps the grid switches. The two 3D bar commands share one
    // chart kind and differ just in this flag.
    case m::cmdSaldenBalken2D: c.kind = qvx::CHART_BAR, c.flags &= ~qvx::CHART_STYLE_DEPTH_ROWS; return true;
    case m::cmdSaldenBalken3D: c.kind = qvx::CHART_BAR3D, c.flags &= ~qvx::CHART_STYLE_DEPTH_ROWS; return true;
    case m::cmdSaldenBalken3D2: c.kind = qvx::CHART_BAR3D, c.flags |= qvx::CHART_STYLE_DEPTH_ROWS; return true;
    case m::cmdSaldenLinien: c.kind = qvx::CHART_LINE; return true;
    case m::cmdSaldenStreifen: c.kind = qvx::CHART_STRIP; return true;
    // The axis and legend commands are switches: a second click restores the former state.
    case m::cmdSaldenYAchse: c.flags ^= qvx::CHART_STYLE_YGRID; return true;
    case m::cmdSaldenXAchse: c.flags ^= qvx::CHART_STYLE_XGRID; return true;
    case m::cmdSaldenLegende: c.legend = !c.legend; return true;
    default: return false;
    }
}

int onClick(SaldenDialogData& d, tagDLGEVENTPARAMS* p)
{
    const WORD id = p->nItemID;
    const int current = DlgMultiGetDlgNum(d.frame);
    // Relies on consecutive ids from the first period button to the year button, which comes last.
    // buildDialog walks through the same range.
    if (id >= m::itSaldenPeriode1 && id <= m::itSaldenJahrButton) {
        // The third period button gives 3, the year button 0. This must be set before the callback
        // runs, as the callback can ask for it with PromptSaldenGetSel.
        d.selected = id == m::itSaldenJahrButton ? 0 : id - m::itSaldenPeriode1 + 1;
        return d.callback ? d.callback(kSaldenEventPeriod, p, &d) : 1;
    }
    // The commands below need a chart; on page 0 the index into charts would be -1.
    if (current == kPagePeriods) return 0;
    const HWND chart = DlgGetItem(page(d, current), kChartItems[current]);
    if (id == m::cmdSaldenZwischenablage) {
        GrClipWrite(chart);
        return 1;
    }
    if (id == m::cmdSaldenDrucken) {
        GrPrint(chart);
        return 1;
    }
    if (!takeChartCommand(d.charts[current - 1], id)) return 0;
    redraw(d, current);
    return 1;
}

// The old year is read from the grid and stored while the balance record still holds it; only then
// is the new year loaded over it.
int onYearChanged(SaldenDialogData& d, HWND periods)
{
    LONG year = 0;
    DlgGetItemValue(periods, m::itSaldenJahr, QVT_LONG, &year);
    if (year == d.year) return 1;
    readBudgets(d);
    if (!storeRow(d)) {
        DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, d.frame, m::sSaldenSpeichernFehler);
        // The old year is put back into the field and the grid is left alone, so the typed budgets
        // stay visible and can be stored again.
        const LONG shown = d.year;
        DlgSetItemValue(periods, m::itSaldenJahr, QVT_LONG, &shown);
        return 1;
    }
    if (year < d.years.first || year > d.years.last)
        DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, d.frame, m::sSaldenJahrBereich, d.years.first, d.years.last);
    // With years 2018 to 2022, an entry of 2030 brings the message and then loads 2022;
    // fillPeriods writes the year actually loaded back into the field.
    loadYear(d, std::clamp(year, d.years.first, d.years.last));
    fillPeriods(d);
    return 1;
}

int onBalanceEvent(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    SaldenDialogData& d = stateOf(p->hFrame);
    switch (event) {
    case DLGEVENT_CLICK: return onClick(d, p);
    case DLGEVENT_EXIT:
        if (!p->bChanged) return 0;
        if (p->nItemID == m::itSaldenJahr) return onYearChanged(d, p->hDlg);
        if (p->nItemID == m::tSaldenBudget) {
            // Must precede fillPeriods, which clears the grid. Filling it again brings the
            // deviation and the totals in line with the new budget.
            readBudgets(d);
            fillPeriods(d);
            return 1;
        }
        return 0;
    case DLGEVENT_SELPAGE:
        DlgSetToolbar(d.frame, Instance(), kToolbars[p->nPage]);
        if (p->nPage == kPagePeriods) {
            fillPeriods(d);
        } else {
            // The charts take their amounts from the balance record, so the grid is read back
            // before one is drawn. Coming from the other chart page there is nothing new to read.
            if (p->nPrevPage == kPagePeriods) readBudgets(d);
            if (d.charts[p->nPage - 1].redraw) redraw(d, p->nPage);
        }
        return 1;
    case DLGEVENT_OK:
        // A budget may still be only in the grid, so it is read back before the row is stored.
        readBudgets(d);
        if (storeRow(d)) return 0;
        DLLMsgBox(Instance(), MB_OK | MB_ICONWARNING, d.frame, m::sSaldenSpeichernFehler);
        return 1;
    default: return 0;
    }
}

bool openRecords(SaldenDialogData& d)
{
    d.balance.reset(dbCreateOpenRecord(d.mainWindow, nullptr, "*bSalden", kOpenReadWrite));
    // The period and totals records are not opened on a table; they only carry lines into the two
    // grids.
    d.period.reset(CreateRecord(d.mainWindow, Instance(), 5051));
    d.totals.reset(CreateRecord(d.mainWindow, Instance(), 5052));
    // All three are needed, since later code uses them without testing. If one is missing, the
    // RecordPtr members release the others.
    return d.balance && d.period && d.totals;
}

void buildDialog(SaldenDialogData& d)
{
    // The order gives the page numbers and must match kPagePeriods, kPageTurnover and kPageStock.
    for (const char* pageName : {"Salden1", "Salden2", "Salden3"}) DlgMultiSubOpen(d.frame, Instance(), pageName);
    const HWND periods = page(d, kPagePeriods);
    char mask[64];
    // The doubled percent sign yields a single one: 2018 to 2022 gives "$FU%$SS$W[2018;2022;1]".
    std::snprintf(mask, sizeof mask, "$FU%%$SS$W[%ld;%ld;1]", static_cast<long>(d.years.first),
                  static_cast<long>(d.years.last));
    DlgItemSetFormat(periods, m::itSaldenJahr, mask);
    // Without a callback nobody would receive the chosen period, so the buttons and their text are
    // hidden.
    for (WORD button = m::itSaldenPeriode1; button <= m::itSaldenJahrButton; ++button)
        DlgItemShow(periods, button, d.callback != nullptr);
    DlgItemShow(periods, m::itSaldenPeriodenText, d.callback != nullptr);
    constexpr int kEvents = DLGEVENT_CLICK | DLGEVENT_SELPAGE | DLGEVENT_EXIT | DLGEVENT_OK;
    DlgMultiOnEvent(d.frame, -1, 0, kEvents, onBalanceEvent);
}

}  // namespace

}  // namespace ktmain2

// Returns 0 when the records or the frame cannot be opened and 1 once the dialog has run, whether
// it was confirmed or cancelled. A year or limit of 0 is filled in by BalanceYears.
int PromptSaldenEx(HWND mainWindow, const char* account, LONG year, LONG firstYear, LONG lastYear,
                   SALDENCALLBACK callback, const char* name)
{
    using namespace ktmain2;
    SaldenDialogData d;
    d.mainWindow = mainWindow;
    d.account = account ? account : "";
    d.callback = callback;
    d.charts[0].kind = qvx::CHART_BAR3D;
    d.charts[0].flags = qvx::CHART_STYLE_XGRID | qvx::CHART_STYLE_YGRID;
    d.charts[1].kind = qvx::CHART_PIE3D;
    if (!openRecords(d)) return 0;
    d.years = BalanceYears(mainWindow, year, firstYear, lastYear);
    loadYear(d, d.years.year);

    qvx::StringPtr title(
        StringLoadf(nullptr, Instance(), ids::KtMain2::sSaldenTitel, FALSE, d.account.c_str(), name ? name : ""));
    d.frame = DlgMultiOpen(mainWindow, Instance(), title ? title.get() : "", DLGMULTI_PAGES, nullptr, "tbSalden",
                           nullptr);
    if (!d.frame) return 0;
    // The property points to a local variable, which is valid because this function does not
    // return before DlgMultiClose. It has to be set before buildDialog registers the handler that
    // reads it.
    SetProp(d.frame, kStateProperty, &d);
    buildDialog(d);
    fillPeriods(d);
    DlgMultiSelect(d.frame, 0);
    DlgTableItemPostSetFocus(DlgMultiGetDlg(d.frame, 0), ids::KtMain2::itSaldenPerioden, 0, 0);
    DlgMultiDo(d.frame);
    DlgMultiClose(d.frame);
    return 1;
}

int PromptSalden(HWND mainWindow, const char* account, LONG year, const char* name)
{
    // Limits of 0 let BalanceYears take the range from the stored rows, and the missing callback
    // hides the period buttons.
    return PromptSaldenEx(mainWindow, account, year, 0, 0, nullptr, name);
}

int PromptSaldenGetSel(const SaldenDialogData* data, PERIODE* periode)
{
    // On a 0 result the caller's period is left as it was.
    if (!data || !periode) return 0;
    *periode = MakePeriode(static_cast<unsigned>(data->selected), static_cast<unsigned>(data->year));
    return 1;
}
