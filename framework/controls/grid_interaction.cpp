// The current cell and its cell control, Tab and Enter, keys, mouse, focus,
// the multiple selection, titles and the tooltip amounts.
#include <algorithm>

#include "controls/edit_control.h"
#include "controls/grid.h"
#include "controls/grid_internal.h"
#include "utils/strings.h"
#include "wux/wux.h"

namespace qvx {

using namespace grid;

namespace {

// Moves the current cell of a grid from place to place and carries its value, its focus and the
// record it belongs to along with it. A key, a click or a focus change ends up in activate, which
// leaves the old cell through deactivate, switches records through changeRecord when needed, then
// places and focuses the cell's control. curRow_ and curCol_ hold the current cell, -1 meaning
// none, while editRow_ names the bound record held in the edit buffer. Handlers in the parent run
// in the middle of these steps and may activate cells themselves, so state is tested again after
// they return. Selection marks live in the record buffer, next to a running count.
WPARAM makeWParam(WORD low, WORD high) { return static_cast<WPARAM>(low) | (static_cast<WPARAM>(high) << 16); }

}  // namespace

// ---------------------------------------------------------------- parent

LRESULT TableGrid::notify(WORD code, WORD id, LPARAM lParam)
{
    // Without a callback the answer is 0, which move reads as "the parent did not take over" when
    // it sends TN_PASTLAST.
    if (!sendToParent) return 0;
    return sendToParent(wm::Command, makeWParam(id, code), lParam);
}

// Used by leaveGrid and lButtonDown to hand focus changes to the parent, which needs the current
// cell settled before the call.
void TableGrid::post(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (postToParent) postToParent(msg, wParam, lParam);
}

// ---------------------------------------------------------- addressing

int TableGrid::recordOf(int row, int col) const { return (flags_ & TBL_TRANSPOSED) ? col : row; }

// Rows and columns swap roles when transposed: row 2, column 5 is record 2, field 5 normally, but
// record 5, field 2 with TBL_TRANSPOSED.
int TableGrid::fieldOf(int row, int col) const { return (flags_ & TBL_TRANSPOSED) ? row : col; }

int TableGrid::currentRecord() const { return recordOf(curRow_, curCol_); }

int TableGrid::currentField() const { return fieldOf(curRow_, curCol_); }

// The result is an exclusive bound. A grid that is not transposed and has no row lines of its own
// takes its rows from the records.
int TableGrid::lastRowBound() const
{
    return ((flags_ & TBL_TRANSPOSED) || rows_.count() > 0) ? rows_.count() : recordCount_;
}

int TableGrid::lastColumnBound() const { return cols_.count() ? cols_.count() : recordCount_; }

GridCellControl* TableGrid::activeControl() const
{
    if (curRow_ < 0 || curCol_ < 0) return nullptr;
    // With no fields the control of entry 0 serves whichever cell is current, so fields_ must hold
    // at least one entry even then.
    if (fieldCount_ == 0) return fields_[0].control.get();
    const int field = currentField();
    return field < fieldCount_ ? fields_[static_cast<std::size_t>(field)].control.get() : nullptr;
}

bool TableGrid::canActivate(int row, int col) const
{
    if (row < 0 || col < 0) return false;
    // With no records to ask for a state, a cell with non-negative coordinates may be activated.
    if (!hasBuffer_ || stride_ == 0) return true;
    if (flags_ & TBL_TRANSPOSED) {
        if (row >= rows_.count() || col >= recordCount_) return false;
    } else if (row >= recordCount_ || col >= cols_.count()) {
        return false;
    }
    // Both bits are needed: a cell that is editable but hidden, or visible but read-only, is
    // refused.
    const BYTE state = cellState(recordOf(row, col), fieldOf(row, col));
    return (state & (TCS_EDITABLE | TCS_VISIBLE)) == (TCS_EDITABLE | TCS_VISIBLE);
}

// ------------------------------------------------------------ activation

GridCellControl* TableGrid::activate(int row, int col)
{
    if (row < 0 || col < 0) return nullptr;
    if (hasBuffer_) {
        const bool inside = (flags_ & TBL_TRANSPOSED) ? row < rows_.count() && col < recordCount_
                                                      : row < recordCount_ && col < cols_.count();
        if (!inside) return nullptr;
    }
    // Read before deactivate clears TBL_EDITING, because the grid's own TN_SETFOCUS below goes out
    // only when editing starts, not on a move between cells.
    const bool wasEditing = editing();
    if (row == curRow_ && col == curCol_) {
        // The cell stays the same, so nothing is stored and no record changes; just its value is
        // moved again.
        moveActiveValue(false, false);
    } else {
        if (!inputAccepted() || !deactivate()) return nullptr;
        // Asked after deactivate, so it sees the cell states as the TN_KILLFOCUS handlers left
        // them. On a refusal the old cell is no longer being edited but is still the current one.
        if (!canActivate(row, col)) return nullptr;
        // Within one record the coordinates can simply be set. With no current cell the old record
        // is -1, so the first activation goes through changeRecord.
        if (recordOf(row, col) != currentRecord()) {
            if (!changeRecord(row, col)) return nullptr;
        } else {
            curRow_ = row;
            curCol_ = col;
        }
    }
    placeControl();
    GridCellControl* c = activeControl();
    if (!c) return nullptr;
    if (!c->hasFocus())
        c->focus();
    else
        c->selectAll();
    // The parent hears of the grid first, under the grid's id, and then of the control under its
    // own id.
    if (!wasEditing) notify(TN_SETFOCUS, id_, reinterpret_cast<LPARAM>(window_));
    notify(TN_SETFOCUS, c->id(), reinterpret_cast<LPARAM>(window_));
    return c;
}

// Returns false when the old record could not be stored; curRow_ and curCol_ are then unchanged
// and its control has the focus again. On success the new position is set before TN_RECORDCHANGED,
// so a handler that asks for the current record gets the new one.
bool TableGrid::changeRecord(int row, int col)
{
    const LONG oldRecord = currentRecord();
    if (curRow_ >= 0 && curCol_ >= 0) loadActive();
    // The record being left is stored first; when the module refuses it
    // (a check failed) the grid stays on it, so its changes are kept.
    if (bound() && oldRecord >= 0 && editRow_ == oldRecord && !storeHeld(TE_STORE_CURRENT)) {
        if (curRow_ >= 0 && curCol_ >= 0) {
            placeControl();
            if (GridCellControl* c = activeControl()) c->focus();
        }
        return false;
    }
    curRow_ = row;
    curCol_ = col;
    notify(TN_RECORDCHANGED, id_, reinterpret_cast<LPARAM>(window_));
    if (bound()) {
        // A record still held (of another row) is stored, then the new one read.
        storeHeld(TE_STORE);
        // On a refusal the edit buffer holds no record and the control is
        // emptied when it is loaded.
        if (editRow_ < 0) loadBound(currentRecord(), editBuffer_, editRow_, TE_LOAD_EDIT);
    }
    // Shift with the left button is left out, since that click may be extending a range. keyDown
    // never sets the button bit, so Shift+Tab into another record still takes the selection along.
    if ((flags_ & TBL_MULTISEL) && selCount_ <= 1 &&
        !((keys_ & MK_SHIFT_KEY) && (keys_ & MK_LBUTTON_KEY))) {
        // Without a selection of several records the selection follows the
        // current record.
        selectionClick(currentRecord(), 0);
    }
    return true;
}

// Checks the typed text against the control's format, for edit controls in a cell being edited;
// other cases pass. Callers ask before deactivate, so a refused text leaves the user in the cell.
bool TableGrid::inputAccepted()
{
    GridCellControl* c = editing() ? activeControl() : nullptr;
    if (!c || c->classCode() != CC_EDIT) return true;
    return EditInputAccepted(window_, c->format(), c->typedText());
}

// Returns 1 when the cell was left or none was being edited, and 0 when a handler started editing
// again; activate and move then give up, so that the handler's choice of cell stands.
int TableGrid::deactivate()
{
    if (!editing() || curRow_ < 0 || curCol_ < 0) return 1;
    moveActiveValue(false, true);
    // Cleared before the notification, so that editing() being true further down can only come
    // from a handler.
    flags_ &= ~TBL_EDITING;
    GridCellControl* c = activeControl();
    if (c && enabled() && !(c->style() & WS_DISABLED)) notify(TN_KILLFOCUS, c->id(), c->handle());
    // Handlers of TN_KILLFOCUS have run by now; if the control reports a change of its own, its
    // value is moved once more, before the control is hidden.
    if (c && c->changedItself()) moveActiveValue(false, false, true);
    if (editing()) return 0;  // a handler activated a cell again
    if (c) {
        c->show(false);
        c->blur();
    }
    markDirty(curCol_, curCol_, curRow_, curRow_);
    return 1;
}

// ------------------------------------------------------------ navigation

LRESULT TableGrid::tabEnter(bool enter, bool backward)
{
    // Only a plain Enter can be kept by the control; Shift+Enter and Tab move on.
    if (enter && !backward && editing()) {
        GridCellControl* c = activeControl();
        if (c && c->classCode() == 5 && c->lookupTakesEnter()) return 1;
    }
    return move(enter, backward, true);
}

// Walks cell by cell from the current one until a cell can be activated, wrapping at line ends,
// and leaves the grid when it runs off either end. The bounds are read afresh at each step, so
// records added by a TN_PASTLAST handler are walked into at once.
LRESULT TableGrid::move(bool enter, bool backward, bool append)
{
    int row = curRow_, col = curCol_;
    if (row < 0) {
        // Without a current cell: before the first or after the last cell.
        row = backward ? lastRowBound() : 0;
        // These start values lie one step outside the grid. With 3 rows and 4 columns, backward
        // starts at (3, 0) and the first step gives (2, 3); forward starts at (0, -1) and gives
        // (0, 0).
        col = backward ? 0 : -1;
    }
    if (!inputAccepted() || !deactivate()) return 1;
    const bool normal = !(flags_ & TBL_TRANSPOSED);
    // At most every cell once, also when the parent adds records.
    for (long guard = 0; guard < 4L * (lastRowBound() + 2) * (lastColumnBound() + 2); ++guard) {
        if (!backward) {
            ++col;
            if (col >= lastColumnBound()) {
                col = 0;
                ++row;
                // The parent is asked at the end of the records, or at each new row with
                // TBS_NOTIFYROWCHANGE. A nonzero answer ends the walk here; on 0 it goes on and
                // may leave the grid.
                if (normal && append && (row >= recordCount_ || (style_ & TBS_NOTIFYROWCHANGE)) &&
                    notify(TN_PASTLAST, id_, reinterpret_cast<LPARAM>(window_)) != 0)
                    return 1;
            }
            if (row >= lastRowBound()) break;
        } else {
            --col;
            if (col < 0) {
                --row;
                col = lastColumnBound() - 1;
            }
            if (row < 0) break;
        }
        // Tab may stop at any cell that can be activated, Enter just at cells marked
        // TCS_ENTERSTOP. Without a buffer there are no marks, so Enter stops like Tab.
        const bool stop = !enter || !hasBuffer_ || (cellState(recordOf(row, col), fieldOf(row, col)) & TCS_ENTERSTOP);
        if (canActivate(row, col) && stop) {
            activate(row, col);
            return 1;
        }
    }
    leaveGrid(enter, backward);
    return 1;
}

void TableGrid::leaveGrid(bool enter, bool backward)
{
    // A held bound record must be stored before the focus goes. The event differs by whether the
    // held record is also the current one.
    if (bound() && editRow_ >= 0) {
        const LONG held = editRow_;
        if (!storeHeld(held == currentRecord() ? TE_STORE_CURRENT : TE_STORE)) {
            // The module refused the record: stay on it.
            if (curRow_ >= 0 && curCol_ >= 0) activate(curRow_, curCol_);
            return;
        }
    }
    // Forgotten so that the next focusIn enters from the first or last cell instead of returning
    // here.
    curRow_ = curCol_ = -1;
    // Enter looks for the next return stop with the direction in the low word and the grid's id in
    // the high word. Tab uses the dialog message, where wParam 1 means the previous control and
    // lParam 0 says wParam is no window handle.
    if (enter)
        post(TBM_NEXTRETURNSTOP, makeWParam(backward ? 1 : 0, id_), reinterpret_cast<LPARAM>(window_));
    else
        post(WM_NEXTDLGCTL, backward ? 1 : 0, 0);
}

LRESULT TableGrid::keyDown(UINT key, UINT keys)
{
    // Kept for the length of this call, because changeRecord reads keys_ deep inside a move; it is
    // reset at the end so later record changes from code do not see stale keys.
    keys_ = keys & (MK_SHIFT_KEY | MK_CONTROL_KEY);
    LRESULT result = 0;
    GridCellControl* active = editing() ? activeControl() : nullptr;
    // An open list gets Escape, Tab and Enter first; otherwise they would send TN_ESCAPE or move
    // away from the cell while the list is open.
    if (active && active->listDropped() && (key == VK_ESCAPE_KEY || key == VK_TAB_KEY || key == VK_RETURN_KEY)) {
        result = active->key(WM_KEYDOWN, key, 0);
    } else if (key == VK_ESCAPE_KEY) {
        notify(TN_ESCAPE, id_, reinterpret_cast<LPARAM>(window_));
        result = 1;
    } else if (key == VK_TAB_KEY || key == VK_RETURN_KEY) {
        result = tabEnter(key == VK_RETURN_KEY, (keys & MK_SHIFT_KEY) != 0);
    } else if (GridCellControl* c = editing() ? activeControl() : nullptr) {
        result = c->key(WM_KEYDOWN, key, 0);
    }
    keys_ = 0;
    return result;
}

LRESULT TableGrid::keyOther(UINT msg, WPARAM wParam, LPARAM lParam)
{
    GridCellControl* c = editing() ? activeControl() : nullptr;
    if (!c) return 0;
    // Memos take every key; a drop-down list its typed first letters.
    const int cls = c->classCode();
    return cls == 28 || (cls == CC_DROPLIST && msg == WM_CHAR) ? c->key(msg, wParam, lParam) : 0;
}

void TableGrid::focusIn(bool backward)
{
    if (!enabled()) return;
    if (curRow_ >= 0 && curCol_ >= 0) {
        activate(curRow_, curCol_);
        return;
    }
    // endEdit can leave a row without a column. Both are reset so that move starts outside the
    // grid and not in the middle of it.
    curRow_ = curCol_ = -1;
    // With append false, tabbing into a grid without records does not ask the parent for a new
    // one; if no cell can be activated, move passes the focus on.
    move(false, backward, false);
}

int TableGrid::endEdit(bool forgetColumn)
{
    GridCellControl* c = editing() ? activeControl() : nullptr;
    // While the control has the focus the edit goes on, and nothing is stored or forgotten.
    if (c && c->hasFocus()) return 1;
    deactivate();
    if (bound() && editRow_ >= 0) {
        // The record is stored, and the edit buffer keeps it.
        const LONG held = editRow_;
        // Copied before the event is raised, so the handler finds the edited values in the
        // record's own data. The item data goes by pointer and is written back only if the event
        // is accepted.
        _CopyRecData(GetRecordData(boundRecord_), editBuffer_.data(), boundRecord_);
        DWORD data = 0;
        getItemData(held, data);
        if (raise(held == currentRecord() ? TE_STORE_CURRENT : TE_STORE, held, &data)) setItemData(held, data);
    }
    // The row is kept, so activateCurrent comes back to the same row at column 0.
    if (forgetColumn) curCol_ = -1;
    return 1;
}

int TableGrid::activateCurrent()
{
    if (enabled()) activate(std::max(curRow_, 0), std::max(curCol_, 0));
    return 1;
}

// Sets the record half of the current cell and leaves the field half alone. It stores nothing,
// loads nothing and sends no notification, unlike activate; a record out of range gives -1 and
// changes nothing.
LONG TableGrid::setCurrentRecord(LONG record, bool makeCurrent)
{
    if (record < 0 || record >= recordCount_) return -1;
    if (makeCurrent) ((flags_ & TBL_TRANSPOSED) ? curCol_ : curRow_) = static_cast<int>(record);
    return record;
}

LONG TableGrid::setCurSel(LONG record)
{
    if (setCurrentRecord(record, true) < 0) return -1;
    scrollIntoView();
    // The current cell and possibly the scroll position have changed, so an open control needs its
    // rectangle afresh.
    if (editing())
        if (GridCellControl* c = activeControl()) c->place(controlRect());
    return record;
}

GridCellControl* TableGrid::setItemFocus(LONG record, int field)
{
    const int i = fieldIndex(field);
    if (i < 0) return nullptr;
    return (flags_ & TBL_TRANSPOSED) ? activate(i, static_cast<int>(record)) : activate(static_cast<int>(record), i);
}

bool TableGrid::getFocus(LONG* record, int* fieldId) const
{
    if (curRow_ < 0 || curCol_ < 0) return false;
    if (record) *record = currentRecord();
    if (fieldId) {
        const int f = currentField();
        *fieldId = f < fieldCount_ ? static_cast<int>(fields_[static_cast<std::size_t>(f)].info.fieldId) : 0;
    }
    return true;
}

// Field titles sit on the columns, or on the rows when transposed. Case is ignored and the first
// match decides: if its cell cannot be activated the result is false, without trying later titles.
bool TableGrid::selectControlByTitle(LONG record, std::string_view title)
{
    const GridLines& lines = (flags_ & TBL_TRANSPOSED) ? rows_ : cols_;
    for (int f = 0; f < fieldCount_ && f < lines.count(); ++f) {
        const auto& t = lines.at(f).title;
        if (t && compareNoCase(*t, title) == 0)
            return setItemFocus(record, static_cast<int>(fields_[static_cast<std::size_t>(f)].info.fieldId)) != nullptr;
    }
    return false;
}

// ----------------------------------------------------------------- mouse

void TableGrid::lButtonDown(int x, int y, UINT keys)
{
    // The parent hears of the click before the grid acts on it. The position is packed with x in
    // the low word: x 10, y 5 gives 0x0005000A.
    if (sendToParent)
        sendToParent(gwm::PARENTNOTIFY, wm::LButtonDown,
                     static_cast<LPARAM>((x & 0xFFFF) | (static_cast<DWORD>(y & 0xFFFF) << 16)));
    keys_ = keys | MK_LBUTTON_KEY;
    int row = -1, col = -1;
    hitTest(x, y, row, col);
    if (row >= 0 && col >= 0 && canActivate(row, col)) {
        if (editing()) {
            activate(row, col);
        } else if (deactivate()) {
            // The grid is not being edited yet, so the cell is only noted and the focus asked for;
            // lParam 1 says that wParam is a window handle. focusIn then finds the noted cell and
            // activates it.
            curRow_ = row;
            curCol_ = col;
            post(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(window_), 1);
        }
        // A Shift click on a cell leaves the selection alone; ranges are made on the row titles,
        // where col is negative.
        if ((flags_ & TBL_MULTISEL) && !(keys & MK_SHIFT_KEY)) selectionClick(recordOf(row, col), keys);
    } else if ((flags_ & TBL_MULTISEL) && col < 0 && row >= 0) {
        selectionClick(row, keys);
    }
    keys_ = 0;
}

void TableGrid::doubleClick() { notify(TN_DOUBLECLICK, id_, reinterpret_cast<LPARAM>(window_)); }

bool TableGrid::crossCursorAt(int x, int y) const
{
    int row = -1, col = -1;
    return hitTest(x, y, row, col) && col >= 0 && canActivate(row, col);
}

// ------------------------------------------------------------- selection

bool TableGrid::isSelected(LONG record) const { return record >= 0 && record < recordCount_ && (rowStyle(record) & TRS_SELECTED); }

// Returns 0 only for a missing buffer or a record out of range; a record already in the wanted
// state gives 1.
int TableGrid::setSel(LONG record, bool select, bool redraw)
{
    if (!hasBuffer_ || record < 0 || record >= recordCount_) return 0;
    BYTE* at = recordPtr(record) + tailOffset() + TAIL_STYLE;
    const WORD old = readWord(at);
    const WORD now = select ? static_cast<WORD>(old | TRS_SELECTED) : static_cast<WORD>(old & ~TRS_SELECTED);
    // selCount_ must move only on a real change, or selecting a record twice would count it twice.
    if (now == old) return 1;
    writeWord(at, now);
    selCount_ += select ? 1 : -1;
    if (redraw && onInvalidate) onInvalidate();
    return 1;
}

// Rebuilds the count from the style bits in the records, which are the real store of the
// selection.
void TableGrid::countSelection()
{
    selCount_ = 0;
    for (LONG r = 0; r < recordCount_; ++r)
        if (rowStyle(r) & TRS_SELECTED) ++selCount_;
}

void TableGrid::selectionClick(LONG record, UINT keys)
{
    if (!hasBuffer_ || record < 0 || record >= recordCount_) return;
    // Without Ctrl the old selection goes first. Ctrl with Shift therefore adds a range to what is
    // already selected.
    if (!(keys & MK_CONTROL_KEY)) {
        for (LONG r = 0; r < recordCount_; ++r) setSel(r, false, false);
        selCount_ = 0;
    }
    // Shift keeps the anchor. After a click on 3, Shift on 6 selects 3 to 6, and Shift on 1 then
    // selects 1 to 3.
    if (!(keys & MK_SHIFT_KEY)) selAnchor_ = record;
    if (keys & MK_SHIFT_KEY) {
        if (selAnchor_ < 0) selAnchor_ = record;
        selEnd_ = std::min(record, recordCount_ - 1);
        for (LONG r = std::min(selAnchor_, selEnd_); r <= std::max(selAnchor_, selEnd_); ++r) setSel(r, true, false);
    } else if (keys & MK_CONTROL_KEY) {
        setSel(record, !isSelected(record), false);
        selEnd_ = record;
    } else {
        setSel(record, true, false);
        selEnd_ = record;
    }
    countSelection();
    if (onInvalidate) onInvalidate();
}

LONG TableGrid::selCount() const { return (flags_ & TBL_MULTISEL) ? selCount_ : 1; }

// Fills out with up to n selected records in ascending order and returns how many were written;
// further ones are dropped. Without TBL_MULTISEL the current record is the selection.
int TableGrid::getSel(int n, LONG* out) const
{
    if (!out || n <= 0) return 0;
    if (!(flags_ & TBL_MULTISEL)) {
        if (currentRecord() < 0) return 0;
        out[0] = currentRecord();
        return 1;
    }
    int written = 0;
    for (LONG r = 0; r < recordCount_ && written < n; ++r)
        if (isSelected(r)) out[written++] = r;
    return written;
}

// ---------------------------------------------------------------- titles

int TableGrid::setTitle(int index, bool column, const char* text)
{
    GridLines& lines = column ? cols_ : rows_;
    if (index < 0 || index >= lines.count()) return 1;
    // A null text removes the title, while an empty string is kept as a title; getTitle tells the
    // two apart.
    if (text)
        lines.at(index).title = std::string(text);
    else
        lines.at(index).title.reset();
    if (column)
        buildHeader();
    else
        markAllDirty();
    if (onInvalidate) onInvalidate();
    return 1;
}

int TableGrid::getTitle(int index, bool column, std::string& out) const
{
    const GridLines& lines = column ? cols_ : rows_;
    if (index < 0 || index >= lines.count()) return 1;
    // 0 is kept for a line that exists but has no title; an index out of range returns 1 and
    // leaves out untouched.
    if (!lines.at(index).title) return 0;
    out = *lines.at(index).title;
    return 1;
}

int TableGrid::getItemInfo(int field, LONG* width, int* state, std::string* title, int* type, GridBitmap* filled,
                           GridBitmap* empty) const
{
    // Field -1 stands for the row title column, which has a width and nothing else to report.
    if (field == -1) {
        if (width) *width = rowTitleWidth_;
        return 1;
    }
    const int i = fieldIndex(field);
    if (i < 0) return 0;
    const Field& f = fields_[static_cast<std::size_t>(i)];
    const bool transposed = flags_ & TBL_TRANSPOSED;
    const GridLines& lines = transposed ? rows_ : cols_;
    if (width) *width = i < lines.count() ? lines.at(i).size : 0;
    // Index recordCount_ is one past the last record; the state bytes there are the ones
    // setItemInfo writes. The signed cast turns a byte of 0xFF into -1.
    if (state) *state = static_cast<signed char>(cellState(recordCount_, i));
    if (title) {
        title->clear();
        if (i < lines.count() && lines.at(i).title) *title = *lines.at(i).title;
    }
    if (type) *type = static_cast<int>(f.info.type);
    if (filled) *filled = f.info.filledBitmap;
    if (empty) *empty = f.info.emptyBitmap;
    return 1;
}

// A null pointer leaves that property as it is, so a title can be replaced here but not removed.
// The grid is sized again at the end, since a width may have changed.
int TableGrid::setItemInfo(int field, const LONG* width, const int* state, const char* title, const int* type,
                           const GridBitmap* filled, const GridBitmap* empty)
{
    const int i = fieldIndex(field);
    if (i < 0) return 0;
    Field& f = fields_[static_cast<std::size_t>(i)];
    const bool transposed = flags_ & TBL_TRANSPOSED;
    GridLines& lines = transposed ? rows_ : cols_;
    if (width && i < lines.count()) lines.at(i).size = *width;
    // Needs room in the buffer for one record beyond recordCount_; the states of existing records
    // are not touched.
    if (state && hasBuffer_) recordPtr(recordCount_)[tailOffset() + TAIL_STATES + static_cast<std::size_t>(i)] = static_cast<BYTE>(*state);
    if (title) setTitle(i, !transposed, title);
    if (type) f.info.type = static_cast<DWORD>(*type);
    if (filled) f.info.filledBitmap = *filled;
    if (empty) f.info.emptyBitmap = *empty;
    reSize(true);
    return 1;
}

int TableGrid::setItemBitmap(int fieldId, GridBitmap filled, GridBitmap empty)
{
    const int i = fieldIndex(fieldId);
    if (i < 0) return 0;
    fields_[static_cast<std::size_t>(i)].info.filledBitmap = filled;
    fields_[static_cast<std::size_t>(i)].info.emptyBitmap = empty;
    markAllDirty();
    return 1;
}

// The array needs n + 1 entries: the row title width comes first and the columns follow, so n = 2
// fills widths[0] to widths[2].
int TableGrid::getColWidth(LONG* widths, int n) const
{
    if (!widths || n <= 0 || n > cols_.count()) return 0;
    widths[0] = rowTitleWidth_;
    for (int c = 0; c < n; ++c) widths[c + 1] = cols_.at(c).size;
    return 1;
}

// -------------------------------------------------------------- tooltips

void TableGrid::convertAmounts(int from, int to)
{
    if (from == to) return;
    // The amounts are changed in place, so toolTipAt returns converted values from here on.
    for (auto& [key, amount] : amounts_) amount.DoConvert(from, to);
}

void TableGrid::addTool(HWND window)
{
    // Removing first keeps a window from being listed twice.
    removeTool(window);
    if (window) tools_.push_back(window);
}

void TableGrid::removeTool(HWND window) { std::erase(tools_, window); }

// Created on the first call that asks for it; with create false the result may be null. The grid
// keeps ownership of the object.
CTableCurInfo* TableGrid::curInfo(bool create)
{
    if (!curInfo_ && create) curInfo_ = std::make_unique<CTableCurInfo>();
    return curInfo_.get();
}

bool TableGrid::toolTipAt(int x, int y, Currency& amount, int& currencyIndex) const
{
    int row = -1, col = -1;
    if (!hitTest(x, y, row, col) || col < 0) return false;
    // The key holds the row in the high word and the column in the low word: row 2, column 3 is
    // 0x00020003.
    const auto it = amounts_.find(static_cast<DWORD>(row) << 16 | static_cast<DWORD>(col & 0xFFFF));
    if (it == amounts_.end()) return false;
    amount = it->second;
    // -1 means that no currency information exists at all; otherwise an unlisted cell gets the
    // default of CTableCurInfo.
    currencyIndex = curInfo_ ? curInfo_->GetCellCurIdx(row, col) : -1;
    return true;
}

// Replaces the field's menu; a menu without items just removes it. Field id 0 holds the menu for
// the whole grid.
void TableGrid::setContextMenu(DWORD fieldId, Menu menu)
{
    const auto same = [fieldId](const auto& entry) { return entry.first == fieldId; };
    contextMenus_.erase(std::remove_if(contextMenus_.begin(), contextMenus_.end(), same), contextMenus_.end());
    if (!menu.items.empty()) contextMenus_.emplace_back(fieldId, std::move(menu));
}

// A field's own menu wins wherever it stands in the list, and the one under id 0 is the fallback,
// or null if there is none. The pointer refers into contextMenus_, so do not keep it across
// setContextMenu.
const Menu* TableGrid::contextMenu(int field) const
{
    const int index = fieldIndex(field);
    const DWORD id = index >= 0 ? fields_[static_cast<std::size_t>(index)].info.fieldId : 0;
    const Menu* grid = nullptr;
    for (const auto& [fieldId, menu] : contextMenus_) {
        if (index >= 0 && fieldId == id) return &menu;
        if (fieldId == 0) grid = &menu;
    }
    return grid;
}

}  // namespace qvx

// ------------------------------------------------------------ CTableCurInfo

CTableCurInfo::~CTableCurInfo()
{
    for (Entry* e = m_first; e;) {
        // The link must be read before the entry is deleted.
        Entry* next = e->next;
        delete e;
        e = next;
    }
}

void CTableCurInfo::SetCellCurIdx(int row, int column, int index)
{
    // An existing entry is overwritten, so a cell has at most one entry and the lookup can stop at
    // the first match.
    for (Entry* e = m_first; e; e = e->next)
        if (e->row == row && e->column == column) {
            e->index = index;
            return;
        }
    Entry* e = new Entry{row, column, index, m_last, nullptr};
    // In an empty list the new entry becomes the first as well as the last.
    if (m_last)
        m_last->next = e;
    else
        m_first = e;
    m_last = e;
}

int CTableCurInfo::GetCellCurIdx(int row, int column) const
{
    for (const Entry* e = m_first; e; e = e->next)
        if (e->row == row && e->column == column) return e->index;
    return m_default;
}
