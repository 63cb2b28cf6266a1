#pragma once
// Choosing forms and blocks of a form library, the forms' own storage
// operations (new, change, copy, delete), the properties and the copy of a
// block, the renaming of a variant and the reorganisation of a library.
//
// The operations below read the library under its lock, make their one
// change in the tree and write the library whole (forms/library_file.h):
// one that fails or is refused leaves the file as it was. The dialogs
// (ChooseForm, ChooseBlocks, EditBlockProperties, CopyBlockWithProperties)
// run through the dialog engine and so work headless.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FormDesigner/doc/form_doc.h"
#include "FormDesigner/doc/frame.h"

namespace qvx::designer {

// --- Forms of a library ---

// A form's name, topic and number as its header holds them.
struct FormProperties {
    std::string name;
    std::string topic;
    int number = 0;
};

struct FormEntry {
    std::string storage;  // the form's storage name
    std::string topic;    // empty: no header or no topic
};
struct FormListing {
    bool opened = false;
    std::vector<FormEntry> forms;  // in the library's order
    // Proposed for a new form: above every number read, counted up once
    // for every element of the library (streams too).
    int nextNumber = 0;
};
FormListing ListForms(const std::string& library);

// The form's header ("FormHeader" first, then "FormHeader30"); nullopt
// when the form or both headers are missing.
std::optional<FormProperties> ReadFormProperties(const std::string& library, const std::string& form);

enum class FormChange { Done, Failed, NameTaken };
// A new form with only its header.
FormChange CreateForm(const std::string& library, const FormProperties& properties);
// Renames the form to the properties' name and writes its header anew (a
// current header keeps its further bytes; an older one is replaced).
FormChange ChangeForm(const std::string& library, const std::string& form, const FormProperties& properties);
// A copy of the form, with everything in it, under the properties' name.
FormChange CopyForm(const std::string& library, const std::string& form, const FormProperties& properties);
bool DeleteForm(const std::string& library, const std::string& form);

// "Formular auswählen": the forms of the library under their topics (flat
// without topics when `flat`); in maintenance mode also new, change, copy
// and delete. True with the chosen form's storage name after OK.
bool ChooseForm(HWND owner, const std::string& library, bool maintenance, bool flat, std::string& form);

// --- Blocks ---

// A block's storage name from its display name and back: umlauts as two
// letters, a space as "_", a point as "__"; in AL mode names are kept.
std::string EncodeStorageName(std::string_view display, bool al);
std::string DecodeStorageName(std::string_view storage, bool al);

struct BlockEntry {
    std::string name;  // the display name
    int band = 0;      // 1 head, 2 position, 3 foot
};
// The blocks of the form's base variant that have a readable header.
std::vector<BlockEntry> ListBlocks(const std::string& library, const std::string& form, bool al);

// "Blockauswahl": the chosen blocks of the form's base variant, in list
// order; false when cancelled.
bool ChooseBlocks(HWND owner, const std::string& library, const std::string& form, bool al,
                  std::vector<BlockEntry>& chosen);

// One more than the largest block id of the form's base variant; 1 when
// there is none or the library cannot be read.
int NextBlockId(const std::string& library, const std::string& form);

// A block of a variant of the document's form, in the global library or
// the document's, by its storage name.
struct BlockPlace {
    std::string variant;  // storage name ("Default" for the base variant)
    std::string block;    // storage name
    bool global = false;
};

// The block's header ("BlockHeader" first, then "BlockHeader30").
std::optional<forms::BlockHeader> ReadBlockHeaderAt(const std::string& library, const std::string& form,
                                                     const BlockPlace& place);

enum class BlockChange { Done, Failed, NameTaken };
// Renames the block to the header's name (when it differs) and writes the
// header as current header, keeping the field count.
BlockChange WriteBlockProperties(const std::string& library, const std::string& form, const BlockPlace& place,
                                 const forms::BlockHeader& header);
// A copy of the block in its variant under the header's name, with that
// header.
BlockChange CopyBlockAs(const std::string& library, const std::string& form, const BlockPlace& place,
                        const forms::BlockHeader& header);

// "Blockeigenschaften": name, band type and id of the block; read-only
// outside development mode. True with the header written (the new name is
// the block's storage name); a block loaded in the document is loaded anew.
bool EditBlockProperties(FormDoc& doc, HWND owner, const BlockPlace& place, bool development,
                         forms::BlockHeader* written = nullptr);
// "Block kopieren": the copy's name, band type and id (proposed: the next
// free id). True with the copy written; the caller fills its tree anew.
bool CopyBlockWithProperties(FormDoc& doc, HWND owner, const BlockPlace& place,
                             forms::BlockHeader* written = nullptr);

// --- Variant tree rules ---

// The variant tree's item data are the frame's (VariantItem, frame.h).
// Only a named variant's label may be edited.
bool CanEditVariantLabel(int itemData);
// The variant name as taken: cut to 30 characters.
std::string VariantLabel(std::string_view text);
// End of a variant label's edit with the text typed (empty: discarded).
// A name the group holds already (compared without regard to case, as the
// library does) is refused after the message, and the caller edits again;
// otherwise the variant is renamed in the library and `taken` holds the
// name (cut to 30 characters). Failed: the library kept the old name.
enum class LabelEdit { Discarded, Refused, Renamed, Failed };
LabelEdit RenameVariantLabel(FormDoc& doc, HWND owner, const std::vector<std::string>& groupNames,
                             const std::string& oldName, std::string_view text, bool global, std::string& taken);
// "Block einfügen": in global mode or development mode.
bool InsertBlockEnabled(bool globalMode, bool development);
// "Block löschen" on a block whose parent carries `variantData` (0: none or
// no variant) and whose group carries `groupData` (0: none): on blocks of a
// variant, but not of the base variant of the company-independent library.
bool DeleteBlockEnabled(int variantData, int groupData);

// --- Reorganisation ---

// Rebuilds the library: a backup beside it (".bak"), every top-level
// element copied into a new file (".tmp") with the progress window
// showing each and offering to cancel, and the new file put in place of
// the library only when every element was copied. The temporary file is
// always removed. False when nothing was replaced (busy, no library,
// cancelled, a failure).
bool ReorganiseLibrary(HWND owner, const std::string& library);
// While a reorganisation runs (the frame refuses to close).
bool ReorganisationRunning();

}  // namespace qvx::designer
