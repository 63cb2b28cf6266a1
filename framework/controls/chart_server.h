#pragma once
// The chart server behind the chart control and the free-standing charts:
// charts by number, one current chart at a time, each with the data being
// defined and the picture last drawn. A chart inside a control has a window
// of its own (a child of the control) that takes the mouse and reports to
// the window registered when the chart was made current:
//   kind 1  the mouse moved over the chart,
//   kind 2  a click beside the data points,
//   kind 8  a click on a data point,
// with the point packed into lParam (point index in the low 16 bits, series
// index in the high 16 bits, 0xFFFF each when none). The button state of the
// last mouse event is 1 for the left button and has bit 4 for the right one.
//
// The server is opened and closed in pairs (once per control and per
// free-standing chart); charts can be created only while it is open.
//
// Drawing into pixels, the clipboard and the printer belong to the view
// layer, which installs them with setChartDrawing at start-up; without them
// charts are still defined, hit-tested and laid out, but cannot be written
// as images, copied or printed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "win/types.h"

#include "controls/chart_layout.h"
#include "controls/chart_picture.h"

namespace qvx {

enum : WPARAM {
    CHART_NOTE_MOVE = 1,
    CHART_NOTE_CLICK = 2,
    CHART_NOTE_POINT = 8,
};

enum : int {
    CHART_BUTTON_LEFT = 1,
    CHART_BUTTON_RIGHT = 4,
};

inline constexpr DWORD kNoChartPoint = 0xFFFFFFFF;
inline constexpr int kMaxChartIndex = 0xFFFE;  // highest point or series index (0xFFFF means none)

inline DWORD packChartPoint(int point, int series)
{
    return (static_cast<DWORD>(point) & 0xFFFF) | ((static_cast<DWORD>(series) & 0xFFFF) << 16);
}
// -1 for the "none" half of a packed point.
inline int chartPointIndex(DWORD packed) { return (packed & 0xFFFF) == 0xFFFF ? -1 : static_cast<int>(packed & 0xFFFF); }
inline int chartSeriesIndex(DWORD packed) { return (packed >> 16) == 0xFFFF ? -1 : static_cast<int>(packed >> 16); }

// A chart as a picture of a given size: what the clipboard holds and what a
// form prints.
struct ChartMetafile {
    ChartPicture picture;
    int width = 0;
    int height = 0;
};

// Services of the view layer.
struct ChartDrawing {
    ChartTextMeasure measure;
    // The scene as RGB pixels, three bytes each, rows from the top.
    std::function<bool(const ChartScene& scene, std::vector<std::uint8_t>& rgb)> rasterize;
    // Puts the chart on the desktop's clipboard.
    std::function<bool(const ChartMetafile& chart)> copyToClipboard;
    // Prints the chart on one page; false when the user cancelled or the
    // printer failed.
    std::function<bool(const ChartMetafile& chart)> print;
};
void setChartDrawing(ChartDrawing drawing);
const ChartDrawing& chartDrawing();

// The picture laid out with the installed text measure.
ChartScene layoutChartForView(const ChartPicture& picture, int width, int height);

// Writes the picture as a JPEG file of width x height pixels: false when no
// rasterizer is installed, the size is not 1..65500 or the file cannot be
// written (a failed write leaves no file behind).
bool writeChartJpeg(const ChartPicture& picture, int width, int height, const std::string& path, int quality = 90);
// The picture as the bytes of a JPEG file (what a form prints); false as
// above, without the file.
bool chartJpegBytes(const ChartPicture& picture, int width, int height, std::vector<std::uint8_t>& out,
                    int quality = 90);

namespace chartserver {

// Open and close in pairs; openCount tells how many are outstanding.
void open();
void close();
int openCount();

// A chart drawn inside `parent` (its window becomes a child of parent), or a
// free-standing chart without window. Chart number, -1 when the server is
// not open or the size is negative.
int createChart(HWND parent, int width, int height);
int createFreeChart(int width, int height);
void closeChart(int number);
bool chartExists(int number);
HWND chartWindow(int number);
bool resizeChart(int number, int width, int height);
int chartWidth(int number);
int chartHeight(int number);

// Makes the chart current and sends its mouse reports to `notify` as
// `message`; release leaves no chart current.
bool makeCurrent(int number, HWND notify, UINT message);
void release(int number);
int current();

int buttonState();
// Last mouse position over the chart's window.
void cursorPos(int number, int& x, int& y);

// The data being defined for a chart (free-standing charts collect it call
// by call); null for an unknown chart.
ChartPicture* definition(int number);
// Draws: the definition becomes the chart's picture with the given kind,
// style and fifth value. 0 on success, 1 for an unknown chart or kind.
int draw(int number, int kind, int style, int fifth);
// Draws a complete picture into the current chart; 0 on success.
int drawCurrent(const ChartPicture& picture);
// The drawn picture, null while nothing is drawn.
const ChartPicture* picture(int number);
// Value of a point of the current chart's picture; false without one.
bool currentValue(int point, int series, double& value);

// The server's clipboard: the current chart's picture goes to it (and to the
// desktop's clipboard when the view installed one); read puts it back into
// the current chart. 0 on success.
int clipWrite();
int clipRead();
const ChartMetafile* clipboard();

// Sets a palette entry of the chart's definition and picture.
void setPaletteEntry(int number, int index, ChartColor color);

}  // namespace chartserver

}  // namespace qvx
