#pragma once
// Choice boxes of the ledger's dialogs filled from their record field.
#include <string>

#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

// Fills the choice box `field` of the dialog (or page) with the entries of
// the field's mask ("$[a;b]"), each with its index as its value. Nothing
// when the mask has no entries.
void FillChoiceList(HWND dialog, const tagWUXRECORD* record, WORD field);
// The same from a mask of the module's texts.
void FillChoiceList(HWND dialog, WORD field, const std::string& mask);

// The upper end of a group range whose list is empty.
inline constexpr LONG kAnyGroup = 0x7FFFFFFF;

// The value of a list's chosen entry; fallback when none is chosen.
LONG ChosenData(HWND dialog, WORD item, LONG fallback);

// A from/to pair of lists starts at the first and the last entry.
void SelectWholeRange(HWND dialog, WORD from, WORD to);

}  // namespace ktfibu
