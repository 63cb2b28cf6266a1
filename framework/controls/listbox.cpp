/*
 * Keeps a list box's entries, selection, caret and scroll position in memory and works out how its
 * rows and header are painted. A format text with $ codes sets entries, tab stops, header and
 * flags, and later format texts are merged into that state. The messages, the methods and the
 * plain List functions at the end work on the same entries, whose data carries the entry's value
 * in the high 16 bits. Changes of an entry's text or selection end in changed(), and user actions
 * then notify the owner.
 */
#include "controls/listbox.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "controls/classes.h"
#include "controls/control_messages.h"
#include "utils/codepage.h"
#include "utils/strings.h"
#include "utils/values.h"

namespace qvx {

namespace {

constexpr std::size_t kMaxTabStops = 20;

int& listBoxWheelAccumulator()
{
    static int accumulator = 0;  // shared by all list boxes
    return accumulator;
}

std::intptr_t propValue(DWORD v)
{
    return static_cast<std::intptr_t>(v);
}

// "Kasse=5", "Summe='S'", "Anhang": the text and its value, if it has one.
std::pair<std::string, std::optional<int>> splitEntry(std::string_view part)
{
    // The last '=' separates the value, so a text may contain one itself: "a=b=3" is the text
    // "a=b" with the value 3.
    const std::size_t eq = part.rfind('=');
    if (eq == std::string_view::npos) return {std::string(part), std::nullopt};
    const std::string_view value = part.substr(eq + 1);
    const std::string text(part.substr(0, eq));
    if (value.size() >= 3 && value.front() == '\'' && value.back() == '\'') {
        // The character counts by its code in code page 1252, so 'S' gives 83. A character that
        // takes two bytes in UTF-8 can still become one here; more than one character is no value.
        const std::string ch = utf8ToCp1252(value.substr(1, value.size() - 2));
        if (ch.size() == 1) return {text, static_cast<unsigned char>(ch[0])};
    }
    const std::string number(value);
    char* end = nullptr;
    const long v = std::strtol(number.c_str(), &end, 10);
    // The number must reach to the end of the part. "Typ=5a" and "Kasse=" have no value and keep
    // the whole part, '=' included, as their text.
    if (!number.empty() && *end == '\0') return {text, static_cast<int>(v)};
    return {std::string(part), std::nullopt};
}

// An entry without a value of its own gets the previous value plus one, starting at 0:
// "A=5;B;C='S'" gives 5, 6 and 83.
std::vector<ListBoxEntry> parseEntries(std::string_view list)
{
    std::vector<ListBoxEntry> entries;
    int value = -1;
    std::size_t i = 0;
    while (i <= list.size()) {
        std::size_t end = list.find(';', i);
        if (end == std::string_view::npos) end = list.size();
        const std::string_view part = list.substr(i, end - i);
        // An empty part after the last semicolon is no entry, so "A;B;" has two. Empty parts
        // elsewhere count, and an empty list still gives one empty entry.
        if (!(end == list.size() && part.empty() && !entries.empty())) {
            auto [text, given] = splitEntry(part);
            value = given ? *given : value + 1;
            // The value goes into the high word, 5 becoming 0x00050000; the low word starts at 0.
            entries.push_back({text, static_cast<DWORD>(value) << 16, false});
        }
        i = end + 1;
    }
    return entries;
}

// Anything but digits separates the stops, and a minus directly before a number marks a
// right-aligned column. So "40,-80" gives 40 and -80, but "10-20" also gives 10 and -20. Numbers
// after the twentieth are ignored.
std::vector<int> parseStops(std::string_view list)
{
    std::vector<int> stops;
    std::size_t i = 0;
    while (i < list.size() && stops.size() < kMaxTabStops) {
        if (!std::isdigit(static_cast<unsigned char>(list[i]))) {
            ++i;
            continue;
        }
        const bool negative = i > 0 && list[i - 1] == '-';
        long v = 0;
        // Capping at 30000 after each digit keeps a long run of digits from overflowing.
        while (i < list.size() && std::isdigit(static_cast<unsigned char>(list[i])))
            v = std::min(v * 10 + (list[i++] - '0'), 30000L);
        stops.push_back(static_cast<int>(negative ? -v : v));
    }
    return stops;
}

// Colour codes in front of an entry text: 10 light grey, 11 grey, 12 red,
// 13 blue.
DWORD entryColor(std::string_view& text)
{
    if (!text.empty()) {
        // The colour code is cut off the caller's view before the columns are laid out, so a mark
        // code may follow it. Colours are 0x00BBGGRR, which makes 0x0000FF red.
        switch (text[0]) {
        case 10: text.remove_prefix(1); return 0xC0C0C0;
        case 11: text.remove_prefix(1); return 0x808080;
        case 12: text.remove_prefix(1); return 0x0000FF;
        case 13: text.remove_prefix(1); return 0xFF0000;
        default: break;
        }
    }
    return SystemColor(COLOR_WINDOWTEXT);
}

void paintColumns(RowPainter& p, const std::vector<ListColumnPaint>& columns, int top, int bottom, DWORD color)
{
    for (const ListColumnPaint& c : columns) {
        if (c.mark) {
            p.mark(c.x, top, bottom, c.mark, color);
            continue;
        }
        // For a right-aligned column c.x is the right edge, as the layout does not know text
        // widths. With c.x 159 and a text 30 pixels wide, drawing starts at 129.
        const int x = c.right ? c.x - p.textWidth(c.text) : c.x;
        p.text(x, top + 1, c.clip, c.text, color, false, 0);
    }
}

}  // namespace

// Reads the $ codes from left to right; of the plain text between them the last run becomes the
// header. "$T[40,-80]Name;Summe" gives the stops 40 and -80 and the header columns "Name" and
// "Summe". Parts that do not occur stay unset, which lets setFormat tell "not given" from "empty".
ListBoxFormat ParseListBoxFormat(std::string_view text)
{
    ListBoxFormat f;
    std::optional<std::string> lastRun;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '$') {
            const std::size_t end = std::min(text.find('$', i), text.size());
            lastRun = std::string(text.substr(i, end - i));
            i = end;
            continue;
        }
        if (++i >= text.size()) break;
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
            continue;
        }
        ++i;
        if (c == '[') {
            // Without a closing bracket the list runs to the end of the text; the clamping here
            // and below keeps the npos of a failed search out of the index arithmetic.
            const std::size_t end = std::min(text.find(']', i), text.size());
            f.entries = parseEntries(text.substr(i, end - i));
            i = std::min(end + 1, text.size());
            continue;
        }
        switch (std::toupper(static_cast<unsigned char>(c))) {
        case 'H': f.header = true; break;
        case 'O': f.noInvert = true; break;
        case 'V': f.varFont = true; break;
        case 'B':
            if (i < text.size()) {
                const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i++])));
                f.frame = (k == '3' || k == 'G' || k == 'S') ? DWORD{LIST_FRAME_3D} : DWORD{0};
            }
            break;
        case 'T':
            // A T without a bracket leaves the stops unset, so a merge keeps the former ones.
            if (i < text.size() && text[i] == '[') {
                const std::size_t end = std::min(text.find(']', i), text.size());
                f.tabStops = parseStops(text.substr(i + 1, end - i - 1));
                i = std::min(end + 1, text.size());
            }
            break;
        default:
            // An unknown code ends the parsing. What was read before it stays in the result,
            // except the header text, which is set only after the loop.
            f.complete = false;
            return f;
        }
    }
    if (lastRun) {
        // Semicolons become tabs because LayoutListColumns splits at tabs, which puts the header
        // through the same layout as the entries.
        std::replace(lastRun->begin(), lastRun->end(), ';', '\t');
        f.headerText = std::move(lastRun);
    }
    return f;
}

// Splits a text at its tabs and places the parts between the stops. With x0 0, right 200 and the
// stops 100 and -160, "A\tB\tC" gives A in 0 to 100 from x 4, B right-aligned in 100 to 160 with
// its edge at 159, and C in 160 to 200 from x 164.
std::vector<ListColumnPaint> LayoutListColumns(std::string_view text, const std::vector<int>& stops, int x0, int top,
                                               int bottom, int right)
{
    std::vector<ListColumnPaint> out;
    if (stops.empty()) {
        ListColumnPaint c;
        c.clip = Rect{x0, top, right, bottom};
        c.x = x0 + 4;
        // Without stops a first byte of 1 to 5 turns the entire entry into a mark and the rest of
        // its text is not shown. With stops the codes 1 to 9 do this, column by column.
        if (!text.empty() && static_cast<unsigned char>(text[0]) <= 5)
            c.mark = static_cast<unsigned char>(text[0]);
        else
            c.text = std::string(text);
        if (c.mark || !c.text.empty()) out.push_back(std::move(c));
        return out;
    }
    std::size_t from = 0;
    for (std::size_t k = 0; from <= text.size(); ++k) {
        std::size_t tab = text.find('\t', from);
        // Text beyond the last stop stays in one column.
        if (k >= stops.size() || tab == std::string_view::npos) tab = text.size();
        const std::string_view part = text.substr(from, tab - from);
        from = tab + 1;
        // A column starts where the previous stop lies; the sign of that stop concerns the
        // alignment of the previous column alone.
        const int start = k == 0 ? x0 : x0 + std::abs(stops[std::min(k, stops.size()) - 1]);
        if (start >= right) break;
        ListColumnPaint c;
        const bool hasStop = k < stops.size();
        const int end = hasStop ? std::min(x0 + std::abs(stops[k]), right) : right;
        // Should a stop lie left of the one before it, the clip gets zero width instead of a
        // negative one.
        c.clip = Rect{start, top, std::max(start, end), bottom};
        c.right = hasStop && stops[k] < 0;
        c.x = c.right ? end - 1 : start + 4;
        const auto first = part.empty() ? 0u : static_cast<unsigned char>(part[0]);
        if (first >= 1 && first <= 9) {
            c.mark = static_cast<int>(first);
            // A mark stands at the left of its column even when the stop is negative.
            c.x = start + 4;
        } else {
            c.text = std::string(part);
        }
        // An empty column adds nothing to the result but still uses up its stop, so later columns
        // keep their places.
        if (c.mark || !c.text.empty()) out.push_back(std::move(c));
        if (tab >= text.size()) break;
    }
    return out;
}

ListBox::ListBox(const ControlCreate& create) : Control(create) {}

ListBox::~ListBox() = default;

bool ListBox::create(const ControlCreate& create)
{
    SetProp(window(), "CtlInfo", this);
    // The border flag must be set before setFormat runs, since a $B code in the format text
    // replaces it.
    SetProp(window(), "CtlFlag", reinterpret_cast<void*>(propValue((create.style & WS_BORDER) ? DWORD{LIST_FRAME_BORDER} : DWORD{0})));
    const ListBoxFormat f = ParseListBoxFormat(create.text);
    DWORD style = create.style | LBS_USETABSTOPS;
    // Tab stops and the variable font need the painting of drawEntry, so they force owner drawing;
    // LBS_HASSTRINGS goes with it because the entries remain texts. This is decided here once: a
    // format set later does not change the style.
    if ((f.tabStops && !f.tabStops->empty()) || f.varFont) style |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
    setStyle(style);
    SetProp(window(), "CtlDraw", reinterpret_cast<void*>(propValue((style & LBS_OWNERDRAWFIXED) ? 1 : 0)));
    setFormat(create.text);
    setClassCode((style & LBS_MULTIPLESEL) ? CC_LISTBOX_MULTI : CC_LISTBOX);
    return true;
}

void ListBox::destroy()
{
    RemoveProp(window(), "CtlFlag");
    RemoveProp(window(), "CtlDraw");
}

// Merges a format into the present state. Flags can be switched on but not off again; frame,
// stops, header text and entries are replaced when given and kept otherwise. False means that an
// unknown code stopped the parsing, yet the parts read before it are applied.
bool ListBox::setFormat(std::string_view text)
{
    const ListBoxFormat f = ParseListBoxFormat(text);
    header_ = header_ || f.header;
    noInvert_ = noInvert_ || f.noInvert;
    varFont_ = varFont_ || f.varFont;
    if (f.frame) SetProp(window(), "CtlFlag", reinterpret_cast<void*>(propValue(*f.frame)));
    if (f.tabStops) tabStops_ = *f.tabStops;
    if (f.headerText) headerText_ = f.headerText;
    if (f.entries) {
        // The new entries come unselected, and the old caret and scroll position would refer to
        // entries that are gone.
        entries_ = *f.entries;
        caret_ = -1;
        topIndex_ = 0;
    }
    changed();
    return f.complete;
}

bool ListBox::ownerDrawn() const
{
    return (style() & LBS_OWNERDRAWFIXED) != 0;
}

DWORD ListBox::frame() const
{
    return static_cast<DWORD>(reinterpret_cast<std::intptr_t>(GetProp(window(), "CtlFlag")));
}

// Stops are in dialog units, four to an average character width: with a width of 6, a stop of 40
// is 60 pixels and -80 is -120. The sign survives for the layout.
std::vector<int> ListBox::tabStopPixels() const
{
    std::vector<int> px;
    for (int s : tabStops_) px.push_back(s * charWidth_ / 4);
    return px;
}

void ListBox::setCharWidth(int width)
{
    if (width > 0) charWidth_ = width;
}

// Takes the last stop as the rightmost one, in pixels and without its alignment sign.
int ListBox::scrollExtent() const
{
    return tabStops_.empty() ? 0 : std::abs(tabStops_.back()) * charWidth_ / 4;
}

// The pointer leads into the entry vector, so it must not be kept across an insert, remove, clear
// or new format.
const ListBoxEntry* ListBox::entry(int index) const
{
    return valid(index) ? &entries_[index] : nullptr;
}

// An index outside the list appends. The caret stays on its entry: with the caret at 2, an insert
// at 2 moves it to 3, while a caret of -1 remains -1.
int ListBox::insert(int index, std::string_view text, DWORD data)
{
    if (index < 0 || index > count()) index = count();
    entries_.insert(entries_.begin() + index, ListBoxEntry{std::string(text), data, false});
    if (caret_ >= index) ++caret_;
    changed();
    return index;
}

bool ListBox::remove(int index)
{
    if (!valid(index)) return false;
    entries_.erase(entries_.begin() + index);
    if (caret_ == index)
        caret_ = -1;
    else if (caret_ > index)
        --caret_;
    changed();
    return true;
}

void ListBox::clear()
{
    entries_.clear();
    caret_ = -1;
    topIndex_ = 0;
    changed();
}

// Unlike setText this does not call changed(), since the data is not part of what is painted.
bool ListBox::setData(int index, DWORD data)
{
    if (!valid(index)) return false;
    entries_[index].data = data;
    return true;
}

bool ListBox::setText(int index, std::string_view text)
{
    if (!valid(index)) return false;
    entries_[index].text = text;
    changed();
    return true;
}

// With multiple selection this is the selected entry of the lowest index.
int ListBox::current() const
{
    for (int i = 0; i < count(); ++i)
        if (entries_[i].selected) return i;
    return -1;
}

// Leaves the caret where it is, unlike select(), and does not notify the owner.
void ListBox::setSelected(int index, bool on)
{
    if (!valid(index)) return;
    if (on && !multiple())
        for (ListBoxEntry& e : entries_) e.selected = false;
    entries_[index].selected = on;
    changed();
}

// In a single-selection list an invalid index such as -1 clears the selection but leaves the
// caret. With multiple selection the entry is added to those already selected.
void ListBox::select(int index)
{
    if (!multiple())
        for (ListBoxEntry& e : entries_) e.selected = false;
    if (valid(index)) {
        entries_[index].selected = true;
        caret_ = index;
    }
    changed();
}

// The notification comes last so that the owner already reads the new selection. In a
// single-selection list it is sent even when the entry was selected before.
void ListBox::click(int index)
{
    if (!valid(index)) return;
    if (multiple()) {
        entries_[index].selected = !entries_[index].selected;
        caret_ = index;
        changed();
    } else {
        select(index);
    }
    notify(LBN_SELCHANGE);
}

// Takes over a complete selection made on screen. Invalid indexes are skipped, but several entries
// are accepted even in a single-selection list, so the caller must pass a fitting set.
void ListBox::userSelection(const std::vector<int>& selected, int caret)
{
    for (ListBoxEntry& e : entries_) e.selected = false;
    for (int i : selected)
        if (valid(i)) entries_[i].selected = true;
    caret_ = valid(caret) ? caret : -1;
    // The owner of the control (a dialog keeping the value) hears of it as
    // of every change of the selection.
    changed();
    notify(LBN_SELCHANGE);
}

void ListBox::doubleClick(int index)
{
    if (!valid(index)) return;
    // Set before the notification, so that its receiver can tell a mouse double click from the
    // space key, which sends the same code.
    keyActivation_ = false;
    notify(LBN_DBLCLK);
}

// The search begins after the start entry, wraps around and tries the start entry last: from 1 in
// a list of four the order is 2, 3, 0, 1. A start outside the list searches from the top.
int ListBox::findExact(int start, std::string_view text) const
{
    const int n = count();
    if (n == 0) return -1;
    const int first = start < 0 || start >= n ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        if (compareNoCase(entries_[i].text, text) == 0) return i;
    }
    return -1;
}

int ListBox::findPrefix(std::string_view text) const
{
    for (int i = 0; i < count(); ++i)
        if (startsWithNoCase(entries_[i].text, text)) return i;
    return -1;
}

int ListBox::findValue(int value) const
{
    // Values are compared as signed 16-bit numbers, so 65535 finds an entry with -1. The selected
    // entry is tried first, which keeps the selection in place when several entries share a value.
    const auto wanted = static_cast<std::int16_t>(value);
    const int sel = current();
    if (sel >= 0 && valueOf(entries_[sel].data) == wanted) return sel;
    for (int i = 0; i < count(); ++i)
        if (valueOf(entries_[i].data) == wanted) return i;
    return -1;
}

void ListBox::setTopIndex(int index)
{
    // The inner max keeps the upper bound at 0 for an empty list; std::clamp requires bounds in
    // order.
    topIndex_ = std::clamp(index, 0, std::max(0, count() - 1));
    changed();
}

std::vector<ListColumnPaint> ListBox::headerColumns(int width, int height) const
{
    if (!headerText_) return {};
    // The header follows the entries' own scroll position, so that its
    // columns stay over theirs.
    return LayoutListColumns(*headerText_, tabStopPixels(), 2 - scrollPos_, 4, height, width - 2);
}

void ListBox::drawEntry(const DRAWITEMSTRUCT& d) const
{
    if (!visible() || !d.hDC) return;
    RowPainter& p = *d.hDC;
    const Rect& r = d.rcItem;
    const ListBoxEntry* e = entry(d.itemID);
    const bool selected = (d.itemState & ODS_SELECTED) != 0;
    if (e && (d.itemAction & ODA_DRAWENTIRE)) {
        if (varFont_) p.useVarFont();
        std::string_view text = e->text;
        const DWORD color = entryColor(text);
        paintColumns(p, LayoutListColumns(text, tabStopPixels(), r.left - scrollPos_, r.top, r.bottom, r.right),
                     r.top, r.bottom, color);
    }
    // Inverting twice restores the pixels, so a mere change of selection inverts the row whether
    // it is selected or deselected. A full redraw starts from plain pixels and inverts just for a
    // selected entry.
    if (!noInvert_ && ((d.itemAction & ODA_SELECT) || ((d.itemAction & ODA_DRAWENTIRE) && selected)))
        p.invert(r);
    if (!noInvert_) {
        // Drawn after the inversion, which would otherwise turn the white frame dark.
        p.frame(r, 0xFFFFFF);
        if (d.itemState & ODS_FOCUS) p.focusRect(r);
    }
}

void ListBox::paintBegin()
{
    if (painting_ || !(style() & (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS))) return;
    // Set before the parent is told, so that a nested paintBegin() during the message does
    // nothing. paintEnd() sends its message just when a begin was sent, which keeps the two
    // paired.
    painting_ = true;
    SendMessage(parent(), QM_LISTPAINT, 0, reinterpret_cast<LPARAM>(window()));
}

void ListBox::paintEnd()
{
    if (!painting_) return;
    painting_ = false;
    SendMessage(parent(), QM_LISTPAINT, 1, reinterpret_cast<LPARAM>(window()));
}

LRESULT ListBox::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case QM_SETFORMAT:
        setFormat(lParam ? reinterpret_cast<const char*>(lParam) : "");
        return 1;
    case QM_MERGEFORMAT: return 0;
    case QM_PUTVALUE: {
        ListSetValue(window(), LoWord(wParam), reinterpret_cast<const void*>(lParam), classCode());
        changed();
        return 1;
    }
    case QM_GETVALUE:
        return ListGetValue(window(), LoWord(wParam), reinterpret_cast<void*>(lParam), classCode(), HiWord(wParam));
    case QM_DRAGQUERY:
    case QM_DROP: return SendMessage(parent(), msg, wParam, lParam);
    case QM_ITEMVALUE: {
        const ListBoxEntry* e = entry(static_cast<int>(wParam));
        return e ? valueOf(e->data) : 0;
    }
    case QM_FINDVALUE: {
        const int i = findValue(static_cast<int>(wParam));
        if (i >= 0 && lParam) select(i);
        return i;
    }
    case QM_SETITEMVALUE: {
        const int i = static_cast<int>(wParam);
        if (!valid(i)) return 0;
        // Replaces the value and keeps the low word: 0x00070012 with the new value 5 becomes
        // 0x00050012.
        entries_[i].data = (entries_[i].data & 0xFFFF) | (static_cast<DWORD>(lParam) << 16);
        return 1;
    }
    case QM_RETURNSTOP: return (style() >> 15) & 1;
    case viewmsg::KeyDown:
    case viewmsg::KeyUp:
        if (wParam == vk::Insert || wParam == vk::Delete || wParam == vk::Multiply || wParam == vk::Add ||
            wParam == vk::Subtract)
            PostControlMessage(parent(), msg, wParam, lParam);
        // Releasing the space key acts as a click and then a double click on the caret entry, so
        // LBN_SELCHANGE arrives before LBN_DBLCLK. keyActivation_ is set in between and stays set
        // until the next mouse double click.
        if (msg == viewmsg::KeyUp && wParam == vk::Space && valid(caret_)) {
            click(caret_);
            keyActivation_ = true;
            notify(LBN_DBLCLK);
        }
        return 0;
    case viewmsg::RButtonDown: notify(LBN_RCLICK); return 0;
    case viewmsg::RButtonDblClk: notify(QN_RDBLCLK); return 0;
    case viewmsg::MouseWheel: {
        // The cast to a signed 16-bit number preserves the direction, as turning the wheel towards
        // the user gives a negative distance.
        const WheelStep step = AccumulateWheel(listBoxWheelAccumulator(), static_cast<std::int16_t>(HiWord(wParam)));
        if (step.direction && onWheel) onWheel(step);
        return 1;
    }
    default: return Control::message(msg, wParam, lParam);
    }
}

HWND CreateListBox(const ControlCreate& create)
{
    return BindControl(std::make_unique<ListBox>(create), create);
}

}  // namespace qvx

using qvx::ListBox;

namespace {

ListBox* listBox(HWND list)
{
    return qvx::ControlAs<ListBox>(list);
}

// Stores the new value in either case and answers whether it differs from the old one. The
// caller's four bytes must therefore be initialized; memcpy spares them any alignment demand.
DWORD changedTo(void* value, DWORD now)
{
    DWORD before = 0;
    std::memcpy(&before, value, 4);
    std::memcpy(value, &now, 4);
    return before != now;
}

}  // namespace

LONG ListSetValue(HWND list, int type, const void* value, int classCode)
{
    ListBox* l = listBox(list);
    if (!l || !value) return 0;
    switch (type) {
    case QVT_TEXT: {
        const int i = l->findPrefix(static_cast<const char*>(value));
        if (i >= 0) l->select(i);
        return 1;
    }
    case QVT_OPTIONSET: {
        DWORD bits = 0;
        std::memcpy(&bits, value, 4);
        // Bit i stands for entry i, so 5 selects the entries 0 and 2. Entries from 32 on are
        // deselected, and the test for 32 comes first because a wider shift is undefined.
        for (int i = 0; i < l->count(); ++i) l->setSelected(i, i < 32 && (bits >> i) & 1);
        return 1;
    }
    case QVT_CHOICE:
    case QVT_LISTVALUE: {
        if (classCode != qvx::CC_LISTBOX) return 0;
        std::int32_t v = 0;
        std::memcpy(&v, value, 4);
        // Searching from the end makes the last of several entries with this value win, whereas
        // findValue prefers the selected one and then the first. Without a match the selection
        // stays as it was.
        for (int i = l->count() - 1; i >= 0; --i)
            if (ListBox::valueOf(l->entry(i)->data) == static_cast<std::int16_t>(v)) {
                l->select(i);
                l->setTopIndex(i);
                break;
            }
        return 0;
    }
    default: return 0;
    }
}

LONG ListGetValue(HWND list, int type, void* value, int classCode, std::size_t textSize)
{
    ListBox* l = listBox(list);
    if (!l || !value) return 0;
    switch (type) {
    case QVT_TEXT: {
        if (textSize == 0) return 0;
        // With nothing selected current() is -1, entry() gives null and the caller receives an
        // empty text.
        const qvx::ListBoxEntry* e = l->entry(l->current());
        qvx::copyText(value, textSize, e ? std::string_view(e->text) : std::string_view());
        return 1;
    }
    case QVT_OPTIONSET: {
        DWORD bits = 0;
        for (int i = 0; i < std::min(l->count(), 32); ++i)
            if (l->entry(i)->selected) bits |= DWORD{1} << i;
        return changedTo(value, bits);
    }
    case QVT_CHOICE:
    case QVT_LISTVALUE: {
        std::int32_t v = -1;
        if (classCode == qvx::CC_LISTBOX) {
            // With extended selection several entries can be selected, so the one at the caret
            // gives the value. If there is none, the value is -1.
            const int i = (l->style() & LBS_EXTENDEDSEL) ? l->caret() : l->current();
            if (const qvx::ListBoxEntry* e = l->entry(i)) v = ListBox::valueOf(e->data);
        }
        return changedTo(value, static_cast<DWORD>(v));
    }
    default: return 0;
    }
}

LPARAM ListGetItemData(HWND list, int entry)
{
    ListBox* l = listBox(list);
    const qvx::ListBoxEntry* e = l ? l->entry(entry) : nullptr;
    return e ? static_cast<LPARAM>(e->data) : -1;
}

LONG ListSetItemData(HWND list, int entry, LPARAM data)
{
    ListBox* l = listBox(list);
    return l && l->setData(entry, static_cast<DWORD>(data)) ? 1 : -1;
}

LONG ListInsertString(HWND list, int entry, const char* text)
{
    ListBox* l = listBox(list);
    // A negative position passes this test and appends, while one beyond the end is refused.
    if (!l || !text || entry > l->count()) return -1;
    return l->insert(entry, text);
}

LONG ListGetSelCount(HWND list)
{
    ListBox* l = listBox(list);
    if (!l) return -1;
    return static_cast<LONG>(std::count_if(l->entries().begin(), l->entries().end(),
                                           [](const qvx::ListBoxEntry& e) { return e.selected; }));
}

LONG ListGetSelItems(HWND list, int size, int* items)
{
    ListBox* l = listBox(list);
    if (!l || !items) return -1;
    int n = 0;
    for (int i = 0; i < l->count() && n < size; ++i)
        if (l->entry(i)->selected) items[n++] = i;
    return n;
}

LONG ListGetTopIndex(HWND list)
{
    ListBox* l = listBox(list);
    return l ? l->topIndex() : -1;
}

LONG ListGetItemHeight(HWND list, int)
{
    ListBox* l = listBox(list);
    return l ? l->itemHeight() : -1;
}

LONG ListFindStringExact(HWND list, int start, const char* text)
{
    ListBox* l = listBox(list);
    return l && text ? l->findExact(start, text) : -1;
}

LONG ListSwapItems(HWND list, int a, int b)
{
    ListBox* l = listBox(list);
    if (!l || a < 0 || b < 0 || a >= l->count() || b >= l->count()) return 0;
    if (a == b) return 1;
    // These must be copies: pointers into the list would show the overwritten contents once the
    // first entry is replaced.
    const qvx::ListBoxEntry ea = *l->entry(a);
    const qvx::ListBoxEntry eb = *l->entry(b);
    const int selected = l->multiple() ? -1 : l->current();
    l->setText(a, eb.text);
    l->setData(a, eb.data);
    l->setText(b, ea.text);
    l->setData(b, ea.data);
    l->setSelected(a, eb.selected);
    l->setSelected(b, ea.selected);
    // For single selection, select() also moves the caret along with the selected entry, which
    // setSelected() does not do. With multiple selection the caret keeps its index.
    if (selected == a)
        l->select(b);
    else if (selected == b)
        l->select(a);
    return 1;
}

LONG ClassesInfo(HWND, void*)
{
    return 0;
}
