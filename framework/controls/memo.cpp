/*
 * Builds a memo field from two nested controls: a container with the optional toolbar, context
 * menu, file commands and dialogs, and an inner editor that holds the RTF document, the selection
 * and the value conversion. Formatting commands reach the container, which copies the editor's
 * document, changes the copy and stores it back. Value, text, key and edit messages are passed on
 * to the editor. In the other direction the editor reports selection changes, and the container
 * refreshes its toolbar or forwards the report to its own parent. An attached view can hold newer
 * text than the editor, so document() pulls from it before the text is read.
 */
#include "controls/memo.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "controls/classes.h"
#include "controls/combo_control.h"
#include "controls/control_messages.h"
#include "controls/edit_text.h"
#include "controls/format_mask.h"
#include "controls/format_table.h"
#include "controls/library.h"
#include "controls/toolbar_control.h"
#include "res/resource.h"
#include "rtf/memo.h"
#include "rtf/reader.h"
#include "rtf/rtftext.h"
#include "rtf/writer.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"

namespace qvx {

namespace {

constexpr DWORD ES_NOHIDESEL = 0x0100;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr WORD CBN_SELCHANGE = 1;
constexpr LRESULT DLGC_WANTARROWS = 0x01, DLGC_WANTTAB = 0x02, DLGC_WANTALLKEYS = 0x04, DLGC_HASSETSEL = 0x08,
                  DLGC_WANTCHARS = 0x80;
constexpr char kFileFilter[] = "RTF-Dateien (*.rtf)|*.rtf|Text-Dateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*|";

HINSTANCE library()
{
    return ModuleRegister("QVXClass");
}

// An id without a string gives an empty string, not a null pointer, so callers can take c_str() of
// the result directly.
std::string libraryString(UINT id)
{
    const std::string* s = ModuleFindString(library(), id);
    return s ? *s : std::string();
}

// Only a raw pointer is kept and nothing here deletes it: whoever installs the dialogs must keep
// the object alive or set the slot back to null. Commands that need a dialog do nothing while it
// is null.
MemoDialogs*& dialogsSlot()
{
    static MemoDialogs* dialogs = nullptr;
    return dialogs;
}

std::function<std::vector<MemoFontFamily>()>& familiesSlot()
{
    static std::function<std::vector<MemoFontFamily>()> provider;
    return provider;
}

// Red goes into the lowest byte: red 255, green 128, blue 0 gives 0x000080FF.
DWORD colorRef(const RtfColor& c)
{
    return static_cast<DWORD>(c.red) | (static_cast<DWORD>(c.green) << 8) | (static_cast<DWORD>(c.blue) << 16);
}

// The inverse of colorRef(); the top byte of the value is ignored.
RtfColor rtfColor(DWORD c)
{
    return RtfColor::rgb(static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
                         static_cast<std::uint8_t>((c >> 16) & 0xFF));
}

// The standard edit control messages and the block that starts at WM_USER. The container asks this
// only in the default branch of its switch, so a message with a case of its own is not affected by
// these ranges.
bool isEditMessage(UINT msg)
{
    return (msg >= 0x00B0 && msg <= 0x00FF) || (msg >= 0x0400 && msg <= 0x04FF);
}

bool isKeyMessage(UINT msg)
{
    return msg >= viewmsg::KeyDown && msg <= 0x0109;
}

std::string lowerExtension(const std::string& path)
{
    return asciiLower(std::filesystem::path(path).extension().string());
}

}  // namespace

// ----------------------------------------------------------------- tab stops

MemoTabStopDialog::MemoTabStopDialog(const std::vector<int>& twips)
{
    // Duplicates are recognised by their text, not by their twips: two stops that are written
    // alike appear once.
    for (int t : twips) {
        const std::string text = tabStopText(t);
        if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
    }
    if (!list.empty()) edit = list.front();
}

// The input is parsed and written out again before the search, so different spellings of one
// distance find the same entry. An existing entry is only selected; a new one goes to the end, as
// result() does the sorting. If the input cannot be parsed, nothing changes and it stays in the
// edit field for correction.
bool MemoTabStopDialog::set()
{
    const std::optional<int> twips = tabStopTwips(edit);
    if (!twips) return false;
    const std::string text = tabStopText(*twips);
    auto it = std::find(list.begin(), list.end(), text);
    if (it == list.end()) it = list.insert(list.end(), text);
    selected = static_cast<int>(it - list.begin());
    edit.clear();
    return true;
}

void MemoTabStopDialog::remove()
{
    if (selected < 0 || selected >= static_cast<int>(list.size())) return;
    list.erase(list.begin() + selected);
    // The index stays, so the entry after the removed one becomes selected. After the last entry
    // it moves back: with three entries and index 2, the new index is 1. An empty list has -1.
    selected = list.empty() ? -1 : std::min<int>(selected, static_cast<int>(list.size()) - 1);
}

void MemoTabStopDialog::removeAll()
{
    list.clear();
    selected = -1;
}

std::vector<int> MemoTabStopDialog::result() const
{
    std::vector<int> twips;
    for (const std::string& text : list)
        if (std::optional<int> t = tabStopTwips(text)) twips.push_back(*t);
    // Sorting has to come first, as std::unique drops only neighbouring duplicates. The limit is
    // applied last, so duplicates do not use up places and it is the largest distances that are
    // cut off.
    std::sort(twips.begin(), twips.end());
    twips.erase(std::unique(twips.begin(), twips.end()), twips.end());
    if (twips.size() > static_cast<std::size_t>(kMaxMemoTabStops)) twips.resize(kMaxMemoTabStops);
    return twips;
}

void SetMemoDialogs(MemoDialogs* dialogs)
{
    dialogsSlot() = dialogs;
}

MemoDialogs* GetMemoDialogs()
{
    return dialogsSlot();
}

void SetMemoFontFamilies(std::function<std::vector<MemoFontFamily>()> provider)
{
    familiesSlot() = std::move(provider);
}

// The result is never empty: with no provider, or one that returns nothing, three basic families
// stand in. The toolbar's font list therefore has at least one entry to offer.
std::vector<MemoFontFamily> MemoFontFamilies()
{
    if (familiesSlot()) {
        std::vector<MemoFontFamily> list = familiesSlot()();
        if (!list.empty()) return list;
    }
    return {{"Arial", 0, RtfFontFamily::Swiss, 2},
            {"Courier New", 0, RtfFontFamily::Modern, 1},
            {"Times New Roman", 0, RtfFontFamily::Roman, 2}};
}

const std::vector<int>& MemoFontSizes()
{
    static const std::vector<int> sizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

RtfCharFormat ProfileMemoFormat(HWND hwnd)
{
    const HWND top = GetTopLevelWindow(hwnd);
    std::string memofont;
    RegistryGetString(top, "Profile", "Memofont", memofont, 0);
    char lf[LogFont::kSize] = {};
    std::string_view lfBytes;
    // The view is set only if the value was read, so memoFontFormat() can tell a missing record by
    // its empty length. The length is given explicitly because the bytes are a binary record that
    // may contain zeros.
    if (RegistryGetValue(top, "Profile", "MemofontLF", lf, 0, 0, static_cast<int>(LogFont::kSize)))
        lfBytes = std::string_view(lf, sizeof lf);
    return memoFontFormat(memofont, lfBytes);
}

// ----------------------------------------------------------------- inner editor

MemoEditor::MemoEditor(const ControlCreate& create) : Control(create), memoFormat_(memoDefaultFormat()) {}

MemoEditor::~MemoEditor() = default;

// The creation text is the format mask, not content. A mask that does not parse makes the creation
// fail. The inner scope ends the access to the format before applyMask() opens its own.
bool MemoEditor::create(const ControlCreate& c)
{
    format_ = AllocFormat();
    if (!format_) return false;
    SetProp(window(), "CtlInfo", reinterpret_cast<void*>(static_cast<std::uintptr_t>(format_)));
    {
        FormatAccess f(format_);
        if (!f || !ParseMask(f.get(), c.text.c_str(), nullptr)) return false;
    }
    // Removes the mask from the window text, so that it is not taken for the memo's content.
    SetWindowText(window(), "");
    setStyle(style() | ES_MULTILINE | ES_NOHIDESEL | ES_WANTRETURN);
    readOnly_ = (c.style & ES_READONLY) != 0;
    applyMask();
    setClassCode(CC_MEMO);
    // An empty text is one empty paragraph. setDocument() and takeFromView() restore this whenever
    // they are given a document without paragraphs.
    doc_.paragraphs.emplace_back();
    return true;
}

void MemoEditor::destroy()
{
    if (format_) FormatDestroy(format_);
    format_ = 0;
}

// Can only switch read-only on. A flag that came from the creation style survives a mask without
// FS_READONLY, and so does one set by an earlier mask.
void MemoEditor::applyMask()
{
    FormatAccess f(format_);
    if (f && (f->style & FS_READONLY)) readOnly_ = true;
}

// The direct parent is the memo container, so the table has to be looked for one level further up.
bool MemoEditor::inGrid() const
{
    return GetClassType(GetParent(parent())) == CC_TABLE;
}

// Reads through this method see what the user has typed in the view, while doc_ alone may be
// behind. The reference is to doc_ itself: its content changes with the next setDocument() or
// pull, so whoever wants to edit must copy it first.
const RtfDocument& MemoEditor::document()
{
    if (pullFromView) pullFromView();
    return doc_;
}

// Keeps the selection as far as the new text allows, which lets a formatting command replace the
// document without losing it. Selection 10 to 20 becomes 10 to 12 if the new text has 12
// characters.
void MemoEditor::setDocument(RtfDocument doc)
{
    doc_ = std::move(doc);
    if (doc_.paragraphs.empty()) doc_.paragraphs.emplace_back();
    const std::size_t n = doc_.length();
    selStart_ = std::min(selStart_, n);
    selEnd_ = std::min(selEnd_, n);
    changed();
}

// The counterpart of setDocument() for text that comes from the view: it does not call changed(),
// as the view already shows this text. The flag can only be raised here; a pull without edits
// leaves an earlier modification standing.
void MemoEditor::takeFromView(RtfDocument doc, bool modified)
{
    doc_ = std::move(doc);
    if (doc_.paragraphs.empty()) doc_.paragraphs.emplace_back();
    if (modified) modified_ = true;
}

// For selections set by the program: calls changed() but sends no notification. The ends may come
// in either order, so 9 and 4 are stored as 4 and 9, and both are limited to the text length.
void MemoEditor::setSelection(std::size_t from, std::size_t to)
{
    const std::size_t n = doc_.length();
    selStart_ = std::min(std::min(from, to), n);
    selEnd_ = std::min(std::max(from, to), n);
    changed();
}

// For selections that the view reports: it stores them like setSelection(), but instead of calling
// changed() it sends EN_SELCHANGE to the container, which then refreshes its toolbar.
void MemoEditor::selectionChanged(std::size_t from, std::size_t to)
{
    const std::size_t n = doc_.length();
    selStart_ = std::min(std::min(from, to), n);
    selEnd_ = std::min(std::max(from, to), n);
    NotifyHeader h;
    h.hwndFrom = window();
    h.idFrom = id();
    h.code = EN_SELCHANGE;
    SendMessage(parent(), viewmsg::Notify, id(), reinterpret_cast<LPARAM>(&h));
}

void MemoEditor::applyMemoFormat(const RtfCharFormat& format)
{
    memoFormat_ = format;
    // Called only for its effect of pulling the view's text into doc_. Without it the format would
    // be applied to an old text and typed characters would be lost.
    document();
    ApplyCharFormat(doc_, 0, doc_.length(), [&](RtfCharFormat& f) { f = format; });
    changed();
}

bool MemoEditor::insertText(std::string_view text)
{
    if (readOnly_) return false;
    // With a view attached the insertion is left to it entirely, including the length check and
    // the caret. The rest of the method serves an editor without a view.
    if (viewInsert) return viewInsert(text);
    const RtfDocument& doc = document();
    const std::size_t from = selStart_, to = selEnd_;
    // The selected characters are replaced, so they do not count: 100 characters with 10 selected
    // and 25 inserted are checked as 115. Lengths are in characters, not in bytes.
    if (doc.length() - (to - from) + utf8Length(text) > kMemoMaxChars) return false;
    ReplaceWithText(doc_, from, to, text, FormatAt(doc_, from, memoFormat_));
    selStart_ = selEnd_ = from + utf8Length(text);
    modified_ = true;
    changed();
    return true;
}

// Takes either RTF or plain text, and plain text gets the memo's default format. The modified flag
// is not touched here: putValue() clears it afterwards, while a text set by a SetText message
// leaves it as it was.
void MemoEditor::setFromText(std::string_view text)
{
    setDocument(isRtf(text) ? readRtf(text) : RtfDocument::fromPlainText(text, memoFormat_));
    selStart_ = selEnd_ = 0;
    changed();
    // A new text puts the caret at its start: the toolbar follows.
    selectionChanged(0, 0);
}

// The meaning of the pointer depends on the type: for QVT_TEXT it points to the characters, for
// QVT_MEMO to a pointer to them, which may be null for an empty memo. Other types are turned into
// text with the format's help; if that fails, text and modified flag stay as they are.
LRESULT MemoEditor::putValue(int type, const void* value)
{
    if (!value) return 0;
    if (type == QVT_TEXT) {
        setFromText(static_cast<const char*>(value));
    } else if (type == QVT_MEMO) {
        const char* memo = *static_cast<const char* const*>(value);
        setFromText(memo ? memo : "");
    } else {
        std::string text;
        if (!editTextFromValue(format_, type, value, text)) return 0;
        setFromText(text);
    }
    modified_ = false;
    return 1;
}

// A memo value is returned as RTF with its formatting; all other types get the plain text. For
// QVT_TEXT a buffer size of 0 is refused before anything is written.
LRESULT MemoEditor::getValue(int type, void* value, std::size_t textSize)
{
    if (!value) return 0;
    const RtfDocument& doc = document();
    if (type == QVT_MEMO) {
        char** out = static_cast<char**>(value);
        // The new string is made before the old one is freed, so if the allocation fails the
        // caller still has its previous value.
        char* text = StringNew(writeRtf(doc).c_str());
        if (!text) return 0;
        StringFree(out);
        *out = text;
        return 1;
    }
    const std::string plain = doc.plainText();
    if (type == QVT_TEXT) {
        if (textSize == 0) return 0;
        copyText(value, textSize, plain);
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
            // The mask is parsed into a copy, which replaces the format only on success. A faulty
            // mask leaves the current format in force, although the answer is 1 in both cases.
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
    case QM_GETVALUE: return getValue(LoWord(wParam), ptr, HiWord(wParam));
    case QM_CLASSCODE: return CC_MEMO;
    case QM_RETURNSTOP: return (style() & 0x8000) ? 1 : 0;
    case viewmsg::GetDlgCode: {
        const LRESULT code = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_HASSETSEL | DLGC_WANTCHARS;
        // Inside a table Tab belongs to the movement between cells, so the editor does not claim
        // it there.
        return inGrid() ? code & ~DLGC_WANTTAB : code;
    }
    case viewmsg::KeyDown:
        if (wParam == vk::Tab) {
            if (readOnly_) return 0;
            // In a table plain Tab leaves the cell, and Ctrl+Tab is the way to enter a tab
            // character. Outside a table Tab itself enters one.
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
                // In a table Escape is replayed as a Tab key press to the editor itself, so it
                // leaves the cell by the branch above and does not cancel the surrounding dialog.
                PostControlMessage(window(), viewmsg::KeyDown, vk::Tab, 0);
                PostControlMessage(window(), viewmsg::KeyUp, vk::Tab, 0);
            } else {
                // Posted, so that this handler has returned before the dialog reacts and possibly
                // destroys the memo.
                PostControlMessage(GetParent(container), WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
            }
            return 1;
        }
        if (wParam == vk::F2) PostControlMessage(container, WM_COMMAND, MakeWParam(MEMO_CMD_TEXTMODULES, 0), 0);
        return 0;
    case viewmsg::SysKeyDown:
        // The keyboard way to the context menu passes position 0, from which the container sees
        // that it has to use the caret position.
        if (wParam == vk::F10 && CurrentKeyModifiers().shift)
            PostControlMessage(container, viewmsg::ContextMenu, reinterpret_cast<WPARAM>(window()), 0);
        return 0;
    case viewmsg::RButtonUp:
        // With Shift, Ctrl or another mouse button held down, the release is not a request for the
        // menu.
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
        copyText(ptr, wParam, document().plainText());
        // Counts what stands in the buffer after the copy, not the length of the whole text. Both
        // this and WM_GETTEXTLENGTH give bytes, whereas selection positions are characters.
        return static_cast<LRESULT>(std::strlen(static_cast<char*>(ptr)));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(document().plainText().size());
    default: return Control::message(msg, wParam, lParam);
    }
}

// ----------------------------------------------------------------- container

MemoControl::MemoControl(const ControlCreate& create) : Control(create) {}

MemoControl::~MemoControl() = default;

MemoEditor* MemoControl::editor() const
{
    return ControlAs<MemoEditor>(editor_);
}

bool MemoControl::create(const ControlCreate& c)
{
    setClassCode(CC_MEMO);
    format_ = AllocFormat();
    if (!format_) return false;
    // The same property name has another meaning here than in the editor: the container stores its
    // object pointer, the editor its format handle. Code that reads the property must know which
    // of the two windows it has.
    SetProp(window(), "CtlInfo", this);
    DWORD maskStyle = 0;
    {
        FormatAccess f(format_);
        // The mask is parsed here for the frame and toolbar flags only. The editor receives the
        // same text and parses it into a format of its own.
        if (!f || !ParseMask(f.get(), c.text.c_str(), nullptr)) return false;
        maskStyle = f->style;
        DWORD s = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (c.style & ES_READONLY);
        if (f->frameStyle == 2) s |= WS_BORDER;
        setStyle(s);
    }
    readOnlyCreation_ = (c.style & ES_READONLY) != 0;
    ControlCreate inner;
    inner.parent = window();
    inner.id = MEMO_EDITOR_ID;
    inner.text = c.text;
    inner.instance = c.instance;
    // A read-only editor gets no tab stop.
    inner.style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                  (readOnlyCreation_ ? ES_READONLY : WS_TABSTOP);
    editor_ = BindControl(std::make_unique<MemoEditor>(inner), inner);
    if (!editor_) return false;
    // The editor must exist by now, as the toolbar shows the format at its selection. A toolbar
    // that cannot be created does not make the creation fail; the memo then works without one.
    if (maskStyle & FS_MEMOTOOLBAR) createToolbar();
    editor()->applyMemoFormat(ProfileMemoFormat(window()));
    return true;
}

void MemoControl::destroy()
{
    fonts_.clear();
    if (format_) FormatDestroy(format_);
    format_ = 0;
}

// May be called repeatedly: an existing toolbar is kept and reported as success. On the first call
// the whole text is also put into the profile's format, which replaces formatting that was applied
// before.
bool MemoControl::createToolbar()
{
    if (toolbar_) return true;
    ControlCreate t;
    t.parent = window();
    t.id = MEMO_TOOLBAR_ID;
    t.text = "RichEditTb";
    t.instance = library();
    toolbar_ = CreateLibraryControl("QVXToolbar32", t);
    if (!toolbar_) return false;
    // One of the two buttons is hidden: Save As when text modules are enabled, otherwise the text
    // module button. This is decided once, so the option has to be in options_ before the toolbar
    // is created.
    ToolbarShowItem(toolbar_, (options_ & MEMO_OPT_TEXTMODULES) ? MEMO_CMD_SAVEAS : MEMO_CMD_TEXTMODULES, FALSE);
    if (MemoEditor* e = editor()) e->applyMemoFormat(ProfileMemoFormat(window()));
    fonts_ = MemoFontFamilies();
    if (auto* names = ControlAs<ComboControl>(ControlChild(toolbar_, MEMO_FONTNAME))) {
        names->clearItems();
        // The item value is the index into fonts_, which command() uses to find the family again.
        // Whoever changes fonts_ must refill this list as well.
        for (std::size_t i = 0; i < fonts_.size(); ++i) names->addItem(fonts_[i].face, static_cast<WORD>(i));
    }
    if (auto* sizes = ControlAs<ComboControl>(ControlChild(toolbar_, MEMO_FONTSIZE))) {
        sizes->clearItems();
        for (int s : MemoFontSizes()) {
            char text[8];
            std::snprintf(text, sizeof text, "%2d", s);
            sizes->addItem(text, static_cast<WORD>(s));
        }
    }
    updateToolbar();
    changed();
    return true;
}

// All three editor styles are derived anew from options_ on each call, even if `bits` names none
// of them. Clearing MEMO_OPT_TOOLBAR does not remove a toolbar that exists.
void MemoControl::setOptions(DWORD bits, bool on)
{
    options_ = on ? (options_ | bits) : (options_ & ~bits);
    if (MemoEditor* e = editor()) {
        DWORD s = e->style();
        s = (options_ & MEMO_OPT_VSCROLL) ? (s | WS_VSCROLL) : (s & ~WS_VSCROLL);
        s = (options_ & MEMO_OPT_HSCROLL) ? (s | WS_HSCROLL) : (s & ~WS_HSCROLL);
        s = (options_ & MEMO_OPT_KEEPSELECTION) ? (s | ES_NOHIDESEL) : (s & ~ES_NOHIDESEL);
        e->setStyle(s);
    }
    if (options_ & MEMO_OPT_TOOLBAR) createToolbar();
    changed();
}

// Works on a copy because document() gives only read access. Storing it with setDocument() keeps
// the selection and reports the change; the modified flag has to be set separately. In a read-only
// memo nothing happens.
void MemoControl::applyChar(const std::function<void(RtfCharFormat&)>& change)
{
    MemoEditor* e = editor();
    if (!e || e->readOnly()) return;
    RtfDocument doc = e->document();
    ApplyCharFormat(doc, e->selStart(), e->selEnd(), change);
    e->setDocument(std::move(doc));
    e->setModified(true);
}

void MemoControl::applyParagraph(const std::function<void(RtfParagraph&)>& change)
{
    MemoEditor* e = editor();
    if (!e || e->readOnly()) return;
    RtfDocument doc = e->document();
    ApplyParagraphFormat(doc, e->selStart(), e->selEnd(), change);
    e->setDocument(std::move(doc));
    e->setModified(true);
}

bool MemoControl::toolbarChecked(WORD id) const
{
    return toolbar_ && IsToolbarItemChecked(toolbar_, id);
}

// Looks for an OK button in the parent first and then one level higher, so the nearer one wins.
// Null means that there is nothing to accept, and the context menu then omits that entry.
HWND MemoControl::acceptTarget() const
{
    for (HWND w : {parent(), GetParent(parent())})
        if (w && ControlChild(w, IDOK)) return w;
    return nullptr;
}

void MemoControl::updateToolbar()
{
    MemoEditor* e = editor();
    if (!toolbar_ || !e) return;
    // A property that differs within the selection has no value. Bold, italic and underline then
    // appear unchecked, and with mixed alignment none of the three alignment buttons is checked.
    const SelectionFormat s = FormatOfRange(e->document(), e->selStart(), e->selEnd(), e->memoFormat());
    ToolbarCheckItem(toolbar_, MEMO_CMD_BOLD, s.bold.value_or(false));
    ToolbarCheckItem(toolbar_, MEMO_CMD_ITALIC, s.italic.value_or(false));
    ToolbarCheckItem(toolbar_, MEMO_CMD_UNDERLINE, s.underline.value_or(false));
    ToolbarCheckItem(toolbar_, MEMO_CMD_LEFT, s.align == RtfAlign::Left);
    ToolbarCheckItem(toolbar_, MEMO_CMD_RIGHT, s.align == RtfAlign::Right);
    ToolbarCheckItem(toolbar_, MEMO_CMD_CENTER, s.align == RtfAlign::Center);
    if (auto* names = ControlAs<ComboControl>(ControlChild(toolbar_, MEMO_FONTNAME))) {
        int index = -1;
        for (std::size_t i = 0; s.face && i < fonts_.size(); ++i)
            if (compareNoCase(fonts_[i].face, *s.face) == 0) index = static_cast<int>(i);
        names->select(index);
    }
    if (auto* sizes = ControlAs<ComboControl>(ControlChild(toolbar_, MEMO_FONTSIZE))) {
        const int points = s.halfPoints ? *s.halfPoints / 2 : 0;
        sizes->select(s.halfPoints ? sizes->indexOfValue(static_cast<WORD>(points)) : -1);
        // A size that the list does not offer is written into the field as text: 26 half points
        // are 13 points, which has no entry, so "13" is typed in.
        if (s.halfPoints && sizes->selection() < 0) sizes->typeText(std::to_string(points));
    }
}

Menu MemoControl::contextMenu() const
{
    Menu menu;
    const std::optional<Menu> resource = LoadMenuResource(library(), MEMO_MENU);
    if (!resource || resource->items.empty()) return menu;
    MemoEditor* e = editor();
    SelectionFormat s;
    if (e) s = FormatOfRange(e->document(), e->selStart(), e->selEnd(), e->memoFormat());
    const bool accept = acceptTarget() != nullptr;
    // The entries are those of the resource's first popup. They are copied one by one, so that
    // checks and omissions do not alter the resource.
    for (const MenuItem& item : resource->items.front().items) {
        if (item.id == MEMO_CMD_ACCEPT && !accept) continue;
        if (item.id == MEMO_CMD_TEXTMODULES && !(options_ & MEMO_OPT_TEXTMODULES)) continue;
        // Omitted entries must not leave stray lines. A separator is skipped at the start or
        // directly after another one, and those left at the end are removed after the loop.
        if (item.isSeparator() && (menu.items.empty() || menu.items.back().isSeparator())) continue;
        MenuItem m = item;
        bool checked = false;
        switch (item.id) {
        case MEMO_CMD_BOLD: checked = s.bold.value_or(false); break;
        case MEMO_CMD_ITALIC: checked = s.italic.value_or(false); break;
        case MEMO_CMD_UNDERLINE: checked = s.underline.value_or(false); break;
        case MEMO_CMD_LEFT: checked = s.align == RtfAlign::Left; break;
        case MEMO_CMD_RIGHT: checked = s.align == RtfAlign::Right; break;
        case MEMO_CMD_CENTER: checked = s.align == RtfAlign::Center; break;
        default: break;
        }
        if (checked) m.flags |= kMenuChecked;
        menu.items.push_back(std::move(m));
    }
    while (!menu.items.empty() && menu.items.back().isSeparator()) menu.items.pop_back();
    return menu;
}

std::string MemoControl::savePath() const
{
    std::string path;
    RegistryGetString(GetTopLevelWindow(window()), "Profile", "MemoSavePath", path, 0);
    return path;
}

void MemoControl::storeSavePath(const std::string& file) const
{
    const std::filesystem::path p(file);
    const std::string ext = p.extension().string();
    const std::string value = p.parent_path().string() + "/*" + (ext.empty() ? ".*" : ext);
    RegistrySetValue(GetTopLevelWindow(window()), "Profile", "MemoSavePath", value.c_str(), QVT_TEXT, 0);
}

bool MemoControl::openFile()
{
    MemoEditor* e = editor();
    if (!e) return false;
    std::string name = savePath();
    if (!DlgOpenFile(window(), libraryString(IDS_MEMO_OPENTITLE).c_str(), kFileFilter, name, 0)) return false;
    const std::optional<std::string> bytes = ReadWholeFile(name);
    // The folder is remembered even if reading failed, so the next attempt starts in the same
    // place.
    storeSavePath(name);
    if (!bytes) {
        DLLMsgBox(library(), 320, window(), static_cast<UINT>(IDS_MEMO_LOADERROR));
        return false;
    }
    // The content decides, not the extension. A file with fewer than six bytes simply does not
    // match and is read as plain text.
    RtfDocument doc = bytes->compare(0, 6, "{\\rtf1") == 0 ? readRtf(*bytes)
                                                           : RtfDocument::fromPlainText(*bytes, e->memoFormat());
    e->setDocument(std::move(doc));
    e->setSelection(0, 0);
    // Opening a file counts as an edit of the memo, unlike a value that is set through putValue().
    e->setModified(true);
    updateToolbar();
    return true;
}

bool MemoControl::saveFile()
{
    MemoEditor* e = editor();
    if (!e) return false;
    std::string name = savePath();
    if (!DlgOpenFile(window(), libraryString(IDS_MEMO_SAVETITLE).c_str(), kFileFilter, name, DOF_SAVE)) return false;
    // The text filter's files are plain text, everything else RTF.
    const bool plain = lowerExtension(name) == ".txt";
    if (!plain) SetExtension(name, ".rtf", 1);
    const RtfDocument& doc = e->document();
    // Plain text is written with CR LF line ends. Saving only exports a copy; the editor's
    // modified flag stays as it is.
    const bool ok = WriteFileAtomically(name, plain ? doc.plainText("\r\n") : writeRtf(doc));
    storeSavePath(name);
    if (!ok) DLLMsgBox(library(), 320, window(), static_cast<UINT>(IDS_MEMO_SAVEERROR));
    return ok;
}

bool MemoControl::editTabStops()
{
    MemoEditor* e = editor();
    MemoDialogs* dialogs = GetMemoDialogs();
    if (!e || !dialogs || e->readOnly()) return false;
    // The dialog starts with the stops of the paragraph at the selection start, but its result
    // replaces those of every paragraph the change covers. The stops are copied into the dialog
    // object, so the pointer is not needed once the dialog runs.
    const RtfParagraph* p = ParagraphAt(e->document(), e->selStart());
    MemoTabStopDialog dialog(p ? p->tabStops : std::vector<int>{});
    if (!dialogs->tabStops(window(), dialog)) return false;
    const std::vector<int> stops = dialog.result();
    applyParagraph([&](RtfParagraph& par) { par.tabStops = stops; });
    return true;
}

bool MemoControl::chooseColor()
{
    MemoEditor* e = editor();
    MemoDialogs* dialogs = GetMemoDialogs();
    if (!e || !dialogs) return false;
    // The selection is noted before the dialog opens and set again afterwards, so the colour goes
    // to the text that was selected when the command was given, even if the selection changes
    // meanwhile.
    const std::size_t from = e->selStart(), to = e->selEnd();
    const SelectionFormat s = FormatOfRange(e->document(), from, to, e->memoFormat());
    // A mixed or automatic colour has no fixed value to show, so the dialog then starts with the
    // system's text colour.
    const DWORD initial =
        s.color && !s.color->automatic ? colorRef(*s.color) : SystemColor(COLOR_WINDOWTEXT);
    const std::optional<DWORD> chosen = dialogs->color(window(), initial);
    if (!chosen) return false;
    e->setSelection(from, to);
    applyChar([&](RtfCharFormat& f) { f.color = rtfColor(*chosen); });
    return true;
}

// Returns 1 for its own ids, even if nothing was changed, and 0 for others. Without a toolbar no
// command is accepted at all. `fromMenu` matters only for the three toggles.
LRESULT MemoControl::command(WORD id, WORD code, bool fromMenu)
{
    if (!toolbar_) return 0;
    switch (id) {
    case MEMO_FONTNAME: {
        auto* names = ControlAs<ComboControl>(ControlChild(toolbar_, MEMO_FONTNAME));
        if (code != CBN_SELCHANGE || !names) return 1;
        const std::optional<LONG> v = names->selectedValue();
        if (!v || *v < 0 || *v >= static_cast<LONG>(fonts_.size())) return 1;
        const MemoFontFamily font = fonts_[*v];
        applyChar([&](RtfCharFormat& f) {
            f.fontName = font.face;
            f.charset = font.charset;
            f.family = font.family;
            f.pitch = font.pitch;
        });
        return 1;
    }
    case MEMO_FONTSIZE: {
        auto* sizes = ControlAs<ComboControl>(ControlChild(toolbar_, MEMO_FONTSIZE));
        if (code != CBN_SELCHANGE || !sizes) return 1;
        const std::optional<LONG> points = sizes->selectedValue();
        // RTF sizes are half points: 12 points are stored as 24.
        if (points && *points > 0) applyChar([&](RtfCharFormat& f) { f.halfPoints = static_cast<int>(*points) * 2; });
        return 1;
    }
    case MEMO_CMD_BOLD:
    case MEMO_CMD_ITALIC:
    case MEMO_CMD_UNDERLINE: {
        // A toolbar button has already switched its check when the command arrives, so its state
        // is the wanted one. A menu entry leaves the button alone, so the new state is the
        // opposite of what the button shows.
        const bool on = fromMenu ? !toolbarChecked(id) : toolbarChecked(id);
        applyChar([&](RtfCharFormat& f) {
            (id == MEMO_CMD_BOLD ? f.bold : id == MEMO_CMD_ITALIC ? f.italic : f.underline) = on;
        });
        updateToolbar();
        return 1;
    }
    case MEMO_CMD_COLOR: chooseColor(); return 1;
    case MEMO_CMD_LEFT:
    case MEMO_CMD_RIGHT:
    case MEMO_CMD_CENTER: {
        const RtfAlign align = id == MEMO_CMD_LEFT ? RtfAlign::Left : id == MEMO_CMD_RIGHT ? RtfAlign::Right : RtfAlign::Center;
        applyParagraph([&](RtfParagraph& p) { p.align = align; });
        updateToolbar();
        return 1;
    }
    case MEMO_CMD_OPEN: openFile(); return 1;
    case MEMO_CMD_SAVEAS: saveFile(); return 1;
    case MEMO_CMD_TABSTOPS: editTabStops(); return 1;
    case MEMO_CMD_TEXTMODULES:
        PostControlMessage(parent(), WM_COMMAND, MakeWParam(0, QN_LOOKUP), reinterpret_cast<LPARAM>(window()));
        return 1;
    case MEMO_CMD_ACCEPT:
        if (HWND target = acceptTarget()) PostControlMessage(target, WM_COMMAND, MakeWParam(IDOK, 0), 0);
        return 1;
    default: return 0;
    }
}

LRESULT MemoControl::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    // A command without a control window in lParam comes from a menu.
    case WM_COMMAND: return command(LoWord(wParam), HiWord(wParam), lParam == 0);
    case viewmsg::Notify: {
        const auto* h = reinterpret_cast<const NotifyHeader*>(lParam);
        // Only the editor's notifications count. With a toolbar they end here as a refresh.
        // Without one they go to the parent under the container's window and id, so that the
        // parent sees a single control.
        if (!h || h->hwndFrom != editor_) return 0;
        if (toolbar_) {
            updateToolbar();
            return 0;
        }
        NotifyHeader forwarded = *h;
        forwarded.hwndFrom = window();
        forwarded.idFrom = id();
        return SendMessage(parent(), msg, id(), reinterpret_cast<LPARAM>(&forwarded));
    }
    case viewmsg::ContextMenu: {
        // Without a toolbar the memo shows no menu of its own; the parent gets the request with
        // the container as the window concerned.
        if (!toolbar_) {
            PostControlMessage(parent(), msg, reinterpret_cast<WPARAM>(window()), lParam);
            return 1;
        }
        // The casts to 16 bits with sign keep negative coordinates: 0xFFFF becomes -1, not 65535.
        Point at{static_cast<std::int16_t>(lParam & 0xFFFF), static_cast<std::int16_t>((lParam >> 16) & 0xFFFF)};
        if (at.x <= 0 && at.y <= 0) at = caretPosition ? caretPosition() : Point{};
        const Menu menu = contextMenu();
        if (onContextMenu && !menu.items.empty()) onContextMenu(menu, at);
        return 1;
    }
    case WM_NEXTDLGCTL:
        // The second half of the editor's Tab handling: the table receives the key as if it had
        // been pressed there and moves to its next cell.
        if (GetClassType(parent()) == CC_TABLE) PostControlMessage(parent(), viewmsg::KeyDown, vk::Tab, 0);
        return 0;
    case QM_LAYOUTDONE: return toolbar_ ? SendMessage(toolbar_, msg, wParam, lParam) : 0;
    case QM_MEMOOPTIONS: setOptions(static_cast<DWORD>(lParam), wParam != 0); return 1;
    // Formats and values live in the editor. The container's own format serves only its creation
    // and is not updated by these messages.
    case QM_SETFORMAT:
    case QM_MERGEFORMAT:
    case QM_PUTVALUE:
    case QM_GETVALUE:
    case QM_CLASSCODE:
    case QM_RETURNSTOP:
    case viewmsg::GetDlgCode:
    case viewmsg::SetText:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: return SendMessage(editor_, msg, wParam, lParam);
    default:
        if (isEditMessage(msg) || isKeyMessage(msg)) return SendMessage(editor_, msg, wParam, lParam);
        return Control::message(msg, wParam, lParam);
    }
}

HWND CreateMemoControl(const ControlCreate& create)
{
    return BindControl(std::make_unique<MemoControl>(create), create);
}

}  // namespace qvx

// Gives null for a handle that is not a memo container, which includes the inner editor's own
// window.
HWND RichEditGetControl(HWND memo)
{
    auto* m = qvx::ControlAs<qvx::MemoControl>(memo);
    return m ? m->editorWindow() : nullptr;
}
