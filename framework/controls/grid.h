#pragma once
// The table grid "QVXTable32" as a model without a screen: its definition
// string, rows and columns with their sizes, the layout and the header, the
// records with their item data, row styles and cell states, the values of
// the cells (in the grid's own records or, in bound-record mode, read
// through the module's row callback only when a row is shown or edited), the
// current cell with its cell control, Tab and Enter navigation with the
// notifications to the dialog, the selection, scrolling and the drawing of
// the cells onto a canvas. Every message of the grid window goes through
// TableGrid::message; the window procedure and the DlgTable... functions of
// controls/grid_api.h only find the model and call it.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "controls/grid_cell.h"
#include "controls/grid_types.h"
#include "controls/header_control.h"
#include "res/menu.h"
#include "utils/currency.h"

class CTableCurInfo;

namespace qvx {

// A row or column table: `count` entries and always one spare (zeroed)
// entry after them.
class GridLines {
public:
    GridLines();
    int count() const { return count_; }
    TableLineInfo& at(int i) { return entries_.at(static_cast<std::size_t>(i)); }
    const TableLineInfo& at(int i) const { return entries_.at(static_cast<std::size_t>(i)); }
    // Grows or shrinks to n entries: entries beyond n go with their titles,
    // kept entries stay, new ones are zero except a new last one, which gets
    // the default size (with n = 0 the first entry gets it).
    void resize(int n, LONG defaultSize);

private:
    int count_ = 0;
    std::vector<TableLineInfo> entries_;
};

struct GridScrollBar {
    int min = 0;
    int max = 0;
    int page = 0;
    int pos = 0;
    int limit = 0;  // the largest position
    bool enabled = false;
    bool disableNoScroll = false;  // shown disabled when nothing scrolls
};

// COLORREF values (0x00BBGGRR) the grid draws with; a new grid takes them
// from the library's colour scheme, its view from the desktop's palette.
struct GridColors {
    DWORD window = 0xFFFFFF;     // the body: cells and the empty area
    DWORD alternate = 0xFFFFFF;  // the cells of every second record
    DWORD windowText = 0x000000;
    DWORD selection = 0x800000;  // the cells of selected records
    DWORD selectionText = 0xFFFFFF;
    DWORD face = 0xC0C0C0;              // button face
    DWORD dialogBackground = 0xC0C0C0;  // scheme colour 129
    DWORD title = 0xFFFF80;             // scheme colour 132
    DWORD titleText = 0x000000;         // scheme colour 133
};

// Text flags of GridCanvas::text.
enum : UINT {
    GT_LEFT = 0x00,
    GT_RIGHT = 0x01,
    GT_CENTER = 0x02,
    GT_TITLEFONT = 0x04,  // hAnsiVarFont
    GT_WORDBREAK = 0x08,  // several lines, broken at words and line breaks
    GT_VCENTER = 0x10,    // one line, vertically centred
    GT_CLIP = 0x20,
};
enum class GridEdge { Raised, Sunken, Etched };

// Where the grid draws: client coordinates of the grid window.
class GridCanvas {
public:
    virtual ~GridCanvas() = default;
    virtual void fill(const GridRect& r, DWORD colour) = 0;
    virtual void frame(const GridRect& r, DWORD colour) = 0;  // 1-pixel outline
    virtual void text(const GridRect& r, std::string_view text, DWORD colour, UINT flags) = 0;
    virtual void edge(const GridRect& r, GridEdge kind) = 0;
    // The current-record triangle inside a selection box.
    virtual void triangle(const GridRect& box) = 0;
    // A mark (codes 1 to 9) at the left of a cell.
    virtual void mark(int left, int top, int bottom, int code) = 0;
    virtual void bitmap(const GridRect& r, GridBitmap bitmap) = 0;
    // Limits the following drawing to r (null: no limit).
    virtual void clip(const GridRect* r) = 0;
};

struct GridCreate {
    DWORD style = WS_VISIBLE;  // TBS_* window styles
    const char* text = nullptr;  // definition string (window text)
    int x = 0, y = 0;            // position in the parent
    int width = 0, height = 0;   // requested window size
    WORD id = 0;                 // control id in notifications
    HWND window = nullptr;       // the grid's window, passed as lParam "the grid"
    int baseX = 6, baseY = 13;   // dialog base units of the grid's font
    int scrollBarSize = 16;
};

class TableGrid {
public:
    explicit TableGrid(const GridCreate& create);
    ~TableGrid();
    TableGrid(const TableGrid&) = delete;
    TableGrid& operator=(const TableGrid&) = delete;

    // ----------------------------------------------------------- outside
    // Sends a message to the parent (the dialog): WM_COMMAND notifications,
    // WM_PARENTNOTIFY. Without it every notification answers 0.
    std::function<LRESULT(UINT msg, WPARAM wParam, LPARAM lParam)> sendToParent;
    // Posts a message to the parent (1317, WM_NEXTDLGCTL).
    std::function<void(UINT msg, WPARAM wParam, LPARAM lParam)> postToParent;
    // The drawing must be brought up to date (dirty range or layout changed).
    std::function<void()> onInvalidate;
    // The window changed its own size.
    std::function<void(int width, int height)> onResize;
    // Width of a text in the grid font (titleFont: hAnsiVarFont); without it
    // the library's MeasureText.
    std::function<int(std::string_view text, bool titleFont)> measureText;
    // The currency pair of the enclosing dialog (message 1346).
    std::function<bool(LONG& first, LONG& second)> currencyPair;
    // Shift and Ctrl (MK_* flags) as the keyboard has them now; read for
    // WM_KEYDOWN sent as a message.
    std::function<UINT()> keyState;
    GridColors colors;
    int wheelLines = 3;  // system setting; -1 pages

    // ---------------------------------------------------------- identity
    HWND window() const { return window_; }
    WORD id() const { return id_; }
    DWORD style() const { return style_; }
    DWORD flags() const { return flags_; }
    bool enabled() const { return !(style_ & WS_DISABLED); }
    bool visible() const { return (style_ & WS_VISIBLE) != 0; }
    void setVisible(bool visible);

    // ------------------------------------------------ definition, layout
    // A new definition string; a null text changes nothing. 1.
    int setDefinition(const char* text);
    // TableReSize: lays the grid out again.
    int reSize(bool keepWidth);
    // WM_SIZE: the window got a new size.
    void setWindowSize(int width, int height);
    GridRect windowRect() const { return {x_, y_, x_ + width_, y_ + height_}; }
    void moveWindow(int x, int y) { x_ = x, y_ = y; }
    int clientWidth() const;
    int clientHeight() const;
    // Message 1288: joins this grid to the neighbouring grids (their window
    // rectangles in the same parent) that lie less than 3 pixels away.
    bool alignWith(const std::vector<GridRect>& others);

    const GridLines& rows() const { return rows_; }
    const GridLines& columns() const { return cols_; }
    int columnCount() const { return cols_.count(); }
    int fixedRowCount() const { return rows_.count(); }
    int titleHeight() const { return titleHeight_; }
    int rowTitleWidth() const { return rowTitleWidth_; }
    int defaultRowHeight() const { return defRowHeight_; }
    int defaultColumnWidth() const { return defColWidth_; }
    // Left edge of the data area: row titles and the selection column.
    int dataLeft() const;
    HeaderControl* header() const { return header_.get(); }
    const GridScrollBar& vScroll() const { return vScroll_; }
    const GridScrollBar& hScroll() const { return hScroll_; }

    // Number of screen rows and columns.
    int screenRows() const;
    int screenColumns() const;
    // The cell under a point of the client area: row and column (-1 where
    // none); false outside the cells and the selection column.
    bool hitTest(int x, int y, int& row, int& col, GridRect* rect = nullptr) const;
    // A visible cell's rectangle in client coordinates.
    bool cellRect(int row, int col, GridRect& rect) const;
    // Rows fully visible from the vertical scroll position: first and last.
    void visibleRows(int& first, int& last) const;

    // WM_VSCROLL / WM_HSCROLL / DlgTableScroll: the new position.
    int scroll(bool vertical, int code, int position = 0);
    // WM_MOUSEWHEEL with the wheel distance (120 a notch).
    void wheel(int delta);

    // ----------------------------------------------------------- fields
    // TableInitOnRecord: 1 when the grid has its record buffer.
    int initOnRecord(const TableInitInfo& info);
    // TableSetHCtrl: the field's description and its cell control (owned;
    // null keeps a window cell of info.control).
    int setHCtrl(int index, const TableFieldInfo& info, std::unique_ptr<GridCellControl> control = {});
    int fieldCount() const { return fieldCount_; }
    // A field id (>= 8192) or index to the index; -1 when none.
    int fieldIndex(int field) const;
    bool fieldInfo(int index, TableFieldInfo& out) const;
    // The field's cell control (message 1306), null when none.
    GridCellControl* cellControl(int field) const;
    // Another control window for a field's cells (owned); the cells keep
    // their values and states. An active cell of the field ends its edit
    // first. False when the field is missing.
    bool replaceCellControl(int field, HWND control);
    bool hasRecordBuffer() const { return hasBuffer_; }
    // The cell control of field 0 before the grid is bound (the grid's
    // window gives it a "QVXEdit32" field).
    void setDefaultCellControl(std::unique_ptr<GridCellControl> control);

    // ---------------------------------------------------------- records
    LONG recordCount() const { return recordCount_; }
    // Messages 1285, 1298, 1295, 1308, LB_RESETCONTENT.
    int insertRecord(LONG index, tagWUXRECORD* record);
    int setRecord(LONG index, tagWUXRECORD* record);
    LONG readRecord(LONG index, tagWUXRECORD* record);
    int deleteRecord(LONG index);
    int resetContent();
    // Message 1300: lParam low word row, high word field (normal form;
    // swapped when transposed). The record count addresses the template.
    int setCellState(BYTE state, WORD low, WORD high);
    // The state byte of a record (or the template) and field index; 0 outside.
    BYTE cellState(LONG record, int field) const;
    WORD rowStyle(LONG record) const;
    int extraLines(LONG record) const;
    // Messages 1282 (set) and 1283 (get).
    int setValue(const TableValueBlock& block);
    int getValue(const TableValueBlock& block);
    // The text a cell shows (display text, at most maxBytes bytes).
    std::string cellText(LONG record, int field, std::size_t maxBytes = 80);

    int setItemData(LONG record, DWORD data);
    bool getItemData(LONG record, DWORD& data) const;
    LONG findItemData(LONG start, DWORD data) const;
    // DlgTableSetStyle / message 1321: 1, or 0 for a record outside.
    int setRowStyle(LONG record, WORD bits, bool set, bool redraw = true);

    // ------------------------------------------------ bound-record mode
    int onEvent(TBLEVENTPROC proc, tagWUXRECORD* record, LPARAM user);
    bool bound() const { return proc_ != nullptr; }
    int flush();
    LONG editRow() const { return editRow_; }

    // ------------------------------------------------------ current cell
    int currentRow() const { return curRow_; }
    int currentColumn() const { return curCol_; }
    // The current record and field (by orientation).
    int currentRecord() const;
    int currentField() const;
    bool editing() const { return (flags_ & TBL_EDITING) != 0; }
    GridCellControl* activeControl() const;
    // Activates a cell (row, column): the cell control or null.
    GridCellControl* activate(int row, int col);
    // Ends the edit of the current cell; 0 when a notification handler
    // activated a cell again.
    int deactivate();
    // The user leaves the active cell: false, after a message, when its
    // edit field holds a date or amount it cannot take; the cell stays
    // active with its text.
    bool inputAccepted();
    // A cell with both editable and visible (or any cell without records).
    bool canActivate(int row, int col) const;

    // WM_SETFOCUS: backward when the focus came with Shift+Tab/Enter.
    void focusIn(bool backward);
    // Tab or Enter (with Shift: backward) received by the grid.
    LRESULT tabEnter(bool enter, bool backward);
    // WM_KEYDOWN with the mouse-key flags of Shift and Ctrl.
    LRESULT keyDown(UINT key, UINT keys = 0);
    // WM_KEYUP and WM_CHAR: to an active memo cell only.
    LRESULT keyOther(UINT msg, WPARAM wParam, LPARAM lParam);
    // Messages 1309, 1310, 1296, LB_SETCURSEL.
    int endEdit(bool forgetColumn);
    int activateCurrent();
    LONG setCurrentRecord(LONG record, bool makeCurrent);
    LONG setCurSel(LONG record);
    // DlgTableItemSetFocus: the cell of record and field (id or index).
    GridCellControl* setItemFocus(LONG record, int field);
    // DlgTableGetFocus.
    bool getFocus(LONG* record, int* fieldId) const;
    // DlgTableSelectControlByTitle.
    bool selectControlByTitle(LONG record, std::string_view title);

    // The menu a right click on a cell of the field offers, by field id (0:
    // every field without a menu of its own); a menu without items removes
    // it. The entry chosen reaches the dialog as a command of its id.
    void setContextMenu(DWORD fieldId, Menu menu);
    // The menu of a field (id or index), else the grid's; null when none.
    const Menu* contextMenu(int field) const;

    // Mouse (client coordinates, MK_* keys).
    void lButtonDown(int x, int y, UINT keys);
    void doubleClick();
    // WM_SETCURSOR: the cross over a cell that can be activated.
    bool crossCursorAt(int x, int y) const;

    // -------------------------------------------------------- selection
    void selectionClick(LONG record, UINT keys);
    int setSel(LONG record, bool select, bool redraw = true);
    bool isSelected(LONG record) const;
    // 1 without multiple selection.
    LONG selCount() const;
    // The selected records ascending, at most n; the number written.
    int getSel(int n, LONG* out) const;
    LONG selectionAnchor() const { return selAnchor_; }
    LONG selectionEnd() const { return selEnd_; }

    // ----------------------------------------------------------- titles
    // Message 1326: which nonzero the column title, 0 the row title; a
    // null text removes it. 1 (also for an index beyond the table).
    int setTitle(int index, bool column, const char* text);
    // Message 1350: 1 when copied or the index lies beyond the table.
    int getTitle(int index, bool column, std::string& out) const;
    // DlgTableGetItemInfo / DlgTableSetItemInfo.
    int getItemInfo(int field, LONG* width, int* state, std::string* title, int* type, GridBitmap* filled,
                    GridBitmap* empty) const;
    int setItemInfo(int field, const LONG* width, const int* state, const char* title, const int* type,
                    const GridBitmap* filled, const GridBitmap* empty);
    int setItemBitmap(int fieldId, GridBitmap filled, GridBitmap empty);
    int getColWidth(LONG* widths, int n) const;
    // Message 1316.
    bool hasEnterStop() const;

    // --------------------------------------------------------- tooltips
    // The amounts of currency cells by cell key (screen row << 16 | column).
    const std::unordered_map<DWORD, Currency>& amounts() const { return amounts_; }
    void convertAmounts(int from, int to);
    void addTool(HWND window);
    void removeTool(HWND window);
    const std::vector<HWND>& tools() const { return tools_; }
    // The currency index list ("CurInfo"), created on demand.
    CTableCurInfo* curInfo(bool create);
    // The amount and its currency index for the cell under a point.
    bool toolTipAt(int x, int y, Currency& amount, int& currencyIndex) const;

    // ---------------------------------------------------------- drawing
    // Draws the whole client area; the dirty range is cleared.
    void paint(GridCanvas& canvas);
    // Marks cells for drawing (-1 as last = to the end).
    void markDirty(int firstCol, int lastCol, int firstRow, int lastRow);
    void markAllDirty() { markDirty(0, -1, 0, -1); }
    bool dirty() const { return (flags_ & TBL_REDRAW) != 0; }
    GridRect dirtyRange() const { return {dirtyFirstCol_, dirtyFirstRow_, dirtyLastCol_, dirtyLastRow_}; }
    // The registry value "CoolTable" as of the last paint.
    bool coolTable() const { return coolTable_; }
    // Events 7 raised so far (rows read for display).
    long displayReads() const { return displayReads_; }

    // -------------------------------------------------------- messages
    // The grid window's messages. WM_SETFOCUS carries in lParam whether the
    // focus came backward (Shift+Tab, Shift+Enter); WM_KEYDOWN reads Shift
    // and Ctrl from keyState.
    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    struct Field {
        TableFieldInfo info;
        std::unique_ptr<GridCellControl> control;
    };
    // A value taken out of storage: the stored bytes, and for a memo its text.
    struct Scratch {
        std::vector<BYTE> bytes;
        std::string memo;
        const char* memoPtr = nullptr;
        bool isMemo = false;
        // The value as callers pass it (a memo: the address of its text pointer).
        void* value();
    };

    // grid_definition.cpp
    void parseDefinition(const char* text);
    std::size_t parseList(const char* text, std::size_t i, bool columns, bool& headerNeeded);
    int computeRowTitleWidth() const;
    int measure(std::string_view text, bool titleFont) const;
    void sizeAtCreation(int width, int height);

    // grid_layout.cpp
    void buildHeader();
    void placeHeader();
    int lineWidth() const;
    int columnWidth(int col) const;
    int rowEntryHeight(int row) const;
    int rowLines(int row) const;
    int rowHeight(int row) const { return rowEntryHeight(row) * rowLines(row); }
    int dataHeight() const;
    bool lineBreakAt(LONG record, int field) const;
    bool cellGeometry(int row, int col, GridRect& rect) const;
    void layoutHorizontal(bool keepWidth);
    void layoutVertical();
    void resizeWindow(int width, int height);
    void scrollIntoView();
    int pageLines(bool vertical) const;
    void followEditIntoView();
    GridRect controlRect() const;
    void placeControl();

    // grid_records.cpp
    BYTE* recordPtr(LONG record);
    const BYTE* recordPtr(LONG record) const;
    std::size_t tailOffset() const { return bound() ? 0 : userBytes_; }
    bool rowsAreRecords() const;
    BYTE* fieldStorage(LONG record, const Field& f, bool forWrite);
    const BYTE* valueSource(LONG record, const Field& f);
    Scratch readScratch(const Field& f, const BYTE* stored) const;
    int transfer(const TableValueBlock& block, bool set);
    int getFromScratch(const Field& f, Scratch& s, const BYTE* stored, const TableValueBlock& block);
    void writeScratch(const Field& f, BYTE* stored, const Scratch& s);
    void copyFieldIn(BYTE* gridRecord, const Field& f, const tagWUXRECORD* from);
    void copyFieldOut(const BYTE* gridRecord, const Field& f, tagWUXRECORD* to);
    void retainMemos(BYTE* record, bool acquire);
    std::string displayText(const Field& f, int type, const void* value, std::size_t maxBytes);
    bool loadBound(LONG record, std::vector<BYTE>& buffer, LONG& held, int event);
    bool raise(int event, LONG record, DWORD* itemData);
    bool storeHeld(int event);
    void moveActiveValue(bool load, bool commit, bool force = false);
    void loadActive() { moveActiveValue(true, false); }
    void saveActive(bool commit) { moveActiveValue(false, commit); }
    void setDefaultStates(int index);
    void adjustAfterInsert(LONG index);
    void releaseBuffers();
    void selectionAfterDelete(LONG index);
    int maxElements() const;
    void rememberAmount(int row, int col, const Field& f);

    // grid_interaction.cpp
    LRESULT notify(WORD code, WORD id, LPARAM lParam);
    void post(UINT msg, WPARAM wParam, LPARAM lParam);
    int recordOf(int row, int col) const;
    int fieldOf(int row, int col) const;
    int lastRowBound() const;
    int lastColumnBound() const;
    LRESULT move(bool enter, bool backward, bool append);
    void leaveGrid(bool enter, bool backward);
    bool changeRecord(int row, int col);
    void countSelection();

    // grid_draw.cpp
    void drawDirty(GridCanvas& canvas);
    void drawCell(GridCanvas& canvas, int row, int col, const GridRect& rect);
    void drawRowTitles(GridCanvas& canvas);
    void drawSelectionColumn(GridCanvas& canvas);
    void drawHeader(GridCanvas& canvas);
    const BYTE* displaySource(LONG record, const Field& f);

    HWND window_;
    WORD id_;
    DWORD style_;
    int baseX_, baseY_, scrollBar_;
    int x_ = 0, y_ = 0, width_ = 0, height_ = 0;

    DWORD flags_ = 0;
    int defRowHeight_ = 0, defColWidth_ = 0;
    int titleHeight_ = 0;
    int rowTitleWidth_ = 0;
    int curRow_ = -1, curCol_ = -1;
    GridLines rows_, cols_;
    std::unique_ptr<HeaderControl> header_;
    GridScrollBar vScroll_, hScroll_;

    std::vector<Field> fields_;  // fieldCount_ + 1 entries
    int fieldCount_ = 0;
    LONG recordCount_ = 0;
    std::size_t userBytes_ = 0;
    std::size_t stride_ = 0;
    bool hasBuffer_ = false;
    std::vector<BYTE> records_;  // recordCount_ + 1 records (the template last)

    LONG selCount_ = 0, selAnchor_ = -1, selEnd_ = -1;
    int dirtyFirstCol_ = 0, dirtyLastCol_ = -1, dirtyFirstRow_ = 0, dirtyLastRow_ = -1;

    TBLEVENTPROC proc_ = nullptr;
    tagWUXRECORD* boundRecord_ = nullptr;
    // Where the bound record keeps memo references: the buffers' references
    // are released even after the module destroyed the record.
    std::vector<std::uint16_t> boundMemos_;
    LPARAM user_ = 0;
    std::vector<BYTE> editBuffer_, displayBuffer_, accessBuffer_;
    LONG editRow_ = -1, displayRow_ = -1, accessRow_ = -1;

    UINT keys_ = 0;  // Shift, Ctrl and the left button during the current input
    std::unordered_map<DWORD, Currency> amounts_;
    std::vector<HWND> tools_;
    std::unique_ptr<CTableCurInfo> curInfo_;
    std::vector<std::pair<DWORD, Menu>> contextMenus_;
    bool coolTable_ = false;
    bool rightTitle_ = false;
    long displayReads_ = 0;
    void* font_ = nullptr;
};

}  // namespace qvx

// The per-cell currency indexes of a grid (window property "CurInfo").
class CTableCurInfo {
public:
    CTableCurInfo() = default;
    virtual ~CTableCurInfo();
    CTableCurInfo(const CTableCurInfo&) = delete;
    CTableCurInfo& operator=(const CTableCurInfo&) = delete;

    void SetDefaultCurIdx(int index) { m_default = index; }
    int GetDefaultCurIdx() const { return m_default; }
    void SetCellCurIdx(int row, int column, int index);
    // The index of the first entry of that cell, or the default index.
    int GetCellCurIdx(int row, int column) const;

private:
    struct Entry {
        int row;
        int column;
        int index;
        Entry* prev;
        Entry* next;
    };
    int m_default = -1;
    Entry* m_first = nullptr;
    Entry* m_last = nullptr;
};
