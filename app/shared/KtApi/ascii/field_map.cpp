/*
 * Resolves column assignments to places in a record and moves column texts through them.
 * AsciiProgramFields gives the keys that can be assigned, BuildAsciiFieldMap turns chosen keys
 * back into field, type and element, StoreAsciiColumn converts a text into that place, and
 * CopyAsciiColumnField carries the value on to another record. Both directions rest on the same
 * sum, key = field id + element index, so a change to one side must be made on the other.
 */
#include "KtApi/ascii/field_map.h"

#include <algorithm>
#include <vector>

#include "KtApi/ascii/ascii_line.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/record.h"
#include "wux/wux.h"

namespace ktapi {

namespace {

constexpr std::size_t kFieldName = 51;

// A field of another type than text with more than one element: offered
// element by element.
bool IsVector(const qvx::dict::FieldDef& field) { return !field.isText() && field.count > 1; }

// A buffer for one value of a type other than text (a memo: its pointer).
std::size_t ElementBytes(int type) { return std::max<std::size_t>(ValueGetSize(type), sizeof(void*)); }

}  // namespace

std::vector<AsciiProgramField> AsciiProgramFields(const tagWUXRECORD* record)
{
    std::vector<AsciiProgramField> fields;
    const qvx::RecordDef* def = qvx::RecordGetDef(record);
    if (!def) return fields;
    for (const qvx::dict::FieldDef& field : def->fields()) {
        // Protection is tested by the field's own id, so a protected vector disappears with all
        // its elements.
        if (qvx::RecordFieldProtected(record, field.id)) continue;
        if (!IsVector(field)) {
            fields.push_back({field.id, field.name});
            continue;
        }
        // Keys count from 0 and labels from 1: a vector with id 200 and count 3 gives the keys
        // 200, 201 and 202, labelled [1], [2] and [3].
        for (std::uint16_t i = 0; i < field.count; ++i)
            fields.push_back({static_cast<std::uint32_t>(field.id + i), field.name + "[" + std::to_string(i + 1) + "]"});
    }
    return fields;
}

std::vector<AsciiFieldMap> BuildAsciiFieldMap(const tagWUXRECORD* record,
                                              const std::vector<AsciiColumnAssignment>& columns)
{
    // Every column starts with an empty entry. One that stays unresolved keeps fieldId 0, which
    // StoreAsciiColumn and CopyAsciiColumnField take as nothing to do.
    std::vector<AsciiFieldMap> map(columns.size());
    const qvx::RecordDef* def = qvx::RecordGetDef(record);
    if (!def) return map;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const std::uint32_t key = columns[k].key;
        if (key == 0) continue;
        for (const qvx::dict::FieldDef& field : def->fields()) {
            // For a text, count is its capacity rather than a number of elements, so a text
            // matches by its exact id only. Other types own the ids from id to id + count - 1:
            // with id 200 and count 3, key 201 matches as element 1 and its rowOffset lies one
            // value size behind the field's start.
            const bool holds = field.id == key || (!field.isText() && field.id <= key && field.id + field.count > key);
            if (!holds) continue;
            AsciiFieldMap& entry = map[k];
            entry.fieldId = field.id;
            entry.type = static_cast<std::uint8_t>(field.type);
            entry.element = key - field.id;
            entry.rowOffset = field.offset + entry.element * ValueGetSize(field.type);
            entry.byteSize = field.isText() ? field.count : field.size;
            entry.name = field.name.substr(0, kFieldName);
            break;
        }
    }
    return map;
}

void StoreAsciiColumn(tagWUXRECORD* record, const AsciiFieldMap& entry, std::string_view text, bool dos,
                      const std::function<void(const std::string& field)>& shortened)
{
    if (entry.fieldId == 0) return;
    const std::string_view trimmed = TrimWhite(text);
    const std::string value = AsciiTextToUtf8(trimmed, dos);
    const auto id = static_cast<WORD>(entry.key());
    // byteSize includes the terminating zero, so a text of exactly that size is already too long:
    // with 9, eight bytes fit and nine are reported. The callback may be empty. For a text, key()
    // equals the field id, as its element is 0.
    if (entry.type == QVT_TEXT) {
        // The record layer cuts a longer text at a character boundary.
        if (value.size() >= entry.byteSize && shortened) shortened(entry.name);
        SetFieldValue(record, id, value.c_str());
        return;
    }
    // By element: a vector's own id would set all its elements.
    const auto field = static_cast<WORD>(entry.fieldId);
    const auto element = static_cast<int>(entry.element);
    if (entry.type == QVT_MEMO) {
        // A memo's value is a pointer to its text, so the address of that pointer is passed. value
        // must stay alive until the call returns.
        const char* memo = value.c_str();
        SetVectorFieldValue(record, field, element, &memo);
        return;
    }
    // A text that does not convert leaves the null value.
    std::vector<unsigned char> buffer(ElementBytes(entry.type), 0);
    StrToValue(value.c_str(), entry.type, buffer.data(), 0);
    SetVectorFieldValue(record, field, element, buffer.data());
}

void CopyAsciiColumnField(tagWUXRECORD* target, const tagWUXRECORD* source, const AsciiFieldMap& entry)
{
    const auto field = static_cast<WORD>(entry.fieldId);
    if (!field) return;
    if (entry.type == QVT_TEXT) {
        CopyField(target, field, source, field);
        return;
    }
    std::vector<unsigned char> buffer(ElementBytes(entry.type), 0);
    // Only the one element is copied, so elements no column assigns keep their values in the
    // target. If the source yields no value, the target's element stays untouched too.
    if (GetVectorFieldValue(source, field, static_cast<int>(entry.element), buffer.data()))
        SetVectorFieldValue(target, field, static_cast<int>(entry.element), buffer.data());
}

}  // namespace ktapi
