#pragma once
// The key descriptions of one kind as the from-to selection tables of the
// document and purchasing selections offer them (customer and supplier
// groups).
#include "win/types.h"

struct tagWUXRECORD;

// Gives the column `item` of the dialog's from-to table the key
// descriptions of the kind as its choices ("5 Großhandel") and presets the
// from row (0) to the kind's lowest number and the to row (1) to its highest
// number up to 100. The record (or null) is an open *sSchlbez record to read
// through. Leaves the table as it was when it has no such column, the table
// cannot be read or the kind has no entries. Always 1.
LONG InitSelComboSchlbez(HWND mainWindow, HWND dialog, tagWUXRECORD* record, WORD item, LONG kind);
