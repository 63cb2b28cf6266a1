#pragma once
// The month calendar of date fields without a window: which days the grid
// shows, what the keys and clicks do to the focus day and the shown month,
// and how the field's text goes in and comes back. The calendar popup of
// the screen side draws this state and feeds the user's actions in.
#include <optional>
#include <string>

#include "utils/date.h"
#include "win/types.h"

namespace qvx {

enum class CalendarKey { Return, Home, End, Left, Right, Up, Down, PageUp, PageDown };

class CalendarModel {
public:
    static constexpr int kCells = 42;

    // Refuses (false) when both bounds are valid and the lower one is not
    // below the upper one. A null or invalid field date opens on today's
    // month, moved into the bounds.
    bool open(const tagKDATE& fieldDate, const tagKDATE& lower, const tagKDATE& upper,
              const tagKDATE& today);

    const tagKDATE& shownMonth() const { return shown_; }  // the first of it
    const tagKDATE& focus() const { return focus_; }
    const tagKDATE& today() const { return today_; }
    int firstWeekday() const { return 0; }  // Monday
    tagKDATE cell(int index) const;
    int focusCell() const;  // -1 when the focus is not in the grid
    bool inBounds(const tagKDATE& d) const;
    bool todayEnabled() const { return inBounds(today_); }

    // Moves the shown month by delta months when the new month's grid still
    // reaches into the bounds; false when it stays.
    bool moveMonth(int delta);
    // A day clicked or dragged over: it becomes the focus (when in bounds).
    bool focusDay(const tagKDATE& d);
    // A key: true when the calendar closes with a result (Return).
    bool key(CalendarKey key);

    // Results: a day, today, or none (the null date).
    void takeFocus() { result_ = focus_; }
    void takeToday() { result_ = today_; }
    void takeNone() { result_ = tagKDATE{}; }
    const tagKDATE& result() const { return result_; }

private:
    tagKDATE gridStart(const tagKDATE& monthFirst) const;
    bool gridReaches(const tagKDATE& monthFirst) const;
    bool moveFocus(const tagKDATE& d);

    tagKDATE lower_{}, upper_{}, today_{}, shown_{}, focus_{}, result_{};
};

// Day count of a month.
int DaysInMonth(int year, int month);
// Monday-based weekday (0 Monday .. 6 Sunday) of a valid date.
int WeekdayOf(const tagKDATE& d);

// Opening a date field's calendar: the field's date (its text, else its
// default text, else today), the bounds from the mask's years (1900 and
// 2099 when the mask gives none). False when the field has no format.
struct CalendarStart {
    tagKDATE date{};
    tagKDATE lower{};
    tagKDATE upper{};
};
bool CalendarStartForEdit(HWND edit, CalendarStart& start);
// Closing it: a taken, non-null result replaces the date; the date goes
// back into the field in canonical form (also after a cancel).
void CalendarFinishForEdit(HWND edit, tagKDATE date, bool taken, const tagKDATE& result);

}  // namespace qvx
