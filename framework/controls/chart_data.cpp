/*
 * Collects the points and texts of a report chart and copies them into a chart definition. Titles
 * and labels are shortened when they are stored; the legend stays one string and is split into
 * series names only when the definition is filled. Filling stops at the first refused entry, and
 * what was set before it stays in the definition.
 */
#include "controls/chart_data.h"

#include <algorithm>

#include "utils/strings.h"

namespace qvx {

ChartDataSet::ChartDataSet(int series) : series_(std::max(1, series)) {}

bool ChartDataSet::addPoint(const tagCY* amounts, const char* label)
{
    // The count is read before the push: with 200 points held, this call returns true and still
    // adds point 201, and the next call returns false.
    bool atLimit = count() == kChartDataWarnPoints;
    ChartDataPoint point;
    point.label = cutChars(label ? label : "", kChartLabelChars);
    point.amounts.resize(series_);
    if (amounts) std::copy(amounts, amounts + series_, point.amounts.begin());
    points_.push_back(std::move(point));
    return atLimit;
}

void ChartDataSet::reset(const char* title)
{
    points_.clear();
    if (title) setTitle(title);
}

void ChartDataSet::setTitle(const char* text) { title_ = cutChars(text ? text : "", kChartTitleChars); }

void ChartDataSet::setAxisTitles(const char* x, const char* y)
{
    xTitle_ = cutChars(x ? x : "", kChartTitleChars);
    yTitle_ = cutChars(y ? y : "", kChartTitleChars);
}

std::string cutChars(std::string_view text, std::size_t chars)
{
    // i counts bytes and n counts characters, so the cut falls between characters.
    std::size_t i = 0;
    for (std::size_t n = 0; i < text.size() && n < chars; ++n) {
        char32_t cp;
        i += utf8Next(text, i, cp);
    }
    return std::string(text.substr(0, i));
}

std::vector<std::string> splitChartLegends(std::string_view text, int series)
{
    std::vector<std::string> names;
    std::size_t pos = 0;
    for (int s = 0; s < series; ++s) {
        // Names may be empty or run out: "A;;B" with four series gives "A", "", "B" and "".
        if (pos >= text.size()) {
            names.emplace_back();
            continue;
        }
        std::size_t end = text.find_first_of(";#", pos);
        if (end == std::string_view::npos) end = text.size();
        names.push_back(cutChars(text.substr(pos, end - pos), kChartLegendChars));
        pos = end + 1;
    }
    return names;
}

BOOL FillChartFromDataSet(GrDefinition* def, const ChartDataSet& data)
{
    if (!def) return FALSE;
    if (!data.legend().empty()) {
        auto names = splitChartLegends(data.legend(), data.series());
        for (int s = 0; s < data.series(); ++s)
            if (!GrSetLegend(def, s, names[s].c_str())) return FALSE;
    }
    if (!data.xTitle().empty() && !GrSetXTitle(def, data.xTitle().c_str())) return FALSE;
    if (!data.yTitle().empty() && !GrSetYTitle(def, data.yTitle().c_str())) return FALSE;
    for (int p = 0; p < data.count(); ++p) {
        const auto& point = data.points()[p];
        if (!GrSetLabel(def, p, point.label.c_str())) return FALSE;
        for (int s = 0; s < data.series(); ++s)
            if (!GrSetPoint(def, s, p, &point.amounts[s])) return FALSE;
    }
    return TRUE;
}

}  // namespace qvx
