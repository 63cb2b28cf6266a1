#pragma once
// The dialog that starts the open-item list ("OP-Liste"): kind, order,
// restriction to a collection procedure, the customer and supplier ranges
// with their groups, the dunning levels, the smallest rest and the date
// ("OP's älter als", for the key-date list "Stichtag"). The due-date
// analysis asks for its options (evaluation date, due choice, unit and
// three bucket limits) before every print; they stay for the dialog's run.
// "&Druck..." prints and leaves the dialog open; it only reads data.
#include "win/types.h"

namespace ktfibu {

// The sides the dialog offers: both (with a check box for each), customers
// only or suppliers only. 0 when neither is asked for, or when the company
// has no dunning levels (after a message); else 1.
int OpListDialog(HWND mainWindow, bool customers, bool suppliers);

}  // namespace ktfibu
