#pragma once
// The common ground of the library's window classes: a control is an object
// bound to a run-time window (win/window.h). The window's handler passes
// every message to the object; the object keeps the class code in the
// window property "CtlClass" and its record in "CtlInfo", counts itself in
// nControlCount and notifies its parent by posted WM_COMMAND messages. A
// view (the Qt widget) may watch the object and repaint when it changes; the
// object itself holds no screen state, so everything it does can be driven
// and checked without a screen.
//
// Value messages (1282 put, 1283 get): the low word of wParam is the value
// type, lParam points to the value. A text (type 12) is put as a
// zero-terminated UTF-8 text; to get one, the high word of wParam carries
// the size of the caller's buffer in bytes, and without it the get fails:
// the control never writes past the buffer it was given.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "controls/control_types.h"
#include "win/window.h"

// Number of library control windows alive.
extern LONG nControlCount;

// The class code kept in "CtlClass", 0 for other windows.
int GetClassType(HWND hwnd);

namespace qvx {

// What a window is created with (the parts of a template control).
struct ControlCreate {
    HWND parent = nullptr;
    WORD id = 0;
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD exStyle = 0;
    std::string text;  // the format text, UTF-8
    HINSTANCE instance = nullptr;
    // Edit fields of a grid or toolbar: a format handle whose record the new
    // field copies instead of parsing its text.
    DWORD formatHandle = 0;
    // Place in the parent's client area in pixels, when the creator knows it
    // (a dialog template); a table grid fits its size from there.
    int x = 0, y = 0, width = 0, height = 0;
};

// The screen side of a control.
class ControlView {
public:
    virtual ~ControlView() = default;
    // The control's state changed: read it again and repaint.
    virtual void controlChanged() = 0;
    // Refused input: the view beeps when the desktop's beep is on.
    virtual void controlBeep() {}
    // The control's window is being destroyed; the object goes with it.
    virtual void controlDestroyed() {}
};

class Control {
public:
    explicit Control(const ControlCreate& create);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    HWND window() const { return hwnd_; }
    HWND parent() const { return GetParent(hwnd_); }
    WORD id() const { return id_; }
    DWORD style() const { return style_; }
    DWORD exStyle() const { return exStyle_; }
    void setStyle(DWORD style);
    bool enabled() const { return !(style_ & WS_DISABLED); }
    void setEnabled(bool on);
    bool visible() const { return (style_ & WS_VISIBLE) != 0; }
    void setVisible(bool on);
    int classCode() const;
    std::string text() const { return GetWindowText(hwnd_); }
    // Sets the window text and tells the view.
    void setText(std::string_view text);

    // Position and size in the parent's client area, in pixels (set by the
    // one who lays the control out: a template, a toolbar, the status bar).
    const Rect& rect() const { return rect_; }
    void setRectXYWH(int x, int y, int w, int h) { rect_ = {x, y, x + w, y + h}; }
    struct XYWH {
        int x, y, w, h;
    };
    void setRect(XYWH r) { setRectXYWH(r.x, r.y, r.w, r.h); }

    void setView(ControlView* view) { view_ = view; }
    ControlView* view() const { return view_; }
    // Told after the view whenever the control's state changed, so that an
    // owner (the dialog engine's view) can read the new value.
    void setChangeWatcher(std::function<void()> watcher) { watcher_ = std::move(watcher); }

    // The modified flag of text controls (false for the others).
    virtual bool modifiedFlag() const { return false; }

    // The class's message handling; 0 for messages it does not know.
    virtual LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam);

    // Posts WM_COMMAND (id, code) with this window to the parent.
    void notify(WORD code) const;
    void changed() const;
    void beep() const;

protected:
    // Called once the window exists; false refuses the creation (the
    // window is destroyed again). The window text is the format text.
    virtual bool create(const ControlCreate& create) = 0;
    // Frees what the record holds; called on WM_DESTROY.
    virtual void destroy() {}
    void setClassCode(int code);

private:
    friend HWND BindControl(std::unique_ptr<Control> control, const ControlCreate& create);
    static LRESULT dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
    WORD id_ = 0;
    DWORD style_ = 0;
    DWORD exStyle_ = 0;
    ControlView* view_ = nullptr;
    std::function<void()> watcher_;
    Rect rect_;
};

// Creates the window for a new control object, runs its creation and hands
// the object to the window, which deletes it on WM_DESTROY. Null when the
// creation was refused (the window is gone again).
HWND BindControl(std::unique_ptr<Control> control, const ControlCreate& create);

// The control bound to a window, or null.
Control* ControlFromWindow(HWND hwnd);
template <class T>
T* ControlAs(HWND hwnd)
{
    return dynamic_cast<T*>(ControlFromWindow(hwnd));
}

// The control id of a window (0 for windows that are no library control).
WORD ControlId(HWND hwnd);
// The direct child of parent with that control id, or null.
HWND ControlChild(HWND parent, WORD id);

// Messages posted to windows: queued and delivered by DispatchPostedMessages
// in the order they were posted; windows destroyed meanwhile are skipped.
// The screen side installs a hook that is called when the queue gets its
// first message, so that it delivers them from its event loop.
void PostControlMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
int DispatchPostedMessages();
void SetPostedMessageHook(std::function<void()> hook);

// Value transfer helpers over messages 1282 and 1283.
LRESULT ControlPutText(HWND hwnd, const std::string& text);
// The control's text value (type 12); false when the control refuses it.
bool ControlGetText(HWND hwnd, std::string& text);

}  // namespace qvx
