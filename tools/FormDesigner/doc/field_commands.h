#pragma once
// The field definitions of a form: a block's fields (field objects of
// scope 0 in the band's list, unplaced until dragged onto the band), the
// form's global fields (scope 1) and the general fields of each band kind
// (scope 2). The frame's commands add, edit and delete a definition of the
// group selected in the field list; the property sheet that asks for the
// values is handed in.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "FormDesigner/doc/band_editor.h"

namespace qvx::designer {

// Groups of the field list (item data of its top-level items).
enum FieldListGroup : std::uint32_t { kGroupSystem = 0, kGroupBlock = 1, kGroupGlobal = 2, kGroupGeneral = 3 };

// What a definition holds. Data types: 0 "String", 1 "Nummer", 2
// "Währung", 3 "Datum", 4 "Zeit", 5 "Währung (EMU)".
struct FieldDefinition {
    std::uint32_t id = 0;
    std::string name;  // the display name (the record's trailing text)
    int type = 0;
    int digits = 0;    // before the decimal point
    int decimals = 0;
    bool operator==(const FieldDefinition&) const = default;
};
FieldDefinition DefinitionOf(const FormElement& field);
// The name of a data type (strings 63024 and on); empty outside 0 to 5.
std::string FieldTypeName(int type);

// Writes the definition into a field record: id, trailing text, type,
// digits and decimals; the field name is made from the scope ("Ownerdraw
// 7", "GlobOwnerdraw 7", "Pos2Ownerdraw 7" with the band kind).
void SetFieldDefinition(FormElement& field, const FieldDefinition& definition, int bandKind);

// The property sheet of a field definition: the values confirmed, or
// nullopt when cancelled. `group` is the group number (0 block, 1 global,
// 2 general).
using FieldSheet = std::function<std::optional<FieldDefinition>(const FieldDefinition& current, int group)>;

// The active band view as the commands need it.
struct ActiveBand {
    FormDoc* doc = nullptr;
    int kind = 0;               // 1 head, 2 position, 3 foot
    BandEditor* editor = nullptr;
    bool hasBlock() const { return doc && editor && kind >= kHead && kind <= kFoot && doc->GetBlockHeader(kind); }
};

// The field list's selected item: a group (groupData its own data) or a
// field (groupData its parent's data, id its own).
struct FieldItem {
    bool isGroup = false;
    std::uint32_t groupData = 0;
    std::uint32_t id = 0;
};

// Update rules: edit and delete need a field of a group other than the
// system fields, add needs such a group; all need a band with a block.
bool CanEditField(const std::optional<FieldItem>& item, const ActiveBand& band);
bool CanAddField(const std::optional<FieldItem>& item, const ActiveBand& band);

// "Feld&eigenschaften": the sheet on the group's definition of the id (for
// block fields the unplaced one first); confirmed values go to every field
// of the band with that id and scope, as one undo step. The definition as
// it is afterwards (for the list item), nullopt when nothing was changed.
std::optional<FieldDefinition> EditField(const FieldItem& item, ActiveBand band, const FieldSheet& sheet);
// "Feld &löschen": removes the definition and every field of the band with
// that id and scope (placed copies in other bands stay) as the undo step
// "Feld löschen". False when there was nothing to do it on.
bool DeleteField(const FieldItem& item, ActiveBand band);
// "Feld hi&nzufügen": a new definition with the next free id of the group,
// named "Neues Feld", "String", 10 digits, no decimals, as confirmed in the
// sheet; the undo step "Neues Feld" is kept also when cancelled. The new
// definition, nullopt when cancelled or impossible.
std::optional<FieldDefinition> AddField(const FieldItem& group, ActiveBand band, const FieldSheet& sheet);

}  // namespace qvx::designer
