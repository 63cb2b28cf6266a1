#pragma once
// The field map of a delimited text import: for every column of the file
// the field of the work record its text goes into, built from the column
// assignments against the fields of the target's record; and the fields a
// target offers for assignment.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "KtApi/ascii/import_definition.h"

struct tagWUXRECORD;

namespace ktapi {

struct AsciiFieldMap {
    std::uint32_t fieldId = 0;  // the record field (a vector's own id); 0: column not assigned
    std::uint8_t type = 0;      // field type of the record layer
    std::uint32_t rowOffset = 0;
    std::uint32_t byteSize = 0;  // a text's capacity with its terminating zero
    std::uint32_t element = 0;   // element of a vector, 0 for a plain field
    std::string name;            // at most 51 characters

    // The id the column's value is written by: the element's own id.
    std::uint32_t key() const { return fieldId + element; }
};

// One entry of the program field lists: a field, or one element of a vector
// of another type than text ("ArtVkPreis[2]", key = the vector's id + 1).
struct AsciiProgramField {
    std::uint32_t key = 0;
    std::string label;
};

// The fields of the record in record order, leaving out those the record
// marks as protected.
std::vector<AsciiProgramField> AsciiProgramFields(const tagWUXRECORD* record);

// One entry per assignment, in column order; a key of 0 or a key no field
// of the record holds gives an empty entry, so later columns keep their
// places.
std::vector<AsciiFieldMap> BuildAsciiFieldMap(const tagWUXRECORD* record,
                                              const std::vector<AsciiColumnAssignment>& columns);

// Stores a column's text through its entry into the record: trimmed,
// converted from code page 850 when dos is set (otherwise a text that is no
// valid UTF-8 is read as Windows-1252), then converted to the field's type.
// A text that does not fit a text field is cut and shortened(name) called.
void StoreAsciiColumn(tagWUXRECORD* record, const AsciiFieldMap& entry, std::string_view text, bool dos,
                      const std::function<void(const std::string& field)>& shortened);

// Copies the value a column assigns (one element of a vector) from source
// into target, records of one definition.
void CopyAsciiColumnField(tagWUXRECORD* target, const tagWUXRECORD* source, const AsciiFieldMap& entry);

}  // namespace ktapi
