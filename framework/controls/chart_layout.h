#pragma once
// Lays a chart picture out for a given size as a list of plain shapes
// (polygons, lines, texts) that a painter draws in order, plus the regions
// of the data points for finding the point under the mouse. The layout is
// the same for the screen, the clipboard, printing and JPEG files, so a
// click always hits what is drawn.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/chart_picture.h"

namespace qvx {

struct ChartPointF {
    double x = 0;
    double y = 0;
};

enum class ChartShapeKind { Polygon, Polyline, Text };

// Text alignment inside its box.
enum : int {
    CHART_ALIGN_LEFT = 1,
    CHART_ALIGN_RIGHT = 2,
    CHART_ALIGN_HCENTER = 4,
    CHART_ALIGN_TOP = 0x20,
    CHART_ALIGN_BOTTOM = 0x40,
    CHART_ALIGN_VCENTER = 0x80,
};

struct ChartShape {
    ChartShapeKind kind = ChartShapeKind::Polygon;
    // Polygon corners or line points; for a text the top-left and the
    // bottom-right corner of its box.
    std::vector<ChartPointF> points;
    bool filled = false;
    ChartColor fill;
    int pattern = 0;  // 0 solid, 1..6 hatchings
    bool outlined = false;
    ChartColor line;
    double lineWidth = 1.0;
    std::string text;
    double fontSize = 10.0;  // pixels
    bool bold = false;
    int align = CHART_ALIGN_HCENTER | CHART_ALIGN_VCENTER;
    bool vertical = false;  // text turned to read upwards
};

struct ChartHitRegion {
    std::vector<ChartPointF> polygon;
    int point = 0;
    int series = 0;
};

struct ChartScene {
    int width = 0;
    int height = 0;
    ChartColor background{255, 255, 255};
    std::vector<ChartShape> shapes;
    std::vector<ChartHitRegion> hits;
};

// Width of a text in pixels at a font size in pixels.
using ChartTextMeasure = std::function<double(std::string_view text, double fontSize, bool bold)>;

// An estimate from the number of characters, used where no painter is at
// hand (headless runs).
double approximateTextWidth(std::string_view text, double fontSize, bool bold);

// The shapes of the picture at width x height pixels. An unknown chart kind
// gives the background and the title only.
ChartScene layoutChart(const ChartPicture& picture, int width, int height,
                       const ChartTextMeasure& measure = {});

// The data point under (x, y): true with its point and series indexes.
bool chartHitTest(const ChartScene& scene, double x, double y, int& point, int& series);

// Value axis from lo to hi in steps of a round size (1, 2 or 5 times a
// power of ten), about five steps; lo and hi include zero.
struct ChartScale {
    double min = 0;
    double max = 1;
    double step = 0.2;
};
ChartScale chartValueScale(double lo, double hi);
// A tick value in the international number format, with as many decimals as
// the step needs ("1.500", "0,25").
std::string chartTickText(double value, double step);

// Where a chart of chartWidth x chartHeight goes on a page: as large as 90 %
// of the page allows in one direction, aspect kept, centred.
struct ChartRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};
ChartRect chartPrintPlacement(double chartWidth, double chartHeight, double pageWidth, double pageHeight);

}  // namespace qvx
