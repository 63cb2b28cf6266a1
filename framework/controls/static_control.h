#pragma once
// The static class "QVXStatic32": labels, value displays, frames, lines and
// pictures. Its window text is a display format followed by the text
// ("$SVEbene"); the parsed mask (a format handle in "CtlInfo") decides the
// alignment, case, font, colours, frame, rules and picture.
#include <string>

#include "controls/control.h"

namespace qvx {

// Private messages of statics.
enum : UINT {
    QM_STATIC_PAIRS = 1299,
    QM_STATIC_BACKCOLOR = 1315,
    QM_STATIC_BITMAP = 1324,
    QM_STATIC_TEXTCOLOR = 1344,
};

// Style word and frame preset by the static type (the low five style bits).
void StaticPreset(DWORD style, DWORD& formatStyle, WORD& frameStyle);

// The text colour of a value display: given colour, always red, red when
// negative and blue when positive, else the button-text colour.
DWORD StaticTextColor(DWORD formatStyle, BYTE formatType, DWORD givenColor, const std::string& text,
                      DWORD buttonText);

class StaticControl : public Control {
public:
    explicit StaticControl(const ControlCreate& create) : Control(create) {}
    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam) override;

    DWORD format() const { return format_; }
    int kind() const;          // 1 text, 2 picture, 3 etched, 0 reset
    int fontRole() const;      // 0 system, 1 bold, 2 large, 3 dialog font
    int alignment() const;     // 0 left, 1 centre, 2 right
    WORD frameStyle() const;
    bool backColorGiven() const;
    DWORD backColor() const;
    DWORD textColor() const;   // by the colour rules for the current text
    void rulePairs(LONG x[2], LONG y[2]) const;
    // The bitmap given by message 1324 (the caller's; not owned).
    void* givenBitmap() const { return bitmap_; }
    // Sets the text of a text static (others ignore it).
    void setStaticText(const std::string& text);

protected:
    bool create(const ControlCreate& create) override;
    void destroy() override;

private:
    void reformat();
    std::string caseOf(const std::string& text) const;
    DWORD format_ = 0;
    void* bitmap_ = nullptr;
};

}  // namespace qvx
