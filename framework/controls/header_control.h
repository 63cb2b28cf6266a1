#pragma once
// The header control "QVXHeader32": a bar of column titles. The table grid
// fills it with owner-drawn items itself; created with a window text (or
// given one by message 1280) the header builds items from its own small
// definition language of widths, alignment, titles and bitmaps:
// "$W[80'Konto'|*60'Betrag'|~'Währung'|I301'']".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/grid_types.h"
#include "win/types.h"

namespace qvx {

// Formats and masks of header items.
enum : UINT {
    HDF_LEFT_ALIGN = 0x0000,
    HDF_RIGHT_ALIGN = 0x0001,
    HDF_CENTER_ALIGN = 0x0002,
    HDF_BITMAP_ITEM = 0x2000,
    HDF_STRING_ITEM = 0x4000,
    HDF_OWNERDRAW_ITEM = 0x8000,
    HDI_WIDTH_MASK = 0x0001,
    HDI_TEXT_MASK = 0x0002,
    HDI_FORMAT_MASK = 0x0004,
    HDI_LPARAM_MASK = 0x0008,
    HDI_BITMAP_MASK = 0x0010,
};

inline constexpr int HEADER_MAX_BLOCKS = 100;
inline constexpr int HEADER_DEFAULT_WIDTH = 120;
inline constexpr DWORD HEADER_ITEM_COLOUR = 0xFFFF80;

// An item of the bar as the system header keeps it.
struct HeaderItem {
    UINT mask = 0;     // HDI_*
    int width = 0;
    UINT format = 0;   // HDF_*
    std::string text;
    LPARAM data = 0;   // the grid: index of the group's first column
    int block = -1;    // the definition block whose bitmap it shows (HDF_BITMAP_ITEM)
};

// An item block of a definition text.
struct HeaderItemBlock {
    int index = 0;      // position within its definition list
    std::string title;  // at most 99 characters
    int width = HEADER_DEFAULT_WIDTH;
    int align = 0;      // 0 left, 1 right, 2 centred, 3 centred with automatic width
    int bitmapId = 0;
    std::vector<std::uint8_t> bitmap;  // the device-independent bitmap, colour 13 replaced
    int bitmapWidth = 0;               // bitmap width + 12, 0 without bitmap
    DWORD colour = HEADER_ITEM_COLOUR;
};

// Width of a text in the header's font, -1 when it cannot be measured.
using HeaderMeasure = std::function<int(std::string_view)>;

class HeaderControl {
public:
    // instance: the module that creates the header (bitmaps from 300 up
    // come from it, lower ids from the control library "QVXClass").
    explicit HeaderControl(HINSTANCE instance = nullptr, const char* text = nullptr, HeaderMeasure measure = {});

    // Reads a definition text and adds its items (message 1280); 1.
    int define(const char* text);
    const std::vector<HeaderItemBlock>& blocks() const { return blocks_; }

    // The system header's items (HDM_INSERTITEM, HDM_DELETEITEM,
    // HDM_GETITEMCOUNT). An index beyond the end appends; the new index.
    int insertItem(int index, const HeaderItem& item);
    bool deleteItem(int index);
    int itemCount() const { return static_cast<int>(items_.size()); }
    const HeaderItem& item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    // The bitmap an item shows, or null.
    const std::vector<std::uint8_t>* itemBitmap(int index) const;
    // Left and right edge of an item from the header's left edge.
    GridRect itemRect(int index) const;

    void setMeasure(HeaderMeasure measure) { measure_ = std::move(measure); }

    // Placement inside the grid.
    GridRect rect;
    bool visible = false;

private:
    void addBlock(HeaderItemBlock block);
    int measure(std::string_view text) const;

    HINSTANCE instance_;
    HeaderMeasure measure_;
    std::vector<HeaderItemBlock> blocks_;
    std::vector<HeaderItem> items_;
};

// Loads bitmap resource id for a header of instance: ids from 300 up from
// instance, lower ids from the control library. Colour-table entry 13 of a
// 16-colour bitmap becomes colour. False when the resource is missing or
// no bitmap; width receives the bitmap width.
bool LoadHeaderBitmap(HINSTANCE instance, int id, DWORD colour, std::vector<std::uint8_t>& bitmap, int& width);

}  // namespace qvx

// The window procedure of "QVXHeader32" on a window of the run time; the
// header record hangs at "CtlInfo".
LRESULT HeaderWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Creates a header window below parent from a definition text.
HWND HeaderCreate(HWND parent, HINSTANCE instance, const char* text);
// The header record of a header window, or null.
qvx::HeaderControl* HeaderFromWindow(HWND hwnd);
