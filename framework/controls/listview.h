#pragma once
// The list view "QVXListView32" (class code 26): a multi-column list in
// report view whose columns and options come from a format text, whose
// column widths are kept per user in the settings ("ListView", the name of
// "$R"), which may draw its rows itself with marks, and which exchanges its
// value with the dialog engine as the item data of the selected row.
//
// Format text: "$R'name'" settings name of the widths (up to 79
// characters), "$S" letter (A/D sort ascending/descending, B clickable
// headers, E editable labels, I selection shown without focus, M several
// rows, N no headers, O owner-drawn rows; others ignored), "$W[width'title'|
// ...]" the columns (a width of 0 or below: right-aligned column of the
// absolute width). Any other letter after "$" is an error; the style is
// applied only when the whole text parsed, the columns of "$W" stand as far
// as they were read.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/control.h"
#include "controls/listview_common.h"

inline constexpr const char* kListViewClassName = qvx::kListViewClass.name;

// List-view styles.
enum : DWORD {
    LVS_REPORT = 0x0001,
    LVS_TYPEMASK = 0x0003,
    LVS_SINGLESEL = 0x0004,
    LVS_SHOWSELALWAYS = 0x0008,
    LVS_SORTASCENDING = 0x0010,
    LVS_SORTDESCENDING = 0x0020,
    LVS_NOLABELWRAP = 0x0080,
    LVS_EDITLABELS = 0x0200,
    LVS_OWNERDRAWFIXED = 0x0400,
    LVS_OWNERDATA = 0x1000,
    LVS_NOSCROLL = 0x2000,
    LVS_NOCOLUMNHEADER = 0x4000,
    LVS_NOSORTHEADER = 0x8000,
};

// Row states.
enum : UINT {
    LVIS_FOCUSED = 0x0001,
    LVIS_SELECTED = 0x0002,
    LVIS_OVERLAYMASK = 0x0F00,
};

// Private messages of the list view and the list box.
enum : UINT {
    QM_ITEMVALUE = 1295,  // wParam row/entry: its data (value)
    QM_FINDVALUE = 1296,  // wParam data (value), lParam select flag: row/entry or -1
    QM_SETITEMVALUE = 1297,
};

// Kinds and flags of an owner-draw record.
enum : UINT {
    ODT_LISTBOX = 2,
    ODT_LISTVIEW = 102,
    ODA_DRAWENTIRE = 1,
    ODA_SELECT = 2,
    ODA_FOCUS = 4,
    ODS_SELECTED = 0x0001,
    ODS_FOCUS = 0x0010,
};

// What a dialog receives with WM_DRAWITEM and passes on to
// ListViewOwnerDrawItem (list views) or to the list box's drawing.
struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    int itemID = -1;
    UINT itemAction = ODA_DRAWENTIRE;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    qvx::RowPainter* hDC = nullptr;
    qvx::Rect rcItem;
    LPARAM itemData = 0;
};

// Row functions of the modules. "row" counts from 0.
// Inserts a row at `row` (-1 appends; sorted lists place it by its text);
// text holds the columns separated by tabs, null asks the parent for the
// first column's text (LVN_GETDISPINFO). The new row, 0 when it failed.
LONG ListViewInsertItem(HWND list, int row, const char* text, LPARAM data);
// Sets the columns of a row from a tab-separated text; 0 for no text.
LONG ListViewSetItemText(HWND list, int row, const char* text);
// The columns joined by tabs, as far as the buffer holds (UTF-8, never cut
// inside a character); 1.
LONG ListViewGetItemText(HWND list, int row, char* buffer, int size);
LPARAM ListViewGetItemData(HWND list, int row);
LONG ListViewSetItemData(HWND list, int row, LPARAM data);
// The first row from the top with that data, -1 if none.
LONG ListViewFindItemRecord(HWND list, LPARAM data);
LONG ListViewDeleteItem(HWND list, int row);
LONG ListViewClear(HWND list);
LONG ListViewGetItemCount(HWND list);
// Selects and focuses the row; 1.
LONG ListViewSetCurSel(HWND list, int row);
// flag set: as ListViewSetCurSel; clear: removes selection, focus and the
// overlay bits 0x300 of the row; 1.
LONG ListViewSetClearSel(HWND list, int row, BOOL flag);
// The first selected row, -1 if none.
LONG ListViewGetCurSel(HWND list);
LONG ListViewMakeVisible(HWND list, int row);
// Draws one owner-drawn row: marks for cells whose text starts with a
// character 1 to 5, other texts shortened to their cell. 0 when the record
// is not that of a list view.
LONG ListViewOwnerDrawItem(HWND list, const DRAWITEMSTRUCT* record);

namespace qvx {

struct ListViewColumn {
    int width = 0;
    bool right = false;
    std::string title;
    bool operator==(const ListViewColumn&) const = default;
};

// A parsed format text.
struct ListViewFormat {
    bool ok = true;                              // no error: the style applies
    std::optional<std::string> registryName;     // given by "$R" (may be empty)
    DWORD style = 0;                             // the style to apply when ok
    std::optional<std::vector<ListViewColumn>> columns;  // given by "$W"
    std::vector<std::string> errors;             // the log lines
};

// The style a list view is created with: report view, single selection,
// no label wrap, no sort header; owner data, no scroll and no header removed.
DWORD ListViewBaseStyle(DWORD created);
// Parses a format text over a current style.
ListViewFormat ParseListViewFormat(std::string_view text, DWORD style);

// The widths record: "60;65;65;-1". Reading stops at the first negative
// entry (or one that is no number); at most 50 widths.
inline constexpr int kListViewMaxColumns = 50;
std::string JoinColumnWidths(const std::vector<int>& widths);
std::vector<int> SplitColumnWidths(std::string_view text);

// What the parent gets for a row inserted without text (LVN_GETDISPINFO):
// it fills `text`.
struct ListViewDispInfo {
    NotifyHeader hdr;
    int row = 0;
    int column = 0;
    LPARAM data = 0;
    std::string text;
};

// LVN_ITEMCHANGED: a row's state changed.
struct ListViewNotify {
    NotifyHeader hdr;
    int item = -1;
    int subItem = 0;
    UINT newState = 0;
    UINT oldState = 0;
    LPARAM data = 0;
};

class ListView : public Control {
public:
    explicit ListView(const ControlCreate& create);
    ~ListView() override;

    // Format text (creation and message 1280); true when it parsed.
    bool setFormat(std::string_view text);
    const std::vector<ListViewColumn>& columns() const { return columns_; }
    const std::string& registryName() const { return registryName_; }
    void setColumnWidth(int column, int width);  // the user dragged a divider

    int rowCount() const { return static_cast<int>(rows_.size()); }
    int insertRow(int row, const char* text, LPARAM data);
    bool setRowText(int row, std::string_view text);
    bool deleteRow(int row);
    void clear();
    // The cell's text; a row inserted without text asks the parent for its
    // first column.
    std::string cellText(int row, int column) const;
    std::string rowText(int row) const;  // columns joined by tabs
    LPARAM rowData(int row) const;
    bool setRowData(int row, LPARAM data);
    UINT rowState(int row) const;
    int findData(LPARAM data) const;
    int firstSelected() const;
    // Sets the state bits of `mask`; single-selection lists drop the other
    // selection, the focus moves; the parent hears of each change.
    void setRowState(int row, UINT state, UINT mask);
    void select(int row);  // select and focus
    void makeVisible(int row);

    // Column widths in the settings of the top-level window.
    void restoreWidths();
    void saveWidths() const;

    // Value transfer (messages 1282, 1283).
    LRESULT putValue(int type, const void* value);
    LRESULT getValue(int type, void* value, std::size_t textSize);

    void drawRow(const DRAWITEMSTRUCT& record) const;

    // Screen hooks: a wheel step to scroll, a row to bring into view.
    std::function<void(const WheelStep&)> onWheel;
    std::function<void(int row)> onMakeVisible;

    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    bool create(const ControlCreate& create) override;
    void destroy() override;

private:
    struct Row {
        std::vector<std::string> cells;
        bool callback = false;  // first column from the parent
        LPARAM data = 0;
        UINT state = 0;
    };
    int sortedPlace(std::string_view firstCell) const;
    void cutInto(Row& row, std::string_view text) const;
    bool valid(int row) const { return row >= 0 && row < rowCount(); }

    std::vector<ListViewColumn> columns_;
    std::string registryName_;
    std::vector<Row> rows_;
};

// Creates a list view below the parent; null when the parent is unknown.
HWND CreateListView(const ControlCreate& create);

}  // namespace qvx
