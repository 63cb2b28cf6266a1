/*
 * Keeps the docked and floating sizes of a bar in the registry, one section per bar, and computes
 * its size while it is docked, floated or dragged. Sizes loaded at the start are passed to
 * CalcDynamicLayout, which updates them in place when a floating bar is resized; SaveDockSizes
 * writes them back.
 */
#include "FormDesigner/doc/dock_sizes.h"

#include <cstdint>
#include <cstdlib>

#include "utils/registry.h"
#include "utils/values.h"

namespace qvx::designer {
namespace {

constexpr char kProgramKey[] = "Shared Tools\\FormDesigner.exe\\";
constexpr int kStretched = 32767;
constexpr int kEdgeGrip = 20;  // pixels around an edge that move it
constexpr int kEdgeInset = 5;

int sizeValue(const std::string& section, const char* name, int missing)
{
    // Preset to the default, which remains when the call stores nothing; its result is not
    // examined.
    std::int32_t v = missing;
    RegistryGetValue(nullptr, (kProgramKey + section).c_str(), name, &v, QVT_LONG, 1);
    return v;
}

void setSizeValue(const std::string& section, const char* name, int value)
{
    const std::int32_t v = value;
    RegistrySetValue(nullptr, (kProgramKey + section).c_str(), name, &v, QVT_LONG, 1);
}

}  // namespace

DockSizes LoadDockSizes(const std::string& section)
{
    // The braces fill DockSizes in the order of its members, so these calls must keep that order.
    return {sizeValue(section, "DockCX", 150), sizeValue(section, "DockCY", 250), sizeValue(section, "FloatCX", 150),
            sizeValue(section, "FloatCY", 250)};
}

void SaveDockSizes(const std::string& section, const DockSizes& s)
{
    setSizeValue(section, "DockCX", s.dockedWidth);
    setSizeValue(section, "DockCY", s.dockedHeight);
    setSizeValue(section, "FloatCX", s.floatingWidth);
    setSizeValue(section, "FloatCY", s.floatingHeight);
}

// Only resizing a floating bar changes `s`. With `follow` the docked size takes the new length
// too: a width of 200 sets floatingWidth and dockedWidth to 200 and leaves both heights.
BarSize CalcDynamicLayout(DockSizes& s, bool follow, int length, const LayoutMode& mode)
{
    if (mode.docked) {
        if (!mode.stretch) return {s.dockedWidth, s.dockedHeight};
        return mode.horizontal ? BarSize{kStretched, s.dockedHeight} : BarSize{s.dockedWidth, kStretched};
    }
    if (mode.lastUsedSize) return {s.floatingWidth, s.floatingHeight};
    if (mode.lengthIsHeight) {
        s.floatingHeight = length;
        if (follow) s.dockedHeight = length;
        return {s.floatingWidth, length};
    }
    s.floatingWidth = length;
    if (follow) s.dockedWidth = length;
    return {length, s.floatingHeight};
}

int DraggedDockWidth(int x, int width)
{
    int left = 0, right = width;
    // The right edge is tested first and wins in a narrow bar. With width 150, x = 160 gives 165,
    // x = 10 moves the left edge to 5 and gives 145, and x = 80 grips neither edge and leaves 150.
    if (std::abs(x - width) < kEdgeGrip)
        right = x + kEdgeInset;
    else if (std::abs(x) < kEdgeGrip)
        left = x - kEdgeInset;
    // The edges can cross: width 10 and x = -9 put the right edge at -4, and the distance is 4.
    return std::abs(right - left);
}

}  // namespace qvx::designer
