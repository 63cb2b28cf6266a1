/*
 * Keeps track of the focus inside a dialog window, moves it on Return, and runs drag and drop
 * between list windows. Focus notifications from the controls record the last focused one, and
 * activate() hands the focus back to it when the dialog itself receives it. Return navigation
 * posts WM_NEXTDLGCTL to the dialog's own window, so the move comes back through message() and
 * ends in onFocus. Dragging is independent of the dialog object: DragDropMouse keeps its progress
 * in one shared DragState and finds targets through the functions given to SetDragWindowLookup.
 */
#include "controls/dialog_control.h"

#include "controls/button_control.h"
#include "controls/control_messages.h"

namespace qvx {

bool DialogBoxControl::create(const ControlCreate&)
{
    setClassCode(CC_DIALOG);
    SetProp(window(), "CtlhWnd", nullptr);
    SetProp(window(), "CtlType", nullptr);
    return true;
}

void DialogBoxControl::destroy()
{
    RemoveProp(window(), "CtlhWnd");
    RemoveProp(window(), "CtlType");
}

LRESULT DialogBoxControl::passOn(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return defaultProc ? defaultProc(window(), msg, wParam, lParam) : 0;
}

// True means the focus is dealt with and WM_SETFOCUS stops here; false leaves it to the default
// procedure.
bool DialogBoxControl::activate()
{
    if (lastFocus_ && IsWindow(lastFocus_)) {
        if (onFocus) onFocus(lastFocus_);
        return true;
    }
    // The first tab stop an unchecked radio button: the checked one of its group.
    for (HWND child : GetChildWindows(window())) {
        Control* c = ControlFromWindow(child);
        if (!c || !(c->style() & WS_TABSTOP)) continue;
        auto* radio = ControlAs<ButtonControl>(child);
        // Only the first tab stop is looked at. If it is no radio button, or a checked one, the
        // default handling already suits it.
        if (!radio || !radio->isRadio() || radio->checked()) return false;
        // Walks the group until it comes back to the start or ends. With A unchecked and C
        // checked, visible and enabled, the focus goes to C.
        for (HWND w = NextGroupItem(child); w && w != child; w = NextGroupItem(w))
            if (auto* b = ControlAs<ButtonControl>(w); b && b->checked() && b->visible() && b->enabled()) {
                if (onFocus) onFocus(w);
                return true;
            }
        return false;
    }
    return false;
}

int DialogBoxControl::returnNavigate(HWND control, bool back)
{
    const std::vector<HWND> children = GetChildWindows(window());
    std::size_t at = 0;
    while (at < children.size() && children[at] != control) ++at;
    if (at == children.size()) return 0;
    const std::size_t n = children.size();
    for (std::size_t step = 1; step < n; ++step) {
        // Adding n keeps the unsigned index from going below zero. With n = 5 and at = 1, forward
        // tries 2, 3, 4, 0 and back tries 0, 4, 3, 2; the control itself is never tried.
        const std::size_t i = back ? (at + n - step) % n : (at + step) % n;
        if (SendMessage(children[i], QM_RETURNSTOP, 0, 0)) {
            PostControlMessage(window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(children[i]), 1);
            return 1;
        }
    }
    // No stop was found: lParam 0 makes the WM_NEXTDLGCTL case call onFocus with null instead of a
    // window.
    PostControlMessage(window(), WM_NEXTDLGCTL, 0, 0);
    return 0;
}

LRESULT DialogBoxControl::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SETFOCUS:
        if (activate()) return 0;
        return passOn(msg, wParam, lParam);
    case WM_COMMAND:
        if (HiWord(wParam) == QN_SETFOCUS) {
            HWND sender = reinterpret_cast<HWND>(lParam);
            HWND p = GetParent(sender);
            // A field inside a table is recorded as the table itself. A control in a toolbar
            // changes nothing, so the focus later returns to where it was before the toolbar was
            // used.
            const int parentType = GetClassType(p);
            if (parentType == CC_TABLE) {
                lastFocus_ = p;
                lastType_ = CC_TABLE;
            } else if (parentType != CC_TOOLBAR) {
                lastFocus_ = sender;
                lastType_ = static_cast<int>(SendMessage(sender, QM_CLASSCODE, 0, 0));
            }
            SetProp(window(), "CtlhWnd", lastFocus_);
            SetProp(window(), "CtlType", reinterpret_cast<void*>(static_cast<std::intptr_t>(lastType_)));
        }
        return passOn(msg, wParam, lParam);
    case WM_NEXTDLGCTL:
        if (onFocus) onFocus(lParam ? reinterpret_cast<HWND>(wParam) : nullptr);
        return 0;
    case QM_SETFORMAT:
    case QM_MERGEFORMAT:
    case QM_PUTVALUE: return 1;
    case QM_GETVALUE: return 0;
    case QM_CLASSCODE: return CC_DIALOG;
    case QM_NEXTRETURNSTOP: {
        HWND control = reinterpret_cast<HWND>(lParam);
        // Only direct children can be navigated from; a field inside a table has another parent
        // and gets 0.
        if (GetParent(control) != window()) return 0;
        return returnNavigate(control, LoWord(wParam) != 0);
    }
    case QM_GIVEFOCUS:
        if (IsWindow(reinterpret_cast<HWND>(wParam)))
            PostControlMessage(window(), WM_NEXTDLGCTL, wParam, 1);
        return passOn(msg, wParam, lParam);
    default: return passOn(msg, wParam, lParam);
    }
}

void DialogLaidOut(HWND dialog)
{
    for (HWND child : GetChildWindows(dialog)) SendMessage(child, QM_LAYOUTDONE, 0, 0);
}

}  // namespace qvx

namespace qvx {

namespace {

constexpr UINT kLButtonDown = 0x0201, kLButtonUp = 0x0202, kRButtonDown = 0x0204, kRButtonUp = 0x0205,
               kMouseMove = 0x0200;

// One drag at a time: armed from the press on an item until a release, moved once the pointer has
// left that item's rectangle.
struct DragState {
    bool armed = false;
    bool moved = false;
    int sourceCode = 0;
    Rect item;
    std::function<HWND(int, int)> windowAt;
    std::function<void(HWND, int&, int&)> toClient;
};

DragState& drag()
{
    static DragState s;
    return s;
}

// Right and bottom edges are outside: a rectangle from 0 to 20 contains 19 but not 20.
bool inside(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

HWND dropTarget(HWND source, int x, int y)
{
    if (!drag().windowAt) return nullptr;
    HWND w = drag().windowAt(x, y);
    // The source counts as a target without being asked; any other window must answer QM_DRAGQUERY
    // with non-zero.
    if (!w || w == source) return w;
    return SendMessage(w, QM_DRAGQUERY, reinterpret_cast<WPARAM>(source), 0) ? w : nullptr;
}

}  // namespace

void SetDragWindowLookup(std::function<HWND(int, int)> windowAt, std::function<void(HWND, int&, int&)> toClient)
{
    drag().windowAt = std::move(windowAt);
    drag().toClient = std::move(toClient);
}

bool DragDropMouse(HWND source, const DragMouseEvent& e, DragCursor* cursor)
{
    DragState& s = drag();
    if (cursor) *cursor = DragCursor::Unchanged;
    const bool down = e.msg == kLButtonDown || e.msg == kRButtonDown;
    const bool up = e.msg == kLButtonUp || e.msg == kRButtonUp;
    if (down && !s.armed) {
        const int code = GetClassType(source);
        if (code != CC_LISTBOX && code != CC_LISTBOX_MULTI && code != CC_LISTVIEW) return false;
        if (!HasProp(source, PROP_DRAGDROP_ID) || !e.item || !inside(*e.item, e.x, e.y)) return false;
        s.armed = true;
        s.moved = false;
        s.sourceCode = code;
        s.item = *e.item;
        return true;
    }
    if (e.msg == kMouseMove && s.armed) {
        // Movement within the pressed item is still a click. Once the pointer has left, coming
        // back does not undo the drag.
        if (!s.moved && inside(s.item, e.x, e.y)) return true;
        s.moved = true;
        if (cursor) *cursor = dropTarget(source, e.x, e.y) ? DragCursor::CanDrop : DragCursor::NoDrop;
        return true;
    }
    if (up && s.armed) {
        if (s.moved) {
            HWND target = dropTarget(source, e.x, e.y);
            // A release over the source drops nothing, although the cursor shows CanDrop there.
            if (target && target != source) {
                int x = e.x, y = e.y;
                // Converts the copies in place; without toClient the target receives the event's
                // coordinates unchanged.
                if (s.toClient) s.toClient(target, x, y);
                // x fills the low 16 bits and y the next 16: x = 10, y = 3 gives 0x0003000A.
                SendMessage(target, QM_DROP, reinterpret_cast<WPARAM>(source),
                            static_cast<LPARAM>((x & 0xFFFF) | ((y & 0xFFFF) << 16)));
            }
        }
        s.armed = false;
        s.moved = false;
        if (cursor) *cursor = DragCursor::Arrow;
        return true;
    }
    return false;
}

}  // namespace qvx
