#pragma once
// Column assignments of a delimited text import and the import definition
// file (*.Def) that keeps them: one 80-byte record per column in column
// order, no header, numbers little-endian.
//
//   0  4  "IM2\0" ("IMP\0" is read as well)
//   4  4  column number from 0, plus 100 (99 or less: read as unassigned)
//   8  4  field key: field id, for a vector element id + element index; 0 none
//  12 16  zero
//  28 52  label, zero-terminated, at most 51 characters (Windows-1252)
//
// What a file holds is data: a key no field of the target has is treated
// as unassigned when the field map is built.
#include <cstdint>
#include <string>
#include <vector>

namespace ktapi {

struct AsciiColumnAssignment {
    std::uint32_t key = 0;  // 0: the column is not assigned
    std::string label;      // the field name as the field list shows it
};

inline constexpr std::size_t kImportDefinitionRecord = 80;
inline constexpr std::size_t kImportDefinitionLabel = 51;

// Writes one record per assignment; false when the file cannot be created
// or written (a file written only in part is not left behind).
bool WriteImportDefinition(const std::string& path, const std::vector<AsciiColumnAssignment>& columns);

// Reads the records up to the end of the file or the first record shorter
// than 80 bytes. False when the file cannot be opened or a record has
// another identifier; columns then holds what was read before.
bool ReadImportDefinition(const std::string& path, std::vector<AsciiColumnAssignment>& columns);

}  // namespace ktapi
