#include "KtUtils/chart_dialog.h"

#include <memory>

#include "KtUtils/module_instance.h"
#include "controls/chart.h"
#include "controls/chart_picture.h"
#include "dlg/dlg.h"
#include "forms/qvxform.h"
#include "ids/KtUtils.h"

namespace u = ids::KtUtils;

namespace ktutils {
namespace {

// Step commands of a paging caller.
constexpr WORD kStepForward = 10, kStepBack = 11;
// The print asks for the printer and its options.
constexpr DWORD kChartFormOptions = 6;
constexpr int kChartHeaderBlock = 1, kChartPictureBlock = 2, kChartClosingBlock = 3;
constexpr int kChartPictureSlot = 1;
constexpr int kTitleField = 8;
// Width of the printed picture when the control has none yet (headless);
// its height follows the form's picture field (180 x 100 mm), so the chart
// is laid out for the page instead of being stretched.
constexpr int kPrintWidth = 920;
constexpr int kPrintHeightPerWidth[2] = {5, 9};

// What one open chart dialog shows and how.
struct ChartDialogState {
    HWND mainWindow = nullptr;
    HGRAPHDATA data = nullptr;
    GRAPHSTEPPROC step = nullptr;
    LPARAM user = 0;
    LONG kind = qvx::CHART_BAR3D;
    bool depthRows = false;
    bool xLines = false;
    bool yLines = false;
    bool chartShown = false;
    bool noteShown = false;
};

LONG StyleBits(const ChartDialogState& s)
{
    return (s.xLines ? qvx::CHART_STYLE_XGRID : 0) | (s.yLines ? qvx::CHART_STYLE_YGRID : 0) |
           (s.depthRows ? qvx::CHART_STYLE_DEPTH_ROWS : 0);
}

void DrawChart(HWND dialog, const ChartDialogState& s)
{
    const qvx::ChartDataSet& set = s.data->set;
    const HWND chart = DlgGetItem(dialog, u::itGrafik);
    GrClear(chart);
    GrDefinition* def = GrBegin(chart, set.count(), set.series(), s.kind, StyleBits(s), 0, nullptr);
    qvx::FillChartFromDataSet(def, set);
    GrEnd(def, 1);
}

// The toolbar item of the chart kind; 0 for a kind the toolbar does not offer.
WORD KindCommand(const ChartDialogState& s)
{
    switch (s.kind) {
    case qvx::CHART_BAR: return u::cmdGrafik2DBalken;
    case qvx::CHART_BAR3D: return s.depthRows ? u::cmdGrafik3DBalken2 : u::cmdGrafik3DBalken;
    case qvx::CHART_LINE: return u::cmdGrafikLinie;
    case qvx::CHART_STRIP: return u::cmdGrafikStreifen;
    default: return 0;
    }
}

// The toolbar shows the chart kind and the axis lines as checked items.
void ShowChecks(HWND dialog, const ChartDialogState& s)
{
    if (const WORD kind = KindCommand(s)) DlgToolbarCheckItem(dialog, kind, TRUE);
    DlgToolbarCheckItem(dialog, u::cmdGrafikYAchse, s.yLines);
    DlgToolbarCheckItem(dialog, u::cmdGrafikXAchse, s.xLines);
}

// Shows the data set: its title as caption, the chart when it has points,
// else the note. 1 when there is something to look at (points, or a step
// function that may bring some), 0 when not.
int ShowGraphData(HWND dialog, ChartDialogState& s)
{
    const int points = s.data ? s.data->set.count() : 0;
    if (s.data) DlgSetCaption(dialog, s.data->set.title().c_str());
    if (points == 0) {
        if (s.noteShown) return 0;
        DlgItemShow(dialog, u::itGrafik, FALSE);
        DlgItemShow(dialog, u::itGrafikKeineDaten, TRUE);
        s.noteShown = true, s.chartShown = false;
        return s.step ? 1 : 0;
    }
    if (!s.chartShown) {
        DlgItemShow(dialog, u::itGrafik, TRUE);
        DlgItemShow(dialog, u::itGrafikKeineDaten, FALSE);
        s.chartShown = true, s.noteShown = false;
    }
    // One point makes no line and no strip.
    if (points == 1) {
        DlgToolbarDeleteItem(dialog, u::cmdGrafikLinie);
        DlgToolbarDeleteItem(dialog, u::cmdGrafikStreifen);
    }
    ShowChecks(dialog, s);
    DrawChart(dialog, s);
    return 1;
}

// The kind and axis commands; false for other commands.
bool TakeChartCommand(ChartDialogState& s, WORD id)
{
    switch (id) {
    case u::cmdGrafik2DBalken: s.kind = qvx::CHART_BAR; return true;
    case u::cmdGrafik3DBalken: s.kind = qvx::CHART_BAR3D, s.depthRows = false; return true;
    case u::cmdGrafik3DBalken2: s.kind = qvx::CHART_BAR3D, s.depthRows = true; return true;
    case u::cmdGrafikLinie: s.kind = qvx::CHART_LINE; return true;
    case u::cmdGrafikStreifen: s.kind = qvx::CHART_STRIP; return true;
    case u::cmdGrafikYAchse: s.yLines = !s.yLines; return true;
    case u::cmdGrafikXAchse: s.xLines = !s.xLines; return true;
    default: return false;
    }
}

int OnChartDialogClick(int, tagDLGEVENTPARAMS* p, LPARAM user)
{
    ChartDialogState& s = *reinterpret_cast<ChartDialogState*>(user);
    const HWND chart = DlgGetItem(p->hDlg, u::itGrafik);
    switch (p->nItemID) {
    case u::cmdGrafikZwischenablage: GrClipWrite(chart); return 1;
    case u::cmdGrafikDrucken:
        QVXPrintGraphicEx(s.mainWindow, chart, s.data ? s.data->set.title().c_str() : nullptr);
        return 1;
    case kStepForward:
    case kStepBack: {
        if (!s.step) return 0;
        HGRAPHDATA given = nullptr;
        if (!s.step(p->nItemID == kStepForward ? 1 : 0, &given, s.user)) return 0;
        if (!s.data) s.data = given;
        ShowGraphData(p->hDlg, s);
        return 1;
    }
    default:
        if (!TakeChartCommand(s, p->nItemID)) return 0;
        ShowGraphData(p->hDlg, s);
        return 1;
    }
}

}  // namespace

std::unique_ptr<qvx::forms::Picture> ChartPrintPicture(HWND chart)
{
    std::unique_ptr<qvx::ChartMetafile, void (*)(qvx::ChartMetafile*)> copy(GrGetMetafile(chart), GrFreeMetafile);
    if (!copy) return nullptr;
    const int width = copy->width > 0 ? copy->width : kPrintWidth;
    const int height = width * kPrintHeightPerWidth[0] / kPrintHeightPerWidth[1];
    auto picture = std::make_unique<qvx::forms::Picture>();
    if (!qvx::chartJpegBytes(copy->picture, width, height, picture->data, 95)) return nullptr;
    return picture;
}

}  // namespace ktutils

int DoGrafikDlg(HWND mainWindow, HGRAPHDATA data, GRAPHSTEPPROC step, LPARAM user)
{
    return DoGrafikDlgEx(mainWindow, data, step, user, qvx::CHART_BAR3D);
}

int DoGrafikDlgEx(HWND mainWindow, HGRAPHDATA data, GRAPHSTEPPROC step, LPARAM user, int kind)
{
    using namespace ktutils;
    ChartDialogState s;
    s.mainWindow = mainWindow, s.data = data, s.step = step, s.user = user, s.kind = kind;
    HWND dialog = DlgOpen(mainWindow, Instance(), "GrafikDlg", reinterpret_cast<LPARAM>(&s));
    if (!dialog) return 0;
    if (!step) {
        DlgToolbarDeleteItem(dialog, kStepForward);
        DlgToolbarDeleteItem(dialog, kStepBack);
    }
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK, OnChartDialogClick);
    // The chart and its frame grow and shrink with the dialog; the note
    // stays in the middle of the frame.
    DlgAutoSizeBegin(dialog, u::itGrafikGroesse);
    DlgAutoSizeCentre(dialog, u::itGrafikKeineDaten);
    const int shown = ShowGraphData(dialog, s);
    if (shown) DlgDo(dialog);
    DlgAutoSizeEnd(dialog);
    DlgClose(dialog);
    return shown;
}

int QVXPrintGraphic(HWND mainWindow, HWND chart) { return QVXPrintGraphicEx(mainWindow, chart, nullptr); }

int QVXPrintGraphicEx(HWND mainWindow, HWND chart, const char* title)
{
    using namespace ktutils;
    HFORM form = FormInit(mainWindow, LoadText(u::sGrafikDruckTitel).c_str());
    if (!form) return 1;
    if (FormOpen(form, "KtUtils", "Grafik", kChartFormOptions)) {
        if (title) FormSetSysFieldStr(form, kTitleField, title);
        FormSetRecord(form, SETFIRSTHEADER, kChartHeaderBlock, nullptr);
        FormSetRecord(form, SETBLOCK, kChartPictureBlock, nullptr);
        FormSetRecord(form, SETBLOCK, kChartClosingBlock, nullptr);
        FormPrintHeader(form);
        if (auto picture = ChartPrintPicture(chart)) {
            // The job owns the picture from here on.
            FormSetPictureHandle(form, 1, kChartPictureSlot, picture.release());
            FormPrintBlock(form, kChartPictureBlock);
        }
        FormPrintBlock(form, kChartClosingBlock);
        FormClose(form);
        FormPrint(form);
    }
    FormExit(form);
    return 1;
}
