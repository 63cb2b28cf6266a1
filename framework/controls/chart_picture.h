#pragma once
// What a chart shows: kind, style bits, values of P points by S series and
// the item arrays (distances, patterns, symbols, auxiliary values, colour
// numbers, point labels, legend texts), titles and the palette that colour
// numbers index. The chart server keeps one per chart; the layout turns it
// into shapes for a given size.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "win/types.h"

namespace qvx {

// Chart kinds the chart server draws.
enum ChartKind : int {
    CHART_PIE = 1,       // two-dimensional pie, one pie per series
    CHART_PIE3D = 2,     // three-dimensional pie
    CHART_BAR = 3,       // two-dimensional bars
    CHART_BAR3D = 4,     // three-dimensional bars
    CHART_LINE = 6,      // lines
    CHART_STRIP = 13,    // strips: each series a band in depth
};

// Style bits.
enum : int {
    CHART_STYLE_XGRID = 4,        // lines across the plot at each category ("X-Achse")
    CHART_STYLE_YGRID = 8,        // lines across the plot at each value tick ("Y-Achse")
    CHART_STYLE_DEPTH_ROWS = 0x400,  // 3D bars: series in rows behind each other
};

bool isKnownChartKind(int kind);

struct ChartColor {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const ChartColor&) const = default;
};

// Colour numbers 0..255. 0..15 are the sixteen standard colours (0 black,
// 9 blue, 10 green, 12 red, 14 yellow, 15 white ...); the others start as a
// repeating set of clear colours and can be replaced (the free-standing
// charts set 40..49 and 127).
using ChartPalette = std::array<ChartColor, 256>;
const ChartPalette& defaultChartPalette();

struct ChartPicture {
    int kind = 0;
    int style = 0;
    int fifth = 0;  // a further drawing value, kept as given
    int points = 0;
    int series = 0;
    std::vector<double> values;  // points * series, point by point: [series * point + s]
    std::vector<double> distances;
    std::vector<LONG> patterns;
    std::vector<LONG> symbols;
    std::vector<LONG> aux;
    std::vector<LONG> colors;
    std::vector<std::string> labels;
    std::vector<std::string> legends;
    std::string title;
    std::string xTitle;
    std::string yTitle;
    bool legendShown = false;  // show the legend even when no series is named
    ChartPalette palette = defaultChartPalette();
    int background = -1;  // colour number of the background, -1 white

    // Value of a point of a series; 0 outside the stored values.
    double valueAt(int point, int series) const;
    // Colour of a series' bar, line or strip. With one series and several
    // colour numbers, the numbers colour the points one by one.
    ChartColor seriesColor(int series, int point) const;
    // Colour of a pie slice: by point.
    ChartColor sliceColor(int point) const;
    LONG patternOf(int series) const;
    LONG symbolOf(int series) const;
    std::string labelOf(int point) const;
    std::string legendOf(int series) const;
    bool hasLegend() const;
    ChartColor backgroundColor() const;
};

}  // namespace qvx
