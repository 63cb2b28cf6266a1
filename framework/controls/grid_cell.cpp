/*
 * Gives a table grid its two cell controls: one keeps its text in memory, the other wraps a
 * control window. Values go in through putValue() and come out through getValue(). The in-memory
 * cell converts them with the mask behind its format handle, while the window cell sends control
 * messages or calls the Control object of its window. Typed text has to pass through commit()
 * before getValue(), which does not normalise it. Each cell owns what its destructor releases, a
 * format slot or a window.
 */
#include "controls/grid_cell.h"

#include <algorithm>
#include <vector>

#include "controls/combo_control.h"
#include "controls/control.h"
#include "controls/edit_control.h"
#include "controls/edit_text.h"
#include "controls/format_table.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/window.h"

namespace qvx {

// ------------------------------------------------------------ edit cell

GridEditCell::GridEditCell(const char* mask, WORD id, DWORD style, int classCode)
    : format_(FormatCreate(mask ? mask : "")), id_(id), style_(style), classCode_(classCode)
{
}

GridEditCell::~GridEditCell()
{
    if (format_) FormatDestroy(format_);
}

// Stored text counts as untouched, so typedText() is empty again after a put. For QVT_MEMO the
// value points to a char pointer, and a null at either level gives an empty text.
LRESULT GridEditCell::putValue(int type, const void* value)
{
    typed_ = false;
    if (type == QVT_MEMO) {
        const char* text = value ? *static_cast<const char* const*>(value) : nullptr;
        text_ = text ? text : "";
        return 1;
    }
    return editTextFromValue(format_, type, value, text_);
}

LRESULT GridEditCell::getValue(int type, void* value, std::size_t size)
{
    if (!value) return 0;
    if (type == QVT_TEXT) {
        if (size == 0) return 0;
        copyText(value, size, text_);
        return 1;
    }
    return editValueFromText(format_, text_, type, value, size);
}

// Normalises a copy and takes it over only when editNormalise() reports success; without access to
// the format the text stays as typed. typed_ is not reset here, so typedText() still returns the
// text after a commit, until putValue() or clear().
void GridEditCell::commit()
{
    FormatAccess f(format_);
    if (!f) return;
    EditState s{text_, 0, 0};
    if (editNormalise(*f.get(), s, typed_)) text_ = s.text;
}

// Reading the flag resets it, so one lookup is taken over once; a second call gives false until
// setChangedItself() is called again.
bool GridEditCell::changedItself()
{
    const bool changed = changedItself_;
    changedItself_ = false;
    return changed;
}

// ---------------------------------------------------------- window cell

GridWindowCell::GridWindowCell(HWND window) : window_(window) {}

GridWindowCell::~GridWindowCell()
{
    // The window can be gone before its cell, for instance destroyed together with its parent.
    if (IsWindow(window_)) DestroyWindow(window_);
}

bool GridWindowCell::alive() const { return IsWindow(window_); }

int GridWindowCell::classCode() const
{
    // A class type of 0 means the lookup found none, and the window is then asked for its code
    // itself.
    const int code = GetClassType(window_);
    return code ? code : static_cast<int>(SendMessage(window_, TBM_CLASSCODE, 0, 0));
}

DWORD GridWindowCell::style() const
{
    const Control* c = ControlFromWindow(window_);
    return c ? c->style() : 0;
}

WORD GridWindowCell::id() const { return ControlId(window_); }

DWORD GridWindowCell::format() const
{
    switch (classCode()) {
    case CC_EDIT:
    case CC_MLEDIT:
    case CC_STATIC:
    case CC_MEMO:
        // The property's pointer value is itself the handle number, so it is narrowed to a DWORD
        // and not dereferenced.
        return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(GetProp(window_, "CtlInfo")));
    default:
        return 0;
    }
}

LRESULT GridWindowCell::putValue(int type, const void* value)
{
    // A drop-down list shows no entry for a value it does not offer (an
    // empty text among them), rather than the entry of the cell before.
    if (classCode() != CC_DROPLIST)
        return SendMessage(window_, TBM_PUTVALUE, static_cast<WPARAM>(type), reinterpret_cast<LPARAM>(value));
    SendMessage(window_, gwm::CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // A null or empty text is answered with 1 without asking the control; the list keeps no
    // selection and unoffered_ becomes true below.
    const bool empty = type == QVT_TEXT && (!value || !*static_cast<const char*>(value));
    const LRESULT shown =
        empty ? 1 : SendMessage(window_, TBM_PUTVALUE, static_cast<WPARAM>(type), reinterpret_cast<LPARAM>(value));
    // A text shows only the entry that is the whole text, not one it begins.
    std::string entry;
    // For the value "Ber" and the chosen entry "Berlin" the comparison differs and the selection
    // is dropped again, while "berlin" keeps it.
    if (type == QVT_TEXT && !empty && (!selectedText(entry) || compareNoCase(entry, static_cast<const char*>(value)) != 0))
        SendMessage(window_, gwm::CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // Taken from the final selection, after the whole-text test, because getValue() relies on it
    // to refuse a read.
    unoffered_ = SendMessage(window_, gwm::CB_GETCURSEL, 0, 0) < 0;
    return shown;
}

LRESULT GridWindowCell::getValue(int type, void* value, std::size_t size)
{
    if (!value) return 0;
    // A value the list does not offer stays until the user chooses an entry.
    if (unoffered_ && classCode() == CC_DROPLIST && SendMessage(window_, gwm::CB_GETCURSEL, 0, 0) < 0) return 0;
    // A text get carries the buffer size in the high word.
    const WORD limit = static_cast<WORD>(std::min<std::size_t>(type == QVT_TEXT ? size : 0, 0xFFFF));
    // The size is capped at 65535 because the high word has 16 bits: 65536 cut to a WORD would
    // arrive as 0.
    return SendMessage(window_, TBM_GETVALUE, MakeWParam(static_cast<WORD>(type), limit), reinterpret_cast<LPARAM>(value));
}

void GridWindowCell::commit() { SendMessage(window_, TBM_COMMITTEXT, 0, 0); }

std::string GridWindowCell::typedText() const
{
    const auto* e = ControlAs<EditControl>(window_);
    return e && e->modified() ? GetWindowText(window_) : "";
}

void GridWindowCell::clear()
{
    // Without this reset a cleared drop-down list would still refuse getValue() as if it held a
    // value it does not offer.
    unoffered_ = false;
    switch (classCode()) {
    case CC_DROPLIST:
        SendMessage(window_, gwm::CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        break;
    case CC_LISTBOX:
    case CC_LISTBOX_MULTI:
        SendMessage(window_, gwm::LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        break;
    default:
        if (Control* c = ControlFromWindow(window_))
            c->setText("");
        else
            SetWindowText(window_, "");
        break;
    }
}

bool GridWindowCell::changedItself() { return SendMessage(window_, TBM_CHANGEDITSELF, 0, 0) != 0; }

bool GridWindowCell::lookupTakesEnter() { return SendMessage(window_, TBM_LOOKUP, 0, 0) != 0; }

// Works in two steps: the control turns the record's list index into its own entry index, then
// gives the text of that entry. A negative answer to either step returns false and leaves text as
// it was.
bool GridWindowCell::entryText(LONG listIndex, std::string& text)
{
    const LRESULT index = SendMessage(window_, TBM_SETCURRECORD, static_cast<WPARAM>(listIndex), 0);
    if (index < 0) return false;
    const int cls = classCode();
    const bool combo = cls == CC_COMBO || cls == CC_DROPLIST;
    char buffer[256] = {};
    const LRESULT got = SendMessage(window_, combo ? gwm::CB_GETLBTEXT : gwm::LB_GETTEXT, static_cast<WPARAM>(index),
                                    reinterpret_cast<LPARAM>(buffer));
    if (got < 0) return false;
    buffer[sizeof buffer - 1] = '\0';
    text = buffer;
    return true;
}

LRESULT GridWindowCell::key(UINT msg, WPARAM wParam, LPARAM lParam) { return SendMessage(window_, msg, wParam, lParam); }

bool GridWindowCell::selectedText(std::string& text) const
{
    const auto* list = ControlAs<ComboControl>(window_);
    if (!list || list->selection() < 0) return false;
    text = list->items()[static_cast<std::size_t>(list->selection())].text;
    return true;
}

bool GridWindowCell::listDropped() const
{
    const auto* list = ControlAs<ComboControl>(window_);
    return list && list->dropped();
}

std::string GridWindowCell::toolTip()
{
    // Room for 80 characters and the terminator.
    char buffer[81] = {};
    SendMessage(window_, TBM_TOOLTEXT, 0, reinterpret_cast<LPARAM>(buffer));
    buffer[80] = '\0';
    return buffer;
}

void GridWindowCell::place(const GridRect& rect)
{
    // The base class keeps the rectangle that rect() returns, so it has to be updated along with
    // the window.
    GridCellControl::place(rect);
    if (Control* c = ControlFromWindow(window_)) c->setRectXYWH(rect.left, rect.top, rect.width(), rect.height());
}

void GridWindowCell::show(bool visible)
{
    GridCellControl::show(visible);
    if (Control* c = ControlFromWindow(window_)) c->setVisible(visible);
}

void GridWindowCell::focus()
{
    GridCellControl::focus();
    if (auto* e = ControlAs<EditControl>(window_)) e->focusIn();
}

void GridWindowCell::blur()
{
    // A cell without focus returns here, so focusOut() is not repeated by a second blur().
    if (!focused_) return;
    GridCellControl::blur();
    if (auto* e = ControlAs<EditControl>(window_)) e->focusOut();
}

void GridWindowCell::selectAll()
{
    auto* e = ControlAs<EditControl>(window_);
    if (!e) return;
    // The end is counted in characters, not bytes: "Währung" has 7 characters but takes 8 bytes in
    // UTF-8.
    e->setSelection(0, static_cast<int>(utf8Length(GetWindowText(window_))));
}

}  // namespace qvx
