#pragma once
// The dialog class "QVXDialog32": remembers the library control that last
// had the focus (and gives it back when the dialog is activated again),
// moves the focus on Return to the next control that takes part in Return
// navigation, and passes everything else to the dialog engine's procedure.
#include <functional>

#include "controls/control.h"

namespace qvx {

class DialogBoxControl : public Control {
public:
    explicit DialogBoxControl(const ControlCreate& create) : Control(create) {}
    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // The dialog engine's procedure for the messages the class passes on
    // (commands, characters, ...).
    std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> defaultProc;
    // Moves the focus to a child (the widget's hook); null child: the next
    // tab stop.
    std::function<void(HWND child)> onFocus;

    HWND lastFocus() const { return lastFocus_; }
    int lastFocusType() const { return lastType_; }
    // The dialog was activated: the last control gets the focus back, or the
    // checked button of a radio group that is the first tab stop. True when
    // the class moved the focus.
    bool activate();
    // Return navigation from control (backwards when back): the next stop
    // in child order after it, wrapping around.
    int returnNavigate(HWND control, bool back);

protected:
    bool create(const ControlCreate& create) override;
    void destroy() override;

private:
    LRESULT passOn(UINT msg, WPARAM wParam, LPARAM lParam);
    HWND lastFocus_ = nullptr;
    int lastType_ = 0;
};

// Sends 1288 (laid out) to every child of the dialog once all exist.
void DialogLaidOut(HWND dialog);

}  // namespace qvx

namespace qvx {

// Drag and drop between controls: list boxes and list views with a
// drag-and-drop identifier (SetDragDropID) hand every mouse message to
// DragDropMouse; a window that answers 1290 for the source accepts the
// drop, which is delivered with 1291 and the point in its client area.
enum class DragCursor { Unchanged, CanDrop, NoDrop, Arrow };
struct DragMouseEvent {
    UINT msg = 0;             // button down, mouse move, button up
    int x = 0, y = 0;         // screen coordinates
    const Rect* item = nullptr;  // the source's selected item (screen), null when none
};
// True when the message was used by the drag; cursor says what to show.
bool DragDropMouse(HWND source, const DragMouseEvent& event, DragCursor* cursor = nullptr);
// The screen side: the window under a screen point, and a point in a
// window's client coordinates.
void SetDragWindowLookup(std::function<HWND(int x, int y)> windowAt,
                         std::function<void(HWND, int& x, int& y)> toClient);

}  // namespace qvx
