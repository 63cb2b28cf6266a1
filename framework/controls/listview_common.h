#pragma once
// What the list-like controls (list view, tree view, list box) share: the
// standard messages they answer beyond those of control_types.h, the
// notification header of WM_NOTIFY, mouse-wheel accumulation, the owner-draw
// surface their rows are drawn on, and shortening a text to a cell.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "controls/services.h"
#include "win/types.h"

namespace qvx {

namespace viewmsg {
inline constexpr UINT Size = 0x0005;
inline constexpr UINT SetText = 0x000C;
inline constexpr UINT Paint = 0x000F;
inline constexpr UINT SettingChange = 0x001A;
inline constexpr UINT DrawItem = 0x002B;
inline constexpr UINT MeasureItem = 0x002C;
inline constexpr UINT GetFont = 0x0031;
inline constexpr UINT Notify = 0x004E;
inline constexpr UINT ContextMenu = 0x007B;
inline constexpr UINT GetDlgCode = 0x0087;
inline constexpr UINT KeyDown = 0x0100;
inline constexpr UINT KeyUp = 0x0101;
inline constexpr UINT Char = 0x0102;
inline constexpr UINT SysKeyDown = 0x0104;
inline constexpr UINT Command = 0x0111;
inline constexpr UINT HScroll = 0x0114;
inline constexpr UINT VScroll = 0x0115;
inline constexpr UINT MouseMove = 0x0200;
inline constexpr UINT LButtonDown = 0x0201;
inline constexpr UINT LButtonUp = 0x0202;
inline constexpr UINT LButtonDblClk = 0x0203;
inline constexpr UINT RButtonDown = 0x0204;
inline constexpr UINT RButtonUp = 0x0205;
inline constexpr UINT RButtonDblClk = 0x0206;
inline constexpr UINT MouseWheel = 0x020A;
}  // namespace viewmsg

// Virtual key codes the controls look at.
namespace vk {
inline constexpr WPARAM Tab = 0x09;
inline constexpr WPARAM Return = 0x0D;
inline constexpr WPARAM Escape = 0x1B;
inline constexpr WPARAM Space = 0x20;
inline constexpr WPARAM Prior = 0x21;
inline constexpr WPARAM Next = 0x22;
inline constexpr WPARAM End = 0x23;
inline constexpr WPARAM Home = 0x24;
inline constexpr WPARAM Left = 0x25;
inline constexpr WPARAM Up = 0x26;
inline constexpr WPARAM Right = 0x27;
inline constexpr WPARAM Down = 0x28;
inline constexpr WPARAM Insert = 0x2D;
inline constexpr WPARAM Delete = 0x2E;
inline constexpr WPARAM Multiply = 0x6A;
inline constexpr WPARAM Add = 0x6B;
inline constexpr WPARAM Subtract = 0x6D;
inline constexpr WPARAM F2 = 0x71;
inline constexpr WPARAM F10 = 0x79;
}  // namespace vk

// Key-state bits of the keyboard and mouse messages' wParam, as the views
// pass them: the view that delivers the message knows the keyboard state.
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;
inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_MBUTTON = 0x0010;

// The state of the modifier keys while a key or mouse message is handled,
// as no control asks the keyboard itself: the screen side sets it before it
// sends the message.
struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};
void SetKeyModifiers(KeyModifiers modifiers);
KeyModifiers CurrentKeyModifiers();

// Notification codes of WM_NOTIFY.
inline constexpr int NM_CLICK = -2;
inline constexpr int NM_DBLCLK = -3;
inline constexpr int NM_RCLICK = -5;
inline constexpr int LVN_ITEMCHANGED = -101;
inline constexpr int LVN_GETDISPINFO = -150;
inline constexpr int TVN_SELCHANGED = -402;
inline constexpr int TVN_BEGINDRAG = -407;
inline constexpr int TVN_ENDLABELEDIT = -411;
inline constexpr int EN_SELCHANGE = 0x0702;

// The head of every WM_NOTIFY record (lParam).
struct NotifyHeader {
    HWND hwndFrom = nullptr;
    std::uintptr_t idFrom = 0;
    int code = 0;
};

// Sends WM_NOTIFY with a bare header from the control to its parent; the
// parent's answer.
LRESULT SendNotify(HWND control, WORD id, int code);

// Wheel distance of one notch.
inline constexpr int kWheelDelta = 120;

// One scroll step that a wheel message asks for: direction +1 (towards the
// start: the wheel turned away from the user) or -1, 0 for none; a page or
// `lines` lines.
struct WheelStep {
    int direction = 0;
    bool page = false;
    int lines = 0;
};

// The lines per notch the system's wheel setting gives: -1 for page
// scrolling, 0 when it cannot be read (one line). The screen side sets it.
void SetWheelScrollLines(int lines);
int WheelScrollLines();

// Adds a wheel message's distance to an accumulator shared by one kind of
// control; below a notch nothing happens, else the remainder of a notch
// stays and one step in the message's direction is due.
WheelStep AccumulateWheel(int& accumulator, int delta);

// The surface that owner-drawn rows of list views and list boxes are drawn
// on; the screen side implements it over its painter, tests record it.
// Colours are COLORREF values (0x00BBGGRR).
class RowPainter {
public:
    virtual ~RowPainter() = default;
    virtual int textWidth(std::string_view text) = 0;
    virtual void fill(const Rect& r, DWORD color) = 0;
    // The text with its top-left corner at (x, y), clipped to clip; with an
    // opaque background the glyph cells are filled with `background`.
    virtual void text(int x, int y, const Rect& clip, std::string_view text, DWORD color, bool opaque,
                      DWORD background) = 0;
    // DrawMark: the mark at x between top and bottom.
    virtual void mark(int x, int top, int bottom, int mark, DWORD color) = 0;
    virtual void invert(const Rect& r) = 0;
    virtual void frame(const Rect& r, DWORD color) = 0;
    virtual void focusRect(const Rect& r) = 0;
    // Switches to the library's shared variable font (hAnsiVarFont).
    virtual void useVarFont() {}
};

// The text shortened to `width` pixels: when it is wider, characters are
// removed from its end until the rest and "..." fit (at most 256
// characters in all); a text of which not even one character fits with
// "..." is returned unchanged.
std::string ShortenToFit(std::string_view text, int width, const std::function<int(std::string_view)>& measure);

}  // namespace qvx
