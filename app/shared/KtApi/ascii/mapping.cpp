/*
 * Keeps the rows in which file columns meet program fields. reset fixes the number of rows and has
 * to come first, since the other methods work within that number and never add a row. showLine
 * changes only the imported texts, whereas assign, remove and apply change only label and key, so
 * another preview line can be shown without losing assignments. assignments and apply exchange the
 * rows with the form an import definition stores.
 */
#include "KtApi/ascii/mapping.h"

#include <algorithm>
#include <limits>

#include "KtApi/ascii/ascii_line.h"

namespace ktapi {

void AsciiMapping::reset(std::size_t columns) { rows_.assign(columns, {}); }

bool AsciiMapping::assign(std::size_t row, const AsciiProgramField& field)
{
    if (row >= rows_.size()) return false;
    // Duplicates are recognised by label, not key, and the row itself is included: assigning a row
    // the field it already holds gives false. A different, unused field replaces what the row
    // held.
    if (std::any_of(rows_.begin(), rows_.end(), [&](const AsciiMappingRow& r) { return r.label == field.label; }))
        return false;
    rows_[row].label = field.label;
    rows_[row].key = field.key;
    return true;
}

void AsciiMapping::remove(std::size_t row)
{
    if (row >= rows_.size()) return;
    rows_[row].label.clear();
    rows_[row].key = 0;
}

void AsciiMapping::showLine(const std::string& line, char separator, char qualifier)
{
    for (AsciiMappingRow& row : rows_) row.imported.clear();
    // The splitter works on a copy, so the caller's line stays unchanged. It is given no practical
    // column limit; columns beyond the rows are dropped in the callback.
    std::string buffer = line;
    SplitAsciiLine(buffer, separator, qualifier, std::numeric_limits<std::size_t>::max(),
                   [&](std::size_t k, std::string_view text) {
                       if (k < rows_.size()) rows_[k].imported.assign(text);
                   });
}

std::vector<AsciiColumnAssignment> AsciiMapping::assignments() const
{
    std::vector<AsciiColumnAssignment> columns;
    for (const AsciiMappingRow& row : rows_) columns.push_back({row.key, row.label});
    return columns;
}

void AsciiMapping::apply(const std::vector<AsciiColumnAssignment>& columns)
{
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        // With three rows and two assignments, the third row is cleared. A key of 0 also blanks
        // the label, so that a row never shows a field it does not assign.
        rows_[k].key = k < columns.size() ? columns[k].key : 0;
        rows_[k].label = k < columns.size() && columns[k].key ? columns[k].label : "";
    }
}

std::string AsciiMapping::rowText(std::size_t row) const
{
    if (row >= rows_.size()) return "";
    return std::to_string(row + 1) + "\t" + rows_[row].imported + "\t" + rows_[row].label;
}

std::size_t AsciiColumnCount(const std::vector<std::string>& lines, char separator, char qualifier)
{
    std::size_t columns = 0;
    // Lines may differ in length: preview lines of 3, 5 and 4 columns give 5, and no lines give 0.
    for (const std::string& line : lines) columns = std::max(columns, AsciiPreview(line, separator, qualifier).columns);
    return columns;
}

}  // namespace ktapi
