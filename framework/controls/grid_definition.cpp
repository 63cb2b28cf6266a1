// The grid's creation and its definition string: "$C1$H['Währung']$T[110]",
// "$R1$W[*100'von'|*100'bis']$H['Periode']$T[110]".
#include <algorithm>
#include <cctype>

#include "controls/grid.h"
#include "controls/classes.h"
#include "controls/library.h"

namespace qvx {

namespace {

// Digits at text[i]; i moves past them. No digits: false, value 0.
bool readDigits(const char* text, std::size_t& i, long& value)
{
    value = 0;
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    while (std::isdigit(static_cast<unsigned char>(text[i]))) {
        // Further digits are passed over but no longer counted once the value has seven digits, so
        // it stays below 10000000: "12345678" reads as 1234567.
        if (value < 1000000) value = value * 10 + (text[i] - '0');
        ++i;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- tables

GridLines::GridLines() : entries_(1) {}

// The table holds one entry more than it counts, so at(0) is valid even with no lines and can
// serve as the default line. Entries below both the old and the new count are moved over with
// their titles; a smaller n drops the rest.
void GridLines::resize(int n, LONG defaultSize)
{
    n = std::max(n, 0);
    std::vector<TableLineInfo> table(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i < std::min(n, count_); ++i) table[static_cast<std::size_t>(i)] = std::move(entries_[static_cast<std::size_t>(i)]);
    // Only a new last entry gets the default size: a kept entry keeps the
    // width or height its definition gave it.
    if (n == 0 || n > count_) table[static_cast<std::size_t>(n > 0 ? n - 1 : 0)].size = defaultSize;
    entries_ = std::move(table);
    count_ = n;
}

// -------------------------------------------------------------- creation

TableGrid::TableGrid(const GridCreate& c)
    : window_(c.window), id_(c.id), style_(c.style), baseX_(c.baseX > 0 ? c.baseX : 6),
      baseY_(c.baseY > 0 ? c.baseY : 13), scrollBar_(c.scrollBarSize), x_(c.x), y_(c.y)
{
    // The defaults are scaled from a base unit of 6 by 13: with baseX 8 and baseY 16 a column is
    // 320 / 6 = 53 wide and a row 320 / 13 = 24 high.
    defColWidth_ = 40 * baseX_ / 6;
    defRowHeight_ = 20 * baseY_ / 13;
    for (GridLines* t : {&rows_, &cols_}) {
        t->at(0).size = t == &rows_ ? defRowHeight_ : defColWidth_;
        t->at(0).flags = TLF_SEPARATOR;
    }
    // Field 0 holds the default cell control, an edit field.
    fields_.resize(1);
    fields_[0].control = std::make_unique<GridEditCell>();
    if (style_ & WS_VSCROLL) flags_ |= TBL_VSCROLL;
    if (style_ & TBS_HSCROLL) flags_ |= TBL_HSCROLL;
    if (style_ & TBS_EXTENDEDSEL) flags_ |= TBL_MULTISEL;
    vScroll_.disableNoScroll = hScroll_.disableNoScroll = (style_ & TBS_DISABLENOSCROLL) != 0;
    // Must come before the transposed test and sizeAtCreation(), which both work from the line
    // counts and sizes read here.
    parseDefinition(c.text ? c.text : "");
    if (rows_.count() > 1 && cols_.count() == 1) flags_ |= TBL_TRANSPOSED;
    sizeAtCreation(c.width, c.height);
    rightTitle_ = RightTitle();
    colors.window = colors.alternate = SystemColor(COLOR_WINDOW);
    colors.windowText = SystemColor(COLOR_WINDOWTEXT);
    colors.selection = SystemColor(COLOR_HIGHLIGHT);
    colors.selectionText = SystemColor(COLOR_HIGHLIGHTTEXT);
    colors.face = SystemColor(COLOR_BTNFACE);
    colors.dialogBackground = GetQVXColor(QC_DIALOG);
    colors.title = GetQVXColor(QC_TITLE);
    colors.titleText = GetQVXColor(QC_TITLETEXT);
}

// Takes an extent from the defined lines where there are some. A grid that is not transposed and
// has no defined rows keeps the height passed in, reduced to whole rows unless the style forbids
// it.
void TableGrid::sizeAtCreation(int width, int height)
{
    const bool transposed = flags_ & TBL_TRANSPOSED;
    if (!(transposed && cols_.count() == 0)) {
        width = cols_.count() ? lineWidth() : dataLeft();
        if (flags_ & TBL_VSCROLL) width += scrollBar_;
    }
    if (!(!transposed && rows_.count() == 0)) {
        height = titleHeight_;
        for (int r = 0; r < rows_.count(); ++r) height += rows_.at(r).size;
        if (flags_ & TBL_HSCROLL) height += scrollBar_;
    } else if (!(style_ & TBS_NOINTEGRALHEIGHT) && rows_.at(0).size > 0) {
        // Only whole rows: never a partly shown row.
        const int whole = std::max(0, height - titleHeight_) / rows_.at(0).size;
        // With height 105, title height 19 and row size 20, 86 / 20 gives 4 whole rows and a
        // height of 99.
        height = titleHeight_ + whole * rows_.at(0).size;
    }
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
}

int TableGrid::measure(std::string_view text, bool titleFont) const
{
    // A measuring callback takes precedence; without one the dialog font is used whatever
    // titleFont says.
    if (measureText) return measureText(text, titleFont);
    return MeasureText(text, FONT_DIALOG);
}

// ------------------------------------------------------------ definition

int TableGrid::setDefinition(const char* text)
{
    if (!text) return 1;
    parseDefinition(text);
    return 1;
}

// Reads the codes from left to right, each introduced by '$', with characters between codes
// skipped. Title sizes start again from 0, but the line tables are not emptied, so lines the text
// does not mention keep their entries. Order matters: $C and $R reset the sizes and flags of their
// lines, so a $W or $H list has to follow them to take effect.
void TableGrid::parseDefinition(const char* text)
{
    // The active cell is given up first, while the tables it was placed by are still unchanged.
    deactivate();
    titleHeight_ = 0;
    rowTitleWidth_ = 0;
    curRow_ = curCol_ = -1;
    bool headerNeeded = false;
    std::size_t i = 0;
    bool stop = false;
    while (text[i] && !stop) {
        if (text[i++] != '$') continue;
        if (!text[i]) break;
        const char code = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i++])));
        long n = 0;
        switch (code) {
        case 'C':
        case 'S':
            // Without digits n is 0 and the table ends up with no columns.
            readDigits(text, i, n);
            cols_.resize(static_cast<int>(n), defColWidth_);
            for (int k = 0; k < cols_.count(); ++k) {
                TableLineInfo& col = cols_.at(k);
                col.size = defColWidth_;
                col.flags = TLF_SEPARATOR;
                // Letters A, B, C ... as far as they stay plain characters.
                if (code == 'S' && 'A' + k < 0x7F) col.title = std::string(1, static_cast<char>('A' + k));
            }
            headerNeeded = true;
            break;
        case 'R':
        case 'Z':
            readDigits(text, i, n);
            rows_.resize(static_cast<int>(n), defRowHeight_);
            for (int k = 0; k < rows_.count(); ++k) {
                TableLineInfo& row = rows_.at(k);
                row.size = defRowHeight_;
                row.flags = TLF_SEPARATOR;
                // Row numbers start at 0 and take at most three characters.
                if (code == 'Z') row.title = std::to_string(k).substr(0, 3);
            }
            break;
        case 'T':
            if (text[i] == '[') ++i;
            // $T[110] with baseX 6 gives 660 / 7 = 94. Without digits the width stays as it was,
            // and the height after ';' or ',' is treated the same way.
            if (readDigits(text, i, n)) rowTitleWidth_ = static_cast<int>(n * baseX_ / 7);
            if (text[i] == ';' || text[i] == ',') {
                ++i;
                if (readDigits(text, i, n)) titleHeight_ = static_cast<int>(n * baseY_ / 13);
            }
            if (text[i] == ']') ++i;
            break;
        case 'H':
        case 'W':
            if (code == 'W') headerNeeded = true;
            i = parseList(text, i, code == 'W', headerNeeded);
            // -1 is the mark parseList() leaves when a row has a title but no width is set. The
            // measuring waits for the end of the list because the widest title decides.
            if (rowTitleWidth_ == -1) rowTitleWidth_ = computeRowTitleWidth();
            break;
        default:
            stop = true;  // an unknown code: what was read stays
            break;
        }
    }
    // Built once after the loop, since a later code can still change the columns.
    if (headerNeeded) buildHeader();
    reSize(false);
}

// Reads entries made of an optional sign, a size, a quoted title and a terminator, and returns the
// position of the first character not used. With baseX 6, [*100'von'|*100'bis'] gives two centred
// columns, each 600 / 7 = 85 wide. A part that is left out still makes an entry.
std::size_t TableGrid::parseList(const char* text, std::size_t i, bool columns, bool& headerNeeded)
{
    (void)headerNeeded;
    GridLines& table = columns ? cols_ : rows_;
    const int unitX = baseX_, unitY = baseY_;
    auto scale = [&](long n) { return static_cast<LONG>(columns ? n * unitX / 7 : n * unitY / 13); };
    flags_ &= ~TBL_VARHEIGHT;
    if (text[i] == '[') ++i;
    LONG previous = columns ? defColWidth_ : defRowHeight_;
    for (int k = 0; text[i]; ++k) {
        BYTE flags = 0;
        if (text[i] == '+') {
            ++i;
        } else if (text[i] == '-') {
            flags |= TLF_RIGHT, ++i;
        } else if (text[i] == '*') {
            flags |= TLF_CENTER, ++i;
        }
        long n = 0;
        // An entry without a number takes the size of the one before it, which is already scaled;
        // the first one falls back to the default size.
        const LONG size = readDigits(text, i, n) ? scale(n) : previous;
        std::optional<std::string> title;
        if (text[i] == '\'') {
            const std::size_t start = ++i;
            while (text[i] && text[i] != '\'') ++i;
            // A title runs to the next quote, or to the end of the text if none follows. Two
            // quotes in a row give an empty title, which differs from no title.
            title = std::string(text + start, i - start);
            if (text[i] == '\'') ++i;
        }
        bool last = false;
        // The terminator also sets the flags: ',' and ';' end an entry without a separator line,
        // '#' lets it stretch and '/' breaks the line. Any pass that goes on has moved i past a
        // terminator, so the loop comes to an end.
        switch (text[i]) {
        case '|':
            flags |= TLF_SEPARATOR, ++i;
            break;
        case ']':
            flags |= TLF_SEPARATOR, ++i, last = true;
            break;
        case ',':
        case ';':
            ++i;
            break;
        case '#':
            flags |= TLF_SEPARATOR | TLF_STRETCH, ++i;
            if (text[i] == ']') ++i, last = true;
            break;
        case '/':
            flags |= TLF_SEPARATOR | TLF_BREAK, ++i;
            break;
        default:
            // The end of the text, or a character that is no terminator
            // (the next code of a list without brackets): the list ends
            // here and the character is read as the next code.
            last = true;
            break;
        }
        if (title) {
            // Only an unset width is marked for measuring, so a width given by an earlier $T
            // stays.
            if (!columns && rowTitleWidth_ == 0) rowTitleWidth_ = -1;
            if (columns && titleHeight_ == 0) titleHeight_ = 19 * unitY / 13;
        }
        // The list can add lines beyond the count given by $C or $R, but a shorter list leaves the
        // remaining lines as they are.
        if (k >= table.count()) table.resize(k + 1, columns ? defColWidth_ : defRowHeight_);
        TableLineInfo& entry = table.at(k);
        entry.size = size;
        entry.flags = flags;
        entry.title = std::move(title);
        previous = size;
        if (last) break;
    }
    return i;
}

// Gives 0 when no row has a title, which makes drawRowTitles() draw nothing. Titles that all
// measure 0 still get a column 19 wide.
int TableGrid::computeRowTitleWidth() const
{
    if (rows_.count() == 0) return 0;
    int widest = 0;
    bool titles = false;
    for (int r = 0; r < rows_.count(); ++r) {
        if (!rows_.at(r).title) continue;
        titles = true;
        widest = std::max(widest, measure(*rows_.at(r).title, true));
    }
    if (titles && widest == 0) return 19;
    return widest;
}

}  // namespace qvx
