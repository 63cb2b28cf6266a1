#include "KtMain2/todo_rules.h"

namespace ktmain2 {

namespace {

DWORD addMonths(const tagKDATE& date, LONG count)
{
    const long months = static_cast<long>(date.month) + count;
    tagKDATE target{};
    target.year = static_cast<WORD>(date.year + (months - 1) / 12);
    target.month = static_cast<BYTE>((months - 1) % 12 + 1);
    target.day = date.day;
    // DateToJulian rolls a day the month lacks into the next month; the
    // days it rolled over take it back to the target month's last day.
    DWORD julian = DateToJulian(&target);
    tagKDATE landed{};
    JulianToDate(&landed, julian);
    if (landed.month != target.month) julian -= landed.day;
    return julian;
}

}  // namespace

tagKDATE ToDoStep(const tagKDATE& date, LONG count, LONG unit)
{
    if (count < 1) count = 1;
    DWORD julian = 0;
    if (unit == kToDoMonths)
        julian = addMonths(date, count);
    else
        julian = DateToJulian(&date) + static_cast<DWORD>(unit == kToDoWeeks ? 7 * count : count);
    tagKDATE next{};
    JulianToDate(&next, julian);
    return next;
}

tagKDATE ToDoNextDateAfter(const tagKDATE& date, LONG count, LONG unit, const tagKDATE& today)
{
    const DWORD limit = DateToJulian(&today);
    // An entry without a date starts from today.
    tagKDATE next = date.year == 0 ? today : date;
    while (DateToJulian(&next) <= limit) next = ToDoStep(next, count, unit);
    return next;
}

ToDoDone ToDoMarkedDone(LONG howOften, const tagKDATE& date, LONG count, LONG unit, const tagKDATE& today)
{
    ToDoDone done;
    if (howOften == kToDoOnce || howOften == kToDoProgramControlled)
        done.deactivate = true;
    else if (howOften == kToDoRegular)
        done.nextDate = ToDoNextDateAfter(date, count, unit, today);
    return done;
}

LONG ToDoNumberAfter(LONG highest)
{
    LONG next = highest < 0 ? 1 : highest + 1;
    if (next >= kToDoReservedFirst && next <= kToDoReservedLast) next = kToDoReservedLast + 1;
    return next;
}

}  // namespace ktmain2
