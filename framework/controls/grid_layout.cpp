// Layout of the grid: sizes of rows and columns, stretching, the header,
// scroll bars, hit tests, scrolling and the place of the cell control.
#include <algorithm>
#include <cstdlib>

#include "controls/grid.h"

namespace qvx {

namespace {

// The wheel distance not yet turned into lines, shared by all grids.
int g_wheelRest = 0;

}  // namespace

// ----------------------------------------------------------------- sizes

int TableGrid::clientWidth() const { return std::max(0, width_ - ((style_ & WS_VSCROLL) ? scrollBar_ : 0)); }

// The scroll bar strip is taken off by the window style bit, not by the layout flag TBL_HSCROLL or
// by whether the bar is enabled. Windows smaller than the bar give 0, which makes reSize return
// before it lays anything out.
int TableGrid::clientHeight() const { return std::max(0, height_ - ((style_ & TBS_HSCROLL) ? scrollBar_ : 0)); }

// Cells begin after the row titles and, with multiple selection, a further strip of 16 pixels.
// Layout, painting positions and hitTest must share this origin, or clicks would land beside the
// cells.
int TableGrid::dataLeft() const { return std::max(rowTitleWidth_, 0) + ((flags_ & TBL_MULTISEL) ? 16 : 0); }

int TableGrid::dataHeight() const { return std::max(0, clientHeight() - titleHeight_); }

int TableGrid::screenRows() const
{
    // Row entries decide the count in a transposed grid or when rows_ has entries; otherwise a
    // screen row stands for a record.
    if ((flags_ & TBL_TRANSPOSED) || rows_.count() > 0) return rows_.count();
    return recordCount_;
}

int TableGrid::screenColumns() const
{
    if (flags_ & TBL_TRANSPOSED) return hasBuffer_ ? recordCount_ : cols_.count();
    return cols_.count();
}

// A column without an entry of its own takes the size of entry 0. This is also read when cols_ has
// a count of 0, as in a transposed grid whose columns are records, so entry 0 must exist even
// then.
int TableGrid::columnWidth(int col) const { return cols_.at(col < cols_.count() ? col : 0).size; }

int TableGrid::rowEntryHeight(int row) const
{
    const bool fixed = (flags_ & TBL_TRANSPOSED) || rows_.count() > 0;
    return rows_.at(fixed && row < rows_.count() ? row : 0).size;
}

int TableGrid::rowLines(int row) const
{
    // The extra-line count is signed, and a negative one counts as none: a count of 2 gives 3
    // lines, a count of -1 gives 1. Transposed grids and rows past the last record stay at one
    // line.
    if ((flags_ & TBL_TRANSPOSED) || !hasBuffer_ || row >= recordCount_) return 1;
    return 1 + std::max(0, extraLines(row));
}

// Adds columns up to and including the first one flagged TLF_BREAK, so for a grid with several
// lines per record this is the width of the first line, not the sum of all columns.
int TableGrid::lineWidth() const
{
    int width = dataLeft();
    for (int c = 0; c < cols_.count(); ++c) {
        width += cols_.at(c).size;
        if (cols_.at(c).flags & TLF_BREAK) break;
    }
    return width;
}

bool TableGrid::lineBreakAt(LONG record, int field) const
{
    // The state bit on a field means that the break comes before that field. Field 0 is excluded
    // because it starts the first line anyway.
    return !(flags_ & TBL_TRANSPOSED) && (flags_ & TBL_VARHEIGHT) && field > 0 && record >= 0 &&
           record < recordCount_ && (cellState(record, field) & TCS_LINEBREAK);
}

// ---------------------------------------------------------------- layout

int TableGrid::reSize(bool keepWidth)
{
    if (!hasBuffer_) return 0;
    if (clientWidth() <= 0 || clientHeight() <= 0) return 0;
    // The horizontal pass must come first: it may change width_ through resizeWindow, and
    // layoutVertical passes width_ on when it sets the height.
    layoutHorizontal(keepWidth);
    layoutVertical();
    if (editing()) {
        // If the grid has shrunk below the current cell, the control is closed there and
        // activation moves to the nearest remaining cell: with current row 7 and only 5 rows left,
        // row becomes min(7, 4) = 4. Otherwise the open control is merely placed again.
        const int row = std::min(curRow_, screenRows() - 1);
        const int col = std::min(curCol_, screenColumns() - 1);
        if (row == curRow_ && col == curCol_) {
            if (GridCellControl* c = activeControl()) {
                c->place(controlRect());
                c->show(true);
            }
        } else {
            deactivate();
            curRow_ = row;
            activate(row, col);
        }
    }
    placeHeader();
    markAllDirty();
    return 1;
}

void TableGrid::setWindowSize(int width, int height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // The new size is stored without calling onResize, since it comes from outside. The header is
    // built once more afterwards because reSize returns early without a buffer, and
    // layoutHorizontal skips buildHeader for a grid with TBL_HSCROLL.
    reSize(false);
    buildHeader();
}

void TableGrid::resizeWindow(int width, int height)
{
    // An unchanged size ends here, so a layout that comes to the same result again does not call
    // onResize. The members are set before the callback, which may therefore read the new size
    // from the grid.
    if (width == width_ && height == height_) return;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    if (onResize) onResize(width_, height_);
}

void TableGrid::layoutHorizontal(bool keepWidth)
{
    const int clientW = clientWidth();
    if (flags_ & TBL_HSCROLL) {
        const int total = screenColumns();
        // Counts from column 0, whatever the scroll position, and drops a column that is cut at
        // the right edge; one ending exactly at the edge still fits. With dataLeft 0, a client
        // width of 250 and five columns of 100, x reaches 300 at the third column, so counted is
        // 3, fit is 2 and notFit is 3.
        int x = dataLeft(), counted = 0;
        bool cut = false;
        for (int c = 0; c < total && x < clientW; ++c) {
            ++counted;
            x += columnWidth(c);
            if (x > clientW) {
                cut = true;
                break;
            }
        }
        const int fit = counted - (cut ? 1 : 0);
        if (fit < total) {
            const int notFit = total - fit;
            hScroll_.min = 0;
            hScroll_.max = notFit;
            // With fit 2 and notFit 3 the page is 2 and the position may run from 0 to 3. The
            // clamp pulls in an old position that a wider window or fewer columns have made too
            // large.
            hScroll_.page = std::min(fit, notFit);
            hScroll_.limit = notFit;
            hScroll_.pos = std::clamp(hScroll_.pos, 0, notFit);
            hScroll_.enabled = true;
        } else {
            hScroll_.min = 0;
            hScroll_.max = fit;
            hScroll_.page = fit;
            hScroll_.limit = 0;
            hScroll_.pos = 0;
            hScroll_.enabled = false;
        }
        return;
    }
    if (keepWidth) return;
    const int lineW = lineWidth();
    if (cols_.count() > 0 && lineW != clientW) {
        // The difference is measured on the first line alone but applied to the stretch column of
        // later lines too. With a client width of 300 and a first line of 260, diff is 40 and a
        // stretch column of 50 becomes 90. A negative diff can shrink a column no further than 0.
        const int diff = clientW - lineW;
        int firstLineEnd = cols_.count() - 1;
        bool stretch = false;
        for (int c = 0; c < cols_.count(); ++c) {
            // The search stops at the first break, so a stretch column that stands only on a later
            // line does not switch stretching on.
            stretch = stretch || (cols_.at(c).flags & TLF_STRETCH);
            if (cols_.at(c).flags & TLF_BREAK) {
                firstLineEnd = c;
                break;
            }
        }
        if (stretch) {
            // Every line's first stretch column takes up the difference.
            bool done = false;
            for (int c = 0; c < cols_.count(); ++c) {
                TableLineInfo& col = cols_.at(c);
                if (!done && (col.flags & TLF_STRETCH)) {
                    col.size = std::max(0, static_cast<int>(col.size) + diff);
                    done = true;
                }
                if (col.flags & TLF_BREAK) done = false;
            }
        } else if (style_ & WS_VSCROLL) {
            // The last shown column: one hidden by width 0 stays hidden.
            int shown = firstLineEnd;
            while (shown > 0 && cols_.at(shown).size == 0) --shown;
            TableLineInfo& last = cols_.at(shown);
            last.size = std::max(0, static_cast<int>(last.size) + diff);
        } else {
            // With neither a stretch column nor a vertical scroll bar the columns keep their
            // widths and the window takes the width of the line instead.
            resizeWindow(lineW, height_);
        }
    }
    buildHeader();
}

void TableGrid::layoutVertical()
{
    const int rows = screenRows();
    if (flags_ & TBL_VSCROLL) {
        const int avail = dataHeight();
        int y = 0, fit = 0;
        for (int r = 0; r < rows; ++r) {
            // Rows are counted from row 0, not from the scroll position, and a row that fits only
            // in part is left out. Ten rows of 20 in a height of 90 give fit 4, page 4 and limit
            // 6.
            const int h = (flags_ & TBL_VARHEIGHT) ? rowHeight(r) : rowEntryHeight(r);
            if (y + h > avail) break;
            y += h;
            ++fit;
        }
        vScroll_.min = 0;
        vScroll_.max = std::max(0, rows - 1);
        vScroll_.page = std::max(1, fit);
        vScroll_.limit = std::max(0, rows - vScroll_.page);
        vScroll_.pos = std::clamp(vScroll_.pos, 0, vScroll_.limit);
        vScroll_.enabled = rows > vScroll_.page;
        return;
    }
    // Without vertical scrolling the window is made as high as its contents. The bar height is
    // added because clientHeight takes it off again.
    int height = titleHeight_;
    for (int r = 0; r < rows; ++r) height += rowHeight(r);
    resizeWindow(width_, height + ((style_ & TBS_HSCROLL) ? scrollBar_ : 0));
}

bool TableGrid::alignWith(const std::vector<GridRect>& others)
{
    if (rows_.count() == 0) return false;
    const GridRect me = windowRect();
    int growW = 0, growH = 0;
    for (const GridRect& o : others) {
        // The list may contain this grid's own rectangle, which is skipped. A neighbour counts
        // when it lies beside or below with a gap of 1 or 2 pixels and overlaps in the other
        // direction: if this grid ends at 200 and the neighbour starts at 202, the last column and
        // the window both grow by 2.
        if (o == me) continue;
        const bool overlapV = o.top < me.bottom && o.bottom > me.top;
        const bool overlapH = o.left < me.right && o.right > me.left;
        const int right = o.left - me.right;
        const int below = o.top - me.bottom;
        if (overlapV && right > 0 && right < 3 && cols_.count() > 0) {
            cols_.at(cols_.count() - 1).size += right;
            growW += right;
        }
        if (overlapH && below > 0 && below < 3) {
            rows_.at(rows_.count() - 1).size += below;
            growH += below;
        }
    }
    if (!growW && !growH) return false;
    resizeWindow(width_ + growW, height_ + growH);
    reSize(false);
    return true;
}

void TableGrid::setVisible(bool visible)
{
    style_ = visible ? (style_ | WS_VISIBLE) : (style_ & ~WS_VISIBLE);
    if (visible) markAllDirty();
}

// ---------------------------------------------------------------- header

void TableGrid::buildHeader()
{
    if (titleHeight_ == 0) {
        header_.reset();
        return;
    }
    if (!header_) header_ = std::make_unique<HeaderControl>(nullptr, nullptr, [this](std::string_view t) {
        return measure(t, false);
    });
    while (header_->itemCount() > 0) header_->deleteItem(header_->itemCount() - 1);
    // The item data holds the index of the group's first column, by which a header item can be
    // traced back to its columns.
    auto addGroup = [this](int width, int first) {
        HeaderItem item;
        item.mask = HDI_WIDTH_MASK | HDI_FORMAT_MASK | HDI_LPARAM_MASK;
        item.width = width;
        item.format = HDF_OWNERDRAW_ITEM;
        item.data = first;
        header_->insertItem(header_->itemCount(), item);
    };
    // Columns up to a TLF_SEPARATOR share one header item. Widths 50, 30 and 70 with the separator
    // on the second give an item of 80 for column 0 and an item of 70 for column 2.
    int width = 0, first = 0;
    for (int c = 0; c < cols_.count(); ++c) {
        width += cols_.at(c).size;
        if (cols_.at(c).flags & TLF_SEPARATOR) {
            addGroup(width, first);
            width = 0;
            first = c + 1;
        }
    }
    if (first < cols_.count()) addGroup(width, first);
    if (flags_ & TBL_VSCROLL) {
        HeaderItem spare;
        spare.mask = HDI_WIDTH_MASK;
        spare.width = clientWidth();
        spare.data = -1;
        header_->insertItem(header_->itemCount(), spare);
    }
    placeHeader();
    header_->visible = true;
}

void TableGrid::placeHeader()
{
    if (!header_) return;
    // The header is shifted left by the widths of the columns scrolled away, so that its items
    // stay above their columns: dataLeft 16 and two hidden columns of 40 and 60 give x = -84.
    int x = dataLeft();
    if (flags_ & TBL_HSCROLL)
        for (int c = 0; c < hScroll_.pos && c < cols_.count(); ++c) x -= cols_.at(c).size;
    header_->rect = {x, 0, clientWidth(), titleHeight_};
}

// ------------------------------------------------------------- geometry

bool TableGrid::cellGeometry(int row, int col, GridRect& rect) const
{
    // Tests only the lower bounds and the visible area, not the row and column counts; cellRect
    // adds those. False also means that the row is scrolled off the top or starts below the client
    // area.
    if (row < 0 || col < 0 || row < vScroll_.pos) return false;
    int y = titleHeight_;
    for (int r = vScroll_.pos; r < row; ++r) {
        y += rowHeight(r);
        if (y >= clientHeight()) return false;
    }
    const int entry = rowEntryHeight(row);
    int x = dataLeft(), line = 0;
    if (!(flags_ & TBL_TRANSPOSED) && (flags_ & TBL_VARHEIGHT) && row < recordCount_) {
        for (int f = 0; f < col; ++f) {
            x += columnWidth(f);
            if (lineBreakAt(row, f + 1)) x = dataLeft(), ++line;
        }
    } else {
        const int first = (flags_ & TBL_HSCROLL) ? hScroll_.pos : 0;
        if (col < first) return false;
        for (int c = first; c < col; ++c) x += columnWidth(c);
    }
    rect = {x, y + line * entry, x + columnWidth(col), y + (line + 1) * entry};
    return true;
}

bool TableGrid::cellRect(int row, int col, GridRect& rect) const
{
    if (row >= screenRows() || col >= screenColumns()) return false;
    return cellGeometry(row, col, rect);
}

bool TableGrid::hitTest(int x, int y, int& row, int& col, GridRect* rect) const
{
    row = col = -1;
    if (x < 0 || y < 0 || x >= clientWidth() || y >= clientHeight() || y < titleHeight_) return false;
    int top = titleHeight_, line = 0;
    for (int r = vScroll_.pos; r < screenRows() && top < clientHeight(); ++r) {
        const int h = rowHeight(r);
        if (y < top + h) {
            row = r;
            line = (y - top) / std::max(1, rowEntryHeight(r));
            break;
        }
        top += h;
    }
    if (row < 0) return false;
    if (x < dataLeft()) {
        // A hit left of the cells is reported as true with a row but col -1, and rect is not
        // filled. Callers must look at col before they use it as a cell.
        if (flags_ & TBL_MULTISEL) return true;
        row = -1;
        return false;
    }
    if (!(flags_ & TBL_TRANSPOSED) && (flags_ & TBL_VARHEIGHT) && row < recordCount_) {
        int left = dataLeft(), l = 0;
        for (int f = 0; f < screenColumns(); ++f) {
            if (lineBreakAt(row, f)) left = dataLeft(), ++l;
            // Fields on different lines cover the same x range, so the line has to match as well
            // as x.
            if (l == line && x >= left && x < left + columnWidth(f)) {
                col = f;
                break;
            }
            left += columnWidth(f);
        }
    } else {
        int left = dataLeft();
        for (int c = (flags_ & TBL_HSCROLL) ? hScroll_.pos : 0; c < screenColumns(); ++c) {
            if (x < left + columnWidth(c)) {
                col = c;
                break;
            }
            left += columnWidth(c);
        }
    }
    if (col < 0) {
        row = -1;
        return false;
    }
    if (rect) cellGeometry(row, col, *rect);
    return true;
}

void TableGrid::visibleRows(int& first, int& last) const
{
    // Only rows that fit completely count. If not even the first one fits, last stays at first - 1
    // and the range is empty.
    first = vScroll_.pos;
    last = first - 1;
    int y = 0;
    for (int r = first; r < screenRows(); ++r) {
        y += rowHeight(r);
        if (y > dataHeight()) break;
        last = r;
    }
}

// -------------------------------------------------------------- scrolling

int TableGrid::pageLines(bool vertical) const
{
    if (vertical) {
        const int entry = (flags_ & TBL_TRANSPOSED) ? rowEntryHeight(vScroll_.pos) : rows_.at(0).size;
        // A page is at least one step, so that paging still moves when a single row is higher than
        // the data area.
        return std::max(1, dataHeight() / std::max(1, entry));
    }
    int x = dataLeft(), n = 0;
    for (int c = hScroll_.pos; c < screenColumns(); ++c) {
        x += columnWidth(c);
        if (x > clientWidth()) break;
        ++n;
    }
    return std::max(1, n);
}

int TableGrid::scroll(bool vertical, int code, int position)
{
    GridScrollBar& bar = vertical ? vScroll_ : hScroll_;
    int pos = bar.pos;
    switch (code) {
    case SB_LINEUP_CODE: --pos; break;
    case SB_LINEDOWN_CODE: ++pos; break;
    case SB_PAGEUP_CODE: pos -= pageLines(vertical); break;
    case SB_PAGEDOWN_CODE: pos += pageLines(vertical); break;
    case SB_THUMBTRACK_CODE: pos = position; break;
    case SB_TOP_CODE: pos = bar.min; break;
    case SB_BOTTOM_CODE: pos = bar.limit; break;
    default: break;
    }
    // The upper bound is kept at or above the lower one because std::clamp requires ordered
    // bounds.
    pos = std::clamp(pos, bar.min, std::max(bar.min, bar.limit));
    if (pos == bar.pos) return pos;
    bar.pos = pos;
    markAllDirty();
    placeHeader();
    if (curRow_ < 0 || curCol_ < 0)
        deactivate();
    else if (vertical)
        followEditIntoView();
    return pos;
}

void TableGrid::followEditIntoView()
{
    // A grid without an active cell control keeps its current cell: a
    // scroll must not take the focus from another control.
    if (!editing()) return;
    int first = 0, last = 0;
    visibleRows(first, last);
    // The cell being edited is still completely visible, so its control just moves along with it.
    if (curRow_ >= first && curRow_ <= last) {
        if (GridCellControl* c = activeControl()) c->place(controlRect());
        return;
    }
    // When the row left at the top, the search runs downward from the first visible row; when it
    // left at the bottom, it runs upward from the last. Editing thus continues in the nearest row
    // whose cell in this column can be activated, or ends if there is none.
    if (curRow_ < first) {
        for (int r = first; r <= last; ++r)
            if (canActivate(r, curCol_)) {
                activate(r, curCol_);
                return;
            }
    } else {
        for (int r = last; r >= first; --r)
            if (canActivate(r, curCol_)) {
                activate(r, curCol_);
                return;
            }
    }
    deactivate();
}

void TableGrid::wheel(int delta)
{
    // Small movements add up until they reach 120: three deltas of 50 give 150, which scrolls once
    // and leaves 30. The remainder keeps its sign, so -150 leaves -30. A negative wheelLines
    // scrolls by pages.
    g_wheelRest += delta;
    if (std::abs(g_wheelRest) < 120) return;
    const bool forward = g_wheelRest > 0;
    g_wheelRest %= 120;
    if (wheelLines < 0) {
        scroll(true, forward ? SB_PAGEUP_CODE : SB_PAGEDOWN_CODE);
        return;
    }
    for (int i = 0; i < wheelLines; ++i) scroll(true, forward ? SB_LINEUP_CODE : SB_LINEDOWN_CODE);
}

void TableGrid::scrollIntoView()
{
    bool changed = false;
    if (curRow_ >= 0) {
        if (curRow_ < vScroll_.pos) {
            vScroll_.pos = curRow_;
            changed = true;
        } else if (flags_ & TBL_VSCROLL) {
            int first = 0, last = 0;
            visibleRows(first, last);
            if (curRow_ > last) {
                // Starts with the current row and adds rows above it while they fit, which makes
                // it the last complete row. With rows of 20, a height of 90 and current row 9,
                // used grows to 80 and pos ends at 6.
                int pos = curRow_, used = rowHeight(curRow_);
                while (pos > 0 && used + rowHeight(pos - 1) <= dataHeight()) used += rowHeight(--pos);
                vScroll_.pos = pos;
                changed = true;
            }
        }
    }
    // Records of several lines are excluded because cellGeometry places their fields from dataLeft
    // and ignores the horizontal position.
    if (curCol_ >= 0 && (flags_ & TBL_HSCROLL) && !(flags_ & TBL_VARHEIGHT)) {
        if (curCol_ < hScroll_.pos) {
            hScroll_.pos = curCol_;
            changed = true;
        } else {
            int right = dataLeft();
            for (int c = hScroll_.pos; c <= curCol_; ++c) right += columnWidth(c);
            if (right > clientWidth()) {
                int pos = curCol_, used = dataLeft() + columnWidth(curCol_);
                while (pos > 0 && used + columnWidth(pos - 1) <= clientWidth()) used += columnWidth(--pos);
                hScroll_.pos = pos;
                changed = true;
            }
        }
    }
    if (!changed) return;
    // The limits must not lie below the new positions, or the next scroll call would clamp them
    // back.
    vScroll_.limit = std::max(vScroll_.limit, vScroll_.pos);
    hScroll_.limit = std::max(hScroll_.limit, hScroll_.pos);
    markDirty(hScroll_.pos, -1, vScroll_.pos, -1);
    placeHeader();
}

GridRect TableGrid::controlRect() const
{
    GridRect r;
    if (!cellGeometry(curRow_, curCol_, r)) return {};
    r.left -= 1;
    r.top -= 1;
    r.right -= 1;
    r.bottom -= 1;
    if (const GridCellControl* c = activeControl(); c && c->classCode() == 28) {
        // A memo opens with its tool bar above and three more rows below.
        r.top -= c->toolbarHeight();
        r.bottom += 3 * rowEntryHeight(curRow_);
        r.right = std::max(r.right, r.left + c->minimumWidth());
        if (r.bottom > clientHeight()) {
            // The shift is no larger than the distance to the top, so a memo higher than the
            // window starts at 0 instead of above it.
            const int shift = std::min(r.bottom - clientHeight(), r.top);
            r.top -= shift, r.bottom -= shift;
        }
        if (r.right > clientWidth()) {
            const int shift = std::min(r.right - clientWidth(), r.left);
            r.left -= shift, r.right -= shift;
        }
    }
    r.right += 1;
    r.bottom += 1;
    return r;
}

void TableGrid::placeControl()
{
    // Scrolling comes first because controlRect depends on the scroll positions. The value is
    // loaded before the control is shown, so that it does not appear with the content of the
    // previous cell.
    scrollIntoView();
    GridCellControl* c = activeControl();
    if (!c) return;
    c->place(controlRect());
    loadActive();
    c->show(true);
    flags_ |= TBL_EDITING;
}

}  // namespace qvx
