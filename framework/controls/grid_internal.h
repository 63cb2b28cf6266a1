#pragma once
// Small helpers shared by the grid's source files.
#include <cstdint>
#include <cstring>
#include <string>

#include "controls/grid_types.h"
#include "utils/values.h"

namespace qvx::grid {

// Offsets in the part of a record after its user bytes.
inline constexpr std::size_t TAIL_ITEMDATA = 0;  // 32-bit item data
inline constexpr std::size_t TAIL_EXTRA = 4;     // 8-bit signed extra lines
inline constexpr std::size_t TAIL_STYLE = 5;     // 16-bit row style
inline constexpr std::size_t TAIL_STATES = 7;    // one state byte per field

inline DWORD readDword(const BYTE* p)
{
    DWORD v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void writeDword(BYTE* p, DWORD v) { std::memcpy(p, &v, sizeof v); }
inline WORD readWord(const BYTE* p)
{
    WORD v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void writeWord(BYTE* p, WORD v) { std::memcpy(p, &v, sizeof v); }

inline int typeOf(const TableFieldInfo& f) { return static_cast<int>(f.type & 0xFFFF); }
// Element count 2 or more and not text: the elements live in the first record.
inline bool isArray(const TableFieldInfo& f) { return f.elements >= 2 && typeOf(f) != QVT_TEXT; }

}  // namespace qvx::grid
