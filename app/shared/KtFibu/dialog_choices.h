#pragma once
// Choice boxes of the ledger's dialogs filled from their record field.
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

// Fills the choice box `field` of the dialog (or page) with the entries of
// the field's mask ("$[a;b]"), each with its index as its value. Nothing
// when the mask has no entries.
void FillChoiceList(HWND dialog, const tagWUXRECORD* record, WORD field);

}  // namespace ktfibu
