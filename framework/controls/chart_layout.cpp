/*
 * Turns a chart picture into a scene: a list of shapes appended back to front, and a list of hit
 * polygons that lead from a position back to a point and series. SceneBuilder hands one shrinking
 * area from step to step; title, legend, axis titles and tick texts each take their strip, and the
 * plot gets the rest. Axis charts need the value scale and the front rectangle before any value
 * can become a y coordinate. The free functions below the builder choose the scale, format tick
 * texts, search the hit polygons and place a chart on a printed page.
 */
#include "controls/chart_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "utils/intl.h"
#include "utils/strings.h"

namespace qvx {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMargin = 6;
constexpr double kTitleSize = 14;
constexpr double kAxisTitleSize = 11;
constexpr double kLabelSize = 10;
constexpr double kSmallestSize = 7;   // texts of small pictures shrink down to this
constexpr double kLineHeight = 1.5;   // line height per font size
constexpr double kHitRadius = 6;      // half the side of a point's hit square
constexpr double kMinPlot = 12;       // a plot smaller than this shows no data

// Coordinates grow to the right and downwards, so bottom is the larger y and "up" in the drawing
// code means subtracting.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

// Darkens for f below 1. The product is clamped before the cast because a value outside 0 to 255
// does not convert reliably to a byte.
ChartColor scaled(ChartColor c, double f)
{
    auto ch = [f](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v * f, 0.0, 255.0)); };
    return {ch(c.r), ch(c.g), ch(c.b)};
}

// Moves each channel the fraction t of its way to 255: 200 with t = 0.25 becomes 213.
ChartColor lightened(ChartColor c, double t)
{
    auto ch = [t](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v + (255 - v) * t, 0.0, 255.0)); };
    return {ch(c.r), ch(c.g), ch(c.b)};
}

constexpr ChartColor kText{0, 0, 0};
constexpr ChartColor kAxis{64, 64, 64};
constexpr ChartColor kGrid{200, 200, 200};

// Replaces NaN and infinities by 0, since a single one would spoil the scale, the pie total and
// every coordinate computed from them.
double finite(double v) { return std::isfinite(v) ? v : 0.0; }

std::vector<ChartPointF> rect(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

std::vector<ChartPointF> hitSquare(double x, double y)
{
    return rect(x - kHitRadius, y - kHitRadius, x + kHitRadius, y + kHitRadius);
}

// Corners of a marker shape of the given symbol number around (x, y).
std::vector<ChartPointF> marker(LONG symbol, double x, double y, double r)
{
    // Corners are given in drawing order around the shape. A symbol number without a case of its
    // own gets the square.
    switch (symbol) {
    case 2: {  // circle
        std::vector<ChartPointF> pts;
        for (int i = 0; i < 16; ++i) {
            double a = i * kPi / 8;
            pts.push_back({x + r * std::cos(a), y + r * std::sin(a)});
        }
        return pts;
    }
    case 3: return {{x, y - r}, {x + r, y + r}, {x - r, y + r}};   // triangle up
    case 4: return {{x, y - r}, {x + r, y}, {x, y + r}, {x - r, y}};  // diamond
    case 5: return {{x - r, y - r}, {x + r, y - r}, {x, y + r}};   // triangle down
    default: return rect(x - r, y - r, x + r, y + r);               // square
    }
}

// Works for one call of build(), which moves the scene out. It keeps only references to the
// picture and the measure function, so both must outlive it.
class SceneBuilder {
public:
    SceneBuilder(const ChartPicture& pic, int width, int height, const ChartTextMeasure& measure)
        : pic_(pic), measure_(measure)
    {
        scene_.width = width;
        scene_.height = height;
        scene_.background = pic.backgroundColor();
    }

    ChartScene build()
    {
        // A picture without a size gives a scene with its background colour and no shapes or hits.
        if (scene_.width <= 0 || scene_.height <= 0) return std::move(scene_);
        Box area{kMargin, kMargin, scene_.width - kMargin, scene_.height - kMargin};
        placeTitle(area);
        // An unknown kind still shows the title, because that is placed before this test.
        if (!isKnownChartKind(pic_.kind)) return std::move(scene_);
        if (pic_.kind == CHART_PIE || pic_.kind == CHART_PIE3D)
            pies(area);
        else
            axisChart(area);
        return std::move(scene_);
    }

private:
    const ChartPicture& pic_;
    const ChartTextMeasure& measure_;
    ChartScene scene_;

    // geometry of an axis chart
    Box front_;
    // Set by axisChart before walls and the drawing methods run; yOf divides by its span, and
    // front_ and slot_ must be set by then too.
    ChartScale scale_;
    double slot_ = 0;
    // Offset between two rows, to the right and upwards alike. With a single row it is the whole
    // depth of the chart, and it stays 0 for flat charts.
    double rowDepth_ = 0;
    int rows_ = 1;
    double tickWidth_ = 0;

    double textWidth(std::string_view text, double size, bool bold) const
    {
        // Without a measure function the width is estimated, so a layout can be made with no
        // drawing surface at hand.
        return measure_ ? measure_(text, size, bold) : approximateTextWidth(text, size, bold);
    }

    void polygon(std::vector<ChartPointF> pts, ChartColor fill, int pattern = 0, bool outline = true)
    {
        ChartShape s;
        s.kind = ChartShapeKind::Polygon;
        s.points = std::move(pts);
        s.filled = true;
        s.fill = fill;
        s.pattern = pattern;
        s.outlined = outline;
        // The outline is a darker shade of the fill; a caller that wants another colour changes
        // the shape just appended.
        s.line = scaled(fill, 0.6);
        scene_.shapes.push_back(std::move(s));
    }

    void line(std::vector<ChartPointF> pts, ChartColor color, double width = 1.0)
    {
        ChartShape s;
        s.kind = ChartShapeKind::Polyline;
        s.points = std::move(pts);
        s.outlined = true;
        s.line = color;
        s.lineWidth = width;
        scene_.shapes.push_back(std::move(s));
    }

    void text(const Box& box, std::string value, double size, bool bold, int align, bool vertical = false)
    {
        if (value.empty()) return;
        ChartShape s;
        s.kind = ChartShapeKind::Text;
        // A text holds two opposite corners of its box here, not a polygon outline.
        s.points = {{box.left, box.top}, {box.right, box.bottom}};
        s.text = std::move(value);
        s.fontSize = size;
        s.bold = bold;
        s.align = align;
        s.vertical = vertical;
        s.line = kText;
        scene_.shapes.push_back(std::move(s));
    }

    void hit(std::vector<ChartPointF> polygon, int point, int series)
    {
        // Hits are appended in the same order as the shapes, which chartHitTest relies on to let
        // the front one win.
        scene_.hits.push_back({std::move(polygon), point, series});
    }

    // The largest font size from `size` down to `smallest` at which the
    // text fits the width.
    double fittingSize(std::string_view value, double width, double size, bool bold, double smallest = kLabelSize) const
    {
        while (size > smallest && textWidth(value, size, bold) > width) size -= 1;
        // At the smallest size the text may still be wider than the space; that size is returned
        // all the same.
        return size;
    }

    void placeTitle(Box& area)
    {
        if (pic_.title.empty()) return;
        const double size = fittingSize(pic_.title, area.width(), kTitleSize, true);
        double h = size * kLineHeight;
        text({area.left, area.top, area.right, area.top + h}, pic_.title, size, true,
             CHART_ALIGN_HCENTER | CHART_ALIGN_VCENTER);
        // At full size the title takes 14 * 1.5 = 21 and a gap of 4, so the area begins 25 lower
        // for everything that follows.
        area.top += h + 4;
    }

    // A framed box with a colour swatch and the text of each entry.
    void legendEntry(double x, double y, double width, const std::pair<std::string, ChartColor>& entry)
    {
        const double lineH = kLabelSize * kLineHeight, sw = kLabelSize * 0.8, sy = y + (lineH - sw) / 2;
        polygon(rect(x, sy, x + sw, sy + sw), entry.second);
        text({x + sw + 4, y, x + width, y + lineH}, entry.first, kLabelSize, false,
             CHART_ALIGN_LEFT | CHART_ALIGN_VCENTER);
    }

    void legendFrame(const Box& lg)
    {
        polygon(rect(lg.left, lg.top, lg.right, lg.bottom), {255, 255, 255});
        // polygon() has derived a grey outline from the white fill. This replaces it, so it must
        // directly follow that call.
        scene_.shapes.back().line = kAxis;
    }

    // The legend at the right edge of the area when its widest entry fits in
    // two fifths of the width, else in lines below the area, so that small
    // pictures keep the entries' texts whole.
    void placeLegend(Box& area, const std::vector<std::pair<std::string, ChartColor>>& entries)
    {
        if (entries.empty()) return;
        const double lineH = kLabelSize * kLineHeight, swatch = kLabelSize * 0.8 + 4;
        std::vector<double> widths;
        // Width of an entry: swatch and gap (8 + 4), the text, and 2 to spare.
        for (const auto& e : entries) widths.push_back(swatch + textWidth(e.first, kLabelSize, false) + 2);
        const double widest = *std::max_element(widths.begin(), widths.end());
        // Three entries with the widest at 80 need a box of 88 by 53, so the area must be at least
        // 220 wide and 53 high for the legend to stand at the right.
        if (widest + 8 <= area.width() * 0.4 && entries.size() * lineH + 8 <= area.height()) {
            const size_t n = entries.size();
            const double h = n * lineH + 8;
            Box lg{area.right - widest - 8, area.top + (area.height() - h) / 2, area.right, 0};
            lg.bottom = lg.top + h;
            legendFrame(lg);
            for (size_t i = 0; i < n; ++i) legendEntry(lg.left + 4, lg.top + 4 + i * lineH, widest, entries[i]);
            area.right = lg.left - 8;
            return;
        }
        // Entries side by side, a new line where the next does not fit, in
        // at most half the height.
        std::vector<std::pair<double, double>> at;  // x and y of each entry inside the box
        double x = 0, y = 0, used = 0;
        for (double w : widths) {
            // The test x > 0 lets an entry wider than the whole line stand alone on it instead of
            // wrapping again.
            if (x > 0 && x + w > area.width() - 8) x = 0, y += lineH;
            // Entries from here on are left out of the legend; at then holds fewer elements than
            // entries, which is why the drawing loop runs over at.
            if (y + lineH + 8 > area.height() / 2) break;
            at.emplace_back(x, y);
            x += w + 10;
            // The widest line without the gap of 10 that follows its last entry, so that the box
            // can be centred.
            used = std::max(used, x - 10);
        }
        if (at.empty()) return;
        const double h = at.back().second + lineH + 8;
        Box lg{area.left + (area.width() - used - 8) / 2, area.bottom - h, 0, area.bottom};
        lg.right = lg.left + used + 8;
        legendFrame(lg);
        for (size_t i = 0; i < at.size(); ++i)
            legendEntry(lg.left + 4 + at[i].first, lg.top + 4 + at[i].second, widths[i], entries[i]);
        area.bottom = lg.top - 4;
    }

    void seriesLegend(Box& area)
    {
        if (!pic_.hasLegend()) return;
        std::vector<std::pair<std::string, ChartColor>> entries;
        // The legend shows the colour a series has at its first point.
        for (int s = 0; s < pic_.series; ++s) entries.emplace_back(pic_.legendOf(s), pic_.seriesColor(s, 0));
        placeLegend(area, entries);
    }

    double yOf(double v) const
    {
        // Values outside the scale are drawn at its edge. With the front from y 20 to 120 and a
        // scale from -200 to 1000, the value 400 lies halfway, at y 70.
        v = std::clamp(finite(v), scale_.min, scale_.max);
        return front_.bottom - (v - scale_.min) / (scale_.max - scale_.min) * front_.height();
    }

    double xCentre(int point) const { return front_.left + (point + 0.5) * slot_; }

    void valueRange(double& lo, double& hi) const
    {
        // Starting from 0 keeps the zero line inside the range even when all values are positive
        // or all are negative.
        lo = hi = 0;
        for (int p = 0; p < pic_.points; ++p)
            for (int s = 0; s < pic_.series; ++s) {
                double v = finite(pic_.valueAt(p, s));
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
    }

    void axisChart(Box area)
    {
        // Each step narrows the area for the next, so the order decides the nesting: the legend
        // lies outside, then the x title, then the y title, then the tick texts.
        seriesLegend(area);
        if (!pic_.xTitle.empty()) {
            const double size = fittingSize(pic_.xTitle, area.width(), kAxisTitleSize, false);
            double h = size * kLineHeight;
            text({area.left, area.bottom - h, area.right, area.bottom}, pic_.xTitle, size, false,
                 CHART_ALIGN_HCENTER | CHART_ALIGN_VCENTER);
            area.bottom -= h + 2;
        }
        if (!pic_.yTitle.empty()) {
            const double size = fittingSize(pic_.yTitle, area.height(), kAxisTitleSize, false);
            double h = size * kLineHeight;
            text({area.left, area.top, area.left + h, area.bottom}, pic_.yTitle, size, false,
                 CHART_ALIGN_HCENTER | CHART_ALIGN_VCENTER, true);
            area.left += h + 2;
        }
        double lo, hi;
        valueRange(lo, hi);
        scale_ = chartValueScale(lo, hi);
        // Both ends of the scale are multiples of the step, so the quotient is whole but for
        // rounding errors, which lround removes.
        int ticks = static_cast<int>(std::lround((scale_.max - scale_.min) / scale_.step));
        std::vector<std::string> tickTexts;
        double tickW = 0;
        for (int i = 0; i <= ticks; ++i) {
            tickTexts.push_back(chartTickText(scale_.min + i * scale_.step, scale_.step));
            tickW = std::max(tickW, textWidth(tickTexts.back(), kLabelSize, false));
        }
        // The widest tick text sets the left edge of the plot, so the texts must exist before the
        // front rectangle is known. walls() uses the width again to place them.
        tickWidth_ = tickW;
        area.left += tickW + 6;
        // Half a text height above the plot for the topmost tick text; the next line keeps a row
        // below it for the category labels.
        area.top += kLabelSize / 2;
        area.bottom -= kLabelSize * kLineHeight;
        // Title, legend and axis titles are already in the scene and stay visible; only the plot
        // is left out.
        if (area.width() < kMinPlot || area.height() < kMinPlot) return;

        bool depth = pic_.kind == CHART_BAR3D || pic_.kind == CHART_STRIP;
        bool byRows = pic_.kind == CHART_STRIP || (pic_.kind == CHART_BAR3D && (pic_.style & CHART_STYLE_DEPTH_ROWS));
        rows_ = byRows ? std::max(1, pic_.series) : 1;
        // At least one slot, so that a chart without points does not divide by zero.
        int slots = std::max(1, pic_.points);
        double total = 0;
        if (depth) {
            double slot = area.width() / slots;
            // With a width of 300, a height of 120, 6 points and 3 rows the slot is 50 and a row
            // 15 deep. The 45 in total exceed 0.3 * 120 = 36, so the total becomes 36 and each row
            // 12.
            rowDepth_ = std::clamp(slot * 0.3, 3.0, 16.0);
            total = std::min(rowDepth_ * rows_, 0.3 * std::min(area.width(), area.height()));
            rowDepth_ = total / rows_;
        }
        // The front gives up the total depth at the top and at the right, where the back wall is
        // shifted to. The slot is then computed again from the narrower front.
        front_ = {area.left, area.top + total, area.right - total, area.bottom};
        slot_ = front_.width() / slots;
        walls(total, tickTexts);
        switch (pic_.kind) {
        case CHART_BAR: bars(); break;
        case CHART_BAR3D: byRows ? barRows() : bars3d(); break;
        case CHART_LINE: lines(); break;
        case CHART_STRIP: strips(); break;
        default: break;
        }
    }

    // Back wall, floor, grid, axes, tick texts and category labels.
    void walls(double d, const std::vector<std::string>& tickTexts)
    {
        const Box& f = front_;
        if (d > 0) {
            polygon(rect(f.left + d, f.top - d, f.right + d, f.bottom - d), {240, 240, 240});
            polygon({{f.left, f.bottom}, {f.right, f.bottom}, {f.right + d, f.bottom - d}, {f.left + d, f.bottom - d}},
                    {215, 215, 215});
            polygon({{f.left, f.top}, {f.left + d, f.top - d}, {f.left + d, f.bottom - d}, {f.left, f.bottom}},
                    {228, 228, 228});
        }
        // Tick texts closer than a line: every n-th one.
        const double spacing = tickTexts.size() > 1 ? f.height() / (tickTexts.size() - 1) : f.height();
        // Tick marks 5 apart need 12 / 5 = 2.4, rounded up to 3, so every third one gets a text.
        // The lower bound of 1 avoids a division by zero.
        const size_t everyTick = std::max(1, static_cast<int>(std::ceil(kLabelSize * 1.2 / std::max(spacing, 1.0))));
        for (size_t i = 0; i < tickTexts.size(); ++i) {
            double y = yOf(scale_.min + i * scale_.step);
            if (pic_.style & CHART_STYLE_YGRID) {
                // With depth the grid line runs back along the side wall and then across the back
                // wall.
                if (d > 0) line({{f.left, y}, {f.left + d, y - d}, {f.right + d, y - d}}, kGrid);
                else line({{f.left, y}, {f.right, y}}, kGrid);
            }
            line({{f.left - 3, y}, {f.left, y}}, kAxis);
            if (i % everyTick == 0)
                text({f.left - 4 - tickWidth_, y - kLabelSize, f.left - 4, y + kLabelSize}, tickTexts[i], kLabelSize,
                     false, CHART_ALIGN_RIGHT | CHART_ALIGN_VCENTER);
        }
        // Labels wider than their slot: every n-th label, over n slots.
        double widest = 0;
        for (int p = 0; p < pic_.points; ++p) widest = std::max(widest, textWidth(pic_.labelOf(p), kLabelSize, false));
        // With the widest label at 56 and slots of 20, 60 / 20 = 3: every third point gets its
        // label, in a box three slots wide.
        const int every = std::max(1, static_cast<int>(std::ceil((widest + 4) / std::max(slot_, 1.0))));
        for (int p = 0; p < pic_.points; ++p) {
            if (pic_.style & CHART_STYLE_XGRID) {
                double x = xCentre(p);
                if (d > 0) line({{x, f.bottom}, {x + d, f.bottom - d}, {x + d, f.top - d}}, kGrid);
                else line({{x, f.top}, {x, f.bottom}}, kGrid);
            }
            if (p % every) continue;
            const double w = std::max(every * slot_, widest + 4);
            // Keeps the first and last labels inside the picture. The inner max holds the upper
            // limit at 0 or more, as clamp needs limits in order.
            const double left = std::clamp(xCentre(p) - w / 2, 0.0, std::max(0.0, scene_.width - w));
            text({left, f.bottom + 2, left + w, f.bottom + 2 + kLabelSize * kLineHeight}, pic_.labelOf(p), kLabelSize,
                 false, CHART_ALIGN_HCENTER | CHART_ALIGN_TOP);
        }
        line({{f.left, f.top}, {f.left, f.bottom}}, kAxis);
        // With depth the line is the front edge of the floor; in a flat chart it is the zero line,
        // which lies higher when there are negative values.
        double base = d > 0 ? f.bottom : yOf(0);
        line({{f.left, base}, {f.right, base}}, kAxis);
    }

    // Top of a bar (the smaller y) and its foot.
    std::pair<double, double> barSpan(double v) const
    {
        // The foot is at zero, not at the bottom of the plot: a positive bar rises from it and a
        // negative one hangs below, hence the min and max.
        double yv = yOf(v), y0 = yOf(0);
        return {std::min(yv, y0), std::max(yv, y0)};
    }

    void bars()
    {
        int S = std::max(1, pic_.series);
        // With slots of 80 and two series the group is 60 wide and each bar 30, leaving 10 on both
        // sides.
        double group = slot_ * 0.75, w = group / S;
        for (int p = 0; p < pic_.points; ++p)
            for (int s = 0; s < pic_.series; ++s) {
                double x0 = front_.left + p * slot_ + (slot_ - group) / 2 + s * w;
                auto [top, foot] = barSpan(pic_.valueAt(p, s));
                polygon(rect(x0, top, x0 + w, foot), pic_.seriesColor(s, p), pic_.patternOf(s));
                // Bars lower than 4 get a taller hit area: a height of 1 is padded by 1.5 at each
                // end, so even a zero value can be hit.
                double pad = std::max(0.0, (4 - (foot - top)) / 2);
                hit(rect(x0, top - pad, x0 + w, foot + pad), p, s);
            }
    }

    // A bar with front, top and side face; depth d towards the upper right.
    void box3d(double x0, double x1, double top, double foot, double d, ChartColor c, int pattern, int p, int s)
    {
        // Side and top come first and the front last, so the front lies over the shared edges. The
        // hit polygon is the outline around all three faces.
        polygon({{x1, top}, {x1 + d, top - d}, {x1 + d, foot - d}, {x1, foot}}, scaled(c, 0.7));
        polygon({{x0, top}, {x1, top}, {x1 + d, top - d}, {x0 + d, top - d}}, lightened(c, 0.25));
        polygon(rect(x0, top, x1, foot), c, pattern);
        hit({{x0, foot}, {x0, top}, {x0 + d, top - d}, {x1 + d, top - d}, {x1 + d, foot - d}, {x1, foot}}, p, s);
    }

    void bars3d()
    {
        int S = std::max(1, pic_.series);
        double group = slot_ * 0.7, w = group / S;
        // The depth is also limited by the bar's width, so that in crowded charts the side faces
        // do not grow wider than the bars themselves.
        double d = std::min(rowDepth_, w * 0.8);
        for (int p = 0; p < pic_.points; ++p)
            for (int s = 0; s < pic_.series; ++s) {
                double x0 = front_.left + p * slot_ + (slot_ - group) / 2 + s * w;
                auto [top, foot] = barSpan(pic_.valueAt(p, s));
                box3d(x0, x0 + w, top, foot, d, pic_.seriesColor(s, p), pic_.patternOf(s), p, s);
            }
    }

    // Series in rows behind each other, the last series at the back.
    void barRows()
    {
        // Only 0.8 of the row depth is filled, which leaves a gap between one row and the next.
        double w = slot_ * 0.55, d = rowDepth_ * 0.8;
        // Going from the back row to the front lets nearer bars cover farther ones, and the nearer
        // ones are also found first by the hit test.
        for (int s = pic_.series - 1; s >= 0; --s) {
            double o = s * rowDepth_;
            for (int p = 0; p < pic_.points; ++p) {
                double x0 = front_.left + p * slot_ + (slot_ - w) / 2 + o;
                auto [top, foot] = barSpan(pic_.valueAt(p, s));
                box3d(x0, x0 + w, top - o, foot - o, d, pic_.seriesColor(s, p), pic_.patternOf(s), p, s);
            }
        }
    }

    void lines()
    {
        for (int s = 0; s < pic_.series; ++s) {
            std::vector<ChartPointF> pts;
            for (int p = 0; p < pic_.points; ++p) pts.push_back({xCentre(p), yOf(pic_.valueAt(p, s))});
            // A series with one point has no line to draw and shows just its marker; the markers
            // come after the line and lie on it.
            if (pts.size() > 1) line(pts, pic_.seriesColor(s, 0), 2.0);
            for (int p = 0; p < pic_.points; ++p) {
                polygon(marker(pic_.symbolOf(s), pts[p].x, pts[p].y, 3.5), pic_.seriesColor(s, p));
                hit(hitSquare(pts[p].x, pts[p].y), p, s);
            }
        }
    }

    void strips()
    {
        double d = rowDepth_ * 0.8;
        for (int s = pic_.series - 1; s >= 0; --s) {
            double o = s * rowDepth_;
            std::vector<ChartPointF> pts;
            // Row s is moved right and up by the same offset o, which keeps it in line with the
            // slanted floor.
            for (int p = 0; p < pic_.points; ++p) pts.push_back({xCentre(p) + o, yOf(pic_.valueAt(p, s)) - o});
            if (pts.size() == 1) {  // one point: a short level piece
                double half = slot_ * 0.25;
                pts = {{pts[0].x - half, pts[0].y}, {pts[0].x + half, pts[0].y}};
            }
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
                // A segment takes the colour of the point at its left end, so n points use the
                // colours of the first n - 1.
                ChartColor c = pic_.seriesColor(s, static_cast<int>(i));
                polygon({pts[i], pts[i + 1], {pts[i + 1].x + d, pts[i + 1].y - d}, {pts[i].x + d, pts[i].y - d}}, c,
                        pic_.patternOf(s));
            }
            for (int p = 0; p < pic_.points; ++p) {
                // The hit square sits in the middle of the strip's depth. It is computed afresh
                // from the point because pts may have been replaced by the two ends of a level
                // piece.
                double x = xCentre(p) + o + d / 2, y = yOf(pic_.valueAt(p, s)) - o - d / 2;
                hit(hitSquare(x, y), p, s);
            }
        }
    }

    void pies(Box area)
    {
        bool anyLabel = false;
        for (int p = 0; p < pic_.points; ++p) anyLabel = anyLabel || !pic_.labelOf(p).empty();
        // In a pie chart the legend names the points, with their slice colours; the series names
        // appear as captions under the pies instead.
        if (anyLabel || pic_.legendShown) {
            std::vector<std::pair<std::string, ChartColor>> entries;
            for (int p = 0; p < pic_.points; ++p) entries.emplace_back(pic_.labelOf(p), pic_.sliceColor(p));
            placeLegend(area, entries);
        }
        int S = pic_.series;
        if (S <= 0 || area.width() < kMinPlot || area.height() < kMinPlot) return;
        bool captions = S > 1 && pic_.hasLegend();
        double captionH = captions ? kLabelSize * kLineHeight : 0;
        // Each series gets its own pie in an equal share of the width.
        double cellW = area.width() / S;
        for (int s = 0; s < S; ++s) {
            Box cell{area.left + s * cellW, area.top, area.left + (s + 1) * cellW, area.bottom - captionH};
            if (cell.width() < kMinPlot || cell.height() < kMinPlot) return;
            double below = pie(cell, s);
            if (captions)
                text({cell.left, below, cell.right, below + captionH}, pic_.legendOf(s),
                     fittingSize(pic_.legendOf(s), cell.width(), kLabelSize, false, kSmallestSize), false,
                     CHART_ALIGN_HCENTER | CHART_ALIGN_VCENTER);
        }
    }

    // Draws the pie of a series; returns the y just below it.
    double pie(const Box& cell, int s)
    {
        bool threeD = pic_.kind == CHART_PIE3D;
        // In a cell of 200 by 100 a 3D pie gets rx = 0.42 * 145 = 60.9, ry about 33.5 and a wall
        // of about 9.1; a flat one gets a radius of 42.
        double rx = 0.42 * std::min(cell.width(), threeD ? cell.height() * 1.45 : cell.height());
        double ry = threeD ? rx * 0.55 : rx;
        double thick = threeD ? rx * 0.15 : 0;
        double cx = (cell.left + cell.right) / 2, cy = (cell.top + cell.bottom - thick) / 2;
        double below = cy + ry + thick + 2;
        double total = 0;
        // Negative values count as 0, here and in the slices, so the sweeps add up to the full
        // circle.
        for (int p = 0; p < pic_.points; ++p) total += std::max(0.0, finite(pic_.valueAt(p, s)));
        // Nothing to share out: an empty ring stands for the pie, and the division by total below
        // is not reached.
        if (total <= 0) {
            std::vector<ChartPointF> ring;
            for (int i = 0; i <= 48; ++i) ring.push_back({cx + rx * std::cos(i * kPi / 24), cy - ry * std::sin(i * kPi / 24)});
            line(ring, kAxis);
            return below;
        }
        struct Slice {
            std::vector<ChartPointF> top, side;
            ChartColor color;
            int point;
        };
        std::vector<Slice> slices;
        double a0 = kPi / 2;  // from twelve o'clock, clockwise
        for (int p = 0; p < pic_.points; ++p) {
            double v = std::max(0.0, finite(pic_.valueAt(p, s)));
            if (v <= 0) continue;
            // Angles run backwards from twelve o'clock. Values 30 and 10 give sweeps of 270 and 90
            // degrees; the first ends at nine o'clock and its middle points to the lower right.
            double sweep = v / total * 2 * kPi, a1 = a0 - sweep, mid = (a0 + a1) / 2;
            // The distance is a percentage of the radius, so 25 pushes the slice out by a quarter
            // along its middle angle. Points without a distance stay in place.
            double explode = std::clamp(finite(p < static_cast<int>(pic_.distances.size()) ? pic_.distances[p] : 0), 0.0, 50.0) / 100;
            double ox = cx + std::cos(mid) * rx * explode, oy = cy - std::sin(mid) * ry * explode;
            // One step for each 2 degrees, so a quarter circle has 45 segments; thin slices still
            // get two.
            int steps = std::max(2, static_cast<int>(std::ceil(sweep / (kPi / 90))));
            Slice slice{{{ox, oy}}, {}, pic_.sliceColor(p), p};
            std::vector<ChartPointF> lower;  // arc points on the front half, for the side wall
            for (int i = 0; i <= steps; ++i) {
                double a = a0 - sweep * i / steps;
                ChartPointF pt{ox + rx * std::cos(a), oy - ry * std::sin(a)};
                slice.top.push_back(pt);
                // The lower half of the ellipse faces the viewer. The angles fall from 90 to -270
                // degrees at most, so these points form one unbroken run.
                if (threeD && std::sin(a) <= 0) lower.push_back(pt);
            }
            if (lower.size() > 1) {
                slice.side = lower;
                // The same arc moved down by the wall's thickness and walked backwards closes the
                // side face.
                for (auto it = lower.rbegin(); it != lower.rend(); ++it) slice.side.push_back({it->x, it->y + thick});
            }
            slices.push_back(std::move(slice));
            a0 = a1;
        }
        // All walls are drawn before the first top face, so that no wall covers the top of a
        // neighbouring slice.
        for (auto& slice : slices)
            if (!slice.side.empty()) polygon(slice.side, scaled(slice.color, 0.7));
        for (auto& slice : slices) {
            polygon(slice.top, slice.color, pic_.patternOf(s));
            hit(slice.top, slice.point, s);
        }
        return below;
    }
};

bool insidePolygon(const std::vector<ChartPointF>& poly, double x, double y)
{
    // Counts how many edges a ray to the right of the position crosses; an odd number means
    // inside. An edge is divided by its y difference only when its ends lie on different sides of
    // y, so the divisor is not 0.
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const auto& a = poly[i];
        const auto& b = poly[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

}  // namespace

double approximateTextWidth(std::string_view text, double fontSize, bool bold)
{
    // Characters are counted, not bytes: "Umsätze" at size 10 is 7 * 10 * 0.55 = 38.5 wide.
    size_t chars = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        i += utf8Next(text, i, cp);
        ++chars;
    }
    return chars * fontSize * (bold ? 0.62 : 0.55);
}

ChartScene layoutChart(const ChartPicture& picture, int width, int height, const ChartTextMeasure& measure)
{
    return SceneBuilder(picture, width, height, measure).build();
}

bool chartHitTest(const ChartScene& scene, double x, double y, int& point, int& series)
{
    // Searched from the last hit to the first, so where polygons overlap the one drawn on top is
    // reported. Without a hit, point and series keep their old values.
    for (auto it = scene.hits.rbegin(); it != scene.hits.rend(); ++it)
        if (it->polygon.size() >= 3 && insidePolygon(it->polygon, x, y)) {
            point = it->point;
            series = it->series;
            return true;
        }
    return false;
}

ChartScale chartValueScale(double lo, double hi)
{
    lo = std::min(0.0, finite(lo));
    hi = std::max(0.0, finite(hi));
    // With nothing but zeros the range would be empty and the logarithm undefined; the scale then
    // runs from 0 to 1 in steps of 0.2.
    if (hi - lo <= 0) hi = 1;
    double rough = (hi - lo) / 5;
    double mag = std::pow(10.0, std::floor(std::log10(rough)));
    double norm = rough / mag;
    // Rounds a fifth of the range to 1, 2, 5 or 10 times a power of ten. For -120 to 870 rough is
    // 198, so the step is 200 and the scale runs from -200 to 1000.
    double step = (norm < 1.5 ? 1 : norm < 3 ? 2 : norm < 7 ? 5 : 10) * mag;
    // The small tolerance keeps a quotient a hair beyond a whole number from adding an extra step
    // at either end.
    return {std::floor(lo / step + 1e-9) * step, std::ceil(hi / step - 1e-9) * step, step};
}

std::string chartTickText(double value, double step)
{
    const tagINTL* intl = GetIntl();
    // As many decimals as the step needs: a step of 200 gives 0, 0.2 gives 1 and 0.05 gives 2,
    // with 6 as the limit.
    int decimals = step >= 1 ? 0 : std::min(6, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.*f", decimals, std::fabs(value));
    std::string whole(digits), fraction;
    if (auto dot = whole.find('.'); dot != std::string::npos) {
        fraction = whole.substr(dot + 1);
        whole.resize(dot);
    }
    std::string out;
    for (size_t i = 0; i < whole.size(); ++i) {
        // Sets the separator where a multiple of three digits remains: in 1234567 before the 2 and
        // before the 5.
        if (i > 0 && (whole.size() - i) % 3 == 0) out += intl->sThousand;
        out += whole[i];
    }
    if (!fraction.empty()) out += intl->sDecimal + fraction;
    // Rounding errors can leave a tiny negative number at the zero tick; its text holds only zeros
    // and separators and gets no minus sign.
    bool zero = out.find_first_not_of("0.,") == std::string::npos;
    return value < 0 && !zero ? "-" + out : out;
}

ChartRect chartPrintPlacement(double chartWidth, double chartHeight, double pageWidth, double pageHeight)
{
    if (chartWidth <= 0 || chartHeight <= 0 || pageWidth <= 0 || pageHeight <= 0) return {};
    ChartRect r;
    // The tighter direction sets the size. A chart of 400 by 200 on a page of 1000 by 2000 is
    // limited by the width: it becomes 900 by 450, at left 50 and top 775.
    if (pageWidth / chartWidth > pageHeight / chartHeight) {
        r.height = 0.9 * pageHeight;
        r.width = 0.9 * pageHeight * chartWidth / chartHeight;
    } else {
        r.width = 0.9 * pageWidth;
        r.height = 0.9 * pageWidth * chartHeight / chartWidth;
    }
    r.left = (pageWidth - r.width) * 0.5;
    r.top = (pageHeight - r.height) * 0.5;
    return r;
}

}  // namespace qvx
