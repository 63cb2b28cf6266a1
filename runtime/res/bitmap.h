#pragma once
// Bitmap resources (RT_BITMAP, type 2) drawn in the source as rows of
// characters, each character a colour of the block's colour lines:
//   bitmap 502 {
//       colour . c0c0c0        one character, its colour as rrggbb
//       colour k 000000
//       row "..kk.."           the rows from the top, all of one width
//   }
// Compiled into a 24-bit BMP file; light grey (c0c0c0) is the colour the
// library shows as transparent.
#include <cstdint>
#include <vector>

#include "res/source.h"

namespace qvx {

constexpr std::uint16_t kResBitmap = 2;

std::vector<std::uint8_t> CompileBitmap(const Block& block, Diagnostics& diag);

}  // namespace qvx
