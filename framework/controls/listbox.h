#pragma once
// The list box "QVXList32" (class code 11, 12 with multiple selection): a
// list whose header strip, tab-stop columns, fixed entries with values,
// frame and drawing options come from a format text; it draws its entries
// itself when it has columns, passes certain keys and right clicks to its
// dialog, and exchanges its value by entry text, entry value or as the bit
// set of its selected entries.
//
// Format text: plain text is the header (the last run counts, ";"
// separates its columns), "$H" shows the header strip, "$T[20;-85]" tab
// stops in dialog units (negative: right-aligned column ending there; at
// most 20), "$[Kopftext=1;Fußtext=2;Anhang]" fixed entries with values (a
// number or a character in single quotes; without one the previous value
// plus one, from 0), "$B" and a letter the frame ("3", "G", "S" the
// three-dimensional one, others none), "$O" no inverted selection and no
// entry frames, "$V" entries drawn in the shared variable font, "$" and
// digits a number (not used). Any other "$" letter ends the parse; what was
// read stands, the header text of that text is not taken.
//
// Every entry carries a 32-bit data word whose high 16 bits hold its value.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/control.h"
#include "controls/listview.h"

// List-box styles.
enum : DWORD {
    LBS_NOTIFY = 0x0001,
    LBS_SORT = 0x0002,
    LBS_MULTIPLESEL = 0x0008,
    LBS_OWNERDRAWFIXED = 0x0010,
    LBS_HASSTRINGS = 0x0040,
    LBS_USETABSTOPS = 0x0080,
    LBS_EXTENDEDSEL = 0x0800,
};

// Frame kinds of "CtlFlag".
enum : DWORD {
    LIST_FRAME_3D = 0x4000,
    LIST_FRAME_BORDER = 0x1000,
};

// List-box notifications (high word of WM_COMMAND) and messages.
enum : WORD {
    LBN_SELCHANGE = 1,
    LBN_DBLCLK = 2,
    LBN_RCLICK = 0x8012,  // right button pressed
};
enum : UINT {
    QM_LISTPAINT = 1331,  // to the parent: wParam 0 before, 1 after painting
};

LPARAM ListGetItemData(HWND list, int entry);
LONG ListSetItemData(HWND list, int entry, LPARAM data);
// Inserts a text at the position (-1: at the end); the entry, -1 on error.
LONG ListInsertString(HWND list, int entry, const char* text);
LONG ListGetSelCount(HWND list);
// Writes up to `size` selected entries; their number.
LONG ListGetSelItems(HWND list, int size, int* items);
LONG ListGetTopIndex(HWND list);
LONG ListGetItemHeight(HWND list, int entry);
// The entry after `start` (wrapping round; -1 from the first) whose text
// equals the text without regard to case; -1 if none.
LONG ListFindStringExact(HWND list, int start, const char* text);
// Swaps texts and data of two entries, keeping a selected one selected at
// its new place; 0 for an index outside the list, else 1.
LONG ListSwapItems(HWND list, int a, int b);
// The answer to WM_DELETEITEM for entries of the class: 0.
LONG ClassesInfo(HWND window, void* record);

// The list-box value transfer (messages 1282, 1283) by class code: text by
// the entry that begins with it, option set as the bit set of selected
// entries (entry k = bit k), choice and four-byte values by the entry value
// for class 11. Set: 1 for text and option set, else 0. Get: 1 when the
// value changed (text: 1), 0 for other types.
LONG ListSetValue(HWND list, int type, const void* value, int classCode);
LONG ListGetValue(HWND list, int type, void* value, int classCode, std::size_t textSize = 0);

namespace qvx {

struct ListBoxEntry {
    std::string text;
    DWORD data = 0;
    bool selected = false;
    bool operator==(const ListBoxEntry&) const = default;
};

struct ListBoxFormat {
    bool header = false;
    bool noInvert = false;
    bool varFont = false;
    std::optional<DWORD> frame;               // by "$B"
    std::optional<std::vector<int>> tabStops;  // dialog units, by "$T"
    std::optional<std::vector<ListBoxEntry>> entries;  // by "$["
    std::optional<std::string> headerText;     // ";" already turned into tabs
    bool complete = true;                      // false: ended by an unknown code
};
ListBoxFormat ParseListBoxFormat(std::string_view text);

// One column of an entry (or of the header) as drawn.
struct ListColumnPaint {
    Rect clip;
    int x = 0;          // left edge of the text, or right edge when right
    bool right = false;
    int mark = 0;       // a mark in place of the text (1-9)
    std::string text;
};
// The columns of a tab-separated text at the stops (pixels; negative:
// right-aligned), from x0 up to `right`.
std::vector<ListColumnPaint> LayoutListColumns(std::string_view text, const std::vector<int>& stops, int x0, int top,
                                               int bottom, int right);

class ListBox : public Control {
public:
    explicit ListBox(const ControlCreate& create);
    ~ListBox() override;

    // A new format text (creation, message 1280); false when it ended early.
    bool setFormat(std::string_view text);

    bool header() const { return header_; }
    bool noInvert() const { return noInvert_; }
    bool varFont() const { return varFont_; }
    bool ownerDrawn() const;
    DWORD frame() const;
    const std::optional<std::string>& headerText() const { return headerText_; }
    const std::vector<int>& tabStops() const { return tabStops_; }  // dialog units
    std::vector<int> tabStopPixels() const;
    // The average character width of the list's font (the screen side
    // measures it); tab stops are stop * width / 4 pixels.
    void setCharWidth(int width);
    int charWidth() const { return charWidth_; }
    int scrollExtent() const;  // the last stop in pixels

    int count() const { return static_cast<int>(entries_.size()); }
    const ListBoxEntry* entry(int index) const;
    const std::vector<ListBoxEntry>& entries() const { return entries_; }
    int insert(int index, std::string_view text, DWORD data = 0);
    bool remove(int index);
    void clear();
    bool setData(int index, DWORD data);
    bool setText(int index, std::string_view text);
    static int valueOf(DWORD data) { return static_cast<std::int16_t>(data >> 16); }

    bool multiple() const { return (style() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
    int current() const;  // the selected entry (the first), -1 if none
    int caret() const { return caret_; }
    void setSelected(int index, bool on);
    // Selects one entry (single selection drops the other) and puts the caret
    // there; -1 clears the selection.
    void select(int index);
    // A click of the user on an entry: selects it (toggles it with multiple
    // selection) and tells the parent.
    void click(int index);
    void doubleClick(int index);
    // Whether the last double click the parent heard of came from the
    // keyboard (Space on the current entry) rather than the mouse.
    bool keyActivation() const { return keyActivation_; }
    // The screen side's selection after a click or key of the user: the
    // selected entries and the caret; the parent hears LBN_SELCHANGE.
    void userSelection(const std::vector<int>& selected, int caret);
    int findExact(int start, std::string_view text) const;
    int findPrefix(std::string_view text) const;
    // The first entry with the value, the selected one tested first; -1.
    int findValue(int value) const;

    int topIndex() const { return topIndex_; }
    void setTopIndex(int index);
    int itemHeight() const { return itemHeight_; }
    void setItemHeight(int height) { itemHeight_ = height; }
    int scrollPos() const { return scrollPos_; }
    void setScrollPos(int pixels) { scrollPos_ = pixels; }

    // The header strip's columns, in the list's client coordinates.
    std::vector<ListColumnPaint> headerColumns(int width, int height) const;
    // Draws an entry (WM_DRAWITEM routed by the dialog).
    void drawEntry(const DRAWITEMSTRUCT& record) const;
    // Around the screen side's painting: message 1331 to the parent.
    void paintBegin();
    void paintEnd();

    std::function<void(const WheelStep&)> onWheel;

    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    bool create(const ControlCreate& create) override;
    void destroy() override;

private:
    bool valid(int index) const { return index >= 0 && index < count(); }

    bool header_ = false;
    bool noInvert_ = false;
    bool varFont_ = false;
    bool painting_ = false;
    std::optional<std::string> headerText_;
    std::vector<int> tabStops_;
    std::vector<ListBoxEntry> entries_;
    int caret_ = -1;
    bool keyActivation_ = false;
    int charWidth_ = 6;
    int topIndex_ = 0;
    int itemHeight_ = 16;
    int scrollPos_ = 0;
};

HWND CreateListBox(const ControlCreate& create);

}  // namespace qvx
