// The list of definition rows that the balance chart starts from and the
// chart dialog with its kinds, axes, legend, clipboard and print.
#include <string>
#include <vector>

#include "KtFibu/evaluation/balance_chart.h"
#include "KtFibu/evaluation/balance_lists.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/chart_dialog.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "br/br.h"
#include "controls/chart.h"
#include "controls/chart_picture.h"
#include "dlg/dlg.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "wux/field_values.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {
namespace {

// Minimum lengths in characters, not limits: CutChartText cuts at the next blank, so a text can
// come out longer.
constexpr std::size_t kTitleLength = 50, kLabelLength = 25;
// The list only picks a row to chart: search, no editing.
constexpr DWORD kListFlags = BRF_SEARCH;
constexpr int kKindWidth = 16;  // characters of "Summenposition"

// The choices of the call, kept for the list's events.
struct ChartCall {
    HWND mainWindow = nullptr;
    LONG year = 0;
    int valueKind = kClosingValues;
};

// One open chart: what it shows and how.
struct ChartView {
    // Not owned; it points to the ChartCall in FibuBilanzGrafik, which lives until the list is
    // closed.
    const ChartCall* call = nullptr;
    // Selects the data that is drawn: slices and total when true, movement when false. The one not
    // selected stays empty.
    bool stock = true;
    std::string title;
    LONG kind = qvx::CHART_PIE3D;
    LONG style = 0;
    bool legend = false;
    std::vector<StockSlice> slices;
    Currency total;
    ChartAccounts movement;
};

bool IsPie(LONG kind) { return kind == qvx::CHART_PIE || kind == qvx::CHART_PIE3D; }

// Draws one series with a point for each slice, and puts the total behind the title.
void DrawStock(HWND chart, const ChartView& v)
{
    GrDefinition* def = GrBegin(chart, static_cast<LONG>(v.slices.size()), 1, v.kind, v.style, 0,
                                (v.title + " " + detail::AmountText(v.total)).c_str());
    if (!def) return;
    for (std::size_t i = 0; i < v.slices.size(); ++i) {
        const StockSlice& s = v.slices[i];
        // The label uses the same index as the value, so leaving out a negative pie value does not
        // shift the labels of the slices after it.
        const LONG point = static_cast<LONG>(i);
        // A pie has no slice for a negative value; its label stays.
        if (!(IsPie(v.kind) && s.value < Currency())) GrSetPoint(def, 0, point, &s.value.Cy());
        GrSetLabel(def, point, CutChartText(detail::AmountText(s.value) + " " + s.text, kLabelLength).c_str());
    }
    GrEnd(def, 1);
}

// Index 0 stands for period 1, and the last index gets the closing label instead of a month. The
// month name comes from the period's date; if that cannot be determined, the label stays empty.
std::string MonthLabel(const ChartView& v, int index)
{
    if (index == kChartPeriods - 1) return Text(f::sBlzAbschluss);
    tagKDATE first{};
    char name[32] = "";
    if (PeriodeToDate(v.call->mainWindow, MakePeriode(static_cast<unsigned>(index + 1), v.call->year), &first))
        GetLongMonName(first.month, name);
    return name;
}

// Draws two series over the same periods: 0 holds the account values, 1 the budget. The legend
// entries and the points must use the same series numbers.
void DrawMovement(HWND chart, const ChartView& v)
{
    GrDefinition* def = GrBegin(chart, kChartPeriods, 2, v.kind, v.style, 0, v.title.c_str());
    if (!def) return;
    GrSetYTitle(def, Text(f::sBlzSaldo).c_str());
    GrSetXTitle(def, Text(f::sBlzPeriode).c_str());
    if (v.legend) {
        GrSetLegend(def, 0, Text(f::sBlzSaldo).c_str());
        GrSetLegend(def, 1, Text(f::sEvalBudget).c_str());
    }
    for (int i = 0; i < kChartPeriods; ++i) {
        GrSetPoint(def, 0, i, &v.movement.periods[i].Cy());
        GrSetPoint(def, 1, i, &v.movement.budget[i].Cy());
        GrSetLabel(def, i, MonthLabel(v, i).c_str());
    }
    GrEnd(def, 1);
}

// Clears the chart and builds it again from the view. The database is not read here, so changing
// the kind or an axis works on the values collected before the dialog opened.
void Draw(HWND dialog, const ChartView& v)
{
    const HWND chart = DlgGetItem(dialog, f::itBlzGrafik);
    MouseWait();
    GrClear(chart);
    if (v.stock)
        DrawStock(chart, v);
    else
        DrawMovement(chart, v);
    MouseNormal();
}

// The kind buttons, the axis and legend switches; false for other commands.
bool TakeCommand(ChartView& v, WORD id)
{
    // Each case changes the view alone; OnChartClick redraws after a true result.
    switch (id) {
    case f::cmdBlz2DTorte: v.kind = qvx::CHART_PIE; return true;
    case f::cmdBlz3DTorte: v.kind = qvx::CHART_PIE3D; return true;
    case f::cmdBlz2DBalken: v.kind = qvx::CHART_BAR; return true;
    // The two 3D bar kinds differ in the depth-rows bit alone. It is cleared or set by itself, so
    // the axis switches chosen before are kept.
    case f::cmdBlz3DBalken: v.kind = qvx::CHART_BAR3D, v.style &= ~qvx::CHART_STYLE_DEPTH_ROWS; return true;
    case f::cmdBlz3DBalken2: v.kind = qvx::CHART_BAR3D, v.style |= qvx::CHART_STYLE_DEPTH_ROWS; return true;
    // Lines always show both axes.
    case f::cmdBlzLinie:
        // The style is assigned rather than combined, which also drops the depth-rows bit. The
        // grids stay on when another kind is chosen afterwards.
        v.kind = qvx::CHART_LINE, v.style = qvx::CHART_STYLE_XGRID | qvx::CHART_STYLE_YGRID;
        return true;
    case f::cmdBlzStreifen: v.kind = qvx::CHART_STRIP; return true;
    // Exclusive-or toggles the bit, so a second click restores the former state.
    case f::cmdBlzYAchse: v.style ^= qvx::CHART_STYLE_YGRID; return true;
    case f::cmdBlzXAchse: v.style ^= qvx::CHART_STYLE_XGRID; return true;
    case f::cmdBlzLegende: v.legend = !v.legend; return true;
    default: return false;
    }
}

// Copying and printing use the chart as it is displayed and need no redraw. Other known commands
// change the view first and then draw it; an unknown one returns 0.
int OnChartClick(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    // The ChartView is a local of ShowStockChart or ShowMovementChart, handed over through
    // DlgOpen. It must outlive the dialog, which holds because RunChart closes the dialog before
    // it returns.
    ChartView& v = *reinterpret_cast<ChartView*>(user);
    if (p->nItemID == f::cmdBlzZwischenablage) return GrClipWrite(DlgGetItem(p->hDlg, f::itBlzGrafik)), 1;
    if (p->nItemID == f::cmdBlzDruck)
        return QVXPrintGraphicEx(v.call->mainWindow, DlgGetItem(p->hDlg, f::itBlzGrafik), v.title.c_str()), 1;
    if (!TakeCommand(v, p->nItemID)) return 0;
    Draw(p->hDlg, v);
    return 1;
}

// The first drawing is done before the dialog runs, because later ones are triggered by clicks
// alone. Without a dialog the function returns quietly.
void RunChart(ChartView& v)
{
    HWND dialog = DlgOpen(v.call->mainWindow, Instance(), "BlzGrafik", reinterpret_cast<LPARAM>(&v));
    if (!dialog) return;
    DlgSetCaption(dialog, v.title.c_str());
    Draw(dialog, v);
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK, OnChartClick);
    DlgDo(dialog);
    DlgClose(dialog);
}

void ShowStockChart(const ChartCall& call, const std::string& code, const std::string& title)
{
    ChartView v;
    v.call = &call;
    v.title = title;
    MouseWait();
    v.slices = StockChartSlices(call.mainWindow, code, call.year, call.valueKind, &v.total);
    MouseNormal();
    // A total of zero opens no chart even if there are slices, for example 100 and -100.
    if (v.slices.empty() || v.total == Currency()) return;
    RunChart(v);
}

void ShowMovementChart(const ChartCall& call, const std::string& code, const std::string& title)
{
    ChartView v;
    v.call = &call;
    v.stock = false;
    v.title = title;
    v.kind = qvx::CHART_BAR3D;
    v.style = qvx::CHART_STYLE_XGRID | qvx::CHART_STYLE_YGRID;
    v.legend = true;
    // Both passes add into the same movement, so an account found by its first code and one found
    // by its second end up in one set of bars.
    CollectChartAccounts(call.mainWindow, code, 1, call.year, call.valueKind, v.movement);
    CollectChartAccounts(call.mainWindow, code, 2, call.year, call.valueKind, v.movement);
    // The test is on the number of accounts, not on their amounts: accounts whose values are all
    // zero still open the chart.
    if (v.movement.count == 0) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, call.mainWindow, f::sBlzKeineSalden);
        return;
    }
    RunChart(v);
}

int OnListEvent(int event, tagBROWSEREVENTPARAMS* p, LPARAM user)
{
    // Events other than the two chart commands return 0. A chart command returns 1 even if no row
    // is selected or no chart could be shown.
    if (event != BREVENT_COMMAND || (p->nID != f::cmdBlzBestandsgrafik && p->nID != f::cmdBlzBewegungsgrafik)) return 0;
    const ChartCall& call = *reinterpret_cast<const ChartCall*>(user);
    tagWUXRECORD* row = BrowserGetBrowserRecord(p->hBrowser);
    if (!row) return 1;
    const std::string code = qvx::TextField(row, k::BilanzTxtKz);
    const std::string title = CutChartText(qvx::TextField(row, k::BilanzTxtText), kTitleLength);
    if (p->nID == f::cmdBlzBestandsgrafik)
        ShowStockChart(call, code, title);
    else
        ShowMovementChart(call, code, title);
    return 1;
}

}  // namespace
}  // namespace ktfibu

int FibuBilanzGrafik(HWND mainWindow, PERIODE start, PERIODE, int valueKind, int lists, int)
{
    using namespace ktfibu;
    // The call must stay alive while the list runs, since the list's events receive its address.
    // Of the start period the year alone is used.
    const ChartCall call{mainWindow, static_cast<LONG>(PeriodeGetJahr(start)), valueKind};
    HBROWSER list = BrowserOpen(mainWindow, Instance(), "BlzGrafik", nullptr, kListFlags,
                                reinterpret_cast<LPARAM>(&call));
    if (!list) return 0;
    // Rows of the three lists show when their list was asked for.
    std::vector<qvx::SqlValue> shown;
    // Each bit becomes a 0 or 1 in the order of the query's parameters: lists = 5 gives 1, 0, 1.
    for (const int bit : {1, 2, 4}) shown.emplace_back(static_cast<int>((lists & bit) != 0));
    BrowserSetSQLFilter(list, sql::kGrafikFilter, shown);
    BrowserSetFieldTitle(list, k::BilanzTxtPosArt, nullptr, kKindWidth);
    BrowserOnEvent(list, OnListEvent);
    BrowserDo(list, k::BilanzTxtKz, nullptr);
    BrowserClose(list);
    return 1;
}
