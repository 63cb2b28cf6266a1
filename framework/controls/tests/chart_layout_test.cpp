// Chart layout (what is drawn where) and the chart data set of the chart
// dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "controls/chart_data.h"
#include "controls/chart_layout.h"
#include "win/window.h"

namespace {

// Sums the signed trapezoids under each edge; j trails i and starts at the last point, which
// closes the outline. The unit square sums to -2 or 2 depending on its direction, so the absolute
// half gives 1 either way.
double area(const std::vector<qvx::ChartPointF>& poly)
{
    double a = 0;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        a += (poly[j].x + poly[i].x) * (poly[j].y - poly[i].y);
    return std::fabs(a) / 2;
}

// The polygon must not be empty, because both iterators are dereferenced.
double heightOf(const std::vector<qvx::ChartPointF>& poly)
{
    auto [lo, hi] = std::minmax_element(poly.begin(), poly.end(), [](auto a, auto b) { return a.y < b.y; });
    return hi->y - lo->y;
}

qvx::ChartPicture picture(int kind, int points, int series, std::vector<double> values)
{
    qvx::ChartPicture p;
    p.kind = kind;
    p.points = points;
    p.series = series;
    p.values = std::move(values);
    return p;
}

// Returns a reference into the scene, so the scene has to outlive it. A missing region throws,
// which fails the calling test at once.
const qvx::ChartHitRegion& region(const qvx::ChartScene& scene, int point, int series)
{
    for (const auto& h : scene.hits)
        if (h.point == point && h.series == series) return h;
    throw std::runtime_error("no region");
}

TEST(ChartLayout, BarsAreProportionalAndHitWhereDrawn)
{
    for (int kind : {qvx::CHART_BAR, qvx::CHART_BAR3D}) {
        auto scene = qvx::layoutChart(picture(kind, 3, 1, {100, 50, 25}), 400, 300);
        ASSERT_EQ(scene.hits.size(), 3u) << kind;
        // The front faces (the rectangles in the series colour) have the values' heights.
        const qvx::ChartColor colour = qvx::ChartPicture{}.seriesColor(0, 0);
        std::vector<double> heights;
        // Keeps polygons in the series colour with four corners and a level first edge. The count
        // of three checked afterwards shows that the filter caught one face per bar and no other
        // part of the 3D bars.
        for (const auto& s : scene.shapes)
            if (s.kind == qvx::ChartShapeKind::Polygon && s.fill == colour && s.points.size() == 4 &&
                s.points[0].y == s.points[1].y)
                heights.push_back(heightOf(s.points));
        ASSERT_EQ(heights.size(), 3u) << kind;
        EXPECT_NEAR(heights[0] / heights[1], 2.0, 1e-6) << kind;
        EXPECT_NEAR(heights[1] / heights[2], 2.0, 1e-6) << kind;

        int point = -1, series = -1;
        const auto& r = region(scene, 2, 0);
        double cx = 0, cy = 0;
        // The mean of the corners serves as a point inside the region; (2, 2) lies in the corner
        // of the picture, away from the bars.
        for (auto p : r.polygon) cx += p.x / r.polygon.size(), cy += p.y / r.polygon.size();
        EXPECT_TRUE(qvx::chartHitTest(scene, cx, cy, point, series));
        EXPECT_EQ(point, 2);
        EXPECT_FALSE(qvx::chartHitTest(scene, 2, 2, point, series));
    }
}

TEST(ChartLayout, PieSlicesFollowTheShares)
{
    for (int kind : {qvx::CHART_PIE, qvx::CHART_PIE3D}) {
        // The shares are 25, 25 and 50 percent, so slice 2 has twice the area of slice 0. The
        // tolerance is wider than for bars because the arcs are measured as polygons.
        auto scene = qvx::layoutChart(picture(kind, 3, 1, {1, 1, 2}), 400, 300);
        ASSERT_EQ(scene.hits.size(), 3u);
        double a0 = area(region(scene, 0, 0).polygon), a2 = area(region(scene, 2, 0).polygon);
        EXPECT_NEAR(a2 / a0, 2.0, 0.02) << kind;
    }
    // Negative and zero values give no slice; two series give two pies.
    auto scene = qvx::layoutChart(picture(qvx::CHART_PIE, 2, 2, {3, -1, 0, 2}), 400, 300);
    // Of the four values only 3 and 2 are positive, which leaves two regions.
    EXPECT_EQ(scene.hits.size(), 2u);
}

TEST(ChartLayout, EveryKindLaysOutEmptyAndTinyCharts)
{
    for (int kind : {1, 2, 3, 4, 6, 13}) {
        auto p = picture(kind, 0, 1, {});
        p.title = "Kundenumsätze";
        EXPECT_FALSE(qvx::layoutChart(p, 460, 260).shapes.empty()) << kind;
        // A picture of size 0 by 0 yields no shapes, while a chart without points still draws
        // something at a normal size. NaN and infinite values must not throw, and 4 points in 2
        // series give 8 regions.
        EXPECT_TRUE(qvx::layoutChart(picture(kind, 2, 2, {1, 2, 3, 4}), 0, 0).shapes.empty());
        EXPECT_NO_THROW(qvx::layoutChart(picture(kind, 2, 2, {1, NAN, INFINITY, 4}), 30, 20));
        EXPECT_EQ(qvx::layoutChart(picture(kind, 4, 2, {1, 2, 3, 4, 5, 6, 7, 8}), 460, 260).hits.size(), 8u) << kind;
    }
    EXPECT_TRUE(qvx::layoutChart(picture(5, 2, 1, {1, 2}), 400, 300).hits.empty());  // unknown kind
}

TEST(ChartLayout, ValueScaleTicksAndPrintPlacement)
{
    // Each row holds the data range, then the expected axis. The axis ends are multiples of the
    // step that enclose the data: -3 to 7 becomes -4 to 8 in steps of 2. A range of zero width
    // still gets an axis from 0 to 1.
    struct Scale {
        double lo, hi, min, max, step;
    } scales[] = {
        {0, 95, 0, 100, 20}, {-3, 7, -4, 8, 2}, {0, 0, 0, 1, 0.2}, {0, 1234567, 0, 1400000, 200000},
    };
    for (const auto& s : scales) {
        auto r = qvx::chartValueScale(s.lo, s.hi);
        EXPECT_DOUBLE_EQ(r.min, s.min) << s.hi;
        EXPECT_DOUBLE_EQ(r.max, s.max) << s.hi;
        EXPECT_DOUBLE_EQ(r.step, s.step) << s.hi;
    }
    // The step decides the decimals: 500 gives none, 0.2 one and 0.05 two. Negative zero is
    // written without a sign.
    EXPECT_EQ(qvx::chartTickText(1500, 500), "1.500");
    EXPECT_EQ(qvx::chartTickText(-1000000, 200000), "-1.000.000");
    EXPECT_EQ(qvx::chartTickText(0.25, 0.05), "0,25");
    EXPECT_EQ(qvx::chartTickText(-0.0, 0.2), "0,0");

    // The longer side takes 90 percent of the page and the ratio is kept: 400 by 200 scales by
    // 2.25 to 900 by 450. Centring leaves (1000 - 900) / 2 = 50 and (1000 - 450) / 2 = 275.
    auto wide = qvx::chartPrintPlacement(400, 200, 1000, 1000);
    EXPECT_DOUBLE_EQ(wide.width, 900);
    EXPECT_DOUBLE_EQ(wide.height, 450);
    EXPECT_DOUBLE_EQ(wide.left, 50);
    EXPECT_DOUBLE_EQ(wide.top, 275);
    auto tall = qvx::chartPrintPlacement(200, 400, 1000, 1000);
    EXPECT_DOUBLE_EQ(tall.height, 900);
    EXPECT_DOUBLE_EQ(tall.width, 450);
    EXPECT_DOUBLE_EQ(tall.left, 275);
    EXPECT_DOUBLE_EQ(tall.top, 50);
    EXPECT_DOUBLE_EQ(qvx::chartPrintPlacement(0, 400, 1000, 1000).width, 0);
}

TEST(ChartDataSet, TheTwoHundredthPointWarnsOnceAndAddsNoEmptyPoint)
{
    qvx::ChartDataSet data(2);
    tagCY amounts[2] = {{10000}, {20000}};
    int warnings = 0;
    // Only the call with i = 200 may return true; the point after it is stored without a second
    // warning, hence 202 points.
    for (int i = 0; i < 202; ++i)
        if (data.addPoint(amounts, "P")) {
            ++warnings;
            EXPECT_EQ(i, 200);  // the 201st point
        }
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(data.count(), 202);
    EXPECT_EQ(data.points()[201].label, "P");
    EXPECT_EQ(data.points()[201].amounts[1].int64, 20000);
    data.reset("Neu");
    EXPECT_EQ(data.count(), 0);
    EXPECT_EQ(data.title(), "Neu");
}

TEST(ChartDataSet, LegendsLabelsAndFillingTheChart)
{
    // Both ";" and "#" separate legends, a legend is cut to 21 characters, and missing ones are
    // filled with empty strings. An umlaut counts as one character in the cut.
    EXPECT_EQ(qvx::splitChartLegends("Umsätze;Steuersumme", 2), (std::vector<std::string>{"Umsätze", "Steuersumme"}));
    EXPECT_EQ(qvx::splitChartLegends("Ä234567890123456789012345#B", 3),
              (std::vector<std::string>{"Ä23456789012345678901", "B", ""}));
    EXPECT_EQ(qvx::cutChars("Überweisungsbetrag Ölhandel 2002", 29), "Überweisungsbetrag Ölhandel 2");

    qvx::ChartDataSet data(2);
    data.setLegend("Ist;Plan");
    data.setAxisTitles("Monat", nullptr);
    tagCY a[2] = {{10000}, {30000}};
    data.addPoint(a, "Januar");
    // A point without amounts is accepted and reads as 0 in the chart, as the last value check
    // shows.
    data.addPoint(nullptr, "Februar");

    HWND dialog = CreateWindowHandle(nullptr);
    qvx::ControlCreate create;
    create.parent = dialog;
    HWND chart = qvx::CreateGraphicControl(create);
    ASSERT_EQ(GrClear(chart), 1);
    GrDefinition* small = GrBegin(chart, 1, 2, qvx::CHART_BAR, 0, 0, nullptr);
    EXPECT_FALSE(qvx::FillChartFromDataSet(small, data));  // one point too few
    GrEnd(small, 0);
    GrDefinition* def = GrBegin(chart, data.count(), data.series(), qvx::CHART_BAR, 0, 0, nullptr);
    ASSERT_TRUE(qvx::FillChartFromDataSet(def, data));
    ASSERT_EQ(GrEnd(def, 1), 1);
    const auto* pic = qvx::chartserver::picture(GetGraphicCtlInfo(chart)->chartNumber);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->legends, (std::vector<std::string>{"Ist", "Plan"}));
    EXPECT_EQ(pic->labels, (std::vector<std::string>{"Januar", "Februar"}));
    EXPECT_EQ(pic->xTitle, "Monat");
    EXPECT_TRUE(pic->yTitle.empty());
    // Amounts are in ten-thousandths, so 30000 arrives as 3.0.
    EXPECT_DOUBLE_EQ(pic->valueAt(0, 1), 3.0);
    EXPECT_DOUBLE_EQ(pic->valueAt(1, 0), 0.0);
    DestroyWindow(dialog);
}

}  // namespace
