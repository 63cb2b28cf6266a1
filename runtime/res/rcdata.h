#pragma once
// Raw data resources (RT_RCDATA, type 10) written as a sequence of values:
//   u8 / u16 / u32 <numbers...>   little-endian numbers
//   bytes <hex pairs...>          e.g. "bytes 52 49 46 46"
//   text "..."                    Windows-1252 bytes, no terminator
//   cstr "..."                    Windows-1252 bytes and a zero byte
#include <cstdint>
#include <vector>

#include "res/source.h"

namespace qvx {

std::vector<std::uint8_t> CompileRcData(const Block& block, Diagnostics& diag);

}  // namespace qvx
