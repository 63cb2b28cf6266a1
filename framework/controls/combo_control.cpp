/*
 * Runs a combo box whose entries pair a text with a 16-bit value, and which a format string can
 * set up. Creation and QM_SETFORMAT both go through apply, which parses the string, fills the
 * entries and selects one; message maps window messages onto the same methods. The selection is
 * the central shared state: select changes it together with the window text, and choose adds the
 * mark for a user's change. ComboSetValue and ComboGetValue translate between typed caller memory
 * and the selected value, so an entry must exist before its value can be selected.
 */
#include "controls/combo_control.h"

#include <algorithm>
#include <cctype>

#include "controls/control_messages.h"
#include "controls/edit_control.h"
#include "controls/grid_api.h"
#include "controls/format_table.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/text.h"

namespace qvx {

namespace {

enum : UINT { kKeyTab = 0x09, kKeyReturn = 0x0D, kKeyEscape = 0x1B, kKeyUp = 0x26, kKeyDown = 0x28, kKeyF2 = 0x71, kKeyF4 = 0x73 };

}  // namespace

// Splits at semicolons and numbers entries without a value one above their predecessor, starting
// at 0. "A=5;B;C='x'" gives A 5, B 6 and C 120, the character code of x. A trailing semicolon adds
// no entry, but an empty item between two semicolons does.
std::vector<ComboItem> ParseComboItems(std::string_view list)
{
    std::vector<ComboItem> items;
    LONG next = 0;
    std::size_t i = 0;
    while (i < list.size()) {
        std::size_t end = list.find(';', i);
        if (end == std::string_view::npos) end = list.size();
        std::string_view item = list.substr(i, end - i);
        ComboItem ci;
        // The last equals sign counts, so "a=b=3" is the text "a=b" with value 3. If neither a
        // quoted character nor digits follow it, the whole item stays as text.
        const std::size_t eq = item.rfind('=');
        LONG value = next;
        if (eq != std::string_view::npos) {
            std::string_view v = item.substr(eq + 1);
            if (v.size() == 3 && v[0] == '\'' && v[2] == '\'') {
                value = static_cast<unsigned char>(v[1]);
                item = item.substr(0, eq);
            } else if (!v.empty() && std::all_of(v.begin(), v.end(), asciiDigit)) {
                value = std::stol(std::string(v));
                item = item.substr(0, eq);
            }
        }
        ci.text = std::string(item);
        ci.value = static_cast<WORD>(value);
        next = value + 1;
        items.push_back(std::move(ci));
        i = end + 1;
    }
    return items;
}

// Walks the string once, with each code introduced by a dollar sign. An unknown code or a lone
// dollar sign at the end returns false with f possibly half filled, so callers must drop f then.
bool ParseComboFormat(std::string_view t, ComboFormat& f)
{
    std::size_t i = 0;
    std::optional<std::size_t> textStart;
    while (i < t.size()) {
        if (t[i] != '$') {
            textStart = i;
            while (i < t.size() && t[i] != '$') ++i;
            continue;
        }
        if (++i >= t.size()) return false;
        const char c = t[i];
        if (asciiDigit(c)) {
            LONG v = 0;
            while (i < t.size() && asciiDigit(t[i])) v = v * 10 + (t[i++] - '0');
            f.initialValue = v;
            continue;
        }
        if (c == '[') {
            std::size_t end = ++i;
            while (end < t.size() && t[end] != ']' && t[end] != '$') ++end;
            f.items = ParseComboItems(t.substr(i, end - i));
            // A list ended by a dollar sign instead of a bracket leaves i on that sign, so the
            // next code is still read.
            i = end < t.size() && t[end] == ']' ? end + 1 : end;
            continue;
        }
        ++i;
        switch (std::toupper(static_cast<unsigned char>(c))) {
        case 'B':
            if (i < t.size()) {
                const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(t[i])));
                if (k == '3' || k == 'D') f.frameFlags = 0x4000;
                else if (k == 'G') f.frameFlags = 0x2000;
                else if (k == 'S') f.frameFlags = 0x1000;
                ++i;
            }
            break;
        case 'N': f.styleN = true; break;
        case 'Z': f.emptyIsZero = true; break;
        default: return false;
        }
    }
    if (textStart) f.text = std::string(t.substr(*textStart));
    return true;
}

bool ComboControl::create(const ControlCreate& c)
{
    // The scroll-bar style is removed before anything else reads the style.
    setStyle(c.style & ~WS_VSCROLL);
    if (!apply(c.text, true)) {
        SetWindowText(window(), "");
        // Returning true keeps the window alive; hasRecord_ stays false, which makes the item
        // value queries answer -1.
        return true;  // the box stays without record, list and edit
    }
    const DWORD code = (style() & CBS_TYPEMASK) == CBS_DROPDOWN       ? CC_COMBO
                       : (style() & CBS_TYPEMASK) == CBS_DROPDOWNLIST ? CC_DROPLIST
                                                                      : CC_OTHER;
    setClassCode(static_cast<int>(code));
    return true;
}

// Applies a parsed format at creation or later. The parse comes first, so a bad string returns 0
// and changes nothing. A later format can switch on styleN and emptyIsZero but never switches them
// off.
int ComboControl::apply(std::string_view text, bool creation)
{
    ComboFormat f;
    if (!ParseComboFormat(text, f)) return 0;
    hasRecord_ = true;
    if (f.styleN) setStyle(style() | 0x80000);
    if (f.emptyIsZero) emptyIsZero_ = true;
    // Creation clears the three frame bits even without a frame code; a later format without one
    // keeps the bits already set.
    if (f.frameFlags || creation) flags_ = (flags_ & ~0x7000u) | f.frameFlags;
    if (creation && !f.frameFlags && !(style() & WS_BORDER)) flags_ |= 0x8000;
    SetProp(window(), "CtlInfo", this);
    SetProp(window(), "CtlFlag", reinterpret_cast<void*>(static_cast<std::uintptr_t>(flags_)));
    // The order matters: selectValue searches the entries, so they must be filled first, and an
    // explicit text comes last because selecting an entry overwrites the window text.
    if (f.items) fill(*f.items);
    if (f.initialValue) selectValue(*f.initialValue);
    if (f.text) SetWindowText(window(), *f.text);
    else if (creation && editable()) SetWindowText(window(), "");
    changed();
    return 1;
}

void ComboControl::fill(const std::vector<ComboItem>& items)
{
    items_ = items;
    // Resets the old index, which could lie beyond the new entries; an empty list then stays
    // without a selection.
    selection_ = -1;
    if (!items_.empty()) select(0);
    flags_ |= 1;
}

void ComboControl::select(int index)
{
    // An index out of range means no selection. An editable box keeps its text in that case, while
    // a plain list is blanked.
    selection_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
    if (selection_ >= 0) SetWindowText(window(), items_[selection_].text);
    else if (!editable()) SetWindowText(window(), "");
    changed();
}

// Selection made by the user: unlike select, it marks an editable box as modified, which
// ComboGetValue reports for text.
void ComboControl::choose(int index)
{
    select(index);
    if (editable()) editModified_ = true;
}

// Returns true when the key is used up here; otherwise the result of ForwardKeyToGrid, or false
// for keys not handled.
bool ComboControl::keyDown(UINT key, bool alt)
{
    if (key == kKeyF4 || (alt && key == kKeyDown)) {
        if (!dropped_) {
            dropped_ = true;
            // Remembered so that Escape can go back to the entry selected before the list opened.
            droppedFrom_ = selection_;
            if (onDropDown) onDropDown();
        }
        return true;
    }
    switch (key) {
    case kKeyF2: keyF2(); return true;
    case kKeyUp:
    case kKeyDown: {
        if (items_.empty()) return true;
        const int direction = key == kKeyDown ? 1 : -1;
        // Without a selection both arrows take the first offered entry. Otherwise withheld entries
        // are skipped: with entry 1 withheld, Down from 0 lands on 2. At either end offeredFrom
        // gives -1 and the selection stays.
        const int next = selection_ < 0 ? offeredFrom(0, 1) : offeredFrom(selection_ + direction, direction);
        if (next >= 0 && next != selection_) choose(next);
        return true;
    }
    case kKeyReturn:
        // The first Return only closes an open list; the grid gets the key when no list is open.
        if (dropped_) {
            dropped_ = false;
            return true;
        }
        return ForwardKeyToGrid(window(), kKeyReturn);
    case kKeyEscape:
        if (dropped_) {
            dropped_ = false;
            if (droppedFrom_ != selection_) choose(droppedFrom_);
            return true;
        }
        return ForwardKeyToGrid(window(), kKeyEscape);
    case kKeyTab:
        // Tab closes the list but keeps the entry reached so far, and goes on to the grid in
        // either case.
        dropped_ = false;
        return ForwardKeyToGrid(window(), kKeyTab);
    default: return false;
    }
}

bool ComboControl::typeChar(char32_t c)
{
    if (editable() || items_.empty() || c < 32) return false;
    const int n = static_cast<int>(items_.size());
    for (int step = 1; step <= n; ++step) {
        // The search starts after the selection and wraps, so repeating a letter cycles through
        // its entries. With four entries and selection 2 it tries 3, 0, 1 and then 2 itself.
        const int i = (std::max(selection_, -1) + step) % n;
        const std::string& text = items_[static_cast<std::size_t>(i)].text;
        char32_t first = 0;
        if (items_[static_cast<std::size_t>(i)].offered && !text.empty() && utf8Next(text, 0, first) &&
            foldCase(first) == foldCase(c)) {
            if (i != selection_) choose(i);
            return true;
        }
    }
    // A character without a match still counts as handled.
    return true;
}

void ComboControl::typeText(const std::string& text)
{
    editModified_ = true;
    SetWindowText(window(), text);
}

void ComboControl::addItem(const std::string& text, WORD value)
{
    items_.push_back({text, value});
    flags_ |= 1;
    changed();
}

// Marks every entry with this value. Arrow keys and typed letters then pass over it, but it keeps
// its index and selectValue can still select it.
bool ComboControl::withhold(WORD value)
{
    bool found = false;
    for (ComboItem& item : items_)
        if (item.value == value) {
            item.offered = false;
            found = true;
        }
    if (found) changed();
    return found;
}

// The start index itself is tested too, so callers step past the current entry beforehand; a start
// outside the list gives -1.
int ComboControl::offeredFrom(int from, int direction) const
{
    for (int i = from; i >= 0 && i < static_cast<int>(items_.size()); i += direction)
        if (items_[static_cast<std::size_t>(i)].offered) return i;
    return -1;
}

void ComboControl::clearItems()
{
    items_.clear();
    selection_ = -1;
    flags_ |= 1;
    changed();
}

int ComboControl::indexOfValue(WORD value) const
{
    // Values may repeat, so the current entry wins if it matches; otherwise the last match does.
    // For values 1, 2, 2 a search for 2 gives index 2, unless index 1 is selected.
    if (selection_ >= 0 && items_[selection_].value == value) return selection_;
    for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i)
        if (items_[i].value == value) return i;
    return -1;
}

bool ComboControl::selectValue(LONG value)
{
    if (items_.empty()) return false;
    // Only the low 16 bits are compared, as entries store a WORD: -1 looks for 65535. With no
    // match the selection is left alone.
    const int i = indexOfValue(static_cast<WORD>(value));
    if (i < 0) return false;
    if (i != selection_) select(i);
    return true;
}

std::optional<LONG> ComboControl::selectedValue() const
{
    // Without a selection the result is 0 if the format asked for it, and otherwise empty, which
    // ComboGetValue turns into its "none" values.
    if (selection_ >= 0) return items_[selection_].value;
    if (emptyIsZero_) return 0;
    return std::nullopt;
}

// F2 either asks the owner for a look-up or opens the list, depending on the parent, the box type
// and the list mode.
void ComboControl::keyF2()
{
    // A list in a grid cell leaves F2 to the grid's look-up: F4 and Alt+Down
    // open it there.
    if (!editable() && TableFromWindow(GetParent(window()))) {
        notify(QN_LOOKUP);
        return;
    }
    if (!editable() || listMode_) {
        if (onDropDown) onDropDown();
    } else {
        notify(QN_LOOKUP);
    }
}

void ComboControl::focusIn() { notify(QN_SETFOCUS); }
void ComboControl::focusOut() { notify(QN_KILLFOCUS); }

void ComboControl::matchText()
{
    if (!editable() || !listMode_) return;
    // An exact match is tried over all entries before prefixes: with "Abc" ahead of "Ab", the text
    // "Ab" must find the second. No match leaves text and selection as they are.
    const std::string t(utf8Left(text(), 80));
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].text == t) {
            select(static_cast<int>(i));
            return;
        }
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (startsWithNoCase(items_[i].text, t)) {
            select(static_cast<int>(i));
            return;
        }
}

int ComboControl::dropDownRows(bool* scrolls) const
{
    // One row more than entries, so the list never ends flush with its frame.
    int rows = static_cast<int>(items_.size()) + 1;
    // Nine entries make ten rows and need no scrolling; ten entries make eleven, which is cut to
    // ten and scrolls.
    if (scrolls) *scrolls = rows > 10;
    return std::clamp(rows, 1, 10);
}

LRESULT ComboControl::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    void* ptr = reinterpret_cast<void*>(lParam);
    switch (msg) {
    case QM_SETFORMAT: return ptr ? apply(static_cast<const char*>(ptr), false) : 0;
    case QM_MERGEFORMAT: {
        FormatAccess f(static_cast<DWORD>(wParam));
        if (f && f->listText) fill(ParseComboItems(*f->listText));
        changed();
        return 0;
    }
    case QM_PUTVALUE: return ComboSetValue(window(), LoWord(wParam), ptr, classCode());
    // The low word of wParam is the value type and the high word the buffer size, which only text
    // uses.
    case QM_GETVALUE: return ComboGetValue(window(), LoWord(wParam), ptr, classCode(), HiWord(wParam));
    case 1285:
    case 1298: return -1;
    // Clears the bit that fill, addItem and clearItems set when the entries change.
    case QM_LAYOUTDONE: flags_ &= ~1u; return 1;
    case QM_CLASSCODE: return classCode();
    case QM_NORMALISE: matchText(); return 1;
    // Bit 29 of lParam is the Alt state of the key message.
    case WM_KEYDOWN: return keyDown(static_cast<UINT>(wParam), (lParam & (1 << 29)) != 0) ? 1 : 0;
    case WM_CHAR: return typeChar(static_cast<char32_t>(wParam)) ? 1 : 0;
    case CB_GETCOUNT_MSG: return static_cast<LRESULT>(items_.size());
    case CB_GETCURSEL_MSG: return selection_;
    case CB_SETCURSEL_MSG: {
        const int i = static_cast<int>(static_cast<LONG>(wParam));
        select(i);
        // Selecting -1 removes the selection and also answers -1, so that result does not mean
        // nothing changed.
        return i >= 0 && i == selection_ ? i : -1;
    }
    case CB_GETLBTEXT_MSG:
        if (wParam >= items_.size() || !ptr) return -1;
        // The caller's buffer holds 256 bytes.
        copyText(ptr, 256, items_[wParam].text);
        return static_cast<LRESULT>(items_[wParam].text.size());
    case CB_RESETCONTENT_MSG: clearItems(); return 0;
    case QM_COMBO_ITEMVALUE:
        if (!hasRecord_) return -1;
        return wParam < items_.size() ? items_[wParam].value : 0;
    case QM_COMBO_INDEXOFVALUE: {
        if (!hasRecord_ || items_.empty()) return -1;
        const int i = indexOfValue(static_cast<WORD>(wParam));
        // A nonzero lParam also selects the entry found, which rewrites the window text even if it
        // was selected already.
        if (i >= 0 && lParam) select(i);
        return i;
    }
    case QM_COMBO_SETITEMVALUE:
        if (wParam >= items_.size()) return 0;
        items_[wParam].value = static_cast<WORD>(lParam);
        return 1;
    case QM_RETURNSTOP: return (style() & 0x8000) ? 1 : 0;
    case QM_COMBO_LISTMODE:
        // Zero in wParam only queries; the answer is 1 while list mode is off.
        if (wParam) listMode_ = LoWord(static_cast<WPARAM>(lParam));
        return listMode_ == 0 ? 1 : 0;
    default: return Control::message(msg, wParam, lParam);
    }
}

}  // namespace qvx

using namespace qvx;

// Reads value according to type and selects the matching entry. The result 1 means the type was
// handled, even when no entry matched; 0 means a wrong window, a null pointer or an unknown type.
int ComboSetValue(HWND combo, int type, const void* value, int classCode)
{
    auto* c = ControlAs<ComboControl>(combo);
    if (!c || !value) return 0;
    switch (type) {
    case QVT_CHAR:
    case QVT_BYTE: c->selectValue(*static_cast<const BYTE*>(value)); return 1;
    case QVT_SHORT: c->selectValue(*static_cast<const std::int16_t*>(value)); return 1;
    case QVT_LONG:
    case QVT_LFDNR:
    case QVT_ULONG:
    case QVT_BOOL:
    case QVT_CHOICE:
    case QVT_LISTVALUE: c->selectValue(*static_cast<const LONG*>(value)); return 1;
    case QVT_TEXT: {
        const std::string t = static_cast<const char*>(value);
        if (classCode == CC_COMBO) {
            c->setText(t);
            // Text set by the program is not a user's change, so the mark is cleared.
            c->setEditModified(false);
            return 1;
        }
        for (std::size_t i = 0; i < c->items().size(); ++i)
            if (startsWithNoCase(c->items()[i].text, t)) {
                c->select(static_cast<int>(i));
                break;
            }
        return 1;
    }
    case QVT_OPTIONSET: {
        const DWORD bits = *static_cast<const DWORD*>(value) & 0xFFFF;
        LONG pos = 0;
        // The highest of the low 16 bits decides, counted from 1: 0x0005 has bit 2 on top and
        // selects value 3. No bit set selects value 0.
        for (int b = 15; b >= 0; --b)
            if (bits & (1u << b)) {
                pos = b + 1;
                break;
            }
        c->selectValue(pos);
        return 1;
    }
    default: return 0;
    }
}

int ComboGetValue(HWND combo, int type, void* value, int classCode, std::size_t textSize)
{
    auto* c = ControlAs<ComboControl>(combo);
    if (!c || !value) return 0;
    const std::optional<LONG> v = c->selectedValue();
    auto store = [&](auto x) {
        using T = decltype(x);
        T* out = static_cast<T*>(value);
        // The target is compared before it is overwritten, so the caller must pass initialised
        // memory; the result tells whether the value changed.
        const bool differs = *out != x;
        *out = x;
        return differs ? 1 : 0;
    };
    switch (type) {
    case QVT_CHAR:
    case QVT_BYTE: return store(static_cast<BYTE>(v ? *v : 0xFF));
    case QVT_SHORT: return store(static_cast<std::int16_t>(v ? *v : -1));
    case QVT_LONG:
    case QVT_LFDNR:
    case QVT_ULONG:
    case QVT_BOOL:
    case QVT_CHOICE:
    case QVT_LISTVALUE: return store(static_cast<LONG>(v ? *v : -1));
    case QVT_TEXT: {
        if (textSize == 0) return 0;
        if (classCode == CC_COMBO) {
            copyText(value, textSize, utf8Left(c->text(), 19));
            // Here the result reports editing by the user, not a comparison with the buffer.
            return c->editModified() ? 1 : 0;
        }
        copyText(value, textSize, c->selection() >= 0 ? c->items()[c->selection()].text : std::string());
        return 1;
    }
    case QVT_OPTIONSET: {
        // Reverses the numbering of ComboSetValue: value 3 gives 0x0004. Without a positive value
        // only the top bit is set, which ComboSetValue masks off and reads back as 0.
        const DWORD bits = (v && *v > 0) ? (1u << ((*v - 1) & 31)) : 0x80000000u;
        return store(bits);
    }
    default: return 0;
    }
}
