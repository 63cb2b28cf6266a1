// Drawing of the grid onto a canvas: the cells of the dirty range with
// their backgrounds, lines, texts, colours, marks and bitmaps, the row
// titles, the selection column and the header items.
#include <algorithm>
#include <cstring>

#include "controls/format_table.h"
#include "controls/grid.h"
#include "controls/grid_internal.h"
#include "utils/registry.h"

namespace qvx {

using namespace grid;

namespace {

// Colours hold red in the low byte, green in the next and blue above, as a COLORREF does.
constexpr DWORD RED = 0x0000FF;
constexpr DWORD LIGHT_RED = 0x8080FF;

// Each channel the mean of the two colours.
DWORD meanColour(DWORD a, DWORD b)
{
    // The channels are averaged separately so that no carry runs from one into the next: 0x000000
    // and 0xFFFFFF give 0x7F7F7F.
    DWORD out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2) << shift;
    return out;
}

GridRect shrink(const GridRect& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right - dx, r.bottom - dy}; }

// Judges the text as displayed, past leading spaces: "  -5" counts as negative, "5-" and a blank
// text do not.
bool startsNegative(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    return first != std::string::npos && text[first] == '-';
}

}  // namespace

// Widens the pending range to take in the new one, or replaces it when TBL_REDRAW shows that
// nothing is pending. A last index of -1 stands for the end of the grid.
void TableGrid::markDirty(int firstCol, int lastCol, int firstRow, int lastRow)
{
    if (!(flags_ & TBL_REDRAW)) {
        dirtyFirstCol_ = firstCol, dirtyLastCol_ = lastCol;
        dirtyFirstRow_ = firstRow, dirtyLastRow_ = lastRow;
    } else {
        // -1 has to win over a real index: joining 0 to 3 with 2 to -1 gives 0 to -1, where a
        // plain maximum would stop at 3.
        auto joinLast = [](int a, int b) { return a < 0 || b < 0 ? -1 : std::max(a, b); };
        dirtyFirstCol_ = std::min(dirtyFirstCol_, firstCol);
        dirtyFirstRow_ = std::min(dirtyFirstRow_, firstRow);
        dirtyLastCol_ = joinLast(dirtyLastCol_, lastCol);
        dirtyLastRow_ = joinLast(dirtyLastRow_, lastRow);
    }
    flags_ |= TBL_REDRAW;
    if (onInvalidate) onInvalidate();
}

void TableGrid::paint(GridCanvas& canvas)
{
    if (!visible()) return;
    BOOL cool = 0;
    // A missing setting counts as off. It is read again at each paint, so a change shows with the
    // next one.
    coolTable_ = RegistryGetValue(nullptr, "", "CoolTable", &cool, QVT_BOOL, 1) && cool;
    // The canvas keeps nothing between paints: the whole data area is drawn.
    // The view is not told: it is painting already, and a new request from
    // every paint would repaint for ever.
    dirtyFirstCol_ = dirtyFirstRow_ = 0;
    dirtyLastCol_ = dirtyLastRow_ = -1;
    flags_ |= TBL_REDRAW;
    const GridRect client{0, 0, clientWidth(), clientHeight()};
    canvas.clip(&client);
    drawDirty(canvas);
    drawRowTitles(canvas);
    if (flags_ & TBL_MULTISEL) drawSelectionColumn(canvas);
    // Comes last because it sets a clip of its own and removes it at the end, which would leave
    // later drawing unclipped.
    drawHeader(canvas);
    // Still needed when drawHeader() returns early without touching the clip.
    canvas.clip(nullptr);
}

// Walks the rows from the scroll position down to the end of the dirty range or the client area.
// Rows and columns before the range are not drawn but still move x and y on, since sizes differ
// from line to line.
void TableGrid::drawDirty(GridCanvas& canvas)
{
    const int rows = screenRows(), cols = screenColumns();
    // -1 and indexes past the end both mean the last column; the rows are treated alike.
    const int lastCol = dirtyLastCol_ < 0 || dirtyLastCol_ >= cols ? cols - 1 : dirtyLastCol_;
    const int lastRow = dirtyLastRow_ < 0 || dirtyLastRow_ >= rows ? rows - 1 : dirtyLastRow_;
    const bool lines = !(flags_ & TBL_TRANSPOSED) && (flags_ & TBL_VARHEIGHT);
    // Records broken over several lines start at column 0 whatever the horizontal scroll position
    // is.
    const int firstCol = lines || !(flags_ & TBL_HSCROLL) ? 0 : hScroll_.pos;
    int y = titleHeight_;
    int row = vScroll_.pos;
    int right = dataLeft();
    for (int c = firstCol; c < cols; ++c) right += columnWidth(c);
    for (; row < rows && row <= lastRow && y < clientHeight(); ++row) {
        const int height = rowHeight(row);
        if (row >= dirtyFirstRow_) {
            // The height of one line within the row, while height covers the whole row.
            const int entry = rowEntryHeight(row);
            int x = dataLeft(), lineTop = y;
            for (int col = firstCol; col <= lastCol; ++col) {
                const int w = columnWidth(col);
                if (col >= dirtyFirstCol_) drawCell(canvas, row, col, {x, lineTop, x + w, lineTop + entry});
                x += w;
                // The break is looked up for the next column: with an entry height of 20 and a
                // break before column 3, columns 0 to 2 lie at y and column 3 starts again at the
                // left at y + 20.
                if (lines && lineBreakAt(row, col + 1)) x = dataLeft(), lineTop += entry;
            }
        }
        if (right < clientWidth()) canvas.fill({right, y, clientWidth(), y + height}, colors.window);
        y += height;
    }
    // Right of the columns and below the rows lies the grid's empty body.
    if (row >= rows && y < clientHeight()) canvas.fill({dataLeft(), y, clientWidth(), clientHeight()}, colors.window);
    // The request is used up; with the flag cleared the next markDirty() sets its range afresh
    // instead of joining this one.
    flags_ &= ~TBL_REDRAW;
    dirtyFirstCol_ = dirtyFirstRow_ = 0;
    dirtyLastCol_ = dirtyLastRow_ = -1;
}

// Draws in layers: background, separator, bottom line, then the content as a bitmap, a mark or
// text. The early returns leave the layers drawn so far, so a cell without a record or a stored
// value still gets its background.
void TableGrid::drawCell(GridCanvas& canvas, int row, int col, const GridRect& rect)
{
    const LONG record = recordOf(row, col);
    const int field = fieldOf(row, col);
    const bool exists = hasBuffer_ && record < recordCount_ && field < fieldCount_;
    // Applies to cells outside the data. A grid with no fields shows them as empty body cells,
    // otherwise they lack TCS_VISIBLE and get the face colour.
    BYTE state = fieldCount_ == 0 ? TCS_VISIBLE : TCS_GREY;
    WORD style = 0;
    if (exists) {
        state = cellState(record, field);
        style = rowStyle(record);
        // If a later field of the record starts a new line, this cell drops its bottom line, so
        // the line appears only below the record's last line.
        if (coolTable_ && !(flags_ & TBL_TRANSPOSED))
            for (int f = field + 1; f < fieldCount_; ++f)
                if (cellState(record, f) & TCS_LINEBREAK) style |= TRS_NOBOTTOMLINE;
    }
    const bool body = (state & TCS_VISIBLE) && !(style & TRS_GREY) && !(state & TCS_TITLE);
    const bool selected = body && (style & TRS_SELECTED);
    // The order decides: title before selection, selection before the alternating colours. Record
    // 0 has the window colour and record 1 the alternate one; cells that are neither title nor
    // body get the face colour.
    const DWORD back = (state & TCS_TITLE) ? colors.title
                       : selected          ? colors.selection
                       : body              ? ((exists && (record & 1)) ? colors.alternate : colors.window)
                                           : colors.face;
    canvas.fill(rect, back);
    // Columns beyond the table borrow the flags of entry 0, which exists even in an empty table.
    const BYTE colFlags = cols_.at(col < cols_.count() ? col : 0).flags;
    if ((colFlags & TLF_SEPARATOR) && (state & TCS_VISIBLE))
        canvas.fill({rect.right - 2, rect.top, rect.right, rect.bottom}, colors.dialogBackground);
    if (!(style & TRS_NOBOTTOMLINE))
        canvas.fill({rect.left, rect.bottom - 2, rect.right, rect.bottom},
                    (style & TRS_GROUPEND) ? colors.windowText : colors.dialogBackground);
    if (!(state & TCS_VISIBLE) || !exists) return;

    const Field& f = fields_[static_cast<std::size_t>(field)];
    const int type = typeOf(f.info);
    const BYTE* stored = displaySource(record, f);
    if (!stored) return;
    Scratch s = readScratch(f, stored);
    GridCellControl* c = f.control.get();
    FormatAccess fmt(c ? c->format() : 0);
    if (type == QVT_CURRENCY && fmt && fmt->realCurrency && !(state & TCS_TITLE)) {
        tagCY cy;
        // Copied bytewise, so the buffer needs neither the type nor the alignment of a tagCY.
        std::memcpy(&cy, s.bytes.data(), sizeof cy);
        Currency amount(cy);
        LONG first = -1, second = -1;
        if (currencyPair && currencyPair(first, second) && first >= 0 && second >= 0 && first != second)
            amount.DoConvert(first, second);
        // The key has the screen row in the high word and the column in the low word: row 2,
        // column 3 gives 0x00020003. The converted amount is only kept here; the text below is
        // still made from the stored value.
        amounts_[static_cast<DWORD>(row) << 16 | static_cast<DWORD>(col & 0xFFFF)] = amount;
    }
    if (state & TCS_BITMAP) {
        // A memo is empty when its text is, other types when their value is null; this picks
        // between the field's two bitmaps. Such a cell shows no text.
        const bool empty = type == QVT_MEMO ? s.memo.empty() : ValueIsNull(s.value(), type);
        GridRect inner = rect;
        // Covers the whole cell, including the separator and bottom line drawn above.
        canvas.fill(inner, colors.dialogBackground);
        if (state & TCS_EDITABLE)
            canvas.edge(inner, GridEdge::Etched);
        else
            inner.right -= 1, inner.bottom -= 1;
        canvas.bitmap(inner, empty ? f.info.emptyBitmap : f.info.filledBitmap);
        return;
    }
    std::string text = displayText(f, type, s.value(), 80);
    if (text.empty()) return;
    // A greyed cell's text lies halfway between its background and the
    // normal text: in a selected row that is the selection's, so that it
    // stays readable there.
    DWORD colour = (state & TCS_GREY)    ? (selected ? meanColour(colors.selection, colors.selectionText)
                                                     : meanColour(colors.window, colors.windowText))
                   : (state & TCS_TITLE) ? colors.titleText
                   : selected            ? colors.selectionText
                                         : colors.windowText;
    UINT align = GT_LEFT;
    if (fmt) {
        // If a format has both styles, centring wins, because the second test overwrites the
        // first.
        if (fmt->style & FS_RIGHT) align = GT_RIGHT | GT_CLIP;
        if (fmt->style & FS_CENTER) align = GT_CENTER;
        // Red replaces the colour chosen above, even in a selected row, but not for text and memo
        // fields. A greyed row gets the lighter red.
        const bool red = (fmt->type & FM_ALWAYSRED) || ((fmt->type & FM_REDNEGATIVE) && startsNegative(text));
        if (type != QVT_TEXT && type != QVT_MEMO && red) colour = (style & TRS_GREY) ? LIGHT_RED : RED;
    }
    const unsigned char first = static_cast<unsigned char>(text[0]);
    // A first byte from 1 to 9 is a mark number, not a character; the mark is drawn in place of
    // the text.
    if (first >= 1 && first <= 9) {
        canvas.mark(rect.left, rect.top, rect.bottom, first);
        return;
    }
    canvas.text(shrink(rect, 2, 2), text, colour, align | GT_VCENTER | ((state & TCS_TITLE) ? UINT{GT_TITLEFONT} : 0u));
}

// Starts at the same scroll position and adds up the same row heights as drawDirty(), which keeps
// the titles level with their rows.
void TableGrid::drawRowTitles(GridCanvas& canvas)
{
    if (rowTitleWidth_ <= 0) return;
    canvas.fill({0, 0, dataLeft(), titleHeight_}, colors.dialogBackground);
    int y = titleHeight_;
    for (int r = vScroll_.pos; r < screenRows() && y < clientHeight(); ++r) {
        const int h = rowHeight(r);
        const GridRect box{0, y, rowTitleWidth_, y + h};
        // Rows beyond the defined ones have no entry and are drawn as blank boxes, like rows
        // without a title.
        const TableLineInfo* line = r < rows_.count() ? &rows_.at(r) : nullptr;
        if (line && line->title) {
            canvas.fill(box, colors.title);
            canvas.fill({box.left, box.bottom - 2, box.right, box.bottom}, colors.dialogBackground);
            UINT align = GT_LEFT;
            // An alignment given in the definition comes before the general right alignment, which
            // applies only to titles without one.
            if (line->flags & TLF_RIGHT)
                align = GT_RIGHT;
            else if (line->flags & TLF_CENTER)
                align = GT_CENTER;
            else if (rightTitle_)
                align = GT_RIGHT;
            canvas.text(shrink(box, 3, 2), *line->title, colors.titleText, align | GT_VCENTER | GT_TITLEFONT);
        } else {
            canvas.fill(box, colors.dialogBackground);
        }
        y += h;
    }
    if (y < clientHeight()) canvas.fill({0, y, rowTitleWidth_, clientHeight()}, colors.dialogBackground);
}

void TableGrid::drawSelectionColumn(GridCanvas& canvas)
{
    // The strip lies right of the row titles; the width is held at 0 or more so that x cannot
    // become negative.
    const int x = std::max(rowTitleWidth_, 0);
    canvas.fill({x, 0, x + 16, titleHeight_}, colors.dialogBackground);
    canvas.edge({x, titleHeight_, x + 16, clientHeight()}, GridEdge::Raised);
    int y = titleHeight_;
    for (int r = vScroll_.pos; y < clientHeight(); ++r) {
        // The loop condition does not limit r, so this test ends the loop at the first row without
        // a record and fills the rest of the strip in one go.
        if (r >= recordCount_ || r >= screenRows()) {
            canvas.fill({x, y, x + 16, clientHeight()}, colors.dialogBackground);
            break;
        }
        const GridRect box{x, y, x + 16, y + rowHeight(r)};
        canvas.edge(box, isSelected(r) ? GridEdge::Sunken : GridEdge::Raised);
        if (r == currentRecord()) canvas.triangle(box);
        y = box.bottom;
    }
}

// Draws the items side by side from the header's own left edge, which need not be dataLeft(). The
// clip keeps them off the corner above the row titles.
void TableGrid::drawHeader(GridCanvas& canvas)
{
    if (!header_ || titleHeight_ <= 0) return;
    const GridRect area{dataLeft(), 0, clientWidth(), titleHeight_};
    canvas.clip(&area);
    int x = header_->rect.left;
    for (int i = 0; i < header_->itemCount(); ++i) {
        const HeaderItem& item = header_->item(i);
        const GridRect box{x, 0, x + item.width, titleHeight_};
        x = box.right;
        // Items without this flag show no title, just the face colour.
        if (!(item.format & HDF_OWNERDRAW_ITEM)) {
            canvas.fill(box, colors.face);
            continue;
        }
        canvas.frame(box, colors.title);
        canvas.fill(shrink(box, 1, 1), colors.title);
        // The item's data is the index of the column whose title it shows. An index outside the
        // table, or a column without a title, leaves the box empty.
        const int first = static_cast<int>(item.data);
        if (first < 0 || first >= cols_.count() || !cols_.at(first).title) continue;
        const BYTE flags = cols_.at(first).flags;
        const UINT align = (flags & TLF_RIGHT) ? UINT{GT_RIGHT} : (flags & TLF_CENTER) ? UINT{GT_CENTER} : UINT{GT_LEFT};
        canvas.text(shrink(box, 3, 2), *cols_.at(first).title, colors.titleText, align | GT_WORDBREAK);
    }
    // Fills what the items leave free, so the header reaches the right edge of the client area.
    if (x < clientWidth()) canvas.fill({x, 0, clientWidth(), titleHeight_}, colors.face);
    canvas.clip(nullptr);
}

}  // namespace qvx
