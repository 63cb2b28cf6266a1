#pragma once
// The daily turnover list ("Tagesumsatzliste"): every posted document of a
// date range from TUBuch, one line per tax rate, in groups of a day or of a
// calendar month. Each group starts a page of its own with its date or
// month as title, its own running totals and tax summary. The amounts are
// taken into the statistics currency; the form shows them in the chosen
// currency. The list writes nothing.
#include "AuftragReport/date_groups.h"
#include "win/types.h"

namespace auftragreport {

// 1 printed, 0 failure, 2 the form cannot be opened, 3 no rows in the range.
int PrintTurnoverList(HWND mainWindow, const DateGroupSelection& selection);

}  // namespace auftragreport

// The command "Tagesumsatzliste..." (its dialog "TagesUmsatz").
LONG TUListeCommand(HWND mainWindow);
