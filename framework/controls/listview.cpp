/*
 * Implements a report-style list whose columns, style bits and settings name come from one format
 * text, and whose rows are held in memory and drawn cell by cell. Creation sets a base style and
 * parses the text over it; saved column widths are then laid over the parsed columns and written
 * back on destruction. Messages and the plain functions at the end lead to the same methods. Row
 * state changes go through one method that keeps selection and focus consistent and tells the
 * parent, and value transfer builds on it. Rows inserted without text fetch their first cell from
 * the parent at every read, so sorting, searching and drawing can send messages.
 */
#include "controls/listview.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "controls/classes.h"
#include "controls/control_messages.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"

namespace qvx {

namespace {

constexpr std::size_t kMaxRegistryName = 79;
constexpr std::size_t kMaxTitle = 31;
constexpr std::size_t kMaxTextValue = 80;
constexpr std::size_t kMaxCellText = 256;

int& listViewWheelAccumulator()
{
    static int accumulator = 0;  // shared by all list views
    return accumulator;
}

// A and D clear each other's bit, so the later letter wins: "$SA$SD" leaves only descending set. B
// and M remove bits that ListViewBaseStyle has put in.
void applyStyleLetter(DWORD& style, char letter)
{
    switch (letter) {
    case 'A': style = (style | LVS_SORTASCENDING) & ~LVS_SORTDESCENDING; break;
    case 'D': style = (style | LVS_SORTDESCENDING) & ~LVS_SORTASCENDING; break;
    case 'B': style &= ~LVS_NOSORTHEADER; break;
    case 'E': style |= LVS_EDITLABELS; break;
    case 'I': style |= LVS_SHOWSELALWAYS; break;
    case 'M': style &= ~LVS_SINGLESEL; break;
    case 'N': style |= LVS_NOCOLUMNHEADER; break;
    case 'O': style |= LVS_OWNERDRAWFIXED; break;
    default: break;
    }
}

// Reads the columns of "$W" from text[i] (just after "["); i ends behind
// the closing "]". False when the text ends first.
bool parseColumns(std::string_view text, std::size_t& i, std::vector<ListViewColumn>& columns)
{
    while (i < text.size()) {
        ListViewColumn column;
        bool given = false;
        bool negative = false;
        std::size_t digits = 0;
        long width = 0;
        // The sign only marks right alignment and the width stays positive: "-80'Sum'" gives width
        // 80 with right set, "60'Name'" width 60 aligned left. A title without digits has width 0
        // and counts as right-aligned too.
        if (text[i] == '-') {
            negative = true;
            ++i;
        }
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            // Capped after every digit so that a long number cannot overflow: "1234567" becomes
            // 100000 at the sixth digit and stays there.
            width = std::min(width * 10 + (text[i] - '0'), 100000L);
            ++i;
            ++digits;
        }
        given = digits > 0;
        if (i < text.size() && text[i] == '\'') {
            // The title runs to the next quote, so "|" and "]" inside it are plain text. Without a
            // closing quote it takes the rest of the text, and the function then returns false.
            const std::size_t end = text.find('\'', i + 1);
            const std::size_t stop = end == std::string_view::npos ? text.size() : end;
            column.title = utf8Left(text.substr(i + 1, stop - i - 1), kMaxTitle);
            i = end == std::string_view::npos ? text.size() : end + 1;
            given = true;
        }
        while (i < text.size() && text[i] != '|' && text[i] != ']') ++i;
        // An empty place such as "||" adds no column. The column is stored before the end-of-text
        // test below, so one cut off by the end of the text still stands although the result is
        // false.
        if (given) {
            column.width = static_cast<int>(width);
            column.right = negative || width == 0;
            columns.push_back(std::move(column));
        }
        if (i >= text.size()) return false;
        // Any character other than "]" here is the "|" separator, which is consumed so that the
        // next round starts on the next column.
        if (text[i++] == ']') return true;
    }
    return false;
}

}  // namespace

DWORD ListViewBaseStyle(DWORD created)
{
    // The view type is a two-bit field, so it is cleared before LVS_REPORT goes in; a created type
    // of 2 would otherwise turn into 3.
    DWORD style = created & ~(LVS_OWNERDATA | LVS_NOSCROLL | LVS_NOCOLUMNHEADER | LVS_TYPEMASK);
    return style | LVS_REPORT | LVS_SINGLESEL | LVS_NOLABELWRAP | LVS_NOSORTHEADER;
}

// Works over the style passed in, so options from an earlier text stay unless a letter changes
// them. An error does not stop the scan: ok turns false, but later codes are still read and
// returned.
ListViewFormat ParseListViewFormat(std::string_view text, DWORD style)
{
    ListViewFormat f;
    f.style = style;
    const std::string whole(text);
    std::size_t i = 0;
    while (i < text.size()) {
        // Characters outside a code are skipped, and so is a lone "$" at the end; neither counts
        // as an error.
        if (text[i++] != '$' || i >= text.size()) continue;
        const char code = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i++])));
        switch (code) {
        case 'R': {
            if (i >= text.size() || text[i] != '\'') {
                // The unexpected character is left unread, so the scan resumes on it: in
                // "$R$W[60]" the columns are still read.
                f.ok = false;
                f.errors.push_back("ListView FormatFehler in " + whole + ": $R (' nötig)");
                break;
            }
            const std::size_t end = text.find('\'', i + 1);
            const std::size_t stop = end == std::string_view::npos ? text.size() : end;
            f.registryName = utf8Left(text.substr(i + 1, stop - i - 1), kMaxRegistryName);
            i = end == std::string_view::npos ? text.size() : end + 1;
            break;
        }
        case 'S':
            if (i < text.size())
                applyStyleLetter(f.style, static_cast<char>(std::toupper(static_cast<unsigned char>(text[i++]))));
            break;
        case 'W': {
            if (i >= text.size() || text[i] != '[') {
                f.ok = false;
                f.errors.push_back("Formatfehler in ListView: öffnende Klammer fehlt ('" + whole + "')");
                break;
            }
            ++i;
            std::vector<ListViewColumn> columns;
            if (!parseColumns(text, i, columns)) {
                f.ok = false;
                f.errors.push_back("Formatfehler in ListView: schließende Klammer fehlt ('" + whole + "')");
            }
            // Set even when the closing bracket is missing. "$W[" alone yields an empty list,
            // which in setFormat replaces the current columns, whereas a text without "$W" leaves
            // them alone.
            f.columns = std::move(columns);
            break;
        }
        default:
            // An unknown letter makes the result fail without adding a log line.
            f.ok = false;
            break;
        }
    }
    return f;
}

std::string JoinColumnWidths(const std::vector<int>& widths)
{
    std::string text;
    const std::size_t n = std::min<std::size_t>(widths.size(), kListViewMaxColumns);
    // Widths 60 and 65 become "60;65;-1"; the negative end mark is where SplitColumnWidths stops.
    for (std::size_t c = 0; c < n; ++c) text += std::to_string(widths[c]) + ";";
    return text + "-1";
}

std::vector<int> SplitColumnWidths(std::string_view text)
{
    std::vector<int> widths;
    std::size_t i = 0;
    while (widths.size() < kListViewMaxColumns && i < text.size()) {
        const std::size_t end = std::min(text.find(';', i), text.size());
        const std::string part(text.substr(i, end - i));
        char* stop = nullptr;
        const long w = std::strtol(part.c_str(), &stop, 10);
        // An empty part, trailing characters, a negative number or one above 100000 ends the
        // reading, and the widths before it are kept. A number too large for long comes back from
        // strtol as its limit and fails the upper bound as well.
        if (part.empty() || *stop != '\0' || w < 0 || w > 100000) break;
        widths.push_back(static_cast<int>(w));
        // After the last part this lies past the end of the text, which ends the loop.
        i = end + 1;
    }
    return widths;
}

ListView::ListView(const ControlCreate& create) : Control(create) {}

ListView::~ListView() = default;

bool ListView::create(const ControlCreate& create)
{
    setClassCode(CC_LISTVIEW);
    SetProp(window(), "CtlInfo", this);
    // Must come before setFormat, which parses over the current style.
    setStyle(ListViewBaseStyle(create.style));
    setFormat(create.text);
    return true;
}

// Column widths dragged by the user stay in memory until this point; setColumnWidth itself does
// not touch the settings.
void ListView::destroy()
{
    if (!registryName_.empty()) saveWidths();
}

// Name and columns are taken over even when the text has an error; style and saved widths only
// when it parsed completely.
bool ListView::setFormat(std::string_view text)
{
    const ListViewFormat f = ParseListViewFormat(text, style());
    for (const std::string& e : f.errors) LogMsg(-1, "%s", e.c_str());
    if (f.registryName) registryName_ = *f.registryName;
    if (f.columns) columns_ = *f.columns;
    if (f.ok) {
        setStyle(f.style);
        // Reads registryName_ and overwrites widths in columns_, so both have to be set first.
        // Saved widths win over those in the format text.
        restoreWidths();
    }
    changed();
    return f.ok;
}

void ListView::setColumnWidth(int column, int width)
{
    if (column < 0 || column >= static_cast<int>(columns_.size()) || width < 0) return;
    columns_[column].width = width;
}

void ListView::restoreWidths()
{
    if (registryName_.empty()) return;
    std::string text;
    if (!RegistryGetString(GetTopLevelWindow(window()), "ListView", registryName_.c_str(), text, 0)) return;
    const std::vector<int> widths = SplitColumnWidths(text);
    // Surplus saved widths are ignored and columns without one keep the width from the format
    // text: "60;65;-1" on three columns changes the first two. Alignment is not saved, so it stays
    // as parsed.
    for (std::size_t c = 0; c < widths.size() && c < columns_.size(); ++c) columns_[c].width = widths[c];
    changed();
}

void ListView::saveWidths() const
{
    if (registryName_.empty()) return;
    std::vector<int> widths;
    for (const ListViewColumn& c : columns_) widths.push_back(c.width);
    const std::string text = JoinColumnWidths(widths);
    RegistrySetValue(GetTopLevelWindow(window()), "ListView", registryName_.c_str(), text.c_str(), QVT_TEXT, 0);
}

// Depends on the columns known at this moment: "a", "b" and "c" joined by tabs keep only "a" and
// "b" in a two-column list. Columns added later do not bring dropped cells back, so the format has
// to be set before the rows.
void ListView::cutInto(Row& row, std::string_view text) const
{
    std::vector<std::string> parts = split(text, '\t');
    // Cells beyond the columns have no place (the first always has one).
    parts.resize(std::max<std::size_t>(1, std::min(parts.size(), columns_.size())));
    row.cells = std::move(parts);
}

// Finds the first row that sorts strictly behind the new text, so equal texts keep their order of
// insertion: "B" put into "a", "b", "c" goes to place 2. Comparing against a row without its own
// text asks the parent for it.
int ListView::sortedPlace(std::string_view firstCell) const
{
    const bool descending = (style() & LVS_SORTDESCENDING) != 0;
    int place = 0;
    for (; place < rowCount(); ++place) {
        const int c = compareNoCase(cellText(place, 0), firstCell);
        if (descending ? c < 0 : c > 0) break;
    }
    return place;
}

int ListView::insertRow(int row, const char* text, LPARAM data)
{
    Row r;
    r.data = data;
    if (text)
        cutInto(r, text);
    else {
        // One empty cell is stored so that a row has at least one; the flag makes cellText ask the
        // parent for it.
        r.callback = true;
        r.cells.assign(1, {});
    }
    // Only a row with text is sorted in. A row without text takes the requested index even in a
    // sorted list, and an index outside the list appends.
    if (text && (style() & (LVS_SORTASCENDING | LVS_SORTDESCENDING)))
        row = sortedPlace(r.cells[0]);
    else if (row < 0 || row > rowCount())
        row = rowCount();
    rows_.insert(rows_.begin() + row, std::move(r));
    changed();
    return row;
}

// The row keeps its place, data and state, also in a sorted list. Clearing the callback flag is
// what makes cellText use the stored first cell instead of asking the parent.
bool ListView::setRowText(int row, std::string_view text)
{
    if (!valid(row)) return false;
    cutInto(rows_[row], text);
    rows_[row].callback = false;
    changed();
    return true;
}

bool ListView::deleteRow(int row)
{
    if (!valid(row)) return false;
    // Selection and focus are stored in the row and vanish with it; no other row takes them over
    // and the parent is not sent LVN_ITEMCHANGED.
    rows_.erase(rows_.begin() + row);
    changed();
    return true;
}

void ListView::clear()
{
    rows_.clear();
    changed();
}

std::string ListView::cellText(int row, int column) const
{
    if (!valid(row) || column < 0) return {};
    const Row& r = rows_[row];
    if (column == 0 && r.callback) {
        // The record lives on the stack and is read right after the send, so the parent must fill
        // it before it returns and must not keep its address. The answer is not stored; the next
        // read asks again.
        ListViewDispInfo info;
        info.hdr.hwndFrom = window();
        info.hdr.idFrom = id();
        info.hdr.code = LVN_GETDISPINFO;
        info.row = row;
        info.data = r.data;
        SendMessage(parent(), viewmsg::Notify, id(), reinterpret_cast<LPARAM>(&info));
        return info.text;
    }
    return column < static_cast<int>(r.cells.size()) ? r.cells[column] : std::string();
}

std::string ListView::rowText(int row) const
{
    std::string text;
    // At least one cell is read even without columns. Missing cells still get their tab, so a row
    // holding only "a" in a three-column list gives "a" followed by two tabs.
    const int n = std::max<int>(1, static_cast<int>(columns_.size()));
    for (int c = 0; c < n; ++c) {
        if (c) text += '\t';
        text += cellText(row, c);
    }
    return text;
}

// An invalid row gives 0, which a caller cannot tell from stored data of 0.
LPARAM ListView::rowData(int row) const
{
    return valid(row) ? rows_[row].data : 0;
}

bool ListView::setRowData(int row, LPARAM data)
{
    if (!valid(row)) return false;
    rows_[row].data = data;
    return true;
}

UINT ListView::rowState(int row) const
{
    return valid(row) ? rows_[row].state : 0;
}

// Compares the full LPARAM from the top down; putValue compares only the low 32 bits and starts at
// the bottom, so duplicates can lead the two to different rows.
int ListView::findData(LPARAM data) const
{
    for (int r = 0; r < rowCount(); ++r)
        if (rows_[r].data == data) return r;
    return -1;
}

int ListView::firstSelected() const
{
    for (int r = 0; r < rowCount(); ++r)
        if (rows_[r].state & LVIS_SELECTED) return r;
    return -1;
}

void ListView::setRowState(int row, UINT state, UINT mask)
{
    if (row == -1) {
        // Each row is handled as a separate change with its own notification. Setting the focus
        // this way moves it along, so it ends on the last row.
        for (int r = 0; r < rowCount(); ++r) setRowState(r, state, mask);
        return;
    }
    if (!valid(row)) return;
    const UINT old = rows_[row].state;
    // Only bits in the mask change: old 0x0003 with state 0 and mask 0x0002 gives 0x0001.
    const UINT now = (old & ~mask) | (state & mask);
    // Without this return the parent would be notified of changes that did not happen.
    if (now == old) return;
    // Other rows give up selection or focus before this row gains it, so the parent hears of the
    // losses first. The nested calls only clear bits and therefore go no deeper. Selecting row B
    // while A has both bits sends three notifications: A from 3 to 1, A from 1 to 0, B from 0 to
    // 3. The row index is used again afterwards, so rows must stay in place while the parent
    // handles them.
    for (int r = 0; r < rowCount(); ++r) {
        if (r == row) continue;
        if ((now & LVIS_SELECTED) && !(old & LVIS_SELECTED) && (style() & LVS_SINGLESEL))
            setRowState(r, 0, LVIS_SELECTED);
        if ((now & LVIS_FOCUSED) && !(old & LVIS_FOCUSED)) setRowState(r, 0, LVIS_FOCUSED);
    }
    rows_[row].state = now;
    ListViewNotify n;
    n.hdr.hwndFrom = window();
    n.hdr.idFrom = id();
    n.hdr.code = LVN_ITEMCHANGED;
    n.item = row;
    n.newState = now;
    n.oldState = old;
    n.data = rows_[row].data;
    changed();
    SendMessage(parent(), viewmsg::Notify, id(), reinterpret_cast<LPARAM>(&n));
}

void ListView::select(int row)
{
    setRowState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void ListView::makeVisible(int row)
{
    if (valid(row) && onMakeVisible) onMakeVisible(row);
}

// Selects the row that matches the value and returns 1. Null, an unsupported type or no match
// gives 0 and leaves the selection as it was.
LRESULT ListView::putValue(int type, const void* value)
{
    if (!value) return 0;
    int found = -1;
    if (type == QVT_TEXT) {
        const char* text = static_cast<const char*>(value);
        // Runs from the bottom up and stops at the first hit, so the lowest of several matching
        // rows is chosen. The prefix is compared with all columns joined by tabs.
        for (int r = rowCount() - 1; r >= 0 && found < 0; --r)
            if (startsWithNoCase(rowText(r), text)) found = r;
    } else {
        DWORD wanted = 0;
        switch (type) {
        // Both one-byte types are read unsigned, while the short below is sign-extended: byte 0xFF
        // looks for 255, short -1 for 0xFFFFFFFF.
        case QVT_CHAR:
        case QVT_BYTE: wanted = *static_cast<const BYTE*>(value); break;
        case QVT_SHORT: wanted = static_cast<DWORD>(*static_cast<const std::int16_t*>(value)); break;
        case QVT_LONG:
        case QVT_LFDNR:
        case QVT_ULONG:
        case QVT_BOOL:
        case QVT_CHOICE:
        case QVT_LISTVALUE: std::memcpy(&wanted, value, 4); break;
        default: return 0;
        }
        // Only the low 32 bits of the row data take part, matching the width of the value; the
        // search again starts at the bottom.
        for (int r = rowCount() - 1; r >= 0 && found < 0; --r)
            if (static_cast<DWORD>(rows_[r].data) == wanted) found = r;
    }
    if (found < 0) return 0;
    select(found);
    return 1;
}

LRESULT ListView::getValue(int type, void* value, std::size_t textSize)
{
    if (!value) return 0;
    const int row = firstSelected();
    // Without a selection the numeric types deliver -1, which is 0xFF as a byte. Otherwise the
    // data is cut to the width of the type: 0x12345 gives 0x45 as a byte and 0x2345 as a short.
    const LPARAM data = row >= 0 ? rows_[row].data : -1;
    switch (type) {
    case QVT_CHAR:
    case QVT_BYTE: *static_cast<BYTE*>(value) = static_cast<BYTE>(data); return 1;
    case QVT_SHORT: {
        const auto v = static_cast<std::int16_t>(data);
        std::memcpy(value, &v, 2);
        return 1;
    }
    case QVT_LONG:
    case QVT_LFDNR:
    case QVT_ULONG:
    case QVT_BOOL:
    case QVT_CHOICE:
    case QVT_LISTVALUE: {
        const auto v = static_cast<std::int32_t>(data);
        std::memcpy(value, &v, 4);
        return 1;
    }
    case QVT_TEXT: {
        // The size comes from the high word of the message's wParam; with 0 there is no room even
        // for a terminator, so nothing is written.
        if (textSize == 0) return 0;
        const std::string text = row >= 0 ? rowText(row) : std::string();
        copyText(value, textSize, utf8Left(text, kMaxTextValue));
        return 1;
    }
    default: return 0;
    }
}

// Expects a valid hDC, which ListViewOwnerDrawItem checks beforehand. Only a selected row gets its
// background filled here.
void ListView::drawRow(const DRAWITEMSTRUCT& d) const
{
    RowPainter& p = *d.hDC;
    const bool selected = (d.itemState & ODS_SELECTED) != 0;
    const DWORD textColor = SystemColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    const DWORD backColor = SystemColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    if (selected) p.fill(d.rcItem, backColor);
    int left = d.rcItem.left;
    const int n = std::min<int>(static_cast<int>(columns_.size()), kListViewMaxColumns);
    for (int c = 0; c < n; ++c) {
        const ListViewColumn& col = columns_[c];
        if (col.width < 1) break;
        const Rect cell{left, d.rcItem.top, left + col.width, d.rcItem.bottom};
        // Moved on before empty cells are skipped, so they still take up their width: with widths
        // 60 and 80 from 0, the second cell spans 60 to 140 whatever the first contains.
        left = cell.right;
        const std::string text(utf8Left(cellText(d.itemID, c), kMaxCellText));
        if (text.empty()) continue;
        const auto first = static_cast<unsigned char>(text[0]);
        // A first character of 1 to 5 selects the mark; the rest of the text is not drawn, and the
        // mark sits at the left edge even in a right-aligned column.
        if (first <= 5) {
            p.mark(cell.left + 2, cell.top, cell.bottom, first, textColor);
            continue;
        }
        // Four pixels are held back, two as margin on each side.
        const std::string shown =
            ShortenToFit(text, col.width - 4, [&p](std::string_view t) { return p.textWidth(t); });
        // Measured on the shortened text. In a cell from 60 to 140, a text 30 pixels wide starts
        // at 108 when right-aligned and at 62 otherwise.
        const int x = col.right ? cell.right - 2 - p.textWidth(shown) : cell.left + 2;
        p.text(x, cell.top + 1, cell, shown, textColor, true, backColor);
    }
    // Drawn last so that the cells do not paint over it.
    if (d.itemState & ODS_FOCUS) p.focusRect(d.rcItem);
}

LRESULT ListView::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case QM_SETFORMAT:
        setFormat(lParam ? reinterpret_cast<const char*>(lParam) : "");
        return 1;
    case QM_PUTVALUE: return putValue(LoWord(wParam), reinterpret_cast<const void*>(lParam));
    case QM_GETVALUE: return getValue(LoWord(wParam), reinterpret_cast<void*>(lParam), HiWord(wParam));
    case QM_DRAGQUERY:
    case QM_DROP: return SendMessage(parent(), msg, wParam, lParam);
    case QM_ITEMVALUE: return rowData(static_cast<int>(wParam));
    case QM_FINDVALUE: {
        const int row = findData(static_cast<LPARAM>(wParam));
        // Selecting goes through setRowState, so the parent may receive state notifications before
        // this message returns.
        if (row >= 0 && lParam) select(row);
        return row;
    }
    case viewmsg::KeyDown:
        // Space reports a double click, so the parent can handle both in one place. All keys end
        // here with 0 and do not reach the base class.
        if (wParam == vk::Space) SendNotify(window(), id(), NM_DBLCLK);
        return 0;
    case viewmsg::Char:
        if (wParam == 3) SendMessage(parent(), msg, wParam, lParam);
        return 0;
    case viewmsg::MouseWheel: {
        // The high word holds a signed distance, and without the cast a backward turn of -120
        // (0xFF88) would count as 65416.
        const WheelStep step = AccumulateWheel(listViewWheelAccumulator(), static_cast<std::int16_t>(HiWord(wParam)));
        if (step.direction && onWheel) onWheel(step);
        return 1;
    }
    default: return Control::message(msg, wParam, lParam);
    }
}

HWND CreateListView(const ControlCreate& create)
{
    return BindControl(std::make_unique<ListView>(create), create);
}

}  // namespace qvx

using qvx::ListView;

namespace {

ListView* listView(HWND list)
{
    // Null when the window is not a list view; the functions below test for it and answer with a
    // default.
    return qvx::ControlAs<ListView>(list);
}

}  // namespace

LONG ListViewInsertItem(HWND list, int row, const char* text, LPARAM data)
{
    ListView* v = listView(list);
    return v ? v->insertRow(row, text, data) : 0;
}

LONG ListViewSetItemText(HWND list, int row, const char* text)
{
    ListView* v = listView(list);
    return v && text && v->setRowText(row, text) ? 1 : 0;
}

LONG ListViewGetItemText(HWND list, int row, char* buffer, int size)
{
    if (!buffer || size <= 0) return 1;
    ListView* v = listView(list);
    // Without a list view the buffer still receives an empty text, so the caller does not read old
    // contents.
    qvx::copyText(buffer, static_cast<std::size_t>(size), v ? v->rowText(row) : std::string());
    return 1;
}

LPARAM ListViewGetItemData(HWND list, int row)
{
    ListView* v = listView(list);
    return v ? v->rowData(row) : 0;
}

LONG ListViewSetItemData(HWND list, int row, LPARAM data)
{
    ListView* v = listView(list);
    return v && v->setRowData(row, data) ? 1 : 0;
}

LONG ListViewFindItemRecord(HWND list, LPARAM data)
{
    ListView* v = listView(list);
    return v ? v->findData(data) : -1;
}

LONG ListViewDeleteItem(HWND list, int row)
{
    ListView* v = listView(list);
    return v && v->deleteRow(row) ? 1 : 0;
}

LONG ListViewClear(HWND list)
{
    ListView* v = listView(list);
    if (!v) return 0;
    v->clear();
    return 1;
}

LONG ListViewGetItemCount(HWND list)
{
    ListView* v = listView(list);
    return v ? v->rowCount() : 0;
}

LONG ListViewSetCurSel(HWND list, int row)
{
    // The result is 1 even when the row does not exist or the window is no list view, so it does
    // not prove a selection.
    if (ListView* v = listView(list)) v->select(row);
    return 1;
}

LONG ListViewSetClearSel(HWND list, int row, BOOL flag)
{
    if (ListView* v = listView(list)) {
        if (flag)
            v->select(row);
        else
            v->setRowState(row, 0, LVIS_SELECTED | LVIS_FOCUSED | 0x300);
    }
    return 1;
}

LONG ListViewGetCurSel(HWND list)
{
    ListView* v = listView(list);
    return v ? v->firstSelected() : -1;
}

LONG ListViewMakeVisible(HWND list, int row)
{
    if (ListView* v = listView(list)) v->makeVisible(row);
    return 1;
}

LONG ListViewOwnerDrawItem(HWND list, const DRAWITEMSTRUCT* record)
{
    // The null test on hDC matters because drawRow dereferences it unchecked.
    if (!record || record->CtlType != ODT_LISTVIEW || !record->hDC) return 0;
    // The window named in the record takes precedence; the parameter serves only when the record
    // has none.
    ListView* v = listView(record->hwndItem ? record->hwndItem : list);
    if (!v) return 0;
    v->drawRow(*record);
    return 1;
}
