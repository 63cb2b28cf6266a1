#pragma once
// The pop-up text window "QVXSPopup32" (class code 21): a box with a
// background colour, an optional picture and a word-wrapped or single-line
// text, with a drop shadow unless it has a border. It sizes itself to its
// text and picture and places itself beside its anchor window, inside the
// screen.
//
// Format text: "$B" and a frame letter (u 1, 3/d 2, 1 3, 2 4, s 5, w 6,
// g 7), "$H" the hint look (one line, no shadow, light yellow), "$I" a
// place digit (0 stretched, 1 top left ... 8 middle left, 9 centre; a
// non-digit gives 8) and a bitmap number ("[310]" or "310"), "$S" with c/n
// centred, l left, r right, f the fixed font, v the shared font; the last
// run of plain text and everything after it is the text shown. Any other
// code, or another letter after "$B" or "$S", makes the text invalid: at
// creation the window then has no state and shows nothing; a later invalid
// text changes nothing.
#include <optional>
#include <string>
#include <string_view>

#include "controls/control.h"
#include "controls/listview_common.h"

enum : UINT {
    QM_POPUPBACKCOLOR = 1315,  // lParam: the background colour
};

// Text-drawing flags of the pop-up's text format.
enum : UINT {
    DT_LEFT = 0x0000,
    DT_CENTER = 0x0001,
    DT_RIGHT = 0x0002,
    DT_SINGLELINE = 0x0020,
    DT_WORDBREAK = 0x0010,
    DT_NOPREFIX = 0x0800,
};

namespace qvx {

struct PopupSize {
    int width = 0;
    int height = 0;
    bool operator==(const PopupSize&) const = default;
};

// What the text shows and how (the control record).
struct PopupState {
    int frame = 5;
    bool shadow = true;
    bool hint = false;
    DWORD background = 0;
    int picture = 0;  // bitmap number, 0 none
    int place = 8;
    UINT textFormat = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
    int fontRole = -1;  // -1 the window's font ("CtlFont"), else a library font role
    std::string text;
};

// Parses a format text into a copy of state; false (state untouched) when
// the text is invalid.
bool ParsePopupText(std::string_view text, PopupState& state);

// The screen as the pop-up sees it; the screen side installs its own.
class PopupScreen {
public:
    virtual ~PopupScreen() = default;
    virtual Rect screen() = 0;
    // A window's rectangle on the screen; nothing when unknown.
    virtual std::optional<Rect> windowRect(HWND hwnd) = 0;
    // The size of the text in the pop-up's font: wrapped into maxWidth, or
    // on one line.
    virtual PopupSize measure(std::string_view text, int maxWidth, bool singleLine, const PopupState& state) = 0;
    // The size of a module's bitmap; nothing when it has none.
    virtual std::optional<PopupSize> bitmap(HINSTANCE module, int number) = 0;
};
// Null returns to the headless screen (1024 x 768, 6 x 13 pixel characters,
// window rectangles from the controls' own rectangles, no bitmaps).
void SetPopupScreen(PopupScreen* screen);
PopupScreen& CurrentPopupScreen();

// The box of a pop-up: its size from the text and picture sizes, and its
// place beside the anchor's screen rectangle (none: `current` keeps its
// place), kept inside the screen. The result is the window rectangle.
Rect PopupLayout(const PopupState& state, PopupSize text, std::optional<PopupSize> picture, bool border,
                 const Rect& screen, std::optional<Rect> anchor, const Rect& current);

// Where the picture and the text go in a client area.
struct PopupPaint {
    Rect picture;  // empty without picture
    Rect text;
};
PopupPaint PopupPaintLayout(const PopupState& state, const Rect& client, std::optional<PopupSize> picture);

class PopupText : public Control {
public:
    explicit PopupText(const ControlCreate& create);
    ~PopupText() override;

    bool hasState() const { return hasState_; }
    const PopupState& state() const { return state_; }
    HWND anchor() const { return anchor_; }
    void setAnchor(HWND anchor) { anchor_ = anchor; }
    bool border() const { return (style() & WS_BORDER) != 0; }
    // The module the picture comes from: the creating module from number
    // 300 on, the control library below.
    HINSTANCE pictureModule() const;
    std::optional<PopupSize> pictureSize() const;

    // A new format text (WM_SETTEXT, 1280); true when it was valid.
    bool setFormat(std::string_view text);
    // Sizes and places the window (only when there is a text).
    void layout();
    // The window rectangle on the screen, as the last layout set it.
    const Rect& box() const { return box_; }
    // The client area inside the box: without a border 1 pixel less at left
    // and top and 17 at right and bottom (room for the shadow).
    Rect clientRect() const;

    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    bool create(const ControlCreate& create) override;
    void destroy() override;

private:
    bool hasState_ = false;
    PopupState state_;
    HWND anchor_ = nullptr;
    HINSTANCE instance_ = nullptr;
    Rect box_;
};

HWND CreatePopupText(const ControlCreate& create);

}  // namespace qvx
