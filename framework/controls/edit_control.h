#pragma once
// The edit field "QVXEdit32": a single-line field whose text follows its
// format mask, with optional buttons (lookup, spin, search, record
// navigation, calendar). The object does what the field's messages and the
// user's keys do to the text, the flag word and the notifications; the
// widget shows the text and the buttons and feeds keys, clicks, focus and
// the spin timer in.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "controls/classes.h"
#include "controls/control.h"
#include "controls/edit_text.h"

namespace qvx {

// Flag word ("CtlFlag") bits besides the button kind in bits 0-2.
enum : DWORD {
    EF_KINDMASK = 0x7,
    EF_DISABLED = 0x8,
    EF_HIDDEN = 0x10,
    EF_TRACKING = 0x20,
    EF_AUTOREPEAT = 0x40,
    EF_REGION1 = 0x80,   // spin up, "next"
    EF_REGION2 = 0x200,  // spin down, "previous", the single button
    EF_REGION3 = 0x400,  // "first"
    EF_REGION4 = 0x800,  // "last"
    EF_FRAME5 = 0x1000,
    EF_FRAME7 = 0x2000,
    EF_FRAME2 = 0x4000,
    EF_STEPKEYS = 0x8000,
    EF_REGION5 = 0x10000,  // "delete"
    EF_REGIONS = EF_REGION1 | EF_REGION2 | EF_REGION3 | EF_REGION4 | EF_REGION5,
};

// Keys the field handles beyond typed characters.
enum class EditKey { Tab, Return, Escape, PageUp, PageDown, Insert, Add, Subtract, F2, Delete };

// Tab, Return and Escape of a table grid's cell control go to the grid
// (the grid moves between its cells, backward with Shift); true when the
// parent is a grid and took the key.
bool ForwardKeyToGrid(HWND cell, UINT virtualKey, bool shift = false);

// Private messages of the edit field.
enum : UINT {
    QM_EDIT_DEFAULTTEXT = 1325,
    QM_EDIT_NORMALISE_BASE = 1345,
    QM_EDIT_TOOLTIP = 1347,
    QM_EDIT_CURRENCYTEXT = 1348,
    QM_EDIT_CURRENCYEMPTY = 1351,
};

class EditControl : public Control {
public:
    explicit EditControl(const ControlCreate& create) : Control(create) {}

    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam) override;

    DWORD format() const { return format_; }
    // The flag word; the disabled and hidden bits follow the window.
    DWORD flags() const
    {
        const DWORD disabled = enabled() ? 0u : DWORD(EF_DISABLED);
        const DWORD hidden = visible() ? 0u : DWORD(EF_HIDDEN);
        return (flags_ & ~DWORD(EF_DISABLED | EF_HIDDEN)) | disabled | hidden;
    }
    int buttonKind() const { return static_cast<int>(flags_ & EF_KINDMASK); }
    // Number of buttons and the region flag of button i from the left (for
    // kinds 4 and 5 the left pair is first, previous).
    static int buttonCount(int kind);
    static DWORD buttonRegion(int kind, int index);
    // Buttons placed at the left edge (kinds 4 and 5: two).
    static int leftButtonCount(int kind);

    int selStart() const { return sel_.selStart; }
    int selEnd() const { return sel_.selEnd; }
    void setSelection(int start, int end);
    bool modified() const { return modified_; }
    bool modifiedFlag() const override { return modified_; }
    void setModified(bool on) { modified_ = on; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on);
    int limit() const { return limit_; }
    void setLimit(int chars) { limit_ = chars; }
    bool passwordStyle() const { return (style() & ES_PASSWORD) != 0; }
    int alignment() const;  // 0 left, 1 centre, 2 right (from the mask)
    int fontRole() const;   // 0 normal, 1 fixed, 2 large

    // User input.
    void typeChar(char32_t c);
    // The key's handling; false when the widget's own editing applies.
    bool keyDown(EditKey key, bool shift);
    void paste(const std::string& clip);
    // Files dropped on the field: a file-name mask takes the first path.
    bool acceptsFiles() const;
    void dropFile(const std::string& path);
    void focusIn();
    void focusOut();
    void doubleClick(bool right);
    // Writes a text the user edited in place (deleting with the Delete key,
    // cutting): the field takes it unchecked, as the system edit does.
    void replaceText(const std::string& text, int caret);

    // Buttons: a press over region r (one of EF_REGION*) starts tracking,
    // moving shows it pressed only while over it, the release acts when it
    // ends over the same region; cancel clears everything.
    void buttonDown(DWORD region);
    void buttonMove(DWORD regionUnderMouse);
    void buttonUp(DWORD regionUnderMouse);
    void cancelMode();
    // Spin auto-repeat: the interval the widget's timer should run at (0:
    // none), and one tick of it.
    int timerInterval() const { return timerInterval_; }
    void timerTick();

    void step(int code);
    // The calendar button or F2 in a date field; the widget opens the
    // calendar (set by the widget; without it nothing happens).
    std::function<void()> onCalendar;
    // The date the calendar gave back, written into the field.
    void takeCalendarText(const std::string& text);

    void setMiniBrowser(CMiniBrowserRoot* provider);
    CMiniBrowserRoot* miniBrowser() const { return browser_.get(); }
    const std::string* defaultText() const { return defaultText_ ? &*defaultText_ : nullptr; }
    int setDefaultValue(int type, const void* value);
    int getDefaultValue(int type, void* value, std::size_t textSize = 0) const;
    int lookup();

    // Value transfer (1282, 1283).
    int putValue(int type, const void* value);
    int getValue(int type, void* value, std::size_t textSize) const;

    void normalise(bool rewrite = true);

protected:
    bool create(const ControlCreate& create) override;
    void destroy() override;

private:
    int setFormatText(const char* mask);
    int mergeFormat(DWORD handle);
    void applyFormatEffects(bool chooseKind, bool mergedKindOnly);
    void refreshCurrencyContext();
    EditState state() const;
    void store(const EditState& s);
    void actOnRegion(DWORD region);
    void notifyStepped();

    DWORD format_ = 0;
    DWORD flags_ = 0;
    EditState sel_;
    bool modified_ = false;
    bool focused_ = false;
    bool readOnly_ = false;
    int limit_ = 0;
    bool searchMode_ = false;
    int timerInterval_ = 0;
    DWORD trackedRegion_ = 0;
    std::optional<std::string> defaultText_;
    std::unique_ptr<CMiniBrowserRoot> browser_;
};

}  // namespace qvx

// Exported functions of the edit field.
BOOL EditGetModify(HWND edit);
void EditSetModify(HWND edit, BOOL flag);
void EditLimitText(HWND edit, int length);
void EditSetReadOnly(HWND edit, BOOL flag);
void EditGetSel(HWND edit, int* start, int* end);
void EditSetSel(HWND edit, int start, int end);
void EditReplaceSel(HWND edit, BOOL undo, const char* text);
int EditGetPrefixChar(HWND edit, char* out);
int EditSetMiniBrowser(HWND edit, CMiniBrowserRoot* provider);
int EditSetDefaultText(HWND edit, int type, const void* value);
int EditGetDefaultValue(HWND edit, int type, void* value);
// The user leaves an edit field or cell: a date or amount text the field's
// format cannot take (RefusedInput) is refused with a message box over
// owner. False then; the caller keeps the field, its text and the focus.
bool EditInputAccepted(HWND owner, DWORD format, const std::string& text);
// Value transfer of edit fields, multi-line fields and static texts with a
// format handle; text gets take the buffer size (0: refused).
int EditSetValue(HWND window, int type, const void* value, DWORD format);
int EditGetValue(HWND window, int type, void* value, DWORD format, std::size_t textSize = 0);
