#pragma once
// The combo box class "QVXCombo32": drop-down lists and drop-down combo
// boxes whose format text carries the item list with a 16-bit value per
// item ("$0$[nach Datum=0;nach Konto=1]"), the initial value and frame
// flags. Items are selected and read by value.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/control.h"

namespace qvx {

struct ComboItem {
    std::string text;
    WORD value = 0;
    // An entry withheld from the choice still names its value where a value
    // is shown, but the list neither offers it nor lets keys or typing
    // choose it.
    bool offered = true;
    bool operator==(const ComboItem&) const = default;
};

struct ComboFormat {
    std::optional<std::vector<ComboItem>> items;
    std::optional<LONG> initialValue;
    DWORD frameFlags = 0;  // 0x1000 "$BS", 0x2000 "$BG", 0x4000 "$B3"/"$BD"
    bool styleN = false;
    bool emptyIsZero = false;
    std::optional<std::string> text;
};

// Parses a combo format text; false for an unknown letter after "$".
bool ParseComboFormat(std::string_view text, ComboFormat& f);
// An item list "a;b=5;'c';d='x'": an item without value takes the previous
// value + 1 (the first 0); a value is decimal digits or a quoted character.
std::vector<ComboItem> ParseComboItems(std::string_view list);

// Private messages of combo boxes.
enum : UINT {
    CB_GETCOUNT_MSG = 0x0146,
    CB_GETCURSEL_MSG = 0x0147,
    CB_GETLBTEXT_MSG = 0x0148,
    CB_RESETCONTENT_MSG = 0x014B,
    CB_SETCURSEL_MSG = 0x014E,
    QM_COMBO_ITEMVALUE = 1295,
    QM_COMBO_INDEXOFVALUE = 1296,
    QM_COMBO_SETITEMVALUE = 1297,
    QM_COMBO_LISTMODE = 1322,
};

class ComboControl : public Control {
public:
    explicit ComboControl(const ControlCreate& create) : Control(create) {}
    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam) override;

    bool hasRecord() const { return hasRecord_; }
    bool editable() const { return (style() & CBS_TYPEMASK) == CBS_DROPDOWN; }
    const std::vector<ComboItem>& items() const { return items_; }
    int selection() const { return selection_; }
    // The user (or the program) chose item index (-1 none): the text of a
    // drop-down list follows.
    void select(int index);
    // The user chose item index: a free-text combo takes its text as typed.
    void choose(int index);
    // Text typed into the edit part of a drop-down combo.
    void typeText(const std::string& text);
    // The keys of a closed or open drop-down, as a user presses them: F2 as
    // keyF2; F4 and Alt+Down open the list; Up and Down choose the item before or after;
    // Return closes an open list with the item chosen, Escape with the item
    // chosen when it opened. Return, Tab and Escape of a closed list, and Tab
    // of an open one, go on to the grid that holds the box. True when taken.
    bool keyDown(UINT key, bool alt);
    // A character typed into a drop-down list: the next item whose text
    // begins with it, after the chosen one and round to the first.
    bool typeChar(char32_t c);
    bool dropped() const { return dropped_; }
    bool editModified() const { return editModified_; }
    void setEditModified(bool on) { editModified_ = on; }
    DWORD flags() const { return flags_; }
    LONG listMode() const { return listMode_; }
    bool emptyIsZero() const { return emptyIsZero_; }

    void addItem(const std::string& text, WORD value);
    // Withholds the entries of the value from the choice (see ComboItem);
    // false when there is none.
    bool withhold(WORD value);
    void clearItems();
    // Index of the item with the value: the selection when it has it, else
    // the last such item; -1 when none.
    int indexOfValue(WORD value) const;
    bool selectValue(LONG value);
    // The selected item's value; none when nothing is selected (0 with the
    // empty-is-zero flag).
    std::optional<LONG> selectedValue() const;
    // F2 without Shift: lists open their drop-down (the view's hook), free
    // text combos ask the parent for a look-up.
    void keyF2();
    std::function<void()> onDropDown;
    void focusIn();
    void focusOut();
    // Matches the text of a list-mode combo to the list (1292).
    void matchText();
    // Rows the drop-down shows (at most 10) and whether it scrolls.
    int dropDownRows(bool* scrolls = nullptr) const;

protected:
    bool create(const ControlCreate& create) override;

private:
    int apply(std::string_view text, bool creation);
    void fill(const std::vector<ComboItem>& items);
    // The offered entry nearest to from in the direction (+1 or -1), from
    // itself included; -1 when there is none.
    int offeredFrom(int from, int direction) const;

    bool hasRecord_ = false;
    LONG listMode_ = 1;
    bool emptyIsZero_ = false;
    DWORD flags_ = 0;
    std::vector<ComboItem> items_;
    int selection_ = -1;
    bool editModified_ = false;
    bool dropped_ = false;
    int droppedFrom_ = -1;
};

}  // namespace qvx

int ComboSetValue(HWND combo, int type, const void* value, int classCode);
// Text gets (type 12) take the buffer size; at most 19 characters.
int ComboGetValue(HWND combo, int type, void* value, int classCode, std::size_t textSize = 0);
