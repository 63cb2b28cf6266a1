#pragma once
// The sizes of the frame's two docking tree bars (variant tree "Tree",
// field list "List"): docked and floating width and height in pixels, kept
// in the program's settings, and how a bar answers the frame's layout.
#include <string>

namespace qvx::designer {

struct DockSizes {
    int dockedWidth = 150, dockedHeight = 250;
    int floatingWidth = 150, floatingHeight = 250;
    bool operator==(const DockSizes&) const = default;
};

// "DockCX", "DockCY", "FloatCX", "FloatCY" of the section below the
// program's key; missing values give 150 and 250.
DockSizes LoadDockSizes(const std::string& section);
void SaveDockSizes(const std::string& section, const DockSizes& sizes);

// The layout modes the frame asks a bar with.
struct LayoutMode {
    bool docked = false;       // docked horizontally or vertically
    bool stretch = false;
    bool horizontal = false;
    bool lastUsedSize = false;  // the floating size as it was
    bool lengthIsHeight = false;
};
struct BarSize {
    int width = 0, height = 0;
    bool operator==(const BarSize&) const = default;
};
// The bar's size for the mode; a new floating length is kept (and, with
// `follow`, becomes the docked length as well).
BarSize CalcDynamicLayout(DockSizes& sizes, bool follow, int length, const LayoutMode& mode);

// The docked width after dragging the bar's edge to x (bar pixels) of a
// bar `width` wide: the right edge moves when x is near it, the left edge
// when x is near the left, else it stays.
int DraggedDockWidth(int x, int width);

}  // namespace qvx::designer
