#pragma once
// Field rendering: the value of a field (fixed text, record value formatted
// by its display mask, system field, value computed by the calling module
// through the form-event procedure, memo), its measuring and placing at
// CurY and, in the printing pass, its records in the spool. Also the
// form-event calls.
#include <string>
#include <vector>

#include "forms/form.h"

namespace qvx::forms {

// The value of one field record of a block, prepared before the block is
// laid out. Memo values hold their plain text (rich text converted).
struct FieldValue {
    bool has = false;
    bool memo = false;
    std::string text;
};
using Values = std::vector<FieldValue>;

// Events 2, 3, 4 through their gate: nothing without procedure, for block
// id -1 or while such an event runs already.
void FirePageEvent(HFORM form, unsigned long event, int blockId);
// Events 1, 5 and 7: the procedure's value for `value` (unchanged without
// procedure).
std::string FireValueEvent(HFORM form, unsigned long event, tagWUXRECORD* record, int fieldId,
                           const std::string& value, int blockId, FieldRec field, const char* text = nullptr);
// Event 8 for the line condition of a system field 13: 0 leaves the line out.
int FireLineCondition(HFORM form, tagWUXRECORD* record, int blockId, FieldRec field);

// The value of a field; false when it has none. isMemo tells a memo value.
bool GetFormFieldValue(HFORM form, FieldRec field, tagWUXRECORD* record, std::string& value, bool& isMemo,
                       int blockId);
// One entry per field record of the block.
void PrepareValues(HFORM form, std::uint8_t* block, Values& values, tagWUXRECORD* record);

// The sample value of a data type in a test print.
std::string SampleValue(int dataType);

// The font of a text field in printer pixels (style bits not applied).
LogFont FieldFont(HFORM form, FieldRec field);

// Where a line is laid out and what it shares.
struct LineContext {
    bool printing = false;
    int bottom = 0;
    int baseline = 0;    // measuring: grows to the line's largest; printing: the segment's
    bool plain = true;   // no memo was laid out on the line
    bool lineFits = true;  // printing: the segment ends the line on this page
    bool force = false;  // the line begins a page: a field that can never fit is placed (clipped)
    int blockId = 0;
};

// Lays one field out at CurY; true when it fits above ctx.bottom.
bool RenderField(HFORM form, FieldRec field, const FieldValue& value, LineContext& ctx);

// Whether the field may grow taller than one line (wrapping text, memo).
bool FieldCanGrow(FieldRec field);

}  // namespace qvx::forms
