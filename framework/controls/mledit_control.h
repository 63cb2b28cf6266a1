#pragma once
// The multi-line edit "QVXMlEdit32": a plain text field for comments,
// configured by a format mask. Memo values (type 18) come in as rich text
// and are shown as their plain text.
#include <string>
#include <utility>

#include "controls/control.h"

namespace qvx {

class MlEditControl : public Control {
public:
    explicit MlEditControl(const ControlCreate& create) : Control(create) {}
    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam) override;

    DWORD format() const { return format_; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on)
    {
        readOnly_ = on;
        changed();
    }
    bool modifiedFlag() const override { return modified_; }
    void setModified(bool on) { modified_ = on; }
    int fontRole() const;  // 0 dialog, 3 fixed
    // Tab inserts a tab character (mask style bit 0x100) instead of moving on.
    bool tabInserts() const;
    // The user edited the text.
    void userText(const std::string& text);
    // The selection in characters (the caret when equal): where the user
    // put it, or where the program puts it (the screen follows once).
    int selStart() const { return selStart_; }
    int selEnd() const { return selEnd_; }
    void userSelection(int start, int end);
    void setSelection(int start, int end);
    bool takeSelectionRequest() { return std::exchange(selectionRequested_, false); }
    void focusIn() { notify(QN_SETFOCUS); }
    void focusOut() { notify(QN_KILLFOCUS); }

protected:
    bool create(const ControlCreate& create) override;
    void destroy() override;

private:
    void applyMask();
    DWORD format_ = 0;
    bool readOnly_ = false;
    bool modified_ = false;
    int selStart_ = 0;
    int selEnd_ = 0;
    bool selectionRequested_ = false;
};

}  // namespace qvx
