/*
 * Ties window handles to control objects and queues the messages that controls post. BindControl
 * creates the window, runs the object's create(), then enters it in a map and installs dispatch(),
 * which forwards what reaches the window to message() until WM_DESTROY deletes the object. Posted
 * messages wait in a separate queue until DispatchPostedMessages delivers them, and a hook tells
 * the event loop that some are waiting. Map, queue and hook are single statics shared by all
 * controls.
 */
#include "controls/control.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <vector>

#include "controls/control_messages.h"
#include "utils/values.h"

LONG nControlCount = 0;

int GetClassType(HWND hwnd)
{
    if (!IsWindow(hwnd)) return 0;
    // The property holds the code itself in the pointer's bits, as setClassCode stored it, so it
    // must not be dereferenced.
    return static_cast<int>(reinterpret_cast<std::intptr_t>(GetProp(hwnd, "CtlClass")));
}

namespace qvx {

namespace {

std::unordered_map<HWND, Control*>& bound()
{
    static std::unordered_map<HWND, Control*> map;
    return map;
}

struct Posted {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

std::deque<Posted>& queue()
{
    static std::deque<Posted> q;
    return q;
}

std::function<void()>& postHook()
{
    static std::function<void()> hook;
    return hook;
}

}  // namespace

Control::Control(const ControlCreate& create)
    : id_(create.id), style_(create.style), exStyle_(create.exStyle)
{
    // The rectangle is skipped only when neither extent is positive: a width of 0 with a height of
    // 20 still sets the place.
    if (create.width > 0 || create.height > 0) setRectXYWH(create.x, create.y, create.width, create.height);
    ++nControlCount;
}

Control::~Control()
{
    --nControlCount;
}

void Control::setStyle(DWORD style)
{
    style_ = style;
    changed();
}

void Control::setEnabled(bool on)
{
    setStyle(on ? (style_ & ~WS_DISABLED) : (style_ | WS_DISABLED));
}

void Control::setVisible(bool on)
{
    setStyle(on ? (style_ | WS_VISIBLE) : (style_ & ~WS_VISIBLE));
}

int Control::classCode() const
{
    return GetClassType(hwnd_);
}

void Control::setClassCode(int code)
{
    SetProp(hwnd_, "CtlClass", reinterpret_cast<void*>(static_cast<std::intptr_t>(code)));
}

void Control::setText(std::string_view text)
{
    SetWindowText(hwnd_, text);
    changed();
}

LRESULT Control::message(UINT msg, WPARAM, LPARAM)
{
    if (msg == QM_CLASSCODE) return classCode();
    return 0;
}

void Control::notify(WORD code) const
{
    // Posting lets the parent's handler run later, after the control has finished its own change.
    // Id 5 with code 0x800C travels as wParam 0x800C0005.
    HWND p = GetParent(hwnd_);
    if (!p) return;
    PostControlMessage(p, WM_COMMAND, MakeWParam(id_, code), reinterpret_cast<LPARAM>(hwnd_));
}

void Control::changed() const
{
    if (view_) view_->controlChanged();
    if (watcher_) watcher_();
}

void Control::beep() const
{
    if (view_) view_->controlBeep();
}

LRESULT Control::dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto it = bound().find(hwnd);
    if (it == bound().end()) return 0;
    Control* c = it->second;
    if (msg != WM_DESTROY) return c->message(msg, wParam, lParam);
    // The object goes with its window: free the record, tell the view,
    // unhook the handler.
    c->destroy();
    RemoveProp(hwnd, "CtlInfo");
    RemoveProp(hwnd, "CtlClass");
    if (c->view_) c->view_->controlDestroyed();
    bound().erase(it);
    SetWindowProc(hwnd, {});
    // Deleted last, so destroy() and controlDestroyed() still find a whole object; the map entry
    // is gone by then and no lookup can return the dead pointer.
    delete c;
    return 0;
}

HWND BindControl(std::unique_ptr<Control> control, const ControlCreate& create)
{
    if (!control) return nullptr;
    HWND hwnd = CreateWindowHandle(create.parent, create.instance, create.text);
    if (!hwnd) return nullptr;
    // create() needs the handle for window() and the class code property. Until the map entry
    // below is made, ControlFromWindow returns null for this window.
    control->hwnd_ = hwnd;
    if (!control->create(create)) {
        // dispatch() is not installed yet, so the WM_DESTROY clean-up is done by hand here.
        control->destroy();
        RemoveProp(hwnd, "CtlInfo");
        RemoveProp(hwnd, "CtlClass");
        control.reset();
        DestroyWindow(hwnd);
        return nullptr;
    }
    bound()[hwnd] = control.release();
    SetWindowProc(hwnd, &Control::dispatch);
    return hwnd;
}

Control* ControlFromWindow(HWND hwnd)
{
    auto it = bound().find(hwnd);
    return it == bound().end() ? nullptr : it->second;
}

WORD ControlId(HWND hwnd)
{
    Control* c = ControlFromWindow(hwnd);
    return c ? c->id() : 0;
}

// The first match wins. Windows that are no library control count as id 0, so a search for 0 can
// return one of them.
HWND ControlChild(HWND parent, WORD id)
{
    for (HWND child : GetChildWindows(parent))
        if (ControlId(child) == id) return child;
    return nullptr;
}

void PostControlMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const bool first = queue().empty();
    queue().push_back({hwnd, msg, wParam, lParam});
    // Only the step from empty to filled calls the hook: three posts in a row call it once.
    if (first && postHook()) postHook()();
}

int DispatchPostedMessages()
{
    int count = 0;
    // Messages posted while delivering wait for the next round, as in a
    // message loop that takes one message at a time.
    std::deque<Posted> batch;
    batch.swap(queue());
    for (const Posted& p : batch) {
        if (!IsWindow(p.hwnd)) continue;
        SendMessage(p.hwnd, p.msg, p.wParam, p.lParam);
        ++count;
    }
    // The swap emptied the queue, so a post during delivery has already called the hook; it must
    // bear this second call.
    if (!queue().empty() && postHook()) postHook()();
    return count;
}

void SetPostedMessageHook(std::function<void()> hook)
{
    postHook() = std::move(hook);
}

LRESULT ControlPutText(HWND hwnd, const std::string& text)
{
    return SendMessage(hwnd, QM_PUTVALUE, QVT_TEXT, reinterpret_cast<LPARAM>(text.c_str()));
}

bool ControlGetText(HWND hwnd, std::string& text)
{
    // A text refused or filling the buffer may not have fit: once more with
    // the largest buffer the message can name.
    for (const std::size_t size : {std::size_t{4096}, std::size_t{0xFFFF}}) {
        std::vector<char> buffer(size + 1, '\0');
        const LRESULT r = SendMessage(hwnd, QM_GETVALUE, MakeWParam(QVT_TEXT, static_cast<WORD>(size)),
                                      reinterpret_cast<LPARAM>(buffer.data()));
        text.assign(buffer.data(), strnlen(buffer.data(), size));
        // A text of 4094 bytes passes the first round, one of 4095 goes to the second. After a
        // false return, text holds whatever the last try left.
        if (r && text.size() + 1 < size) return true;
    }
    return false;  // refused, or longer than any text the message can carry
}

}  // namespace qvx
