#pragma once
// The text logic of an edit field, without a window: what a typed or pasted
// character does to the text under the field's mask, the canonical form on
// leaving, and how values become the field's text and back. The edit widget
// feeds its keystrokes and values through these functions.
//
// Positions and lengths count characters of the UTF-8 text.
#include <cstddef>
#include <string>
#include <string_view>

#include "controls/format_info.h"

namespace qvx {

struct EditState {
    std::string text;
    int selStart = 0;  // caret when selStart == selEnd
    int selEnd = 0;
};

enum class TypeResult {
    Inserted,   // the text changed
    Refused,    // nothing inserted; the field beeps
    Swallowed,  // nothing inserted, no beep (Tab, + and - of stepping fields)
    Passed,     // not the field's: Return and Escape go to the parent
};

// One typed character. lookup: a lookup provider is attached, which takes
// every character unchecked. Backspace deletes the selection or the
// character before the caret.
TypeResult editTypeChar(const tagFORMATINFO& f, EditState& s, char32_t c, bool lookup = false);

// Pasted text: fed through editTypeChar up to the first refused character
// (a leading blank before more text is skipped in number, date and time
// masks), then the text is normalised. Returns the number of characters
// taken.
int editPaste(tagFORMATINFO& f, EditState& s, std::string_view clip);

// Leaving the field: the text in the mask's canonical form (the format's
// currency record takes the amount). True when the text changed. A typed
// date or amount text that RefusedInput refuses stays as typed; a value's
// text (typed false) takes the mask's form, its decimals rounded.
bool editNormalise(tagFORMATINFO& f, EditState& s, bool typed = false);

// The buttons an edit field carries, by its mask.
enum EditButtonKind : int {
    EB_NONE = 0,
    EB_LOOKUP = 1,    // style b: question mark, lookup request
    EB_SPIN = 2,      // style s: up and down
    EB_SEARCH = 3,    // style h: binoculars
    EB_NAVIGATE = 4,  // style e: first, previous, next, last
    EB_NAVDELETE = 5, // style d: as e, and delete
    EB_CALENDAR = 6,  // every date mask
};
// A date mask always gets the calendar button, whatever button letters it
// carries besides; otherwise the first present of b, s, e, h, d.
int editButtonKind(const tagFORMATINFO& f);

// Stepping the value (spin buttons, Page Up/Down, the + and - keys).
enum StepCode : int {
    STEP_UP = 0,
    STEP_DOWN = 1,
    STEP_TEN_UP = 2,
    STEP_TEN_DOWN = 3,
    STEP_TO_MINIMUM = 6,
    STEP_TO_MAXIMUM = 7,
};
struct StepResult {
    bool changed = false;  // the text was replaced (the parent gets EN_VSCROLL)
    bool beep = false;     // the value was held at a bound or could not be stepped
};
// Steps the value of the field's text by the mask: texts, accounts and tree
// values count up or down at their end, dates step the day, month or year
// that the caret stands in, periods and weeks the period or the year, all
// other masks by the step of $W within its bounds. An empty field starts
// from defaultText (may be null or empty) or today, numbers from the
// minimum. The caret stays where it was.
StepResult editStep(const tagFORMATINFO& f, EditState& s, int code, const char* defaultText = nullptr);

// The field text of a value put into the field (before normalising): lists
// by their items, other types through ValueToStr. Returns 1, or the result
// of the conversion; text unchanged when it fails. Memo references are the
// widget's (their rich text is converted there).
int editTextFromValue(DWORD handle, int type, const void* value, std::string& text);

// The value of the field text. Option sets and choices give 0; a currency
// record (type 24) is the format's record for a real-currency mask, else a
// zero amount, and the result is the real-currency flag. textSize: buffer
// size of a text value.
int editValueFromText(DWORD handle, const std::string& text, int type, void* value, std::size_t textSize = 0);

// The window text of an option set (items whose bits are set, joined by
// ";") or a choice (its item) over the mask's list text. Result 1, or 0
// when the mask has no list text (empty text).
int listTextFromBits(const tagFORMATINFO& f, DWORD bits, std::string& text);
int listTextFromIndex(const tagFORMATINFO& f, LONG index, std::string& text);

}  // namespace qvx
