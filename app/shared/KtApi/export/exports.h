#pragma once
// The exports that the system module and the navigator call with their main
// window: the master-data export and the export of the books kept for the
// extended retention of tax audits.
#include "win/types.h"

// Runs the dialog "Daten Export"; 1, or 0 when the dialog cannot be opened.
LONG RunExport(HWND mainWindow);
// Runs the dialog "Daten für erweiterte Aufbewahrung exportieren" and
// returns its end code; 0 when the dialog cannot be opened.
LONG KtErweiterteAufbewahrung(HWND mainWindow);
