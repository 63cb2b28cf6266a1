/*
 * Compiles "layout" and "dialog" source blocks into two binary formats and reads both back. A
 * compile function first reports unknown lines, then fills a struct from the known ones and hands
 * it to the matching writer, even when errors went to the Diagnostics object. Writer and reader of
 * a format go through the same fields in the same order, so a change to one needs the same change
 * in the other. The style texts of dialogs and controls pass through ParseWindowStyle and its
 * table of names.
 */
#include "res/dialog.h"

#include <algorithm>

#include "res/bytes.h"
#include "utils/codepage.h"

namespace qvx {

// ---------------------------------------------------------------- layout

std::vector<std::uint8_t> WriteDialogLayout(const DialogLayout& l)
{
    ByteWriter w;
    w.cstr(utf8ToCp1252(l.caption));
    w.cstr(utf8ToCp1252(l.statusBar));
    w.cstr(utf8ToCp1252(l.menu));
    w.cstr(utf8ToCp1252(l.toolbar));
    w.u16(l.kindFlags);
    w.u16(l.number);
    w.u16(l.word);
    w.u16(static_cast<std::uint16_t>(l.items.size()));
    for (const auto& it : l.items) {
        w.u16(it.control);
        w.u16(it.kind);
        w.u16(it.number);
        w.u16(it.group);
        w.cstr(utf8ToCp1252(it.text));
    }
    return w.take();
}

std::optional<DialogLayout> ReadDialogLayout(std::span<const std::uint8_t> data, std::string* error)
{
    ByteReader r(data);
    DialogLayout l;
    l.caption = cp1252ToUtf8(r.cstr());
    l.statusBar = cp1252ToUtf8(r.cstr());
    l.menu = cp1252ToUtf8(r.cstr());
    l.toolbar = cp1252ToUtf8(r.cstr());
    l.kindFlags = r.u16();
    l.number = r.u16();
    l.word = r.u16();
    // An item is four words and at least the zero byte that ends its text. With 26 bytes left, 26
    // / 9 is 2, so a count of 3 is refused before the loop starts.
    std::uint16_t count = r.u16();
    // Each item takes at least 9 bytes: refuse counts the data cannot hold.
    if (r.ok() && r.remaining() / 9 < count)
        r.fail("item count " + std::to_string(count) + " runs past the end");
    // An item whose read fails is still added, but FinishRead then makes the function return
    // nothing.
    for (std::uint16_t i = 0; i < count && r.ok(); ++i) {
        LayoutItem it;
        it.control = r.u16();
        it.kind = r.u16();
        it.number = r.u16();
        it.group = r.u16();
        it.text = cp1252ToUtf8(r.cstr());
        l.items.push_back(std::move(it));
    }
    // Bytes left after the last item are an error too.
    if (!FinishRead(r, error)) return std::nullopt;
    return l;
}

// ---------------------------------------------------------------- template

std::vector<std::uint8_t> WriteDialogTemplate(const DialogTemplate& d)
{
    ByteWriter w;
    // The version comes first so that the reader can tell a different field layout by the first
    // word.
    w.u16(kDialogTemplateVersion);
    w.u32(d.style);
    w.u32(d.exStyle);
    // Places are signed: -10 is stored as the bytes F6 FF and read back as -10.
    w.i16(d.x);
    w.i16(d.y);
    w.i16(d.width);
    w.i16(d.height);
    w.cstr(utf8ToCp1252(d.windowClass));
    w.cstr(utf8ToCp1252(d.caption));
    w.cstr(utf8ToCp1252(d.fontName));
    w.u16(d.fontSize);
    w.u16(static_cast<std::uint16_t>(d.controls.size()));
    for (const auto& c : d.controls) {
        w.u16(c.id);
        w.u32(c.style);
        w.u32(c.exStyle);
        w.i16(c.x);
        w.i16(c.y);
        w.i16(c.width);
        w.i16(c.height);
        w.cstr(utf8ToCp1252(c.windowClass));
        w.cstr(utf8ToCp1252(c.text));
    }
    return w.take();
}

std::optional<DialogTemplate> ReadDialogTemplate(std::span<const std::uint8_t> data,
                                                 std::string* error)
{
    ByteReader r(data);
    DialogTemplate d;
    std::uint16_t version = r.u16();
    // A wrong version marks the reader failed. The reads below then return zeros and empty texts,
    // so the count is 0 and no control is read.
    if (r.ok() && version != kDialogTemplateVersion)
        r.fail("dialog template version " + std::to_string(version) + " is not " +
               std::to_string(kDialogTemplateVersion));
    d.style = r.u32();
    d.exStyle = r.u32();
    d.x = r.i16();
    d.y = r.i16();
    d.width = r.i16();
    d.height = r.i16();
    d.windowClass = cp1252ToUtf8(r.cstr());
    d.caption = cp1252ToUtf8(r.cstr());
    d.fontName = cp1252ToUtf8(r.cstr());
    d.fontSize = r.u16();
    // The smallest control has an id (2 bytes), two style values (4 each), four places (2 each)
    // and the zero bytes of two empty texts. With 59 bytes left, 59 / 20 is 2 and a count of 3 is
    // refused.
    std::uint16_t count = r.u16();
    // Each control takes at least 20 bytes.
    if (r.ok() && r.remaining() / 20 < count)
        r.fail("control count " + std::to_string(count) + " runs past the end");
    for (std::uint16_t i = 0; i < count && r.ok(); ++i) {
        DialogControl c;
        c.id = r.u16();
        c.style = r.u32();
        c.exStyle = r.u32();
        c.x = r.i16();
        c.y = r.i16();
        c.width = r.i16();
        c.height = r.i16();
        c.windowClass = cp1252ToUtf8(r.cstr());
        c.text = cp1252ToUtf8(r.cstr());
        d.controls.push_back(std::move(c));
    }
    if (!FinishRead(r, error)) return std::nullopt;
    return d;
}

// ---------------------------------------------------------------- styles

namespace {

// One style name and its bits. Names can share a value, as WS_GROUP and WS_MINIMIZEBOX do with
// 0x00020000, and the lookup does not ask which window class a style is meant for.
struct StyleName {
    const char* name;
    std::uint32_t value;
};

// The published values of the window, dialog and control styles that
// templates use.
constexpr StyleName kStyles[] = {
    {"WS_OVERLAPPED", 0x00000000}, {"WS_POPUP", 0x80000000}, {"WS_CHILD", 0x40000000},
    {"WS_MINIMIZE", 0x20000000}, {"WS_VISIBLE", 0x10000000}, {"WS_DISABLED", 0x08000000},
    {"WS_CLIPSIBLINGS", 0x04000000}, {"WS_CLIPCHILDREN", 0x02000000},
    {"WS_MAXIMIZE", 0x01000000}, {"WS_CAPTION", 0x00C00000}, {"WS_BORDER", 0x00800000},
    {"WS_DLGFRAME", 0x00400000}, {"WS_VSCROLL", 0x00200000}, {"WS_HSCROLL", 0x00100000},
    {"WS_SYSMENU", 0x00080000}, {"WS_THICKFRAME", 0x00040000}, {"WS_GROUP", 0x00020000},
    {"WS_TABSTOP", 0x00010000}, {"WS_MINIMIZEBOX", 0x00020000}, {"WS_MAXIMIZEBOX", 0x00010000},
    {"DS_ABSALIGN", 0x0001}, {"DS_SYSMODAL", 0x0002}, {"DS_3DLOOK", 0x0004},
    {"DS_FIXEDSYS", 0x0008}, {"DS_NOFAILCREATE", 0x0010}, {"DS_LOCALEDIT", 0x0020},
    {"DS_SETFONT", 0x0040}, {"DS_MODALFRAME", 0x0080}, {"DS_NOIDLEMSG", 0x0100},
    {"DS_SETFOREGROUND", 0x0200}, {"DS_CONTROL", 0x0400}, {"DS_CENTER", 0x0800},
    {"DS_CENTERMOUSE", 0x1000}, {"DS_CONTEXTHELP", 0x2000},
    {"BS_PUSHBUTTON", 0x0}, {"BS_DEFPUSHBUTTON", 0x1}, {"BS_CHECKBOX", 0x2},
    {"BS_AUTOCHECKBOX", 0x3}, {"BS_RADIOBUTTON", 0x4}, {"BS_3STATE", 0x5},
    {"BS_AUTO3STATE", 0x6}, {"BS_GROUPBOX", 0x7}, {"BS_USERBUTTON", 0x8},
    {"BS_AUTORADIOBUTTON", 0x9}, {"BS_OWNERDRAW", 0xB}, {"BS_LEFTTEXT", 0x20},
    {"BS_ICON", 0x40}, {"BS_BITMAP", 0x80}, {"BS_LEFT", 0x100}, {"BS_RIGHT", 0x200},
    {"BS_CENTER", 0x300}, {"BS_TOP", 0x400}, {"BS_BOTTOM", 0x800}, {"BS_VCENTER", 0xC00},
    {"BS_PUSHLIKE", 0x1000}, {"BS_MULTILINE", 0x2000}, {"BS_NOTIFY", 0x4000},
    {"BS_FLAT", 0x8000},
    {"ES_LEFT", 0x0}, {"ES_CENTER", 0x1}, {"ES_RIGHT", 0x2}, {"ES_MULTILINE", 0x4},
    {"ES_UPPERCASE", 0x8}, {"ES_LOWERCASE", 0x10}, {"ES_PASSWORD", 0x20},
    {"ES_AUTOVSCROLL", 0x40}, {"ES_AUTOHSCROLL", 0x80}, {"ES_NOHIDESEL", 0x100},
    {"ES_OEMCONVERT", 0x400}, {"ES_READONLY", 0x800}, {"ES_WANTRETURN", 0x1000},
    {"ES_NUMBER", 0x2000},
    {"SS_LEFT", 0x0}, {"SS_CENTER", 0x1}, {"SS_RIGHT", 0x2}, {"SS_ICON", 0x3},
    {"SS_BLACKRECT", 0x4}, {"SS_GRAYRECT", 0x5}, {"SS_WHITERECT", 0x6},
    {"SS_BLACKFRAME", 0x7}, {"SS_GRAYFRAME", 0x8}, {"SS_WHITEFRAME", 0x9},
    {"SS_SIMPLE", 0xB}, {"SS_LEFTNOWORDWRAP", 0xC}, {"SS_OWNERDRAW", 0xD},
    {"SS_BITMAP", 0xE}, {"SS_ETCHEDHORZ", 0x10}, {"SS_ETCHEDVERT", 0x11},
    {"SS_ETCHEDFRAME", 0x12}, {"SS_NOPREFIX", 0x80}, {"SS_NOTIFY", 0x100},
    {"SS_CENTERIMAGE", 0x200}, {"SS_SUNKEN", 0x1000},
    {"CBS_SIMPLE", 0x1}, {"CBS_DROPDOWN", 0x2}, {"CBS_DROPDOWNLIST", 0x3},
    {"CBS_OWNERDRAWFIXED", 0x10}, {"CBS_OWNERDRAWVARIABLE", 0x20},
    {"CBS_AUTOHSCROLL", 0x40}, {"CBS_OEMCONVERT", 0x80}, {"CBS_SORT", 0x100},
    {"CBS_HASSTRINGS", 0x200}, {"CBS_NOINTEGRALHEIGHT", 0x400},
    {"CBS_DISABLENOSCROLL", 0x800}, {"CBS_UPPERCASE", 0x2000}, {"CBS_LOWERCASE", 0x4000},
    {"LBS_NOTIFY", 0x1}, {"LBS_SORT", 0x2}, {"LBS_NOREDRAW", 0x4}, {"LBS_MULTIPLESEL", 0x8},
    {"LBS_OWNERDRAWFIXED", 0x10}, {"LBS_OWNERDRAWVARIABLE", 0x20},
    {"LBS_HASSTRINGS", 0x40}, {"LBS_USETABSTOPS", 0x80}, {"LBS_NOINTEGRALHEIGHT", 0x100},
    {"LBS_MULTICOLUMN", 0x200}, {"LBS_WANTKEYBOARDINPUT", 0x400},
    {"LBS_EXTENDEDSEL", 0x800}, {"LBS_DISABLENOSCROLL", 0x1000}, {"LBS_NODATA", 0x2000},
    {"LBS_NOSEL", 0x4000}, {"LBS_STANDARD", 0xA00003},
    {"WS_EX_DLGMODALFRAME", 0x1}, {"WS_EX_NOPARENTNOTIFY", 0x4}, {"WS_EX_TOPMOST", 0x8},
    {"WS_EX_ACCEPTFILES", 0x10}, {"WS_EX_TRANSPARENT", 0x20}, {"WS_EX_MDICHILD", 0x40},
    {"WS_EX_TOOLWINDOW", 0x80}, {"WS_EX_WINDOWEDGE", 0x100}, {"WS_EX_CLIENTEDGE", 0x200},
    {"WS_EX_CONTEXTHELP", 0x400}, {"WS_EX_RIGHT", 0x1000}, {"WS_EX_RTLREADING", 0x2000},
    {"WS_EX_LEFTSCROLLBAR", 0x4000}, {"WS_EX_CONTROLPARENT", 0x10000},
    {"WS_EX_STATICEDGE", 0x20000}, {"WS_EX_APPWINDOW", 0x40000},
};

}  // namespace

// Applies the terms of text to base from left to right: a plain term sets its bits, one with '~'
// clears them. With base 0x50000000, "WS_BORDER|~WS_VISIBLE" gives first 0x50800000 and then
// 0x40800000. An empty text gives base itself. On failure out keeps its old value, which style()
// relies on.
bool ParseWindowStyle(std::string_view text, std::uint32_t base, std::uint32_t& out)
{
    std::uint32_t value = base;
    while (!text.empty()) {
        auto bar = text.find('|');
        std::string_view term = text.substr(0, bar);
        text = bar == std::string_view::npos ? std::string_view() : text.substr(bar + 1);
        // The loop would end on the empty rest and accept the stray bar, so it is refused here.
        if (bar != std::string_view::npos && text.empty()) return false;  // trailing '|'
        bool clear = !term.empty() && term[0] == '~';
        if (clear) term.remove_prefix(1);
        std::uint32_t bits = 0;
        // A number is tried before the names and must fit into 32 bits. A negative or larger one
        // goes on to the name search, finds nothing there and fails the whole text.
        if (auto n = ParseSourceInteger(term); n && *n >= 0 && *n <= 0xFFFFFFFFLL) {
            bits = static_cast<std::uint32_t>(*n);
        } else {
            // Names match by exact spelling, so "ws_border" or a name with a blank beside it is
            // not found.
            auto it = std::find_if(std::begin(kStyles), std::end(kStyles),
                                   [&](const StyleName& s) { return term == s.name; });
            if (it == std::end(kStyles)) return false;
            bits = it->value;
        }
        // Numbered types are merged as bits, just like flags: BS_DEFPUSHBUTTON (1) and BS_CHECKBOX
        // (2) together give 3, the value of BS_AUTOCHECKBOX. A type already set must therefore be
        // cleared with '~' before another is put in its place. ~WS_CAPTION clears two bits, those
        // of WS_BORDER and WS_DLGFRAME.
        value = clear ? (value & ~bits) : (value | bits);
    }
    out = value;
    return true;
}

// ---------------------------------------------------------------- compilers

namespace {

struct ItemKindName {
    const char* name;
    LayoutItemKind kind;
};
constexpr ItemKindName kItemKinds[] = {
    {"field-own", LayoutItemKind::OwnRecordField},
    {"field-composite", LayoutItemKind::CompositeField},
    {"static", LayoutItemKind::Static},
    {"edit", LayoutItemKind::Edit},
    {"check", LayoutItemKind::CheckBox},
    {"radio", LayoutItemKind::RadioButton},
    {"button", LayoutItemKind::PushButton},
    {"groupbox", LayoutItemKind::GroupBox},
    {"droplist", LayoutItemKind::DropDownList},
    {"combo", LayoutItemKind::DropDownCombo},
    {"list", LayoutItemKind::ListBox},
    {"list-sorted", LayoutItemKind::ListBoxSorted},
    {"richedit", LayoutItemKind::RichEdit},
    {"grid-composite", LayoutItemKind::GridComposite},
    {"grid-composite-rows", LayoutItemKind::GridCompositeRows},
    {"grid-own", LayoutItemKind::GridOwn},
    {"grid-own-rows", LayoutItemKind::GridOwnRows},
    {"chart", LayoutItemKind::Chart},
    {"viewer", LayoutItemKind::Viewer},
    {"listview", LayoutItemKind::ListView},
    {"treeview", LayoutItemKind::TreeView},
};

std::uint16_t itemKind(const Node& n, const std::string& text, Diagnostics& diag)
{
    for (const auto& k : kItemKinds)
        if (text == k.name) return static_cast<std::uint16_t>(k.kind);
    // A number is accepted too, provided it is the value of a kind in the table. After an error
    // the kind is 0.
    if (auto v = ParseSourceInteger(text)) {
        for (const auto& k : kItemKinds)
            if (*v == static_cast<long long>(k.kind)) return static_cast<std::uint16_t>(*v);
    }
    diag.error(n, "unknown item kind \"" + text + "\"");
    return 0;
}

// Reports lines whose kind is not in known and changes nothing else. The list at the call must
// hold each kind that the compiler reads afterwards, otherwise a line that is used would also be
// reported as unknown.
void checkKinds(const Block& b, std::initializer_list<const char*> known, Diagnostics& diag)
{
    for (const Node& n : b.children) {
        bool ok = std::any_of(known.begin(), known.end(), [&](const char* k) { return n.kind == k; });
        if (!ok) diag.error(n, "unknown line \"" + n.kind + "\" in \"" + b.kind + "\"");
    }
}

std::uint32_t style(const Node& n, const std::string& textValue, std::uint32_t base, Diagnostics& diag)
{
    // ParseWindowStyle leaves v alone on failure, so a bad text is reported and the base style is
    // used.
    std::uint32_t v = base;
    if (!ParseWindowStyle(textValue, base, v)) diag.error(n, "bad style \"" + textValue + "\"");
    return v;
}

std::int16_t coord(const Node& n, std::size_t index, Diagnostics& diag)
{
    return static_cast<std::int16_t>(ArgInt(n, index, -32768, 32767, diag));
}

}  // namespace

std::vector<std::uint8_t> CompileDialogLayout(const Block& b, Diagnostics& diag)
{
    checkKinds(b, {"caption", "statusbar", "menu", "toolbar", "kind", "number", "word", "group", "item"},
               diag);
    DialogLayout l;
    l.caption = PropertyText(PropertyLine(b, "caption", diag), 0, diag);
    l.statusBar = PropertyText(PropertyLine(b, "statusbar", diag), 0, diag);
    l.menu = PropertyText(PropertyLine(b, "menu", diag), 0, diag);
    l.toolbar = PropertyText(PropertyLine(b, "toolbar", diag), 0, diag);
    // Takes a word or a plain number: text other than the three names goes to ArgInt with the
    // range 0..65535. Without the line kindFlags keeps the default of DialogLayout.
    if (const Node* k = PropertyLine(b, "kind", diag)) {
        std::string v = ArgText(*k, 0, diag);
        if (v == "dialog") l.kindFlags = kLayoutDialog;
        else if (v == "page") l.kindFlags = kLayoutPage;
        else if (v == "wizard") l.kindFlags = kLayoutWizardPage;
        else l.kindFlags = static_cast<std::uint16_t>(ArgInt(*k, 0, 0, 0xFFFF, diag));
    }
    const Node* number = PropertyLine(b, "number", diag);
    const Node* word = PropertyLine(b, "word", diag);
    // Both lines are required, and one message covers either or both missing.
    if (!number || !word) diag.error(b, "a layout needs its \"number\" and \"word\" lines");
    if (number) l.number = static_cast<std::uint16_t>(ArgInt(*number, 0, 0, 0xFFFF, diag));
    if (word) l.word = static_cast<std::uint16_t>(ArgInt(*word, 0, 0, 0xFFFF, diag));
    const Node* group = PropertyLine(b, "group", diag);
    // -1 means that the layout has no "group" line; the line itself takes 1..65535, so the two
    // cannot be confused.
    long long defGroup = group ? ArgInt(*group, 0, 1, 0xFFFF, diag) : -1;
    for (const Node* n : b.childrenOf("item")) {
        LayoutItem it;
        it.control = static_cast<std::uint16_t>(ArgInt(*n, 0, 0, 0xFFFF, diag));
        it.kind = itemKind(*n, ArgText(*n, 1, diag), diag);
        if (n->args.size() > 3) diag.error(*n, "an item holds id, kind, b=, c= and one text");
        // The text is optional, so index 2 is read only when the line has a third argument.
        it.text = n->args.size() > 2 ? PropertyText(n, 2, diag) : std::string();
        // Ids from kFirstFieldId on may leave out b= and c=, which are then 0, and the "group"
        // line does not apply to them. For a smaller id b= is required and c= falls back to the
        // "group" line.
        bool bound = it.control >= kFirstFieldId;
        it.number = static_cast<std::uint16_t>(
            bound ? AttrInt(*n, "b", 0, 0, 0xFFFF, diag) : RequireAttrInt(*n, "b", 0, 0xFFFF, diag));
        // With "group 5", a smaller id without c= gets 5, and c=7 on the item gives 7. Without a
        // "group" line the default is -1, which lies outside the range of c= and so shows that
        // nothing was given.
        long long c = AttrInt(*n, "c", bound ? 0 : defGroup, 0, 0xFFFF, diag);
        if (c < 0) diag.error(*n, "item needs c= or a \"group\" line in its layout");
        // Raises the -1 to 0 after the error; the cast alone would turn it into 65535.
        it.group = static_cast<std::uint16_t>(std::max(c, 0LL));
        l.items.push_back(std::move(it));
    }
    if (l.items.size() > 0xFFFF) diag.error(b, "too many items");
    return WriteDialogLayout(l);
}

std::vector<std::uint8_t> CompileDialogTemplate(const Block& b, Diagnostics& diag)
{
    checkKinds(b, {"style", "exstyle", "place", "class", "caption", "font", "control"}, diag);
    DialogTemplate d;
    // Set before the lines are read: a "class" line replaces it, and without one it stays.
    d.windowClass = "QVXDialog32";
    // The dialog's styles start from 0, unlike those of the controls below, so the line must name
    // each bit it wants, WS_VISIBLE included.
    if (const Node* s = PropertyLine(b, "style", diag)) d.style = style(*s, ArgText(*s, 0, diag), 0, diag);
    if (const Node* s = PropertyLine(b, "exstyle", diag)) d.exStyle = style(*s, ArgText(*s, 0, diag), 0, diag);
    const Node* place = PropertyLine(b, "place", diag);
    if (!place) diag.error(b, "a dialog needs \"place x y width height\"");
    else {
        d.x = coord(*place, 0, diag);
        d.y = coord(*place, 1, diag);
        d.width = coord(*place, 2, diag);
        d.height = coord(*place, 3, diag);
    }
    if (const Node* c = PropertyLine(b, "class", diag)) d.windowClass = PropertyText(c, 0, diag);
    d.caption = PropertyText(PropertyLine(b, "caption", diag), 0, diag);
    if (const Node* f = PropertyLine(b, "font", diag)) {
        d.fontName = PropertyText(f, 0, diag);
        d.fontSize = static_cast<std::uint16_t>(ArgInt(*f, 1, 1, 0xFFFF, diag));
    }
    constexpr std::uint32_t kChildVisible = 0x50000000;  // WS_CHILD | WS_VISIBLE
    for (const Node* n : b.childrenOf("control")) {
        DialogControl c;
        c.id = static_cast<std::uint16_t>(ArgInt(*n, 0, 0, 0xFFFF, diag));
        c.windowClass = PropertyText(n, 1, diag);
        c.text = PropertyText(n, 2, diag);
        c.x = coord(*n, 3, diag);
        c.y = coord(*n, 4, diag);
        c.width = coord(*n, 5, diag);
        c.height = coord(*n, 6, diag);
        if (n->args.size() > 7) diag.error(*n, "a control holds id, class, text, x, y, width, height");
        // style= changes the base instead of replacing it: "WS_TABSTOP" gives 0x50010000, and
        // "~WS_VISIBLE" leaves 0x40000000. The extended style starts from 0.
        c.style = style(*n, AttrText(*n, "style"), kChildVisible, diag);
        c.exStyle = style(*n, AttrText(*n, "exstyle"), 0, diag);
        d.controls.push_back(std::move(c));
    }
    // The writer stores the count in 16 bits, where 65536 would wrap to 0.
    if (d.controls.size() > 0xFFFF) diag.error(b, "too many controls");
    return WriteDialogTemplate(d);
}

}  // namespace qvx
