#pragma once
// The stock figures of an article (*ArtMenge) and the quantity masks of
// dialog fields. Stock figures lie within -10,000,000 to 10,000,000; the
// figures that cannot be negative (minimum, reorder level, reserved, on
// order, maximum) are set to 0 when out of range; the stock itself is held
// at the bounds.
#include <string>

#include "win/types.h"

struct tagWUXRECORD;

// Normalises the figures of a loaded *ArtMenge record in place (not stored)
// and computes the available quantity: stock - minimum - reserved + on
// order (0 when out of range); every figure's text with ArtMengeNKS
// decimals. Always 1.
LONG ArtCalcVerfuegbar(tagWUXRECORD* quantities);

namespace ktabf {

// The mask of a money field with the decimals, values from -9,999,999 to
// 9,999,999; decimals outside 0 to 4 give 0 decimals and *ok false.
std::string QuantityMask(int decimals, bool* ok = nullptr);

}  // namespace ktabf

// Gives the dialog item the quantity mask; 1 when the decimals lie in 0 to
// 4, else 0 (the mask then has no decimals).
LONG DlgItemSetNKS(HWND dialog, WORD item, int decimals);
