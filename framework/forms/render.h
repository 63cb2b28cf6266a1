#pragma once
// Field rendering: the value of a field (fixed text, record value formatted
// by its display mask, system field, value computed by the calling module
// through the form-event procedure, memo), its measuring and placing at
// CurY and, in the printing pass, its records in the spool. Also the
// form-event calls.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/form.h"

namespace qvx {
class RecordDef;
}

namespace qvx::forms {

// A stretch of a memo's text from `start` (a byte offset) to the next
// stretch, drawn as its rich text says: the font style bits (FS_BOLD, ...),
// the face and size (empty and 0: the memo font's) and the colour (none:
// the field's).
struct StyledStretch {
    std::size_t start = 0;
    int style = 0;
    std::string face;
    int pointTenths = 0;
    std::optional<std::uint32_t> color;  // 0x00BBGGRR
    bool operator==(const StyledStretch&) const = default;
};

// The alignment (TF_CENTER, TF_RIGHT or 0) of a memo's paragraph that
// starts at the byte offset `start`.
struct ParagraphAlign {
    std::size_t start = 0;
    int align = 0;
    bool operator==(const ParagraphAlign&) const = default;
};

// The value of one field record of a block, prepared before the block is
// laid out. Memo values hold their plain text; a rich-text memo also the
// character formats and paragraph alignments of its text (none: the memo
// font alone, the field's alignment).
struct FieldValue {
    bool has = false;
    bool memo = false;
    std::string text;
    std::vector<StyledStretch> styles;
    std::vector<ParagraphAlign> aligns;
};

// The plain text of a rich-text memo, paragraphs ended by "\r\n", with the
// styled stretches and paragraph alignments of that text.
FieldValue RichMemoValue(std::string_view rtf);
using Values = std::vector<FieldValue>;

// What a text of the field is drawn with.
struct TextStyle {
    LogFont font;        // the field's font, style not applied
    int fontIndex = -1;  // 0-4 form font, else own
    int fontSize = 0;
    int style = 0;
    int flags = 0;
    Rgb color = 0;
    bool shorten = false;
    int sysRef = -1;
    bool escape = false;
};

struct TextMetrics {
    int lineHeight = 0;
    int baseline = 0;
};

// What the layout takes from one field record, the printer and the form
// fonts: the same for every record a block is printed with.
struct FieldPlan {
    std::size_t at = 0;    // where the field record starts in the block
    int x = 0, width = 0;  // the run-time box in printer pixels
    TextStyle style;       // text, data and system fields
    TextMetrics metrics;
    // A text placed whole on one line: no barcode, not spaced out, not
    // wrapped (a memo value aside).
    bool singleLine = false;
    std::string name;      // data and system fields: the field name, UTF-8
    std::string text;      // fixed text fields: the text, UTF-8
    // Where a record field sits in the record layout `def`, found on first use
    // (held, so that no other layout takes its address while the plan
    // lasts): the field, its element, and the value's bytes in the row.
    std::shared_ptr<const RecordDef> def;
    int index = -1, element = 0, fieldId = 0;
    std::size_t valueOffset = 0, valueSize = 0;
    std::optional<std::string> mask;  // the display mask last used and its parsed handle
    DWORD maskHandle = 0;
    // The layout's own mask of the field when `mask` was taken from it: a
    // record without masks of its own then gives the same mask again.
    const std::string* maskOf = nullptr;
    // The mask writes values as their plain text (FormatWritesPlainText),
    // texts cut to maskCut characters.
    bool plainMask = false;
    std::size_t maskCut = 0;
};

// The height and baseline of one line of a block's fixed part.
struct LinePlan {
    int height = 0;
    int baseline = 0;
};

// The lines of a block's fixed part when no value is a memo (bands.cpp).
struct FixedLines {
    std::vector<LinePlan> lines;
    int height = 0;  // at least the height measuring gives the fixed part
    // Every visible field is a text that cannot grow (no barcode) or a frame,
    // a line or a picture over lines: when each of those texts has a value,
    // measuring gives exactly `lines`.
    bool exact = false;
    std::vector<std::size_t> texts;  // the indices of those texts
    bool graphics = false;           // a visible frame, line or picture over lines
};

// One laid-out part of a line on one page.
struct Segment {
    int top = 0, bottom = 0, line = 0, baseline = 0;
    bool fits = true;   // the line ends on this page
    bool plain = true;  // no memo on the line
};

// The plans of one block.
struct FieldPlans {
    std::vector<FieldPlan> fields;  // one per field record, in order
    // Per line of the block (BlockLineCount) the visible fields on it, in order.
    std::vector<std::vector<std::size_t>> lineFields;
    // Per line whether one of those fields is a line condition (event 8):
    // most lines ask none.
    std::vector<bool> lineConditions;
    // Whether preparing the block's values fires a value event: a visible
    // field the calling module computes, a memo or system field 12.
    bool valueEvents = false;
    FieldRec field(std::uint8_t* block, std::size_t i) const { return FieldRec(block + fields[i].at); }
    std::optional<FixedLines> fixedLines;  // worked out on first use
    // The values of the block's last print, kept so that the next one
    // reuses their memory; `valuesInUse` while a print of the block holds them.
    Values values;
    std::vector<Segment> segments;  // and the memory of its segments
    bool valuesInUse = false;
    const FieldPlan* at(std::size_t i) const { return i < fields.size() ? &fields[i] : nullptr; }
    FieldPlan* at(std::size_t i) { return i < fields.size() ? &fields[i] : nullptr; }
};

// The plans of the block's field records in order. They are kept for the job
// and derived again when the block's records (their run-time words aside),
// the printer or the form fonts differ from what they were derived from: a
// form-event procedure, which is handed the field records, may change them,
// so the band engine asks again after the events of a block's values.
// nullptr for a job that keeps no plans (KeepPlans 0).
FieldPlans* BlockPlans(HFORM form, std::uint8_t* block);
// Whether the job keeps plans (BlockPlans gives them for every block).
bool KeepsPlans(HFORM form);
// Whether preparing the block's values fires a value event, as its plans
// would say (FieldPlans::valueEvents), read from its bytes as they are now.
bool FiresValueEvents(std::uint8_t* block);

// Events 2, 3, 4 through their gate: nothing without procedure, for block
// id -1 or while such an event runs already.
void FirePageEvent(HFORM form, unsigned long event, int blockId);
// Events 1, 5 and 7: the procedure's value for `value` (unchanged without
// procedure).
std::string FireValueEvent(HFORM form, unsigned long event, tagWUXRECORD* record, int fieldId,
                           const std::string& value, int blockId, FieldRec field, const char* text = nullptr);
// Event 8 for the line condition of a system field 13: 0 leaves the line out.
int FireLineCondition(HFORM form, tagWUXRECORD* record, int blockId, FieldRec field);
// Whether the field is a line condition (system field 13).
inline bool IsLineCondition(FieldRec f) { return f.kind() == kSystemField && f.get(open::FieldId) == 13; }

// The value of a field; false when it has none. isMemo tells a memo value.
bool GetFormFieldValue(HFORM form, FieldRec field, tagWUXRECORD* record, std::string& value, bool& isMemo,
                       int blockId, FieldPlan* plan = nullptr);
// One entry per field record of the block; `plans` as BlockPlans gives them.
void PrepareValues(HFORM form, std::uint8_t* block, Values& values, tagWUXRECORD* record, FieldPlans* plans);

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

// Lays one field out at CurY; true when it fits above ctx.bottom. `plan`
// (from BlockPlans) saves deriving the field's box and style.
bool RenderField(HFORM form, FieldRec field, const FieldValue& value, LineContext& ctx,
                 const FieldPlan* plan = nullptr);

// Whether the field may grow taller than one line (wrapping text, memo).
bool FieldCanGrow(FieldRec field);

}  // namespace qvx::forms
