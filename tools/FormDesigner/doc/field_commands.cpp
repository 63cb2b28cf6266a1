/*
 * Turns field records into editable definitions and back, and runs the add, edit and delete
 * commands on them. An item's group data picks the list that holds its definition: the band's own
 * elements for block fields, the document's global lists for the others. Each command checks its
 * item and band first and pushes an undo step before it changes a list or record; add and edit
 * then write through SetFieldDefinition. A record's scope byte ties it to its group, so it has to
 * equal the group number.
 */
#include "FormDesigner/doc/field_commands.h"

#include <algorithm>
#include <cstring>

#include "ids/FormDesigner.h"
#include "utils/codepage.h"

namespace qvx::designer {
namespace ids = ::ids::FormDesigner;
namespace open = forms::open;
namespace {

// Bytes of a field record after its words.
constexpr std::size_t kFieldType = 200, kFieldDigits = 201, kFieldDecimals = 202;
constexpr std::size_t kFieldNameSize = 48;
constexpr int kNewFieldDigits = 10;

// The size check guards the scope byte, so matches calls this before scopeOf indexes the record.
bool isField(const FormElement& e) { return e.kind() == forms::kDataField && e.record.size() > rec::FieldScope; }
int scopeOf(const FormElement& e) { return e.record[rec::FieldScope]; }
bool matches(const FormElement& e, std::uint32_t id, int scope)
{
    return isField(e) && e.get(open::FieldId) == id && scopeOf(e) == scope;
}

// The group number of a field list group (0 block, 1 global, 2 general).
int groupNumber(std::uint32_t groupData) { return static_cast<int>(groupData) - 1; }

// Where the definitions of a group live; null for any other group.
std::vector<FormElement>* definitions(int group, const ActiveBand& band)
{
    // The system group's data 0 becomes group -1 and ends at null. Case 2 needs a band kind of 1
    // to 3, which hasBlock ensures; kind 2 uses slot 1.
    switch (group) {
    case 0: return &band.editor->elements();
    case 1: return &band.doc->formGlobals;
    case 2: return &band.doc->bandGlobals[static_cast<std::size_t>(band.kind - 1)];
    default: return nullptr;
    }
}

// For a block field the unplaced object wins and the first placed one is the fallback. The global
// lists give their first field with the id.
FormElement* findDefinition(int group, std::uint32_t id, const ActiveBand& band)
{
    std::vector<FormElement>* list = definitions(group, band);
    if (!list) return nullptr;
    FormElement* placed = nullptr;
    for (FormElement& e : *list) {
        if (!isField(e) || e.get(open::FieldId) != id) continue;
        if (group != 0) return &e;
        // The band's list can also hold fields of the other scopes, whose ids are counted
        // separately, so the id alone does not identify a block field.
        if (scopeOf(e) != 0) continue;
        if (!IsPlaced(e)) return &e;  // a block field's definition is its unplaced object
        if (!placed) placed = &e;
    }
    return placed;
}

FormElement NewFieldObject(int scope)
{
    FormElement e;
    e.record.assign(forms::kOpenRecordSize, 0);
    e.set(open::RecordSize, forms::kOpenRecordSize);
    e.set(open::Kind, forms::kDataField);
    e.set(open::Width, 300);
    e.set(open::LineCount, 1);
    e.set(open::Visible, 0);
    e.record[rec::FieldScope] = static_cast<std::uint8_t>(scope);
    return e;
}

}  // namespace

// The record must reach past byte 202, as type, digits and decimals are indexed directly. The name
// ends at the first zero, or with the extra bytes if there is none.
FieldDefinition DefinitionOf(const FormElement& field)
{
    FieldDefinition d;
    d.id = field.get(open::FieldId);
    const std::string extra = field.extraBytes();
    d.name = cp1252ToUtf8(extra.substr(0, extra.find('\0')));
    d.type = field.record[kFieldType];
    d.digits = field.record[kFieldDigits];
    d.decimals = field.record[kFieldDecimals];
    return d;
}

std::string FieldTypeName(int type)
{
    return type >= 0 && type <= 5 ? DesignerString(ids::sDatentyp0 + static_cast<unsigned>(type)) : std::string();
}

void SetFieldDefinition(FormElement& field, const FieldDefinition& d, int bandKind)
{
    field.set(open::FieldId, d.id);
    std::string name;
    // The scope is read from the record, so its scope byte has to be set before this call, as
    // NewFieldObject does.
    switch (scopeOf(field)) {
    case 1: name = "GlobOwnerdraw " + std::to_string(d.id); break;
    case 2: name = "Pos" + std::to_string(bandKind) + "Ownerdraw " + std::to_string(d.id); break;
    default: name = "Ownerdraw " + std::to_string(d.id); break;
    }
    char* stored = reinterpret_cast<char*>(field.record.data() + open::FieldName);
    // Clearing all 48 bytes removes the rest of a longer old name, and copying at most 47 keeps a
    // closing zero.
    std::memset(stored, 0, kFieldNameSize);
    std::memcpy(stored, name.data(), std::min(name.size(), kFieldNameSize - 1));
    // The library holds texts in the print runtime's code page.
    const std::string text = utf8ToCp1252(d.name);
    field.setExtraBytes(text + std::string(1, '\0'));
    // setExtraBytes counted the closing zero, so this has to come after it: "Neues Feld" takes 11
    // extra bytes but gets the length 10.
    field.set(open::ExtraLength, static_cast<std::uint32_t>(text.size()));
    // Type, digits and decimals take one byte each, so they have to lie within 0 to 255.
    field.record[kFieldType] = static_cast<std::uint8_t>(d.type);
    field.record[kFieldDigits] = static_cast<std::uint8_t>(d.digits);
    field.record[kFieldDecimals] = static_cast<std::uint8_t>(d.decimals);
}

bool CanEditField(const std::optional<FieldItem>& item, const ActiveBand& band)
{
    return item && !item->isGroup && item->groupData != kGroupSystem && band.hasBlock();
}

bool CanAddField(const std::optional<FieldItem>& item, const ActiveBand& band)
{
    return item && item->isGroup && item->groupData != kGroupSystem && band.hasBlock();
}

std::optional<FieldDefinition> EditField(const FieldItem& item, ActiveBand band, const FieldSheet& sheet)
{
    if (item.isGroup || !band.hasBlock() || !sheet) return std::nullopt;
    const int group = groupNumber(item.groupData);
    FormElement* definition = findDefinition(group, item.id, band);
    if (!definition) return std::nullopt;
    // Kept as a copy because the sheet may return a new id, while the loop below still has to find
    // the band's fields by the old one.
    const FieldDefinition old = DefinitionOf(*definition);
    const std::optional<FieldDefinition> confirmed = sheet(old, group);
    if (!confirmed) return std::nullopt;
    // Pushed after the sheet, so a cancelled edit leaves no undo step, but before the first record
    // changes.
    band.editor->PushUndo(ids::sUndoEigenschaften);
    // Every field of the band with the old id and this scope follows, then
    // the definition itself (a global one lives outside the band).
    for (FormElement& e : band.editor->elements())
        if (&e != definition && matches(e, old.id, group)) SetFieldDefinition(e, *confirmed, band.kind);
    SetFieldDefinition(*definition, *confirmed, band.kind);
    band.editor->ElementsChanged();
    band.doc->SetModifiedFlag();
    // Read back from the record, so the caller gets the values as they were stored.
    return DefinitionOf(*definition);
}

bool DeleteField(const FieldItem& item, ActiveBand band)
{
    if (item.isGroup || !band.hasBlock()) return false;
    const int group = groupNumber(item.groupData);
    band.editor->PushUndo(ids::sUndoFeldLoeschen);
    std::vector<FormElement>& list = band.editor->elements();
    for (FormElement& e : list)
        if (matches(e, item.id, group)) e.selected = false;
    std::erase_if(list, [&](const FormElement& e) { return matches(e, item.id, group); });
    // A block field's definition was in the band's list and is already gone; global and general
    // ones live in the document's lists.
    if (group == 1 || group == 2) {
        std::vector<FormElement>* globals = definitions(group, band);
        std::erase_if(*globals, [&](const FormElement& e) { return matches(e, item.id, group); });
    }
    band.editor->ElementsChanged();
    band.doc->SetModifiedFlag();
    return true;
}

std::optional<FieldDefinition> AddField(const FieldItem& groupItem, ActiveBand band, const FieldSheet& sheet)
{
    const int group = groupNumber(groupItem.groupData);
    // The range check on the group also keeps definitions from returning null below.
    if (!groupItem.isGroup || group < 0 || group > 2 || !band.hasBlock() || !sheet) return std::nullopt;
    band.editor->PushUndo(ids::sNeuesFeld);
    std::vector<FormElement>& list = *definitions(group, band);
    // The new id is one above the highest in the group, so gaps stay: ids 1, 2 and 5 give 6, and
    // an empty group starts at 1.
    std::uint32_t highest = 0;
    for (const FormElement& e : list)
        if (isField(e) && scopeOf(e) == group) highest = std::max(highest, e.get(open::FieldId));

    FormElement field = NewFieldObject(group);
    SetFieldDefinition(field, {highest + 1, DesignerString(ids::sNeuesFeld), 0, kNewFieldDigits, 0}, band.kind);
    const std::optional<FieldDefinition> confirmed = sheet(DefinitionOf(field), group);
    if (!confirmed) return std::nullopt;
    SetFieldDefinition(field, *confirmed, band.kind);
    list.push_back(std::move(field));
    // Only a block field enters the band's own element list; the other groups leave that list as
    // it was.
    if (group == 0) band.editor->ElementsChanged();
    band.doc->SetModifiedFlag();
    return confirmed;
}

}  // namespace qvx::designer
