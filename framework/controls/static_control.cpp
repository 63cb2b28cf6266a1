/*
 * Implements a static control whose look is governed by a format record rather than by the window
 * style alone. create() presets the record from the static style, lets the mask in the caption
 * refine it, and then sets the window's style and class code to match. The record's kind decides
 * what follows: kind 1 shows text, the others are treated as pictures or rules. Messages change
 * the record, the text or the bitmap and then call changed(). Getters open the record for the
 * length of the call and fall back to plain defaults when it cannot be opened.
 */
#include "controls/static_control.h"

#include "controls/classes.h"
#include "controls/control_messages.h"
#include "controls/edit_control.h"
#include "controls/format_mask.h"
#include "controls/format_table.h"
#include "controls/format_value.h"
#include "utils/strings.h"

namespace qvx {

namespace {

}  // namespace

// The top byte of the format style is the kind that create() and kind() extract: 0x1000082 gives
// 1, 0x2000000 gives 2, 0x3000000 gives 3. Etched types also get frame style 3, and a type not
// listed leaves everything at 0.
void StaticPreset(DWORD style, DWORD& formatStyle, WORD& frameStyle)
{
    frameStyle = 0;
    switch (style & SS_TYPEMASK) {
    case SS_LEFT:
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
    case SS_BITMAP: formatStyle = 0x1000080; break;
    case SS_CENTER: formatStyle = 0x1000082; break;
    case SS_RIGHT: formatStyle = 0x1000081; break;
    case SS_BLACKRECT: case SS_GRAYRECT: case SS_WHITERECT: case SS_BLACKFRAME: case SS_GRAYFRAME:
    case SS_WHITEFRAME: case SS_USERITEM: formatStyle = 0x1000000; break;
    case SS_ICON:
    case SS_OWNERDRAW:
    case SS_ENHMETAFILE: formatStyle = 0x2000000; break;
    case SS_ETCHEDHORZ:
    case SS_ETCHEDVERT:
    case SS_ETCHEDFRAME:
        formatStyle = 0x3000000;
        frameStyle = 3;
        break;
    default: formatStyle = 0; break;
    }
}

// Colours have red in the low byte, so 0x0000FF is red and 0xFF0000 is blue. A colour given
// explicitly comes first, then the format's fixed red, then the sign rule.
DWORD StaticTextColor(DWORD formatStyle, BYTE formatType, DWORD givenColor, const std::string& text,
                      DWORD buttonText)
{
    if (formatStyle & FS_TEXTCOLOR) return givenColor;
    if (formatType & FM_ALWAYSRED) return 0x0000FF;
    if (formatType & FM_REDNEGATIVE) {
        // Only the first character that is not a blank is examined: "  -5" turns red, "12" blue,
        // while "0" or a text of blanks keeps the button text colour.
        std::size_t i = text.find_first_not_of(' ');
        if (i != std::string::npos) {
            if (text[i] == '-') return 0x0000FF;
            if (text[i] != '0') return 0xFF0000;
        }
    }
    return buttonText;
}

bool StaticControl::create(const ControlCreate& c)
{
    format_ = AllocFormat();
    if (!format_) return false;
    // The record's handle is also left as a window property, where code that has only the window
    // can find it.
    SetProp(window(), "CtlInfo", reinterpret_cast<void*>(static_cast<std::uintptr_t>(format_)));
    const char* literal = nullptr;
    int k = 0;
    {
        // The access lasts for this block only; alignment() and caseOf() below open the record
        // again for themselves.
        FormatAccess f(format_);
        if (!f) return false;
        // The preset must come before ParseMask(), so that the mask works on top of what the
        // static style asks for.
        StaticPreset(c.style, f->style, f->frameStyle);
        f->textColor = SystemColor(COLOR_WINDOWTEXT);
        f->backColor = SystemColor(COLOR_BTNFACE);
        if (!ParseMask(f.get(), c.text.c_str(), &literal)) return false;
        k = static_cast<int>((f->style & FS_KINDMASK) >> 24);
    }
    // The type bits are rebuilt from the format, so a mask that changes the alignment or kind also
    // changes the window style. Left alignment needs no bit, as SS_LEFT is zero.
    DWORD st = style() & ~(SS_TYPEMASK | WS_BORDER);
    if (k == 1) {
        if (alignment() == 2) st |= SS_RIGHT;
        else if (alignment() == 1) st |= SS_CENTER;
        setStyle(st);
        setClassCode(CC_STATIC);
        // The caption was a mask; the window now shows only the literal text found in it, or
        // nothing.
        SetWindowText(window(), caseOf(literal ? literal : ""));
        reformat();
    } else {
        if (k == 2) st |= SS_CENTERIMAGE;
        else st |= (c.style & SS_TYPEMASK);  // etched statics keep their kind
        setStyle(st);
        setClassCode(CC_PICTURE);
        SetWindowText(window(), "");
    }
    return true;
}

// Clearing the handle keeps a second call from destroying the record twice.
void StaticControl::destroy()
{
    if (format_) FormatDestroy(format_);
    format_ = 0;
}

int StaticControl::kind() const
{
    FormatAccess f(format_);
    return f ? static_cast<int>((f->style & FS_KINDMASK) >> 24) : 0;
}

// The tests run in order of precedence, so a format with several font bits gets the first that
// matches. Anything but kind 1 reports role 0.
int StaticControl::fontRole() const
{
    FormatAccess f(format_);
    if (!f || ((f->style & FS_KINDMASK) >> 24) != 1) return 0;
    if (f->style & 0x40) return 1;
    if (f->style & FS_LARGEFONT) return 2;
    if (f->style & FS_VARFONT) return 3;
    return 0;
}

// 0 is left, 1 centred, 2 right; right wins if both bits are set.
int StaticControl::alignment() const
{
    FormatAccess f(format_);
    if (!f) return 0;
    if (f->style & FS_RIGHT) return 2;
    return (f->style & FS_CENTER) ? 1 : 0;
}

WORD StaticControl::frameStyle() const
{
    FormatAccess f(format_);
    return f ? f->frameStyle : 0;
}

bool StaticControl::backColorGiven() const
{
    FormatAccess f(format_);
    return f && (f->style & 0x1800);
}

DWORD StaticControl::backColor() const
{
    FormatAccess f(format_);
    return f ? f->backColor : 0;
}

DWORD StaticControl::textColor() const
{
    FormatAccess f(format_);
    // Without a format there are no colour rules to apply, so the plain button text colour is
    // used.
    if (!f) return SystemColor(COLOR_BTNTEXT);
    if (f->style & 0x1800) {
        // On a coloured back: the mask's colour on the title colour, else
        // the scheme's dialog text.
        return f->backColor == GetQVXColor(QC_TITLE) ? f->textColor : GetQVXColor(QC_DIALOGTEXT);
    }
    return StaticTextColor(f->style, f->type, f->textColor, text(), SystemColor(COLOR_BTNTEXT));
}

void StaticControl::rulePairs(LONG x[2], LONG y[2]) const
{
    FormatAccess f(format_);
    for (int i = 0; i < 2; ++i) {
        x[i] = f ? f->xPair[i] : 0;
        y[i] = f ? f->yPair[i] : 0;
    }
}

// Upper case is tested first and so wins over lower case; without either flag the text comes back
// as it was.
std::string StaticControl::caseOf(const std::string& t) const
{
    FormatAccess f(format_);
    if (!f) return t;
    if (f->style & FS_UPPER) return asciiUpper(t);
    if (f->style & FS_LOWER) return asciiLower(t);
    return t;
}

// Runs the window text through the format once more and stores the normalised form. Text formats,
// empty text and text that cannot be normalised are left untouched.
void StaticControl::reformat()
{
    std::string out;
    {
        FormatAccess f(format_);
        if (!f || maskType(*f.get()) == FT_TEXT) return;
        const std::string t = text();
        // No more than the first 255 characters take part in the conversion.
        if (t.empty() || !NormaliseText(f.get(), t.substr(0, 255).c_str(), out, nullptr)) return;
    }
    SetWindowText(window(), out);
}

// Ignored for pictures and rules. The text is stored as given, without caseOf() or reformat().
void StaticControl::setStaticText(const std::string& t)
{
    if (kind() != 1) return;
    SetWindowText(window(), t);
    changed();
}

LRESULT StaticControl::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    void* ptr = reinterpret_cast<void*>(lParam);
    switch (msg) {
    case QM_SETFORMAT: {
        if (!ptr) return 0;
        const char* literal = nullptr;
        {
            FormatAccess f(format_);
            if (!f) return 0;
            // The mask is parsed into a copy, so that one with an error leaves the current format
            // in force and the message returns 0.
            tagFORMATINFO parsed = *f.get();
            if (!ParseMask(&parsed, static_cast<const char*>(ptr), &literal)) return 0;
            *f.get() = std::move(parsed);
        }
        // A mask without literal text keeps the text already shown.
        if (literal && *literal) SetWindowText(window(), caseOf(literal));
        // The new mask may have changed the kind, so the class code is derived again before the
        // view is told.
        setClassCode(kind() == 1 ? CC_STATIC : CC_PICTURE);
        reformat();
        changed();
        return 1;
    }
    case QM_MERGEFORMAT: {
        {
            FormatAccess source(static_cast<DWORD>(wParam));
            FormatAccess f(format_);
            if (source && f) MergeFormat(f.get(), source.get());
        }
        reformat();
        changed();
        return 1;
    }
    case QM_PUTVALUE:
        // The value is written using this control's own format, and reformat() then brings the
        // resulting text into its normal form.
        EditSetValue(window(), LoWord(wParam), ptr, format_);
        reformat();
        changed();
        return 1;
    case QM_GETVALUE: return EditGetValue(window(), LoWord(wParam), ptr, format_, HiWord(wParam));
    case QM_CLASSCODE: return kind() == 1 ? CC_STATIC : CC_PICTURE;
    case QM_STATIC_PAIRS: {
        LONG x[2], y[2];
        rulePairs(x, y);
        // Packs the low bytes of the four numbers, y pair first: y 1 and 2 with x 3 and 4 give
        // 0x01020304.
        return static_cast<LRESULT>((static_cast<DWORD>(y[0] & 0xFF) << 24) | ((y[1] & 0xFF) << 16) |
                                    ((x[0] & 0xFF) << 8) | (x[1] & 0xFF));
    }
    case QM_STATIC_BACKCOLOR: {
        {
            FormatAccess f(format_);
            if (f) {
                // Only the 24 colour bits are kept; anything above them in lParam is dropped.
                f->backColor = static_cast<DWORD>(lParam) & 0xFFFFFF;
                f->style |= FS_BACKCOLOR;
            }
        }
        changed();
        return 0;
    }
    case QM_STATIC_TEXTCOLOR: {
        {
            FormatAccess f(format_);
            if (f) {
                f->textColor = static_cast<DWORD>(lParam) & 0xFFFFFF;
                // With this flag set StaticTextColor() returns the given colour before it looks at
                // the sign of the text.
                f->style |= FS_TEXTCOLOR;
            }
        }
        changed();
        return 0;
    }
    case QM_STATIC_BITMAP:
        // Only the pointer is stored. destroy() does not free it, so the bitmap remains the
        // sender's to manage.
        bitmap_ = ptr;
        changed();
        return 0;
    case QM_RETURNSTOP: return 0;
    default: return Control::message(msg, wParam, lParam);
    }
}

}  // namespace qvx
