/*
 * Builds a toolbar from a resource and keeps its items as one list in resource order, with
 * embedded edit fields and combo boxes as child windows behind placeholder entries. Reading
 * appends to that list, so replacing a toolbar takes a clear() first. The handle functions at the
 * end find an item by its command number, change its state and report the change for redrawing.
 * Pressed commands and the notifications of embedded controls are passed on to the toolbar's
 * parent.
 */
#include "controls/toolbar_control.h"

#include <cctype>

#include "controls/classes.h"
#include "controls/control_messages.h"
#include "controls/library.h"
#include "controls/library_icons.h"
#include "res/resource.h"

namespace qvx {

namespace {

// One setting for all toolbars. read() copies it into the toolbar, so changing it does not by
// itself touch toolbars already read.
bool bigButtons = false;

// A local static is built on first use, so a mapper can be set even while other globals are still
// being initialised.
std::function<Rect(HWND, const Rect&)>& screenMapper()
{
    static std::function<Rect(HWND, const Rect&)> m;
    return m;
}

}  // namespace

// Without a mapper ToolbarItemGetRect() gives the client rectangle in either case.
void SetToolbarScreenMapper(std::function<Rect(HWND, const Rect&)> mapper)
{
    screenMapper() = std::move(mapper);
}

// Takes picture number and tooltip out of an item's text. "I2[1234]Open_" skips the digit after
// the "I" and the bracket, reads 1234, and takes what lies between "]" and the final "_" as the
// tooltip "Open". A text without an "I" yields neither.
ToolButtonText ParseToolButtonText(std::string_view t)
{
    ToolButtonText r;
    std::size_t i = t.find_first_of("Ii");
    if (i == std::string_view::npos) return r;
    ++i;
    if (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
    if (i < t.size() && t[i] == '[') ++i;
    DWORD id = 0;
    bool any = false;
    // The limit is tested before each digit, so the number stops growing once it reaches 65536 and
    // cannot overflow.
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) && id < 0x10000) {
        id = id * 10 + static_cast<DWORD>(t[i++] - '0');
        any = true;
    }
    // "I[]" leaves the number unset, which is not the same as picture 0.
    if (any) r.bitmapId = id;
    const std::size_t close = t.find(']', i);
    if (close != std::string_view::npos) {
        std::string_view rest = t.substr(close + 1);
        // Text after the bracket that does not end in "_" is not taken as a tooltip.
        if (!rest.empty() && rest.back() == '_') r.tooltip = std::string(rest.substr(0, rest.size() - 1));
    }
    return r;
}

// The creation text is the name of the toolbar resource, not a caption, so the window text is
// emptied. The result of read() is not looked at: a toolbar for which nothing was found is still
// created, without items.
bool ToolbarControl::create(const ControlCreate& c)
{
    SetWindowText(window(), "");
    setStyle(style() | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    SetProp(window(), "CtlInfo", this);
    setClassCode(CC_TOOLBAR);
    read(c.text);
    if (parent()) SetProp(parent(), PROP_TOOLBAR, window());
    return true;
}

void ToolbarControl::destroy()
{
    // Another toolbar of the same parent may have put itself into the property since; its entry
    // must stay.
    if (parent() && GetProp(parent(), PROP_TOOLBAR) == window()) RemoveProp(parent(), PROP_TOOLBAR);
}

// Separators are passed over at first, so a button wins over a separator with the same number.
// Only when no other item matches does the second pass return a separator, such as the spacer
// before the right group.
int ToolbarControl::indexOf(WORD command) const
{
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].command == command && buttons_[i].style != ToolButtonStyle::Separator) return static_cast<int>(i);
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].command == command) return static_cast<int>(i);
    return -1;
}

// The pointer goes into the item vector: adding or erasing items can make it invalid, so it should
// not be kept.
ToolButton* ToolbarControl::button(WORD command)
{
    const int i = indexOf(command);
    return i < 0 ? nullptr : &buttons_[i];
}

// The index is the place in the list, and adding the same picture twice gives two entries.
int ToolbarControl::addBitmap(HINSTANCE module, DWORD bitmapId)
{
    images_.push_back({module, bitmapId});
    return static_cast<int>(images_.size()) - 1;
}

// Gives 1 when the items were read, 0 when no toolbar was found, and -1 when an embedded control
// could not be created. The items are added behind those already there.
int ToolbarControl::read(const std::string& name)
{
    big_ = bigButtons;
    HINSTANCE inst = GetWindowInstance(window());
    std::optional<Toolbar> tb;
    if (inst && !name.empty()) tb = LoadToolbarResource(inst, ResId(name));
    // Pictures are looked up in the module the toolbar came from, so this changes together with
    // the fallback below.
    HINSTANCE bitmaps = inst;
    if (!tb) {
        bitmaps = ModuleFind("QVXClass");
        if (bitmaps) tb = LoadToolbarResource(bitmaps, ResId(kFallbackToolbar));
    }
    if (!tb) return 0;
    const int r = readItems(*tb, bitmaps);
    changed();
    return r;
}

int ToolbarControl::readItems(const Toolbar& tb, HINSTANCE bitmapModule)
{
    HINSTANCE library = ModuleFind("QVXClass");
    for (const ToolbarItem& item : tb.items) {
        // Noted before the item is handled, so after a failure it names the item that failed.
        lastRead_ = item.id;
        ToolButton b;
        switch (static_cast<ToolbarItemKind>(item.kind)) {
        case ToolbarItemKind::Separator:
            b.style = ToolButtonStyle::Separator;
            b.width = 6;
            buttons_.push_back(b);
            break;
        case ToolbarItemKind::Button:
        case ToolbarItemKind::CheckButton:
        case ToolbarItemKind::RadioButton: {
            // The first button of the right group puts one spacer in front of itself. The flag
            // keeps later ones from adding more, until clear() resets it.
            if (item.placement == kToolbarRightGroup && !rightGroup_) {
                ToolButton spacer;
                spacer.style = ToolButtonStyle::Separator;
                spacer.command = kToolbarSpacerId;
                spacer.width = 1;
                buttons_.push_back(spacer);
                rightGroup_ = true;
            }
            const ToolButtonText t = ParseToolButtonText(item.text);
            // Library picture numbers come from the library when it is loaded, all others from the
            // toolbar's module. Without a number the button keeps its default image value.
            if (t.bitmapId)
                b.image = addBitmap(IsLibraryPicture(*t.bitmapId) && library ? library : bitmapModule, *t.bitmapId);
            b.tooltip = t.tooltip;
            b.command = item.id;
            b.helpContext = item.helpContext;
            // Only the three button kinds get here, so the last choice is the radio button.
            b.style = item.kind == 1 ? ToolButtonStyle::Button
                      : item.kind == 2 ? ToolButtonStyle::Check
                                       : ToolButtonStyle::CheckGroup;
            buttons_.push_back(b);
            break;
        }
        case ToolbarItemKind::Edit:
        case ToolbarItemKind::Label:
        case ToolbarItemKind::Combo:
        case ToolbarItemKind::List: {
            // The entry holds the control's place and width in the row; the control itself is a
            // child window.
            b.style = ToolButtonStyle::Placeholder;
            b.command = item.id;
            b.helpContext = item.helpContext;
            b.width = item.width * DialogBaseUnitX();
            ControlCreate cc;
            // As children of the toolbar the controls notify it first, and message() hands that
            // on.
            cc.parent = window();
            cc.id = item.id;
            cc.text = item.text;
            cc.instance = GetWindowInstance(window());
            // Labels keep this class. Combo and list are both combo boxes, the list with a fixed
            // choice that is sorted.
            const char* cls = kStaticClass.name;
            switch (static_cast<ToolbarItemKind>(item.kind)) {
            case ToolbarItemKind::Edit:
                cls = kEditClass.name;
                cc.style = WS_CHILD | WS_VISIBLE | WS_BORDER;
                cc.exStyle = WS_EX_CLIENTEDGE;
                break;
            case ToolbarItemKind::Combo:
                cls = kComboClass.name;
                cc.style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN;
                break;
            case ToolbarItemKind::List:
                cls = kComboClass.name;
                cc.style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT;
                break;
            default: cc.style = WS_CHILD | WS_VISIBLE; break;
            }
            b.control = CreateLibraryControl(cls, cc);
            // Added before the check, so an item whose control failed stays in the list with a
            // null window, as do the items read before it.
            buttons_.push_back(b);
            if (!b.control) return -1;
            break;
        }
        default: break;  // kinds the format does not know are skipped
        }
    }
    return 1;
}

void ToolbarControl::clear()
{
    // The list holds the only handles used here to reach the child windows, so they are destroyed
    // before it is emptied.
    for (const ToolButton& b : buttons_)
        if (b.control) DestroyWindow(b.control);
    buttons_.clear();
    images_.clear();
    rightGroup_ = false;
    changed();
}

void ToolbarControl::press(WORD command)
{
    ToolButton* b = button(command);
    // Unknown and disabled commands change nothing and tell the parent nothing.
    if (!b || !b->enabled) return;
    if (b->style == ToolButtonStyle::Check) {
        b->checked = !b->checked;
    } else if (b->style == ToolButtonStyle::CheckGroup) {
        // The group: adjacent check-group buttons.
        const int i = indexOf(command);
        // Goes outwards from the pressed button and stops at the first item of another style, so a
        // separator divides two groups. With group buttons at 3, 4 and 5, pressing 4 clears 3 and
        // 5; pressing it again leaves it checked.
        for (int j = i - 1; j >= 0 && buttons_[j].style == ToolButtonStyle::CheckGroup; --j) buttons_[j].checked = false;
        for (std::size_t j = i + 1; j < buttons_.size() && buttons_[j].style == ToolButtonStyle::CheckGroup; ++j)
            buttons_[j].checked = false;
        b->checked = true;
    }
    changed();
    // The check state is already updated here, so a parent that asks for it while handling the
    // command gets the new one.
    if (parent()) PostControlMessage(parent(), WM_COMMAND, MakeWParam(command, 0), reinterpret_cast<LPARAM>(window()));
}

// Buttons without a tooltip have no text to show and are left out, as are embedded controls. An
// entry with command 0 is a dividing line; none is put at the start or after another, so A,
// separator, hidden B, separator, C becomes A, line, C.
std::vector<ToolbarControl::MenuEntry> ToolbarControl::commandMenu() const
{
    std::vector<MenuEntry> menu;
    for (const ToolButton& b : buttons_) {
        if (b.hidden) continue;
        if (b.style == ToolButtonStyle::Separator) {
            if (!menu.empty() && menu.back().command != 0) menu.push_back({});
        } else if (b.style != ToolButtonStyle::Placeholder && !b.tooltip.empty()) {
            menu.push_back({b.command, b.tooltip, !b.enabled, b.style == ToolButtonStyle::Check && b.checked});
        }
    }
    return menu;
}

LRESULT ToolbarControl::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case QM_SETFORMAT:
        // The present buttons stay in the list but lose tooltip and help, which also takes them
        // out of the command menu. The named toolbar is added behind them; ToolbarChange()
        // replaces them instead.
        for (ToolButton& b : buttons_) {
            b.tooltip.clear();
            b.helpContext = 0;
        }
        return lParam ? read(reinterpret_cast<const char*>(lParam)) : 0;
    case QM_CLASSCODE: return CC_TOOLBAR;
    case QM_RETURNSTOP: return 0;
    case QM_LAYOUTDONE: {
        // The height the toolbar needs: the smallest top plus the largest
        // bottom of its items as the last layout placed them.
        int top = 0, bottom = 0;
        bool any = false;
        for (const ToolButton& b : buttons_) {
            // Hidden items and those without a height, such as ones not yet laid out, do not
            // count.
            if (b.hidden || b.rect.height() <= 0) continue;
            top = any ? std::min(top, b.rect.top) : b.rect.top;
            bottom = any ? std::max(bottom, b.rect.bottom) : b.rect.bottom;
            any = true;
        }
        // Adding the top repeats the upper margin below the items: from 2 to 24 the toolbar needs
        // 26.
        return any ? top + bottom : 0;
    }
    case QM_TOOLBAR_1310:
        if (GetClassType(parent()) == CC_DIALOG) PostControlMessage(parent(), QM_TOOLBAR_1310, wParam, lParam);
        return 0;
    case QM_TOOLBAR_COMMANDMENU:
        // An empty menu is not opened. The two words are read as signed, so a position left of or
        // above the origin stays negative: 0xFFF6 is -10.
        if (onCommandMenu && !commandMenu().empty())
            onCommandMenu(static_cast<std::int16_t>(lParam & 0xFFFF), static_cast<std::int16_t>((lParam >> 16) & 0xFFFF));
        return 0;
    case WM_COMMAND:
        // Notifications of the embedded controls reach the toolbar's parent.
        if (parent()) PostControlMessage(parent(), WM_COMMAND, wParam, lParam);
        return 0;
    default: return Control::message(msg, wParam, lParam);
    }
}

}  // namespace qvx

using namespace qvx;

namespace {

// The class code is checked before the cast, so a window of another class gives null and the
// callers return their failure value.
ToolbarControl* toolbarOf(HWND w)
{
    return GetClassType(w) == CC_TOOLBAR ? ControlAs<ToolbarControl>(w) : nullptr;
}

}  // namespace

// The old items are gone even if nothing can be read afterwards. A null name acts like an empty
// one and leads to the fallback toolbar.
int ToolbarChange(HWND toolbar, const char* resourceName)
{
    auto* t = ControlAs<ToolbarControl>(toolbar);
    if (!t) return 0;
    t->clear();
    return t->read(resourceName ? resourceName : "");
}

int ToolbarConfig(HWND toolbar)
{
    // No customise dialog: the toolbars of the suite are fixed by their
    // resources.
    (void)toolbar;
    return 0;
}

int ToolbarDeleteItem(HWND toolbar, WORD command)
{
    auto* t = toolbarOf(toolbar);
    if (!t) return 0;
    const int i = t->indexOf(command);
    if (i < 0) return 0;
    // The button's picture stays in the image list, so the indexes held by other buttons remain
    // right.
    t->buttons().erase(t->buttons().begin() + i);
    t->changed();
    return 1;
}

int ToolbarShowItem(HWND toolbar, WORD command, BOOL show)
{
    auto* t = toolbarOf(toolbar);
    ToolButton* b = t ? t->button(command) : nullptr;
    if (!b) return 0;
    // For an embedded control both the placeholder and the child window have to change, or one
    // would show without the other.
    b->hidden = !show;
    if (b->control)
        if (Control* c = ControlFromWindow(b->control)) c->setVisible(show != 0);
    t->changed();
    return 1;
}

int ToolbarEnableItem(HWND toolbar, WORD command, BOOL enable)
{
    auto* t = toolbarOf(toolbar);
    ToolButton* b = t ? t->button(command) : nullptr;
    if (!b) return 0;
    b->enabled = enable != 0;
    t->changed();
    return 1;
}

// Enabled is a nonzero answer but not 1, so callers should not compare with 1. An unknown command
// looks like a disabled one.
int IsToolbarItemEnabled(HWND toolbar, WORD command)
{
    auto* t = toolbarOf(toolbar);
    ToolButton* b = t ? t->button(command) : nullptr;
    return b && b->enabled ? 4 : 0;
}

// Sets this one button only: unlike press() it neither clears the neighbours in a check group nor
// sends a command to the parent.
int ToolbarCheckItem(HWND toolbar, WORD command, BOOL check)
{
    auto* t = toolbarOf(toolbar);
    ToolButton* b = t ? t->button(command) : nullptr;
    if (!b) return 0;
    b->checked = check != 0;
    t->changed();
    return 1;
}

int IsToolbarItemChecked(HWND toolbar, WORD command)
{
    auto* t = toolbarOf(toolbar);
    ToolButton* b = t ? t->button(command) : nullptr;
    return b && b->checked ? 1 : 0;
}

int ToolbarItemGetRect(HWND toolbar, WORD command, Rect* rect, BOOL client)
{
    // Cleared first, so the caller gets an empty rectangle when the command is not found.
    if (rect) *rect = {};
    auto* t = toolbarOf(toolbar);
    ToolButton* b = t ? t->button(command) : nullptr;
    if (!b || !rect) return 0;
    *rect = client || !screenMapper() ? b->rect : screenMapper()(toolbar, b->rect);
    return 1;
}

int ToolbarAddBitmap(HWND toolbar, DWORD bitmapId, int* index, HINSTANCE module)
{
    auto* t = toolbarOf(toolbar);
    // On failure the caller's index is left as it was.
    if (!t) return -1;
    const int i = t->addBitmap(module, bitmapId);
    if (index) *index = i;
    return i;
}

int AreToolbarButtonsBig() { return bigButtons ? 1 : 0; }

int ToolbarButtonsSetBig(int flag)
{
    bigButtons = flag != 0;
    // Returns the value passed in, not the former setting.
    return flag;
}

int ToolbarGetBitmap(HWND toolbar, WORD command, int* index)
{
    auto* t = ControlAs<ToolbarControl>(toolbar);
    ToolButton* b = t ? t->button(command) : nullptr;
    // An unknown command gives 0, which is also the index of the first picture.
    const int i = b ? b->image : 0;
    if (index) *index = i;
    return i;
}

int ToolbarChangeBitmap(HWND toolbar, WORD command, int image)
{
    auto* t = ControlAs<ToolbarControl>(toolbar);
    ToolButton* b = t ? t->button(command) : nullptr;
    // Only an index that addImage calls have filled is accepted, so the button cannot point past
    // the image list.
    if (!b || image < 0 || image >= static_cast<int>(t->images().size())) return 0;
    b->image = image;
    t->changed();
    return 1;
}
