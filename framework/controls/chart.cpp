/*
 * Connects chart windows and free-standing charts to the chart server, which holds and draws the
 * pictures. For a window, GRM_CREATE makes the chart, GrBegin and the GrSet functions collect a
 * picture, and GrEnd makes the chart current, draws and frees the definition. Mouse notes come
 * back as GRM_NOTE and become the current point and button code that the GrGetMouse functions read
 * through GRM_POINT. The KtrGS functions work without a window on the one chart in g_freeChart,
 * between KtrGSStart and KtrGSEnd. The server's current chart is shared state, so functions that
 * use it call makeCurrent first.
 */
#include "controls/chart.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <new>

#include "controls/control_messages.h"
#include "controls/win_messages.h"
#include "utils/values.h"
#include "win/window.h"

namespace {

constexpr const char* kInfoProp = "CtlInfo";
// 1048576 values, or 8 MB of doubles, for points times series.
constexpr std::size_t kMaxChartValues = std::size_t{1} << 20;
constexpr int kTooltipSize = 80;

int g_liveControls = 0;

// Grows the list up to the index, with zeros or empty texts in the gap: index 4 on an empty list
// makes five items. Running out of memory becomes false, so no exception leaves the BOOL
// functions.
template <class T>
bool setItem(std::vector<T>& items, LONG index, T value)
{
    if (index < 0 || index > qvx::kMaxChartIndex) return false;
    try {
        if (static_cast<std::size_t>(index) >= items.size()) items.resize(static_cast<std::size_t>(index) + 1);
        items[index] = std::move(value);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// tagCY counts in ten-thousandths: 125000 is 12.5.
double amountToDouble(const tagCY& cy) { return static_cast<double>(cy.int64) / 10000.0; }

std::string textOf(const char* text) { return text ? std::string(text) : std::string(); }

// False for a window without an open chart too, so callers needn't check that separately.
bool makeCurrent(HWND chart) { return SendMessage(chart, GRM_CURRENT, 1, 0) != 0; }

void repaint(HWND chart)
{
    if (auto* control = qvx::ControlAs<qvx::GraphicControl>(chart)) control->changed();
}

}  // namespace

// What GrBegin hands out and GrEnd deletes. Nothing reaches the chart before GrEnd, so the setters
// may be called in any order.
struct GrDefinition {
    HWND chart = nullptr;
    qvx::ChartPicture picture;  // values, item arrays and titles as set so far
};

namespace qvx {

// Opens the server for this control, matched by the close in destroy. There is no chart yet; it
// takes a GRM_CREATE, and until then GRM_CURRENT answers 0.
bool GraphicControl::create(const ControlCreate& create)
{
    setClassCode(CC_CHART);
    info_.frame = GraphicFrameFromText(create.text);
    chartserver::open();
    ++g_liveControls;
    // The property points at a member, so what GetGraphicCtlInfo returns lives no longer than the
    // control.
    SetProp(window(), kInfoProp, &info_);
    return true;
}

void GraphicControl::destroy()
{
    if (g_liveControls > 0) --g_liveControls;
    // The chart goes before this control's hold on the server is given up.
    if (info_.chartOpen) chartserver::closeChart(info_.chartNumber);
    info_.chartOpen = 0;
    chartserver::close();
}

// Messages not listed here answer 0 and are not passed on to Control::message.
LRESULT GraphicControl::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case QM_CLASSCODE: return CC_CHART;
    case QM_MERGEFORMAT:
    case QM_RETURNSTOP: return 0;
    case wm::Size: return resized(lParam);
    case wm::SetFocus: return 1;
    case wm::SetText:
    case QM_SETFORMAT: return setFrameText(msg, lParam);
    case wm::SettingChange: changed(); return 0;
    case GRM_CURRENT: return makeCurrent(wParam);
    case GRM_CREATE: return createChart();
    case GRM_NOTE: return note(wParam, lParam);
    // The point is the result, the last button code goes through lParam if given. Reading resets
    // neither.
    case GRM_POINT:
        if (auto* out = reinterpret_cast<DWORD*>(lParam)) *out = info_.buttonCode;
        return static_cast<LRESULT>(info_.currentPoint);
    case GRM_VALID:
        info_.valid = wParam ? 1 : 0;
        changed();
        return 1;
    default: return 0;
    }
}

// Replaces an existing chart and uses the size of the last resize. The answer is 1 even when the
// server gives no chart window; that failure shows in chartOpen, which makes the next GRM_CURRENT
// return 0.
LRESULT GraphicControl::createChart()
{
    if (info_.chartOpen) chartserver::closeChart(info_.chartNumber);
    info_.chartNumber = chartserver::createChart(window(), info_.width, info_.height);
    info_.chartWindow = chartserver::chartWindow(info_.chartNumber);
    info_.chartOpen = info_.chartWindow ? 1 : 0;
    info_.currentPoint = kNoChartPoint;
    changed();
    return 1;
}

// A control whose chart could not be created cannot be made current: the
// caller learns that its drawing went nowhere.
LRESULT GraphicControl::makeCurrent(WPARAM on)
{
    if (!info_.chartOpen) return 0;
    if (!on) {
        chartserver::release(info_.chartNumber);
        return 1;
    }
    return chartserver::makeCurrent(info_.chartNumber, window(), GRM_NOTE) ? 1 : 0;
}

LRESULT GraphicControl::note(WPARAM kind, LPARAM lParam)
{
    switch (kind) {
    case CHART_NOTE_MOVE: mouseMoved(); return 1;
    case CHART_NOTE_CLICK:
    case CHART_NOTE_POINT: clicked(kind, static_cast<DWORD>(lParam)); return 1;
    default: return 0;
    }
}

// Mouse over the chart: the control clicks the chart itself (right button at
// the cursor) to learn the point under the mouse.
void GraphicControl::mouseMoved()
{
    if (!info_.chartWindow) return;
    DWORD before = info_.currentPoint;
    int x, y;
    chartserver::cursorPos(info_.chartNumber, x, y);
    // SendMessage returns after the chart has handled the click, so its note reaches clicked()
    // while this flag is still set and is taken as a query instead of a user's click.
    info_.syntheticClick = 1;
    HWND chartWindow = info_.chartWindow;
    SendMessage(chartWindow, wm::RButtonDown, 0, wm::makeLong(x, y));
    SendMessage(chartWindow, wm::RButtonUp, 0, wm::makeLong(x, y));
    // A click the chart did not answer must not swallow the next real one.
    info_.syntheticClick = 0;
    // Compared with the point from before the query, so resting the mouse on one point does not
    // notify again.
    if (info_.currentPoint != before) notify(GRN_POINT_CHANGED);
}

void GraphicControl::clicked(WPARAM kind, DWORD point)
{
    if (info_.syntheticClick) {
        // A query that hits no point leaves currentPoint as it was.
        if (kind == CHART_NOTE_POINT && point != info_.currentPoint) {
            info_.currentPoint = point;
            notify(GRN_HOVER_POINT);
        }
        info_.syntheticClick = 0;
        return;
    }
    info_.currentPoint = point;
    int state = chartserver::buttonState();
    bool onPoint = kind == CHART_NOTE_POINT;
    // Left counts only when it is the sole button, while right is tested as a bit, so with both
    // pressed the click is a right one.
    if (state == CHART_BUTTON_LEFT) {
        // The notification is the same on and off a point; buttonCode holds the difference, and
        // the receiver gets it with GrGetMouseButton.
        info_.buttonCode = onPoint ? GRN_POINT_CLICK : GRN_LBUTTON;
        notify(GRN_POINT_CLICK);
    } else if (state & CHART_BUTTON_RIGHT) {
        info_.buttonCode = onPoint ? GRN_POINT_RCLICK : GRN_RBUTTON;
        notify(GRN_POINT_RCLICK);
    }
}

LRESULT GraphicControl::setFrameText(UINT msg, LPARAM lParam)
{
    const char* text = reinterpret_cast<const char*>(lParam);
    info_.frame = GraphicFrameFromText(text ? text : "");
    // wm::SetText replaces the text as well; QM_SETFORMAT changes the frame alone and keeps the
    // text.
    if (msg == wm::SetText) setText(text ? text : "");
    else changed();
    return 1;
}

LRESULT GraphicControl::resized(LPARAM lParam)
{
    // Kept even when no chart is open, because createChart takes its size from here.
    info_.width = std::max(0, wm::lowWord(lParam));
    info_.height = std::max(0, wm::highWord(lParam));
    if (info_.chartOpen) chartserver::resizeChart(info_.chartNumber, info_.width, info_.height);
    notify(GRN_SIZE);
    return 0;
}

HWND CreateGraphicControl(const ControlCreate& create)
{
    return BindControl(std::make_unique<GraphicControl>(create), create);
}

}  // namespace qvx

// Gives 2 as soon as one of the four frame letters follows a "$", and stops at the first other
// code. "Sales $d" gives 2, since the "$" is searched anywhere, but "$x$d" gives 0.
WORD GraphicFrameFromText(std::string_view text)
{
    WORD frame = 0;
    for (std::size_t i = text.find('$'); i != std::string_view::npos && i + 1 < text.size(); i = text.find('$', i)) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
        if (c != 'd' && c != 's' && c != 'u' && c != 'w') break;
        frame = 2;
        i += 2;
    }
    return frame;
}

GraphicCtlInfo* GetGraphicCtlInfo(HWND chart)
{
    // The class has to be checked before the property is read: buttons keep a ButtonFormat under
    // the same name "CtlInfo", and the cast would misread it.
    auto* control = qvx::ControlAs<qvx::GraphicControl>(chart);
    return control ? static_cast<GraphicCtlInfo*>(GetProp(chart, kInfoProp)) : nullptr;
}

int GraphicControlCount() { return g_liveControls; }

// Dropping the chart and creating a new one is what clears it. The result is 0 when the new chart
// can't be made current.
LRESULT GrClear(HWND chart)
{
    SendMessage(chart, GRM_CREATE, 0, 0);
    return SendMessage(chart, GRM_CURRENT, 1, 0);
}

GrDefinition* GrBegin(HWND chart, LONG points, LONG series, LONG kind, LONG style, LONG fifth, const char* title)
{
    if (!GetGraphicCtlInfo(chart)) return nullptr;
    // Limits both factors before they are multiplied, so the product can't wrap around and slip
    // under kMaxChartValues.
    if (points < 0 || series < 0 || points > qvx::kMaxChartIndex + 1 || series > qvx::kMaxChartIndex + 1) return nullptr;
    std::size_t count = static_cast<std::size_t>(points) * static_cast<std::size_t>(series);
    if (count > kMaxChartValues) return nullptr;
    auto* def = new (std::nothrow) GrDefinition;
    if (!def) return nullptr;
    try {
        def->chart = chart;
        def->picture.points = points;
        def->picture.series = series;
        def->picture.kind = kind;
        def->picture.style = style;
        def->picture.fifth = fifth;
        def->picture.values.assign(count, 0.0);
        def->picture.title = textOf(title);
    } catch (const std::bad_alloc&) {
        delete def;
        return nullptr;
    }
    // Marks the control valid already here, before GrEnd has drawn anything.
    GrValid(chart, TRUE);
    return def;
}

BOOL GrSetPoint(GrDefinition* def, LONG series, LONG point, const tagCY* amount)
{
    if (!def || !amount) return FALSE;
    const auto& pic = def->picture;
    if (series < 0 || series >= pic.series || point < 0 || point >= pic.points) return FALSE;
    // Values lie point by point with the series side by side: with 3 series, series 1 of point 2
    // is at 3 * 2 + 1 = 7.
    def->picture.values[static_cast<std::size_t>(pic.series) * point + series] = amountToDouble(*amount);
    return TRUE;
}

BOOL GrSetDist(GrDefinition* def, LONG index, const tagCY* amount)
{
    return def && amount && setItem(def->picture.distances, index, amountToDouble(*amount));
}

// The index is checked against kMaxChartIndex alone, not against the picture's series; GrEnd cuts
// patterns, symbols and colours to that count.
BOOL GrSetPattern(GrDefinition* def, LONG index, LONG value) { return def && setItem(def->picture.patterns, index, value); }
BOOL GrSetSymbol(GrDefinition* def, LONG index, LONG value) { return def && setItem(def->picture.symbols, index, value); }
BOOL GrSetAux(GrDefinition* def, LONG index, LONG value) { return def && setItem(def->picture.aux, index, value); }
BOOL GrSetColor(GrDefinition* def, LONG index, LONG value) { return def && setItem(def->picture.colors, index, value); }

BOOL GrSetLabel(GrDefinition* def, LONG point, const char* text)
{
    return def && setItem(def->picture.labels, point, textOf(text));
}

BOOL GrSetLegend(GrDefinition* def, LONG series, const char* text)
{
    return def && setItem(def->picture.legends, series, textOf(text));
}

BOOL GrSetXTitle(GrDefinition* def, const char* text)
{
    if (!def) return FALSE;
    def->picture.xTitle = textOf(text);
    return TRUE;
}

BOOL GrSetYTitle(GrDefinition* def, const char* text)
{
    if (!def) return FALSE;
    def->picture.yTitle = textOf(text);
    return TRUE;
}

LONG GrEnd(GrDefinition* def, LONG show)
{
    if (!def) return 0;
    // Takes the definition over at once, so it is freed on each way out, and the caller must not
    // use def again even after a 0.
    std::unique_ptr<GrDefinition> owned(def);
    if (!makeCurrent(def->chart)) return 0;
    if (show) {
        // Patterns, symbols and colours go to the chart one per series.
        auto& pic = def->picture;
        // Shortens but does not fill up: a list with fewer items than series goes to the chart as
        // it is.
        auto perSeries = [&pic](std::vector<LONG>& items) {
            if (items.size() > static_cast<std::size_t>(pic.series)) items.resize(pic.series);
        };
        perSeries(pic.patterns);
        perSeries(pic.symbols);
        perSeries(pic.colors);
        qvx::chartserver::drawCurrent(pic);
        repaint(def->chart);
    }
    return show;
}

LRESULT GrValid(HWND chart, BOOL flag) { return SendMessage(chart, GRM_VALID, flag ? 1 : 0, 0); }

LONG GrClipWrite(HWND chart)
{
    if (!makeCurrent(chart)) return 1;
    return qvx::chartserver::clipWrite();
}

// 0 is success here, and 1 also stands for a chart that can't be made current. The control is
// repainted only after a successful read.
LONG GrClipRead(HWND chart)
{
    if (!makeCurrent(chart)) return 1;
    LONG result = qvx::chartserver::clipRead();
    if (result == 0) repaint(chart);
    return result;
}

// The metafile holds its own copy of the picture, so later drawing doesn't alter it. The caller
// releases it with GrFreeMetafile.
qvx::ChartMetafile* GrGetMetafile(HWND chart)
{
    GraphicCtlInfo* st = GetGraphicCtlInfo(chart);
    if (!st || !makeCurrent(chart)) return nullptr;
    const qvx::ChartPicture* pic = qvx::chartserver::picture(st->chartNumber);
    if (!pic) return nullptr;
    return new (std::nothrow) qvx::ChartMetafile{*pic, qvx::chartserver::chartWidth(st->chartNumber),
                                                 qvx::chartserver::chartHeight(st->chartNumber)};
}

void GrFreeMetafile(qvx::ChartMetafile* metafile) { delete metafile; }

// Answers 1 with or without a print hook or picture, so the result does not tell whether anything
// was printed.
LONG GrPrint(HWND chart)
{
    const auto& print = qvx::chartDrawing().print;
    if (!print) return 1;
    if (qvx::ChartMetafile* copy = GrGetMetafile(chart)) {
        print(*copy);
        GrFreeMetafile(copy);
    }
    return 1;
}

LONG GrGetMousePos(HWND chart, LONG* first, LONG* second)
{
    if (!GetGraphicCtlInfo(chart)) return 0;
    auto point = static_cast<DWORD>(SendMessage(chart, GRM_POINT, 0, 0));
    if (first) *first = qvx::chartPointIndex(point);
    if (second) *second = qvx::chartSeriesIndex(point);
    return 1;
}

// 0 for a handle that is no window, -1 for a window that is no chart control, else the code of the
// last click.
LONG GrGetMouseButton(HWND chart)
{
    if (!IsWindow(chart)) return 0;
    if (!GetGraphicCtlInfo(chart)) return -1;
    DWORD code = 0;
    SendMessage(chart, GRM_POINT, 0, reinterpret_cast<LPARAM>(&code));
    return static_cast<LONG>(code);
}

// Reads from whichever chart is current, so a caller has to make its own chart current first, as
// GrTooltipText does. An amount outside the currency range gives 0.
LONG GrDataGetAmp(LONG first, LONG second, tagCY* out)
{
    double value;
    if (!out || !qvx::chartserver::currentValue(first, second, value)) return 0;
    try {
        *out = Currency(value).Cy();
    } catch (const qvx::CurrencyError&) {
        return 0;
    }
    return 1;
}

// Empty when the current point has no value; GrDataGetAmp makes that decision.
std::string GrTooltipText(HWND chart)
{
    if (!makeCurrent(chart)) return {};
    auto point = static_cast<DWORD>(SendMessage(chart, GRM_POINT, 0, 0));
    tagCY amount;
    if (!GrDataGetAmp(qvx::chartPointIndex(point), qvx::chartSeriesIndex(point), &amount)) return {};
    char text[kTooltipSize];
    return ValueToStr(QVT_CURRENCY, &amount, text) ? std::string(text) : std::string();
}

// ---------------------------------------------------------------------------
// Free-standing charts

namespace {

int g_freeChart = -1;  // the chart of the last KtrGSStart

qvx::ChartPicture* freeDefinition() { return qvx::chartserver::definition(g_freeChart); }

// Colours 40..49 in turn, one per item, as the HTML charts show them.
void assignFreeColors(qvx::ChartPicture& def, LONG count)
{
    // Replaces the whole list, so of KtrGSLabels and KtrGSLegend the later call decides how many
    // colours there are. The eleventh item starts again at 40.
    def.colors.resize(count);
    for (LONG i = 0; i < count; ++i) def.colors[i] = 40 + i % 10;
}

bool textsToVector(LONG count, const char* const* texts, std::vector<std::string>& out)
{
    if (!texts || count < 0 || count > qvx::kMaxChartIndex + 1) return false;
    out.clear();
    for (LONG i = 0; i < count; ++i) out.push_back(textOf(texts[i]));
    return true;
}

void setUpFreeChart(int number, const char* title)
{
    static constexpr struct {
        int index;
        qvx::ChartColor color;
    } palette[] = {
        {127, {255, 255, 230}}, {40, {0, 0, 255}},   {41, {255, 0, 0}},   {42, {0, 255, 0}},
        {43, {255, 255, 0}},    {44, {255, 0, 255}}, {45, {0, 255, 255}}, {46, {0, 0, 128}},
        {47, {0, 128, 0}},      {48, {128, 0, 0}},   {49, {128, 0, 128}},
    };
    // Defines entries 40 to 49, which assignFreeColors hands out, and 127, used for the background
    // below.
    for (const auto& entry : palette) qvx::chartserver::setPaletteEntry(number, entry.index, entry.color);
    qvx::ChartPicture* def = qvx::chartserver::definition(number);
    def->background = 127;
    def->title = textOf(title);
}

}  // namespace

LONG KtrGSStart(LONG* chart, const char* title)
{
    if (!chart) return 0;
    *chart = -1;
    // Closed again by KtrGSEnd, which also accepts the -1 left in *chart when no chart could be
    // created.
    qvx::chartserver::open();
    int number = qvx::chartserver::createFreeChart(kFreeChartWidth, kFreeChartHeight);
    if (number < 0) return 0;
    setUpFreeChart(number, title);
    qvx::chartserver::makeCurrent(number, nullptr, 0);
    // The other KtrGS functions take no chart number and work on this one; a second start
    // redirects them to the new chart.
    g_freeChart = number;
    *chart = number;
    return 1;
}

LONG KtrGSLabels(LONG count, const char* const* texts)
{
    qvx::ChartPicture* def = freeDefinition();
    std::vector<std::string> labels;
    // The texts are gathered in a local list first, so a refused call leaves labels and colours as
    // they were.
    if (!def || !textsToVector(count, texts, labels)) return 0;
    assignFreeColors(*def, count);
    def->labels = std::move(labels);
    return 1;
}

LONG KtrGSLegend(LONG count, const char* const* texts)
{
    qvx::ChartPicture* def = freeDefinition();
    std::vector<std::string> legends;
    if (!def || !textsToVector(count, texts, legends)) return 0;
    assignFreeColors(*def, count);
    def->legends = std::move(legends);
    def->legendShown = true;
    return 1;
}

// values must hold points * series doubles in the order GrSetPoint uses: the series of point 0,
// then those of point 1.
LONG KtrGSSetData(LONG points, LONG series, const double* values)
{
    qvx::ChartPicture* def = freeDefinition();
    if (!def || !values || points < 0 || series < 0) return 0;
    if (points > qvx::kMaxChartIndex + 1 || series > qvx::kMaxChartIndex + 1) return 0;
    std::size_t count = static_cast<std::size_t>(points) * static_cast<std::size_t>(series);
    if (count > kMaxChartValues) return 0;
    def->values.assign(values, values + count);
    def->points = points;
    def->series = series;
    return 1;
}

LONG KtrGSShow(LONG kind, LONG style, LONG fifth)
{
    // The server reports success as 0, this function as 1.
    return qvx::chartserver::draw(g_freeChart, kind, style, fifth) == 0 ? 1 : 0;
}

LONG KtrGSWriteJPEG(const char* file)
{
    const qvx::ChartPicture* pic = qvx::chartserver::picture(g_freeChart);
    if (!pic || !file || !*file) return 0;
    return qvx::writeChartJpeg(*pic, qvx::chartserver::chartWidth(g_freeChart),
                               qvx::chartserver::chartHeight(g_freeChart), file)
               ? 1
               : 0;
}

LONG KtrGSEnd(LONG chart)
{
    // Only a free-standing chart (one without window) is closed here.
    if (chart != -1 && qvx::chartserver::chartExists(chart) && !qvx::chartserver::chartWindow(chart)) {
        qvx::chartserver::closeChart(chart);
        // Forgets the number, so that later calls don't go to a closed chart.
        if (chart == g_freeChart) g_freeChart = -1;
    }
    // Runs whether or not a chart was closed, as the counterpart of the open in KtrGSStart.
    qvx::chartserver::close();
    return 1;
}
