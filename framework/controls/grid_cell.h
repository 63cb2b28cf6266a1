#pragma once
// The cell controls of a table grid: each field has one control (edit,
// combo box, check box, memo ...) that the grid moves over the active cell,
// fills with the cell's value and reads back. The grid talks to it only
// through this interface: GridEditCell is the headless edit field the grid
// creates for itself, GridWindowCell wraps a control window and speaks the
// control messages (1282, 1283, 1292, 1322, 1343, 1347 ...).
#include <cstddef>
#include <string>
#include <string_view>

#include "controls/grid_types.h"

namespace qvx {

class GridCellControl {
public:
    virtual ~GridCellControl() = default;

    // Class code of the control (5 edit, 7 static, 9/10 combo, 11/12 list,
    // 28 memo ...).
    virtual int classCode() const = 0;
    // Window style bits (WS_DISABLED, ES_READONLY, CTL_CBS_VALUEITEMS).
    virtual DWORD style() const { return 0; }
    // The control's format handle, 0 when it has none.
    virtual DWORD format() const { return 0; }
    virtual WORD id() const { return 0; }
    // What notifications carry as the control (its window handle).
    virtual LPARAM handle() const { return 0; }
    // False once the control's window is gone.
    virtual bool alive() const { return true; }

    // Shows a value (1282); the control's answer.
    virtual LRESULT putValue(int type, const void* value) = 0;
    // Gives its value (1283); size is the buffer size of a text. Nonzero
    // when given.
    virtual LRESULT getValue(int type, void* value, std::size_t size) = 0;
    // Takes over the typed text before its value is read (1292).
    virtual void commit() {}
    // The text of an edit cell the user typed; empty when untouched and for
    // other controls.
    virtual std::string typedText() const { return {}; }
    // Emptied: an empty text, or no list entry selected.
    virtual void clear() = 0;
    // After deactivation: nonzero when the control changed its value itself
    // (a lookup) and wants it taken over again (1322).
    virtual bool changedItself() { return false; }
    // Enter in an edit cell: nonzero when the lookup took the key (1343).
    virtual bool lookupTakesEnter() { return false; }
    // Combo and list cells: the text of the entry whose value gives the
    // list index (1296, then CB_GETLBTEXT / LB_GETTEXT).
    virtual bool entryText(LONG listIndex, std::string& text)
    {
        (void)listIndex;
        (void)text;
        return false;
    }
    // Forwarded keys (WM_KEYDOWN, WM_KEYUP, WM_CHAR).
    virtual LRESULT key(UINT msg, WPARAM wParam, LPARAM lParam)
    {
        (void)msg;
        (void)wParam;
        (void)lParam;
        return 0;
    }
    // A drop-down list is open: it takes Return, Escape and Tab first.
    virtual bool listDropped() const { return false; }
    // Tooltip text of a window tool (1347), at most 80 characters.
    virtual std::string toolTip() { return {}; }

    // Placement by the grid.
    virtual void place(const GridRect& rect) { rect_ = rect; }
    virtual void show(bool visible) { visible_ = visible; }
    virtual void focus() { focused_ = true; }
    virtual void blur() { focused_ = false; }
    virtual bool hasFocus() const { return focused_; }
    // The whole text selected (EM_SETSEL / CB_SETEDITSEL 0, -1).
    virtual void selectAll() {}
    // A memo's tool bar height and least width (child 5024, message 1288).
    virtual int toolbarHeight() const { return 0; }
    virtual int minimumWidth() const { return 0; }

    const GridRect& rect() const { return rect_; }
    bool visible() const { return visible_; }

protected:
    GridRect rect_;
    bool visible_ = false;
    bool focused_ = false;
};

// The edit field as a cell control: the text under the field's mask,
// values in and out through the edit text logic.
class GridEditCell : public GridCellControl {
public:
    // mask: the control's format text (parsed into a slot of the format
    // table, released with the control). classCode 5 or 6.
    explicit GridEditCell(const char* mask = "", WORD id = 0, DWORD style = 0, int classCode = 5);
    ~GridEditCell() override;
    GridEditCell(const GridEditCell&) = delete;
    GridEditCell& operator=(const GridEditCell&) = delete;

    int classCode() const override { return classCode_; }
    DWORD style() const override { return style_; }
    DWORD format() const override { return format_; }
    WORD id() const override { return id_; }
    LPARAM handle() const override { return reinterpret_cast<LPARAM>(this); }

    LRESULT putValue(int type, const void* value) override;
    LRESULT getValue(int type, void* value, std::size_t size) override;
    void commit() override;
    std::string typedText() const override { return typed_ ? text_ : std::string(); }
    void clear() override
    {
        text_.clear();
        typed_ = false;
    }
    bool lookupTakesEnter() override { return lookupTakesEnter_; }
    bool changedItself() override;

    const std::string& text() const { return text_; }
    // Typing: the text as the user left it (normalised on commit).
    void setText(std::string text)
    {
        text_ = std::move(text);
        typed_ = true;
    }
    // A lookup that takes Enter (the grid then does not move).
    void setLookupTakesEnter(bool takes) { lookupTakesEnter_ = takes; }
    // A lookup filled in a value itself; 1322 answers once.
    void setChangedItself() { changedItself_ = true; }

private:
    DWORD format_ = 0;
    WORD id_ = 0;
    DWORD style_ = 0;
    int classCode_ = 5;
    std::string text_;
    bool typed_ = false;
    bool lookupTakesEnter_ = false;
    bool changedItself_ = false;
};

// A control window of the library as a cell control: class code, id and
// style come from its control object, the format handle of an edit,
// static or memo from its "CtlInfo" property, values and the rest go by the
// control messages. The grid owns the window and destroys it with the cell.
class GridWindowCell : public GridCellControl {
public:
    explicit GridWindowCell(HWND window);
    ~GridWindowCell() override;
    GridWindowCell(const GridWindowCell&) = delete;
    GridWindowCell& operator=(const GridWindowCell&) = delete;

    HWND window() const { return window_; }
    int classCode() const override;
    DWORD style() const override;
    DWORD format() const override;
    WORD id() const override;
    LPARAM handle() const override { return reinterpret_cast<LPARAM>(window_); }
    bool alive() const override;

    LRESULT putValue(int type, const void* value) override;
    LRESULT getValue(int type, void* value, std::size_t size) override;
    void commit() override;
    std::string typedText() const override;
    void clear() override;
    bool changedItself() override;
    bool lookupTakesEnter() override;
    bool entryText(LONG listIndex, std::string& text) override;
    LRESULT key(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool listDropped() const override;
    std::string toolTip() override;
    void place(const GridRect& rect) override;
    void show(bool visible) override;
    void focus() override;
    void blur() override;
    void selectAll() override;

private:
    // The text of the chosen entry of a combo box; false without one.
    bool selectedText(std::string& text) const;

    HWND window_;
    // A drop-down list was given a value none of its entries has.
    bool unoffered_ = false;
};

}  // namespace qvx
