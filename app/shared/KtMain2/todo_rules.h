#pragma once
// The rules of the to-do list as plain functions: how a regular entry's
// date moves by its repeat rule, what marking an entry done changes, and
// which number a new entry gets. Nothing here reads or writes a record.
//
// A step adds N days, N weeks or N months; a month step that lands on a day
// the target month lacks takes that month's last day (31 January + 1 month
// = 28 or 29 February). Each step starts from the date the previous one
// gave, so 31 January moved twice by one month is 28 March.
#include <optional>

#include "utils/date.h"
#include "win/types.h"

namespace ktmain2 {

// ToDoWieOft: how often an entry comes back.
inline constexpr LONG kToDoOnce = 0;
inline constexpr LONG kToDoRegular = 1;
inline constexpr LONG kToDoDeactivated = 2;
inline constexpr LONG kToDoProgramControlled = 3;

// ToDoIntervall: the unit of a step.
inline constexpr LONG kToDoDays = 0;
inline constexpr LONG kToDoWeeks = 1;
inline constexpr LONG kToDoMonths = 2;

// Entries 998 and 999 belong to the payments module.
inline constexpr LONG kToDoReservedFirst = 998;
inline constexpr LONG kToDoReservedLast = 999;

// One step of count units from the date. A count below 1 counts as 1 and a
// unit other than weeks or months as days, so a damaged row still moves.
tagKDATE ToDoStep(const tagKDATE& date, LONG count, LONG unit);

// The first date after today reached from the date in whole steps; the date
// itself when it already lies after today.
tagKDATE ToDoNextDateAfter(const tagKDATE& date, LONG count, LONG unit, const tagKDATE& today);

// What marking an entry done changes: once and program-controlled entries
// become inactive, regular ones move to their next date after today,
// others (deactivated) stay as they are.
struct ToDoDone {
    bool deactivate = false;
    std::optional<tagKDATE> nextDate;
};
ToDoDone ToDoMarkedDone(LONG howOften, const tagKDATE& date, LONG count, LONG unit, const tagKDATE& today);

// The number after the highest one taken, passing over the reserved ones.
LONG ToDoNumberAfter(LONG highest);

}  // namespace ktmain2
