#pragma once
// What the daily turnover list and the order intake book share: a date
// range grouped by day or by calendar month, each group on pages of its
// own titled with its day or month, and the dialog that asks for the range,
// the grouping and the currency ("TagesUmsatz", "PrintAuftrEingang").
#include <optional>
#include <string>

#include "utils/date.h"
#include "win/types.h"

namespace auftragreport {

struct DateGroupSelection {
    std::optional<tagKDATE> from, to;  // none: open on that side
    bool monthly = false;              // "periodenweise"
    int currency = -1;                 // the chosen currency
};

// The title of the group of a date: "17. Dezember 2026" by day, "Dezember
// 2026" by month.
std::string DateGroupTitle(const tagKDATE& date, bool monthly);
bool SameDateGroup(const tagKDATE& a, const tagKDATE& b, bool monthly);
// Whether the range is empty because "von" lies after "bis".
bool ReversedRange(const DateGroupSelection& s);

// The posting currency of the fiscal year of the posting date, the
// currency the report dialogs offer first.
int PostingYearCurrency(HWND mainWindow);

// The end of the dialog: left (or not opened), "&Druck...", "&Grafik".
enum class DateGroupChoice { Leave = 0, Print = 1, Chart = 3002 };
// Runs the dialog (from 1.1.1990 to today, by day, the posting year's
// currency) and reads the selection.
DateGroupChoice AskDateGroups(HWND mainWindow, const char* dialog, DateGroupSelection* selection);

// The command of a dialog: print (printer 1, 0, 2 or 3) or show the chart
// (chart 1, 0 or 3) until the user leaves; the messages of the results
// (noData for 3); 1 when something was printed or shown.
LONG RunDateGroupCommand(HWND mainWindow, const char* dialog, UINT noData,
                         int (*printer)(HWND, const DateGroupSelection&),
                         int (*chart)(HWND, const DateGroupSelection&));

}  // namespace auftragreport
