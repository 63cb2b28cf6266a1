// The memo control "QVXRichEdit32": the container of the inner editor and
// its toolbar, the commands of toolbar and context menu, opening and
// saving files, tab stops and colours.
#include "controls/memo_p.h"

#include <cstdio>
#include <filesystem>

#include "controls/classes.h"
#include "controls/combo_control.h"
#include "controls/control_messages.h"
#include "controls/format_mask.h"
#include "controls/format_table.h"
#include "controls/library.h"
#include "controls/toolbar_control.h"
#include "res/resource.h"
#include "rtf/reader.h"
#include "rtf/writer.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"

namespace qvx {

namespace {

constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
constexpr WORD CBN_SELCHANGE = 1;

constexpr char kFileFilter[] = "RTF-Dateien (*.rtf)|*.rtf|Text-Dateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*|";

HINSTANCE library()
{
    return ModuleRegister("QVXClass");
}

// Packs the colour as a COLORREF, with red in the lowest byte: red 255, green 128, blue 0 gives
// 0x000080FF.
DWORD colorRef(const RtfColor& c)
{
    return static_cast<DWORD>(c.red) | (static_cast<DWORD>(c.green) << 8) | (static_cast<DWORD>(c.blue) << 16);
}

// The inverse of colorRef. The top byte is ignored.
RtfColor rtfColor(DWORD c)
{
    return RtfColor::rgb(static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
                         static_cast<std::uint8_t>((c >> 16) & 0xFF));
}

// The ranges of the edit and rich-edit messages that message() hands to the inner editor. It tests
// them only in its default branch, so a message with its own case there is never caught here.
// QM_MEMOOPTIONS (1321, 0x529) lies above the second range.
bool isEditMessage(UINT msg)
{
    return (msg >= 0x00B0 && msg <= 0x00FF) || (msg >= 0x0400 && msg <= 0x04FF);
}

bool isKeyMessage(UINT msg)
{
    return msg >= viewmsg::KeyDown && msg <= 0x0109;
}

// Only the last extension counts, and the dot is part of it: "list.old.TXT" gives ".txt", a name
// without an extension an empty string.
std::string lowerExtension(const std::string& path)
{
    return asciiLower(std::filesystem::path(path).extension().string());
}

}  // namespace

// ----------------------------------------------------------------- container

MemoControl::MemoControl(const ControlCreate& create) : Control(create) {}

MemoControl::~MemoControl() = default;

// Null as long as no inner editor is bound, so callers test the result before they use it.
MemoEditor* MemoControl::editor() const
{
    return ControlAs<MemoEditor>(editor_);
}

// The order matters: the mask is parsed first because its flags decide on the border and the
// toolbar, and the inner editor must exist before the toolbar, which reads its format from the
// editor.
bool MemoControl::create(const ControlCreate& c)
{
    setClassCode(CC_MEMO);
    format_ = AllocFormat();
    if (!format_) return false;
    SetProp(window(), "CtlInfo", this);
    DWORD maskStyle = 0;
    {
        // The format is accessed only within this block; the style flags needed after it are
        // copied to maskStyle.
        FormatAccess f(format_);
        if (!f || !ParseMask(f.get(), c.text.c_str(), nullptr)) return false;
        maskStyle = f->style;
        // Of the caller's style only ES_READONLY is taken over. The border comes from the mask
        // alone, for frame style 2.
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
    // A read-only editor gets no tab stop of its own. Both scroll bars are on at first; setOptions
    // later derives them from the option bits.
    inner.style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                  (readOnlyCreation_ ? ES_READONLY : WS_TABSTOP);
    editor_ = BindControl(std::make_unique<MemoEditor>(inner), inner);
    if (!editor_) return false;
    if (maskStyle & FS_MEMOTOOLBAR) createToolbar();
    // Needed for a memo without a toolbar too, as createToolbar applies the memo font only when it
    // really builds one.
    editor()->applyMemoFormat(ProfileMemoFormat(window()));
    return true;
}

// Clearing the handle keeps a second call from freeing the format twice.
void MemoControl::destroy()
{
    fonts_.clear();
    if (format_) FormatDestroy(format_);
    format_ = 0;
}

// Reached from create by the mask flag and from setOptions by option 1. A repeated call returns
// true at once and leaves the existing toolbar and its lists alone.
bool MemoControl::createToolbar()
{
    if (toolbar_) return true;
    ControlCreate t;
    t.parent = window();
    t.id = MEMO_TOOLBAR_ID;
    t.text = "RichEditTb";
    t.instance = library();
    toolbar_ = CreateLibraryControl(kToolbarClass.name, t);
    if (!toolbar_) return false;
    // Exactly one of the two commands is hidden. Since this runs only once, options_ must already
    // hold option 32 here; setOptions therefore has to store the bits before it calls this method.
    ToolbarShowItem(toolbar_, (options_ & MEMO_OPT_TEXTMODULES) ? MEMO_CMD_SAVEAS : MEMO_CMD_TEXTMODULES, FALSE);
    if (MemoEditor* e = editor()) e->applyMemoFormat(ProfileMemoFormat(window()));
    fonts_ = MemoFontFamilies();
    // Each item's value is its index in fonts_. command() uses that value to find the family
    // again, so the list and fonts_ must keep the same numbering.
    if (auto* names = ControlAs<ComboControl>(ControlChild(toolbar_, MEMO_FONTNAME))) {
        names->clearItems();
        for (std::size_t i = 0; i < fonts_.size(); ++i) names->addItem(fonts_[i].face, static_cast<WORD>(i));
    }
    // Here the item value is the point size itself, not an index. The text is padded to two
    // places, so 8 appears as " 8".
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

// `bits` names only the options to change, but the editor's style is worked out from all of
// options_. After setOptions(1, true) on a new memo neither scroll option is set, so both scroll
// bars from create are switched off. Clearing option 1 does not remove a toolbar that exists.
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

// document() fetches the screen side's edits and returns a const reference, so the change is made
// on a copy, which setDocument then puts back and shows. The selection is read after that fetch. A
// read-only editor is left unchanged. The toolbar is not refreshed here; callers do that where
// they need it.
void MemoControl::applyChar(const std::function<void(RtfCharFormat&)>& change)
{
    MemoEditor* e = editor();
    if (!e || e->readOnly()) return;
    RtfDocument doc = e->document();
    ApplyCharFormat(doc, e->selStart(), e->selEnd(), change);
    e->setDocument(std::move(doc));
    e->setModified(true);
}

// Works like applyChar, but on the paragraphs the selection touches.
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

// Tries the parent first and then its parent, so that a memo nested one window deeper still finds
// the dialog's OK button. Null means there is nothing to accept.
HWND MemoControl::acceptTarget() const
{
    for (HWND w : {parent(), GetParent(parent())})
        if (w && ControlChild(w, IDOK)) return w;
    return nullptr;
}

// FormatOfRange leaves a property empty when the selection has no single value for it. Such a
// property shows as unchecked, and with mixed alignment none of the three alignment buttons is
// checked.
void MemoControl::updateToolbar()
{
    MemoEditor* e = editor();
    if (!toolbar_ || !e) return;
    const SelectionFormat s = FormatOfRange(e->document(), e->selStart(), e->selEnd(), e->memoFormat());
    ToolbarCheckItem(toolbar_, MEMO_CMD_BOLD, s.bold.value_or(false));
    ToolbarCheckItem(toolbar_, MEMO_CMD_ITALIC, s.italic.value_or(false));
    ToolbarCheckItem(toolbar_, MEMO_CMD_UNDERLINE, s.underline.value_or(false));
    ToolbarCheckItem(toolbar_, MEMO_CMD_LEFT, s.align == RtfAlign::Left);
    ToolbarCheckItem(toolbar_, MEMO_CMD_RIGHT, s.align == RtfAlign::Right);
    ToolbarCheckItem(toolbar_, MEMO_CMD_CENTER, s.align == RtfAlign::Center);
    if (auto* names = ControlAs<ComboControl>(ControlChild(toolbar_, MEMO_FONTNAME))) {
        int index = -1;
        // The names are compared without regard to case. With a mixed face the loop does not run
        // and index stays -1.
        for (std::size_t i = 0; s.face && i < fonts_.size(); ++i)
            if (compareNoCase(fonts_[i].face, *s.face) == 0) index = static_cast<int>(i);
        // A face the desktop lacks (the text names it, the screen shows a
        // substitute) joins the list, so that the list shows what the text says.
        if (index < 0 && s.face && !s.face->empty()) {
            MemoFontFamily missing;
            missing.face = *s.face;
            // The index is taken before push_back, so it is the position the new entry gets: with
            // three families the new one becomes number 3. The next call then finds the face in
            // fonts_ and adds nothing.
            index = static_cast<int>(fonts_.size());
            fonts_.push_back(std::move(missing));
            names->addItem(*s.face, static_cast<WORD>(index));
        }
        names->select(index);
    }
    if (auto* sizes = ControlAs<ComboControl>(ControlChild(toolbar_, MEMO_FONTSIZE))) {
        // The document counts in half points: 24 gives 12, and an odd count is rounded down, so 21
        // gives 10.
        const int points = s.halfPoints ? *s.halfPoints / 2 : 0;
        sizes->select(s.halfPoints ? sizes->indexOfValue(static_cast<WORD>(points)) : -1);
        // A size the list does not offer is written into the combo's text field, so the toolbar
        // still shows it.
        if (s.halfPoints && sizes->selection() < 0) sizes->typeText(std::to_string(points));
    }
}

// Builds the menu anew for each call from the first popup of the resource, leaving out entries
// that do not apply. The result is empty when the resource is missing, and message() then opens no
// menu.
Menu MemoControl::contextMenu() const
{
    Menu menu;
    const std::optional<Menu> resource = LoadMenuResource(library(), MEMO_MENU);
    if (!resource || resource->items.empty()) return menu;
    MemoEditor* e = editor();
    SelectionFormat s;
    if (e) s = FormatOfRange(e->document(), e->selStart(), e->selEnd(), e->memoFormat());
    const bool accept = acceptTarget() != nullptr;
    for (const MenuItem& item : resource->items.front().items) {
        if (item.id == MEMO_CMD_ACCEPT && !accept) continue;
        if (item.id == MEMO_CMD_TEXTMODULES && !(options_ & MEMO_OPT_TEXTMODULES)) continue;
        // Leaving out entries can strand separators. One at the top or directly after another is
        // dropped here, and those left at the end are removed after the loop.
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

// Supplies the starting name of both file dialogs: the folder and pattern that storeSavePath wrote
// after the last choice.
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
    if (!DlgOpenFile(window(), LibraryString(IDS_MEMO_OPENTITLE).c_str(), kFileFilter, name, 0)) return false;
    const std::optional<std::string> bytes = ReadWholeFile(name);
    // Stored before the result is checked, so the chosen folder is remembered even when reading
    // fails.
    storeSavePath(name);
    if (!bytes) {
        DLLMsgBox(library(), 320, window(), static_cast<UINT>(IDS_MEMO_LOADERROR));
        return false;
    }
    // The content decides, not the extension: an RTF file named .txt is still read as RTF. A file
    // shorter than six bytes, even an empty one, simply compares unequal and becomes plain text in
    // the memo font.
    RtfDocument doc = bytes->compare(0, 6, "{\\rtf1") == 0 ? readRtf(*bytes)
                                                           : RtfDocument::fromPlainText(*bytes, e->memoFormat());
    e->setDocument(std::move(doc));
    // The old positions belong to the previous text. They are reset before updateToolbar reads the
    // format at the selection.
    e->setSelection(0, 0);
    e->setModified(true);
    updateToolbar();
    return true;
}

bool MemoControl::saveFile()
{
    MemoEditor* e = editor();
    if (!e) return false;
    std::string name = savePath();
    if (!DlgOpenFile(window(), LibraryString(IDS_MEMO_SAVETITLE).c_str(), kFileFilter, name, DOF_SAVE)) return false;
    // The text filter's files are plain text, everything else RTF.
    const bool plain = lowerExtension(name) == ".txt";
    if (!plain) SetExtension(name, ".rtf", 1);
    // document() fetches pending edits from the screen side first, so the file gets what the user
    // sees. Saving leaves the modified flag as it is.
    const RtfDocument& doc = e->document();
    const bool ok = WriteFileAtomically(name, plain ? doc.plainText("\r\n") : writeRtf(doc));
    storeSavePath(name);
    if (!ok) DLLMsgBox(library(), 320, window(), static_cast<UINT>(IDS_MEMO_SAVEERROR));
    return ok;
}

// The dialog starts with the stops of the paragraph at the selection's start, but its result
// replaces the stops of every paragraph selected, even where they differed.
bool MemoControl::editTabStops()
{
    MemoEditor* e = editor();
    MemoDialogs* dialogs = GetMemoDialogs();
    if (!e || !dialogs || e->readOnly()) return false;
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
    // The selection is noted before the dialog opens and restored after it, so that the colour
    // goes to the text chosen at first even if the selection has moved meanwhile.
    const std::size_t from = e->selStart(), to = e->selEnd();
    const SelectionFormat s = FormatOfRange(e->document(), from, to, e->memoFormat());
    // With mixed or automatic colour there is no single value to start from, so the dialog begins
    // with the system's window text colour.
    const DWORD initial =
        s.color && !s.color->automatic ? colorRef(*s.color) : SystemColor(COLOR_WINDOWTEXT);
    const std::optional<DWORD> chosen = dialogs->color(window(), initial);
    if (!chosen) return false;
    e->setSelection(from, to);
    applyChar([&](RtfCharFormat& f) { f.color = rtfColor(*chosen); });
    return true;
}

// Without a toolbar no command is handled and the result is 0. Otherwise a known id returns 1 even
// if nothing changed, for example after a cancelled dialog.
LRESULT MemoControl::command(WORD id, WORD code, bool fromMenu)
{
    if (!toolbar_) return 0;
    switch (id) {
    case MEMO_FONTNAME: {
        auto* names = ControlAs<ComboControl>(ControlChild(toolbar_, MEMO_FONTNAME));
        if (code != CBN_SELCHANGE || !names) return 1;
        const std::optional<LONG> v = names->selectedValue();
        if (!v || *v < 0 || *v >= static_cast<LONG>(fonts_.size())) return 1;
        // A copy, because updateToolbar may append to fonts_, which can move its elements and
        // would leave a reference dangling.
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
        // Points become half points: 12 is stored as 24.
        if (points && *points > 0) applyChar([&](RtfCharFormat& f) { f.halfPoints = static_cast<int>(*points) * 2; });
        return 1;
    }
    case MEMO_CMD_BOLD:
    case MEMO_CMD_ITALIC:
    case MEMO_CMD_UNDERLINE: {
        // A toolbar button has already switched when its command arrives, so its state is the one
        // wanted. A menu command leaves the button as it was, so the state is inverted: with bold
        // checked, the menu item turns bold off.
        const bool on = fromMenu ? !toolbarChecked(id) : toolbarChecked(id);
        applyChar([&](RtfCharFormat& f) {
            (id == MEMO_CMD_BOLD ? f.bold : id == MEMO_CMD_ITALIC ? f.italic : f.underline) = on;
        });
        // Brings the button into line with the text, which matters after a menu command and when a
        // read-only editor refused the change.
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
        // The parent gets this as a notification with control id 0, so it must identify the memo
        // by the window in lParam.
        PostControlMessage(parent(), WM_COMMAND, MakeWParam(0, QN_LOOKUP), reinterpret_cast<LPARAM>(window()));
        return 1;
    case MEMO_CMD_ACCEPT:
        if (HWND target = acceptTarget()) PostControlMessage(target, WM_COMMAND, MakeWParam(IDOK, 0), 0);
        return 1;
    default: return 0;
    }
}

// To the program the container behaves as one control: value, format, text, edit and key messages
// go on to the inner editor, while commands, options and the context menu are handled here.
LRESULT MemoControl::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND: return command(LoWord(wParam), HiWord(wParam), lParam == 0);
    case viewmsg::Notify: {
        const auto* h = reinterpret_cast<const NotifyHeader*>(lParam);
        if (!h || h->hwndFrom != editor_) return 0;
        // With a toolbar the notification ends here and the parent does not see it.
        if (toolbar_) {
            updateToolbar();
            return 0;
        }
        // The parent knows only the container, so the sender is replaced by the container's window
        // and id. The copy lives on the stack, so it must be sent, not posted. It holds just the
        // header, without any fields that may follow it.
        NotifyHeader forwarded = *h;
        forwarded.hwndFrom = window();
        forwarded.idFrom = id();
        return SendMessage(parent(), msg, id(), reinterpret_cast<LPARAM>(&forwarded));
    }
    case viewmsg::ContextMenu: {
        if (!toolbar_) {
            PostControlMessage(parent(), msg, reinterpret_cast<WPARAM>(window()), lParam);
            return 1;
        }
        // The coordinates are signed 16-bit values, so 0xFFFF means -1. A menu opened by key
        // arrives as (-1, -1) and moves to the caret. Both must be zero or less for that, so a
        // point such as (-200, 300) on a screen to the left is kept.
        Point at{static_cast<std::int16_t>(lParam & 0xFFFF), static_cast<std::int16_t>((lParam >> 16) & 0xFFFF)};
        if (at.x <= 0 && at.y <= 0) at = caretPosition ? caretPosition() : Point{};
        const Menu menu = contextMenu();
        if (onContextMenu && !menu.items.empty()) onContextMenu(menu, at);
        return 1;
    }
    case WM_NEXTDLGCTL:
        // Inside a table grid the move to the next control becomes a Tab key for the grid, which
        // can then move between its cells.
        if (GetClassType(parent()) == CC_TABLE) PostControlMessage(parent(), viewmsg::KeyDown, vk::Tab, 0);
        return 0;
    case QM_LAYOUTDONE: return toolbar_ ? SendMessage(toolbar_, msg, wParam, lParam) : 0;
    case QM_MEMOOPTIONS: setOptions(static_cast<DWORD>(lParam), wParam != 0); return 1;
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

// Null for a window that is not a memo container.
HWND RichEditGetControl(HWND memo)
{
    auto* m = qvx::ControlAs<qvx::MemoControl>(memo);
    return m ? m->editorWindow() : nullptr;
}
