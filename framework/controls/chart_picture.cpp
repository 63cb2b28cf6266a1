/*
 * Answers what a chart picture looks like at a given point or series: value, colour, pattern,
 * symbol and texts, plus the default palette they start from. The item arrays may be shorter than
 * the chart or empty, so lookups check the index and fall back to a zero, an empty text or a
 * default colour. Colour numbers go through the picture's own palette, so replacing an entry
 * recolours whatever uses it.
 */
#include "controls/chart_picture.h"

namespace qvx {

namespace {

constexpr int kDefaultColorBase = 16;  // first of the sixteen default series colours
constexpr int kDefaultColorCount = 16;

ChartPalette makeDefaultPalette()
{
    // The sixteen standard colours, then a set of clear colours that
    // repeats up to the end of the palette.
    static constexpr ChartColor standard[16] = {
        {0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
        {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
        {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
        {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255},
    };
    // The series colours: tones that stay apart on screen, on paper and for
    // the common colour-vision deficiencies (Paul Tol's "bright" and "muted"
    // schemes), without the glaring full colours.
    static constexpr ChartColor series[kDefaultColorCount] = {
        {68, 119, 170}, {238, 102, 119}, {34, 136, 51},  {204, 187, 68},  {102, 204, 238}, {170, 51, 119},
        {51, 34, 136},  {68, 170, 153},  {153, 153, 51}, {136, 34, 85},   {221, 204, 119}, {204, 102, 119},
        {17, 119, 51},  {136, 204, 238}, {170, 68, 153}, {119, 119, 119},
    };
    ChartPalette p{};
    for (int i = 0; i < 16; ++i) p[i] = standard[i];
    // Entries 16, 32, 48 and so on share the first series colour; entry 255 gets series[239 % 16],
    // the last one.
    for (int i = 16; i < 256; ++i) p[i] = series[(i - kDefaultColorBase) % kDefaultColorCount];
    return p;
}

template <class T>
T itemAt(const std::vector<T>& items, int index)
{
    return index >= 0 && static_cast<size_t>(index) < items.size() ? items[index] : T{};
}

}  // namespace

bool isKnownChartKind(int kind)
{
    switch (kind) {
    case CHART_PIE: case CHART_PIE3D: case CHART_BAR: case CHART_BAR3D:
    case CHART_LINE: case CHART_STRIP:
        return true;
    default:
        return false;
    }
}

const ChartPalette& defaultChartPalette()
{
    static const ChartPalette palette = makeDefaultPalette();
    return palette;
}

double ChartPicture::valueAt(int point, int s) const
{
    if (point < 0 || s < 0 || s >= series) return 0.0;
    // Values lie point by point: with 3 series, point 2 of series 1 is at 3 * 2 + 1 = 7. A shorter
    // array gives 0.
    size_t i = static_cast<size_t>(series) * point + s;
    return i < values.size() ? values[i] : 0.0;
}

ChartColor ChartPicture::seriesColor(int s, int point) const
{
    // A number outside 0..255 selects no palette entry, so the default for the position is used.
    auto byNumber = [this](LONG number, int fallback) {
        return number >= 0 && number < 256 ? palette[number] : palette[kDefaultColorBase + fallback % kDefaultColorCount];
    };
    // The numbers repeat when there are more points. With colors {12, -1}, point 3 takes -1 and so
    // falls back to palette[16 + 3].
    if (series == 1 && colors.size() > 1)
        return byNumber(colors[point % colors.size()], point);
    if (s >= 0 && static_cast<size_t>(s) < colors.size()) return byNumber(colors[s], s);
    return palette[kDefaultColorBase + s % kDefaultColorCount];
}

ChartColor ChartPicture::sliceColor(int point) const
{
    // A single colour number is ignored here, as it would paint the whole pie in one colour;
    // slices then take entries 16..31 in turn.
    if (colors.size() > 1) {
        LONG number = colors[point % colors.size()];
        if (number >= 0 && number < 256) return palette[number];
    }
    return palette[kDefaultColorBase + point % kDefaultColorCount];
}

LONG ChartPicture::patternOf(int s) const { return itemAt(patterns, s); }
LONG ChartPicture::symbolOf(int s) const { return itemAt(symbols, s); }
std::string ChartPicture::labelOf(int point) const { return itemAt(labels, point); }
std::string ChartPicture::legendOf(int s) const { return itemAt(legends, s); }

bool ChartPicture::hasLegend() const
{
    if (legendShown) return true;
    for (const auto& text : legends)
        if (!text.empty()) return true;
    return false;
}

ChartColor ChartPicture::backgroundColor() const
{
    return background >= 0 && background < 256 ? palette[background] : ChartColor{255, 255, 255};
}

}  // namespace qvx
