#pragma once
// The choice of a special-depreciation type for an asset: the types that
// have rates for an acquisition year.
#include "win/types.h"

// Fills the type drop-down of the asset dialog's movements page with "keine
// SonderAfA" (0) and every type that has rates for the year; 1 when a type
// was added, 0 when none was or the tables cannot be read.
LONG FillComboSonder(HWND mainWindow, HWND page, LONG year);

namespace buchhaltmain {

// Whether the special-depreciation type is stored.
bool SpecialTypeExists(HWND mainWindow, LONG type);

}  // namespace buchhaltmain
