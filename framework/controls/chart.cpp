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
constexpr const char* kClassProp = "CtlClass";
constexpr std::size_t kMaxChartValues = std::size_t{1} << 20;
constexpr int kTooltipSize = 80;

int g_liveControls = 0;

void notifyParent(HWND hwnd, const GraphicCtlInfo& st, WORD code)
{
    HWND parent = GetParent(hwnd);
    if (!parent) return;
    SendMessage(parent, qvx::wm::Command,
                static_cast<WPARAM>(qvx::wm::makeLong(st.controlId, code)), reinterpret_cast<LPARAM>(hwnd));
}

void repaint(const GraphicCtlInfo& st)
{
    if (st.onChange) st.onChange(st.view);
}

LRESULT onCreate(HWND hwnd, LPARAM lParam)
{
    SetProp(hwnd, kClassProp, reinterpret_cast<void*>(static_cast<std::intptr_t>(kChartClassCode)));
    auto* st = new GraphicCtlInfo;
    st->controlId = static_cast<int>(lParam);
    st->frame = GraphicFrameFromText(GetWindowText(hwnd));
    qvx::chartserver::open();
    ++g_liveControls;
    SetProp(hwnd, kInfoProp, st);
    return 0;
}

LRESULT onDestroy(HWND hwnd)
{
    auto* st = static_cast<GraphicCtlInfo*>(RemoveProp(hwnd, kInfoProp));
    RemoveProp(hwnd, kClassProp);
    if (!st) return 0;
    if (g_liveControls > 0) --g_liveControls;
    if (st->chartOpen) qvx::chartserver::closeChart(st->chartNumber);
    qvx::chartserver::close();
    delete st;
    return 0;
}

LRESULT onCreateChart(GraphicCtlInfo& st, HWND hwnd)
{
    if (st.chartOpen) qvx::chartserver::closeChart(st.chartNumber);
    st.chartNumber = qvx::chartserver::createChart(hwnd, st.width, st.height);
    st.chartWindow = qvx::chartserver::chartWindow(st.chartNumber);
    st.chartOpen = st.chartWindow ? 1 : 0;
    st.currentPoint = qvx::kNoChartPoint;
    repaint(st);
    return 1;
}

// A control whose chart could not be created cannot be made current: the
// caller learns that its drawing went nowhere.
LRESULT onCurrent(GraphicCtlInfo& st, HWND hwnd, WPARAM on)
{
    if (!st.chartOpen) return 0;
    if (!on) {
        qvx::chartserver::release(st.chartNumber);
        return 1;
    }
    return qvx::chartserver::makeCurrent(st.chartNumber, hwnd, GRM_NOTE) ? 1 : 0;
}

// Mouse over the chart: the control clicks the chart itself (right button at
// the cursor) to learn the point under the mouse.
void onMove(GraphicCtlInfo& st, HWND hwnd)
{
    if (!st.chartWindow) return;
    DWORD before = st.currentPoint;
    int x, y;
    qvx::chartserver::cursorPos(st.chartNumber, x, y);
    st.syntheticClick = 1;
    HWND window = st.chartWindow;
    SendMessage(window, qvx::wm::RButtonDown, 0, qvx::wm::makeLong(x, y));
    SendMessage(window, qvx::wm::RButtonUp, 0, qvx::wm::makeLong(x, y));
    // A click the chart did not answer must not swallow the next real one.
    st.syntheticClick = 0;
    if (st.currentPoint != before) notifyParent(hwnd, st, GRN_POINT_CHANGED);
}

void onClick(GraphicCtlInfo& st, HWND hwnd, WPARAM kind, DWORD point)
{
    if (st.syntheticClick) {
        if (kind == qvx::CHART_NOTE_POINT && point != st.currentPoint) {
            st.currentPoint = point;
            notifyParent(hwnd, st, GRN_HOVER_POINT);
        }
        st.syntheticClick = 0;
        return;
    }
    st.currentPoint = point;
    int state = qvx::chartserver::buttonState();
    bool onPoint = kind == qvx::CHART_NOTE_POINT;
    if (state == qvx::CHART_BUTTON_LEFT) {
        st.buttonCode = onPoint ? GRN_POINT_CLICK : GRN_LBUTTON;
        notifyParent(hwnd, st, GRN_POINT_CLICK);
    } else if (state & qvx::CHART_BUTTON_RIGHT) {
        st.buttonCode = onPoint ? GRN_POINT_RCLICK : GRN_RBUTTON;
        notifyParent(hwnd, st, GRN_POINT_RCLICK);
    }
}

LRESULT onNote(GraphicCtlInfo& st, HWND hwnd, WPARAM kind, LPARAM lParam)
{
    switch (kind) {
    case qvx::CHART_NOTE_MOVE: onMove(st, hwnd); return 1;
    case qvx::CHART_NOTE_CLICK:
    case qvx::CHART_NOTE_POINT: onClick(st, hwnd, kind, static_cast<DWORD>(lParam)); return 1;
    default: return 0;
    }
}

LRESULT onSetText(GraphicCtlInfo& st, HWND hwnd, UINT msg, LPARAM lParam)
{
    const char* text = reinterpret_cast<const char*>(lParam);
    if (msg == qvx::wm::SetText) SetWindowText(hwnd, text ? text : "");
    st.frame = GraphicFrameFromText(text ? text : "");
    repaint(st);
    return 1;
}

LRESULT onSize(GraphicCtlInfo& st, HWND hwnd, LPARAM lParam)
{
    st.width = std::max(0, qvx::wm::lowWord(lParam));
    st.height = std::max(0, qvx::wm::highWord(lParam));
    if (st.chartOpen) qvx::chartserver::resizeChart(st.chartNumber, st.width, st.height);
    notifyParent(hwnd, st, GRN_SIZE);
    return 0;
}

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

double amountToDouble(const tagCY& cy) { return static_cast<double>(cy.int64) / 10000.0; }

std::string textOf(const char* text) { return text ? std::string(text) : std::string(); }

bool makeCurrent(HWND chart) { return SendMessage(chart, GRM_CURRENT, 1, 0) != 0; }

}  // namespace

struct GrDefinition {
    HWND chart = nullptr;
    qvx::ChartPicture picture;  // values, item arrays and titles as set so far
};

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
    if (reinterpret_cast<std::intptr_t>(GetProp(chart, kClassProp)) != kChartClassCode) return nullptr;
    return static_cast<GraphicCtlInfo*>(GetProp(chart, kInfoProp));
}

int GraphicControlCount() { return g_liveControls; }

LRESULT GraphicWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == qvx::wm::Create) return onCreate(hwnd, lParam);
    if (msg == qvx::wm::Destroy) return onDestroy(hwnd);
    if (msg == QM_CLASSCODE) return kChartClassCode;
    if (msg == QM_MERGEFORMAT || msg == QM_RETURNSTOP) return 0;
    GraphicCtlInfo* st = GetGraphicCtlInfo(hwnd);
    if (!st) return 0;
    switch (msg) {
    case qvx::wm::Size: return onSize(*st, hwnd, lParam);
    case qvx::wm::SetFocus: return 1;
    case qvx::wm::SetText:
    case QM_SETFORMAT: return onSetText(*st, hwnd, msg, lParam);
    case qvx::wm::SettingChange: repaint(*st); return 0;
    case GRM_CURRENT: return onCurrent(*st, hwnd, wParam);
    case GRM_CREATE: return onCreateChart(*st, hwnd);
    case GRM_NOTE: return onNote(*st, hwnd, wParam, lParam);
    case GRM_POINT:
        if (auto* out = reinterpret_cast<DWORD*>(lParam)) *out = st->buttonCode;
        return static_cast<LRESULT>(st->currentPoint);
    case GRM_VALID:
        st->valid = wParam ? 1 : 0;
        repaint(*st);
        return 1;
    default: return 0;
    }
}

HWND CreateGraphicControl(HWND parent, std::string_view text, int controlId)
{
    if (!IsWindow(parent)) return nullptr;
    HWND hwnd = CreateWindowHandle(parent, GetWindowInstance(parent), text);
    if (!hwnd) return nullptr;
    SetWindowProc(hwnd, GraphicWndProc);
    SendMessage(hwnd, qvx::wm::Create, 0, controlId);
    return hwnd;
}

LRESULT GrClear(HWND chart)
{
    SendMessage(chart, GRM_CREATE, 0, 0);
    return SendMessage(chart, GRM_CURRENT, 1, 0);
}

GrDefinition* GrBegin(HWND chart, LONG points, LONG series, LONG kind, LONG style, LONG fifth, const char* title)
{
    if (!GetGraphicCtlInfo(chart)) return nullptr;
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
    GrValid(chart, TRUE);
    return def;
}

BOOL GrSetPoint(GrDefinition* def, LONG series, LONG point, const tagCY* amount)
{
    if (!def || !amount) return FALSE;
    const auto& pic = def->picture;
    if (series < 0 || series >= pic.series || point < 0 || point >= pic.points) return FALSE;
    def->picture.values[static_cast<std::size_t>(pic.series) * point + series] = amountToDouble(*amount);
    return TRUE;
}

BOOL GrSetDist(GrDefinition* def, LONG index, const tagCY* amount)
{
    return def && amount && setItem(def->picture.distances, index, amountToDouble(*amount));
}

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
    std::unique_ptr<GrDefinition> owned(def);
    if (!makeCurrent(def->chart)) return 0;
    if (show) {
        // Patterns, symbols and colours go to the chart one per series.
        auto& pic = def->picture;
        auto perSeries = [&pic](std::vector<LONG>& items) {
            if (items.size() > static_cast<std::size_t>(pic.series)) items.resize(pic.series);
        };
        perSeries(pic.patterns);
        perSeries(pic.symbols);
        perSeries(pic.colors);
        qvx::chartserver::drawCurrent(pic);
        if (GraphicCtlInfo* st = GetGraphicCtlInfo(def->chart)) repaint(*st);
    }
    return show;
}

LRESULT GrValid(HWND chart, BOOL flag) { return SendMessage(chart, GRM_VALID, flag ? 1 : 0, 0); }

LONG GrClipWrite(HWND chart)
{
    if (!makeCurrent(chart)) return 1;
    return qvx::chartserver::clipWrite();
}

LONG GrClipRead(HWND chart)
{
    if (!makeCurrent(chart)) return 1;
    LONG result = qvx::chartserver::clipRead();
    if (GraphicCtlInfo* st = GetGraphicCtlInfo(chart); st && result == 0) repaint(*st);
    return result;
}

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

LONG GrGetMouseButton(HWND chart)
{
    if (!IsWindow(chart)) return 0;
    if (!GetGraphicCtlInfo(chart)) return -1;
    DWORD code = 0;
    SendMessage(chart, GRM_POINT, 0, reinterpret_cast<LPARAM>(&code));
    return static_cast<LONG>(code);
}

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
    qvx::chartserver::open();
    int number = qvx::chartserver::createFreeChart(kFreeChartWidth, kFreeChartHeight);
    if (number < 0) return 0;
    setUpFreeChart(number, title);
    qvx::chartserver::makeCurrent(number, nullptr, 0);
    g_freeChart = number;
    *chart = number;
    return 1;
}

LONG KtrGSLabels(LONG count, const char* const* texts)
{
    qvx::ChartPicture* def = freeDefinition();
    std::vector<std::string> labels;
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
        if (chart == g_freeChart) g_freeChart = -1;
    }
    qvx::chartserver::close();
    return 1;
}
