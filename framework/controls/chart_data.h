#pragma once
// The figures a report collects for the chart dialog: points in the order
// added, each with a label and one amount per series, plus the titles and
// the series names ("Umsätze;Steuersumme"). Filling a chart definition from
// it gives the chart of the dialog.
//
// Reaching 200 points is a moment to warn the user once (the chart gets
// crowded); the point is added like any other and no further (empty) point
// is made, so the chart shows exactly the points the report added.
#include <string>
#include <string_view>
#include <vector>

#include "controls/chart.h"
#include "utils/currency.h"

namespace qvx {

inline constexpr int kChartDataWarnPoints = 200;
inline constexpr std::size_t kChartTitleChars = 80;
inline constexpr std::size_t kChartLabelChars = 29;
inline constexpr std::size_t kChartLegendChars = 21;

struct ChartDataPoint {
    std::string label;
    std::vector<tagCY> amounts;  // one per series
};

class ChartDataSet {
public:
    // series: values per point, at least 1.
    explicit ChartDataSet(int series);

    int series() const { return series_; }
    int count() const { return static_cast<int>(points_.size()); }
    const std::vector<ChartDataPoint>& points() const { return points_; }

    // Appends a point of series() amounts (missing amounts count 0) with the
    // label cut to 29 characters. True when the set held exactly 200 points
    // before: the caller shows its warning then.
    bool addPoint(const tagCY* amounts, const char* label);
    // Removes all points; a given title replaces the old one.
    void reset(const char* title);

    // Texts are cut to 80 characters; null gives the empty text.
    void setTitle(const char* text);
    void setAxisTitles(const char* x, const char* y);
    void setLegend(const char* text) { legend_ = text ? text : ""; }
    const std::string& title() const { return title_; }
    const std::string& xTitle() const { return xTitle_; }
    const std::string& yTitle() const { return yTitle_; }
    const std::string& legend() const { return legend_; }

private:
    int series_;
    std::vector<ChartDataPoint> points_;
    std::string title_, xTitle_, yTitle_, legend_;
};

// The first `chars` characters (not bytes) of a UTF-8 text.
std::string cutChars(std::string_view text, std::size_t chars);

// Series names from a text separated by ";" or "#", each cut to 21
// characters; series beyond the names get empty ones.
std::vector<std::string> splitChartLegends(std::string_view text, int series);

// Legends (when the set has a legend text), axis titles (when not empty),
// then each point's label and values into the definition. FALSE when the
// definition is missing, smaller than the set or refuses a value.
BOOL FillChartFromDataSet(GrDefinition* def, const ChartDataSet& data);

}  // namespace qvx
