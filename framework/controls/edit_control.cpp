/*
 * Turns keys, clicks, focus changes and messages into changes of a field's text, selection and
 * flag word, and tells the parent about them. Edits run on a copy: state() joins the window text
 * with the stored selection, an edit function changes the copy under the format, and store()
 * writes it back only if the change is accepted. The format is reached through a handle and a
 * FormatAccess opened for a short scope. The flag word holds button kind, pressed region and
 * frame, and is published as the window property "CtlFlag" for readers outside the object. The
 * free functions at the end find the object from a window handle, or transfer values for windows
 * that need not be edit fields.
 */
#include "controls/edit_control.h"

#include <cstring>

#include "controls/control_messages.h"
#include "controls/format_mask.h"
#include "controls/format_table.h"
#include "controls/format_value.h"
#include "controls/grid_api.h"
#include "rtf/rtftext.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/module.h"

namespace qvx {

namespace {

// One lookup at a time in the whole library: the provider's own message
// loop may reach other fields.
bool lookupRunning = false;

// Clears the flag on each way out of the scope. The destructor writes false and not the former
// value, so guards must not nest; both users test lookupRunning before they create one.
struct LookupGuard {
    LookupGuard() { lookupRunning = true; }
    ~LookupGuard() { lookupRunning = false; }
};

// Translates a format's frame number into its flag bit, so 7 gives EF_FRAME7; a number without a
// bit of its own gives 0, no frame.
DWORD frameBits(WORD frameStyle)
{
    switch (frameStyle) {
    case 5: return EF_FRAME5;
    case 7: return EF_FRAME7;
    case 2: return EF_FRAME2;
    default: return 0;
    }
}

void* asProp(std::uintptr_t v) { return reinterpret_cast<void*>(v); }

}  // namespace

int EditControl::buttonCount(int kind)
{
    switch (kind) {
    case EB_LOOKUP:
    case EB_SEARCH:
    case EB_CALENDAR: return 1;
    case EB_SPIN: return 2;
    case EB_NAVIGATE: return 4;
    case EB_NAVDELETE: return 5;
    default: return 0;
    }
}

int EditControl::leftButtonCount(int kind)
{
    return kind == EB_NAVIGATE || kind == EB_NAVDELETE ? 2 : 0;
}

DWORD EditControl::buttonRegion(int kind, int index)
{
    // Listed from left to right: first, previous, next, last, delete. Index 2 of a navigation
    // field therefore gives EF_REGION1, the same bit that means "up" in a spin field, so a region
    // has a meaning only together with the button kind.
    static const DWORD nav[5] = {EF_REGION3, EF_REGION2, EF_REGION1, EF_REGION4, EF_REGION5};
    if (index < 0 || index >= buttonCount(kind)) return 0;
    if (kind == EB_SPIN) return index == 0 ? EF_REGION1 : EF_REGION2;
    if (kind == EB_NAVIGATE || kind == EB_NAVDELETE) return nav[index];
    return EF_REGION2;
}

// Fills a format slot of its own either by copying the given handle's format or by parsing the
// window text as a mask. Style, flags, limit and read-only state are then derived from that
// format, so the slot must be complete before line styles and flags are set.
bool EditControl::create(const ControlCreate& c)
{
    setClassCode(CC_EDIT);
    format_ = AllocFormat();
    if (!format_) return false;
    SetProp(window(), "CtlInfo", asProp(format_));
    {
        FormatAccess f(format_);
        if (!f) return false;
        // Values from 1 to 65535 are taken as a format handle; 0 or anything larger leads to the
        // mask branch.
        if (c.formatHandle && c.formatHandle < 65536) {
            FormatAccess source(c.formatHandle);
            if (!source) return false;
            tagFORMATINFO copy = *source.get();
            copy.picture.reset();  // name and picture stay with the source slot
            copy.pictureName.clear();
            *f.get() = std::move(copy);
        } else {
            const DWORD st = c.style;
            if (st & ES_CENTER) f->style |= FS_CENTER;
            if (st & ES_RIGHT) f->style |= FS_RIGHT;
            if (st & ES_UPPERCASE) f->style |= FS_UPPER;
            if (st & ES_LOWERCASE) f->style |= FS_LOWER;
            if (st & ES_PASSWORD) f->style |= FS_PASSWORD;
            const char* literal = nullptr;
            if (!ParseMask(f.get(), c.text.c_str(), &literal)) return false;
            // The window text was the mask itself, so it is replaced by the literal the parser
            // found, or by nothing. Otherwise the user would see the mask as the field's content.
            SetWindowText(window(), literal ? literal : "");
        }
        // The alignment bits leave the window style because alignment() answers from the format.
        // Case and password bits go the other way, from format to style, where typeChar and
        // passwordStyle read them.
        DWORD st = (style() & ~(ES_CENTER | ES_RIGHT)) | ES_AUTOHSCROLL;
        // A bordered field whose format names no frame gets frame 5, which frameBits below turns
        // into EF_FRAME5. This has to come before flags_ is built.
        if ((st & WS_BORDER) && f->frameStyle == 0) f->frameStyle = 5;
        if (f->style & FS_UPPER) st |= ES_UPPERCASE;
        if (f->style & FS_LOWER) st |= ES_LOWERCASE;
        if (f->style & FS_PASSWORD) st |= ES_PASSWORD;
        setStyle(st);
        flags_ = static_cast<DWORD>(editButtonKind(*f.get())) | frameBits(f->frameStyle);
        if (style() & WS_DISABLED) flags_ |= EF_DISABLED;
        if (f->style & FS_STEPKEYS) flags_ |= EF_STEPKEYS;
        limit_ = f->fieldLen;
        if (f->style & FS_READONLY) readOnly_ = true;
    }
    SetProp(window(), "CtlFlag", asProp(flags_));
    normalise();
    return true;
}

// Frees the format slot, the owned lookup provider and the default text. The properties
// "MiniBrowser" and "CtlDefault" point into the latter two, so they must not outlive them.
void EditControl::destroy()
{
    if (format_) FormatDestroy(format_);
    format_ = 0;
    browser_.reset();
    defaultText_.reset();
    RemoveProp(window(), "CtlFlag");
    RemoveProp(window(), "CtlDefault");
    RemoveProp(window(), "MiniBrowser");
}

// Right wins when the format carries both the right and the centre style.
int EditControl::alignment() const
{
    FormatAccess f(format_);
    if (!f) return 0;
    if (f->style & FS_RIGHT) return 2;
    return (f->style & FS_CENTER) ? 1 : 0;
}

int EditControl::fontRole() const
{
    FormatAccess f(format_);
    if (!f) return 0;
    if (f->style & FS_FIXEDFONT) return 1;
    return (f->style & FS_LARGEFONT) ? 2 : 0;
}

// Gives a working copy with the current text and a selection that fits it. The text can change
// without the selection being told, so both ends are limited to the length in characters: 2 to 8
// over "abcde" becomes 2 to 5, and 7 to 9 becomes 5 to 5.
EditState EditControl::state() const
{
    EditState s = sel_;
    s.text = text();
    const int n = static_cast<int>(utf8Length(s.text));
    s.selStart = std::clamp(s.selStart, 0, n);
    // Uses the start already limited above as the lower bound, which keeps start <= end <= n.
    s.selEnd = std::clamp(s.selEnd, s.selStart, n);
    return s;
}

void EditControl::store(const EditState& s)
{
    sel_.selStart = s.selStart;
    sel_.selEnd = s.selEnd;
    setText(s.text);
}

// Accepts the ends in either order and stores the smaller as the start. Nothing is checked against
// the text here; state() does that when the selection is used.
void EditControl::setSelection(int start, int end)
{
    sel_.selStart = std::min(start, end);
    sel_.selEnd = std::max(start, end);
}

void EditControl::setReadOnly(bool on)
{
    readOnly_ = on;
    changed();
}

// Asks the enclosing dialogs, from the inside outwards, for the currency pair and writes it into
// the format. A dialog that answers with a negative number is passed over and the search goes on;
// if none answers, both become -1, which also wipes a pair left from an earlier call. Callers run
// it before they format or check text.
void EditControl::refreshCurrencyContext()
{
    LONG field = -1, entry = -1;
    for (HWND w = parent(); w; w = GetParent(w)) {
        if (SendMessage(w, QM_CLASSCODE, 0, 0) != CC_DIALOG) continue;
        LONG a = -1, b = -1;
        // The dialog writes its answer through the addresses of two locals, so the message must be
        // handled before the call returns, as SendMessage does.
        if (SendMessage(w, QM_CURRENCYPAIR, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b)) &&
            a >= 0 && b >= 0) {
            field = a;
            entry = b;
            break;
        }
    }
    FormatAccess f(format_);
    if (!f) return;
    f->fieldCurrency = field;
    f->entryCurrency = entry;
}

// Brings the text into the form its format wants and tells the parent about real currency fields.
// With rewrite false only the parent is told and the text stays as typed, which focusIn relies on.
// Empty text is never rewritten, and text formats return early.
void EditControl::normalise(bool rewrite)
{
    EditState s = state();
    if (s.text.empty()) {
        FormatAccess f(format_);
        if (f && f->realCurrency && parent())
            SendMessage(parent(), QM_EDIT_CURRENCYEMPTY, 0, reinterpret_cast<LPARAM>(window()));
        return;
    }
    refreshCurrencyContext();
    bool real = false;
    bool changedText = false;
    {
        FormatAccess f(format_);
        if (!f || maskType(*f.get()) == FT_TEXT) return;
        real = f->realCurrency != 0;
        if (rewrite) changedText = editNormalise(*f.get(), s, modified_);
    }
    if (real && parent()) SendMessage(parent(), QM_EDIT_CURRENCYTEXT, 0, reinterpret_cast<LPARAM>(window()));
    if (changedText) store(s);
}

int EditControl::setFormatText(const char* mask)
{
    if (!mask) return 0;
    const char* literal = nullptr;
    {
        FormatAccess f(format_);
        if (!f) return 0;
        // Parsing works on a copy, so a mask that is refused leaves the field's present format
        // untouched.
        tagFORMATINFO parsed = *f.get();
        if (!ParseMask(&parsed, mask, &literal)) return 0;
        *f.get() = std::move(parsed);
    }
    // Unlike at creation, a mask without a literal keeps the text already in the field.
    if (literal && *literal) SetWindowText(window(), literal);
    applyFormatEffects(true, false);
    normalise();
    changed();
    return 1;
}

int EditControl::mergeFormat(DWORD handle)
{
    int kind = 0;
    {
        FormatAccess source(handle);
        FormatAccess f(format_);
        if (!source || !f) return 0;
        MergeFormat(f.get(), source.get());
        // The kind is read from the source and not from the merged format: a source without
        // buttons gives 0, and the field then keeps the buttons it has.
        kind = editButtonKind(*source.get());
    }
    applyFormatEffects(false, false);
    if (kind) flags_ = (flags_ & ~EF_KINDMASK) | static_cast<DWORD>(kind);
    SetProp(window(), "CtlFlag", asProp(flags_));
    normalise();
    changed();
    return 1;
}

// Carries a changed format over into limit, read-only state and flag word, and publishes the
// flags. The limit is overwritten even if setLimit had changed it. Read-only is only switched on
// here: a format without that style leaves the state as it was.
void EditControl::applyFormatEffects(bool chooseKind, bool)
{
    FormatAccess f(format_);
    if (!f) return;
    limit_ = f->fieldLen;
    if (f->style & FS_READONLY) readOnly_ = true;
    flags_ = (flags_ & ~(EF_FRAME5 | EF_FRAME7 | EF_FRAME2)) | frameBits(f->frameStyle);
    if (chooseKind) flags_ = (flags_ & ~EF_KINDMASK) | static_cast<DWORD>(editButtonKind(*f.get()));
    SetProp(window(), "CtlFlag", asProp(flags_));
}

// Passes Return and Escape to the parent, drops Tab, and tries other characters on a copy of the
// text. A refused character beeps and leaves the field as it was; a result that is neither
// Inserted nor Refused changes nothing and stays silent.
void EditControl::typeChar(char32_t c)
{
    if (readOnly_) return;
    if (c == '\r' || c == 0x1B) {
        if (parent()) SendMessage(parent(), WM_CHAR, c, 0);
        return;
    }
    if (c == '\t') return;
    refreshCurrencyContext();
    // The uppercase test covers a-z and the accented Latin-1 letters, whose capitals lie 32 lower:
    // 0xE9 becomes 0xC9. 0xF7 is the division sign and 0xFF has its capital outside Latin-1, so
    // both are left alone.
    if (browser_) {
        // Characters for a lookup skip the mask's tests; the edit's own
        // case styles still apply.
        if ((style() & ES_UPPERCASE) && ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))) c -= 32;
        if (style() & ES_LOWERCASE) c = foldCase(c);
    }
    EditState s = state();
    TypeResult r;
    {
        FormatAccess f(format_);
        if (!f) {
            beep();
            return;
        }
        r = editTypeChar(*f.get(), s, c, browser_ != nullptr);
    }
    // Measures the text as it would be after the insertion, in characters and not bytes. With a
    // limit of 4, a result of 5 characters is refused; a limit of 0 or less means no limit.
    if (r == TypeResult::Inserted && limit_ > 0 && static_cast<int>(utf8Length(s.text)) > limit_)
        r = TypeResult::Refused;
    if (r == TypeResult::Refused) {
        beep();
        return;
    }
    if (r == TypeResult::Inserted) {
        modified_ = true;
        store(s);
    }
}

void EditControl::replaceText(const std::string& text, int caret)
{
    if (readOnly_) return;
    sel_.selStart = sel_.selEnd = caret;
    modified_ = true;
    setText(text);
}

void EditControl::paste(const std::string& clip)
{
    if (readOnly_) return;
    refreshCurrencyContext();
    EditState s = state();
    {
        FormatAccess f(format_);
        if (!f) return;
        if (editPaste(*f.get(), s, clip) == 0 && !clip.empty()) beep();
    }
    modified_ = true;
    store(s);
}

// Looks only at the direct parent. False lets the caller treat the key as not handled, as for a
// field in an ordinary dialog.
bool ForwardKeyToGrid(HWND cell, UINT virtualKey, bool shift)
{
    TableGrid* grid = TableFromWindow(GetParent(cell));
    if (!grid) return false;
    // The key's Shift goes with it: the grid does not ask the keyboard.
    grid->keyDown(virtualKey, shift ? UINT{MK_SHIFT_KEY} : 0u);
    return true;
}

bool EditControl::acceptsFiles() const
{
    FormatAccess f(format_);
    return f && maskType(*f.get()) == FT_FILENAME;
}

void EditControl::dropFile(const std::string& path)
{
    if (readOnly_ || !acceptsFiles()) return;
    modified_ = true;
    sel_.selStart = sel_.selEnd = static_cast<int>(utf8Length(path));
    setText(path);
}

// Decides per key whether the field, the grid around it or the widget acts. Read-only fields give
// only Tab, Return and Escape to a grid and leave the rest to the widget.
bool EditControl::keyDown(EditKey key, bool shift)
{
    if (readOnly_) {
        if (key == EditKey::Tab) return ForwardKeyToGrid(window(), 0x09, shift);
        if (key == EditKey::Return) return ForwardKeyToGrid(window(), 0x0D, shift);
        if (key == EditKey::Escape) return ForwardKeyToGrid(window(), 0x1B);
        return false;
    }
    const int kind = buttonKind();
    switch (key) {
    case EditKey::Tab:
        // Leaving a lookup field with Tab runs the search first. The guard ends with this block,
        // before the grid gets the key: if it were still set when the grid moves the focus,
        // focusOut would skip normalising and the QN_KILLFOCUS notice.
        if (kind == EB_LOOKUP && browser_ && !browser_->IsRunning() && !lookupRunning && visible()) {
            LookupGuard guard;
            browser_->Search(window());
        }
        return ForwardKeyToGrid(window(), 0x09, shift);
    case EditKey::Return:
        if (kind == EB_SEARCH) notify(QN_SEARCH);
        return ForwardKeyToGrid(window(), 0x0D, shift);
    case EditKey::Escape: return ForwardKeyToGrid(window(), 0x1B);
    case EditKey::PageUp:
    case EditKey::PageDown:
        // Only spin fields step, but both page keys count as handled for the other kinds too.
        if (kind == EB_SPIN) step(key == EditKey::PageUp ? STEP_UP : STEP_DOWN);
        return true;
    case EditKey::Add:
    case EditKey::Subtract:
        if (!(flags_ & EF_STEPKEYS)) return false;
        step(key == EditKey::Add ? STEP_UP : STEP_DOWN);
        return true;
    case EditKey::F2:
        if (kind == EB_LOOKUP) {
            // Shift+F2 lets the provider show its list; without Shift, or without a provider, the
            // parent is asked through QN_LOOKUP.
            if (shift && browser_) browser_->List(window());
            else notify(QN_LOOKUP);
            return true;
        }
        if (kind == EB_CALENDAR) {
            if (onCalendar) onCalendar();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void EditControl::focusIn()
{
    focused_ = true;
    if (readOnly_) return;
    refreshCurrencyContext();
    normalise(false);
    // Selects the whole text before the parent is notified, so a value the parent puts in from its
    // QN_SETFOCUS handler finds the field untouched and putValue selects the new text as well.
    sel_.selStart = 0;
    sel_.selEnd = static_cast<int>(utf8Length(text()));
    notify(QN_SETFOCUS);
    changed();
}

void EditControl::focusOut()
{
    focused_ = false;
    // While a lookup runs, the focus is expected to go to the provider's window. The field then
    // keeps text and selection and does not report that it was left.
    if (lookupRunning || (browser_ && browser_->IsRunning())) return;
    normalise();
    notify(QN_KILLFOCUS);
    sel_.selStart = sel_.selEnd = 0;
    changed();
}

void EditControl::doubleClick(bool right)
{
    notify(right ? QN_RDBLCLK : QN_DBLCLK);
}

void EditControl::notifyStepped()
{
    notify(EN_VSCROLL);
}

// Steps a copy of the text up or down, with the default text handed along if there is one. The new
// text is stored before the parent hears of it, so its handler reads the new value.
void EditControl::step(int code)
{
    EditState s = state();
    StepResult r;
    {
        FormatAccess f(format_);
        if (!f) {
            beep();
            return;
        }
        r = editStep(*f.get(), s, code, defaultText_ ? defaultText_->c_str() : nullptr);
    }
    if (r.beep) beep();
    if (r.changed) {
        modified_ = true;
        store(s);
        notifyStepped();
    }
}

void EditControl::actOnRegion(DWORD region)
{
    switch (buttonKind()) {
    case EB_LOOKUP: notify(QN_LOOKUP); break;
    case EB_SPIN: step(region == EF_REGION1 ? STEP_UP : STEP_DOWN); break;
    case EB_SEARCH: notify(QN_SEARCH); break;
    case EB_NAVIGATE:
    case EB_NAVDELETE:
        switch (region) {
        case EF_REGION3: notify(QN_FIRST); break;
        case EF_REGION2: notify(QN_PREVIOUS); break;
        case EF_REGION1: notify(QN_NEXT); break;
        case EF_REGION4: notify(QN_LAST); break;
        case EF_REGION5: notify(QN_DELETE); break;
        default: break;
        }
        break;
    case EB_CALENDAR:
        if (onCalendar) onCalendar();
        break;
    default: break;
    }
}

// Starts tracking a pressed button without acting yet; buttonUp acts. A spin button also arms the
// repeat with a first interval of 500.
void EditControl::buttonDown(DWORD region)
{
    if (!region || !enabled()) return;
    // Kept apart from the region bits in flags_, because those are cleared while the mouse is off
    // the button and the pressed one must still be known.
    trackedRegion_ = region;
    flags_ = (flags_ & ~EF_REGIONS) | EF_TRACKING | region;
    if (buttonKind() == EB_SPIN) {
        flags_ |= EF_AUTOREPEAT;
        timerInterval_ = 500;
    }
    SetProp(window(), "CtlFlag", asProp(flags_));
    changed();
}

void EditControl::buttonMove(DWORD regionUnderMouse)
{
    if (!(flags_ & EF_TRACKING)) return;
    const DWORD shown = regionUnderMouse == trackedRegion_ ? trackedRegion_ : 0;
    // Mouse moves that do not cross the button's edge end here, without a redraw.
    if ((flags_ & EF_REGIONS) == shown) return;
    flags_ = (flags_ & ~EF_REGIONS) | shown;
    changed();
}

void EditControl::buttonUp(DWORD regionUnderMouse)
{
    if (!(flags_ & EF_TRACKING)) return;
    // Must be copied before cancelMode, which sets trackedRegion_ to 0. The action runs with
    // tracking and repeat already ended, so a handler that opens a window does not leave the
    // button pressed.
    const DWORD region = trackedRegion_;
    cancelMode();
    if (region && regionUnderMouse == region) actOnRegion(region);
}

void EditControl::cancelMode()
{
    flags_ &= ~(EF_REGIONS | EF_TRACKING | EF_AUTOREPEAT);
    trackedRegion_ = 0;
    timerInterval_ = 0;
    SetProp(window(), "CtlFlag", asProp(flags_));
    changed();
}

void EditControl::timerTick()
{
    if (!(flags_ & EF_AUTOREPEAT)) {
        timerInterval_ = 0;
        return;
    }
    // A held spin button waits 500, then 50 more, so its first repeated step comes after 550 and
    // further ones every 50. A release before that gives just the single step from buttonUp.
    if (timerInterval_ != 50) {
        timerInterval_ = 50;  // the first tick only switches to the fast repeat
        changed();
        return;
    }
    // The region bit is missing while the mouse is off the button, so the repeat pauses there and
    // resumes when the mouse returns.
    if (flags_ & trackedRegion_) step(trackedRegion_ == EF_REGION1 ? STEP_UP : STEP_DOWN);
}

void EditControl::takeCalendarText(const std::string& dateText)
{
    modified_ = true;
    sel_.selStart = sel_.selEnd = static_cast<int>(utf8Length(dateText));
    setText(dateText);
    notifyStepped();
}

// The field takes ownership: the provider is deleted when another one, or null, replaces it and
// when the field is destroyed.
void EditControl::setMiniBrowser(CMiniBrowserRoot* provider)
{
    // Resetting the pointer to the object it already holds would delete that object and keep its
    // address, hence the test.
    if (browser_.get() != provider) browser_.reset(provider);
    SetProp(window(), "MiniBrowser", provider);
}

// Keeps the default as text, whatever type it came in, so that it can be converted to another type
// on reading. A null value or a type without a text form is refused and leaves the earlier default
// in place.
int EditControl::setDefaultValue(int type, const void* value)
{
    if (type == QVT_OPTIONSET || type == QVT_CHOICE || type == QVT_MEMO || !value) return 0;
    std::string out;
    if (type == QVT_TEXT) {
        out = static_cast<const char*>(value);
    } else {
        char buffer[30];
        if (!ValueToStr(type, value, buffer)) return 0;
        out = buffer;
    }
    defaultText_ = std::move(out);
    // The property holds the address of the string's own buffer, which can move on assignment, so
    // it has to be set again after each change.
    SetProp(window(), "CtlDefault", defaultText_->data());
    return 1;
}

int EditControl::getDefaultValue(int type, void* value, std::size_t textSize) const
{
    if (type == QVT_OPTIONSET || type == QVT_CHOICE || type == QVT_MEMO || !defaultText_) return 0;
    return StrToValue(defaultText_->c_str(), type, value, 0, textSize);
}

// Returns 1 only when the search ran, found nothing and was cancelled by the user. A search that
// did not run and one that succeeded both give 0.
int EditControl::lookup()
{
    if (readOnly_ || buttonKind() != EB_LOOKUP || !browser_ || browser_->IsRunning() || lookupRunning ||
        !visible())
        return 0;
    LookupGuard guard;
    if (browser_->Search(window()) > 0) return 0;
    return browser_->WasCanceled() ? 1 : 0;
}

int EditControl::putValue(int type, const void* value)
{
    // A value put into the field the user has just entered, before any
    // typing, is selected as its whole text was on entering: typing
    // replaces it (a default filled in when the field before was left).
    const EditState before = state();
    // Must be worked out before the new value replaces the text. Example: "abc" selected 0 to 3
    // counts as untouched, and after "12345" is put in the selection becomes 0 to 5. An empty
    // focused field with the caret at 0 counts as well.
    const bool untouched = focused_ && before.selStart == 0 &&
                           before.selEnd == static_cast<int>(utf8Length(before.text));
    const int r = EditSetValue(window(), type, value, format_);
    // A value set by the program is not a change by the user.
    modified_ = false;
    normalise();
    if (untouched) setSelection(0, static_cast<int>(utf8Length(text())));
    changed();
    return r;
}

int EditControl::getValue(int type, void* value, std::size_t textSize) const
{
    // An empty field answers with its default. If there is none or it does not convert to the
    // type, the empty text itself is evaluated below.
    if (text().empty() && defaultText_ && getDefaultValue(type, value, textSize)) return 1;
    return EditGetValue(window(), type, value, format_, textSize);
}

// For value messages the low word of wParam is the value type; when reading, the high word is the
// size of the text buffer.
LRESULT EditControl::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    void* ptr = reinterpret_cast<void*>(lParam);
    switch (msg) {
    case QM_SETFORMAT: return setFormatText(static_cast<const char*>(ptr));
    case QM_MERGEFORMAT: return mergeFormat(static_cast<DWORD>(wParam));
    case QM_PUTVALUE:
        // Answers 1 whether or not the value could be converted; callers that need the result use
        // putValue directly.
        putValue(LoWord(wParam), ptr);
        return 1;
    case QM_GETVALUE: return getValue(LoWord(wParam), ptr, HiWord(wParam));
    case QM_CLASSCODE: return CC_EDIT;
    case QM_NORMALISE:
    case QM_EDIT_NORMALISE_BASE:
        normalise();
        return 1;
    case QM_RETURNSTOP: return (style() & 0x8000) ? 1 : 0;
    case QM_SETDEFAULT: return setDefaultValue(LoWord(wParam), ptr);
    case QM_SEARCHMODE: {
        FormatAccess f(format_);
        if (!f) return 0;
        searchMode_ = wParam != 0;
        if (searchMode_) {
            f->allowed |= FA_WILDCARD;
        } else if (f->allowed != FA_ALL) {
            f->allowed &= static_cast<BYTE>(~FA_WILDCARD);
        }
        // A lookup field that enters search mode gives up its button and its text, leaving room
        // for a typed pattern.
        if (searchMode_ && buttonKind() == EB_LOOKUP) {
            flags_ &= ~EF_KINDMASK;
            SetProp(window(), "CtlFlag", asProp(flags_));
            SetWindowText(window(), "");
        }
        changed();
        return 1;
    }
    case QM_LOOKUP: return lookup();
    default: return Control::message(msg, wParam, lParam);
    }
}

}  // namespace qvx

using namespace qvx;

BOOL EditGetModify(HWND edit)
{
    auto* e = ControlAs<EditControl>(edit);
    return e && e->modified();
}

void EditSetModify(HWND edit, BOOL flag)
{
    if (auto* e = ControlAs<EditControl>(edit)) e->setModified(flag != 0);
}

void EditLimitText(HWND edit, int length)
{
    if (auto* e = ControlAs<EditControl>(edit)) e->setLimit(length);
}

void EditSetReadOnly(HWND edit, BOOL flag)
{
    if (auto* e = ControlAs<EditControl>(edit)) e->setReadOnly(flag != 0);
}

// Gives 0 for both ends when the window is not an edit field; either pointer may be null.
void EditGetSel(HWND edit, int* start, int* end)
{
    auto* e = ControlAs<EditControl>(edit);
    if (start) *start = e ? e->selStart() : 0;
    if (end) *end = e ? e->selEnd() : 0;
}

void EditSetSel(HWND edit, int start, int end)
{
    if (auto* e = ControlAs<EditControl>(edit)) {
        e->setSelection(start, end);
        e->changed();
    }
}

// Replaces the selected characters without any mask test, and replaceText marks the field modified
// and ignores read-only fields. Example: in "aéb" the selection 1 to 2 is bytes 1 to 3, since é
// takes two; inserting "xy" gives "axyb" with the caret at 3.
void EditReplaceSel(HWND edit, BOOL, const char* text)
{
    auto* e = ControlAs<EditControl>(edit);
    if (!e || !text) return;
    const std::string t = e->text();
    // Positions count characters; find their byte offsets.
    auto offset = [&](int n) { return utf8Offset(t, n > 0 ? static_cast<std::size_t>(n) : 0); };
    const std::size_t a = offset(e->selStart()), b = offset(e->selEnd());
    const std::string next = t.substr(0, a) + text + t.substr(b);
    e->replaceText(next, e->selStart() + static_cast<int>(utf8Length(text)));
}

int EditGetPrefixChar(HWND edit, char* out)
{
    auto* e = ControlAs<EditControl>(edit);
    if (!out || !e) return 0;
    return FormatGetPrefixChar(e->format(), out);
}

// A result of 0 means the window is no edit field and the provider still belongs to the caller;
// after 1 the field owns it.
int EditSetMiniBrowser(HWND edit, CMiniBrowserRoot* provider)
{
    auto* e = ControlAs<EditControl>(edit);
    if (!e) return 0;
    e->setMiniBrowser(provider);
    return 1;
}

int EditSetDefaultText(HWND edit, int type, const void* value)
{
    return static_cast<int>(SendMessage(edit, QM_SETDEFAULT, static_cast<WPARAM>(type), reinterpret_cast<LPARAM>(value)));
}

int EditGetDefaultValue(HWND edit, int type, void* value)
{
    auto* e = ControlAs<EditControl>(edit);
    return e ? e->getDefaultValue(type, value) : 0;
}

// Writes a value as text into any window. Library controls take it through setText, other windows
// through SetWindowText.
int EditSetValue(HWND window, int type, const void* value, DWORD format)
{
    if (!IsWindow(window) || !value) return 0;
    auto show = [&](const std::string& t) {
        if (Control* c = ControlFromWindow(window)) c->setText(t);
        else SetWindowText(window, t);
    };
    if (type == QVT_MEMO) {
        // The converted text is a buffer this function must free. If the conversion gives null,
        // the window keeps its text, and the result is 1 either way.
        char* plain = RtfToAnsi(static_cast<const char*>(value));
        if (plain) {
            show(plain);
            StringFree(&plain);
        }
        return 1;
    }
    if (type != QVT_OPTIONSET && type != QVT_CHOICE) {
        FormatAccess f(format);
        if (!f) return 1;
    }
    std::string t;
    const int r = editTextFromValue(format, type, value, t);
    // A failed conversion leaves the old text standing, except for option sets and choices, whose
    // text is shown whatever the result.
    if (r || type == QVT_OPTIONSET || type == QVT_CHOICE) show(t);
    return r;
}

bool EditInputAccepted(HWND owner, DWORD format, const std::string& text)
{
    // The message box takes the focus from the field; a check that this
    // raises meanwhile neither asks again nor lets the field go.
    static bool telling = false;
    if (telling) return false;
    std::string why;
    {
        // The reason is copied into a string and the format released before the message box opens,
        // since the box runs its own message loop. Without a valid format there is nothing to
        // refuse.
        qvx::FormatAccess f(format);
        if (!f) return true;
        why = RefusedInput(f.get(), text.c_str());
    }
    if (why.empty()) return true;
    telling = true;
    // The reason goes in as an argument to "%s", so a percent sign in it is printed and not read
    // as a format.
    DLLMsgBox(ModuleRegister("QVXClass"), MB_ICONINFORMATION, owner, "%s", why.c_str());
    telling = false;
    return false;
}

int EditGetValue(HWND window, int type, void* value, DWORD format, std::size_t textSize)
{
    if (!IsWindow(window) || !value) return 0;
    // For a memo nothing is written to value; the result only tells whether the control's content
    // was modified.
    if (type == QVT_MEMO) {
        Control* c = ControlFromWindow(window);
        return c && c->modifiedFlag();
    }
    return editValueFromText(format, GetWindowText(window), type, value, textSize);
}
