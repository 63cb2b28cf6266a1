#pragma once
// The system services table: the start-string catalogue with the rights
// check of the participant at the module's main window, the favourites of the
// logged-in participant and the to-do records (see host/services.h for the
// slots). Also the steps of the to-do services that need no window.
#include <cstdint>

#include "utils/date.h"
#include "win/types.h"

struct QVXSYSSERVICES;

namespace ktsys {

// The table LoadRights installs.
const QVXSYSSERVICES& SystemServices();

// The next date of a repeating to-do item: the interval count in days
// (unit 0), weeks (1) or months (2); a month step that lands past the end of
// the target month takes its last day; the day correction moves the result
// one day earlier.
tagKDATE NextToDoDate(const tagKDATE& date, long count, long unit, bool dayCorrection);

// The fields of the host's to-do item (slot 10) at their byte offsets.
struct ToDoItem {
    std::int32_t number = 0;         // offset 4
    double nextDate = 0;             // offset 16, OLE date (days since 30 December 1899)
    std::int32_t dayCorrection = 0;  // offset 24
    std::int32_t count = 0;          // offset 40
    std::int32_t unit = 0;           // offset 44
    std::int32_t kind = 0;           // offset 48: 0 once, 1 repeating
    std::int32_t active = 0;         // offset 60
};
ToDoItem ReadToDoItem(const void* item);
void WriteToDoActive(void* item, std::int32_t active);
tagKDATE OleToDate(double ole);

}  // namespace ktsys
