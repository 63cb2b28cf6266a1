/*
 * Holds the month calendar's state and rules, with day arithmetic done on Julian day numbers.
 * CalendarStartForEdit reads date and bounds from an edit field, CalendarModel::open takes them
 * over, and CalendarFinishForEdit writes the outcome back as text. In between, shown_ is the first
 * of the visible month and focus_ the chosen day; they move separately, except that moveFocus
 * pulls the month along. A day must lie within the bounds to get the focus through focusDay or
 * moveFocus.
 */
#include "controls/calendar.h"

#include "controls/edit_control.h"
#include "controls/format_table.h"

namespace qvx {

namespace {

// Year 0 marks the null date and is sorted out before DateIsValid is asked.
bool valid(const tagKDATE& d) { return d.year != 0 && DateIsValid(&d); }

tagKDATE fromJulian(long jd)
{
    tagKDATE d{};
    JulianToDate(&d, static_cast<DWORD>(jd));
    return d;
}

long julian(const tagKDATE& d) { return static_cast<long>(DateToJulian(&d)); }

tagKDATE firstOf(int year, int month) { return tagKDATE{1, static_cast<BYTE>(month), static_cast<WORD>(year)}; }

// Counts in months since year 0 and cuts the day to the target month's length. 31 January 2024
// plus 1 is 24289, so year 2024 and month 2, and the day becomes 29.
tagKDATE addMonths(const tagKDATE& d, int delta)
{
    int m = d.year * 12 + (d.month - 1) + delta;
    const int year = m / 12, month = m % 12 + 1;
    const int day = std::min<int>(d.day, DaysInMonth(year, month));
    return tagKDATE{static_cast<BYTE>(day), static_cast<BYTE>(month), static_cast<WORD>(year)};
}

}  // namespace

int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return days[month - 1] + (month == 2 && leap ? 1 : 0);
}

int WeekdayOf(const tagKDATE& d)
{
    return static_cast<int>(julian(d) % 7);  // day 0 of the count was a Monday
}

// An invalid bound means no limit on that side.
bool CalendarModel::open(const tagKDATE& fieldDate, const tagKDATE& lower, const tagKDATE& upper,
                         const tagKDATE& today)
{
    if (valid(lower) && valid(upper) && julian(lower) >= julian(upper)) return false;
    lower_ = lower;
    upper_ = upper;
    today_ = today;
    result_ = {};
    if (valid(fieldDate)) {
        shown_ = firstOf(fieldDate.year, fieldDate.month);
    } else {
        tagKDATE base = today_;
        if (valid(lower_) && julian(lower_) > julian(today_)) base = lower_;
        else if (valid(upper_) && julian(upper_) < julian(today_)) base = upper_;
        shown_ = firstOf(base.year, base.month);
    }
    // May be a null date: then no cell has the focus, and key looks for a starting day itself.
    focus_ = fieldDate;
    return true;
}

// A month starting on a Wednesday is preceded by 2 days, one starting on a Monday by 7. At most 7
// + 31 = 38 cells are needed, so the month fits into the 42.
tagKDATE CalendarModel::gridStart(const tagKDATE& monthFirst) const
{
    int k = (WeekdayOf(monthFirst) - firstWeekday() + 7) % 7;
    if (k == 0) k = 7;  // the previous month always shows at least one day
    return fromJulian(julian(monthFirst) - k);
}

tagKDATE CalendarModel::cell(int index) const
{
    return fromJulian(julian(gridStart(shown_)) + index);
}

int CalendarModel::focusCell() const
{
    if (!valid(focus_)) return -1;
    const long i = julian(focus_) - julian(gridStart(shown_));
    return i >= 0 && i < kCells ? static_cast<int>(i) : -1;
}

bool CalendarModel::inBounds(const tagKDATE& d) const
{
    if (!valid(d)) return false;
    if (valid(lower_) && julian(d) < julian(lower_)) return false;
    if (valid(upper_) && julian(d) > julian(upper_)) return false;
    return true;
}

// Tests all 42 cells, not just the month: a month outside the bounds can be shown when its grid
// has days of a neighbour inside them.
bool CalendarModel::gridReaches(const tagKDATE& monthFirst) const
{
    const long first = julian(gridStart(monthFirst)), last = first + kCells - 1;
    if (valid(lower_) && last < julian(lower_)) return false;
    if (valid(upper_) && first > julian(upper_)) return false;
    return true;
}

bool CalendarModel::moveMonth(int delta)
{
    const tagKDATE next = addMonths(shown_, delta);
    // Year 0 must be refused before gridReaches, which needs a real date to compute with.
    if (next.year < 1 || !gridReaches(next)) return false;
    shown_ = next;
    return true;
}

bool CalendarModel::focusDay(const tagKDATE& d)
{
    if (!inBounds(d)) return false;
    focus_ = d;
    return true;
}

// Both loops also end when moveMonth refuses a month, so they can't run on past the bounds.
bool CalendarModel::moveFocus(const tagKDATE& d)
{
    if (!inBounds(d)) return false;
    focus_ = d;
    // Leaving the shown month: the month follows as with the arrows.
    while (julian(d) < julian(shown_) && moveMonth(-1)) {
    }
    while (julian(d) >= julian(addMonths(shown_, 1)) && moveMonth(1)) {
    }
    return true;
}

bool CalendarModel::key(CalendarKey k)
{
    if (k == CalendarKey::Return) {
        takeFocus();
        return true;
    }
    // Without a focus the keys start from today, or from the first of the shown month when today
    // is out of bounds.
    tagKDATE base = valid(focus_) ? focus_ : (inBounds(today_) ? today_ : shown_);
    const long jd = julian(base);
    switch (k) {
    // The results of moveFocus are ignored: a key that would leave the bounds does nothing.
    case CalendarKey::Home: moveFocus(tagKDATE{1, base.month, base.year}); break;
    case CalendarKey::End:
        moveFocus(tagKDATE{static_cast<BYTE>(DaysInMonth(base.year, base.month)), base.month, base.year});
        break;
    case CalendarKey::Left: moveFocus(fromJulian(jd - 1)); break;
    case CalendarKey::Right: moveFocus(fromJulian(jd + 1)); break;
    case CalendarKey::Up: moveFocus(fromJulian(jd - 7)); break;
    case CalendarKey::Down: moveFocus(fromJulian(jd + 7)); break;
    case CalendarKey::PageUp: moveFocus(addMonths(base, -1)); break;
    case CalendarKey::PageDown: moveFocus(addMonths(base, 1)); break;
    default: break;
    }
    return false;
}

bool CalendarStartForEdit(HWND edit, CalendarStart& start)
{
    auto* e = ControlAs<EditControl>(edit);
    if (!e) return false;
    int lowerYear = 0, upperYear = 0;
    {
        FormatAccess f(e->format());
        if (!f) return false;
        // $W of a date mask holds years; the masks of the system give none.
        lowerYear = f->minimum / 100;
        upperYear = f->maximum / 100;
    }
    if (lowerYear <= 0) lowerYear = 1900;
    if (upperYear <= 0) upperYear = 2099;
    std::string text = e->text();
    if (text.empty() && e->defaultText()) text = *e->defaultText();
    tagKDATE d{};
    // An empty field opens on the current date. A text that can't be read gives the null date, so
    // the calendar opens without a focus and CalendarFinishForEdit can leave that text alone.
    if (text.empty() || !StrToDate(text.c_str(), &d)) {
        if (text.empty()) GetCurDate(&d);
        else d = {};
    }
    start.date = d;
    start.lower = tagKDATE{1, 1, static_cast<WORD>(lowerYear)};
    start.upper = tagKDATE{31, 12, static_cast<WORD>(upperYear)};
    return true;
}

void CalendarFinishForEdit(HWND edit, tagKDATE date, bool taken, const tagKDATE& result)
{
    auto* e = ControlAs<EditControl>(edit);
    if (!e) return;
    // Taking "none" yields an invalid result, so the field keeps its former date.
    if (taken && valid(result)) date = result;
    if (!valid(date)) return;  // an unreadable text stays as it was
    date = fromJulian(julian(date));
    char buffer[32];
    if (DateToStr(&date, buffer)) e->takeCalendarText(buffer);
}

}  // namespace qvx
