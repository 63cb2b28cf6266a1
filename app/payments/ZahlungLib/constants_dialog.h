#pragma once
// The payment constants dialog: the interim G/L account and the automatic
// proposal switch, the purpose-text patterns, the EDIFACT contact (Austria)
// and the three special characters of OCR-A code lines, on pages of one
// dialog; OK stores the constants row.
#include "win/types.h"

namespace zahlung {

// 0 when the dialog could not be built, else its result (nonzero for OK).
LONG PromptZvkKonst(HWND window);

}  // namespace zahlung
