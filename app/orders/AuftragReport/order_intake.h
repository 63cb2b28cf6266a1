#pragma once
// The order intake book ("Auftragseingangsbuch"): the orders entered in a
// date range, a heading line per order and a line per tax rate, grouped by
// day or by calendar month, each group on pages of its own with its running
// totals and, above every page footer, the group's tax summary. The amounts
// are taken into the statistics currency; the form shows them in the chosen
// currency. The book writes nothing.
//
// An order is a document with the kind flag "Auftrag" and neither
// "Rechnung" nor "Lieferschein". An eleventh distinct tax key within one
// group fails the print: the summary could not show it.
#include <vector>

#include "AuftragReport/date_groups.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace auftragreport {

// Whether the document of that ABFDocType counts as an order of the book.
bool IsIntakeOrder(LONG type);

// 1 printed, 0 failure, 2 the form cannot be opened, 3 no order in the range.
int PrintOrderIntake(HWND mainWindow, const DateGroupSelection& selection);

}  // namespace auftragreport

// The command "Auftragseingangsbuch..." (its dialog "PrintAuftrEingang").
LONG AuftragseingangsbuchCommand(HWND mainWindow);
