#pragma once
// The column assignments of the mapping page of the delimited text
// importer, apart from the page that shows them: one row per column of the
// file with the text of the preview line shown and the program field
// assigned; a program field is assigned to one column at most.
#include <cstddef>
#include <string>
#include <vector>

#include "KtApi/ascii/field_map.h"
#include "KtApi/ascii/import_definition.h"

namespace ktapi {

struct AsciiMappingRow {
    std::string imported;  // the column's text in the preview line shown
    std::string label;     // the program field assigned, "" none
    std::uint32_t key = 0;
};

class AsciiMapping {
public:
    // One unassigned row per column.
    void reset(std::size_t columns);
    const std::vector<AsciiMappingRow>& rows() const { return rows_; }
    // The field into the row; false, nothing changed, when the field stands
    // in a row already or the row does not exist.
    bool assign(std::size_t row, const AsciiProgramField& field);
    void remove(std::size_t row);
    // The columns of the line into the rows' imported texts; rows beyond the
    // line's columns get the empty text.
    void showLine(const std::string& line, char separator, char qualifier);
    std::vector<AsciiColumnAssignment> assignments() const;
    // Row k takes the k-th assignment; rows beyond them are cleared.
    void apply(const std::vector<AsciiColumnAssignment>& columns);
    // The row as the mapping list shows it: number, imported text, field.
    std::string rowText(std::size_t row) const;

private:
    std::vector<AsciiMappingRow> rows_;
};

// The file's column count: the most columns of the preview lines.
std::size_t AsciiColumnCount(const std::vector<std::string>& lines, char separator, char qualifier);

}  // namespace ktapi
