#pragma once
// The chart control "QVXGraphic32" (class code 20) and the chart programming
// interface:
//  - Gr... fill a chart control: GrClear gives the control a new chart,
//    GrBegin .. GrSet... .. GrEnd define and draw it; the control reports
//    clicks to its parent by WM_COMMAND and tells the point under the mouse;
//    the chart goes to the clipboard, to a metafile copy or to the printer.
//  - KtrGS... draw a free-standing chart of 460 x 260 pixels that is only
//    written to a JPEG file (the charts of the HTML pages).
// Values are amounts (tagCY, ten-thousandths) that the chart keeps as
// floating-point numbers.
#include <string>
#include <string_view>

#include "win/types.h"

#include "controls/chart_server.h"
#include "controls/control.h"
#include "utils/currency.h"

// Messages of the chart control besides the shared ones (1280, 1281, 1289,
// 1316 in control_messages.h) and the standard ones (controls/win_messages.h).
enum : UINT {
    GRM_CURRENT = 1328,  // wParam 1: make the control's chart current, 0: release it
    GRM_CREATE = 1329,   // (re)create the control's chart
    GRM_NOTE = 1334,     // report of the chart: wParam kind, lParam packed point
    GRM_POINT = 1335,    // -> current point; lParam DWORD* receives the button code
    GRM_VALID = 1415,    // wParam 1 shows the chart, 0 the negative-values message
};

// Notification codes (high word of WM_COMMAND's wParam) and button codes.
enum : WORD {
    GRN_LBUTTON = 0x8001,      // button code: left click beside the points
    GRN_RBUTTON = 0x8002,      // button code: right click beside the points
    GRN_HOVER_POINT = 0x800C,    // the mouse moved onto another data point
    GRN_POINT_CHANGED = 0x800D,  // after a mouse move the current point differs
    GRN_POINT_RCLICK = 0x8012, // right click (notification; button code on a point)
    GRN_POINT_CLICK = 0x8013,  // left click (notification; button code on a point)
    GRN_SIZE = 0x8015,         // the control was resized
};

// Size of a free-standing chart in pixels.
inline constexpr int kFreeChartWidth = 460;
inline constexpr int kFreeChartHeight = 260;
// Shown in place of a chart that was marked invalid (GrValid 0).
inline constexpr const char* kChartNegativeValuesText =
    "Die Kreis- oder Tortengrafik enthält negative Werte.\n\nBitte wählen Sie eine andere Darstellungsform.";

// The control record, window property "CtlInfo" of a chart control.
struct GraphicCtlInfo {
    WORD frame = 0;           // 0 plain, 2 sunken edge
    int chartNumber = -1;     // chart of the chart server shown in the control
    LONG chartOpen = 0;
    LONG syntheticClick = 0;  // set while the control clicks its chart itself
    HWND chartWindow = nullptr;
    DWORD currentPoint = qvx::kNoChartPoint;  // packed: point low, series high; none before a report
    DWORD buttonCode = 0;     // 0 before the first click
    LONG valid = 1;
    int width = 0;            // client size (WM_SIZE)
    int height = 0;
};

namespace qvx {

// The chart control. Notifications go to the parent as posted WM_COMMAND
// messages with the control id; the view repaints on controlChanged.
class GraphicControl : public Control {
public:
    explicit GraphicControl(const ControlCreate& create) : Control(create) {}
    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam) override;
    const GraphicCtlInfo& info() const { return info_; }

protected:
    bool create(const ControlCreate& create) override;
    void destroy() override;

private:
    LRESULT createChart();
    LRESULT makeCurrent(WPARAM on);
    LRESULT note(WPARAM kind, LPARAM lParam);
    void mouseMoved();
    void clicked(WPARAM kind, DWORD point);
    LRESULT setFrameText(UINT msg, LPARAM lParam);
    LRESULT resized(LPARAM lParam);

    GraphicCtlInfo info_;
};

// Creates a chart control (window class "QVXGraphic32"); the dialog engine
// creates it by class name through CreateLibraryControl.
HWND CreateGraphicControl(const ControlCreate& create);

}  // namespace qvx

// The control record; null for a window that is no chart control.
GraphicCtlInfo* GetGraphicCtlInfo(HWND chart);
// Chart controls alive in the process.
int GraphicControlCount();
// Frame code of a window text: 2 (sunken) for "$d", "$s", "$u" or "$w" in
// either case before any other "$" letter, else 0.
WORD GraphicFrameFromText(std::string_view text);

// Chart definition between GrBegin and GrEnd (opaque to callers).
struct GrDefinition;

// Recreates the control's chart and makes it current: the result of that
// (1), 0 for a window without chart state or when no chart could be made.
LRESULT GrClear(HWND chart);
// A new definition for `points` x `series` values; marks the control valid.
// Null for a window that is no chart control, negative counts, more than
// 0xFFFF points or series, or more values than memory allows.
GrDefinition* GrBegin(HWND chart, LONG points, LONG series, LONG kind, LONG style, LONG fifth, const char* title);
// Value of a point of a series; 0 when the value index series + S * point
// is not below P x S or the amount is missing.
BOOL GrSetPoint(GrDefinition* def, LONG series, LONG point, const tagCY* amount);
// Item arrays grow to the highest index set plus one (new elements 0 or no
// text); indexes from 0 to 0xFFFE, anything else is refused with 0.
BOOL GrSetDist(GrDefinition* def, LONG index, const tagCY* amount);
BOOL GrSetPattern(GrDefinition* def, LONG index, LONG value);
BOOL GrSetSymbol(GrDefinition* def, LONG index, LONG value);
BOOL GrSetAux(GrDefinition* def, LONG index, LONG value);
BOOL GrSetColor(GrDefinition* def, LONG index, LONG value);
BOOL GrSetLabel(GrDefinition* def, LONG point, const char* text);
BOOL GrSetLegend(GrDefinition* def, LONG series, const char* text);
BOOL GrSetXTitle(GrDefinition* def, const char* text);
BOOL GrSetYTitle(GrDefinition* def, const char* text);
// Makes the chart current and, with show nonzero, draws the definition.
// Always releases the definition. Returns show, or 0 when the control's
// chart could not be made current.
LONG GrEnd(GrDefinition* def, LONG show);
// Shows the chart (1) or the negative-values message (0).
LRESULT GrValid(HWND chart, BOOL flag);
// Chart to and from the clipboard; 0 on success.
LONG GrClipWrite(HWND chart);
LONG GrClipRead(HWND chart);
// A copy of the drawn chart at the control's size, owned by the caller (free
// with GrFreeMetafile); null when nothing is drawn.
qvx::ChartMetafile* GrGetMetafile(HWND chart);
void GrFreeMetafile(qvx::ChartMetafile* metafile);
// Prints the chart on one page, 90 % of the page in one direction, centred.
// Always 1.
LONG GrPrint(HWND chart);
// The point (first) and series (second) of the last report, -1 for none;
// 0 for a window that is no chart control.
LONG GrGetMousePos(HWND chart, LONG* first, LONG* second);
// Button code of the last click; 0 before any click and for an unknown
// window, -1 for a window without chart state.
LONG GrGetMouseButton(HWND chart);
// Value of a point of the current chart as an amount; 0 when there is no
// current drawn chart, the point is outside it or out is null.
LONG GrDataGetAmp(LONG first, LONG second, tagCY* out);
// Text of the value under the mouse as the tooltip shows it; empty when the
// current point is none.
std::string GrTooltipText(HWND chart);

// Free-standing chart, 1 success, 0 failure.
LONG KtrGSStart(LONG* chart, const char* title);
LONG KtrGSLabels(LONG count, const char* const* texts);
LONG KtrGSLegend(LONG count, const char* const* texts);
LONG KtrGSSetData(LONG points, LONG series, const double* values);
LONG KtrGSShow(LONG kind, LONG style, LONG fifth);
LONG KtrGSWriteJPEG(const char* file);
LONG KtrGSEnd(LONG chart);
