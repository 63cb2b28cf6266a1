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
