// The memo's inner rich-text editor "QVXREIntern32": its document, the
// selection and its format, values and the edit messages.
#include "controls/memo_p.h"

#include <algorithm>
#include <cstring>

#include "controls/control_messages.h"
#include "controls/edit_text.h"
#include "controls/format_mask.h"
#include "controls/format_table.h"
#include "rtf/memo.h"
#include "rtf/reader.h"
#include "rtf/writer.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"

namespace qvx {

namespace {

constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr LRESULT DLGC_WANTARROWS = 0x01, DLGC_WANTTAB = 0x02, DLGC_WANTALLKEYS = 0x04, DLGC_HASSETSEL = 0x08,
                  DLGC_WANTCHARS = 0x80;

}  // namespace

// ----------------------------------------------------------------- inner editor

MemoEditor::MemoEditor(const ControlCreate& create) : Control(create), memoFormat_(memoDefaultFormat()) {}

MemoEditor::~MemoEditor() = default;

// The creation text is the format mask, not content. It is parsed into a newly allocated format,
// and creation fails if there is no format to allocate or the mask does not parse.
bool MemoEditor::create(const ControlCreate& c)
{
    format_ = AllocFormat();
    if (!format_) return false;
    SetProp(window(), "CtlInfo", reinterpret_cast<void*>(static_cast<std::uintptr_t>(format_)));
    {
        FormatAccess f(format_);
        if (!f || !ParseMask(f.get(), c.text.c_str(), nullptr)) return false;
    }
    SetWindowText(window(), "");
    setStyle(style() | ES_MULTILINE | ES_NOHIDESEL | ES_WANTRETURN);
    readOnly_ = (c.style & ES_READONLY) != 0;
    // Comes after readOnly_ is set from the window style, because the mask may only add the
    // read-only state.
    applyMask();
    setClassCode(CC_MEMO);
    // The document keeps at least one paragraph from here on; setDocument and takeFromView restore
    // that when they are given an empty one.
    doc_.paragraphs.emplace_back();
    return true;
}

void MemoEditor::destroy()
{
    if (format_) FormatDestroy(format_);
    // Zeroed so that a second call does not destroy the same format again.
    format_ = 0;
}

// Only switches read-only on. A later mask without the flag leaves the editor as it was.
void MemoEditor::applyMask()
{
    FormatAccess f(format_);
    if (f && (f->style & FS_READONLY)) readOnly_ = true;
}

bool MemoEditor::inGrid() const
{
    // The direct parent is the memo's container, so the grid is looked for one level further up.
    return GetClassType(GetParent(parent())) == CC_TABLE;
}

// Calls pullFromView first, if it is set, so that edits still held by a view can reach doc_. Code
// that needs the current text goes through here instead of reading doc_ directly.
const RtfDocument& MemoEditor::document()
{
    if (pullFromView) pullFromView();
    return doc_;
}

void MemoEditor::setDocument(RtfDocument doc)
{
    doc_ = std::move(doc);
    if (doc_.paragraphs.empty()) doc_.paragraphs.emplace_back();
    const std::size_t n = doc_.length();
    // The new document may be shorter than the old one, so both ends are pulled back into it.
    selStart_ = std::min(selStart_, n);
    selEnd_ = std::min(selEnd_, n);
    changed();
}

// Unlike setDocument this does not call changed() and leaves the selection alone, as the content
// comes from the view itself. The modified flag is only ever raised here, never cleared.
void MemoEditor::takeFromView(RtfDocument doc, bool modified)
{
    doc_ = std::move(doc);
    if (doc_.paragraphs.empty()) doc_.paragraphs.emplace_back();
    if (modified) modified_ = true;
}

void MemoEditor::setSelection(std::size_t from, std::size_t to)
{
    const std::size_t n = doc_.length();
    // Ends may arrive in either order and past the text: 9 and 4 in a document of 6 characters
    // become 4 and 6.
    selStart_ = std::min(std::min(from, to), n);
    selEnd_ = std::min(std::max(from, to), n);
    changed();
}

// Stores a selection and reports it to the container, without the changed() call that setSelection
// makes.
void MemoEditor::selectionChanged(std::size_t from, std::size_t to)
{
    const std::size_t n = doc_.length();
    selStart_ = std::min(std::min(from, to), n);
    selEnd_ = std::min(std::max(from, to), n);
    NotifyHeader h;
    h.hwndFrom = window();
    h.idFrom = id();
    h.code = EN_SELCHANGE;
    // The header lives on the stack, so it has to be sent, not posted; the receiver may use the
    // pointer only during the call.
    SendMessage(parent(), viewmsg::Notify, id(), reinterpret_cast<LPARAM>(&h));
}

void MemoEditor::applyMemoFormat(const RtfCharFormat& format)
{
    memoFormat_ = format;
    // Called for its side effect: pending view edits must be in doc_ before it is reformatted.
    document();
    ApplyCharFormat(doc_, 0, doc_.length(), [&](RtfCharFormat& f) { f = format; });
    changed();
}

bool MemoEditor::insertText(std::string_view text)
{
    if (readOnly_) return false;
    // A view that handles insertion takes over completely; the length limit, selection and
    // modified flag below are then not touched here.
    if (viewInsert) return viewInsert(text);
    const RtfDocument& doc = document();
    const std::size_t from = selStart_, to = selEnd_;
    // The selected characters are replaced, so they do not count: 100 characters with 10 selected
    // and 20 inserted are checked as 110. The limit is in characters, not bytes.
    if (doc.length() - (to - from) + utf8Length(text) > kMemoMaxChars) return false;
    // The new text continues the format found at the start of the selection, or the memo's own
    // format in an empty paragraph.
    ReplaceWithText(doc_, from, to, text, FormatAt(doc_, from, memoFormat_));
    selStart_ = selEnd_ = from + utf8Length(text);
    modified_ = true;
    changed();
    return true;
}

void MemoEditor::setFromText(std::string_view text)
{
    setDocument(isRtf(text) ? readRtf(text) : RtfDocument::fromPlainText(text, memoFormat_));
    // setDocument only clamps the old selection, so the caret is moved to the start separately.
    selStart_ = selEnd_ = 0;
    changed();
    // A new text puts the caret at its start: the toolbar follows.
    selectionChanged(0, 0);
}

LRESULT MemoEditor::putValue(int type, const void* value)
{
    if (!value) return 0;
    if (type == QVT_TEXT) {
        setFromText(static_cast<const char*>(value));
    } else if (type == QVT_MEMO) {
        // For a memo, value points to a string pointer, while for QVT_TEXT it is the string
        // itself. A null memo counts as empty text.
        const char* memo = *static_cast<const char* const*>(value);
        setFromText(memo ? memo : "");
    } else {
        std::string text;
        // A value that cannot be converted leaves the document and the modified flag as they were.
        if (!editTextFromValue(format_, type, value, text)) return 0;
        setFromText(text);
    }
    // Text set by the program does not count as a user's edit.
    modified_ = false;
    return 1;
}

LRESULT MemoEditor::getValue(int type, void* value, std::size_t textSize)
{
    if (!value) return 0;
    const RtfDocument& doc = document();
    if (type == QVT_MEMO) {
        char** out = static_cast<char**>(value);
        // The new string is made before the old one is released, so a failed allocation leaves the
        // caller's value intact. The caller's pointer must be initialised, since its old string is
        // freed, and the caller owns the new one.
        char* text = StringNew(writeRtf(doc).c_str());
        if (!text) return 0;
        StringFree(out);
        *out = text;
        return 1;
    }
    const std::string plain = doc.plainText();
    if (type == QVT_TEXT) {
        if (textSize == 0) return 0;
        qvx::copyText(value, textSize, plain);
        return 1;
    }
    editValueFromText(format_, plain, type, value, textSize);
    return 1;
}

LRESULT MemoEditor::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    void* ptr = reinterpret_cast<void*>(lParam);
    const HWND container = parent();
    switch (msg) {
    case QM_SETFORMAT: {
        if (!ptr) return 0;
        {
            FormatAccess f(format_);
            if (!f) return 0;
            // Parsed into a copy, so a mask that fails halfway cannot leave the live format partly
            // changed.
            tagFORMATINFO parsed = *f.get();
            if (ParseMask(&parsed, static_cast<const char*>(ptr), nullptr)) *f.get() = std::move(parsed);
        }
        applyMask();
        changed();
        return 1;
    }
    case QM_MERGEFORMAT: {
        {
            FormatAccess source(static_cast<DWORD>(wParam));
            FormatAccess f(format_);
            if (source && f) MergeFormat(f.get(), source.get());
        }
        applyMask();
        changed();
        return 1;
    }
    case QM_PUTVALUE: return putValue(LoWord(wParam), ptr);
    // The type travels in the low word and the buffer size in the high word, which limits the size
    // to 65535.
    case QM_GETVALUE: return getValue(LoWord(wParam), ptr, HiWord(wParam));
    case QM_CLASSCODE: return CC_MEMO;
    case QM_RETURNSTOP: return (style() & 0x8000) ? 1 : 0;
    case viewmsg::GetDlgCode: {
        const LRESULT code = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_HASSETSEL | DLGC_WANTCHARS;
        // Standing alone, the editor claims Tab in order to insert it; in a grid the flag is left
        // out because Tab moves between cells.
        return inGrid() ? code & ~DLGC_WANTTAB : code;
    }
    case viewmsg::KeyDown:
        if (wParam == vk::Tab) {
            if (readOnly_) return 0;
            // Ctrl+Tab in a grid falls through to the insertion below, so a tab character can
            // still be typed in a cell.
            if (inGrid() && !CurrentKeyModifiers().ctrl) {
                // The grid moves to its next cell (the dialog manager's
                // WM_NEXTDLGCTL reaches the container).
                SendMessage(container, WM_NEXTDLGCTL, 0, 0);
                return 1;
            }
            insertText("\t");
            return 1;
        }
        if (wParam == vk::Escape) {
            if (inGrid()) {
                // Escape becomes a Tab press that comes back through the branch above and so
                // leaves the cell. It is posted, so the handling of Escape finishes first.
                PostControlMessage(window(), viewmsg::KeyDown, vk::Tab, 0);
                PostControlMessage(window(), viewmsg::KeyUp, vk::Tab, 0);
            } else {
                // Outside a grid Escape acts as Cancel for the window that holds the container.
                PostControlMessage(GetParent(container), WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
            }
            return 1;
        }
        if (wParam == vk::F2) PostControlMessage(container, WM_COMMAND, MakeWParam(MEMO_CMD_TEXTMODULES, 0), 0);
        return 0;
    case viewmsg::SysKeyDown:
        if (wParam == vk::F10 && CurrentKeyModifiers().shift)
            PostControlMessage(container, viewmsg::ContextMenu, reinterpret_cast<WPARAM>(window()), 0);
        return 0;
    case viewmsg::RButtonUp:
        // Only a plain right click opens the menu, not one with another button, Shift or Ctrl
        // held.
        if (wParam & (MK_SHIFT | MK_CONTROL | MK_LBUTTON | MK_MBUTTON)) return 0;
        PostControlMessage(container, viewmsg::ContextMenu, reinterpret_cast<WPARAM>(window()), lParam);
        return 1;
    case viewmsg::ContextMenu:
        PostControlMessage(container, msg, wParam, lParam);
        return 1;
    case viewmsg::SetText:
        setFromText(ptr ? static_cast<const char*>(ptr) : "");
        return 1;
    case WM_GETTEXT:
        if (!ptr || wParam == 0) return 0;
        qvx::copyText(ptr, wParam, document().plainText());
        // Counted in the buffer, not in the document, so the result is the length of what was
        // copied.
        return static_cast<LRESULT>(std::strlen(static_cast<char*>(ptr)));
    // This is a byte count, which exceeds the character positions used elsewhere as soon as the
    // text holds multi-byte characters.
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(document().plainText().size());
    default: return Control::message(msg, wParam, lParam);
    }
}

}  // namespace qvx
