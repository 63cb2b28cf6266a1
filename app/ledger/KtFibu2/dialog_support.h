#pragma once
// Small helpers the dialogs of this module share: the product variant,
// item values and the choices of a drop-down list.
#include "utils/values.h"
#include "win/types.h"

namespace ktfibu2 {

// The compact product variants (5 and 7): twelve periods a year.
bool CompactVariant(HWND main);

// The value of an item (a number, check box, radio button or choice).
LONG ItemLong(HWND dialog, WORD item, int type = QVT_LONG);
void SetItemLong(HWND dialog, WORD item, LONG value, int type = QVT_LONG);
// The data word of the chosen entry of a list; 0 when none is chosen.
LONG ChosenData(HWND dialog, WORD item);

}  // namespace ktfibu2
