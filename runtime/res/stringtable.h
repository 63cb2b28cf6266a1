#pragma once
// String tables (RT_STRING): the strings of a library by 16-bit id, stored
// in blocks of 16. Block n (resource name n) holds the ids (n-1)*16 to
// (n-1)*16+15; each entry is a 16-bit byte count and that many Windows-1252
// bytes, without terminator. A count of 0 means the id has no string, so an
// empty text cannot be stored.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "res/source.h"

namespace qvx {

using StringBlock = std::array<std::string, 16>;  // UTF-8 texts

std::vector<std::uint8_t> WriteStringBlock(const StringBlock& block);
std::optional<StringBlock> ReadStringBlock(std::span<const std::uint8_t> data,
                                           std::string* error = nullptr);
// Resource name of the block that holds id, and the id's place in it.
inline std::uint16_t StringBlockName(std::uint16_t id) { return static_cast<std::uint16_t>(id / 16 + 1); }

// All "strings" blocks of a library: lines "<id> <text> [name=NAME]" (the
// name goes to the library's ids header, res/ids.h).
std::vector<CompiledResource> CompileStringTables(const SourceSet& sources, Diagnostics& diag);

}  // namespace qvx
