/*
 * Keeps the charts in a process-wide table under their numbers and carries them from definition to
 * drawn picture, mouse reports, clipboard and JPEG. A caller opens the server, creates a chart,
 * fills its definition through the pointer and calls draw, which copies the definition into the
 * picture. Hit tests, value queries and clipboard copies read that picture, so later edits of the
 * definition stay unseen until the next draw. One chart at a time is current, and the calls
 * without a chart number work on it. Painting and text measuring come from the installed
 * ChartDrawing.
 */
#include "controls/chart_server.h"

#include <map>
#include <optional>

#include "controls/jpeg_file.h"
#include "controls/win_messages.h"
#include "win/window.h"

namespace qvx {

namespace {

struct ServerChart {
    HWND window = nullptr;  // null for a free-standing chart
    int width = 0;
    int height = 0;
    // Edited by callers through definition(); draw copies it and leaves it unchanged.
    ChartPicture definition;
    // What was last drawn; handed out and hit-tested only once drawn is set.
    ChartPicture picture;
    bool drawn = false;
    HWND notify = nullptr;
    UINT notifyMessage = 0;
    int cursorX = 0;
    int cursorY = 0;
};

// Process-wide, user-interface thread only (as the controls that use it).
struct Server {
    int openCount = 0;
    int nextNumber = 1;
    std::map<int, ServerChart> charts;
    // -1 means none. Chart numbers start at 1, so find(-1) gives null and calls on the current
    // chart fail cleanly.
    int current = -1;
    int buttonState = 0;
    std::optional<ChartMetafile> clipboard;
    ChartDrawing drawing;
};

Server& server()
{
    static Server s;
    return s;
}

// The pointer stays valid while other charts are added or removed, as map nodes don't move, but
// ends with closeChart for this number.
ServerChart* find(int number)
{
    auto& charts = server().charts;
    auto it = charts.find(number);
    return it == charts.end() ? nullptr : &it->second;
}

void report(int number, WPARAM kind, DWORD point)
{
    ServerChart* c = find(number);
    if (c && c->notify) SendMessage(c->notify, c->notifyMessage, kind, static_cast<LPARAM>(point));
}

DWORD pointAt(const ServerChart& c, int x, int y)
{
    if (!c.drawn) return kNoChartPoint;
    // Laid out anew for each query with the chart's present size and the installed text measure,
    // so a resize counts at once without a new draw.
    ChartScene scene = layoutChartForView(c.picture, c.width, c.height);
    int point, series;
    return chartHitTest(scene, x, y, point, series) ? packChartPoint(point, series) : kNoChartPoint;
}

// The chart's own window: turns mouse messages into reports.
LRESULT chartWindowProc(int number, UINT msg, LPARAM lParam)
{
    ServerChart* c = find(number);
    if (!c) return 0;
    int x = wm::lowWord(lParam), y = wm::highWord(lParam);
    switch (msg) {
    case wm::MouseMove:
        c->cursorX = x;
        c->cursorY = y;
        // The report comes last because its receiver may close the chart, after which c would
        // dangle.
        report(number, CHART_NOTE_MOVE, pointAt(*c, x, y));
        return 0;
    case wm::LButtonDown:
    case wm::LButtonDblClk:
    case wm::RButtonDown: {
        c->cursorX = x;
        c->cursorY = y;
        // Button and cursor are stored before the report, so the receiver can ask for them with
        // buttonState and cursorPos while handling it.
        server().buttonState = msg == wm::RButtonDown ? CHART_BUTTON_RIGHT : CHART_BUTTON_LEFT;
        DWORD point = pointAt(*c, x, y);
        // A hit is reported as CHART_NOTE_POINT with the packed point and series, a miss as
        // CHART_NOTE_CLICK with kNoChartPoint.
        report(number, point == kNoChartPoint ? CHART_NOTE_CLICK : CHART_NOTE_POINT, point);
        return 0;
    }
    default:
        return 0;
    }
}

int addChart(HWND window, int width, int height)
{
    Server& s = server();
    if (s.openCount <= 0 || width < 0 || height < 0) return -1;
    // Numbers only go up, so the number of a closed chart doesn't come to mean a later one.
    int number = s.nextNumber++;
    ServerChart c;
    c.window = window;
    c.width = width;
    c.height = height;
    s.charts.emplace(number, std::move(c));
    // The handler captures the number, not a pointer into the table, so a message arriving after
    // the chart is gone finds nothing and returns 0.
    if (window) SetWindowProc(window, [number](HWND, UINT msg, WPARAM, LPARAM lp) { return chartWindowProc(number, msg, lp); });
    return number;
}

}  // namespace

void setChartDrawing(ChartDrawing drawing) { server().drawing = std::move(drawing); }
const ChartDrawing& chartDrawing() { return server().drawing; }

ChartScene layoutChartForView(const ChartPicture& picture, int width, int height)
{
    return layoutChart(picture, width, height, server().drawing.measure);
}

namespace {

bool rasterizeChart(const ChartPicture& picture, int width, int height, std::vector<std::uint8_t>& rgb)
{
    const ChartDrawing& d = server().drawing;
    // Without an installed rasterizer, or with a side outside 1..65500, both JPEG functions return
    // false and produce no output.
    if (!d.rasterize || width < 1 || height < 1 || width > 65500 || height > 65500) return false;
    return d.rasterize(layoutChartForView(picture, width, height), rgb);
}

}  // namespace

bool writeChartJpeg(const ChartPicture& picture, int width, int height, const std::string& path, int quality)
{
    std::vector<std::uint8_t> rgb;
    return rasterizeChart(picture, width, height, rgb) && writeJpegFile(path, width, height, rgb, quality);
}

bool chartJpegBytes(const ChartPicture& picture, int width, int height, std::vector<std::uint8_t>& out, int quality)
{
    std::vector<std::uint8_t> rgb;
    return rasterizeChart(picture, width, height, rgb) && encodeJpeg(width, height, rgb, out, quality);
}

namespace chartserver {

void open() { ++server().openCount; }

void close()
{
    // The count doesn't go below zero, so a surplus close can't cancel a later open. Existing
    // charts stay in the table; the count only gates new ones.
    if (server().openCount > 0) --server().openCount;
}

int openCount() { return server().openCount; }

int createChart(HWND parent, int width, int height)
{
    if (!IsWindow(parent) || server().openCount <= 0) return -1;
    HWND window = CreateWindowHandle(parent, GetWindowInstance(parent));
    int number = addChart(window, width, height);
    // addChart refuses negative sizes, and the window made just before would then have no owner.
    if (number < 0 && window) DestroyWindow(window);
    return number;
}

int createFreeChart(int width, int height) { return addChart(nullptr, width, height); }

void closeChart(int number)
{
    Server& s = server();
    auto it = s.charts.find(number);
    if (it == s.charts.end()) return;
    HWND window = it->second.window;
    // The entry goes before the window does, so messages sent during DestroyWindow no longer find
    // the chart. The handle is copied first because erase ends the entry's life.
    s.charts.erase(it);
    if (s.current == number) s.current = -1;
    if (window) DestroyWindow(window);
}

bool chartExists(int number) { return find(number) != nullptr; }

HWND chartWindow(int number)
{
    ServerChart* c = find(number);
    return c ? c->window : nullptr;
}

bool resizeChart(int number, int width, int height)
{
    ServerChart* c = find(number);
    if (!c || width < 0 || height < 0) return false;
    c->width = width;
    c->height = height;
    return true;
}

int chartWidth(int number)
{
    ServerChart* c = find(number);
    return c ? c->width : 0;
}

int chartHeight(int number)
{
    ServerChart* c = find(number);
    return c ? c->height : 0;
}

bool makeCurrent(int number, HWND notify, UINT message)
{
    ServerChart* c = find(number);
    if (!c) return false;
    // A null notify is allowed and switches the reports of this chart off.
    c->notify = notify;
    c->notifyMessage = message;
    server().current = number;
    return true;
}

void release(int number)
{
    // A chart that is no longer current changes nothing here, so a late release can't take the
    // place from its successor.
    if (server().current == number) server().current = -1;
}

int current() { return server().current; }

int buttonState() { return server().buttonState; }

void cursorPos(int number, int& x, int& y)
{
    ServerChart* c = find(number);
    x = c ? c->cursorX : 0;
    y = c ? c->cursorY : 0;
}

ChartPicture* definition(int number)
{
    ServerChart* c = find(number);
    return c ? &c->definition : nullptr;
}

int draw(int number, int kind, int style, int fifth)
{
    ServerChart* c = find(number);
    if (!c || !isKnownChartKind(kind)) return 1;
    // The whole copy comes first; kind, style and fifth would otherwise be overwritten by the
    // definition's values. They go into the picture only.
    c->picture = c->definition;
    c->picture.kind = kind;
    c->picture.style = style;
    c->picture.fifth = fifth;
    c->drawn = true;
    return 0;
}

int drawCurrent(const ChartPicture& picture)
{
    ServerChart* c = find(server().current);
    if (!c || !isKnownChartKind(picture.kind)) return 1;
    // The definition is replaced too, so a later draw by number starts from this picture.
    c->definition = picture;
    c->picture = picture;
    c->drawn = true;
    return 0;
}

const ChartPicture* picture(int number)
{
    ServerChart* c = find(number);
    return c && c->drawn ? &c->picture : nullptr;
}

bool currentValue(int point, int series, double& value)
{
    const ChartPicture* p = picture(server().current);
    // Checked here although valueAt has its own bounds: valueAt gives 0 outside, which a caller
    // couldn't tell from a stored zero. On false, value is left untouched.
    if (!p || point < 0 || point >= p->points || series < 0 || series >= p->series) return false;
    value = p->valueAt(point, series);
    return true;
}

int clipWrite()
{
    Server& s = server();
    ServerChart* c = find(s.current);
    if (!c || !c->drawn) return 1;
    ChartMetafile copy{c->picture, c->width, c->height};
    // The installed hook runs before the server's own copy is replaced, so if it fails the earlier
    // clipboard content remains. Without a hook only the own copy is kept.
    if (s.drawing.copyToClipboard && !s.drawing.copyToClipboard(copy)) return 1;
    s.clipboard = std::move(copy);
    return 0;
}

int clipRead()
{
    Server& s = server();
    ServerChart* c = find(s.current);
    if (!c || !s.clipboard) return 1;
    // Only the picture is taken over; the chart keeps its own width and height. Both copies are
    // set, so a following draw starts from the pasted content.
    c->definition = c->picture = s.clipboard->picture;
    c->drawn = true;
    return 0;
}

const ChartMetafile* clipboard()
{
    auto& clip = server().clipboard;
    return clip ? &*clip : nullptr;
}

void setPaletteEntry(int number, int index, ChartColor color)
{
    ServerChart* c = find(number);
    if (!c || index < 0 || index > 255) return;
    // Set in both copies: the drawn picture changes without a new draw, and the next draw doesn't
    // bring the old colour back.
    c->definition.palette[index] = color;
    c->picture.palette[index] = color;
}

}  // namespace chartserver

}  // namespace qvx
