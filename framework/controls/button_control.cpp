/*
 * Turns a button's text of "$" codes and caption into a ButtonFormat record, and runs checked
 * state, menu, flat look and value transfer on top of it. create parses the text, keeps the record
 * and leaves just the caption as window text; QM_SETFORMAT later parses more codes over a copy of
 * that record. Check boxes and radio buttons work as groups: NextGroupItem steps through the
 * siblings and walkGroup numbers them from the button it starts at, so bit positions and choice
 * numbers are relative to that button. Checked state changes go through setChecked, which also
 * calls changed().
 */
#include "controls/button_control.h"

#include <cctype>

#include "controls/control_messages.h"
#include "res/resource.h"
#include "utils/values.h"
#include "win/text.h"

namespace qvx {

namespace {

// Leaves i on the first non-digit and gives 0 when there is no digit at all. The sum is unsigned,
// so a number too large for a DWORD wraps around.
DWORD readNumber(std::string_view t, std::size_t& i)
{
    DWORD v = 0;
    while (i < t.size() && asciiDigit(t[i])) v = v * 10 + static_cast<DWORD>(t[i++] - '0');
    return v;
}

// "$I" [A] digit [ "[" ] id [ "," id ... ] [ "]" ]
void parseImage(std::string_view t, std::size_t& i, ButtonFormat& f)
{
    // i already stands behind the "I". "$IA4[31,32]Go" sets aFlag, position 4, imageId 31 and
    // secondId 32, and leaves "Go" to become the caption.
    if (i < t.size() && (t[i] == 'A' || t[i] == 'a')) {
        f.aFlag = true;
        ++i;
    }
    // Just one digit belongs to the position, the following ones to the id: "$I31" means position
    // 3 and image 1, while "$I931" means position 9 and image 31.
    if (i < t.size() && asciiDigit(t[i])) f.imagePosition = t[i++] - '0';
    else f.imagePosition = 9;
    if (i < t.size() && t[i] == '[') ++i;
    int n = 0;
    while (i < t.size() && asciiDigit(t[i])) {
        const DWORD id = readNumber(t, i);
        // A third or later id is read past and dropped, so that its digits don't end up in the
        // caption.
        if (n == 0) f.imageId = id;
        else if (n == 1) f.secondId = id;
        ++n;
        if (i < t.size() && t[i] == ',') ++i;
        else break;
    }
    if (i < t.size() && (t[i] == ']' || t[i] == ';')) ++i;
}

// A bracketed name may hold blanks, a bare one ends at the first blank; "$" and "]" end both.
// "$M[MAIN MENU]Go" gives the name "MAIN MENU" and the caption "Go". "$MMAIN Go" gives "MAIN" and
// the caption " Go", with its blank.
void parseMenu(std::string_view t, std::size_t& i, ButtonFormat& f)
{
    // Set even when the name is empty; hasMenu then reports a menu although none was loaded.
    f.menuFlag = true;
    const bool bracket = i < t.size() && t[i] == '[';
    if (bracket) ++i;
    const std::size_t start = i;
    while (i < t.size() && t[i] != ']' && t[i] != '$' && (bracket || !std::isspace(static_cast<unsigned char>(t[i]))))
        ++i;
    f.menuName = std::string(t.substr(start, i - start));
    if (bracket && i < t.size() && t[i] == ']') ++i;
}

}  // namespace

// Writes into f while it reads, so f may be half changed when the result is false; callers parse
// into a scratch record and drop it on failure. The first character outside a code starts the
// caption, which takes the whole rest: "$RPay $5" is right aligned with the caption "Pay $5".
bool ParseButtonFormat(std::string_view t, ButtonFormat& f)
{
    std::size_t i = 0;
    while (i < t.size()) {
        if (t[i] != '$') {
            f.caption = std::string(t.substr(i));
            f.hasCaption = true;
            return true;
        }
        if (++i >= t.size()) return false;
        const char c = t[i];
        if (asciiDigit(c)) {
            f.groupValue = readNumber(t, i);
            continue;
        }
        // "$[...]" is skipped without effect; with no closing bracket the rest of the text is
        // swallowed.
        if (c == '[') {
            const std::size_t end = t.find(']', i);
            i = end == std::string_view::npos ? t.size() : end + 1;
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
        ++i;
        switch (std::toupper(static_cast<unsigned char>(c))) {
        case 'A': f.aFlag = true; break;
        // Top, centre and bottom exclude each other, so both vertical bits are cleared first and
        // the last code wins. A push button starts with 5 (BA_HCENTER | BA_VCENTER); "$B" makes it
        // 9 and keeps the horizontal part. Top has no bit of its own.
        case 'B': f.align = static_cast<WORD>((f.align & ~(BA_VCENTER | BA_BOTTOM)) | BA_BOTTOM); break;
        case 'T': f.align = static_cast<WORD>(f.align & ~(BA_VCENTER | BA_BOTTOM)); break;
        case 'V': f.align = static_cast<WORD>((f.align & ~(BA_VCENTER | BA_BOTTOM)) | BA_VCENTER); break;
        // Same scheme for the horizontal pair, where left is the state without a bit: "$R" turns 5
        // into 6.
        case 'C': f.align = static_cast<WORD>((f.align & ~(BA_HCENTER | BA_RIGHT)) | BA_HCENTER); break;
        case 'L': f.align = static_cast<WORD>(f.align & ~(BA_HCENTER | BA_RIGHT)); break;
        case 'R': f.align = static_cast<WORD>((f.align & ~(BA_HCENTER | BA_RIGHT)) | BA_RIGHT); break;
        case 'D':
        case 'U':
        case 'W': f.frameKind = 2; break;
        case 'F': f.flat = true; break;
        case 'I': parseImage(t, i, f); break;
        case 'M': parseMenu(t, i, f); break;
        case 'P': {
            const bool bracket = i < t.size() && t[i] == '[';
            if (bracket) ++i;
            // "$P" without digits stores palette 0, which is why paletteFlag and not the id tells
            // whether a palette was named.
            f.paletteId = readNumber(t, i);
            f.paletteFlag = true;
            if (bracket && i < t.size() && t[i] == ']') ++i;
            break;
        }
        case 'S': {
            if (i >= t.size()) return false;
            const char s = static_cast<char>(std::tolower(static_cast<unsigned char>(t[i++])));
            if (s == 'f') f.font = 1;
            else if (s == 'v') f.font = 2;
            else return false;
            break;
        }
        default: return false;
        }
    }
    return true;
}

// Looks at the type bits alone, so flags such as BS_FLAT don't matter. isCheck and isRadio compare
// the result with the literals 2 and 3, so CC_CHECKBOX and CC_RADIOBUTTON have to keep those
// values.
int ButtonClassCode(DWORD style)
{
    switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON: return CC_PUSHBUTTON;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: return CC_CHECKBOX;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return CC_RADIOBUTTON;
    case BS_GROUPBOX: return CC_GROUPBOX;
    default: return CC_OTHER;
    }
}

WORD ButtonInitialAlign(DWORD style)
{
    switch (ButtonClassCode(style)) {
    case CC_PUSHBUTTON: return BA_HCENTER | BA_VCENTER;
    case CC_CHECKBOX:
    case CC_RADIOBUTTON: return BA_VCENTER;
    default: return 0;
    }
}

bool ButtonImageWithCaption(DWORD id)
{
    switch (id) {
    case 31: case 58: case 82: case 85: case 88: case 148: case 151: case 4003: return true;
    default: return id >= 481 && id <= 499;
    }
}

// With siblings A, B, C, D where A and D start groups, B leads to C, and C leads back to A because
// D opens the next group. A window that is alone in its group, or not found among the siblings,
// gets itself back, which ends the callers' loops.
HWND NextGroupItem(HWND hwnd)
{
    const std::vector<HWND> siblings = GetChildWindows(GetParent(hwnd));
    std::size_t at = 0;
    while (at < siblings.size() && siblings[at] != hwnd) ++at;
    if (at == siblings.size()) return hwnd;
    // Only windows with a Control object can start a group; for others WS_GROUP is not looked at.
    auto startsGroup = [](HWND w) {
        const Control* c = ControlFromWindow(w);
        return c && (c->style() & WS_GROUP);
    };
    if (at + 1 < siblings.size() && !startsGroup(siblings[at + 1])) return siblings[at + 1];
    // Wrap to the first window of this group.
    std::size_t first = at;
    while (first > 0 && !startsGroup(siblings[first])) --first;
    return siblings[first];
}

void ButtonControl::setChecked(int state)
{
    checked_ = state;
    changed();
}

// Just the BS_AUTO types change their state here; the plain ones send the notification and leave
// the state to its receiver. A three-state box goes 0, 1, 2 and back to 0. The state is set before
// notify, so a handler reads the new one.
void ButtonControl::click()
{
    const DWORD type = style() & BS_TYPEMASK;
    if (type == BS_AUTOCHECKBOX) setChecked(checked_ ? 0 : 1);
    else if (type == BS_AUTO3STATE) setChecked((checked_ + 1) % 3);
    else if (type == BS_AUTORADIOBUTTON) {
        // The ring of NextGroupItem leads back to this button and ends the loop. Check boxes that
        // share the group keep their state because of the isRadio test.
        for (HWND w = NextGroupItem(window()); w && w != window(); w = NextGroupItem(w))
            if (auto* b = ControlAs<ButtonControl>(w); b && b->isRadio()) b->setChecked(0);
        setChecked(1);
    }
    notify(0);  // BN_CLICKED
}

// A palette is drawn with or without a caption. An image needs an empty caption or one of the ids
// ButtonImageWithCaption lists.
bool ButtonControl::drawsImage() const
{
    if (!record_ || (!record_->imageId && !record_->paletteFlag)) return false;
    if (record_->paletteFlag) return true;
    return text().empty() || ButtonImageWithCaption(record_->imageId);
}

namespace {

// Depth first, in menu order. A popup's own id is not compared, just the entries inside it. The
// result points into the vectors and is valid as long as the menu's items aren't changed.
MenuItem* findMenuCommand(std::vector<MenuItem>& items, WORD command)
{
    for (MenuItem& m : items) {
        if (!m.popup && m.id == command && !m.isSeparator()) return &m;
        if (m.popup)
            if (MenuItem* inner = findMenuCommand(m.items, command)) return inner;
    }
    return nullptr;
}

}  // namespace

std::optional<Menu> LoadButtonMenu(std::string_view text)
{
    ButtonFormat f;
    if (!ParseButtonFormat(text, f) || f.menuName.empty()) return std::nullopt;
    for (HINSTANCE inst : ModuleList())
        if (auto m = LoadMenuResource(inst, ResId(f.menuName))) return m;
    return std::nullopt;
}

bool EnableMenuCommand(Menu& menu, WORD command, bool enable)
{
    MenuItem* item = findMenuCommand(menu.items, command);
    if (!item) return false;
    // Both bits go first, so enabling also lifts kMenuInactive, while disabling leaves the entry
    // with kMenuGrayed alone.
    item->flags &= ~static_cast<std::uint16_t>(kMenuGrayed | kMenuInactive);
    if (!enable) item->flags |= kMenuGrayed;
    return true;
}

HWND ButtonControl::menuOwner() const
{
    HWND p = parent();
    return GetClassType(p) == CC_TOOLBAR ? GetParent(p) : p;
}

bool ButtonControl::create(const ControlCreate& c)
{
    auto rec = std::make_unique<ButtonFormat>();
    // Has to come before the parsing: the style gives the defaults and the codes then override
    // them.
    rec->align = ButtonInitialAlign(c.style);
    if (ButtonClassCode(c.style) == CC_GROUPBOX) rec->frameKind = 2;
    if (!ParseButtonFormat(c.text, *rec)) {
        // An invalid text: a plain button without record and caption.
        SetWindowText(window(), "");
        // Still a success, so the window exists; without record_ the value, format and menu
        // messages answer 0.
        return true;
    }
    if (auto m = LoadButtonMenu(c.text)) menu_ = std::make_shared<Menu>(std::move(*m));
    SetWindowText(window(), rec->caption);
    record_ = std::move(rec);
    // The property holds the raw address of the record. QM_SETFORMAT therefore assigns into
    // *record_ instead of putting a new object in its place, which would leave the property
    // pointing at freed memory.
    SetProp(window(), "CtlInfo", record_.get());
    setClassCode(ButtonClassCode(c.style));
    // Tests whether a number was given, not its value: "$0" counts and clears the group. Siblings
    // created after this button can't be reached yet, hence the second round on QM_LAYOUTDONE.
    if (record_->groupValue) {
        applyGroupValue();
        groupValuePending_ = true;  // again once the dialog has all its controls
    }
    return true;
}

void ButtonControl::destroy()
{
    record_.reset();
    menu_.reset();
}

// For a check box the number is a bit set: "$5" (binary 101) checks this box and the second one
// after it and clears the one between. For a radio button it is a position: "$1" checks the next
// button of the group.
void ButtonControl::applyGroupValue()
{
    if (!record_ || !record_->groupValue) return;
    const LONG v = static_cast<LONG>(*record_->groupValue);
    const int code = ButtonClassCode(style());
    if (code == CC_CHECKBOX) ButtonSetValue(window(), QVT_OPTIONSET, &v, code);
    else if (code == CC_RADIOBUTTON) ButtonSetValue(window(), QVT_CHOICE, &v, code);
}

bool ButtonControl::attachCool()
{
    if (cool_) return false;
    cool_ = true;
    // over_ and focus_ are tracked while the flat look is off too, so a button attached under the
    // mouse starts hot.
    hot_ = focus_ || over_;
    // A "$F" button is left to the flat drawing of its style.
    if (record_ && record_->flat) setStyle(style() | BS_FLAT);
    changed();
    return true;
}

void ButtonControl::detachCool()
{
    cool_ = false;
    changed();
}

void ButtonControl::setMouseOver(bool over)
{
    // Stored before the cool_ test, because attachCool relies on it later.
    over_ = over;
    if (!cool_) return;
    // Radio buttons only light up while the mouse is over them.
    const bool next = over_ || (focus_ && !isRadio());
    if (next != hot_) {
        hot_ = next;
        changed();
    }
}

void ButtonControl::setFocusInside(bool inside)
{
    focus_ = inside;
    if (!cool_) return;
    const bool next = focus_ || over_;
    if (next != hot_) {
        hot_ = next;
        changed();
    }
}

int ButtonControl::setValue(int type, const void* value)
{
    return ButtonSetValue(window(), type, value, ButtonClassCode(style()));
}

int ButtonControl::getValue(int type, void* value)
{
    return ButtonGetValue(window(), type, value, ButtonClassCode(style()));
}

LRESULT ButtonControl::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    void* ptr = reinterpret_cast<void*>(lParam);
    switch (msg) {
    case QM_SETFORMAT: {
        if (!record_ || !ptr) return 0;
        // Parsing works on a copy, so an invalid text leaves the record untouched. Codes missing
        // from the new text keep their old effect, except the group number, which is dropped
        // first.
        ButtonFormat f = *record_;
        f.groupValue.reset();
        const std::string caption = text();
        if (!ParseButtonFormat(static_cast<const char*>(ptr), f)) return 0;
        f.caption = caption;  // the caption stays
        *record_ = std::move(f);
        applyGroupValue();
        changed();
        return 1;
    }
    case QM_MERGEFORMAT: return 0;
    case QM_PUTVALUE:
        if (!record_) return 0;
        return setValue(LoWord(wParam), ptr);
    case QM_GETVALUE:
        if (!record_) return 0;
        return getValue(LoWord(wParam), ptr);
    case QM_CLASSCODE: return ButtonClassCode(style());
    case QM_LAYOUTDONE:
        if (groupValuePending_) {
            groupValuePending_ = false;
            applyGroupValue();
        }
        return 1;
    case QM_RETURNSTOP: return (style() & 0x0001) || (style() & 0x8000) ? 1 : 0;
    // Lends the menu out: the button still owns it, and the pointer dies with the next
    // QM_MENUBUTTONSET or with the control.
    case QM_MENUBUTTONGET:
        if (!record_ || !ptr) return 0;
        *static_cast<Menu**>(ptr) = menu_.get();
        return 1;
    case QM_MENUBUTTONSET:
        if (!record_) return 0;
        // Takes ownership, so the menu must come from new and must not be the one the button
        // already holds. Null removes the menu. On the 0 answer above, the menu still belongs to
        // the sender.
        menu_.reset(static_cast<Menu*>(ptr));
        changed();
        return 1;
    case QM_MENUBUTTON:
        if (!record_ || !menu_) return 0;
        if (onShowMenu) onShowMenu();
        // Cleared after the hook has returned, so the button stays checked while onShowMenu runs.
        if (checked_) setChecked(0);
        return 1;
    case QM_BUTTON_RECOMPOSE: changed(); return 0;
    default: return Control::message(msg, wParam, lParam);
    }
}

}  // namespace qvx

using namespace qvx;

namespace {

// Walks the group from the button: fn(window, position) until it comes back
// to the start, meets a destroyed window or has used 32 positions.
template <class Fn>
void walkGroup(HWND button, Fn fn)
{
    HWND w = button;
    // 32 positions match the bits of the DWORD in QVT_OPTIONSET, so the shifts by k stay within 0
    // to 31.
    for (int k = 0; k < 32; ++k) {
        if (!IsWindow(w)) return;
        fn(w, k);
        w = NextGroupItem(w);
        if (w == button) return;
    }
}

ButtonControl* asButton(HWND w) { return ControlAs<ButtonControl>(w); }

}  // namespace

int ButtonSetValue(HWND button, int type, const void* value, int classCode)
{
    if ((classCode != CC_CHECKBOX && classCode != CC_RADIOBUTTON) || !value || !asButton(button)) return 0;
    switch (type) {
    case QVT_LONG:
    case QVT_LFDNR:
    case QVT_ULONG:
    case QVT_BOOL:
        asButton(button)->setChecked(*static_cast<const LONG*>(value) != 0);
        return 1;
    case QVT_SHORT:
        asButton(button)->setChecked(*static_cast<const std::int16_t*>(value) != 0);
        return 1;
    // Bit 0 belongs to the button passed in, not to the first of the group. Called on the second
    // of three boxes, bit 1 is the third and bit 2 wraps to the first.
    case QVT_OPTIONSET: {
        const DWORD bits = *static_cast<const DWORD*>(value);
        walkGroup(button, [&](HWND w, int k) {
            if (auto* b = asButton(w)) b->setChecked((bits >> k) & 1);
        });
        return 1;
    }
    // A position outside the group, such as -1, matches no button and clears them all.
    case QVT_CHOICE: {
        const LONG pos = *static_cast<const LONG*>(value);
        walkGroup(button, [&](HWND w, int k) {
            if (auto* b = asButton(w)) b->setChecked(k == pos);
        });
        return 1;
    }
    default: return 0;
    }
}

// The result tells whether *value changed, so the caller must have put the old value there. 0
// means the same value as before, or that nothing could be stored.
int ButtonGetValue(HWND button, int type, void* value, int classCode)
{
    ButtonControl* self = asButton(button);
    if (!self || !value) return 0;
    const bool button23 = classCode == CC_CHECKBOX || classCode == CC_RADIOBUTTON;
    auto store = [&](auto v) {
        using T = decltype(v);
        T* out = static_cast<T*>(value);
        const bool differs = *out != v;
        *out = v;
        return differs ? 1 : 0;
    };
    switch (type) {
    case QVT_LONG:
    case QVT_LFDNR:
    case QVT_ULONG:
    case QVT_BOOL: return store(static_cast<LONG>(button23 && self->checked() ? 1 : 0));
    // True is -1 in this type and 1 in the LONG types; ButtonSetValue takes both back, as it tests
    // for non-zero. The indeterminate state 2 reads as checked.
    case QVT_SHORT: return store(static_cast<std::int16_t>(button23 && self->checked() ? -1 : 0));
    case QVT_OPTIONSET: {
        if (!button23) return 0;
        DWORD bits = 0;
        walkGroup(button, [&](HWND w, int k) {
            if (auto* b = asButton(w); b && b->checked()) bits |= 1u << k;
        });
        return store(bits);
    }
    // Counts from the passed button: with the third of three radio buttons checked, the first one
    // yields 2. 0 stands both for this button and for no checked one.
    case QVT_CHOICE: {
        LONG pos = 0;
        if (!self->checked()) {
            walkGroup(button, [&](HWND w, int k) {
                if (pos == 0 && k > 0)
                    if (auto* b = asButton(w); b && b->checked()) pos = k;
            });
        }
        return store(pos);
    }
    default: return 0;
    }
}

// Ownership passes to the button only when the result is 1.
LRESULT ButtonSetMenu(HWND button, Menu* menu)
{
    return SendMessage(button, QM_MENUBUTTONSET, 0, reinterpret_cast<LPARAM>(menu));
}

Menu* ButtonGetMenu(HWND button)
{
    // Stays null when the window does not answer the message.
    Menu* menu = nullptr;
    SendMessage(button, QM_MENUBUTTONGET, 0, reinterpret_cast<LPARAM>(&menu));
    return menu;
}

int CreateCoolButton(HWND button)
{
    auto* b = ControlAs<ButtonControl>(button);
    return b && b->attachCool() ? 1 : 0;
}

int DestroyCoolButton(HWND button)
{
    if (auto* b = ControlAs<ButtonControl>(button)) b->detachCool();
    return 1;
}
