#pragma once
// Rewriting a data file written with another record layout into the
// current one: the fields of the stored description are matched to the
// current description's (by type, caption and position), every row is
// copied field by field into "<name>.~at", which then replaces the data
// file. On any failure the data file stays as it was and the temporary file
// is removed.
#include <optional>
#include <string>
#include <vector>

#include "old_files.h"

namespace btrv {

// Where each old field goes: the new field's row offset and the size entry
// (0 sizes agree, else the new size, negative when widened with its sign).
struct FieldMove {
    int target = -1;  // row offset in the new row, -1: not carried
    int size = 0;
};
std::vector<FieldMove> MatchFields(const LayoutDescription& old, const LayoutDescription& current,
                                   const std::string& table);
// Copies one old field's value into the new row as the size entry says.
void ConvertValue(const LayoutField& old, const FieldMove& move, const std::uint8_t* oldRow, std::uint8_t* newRow);

// Rewrites the file; `current` is the file state the open goes on with
// (its creation block is the current layout's). True on success.
bool BtrvConvertOldLayout(HWND window, FileState& current, const std::string& dataFile, LayoutDescription old,
                          const LayoutDescription& currentLayout, const std::string& table);

}  // namespace btrv
