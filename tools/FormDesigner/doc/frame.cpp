// The frame's state, the variant tree and the field list.
//
// Variant tree items (data): the form (0), the global library's group (1)
// and the company library's (2), the default variant "Originalformular"
// (3), a named variant (4), a block (5 + band kind). Images: form 10,
// groups 3 and 5, default variant 9, named variant 8, block 2 × band kind.
//
// Field list items: the groups carry their group number (system fields 0,
// block fields 1, global fields 2, general fields of the band kind 3), the
// fields their number or id. Images: a system field 2 when the band holds
// it, else 3; another field 0 when the band holds it placed, else 1.
#include "FormDesigner/doc/frame.h"

#include <algorithm>
#include <cstring>

#include "FormDesigner/doc/field_commands.h"
#include "KtUtils/form_designer.h"
#include "forms/library_file.h"
#include "ids/FormDesigner.h"
#include "utils/codepage.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"

namespace qvx::designer {
namespace ids = ::ids::FormDesigner;
using forms::open::FieldId;

namespace {

constexpr int kProgramScope = 1;  // the program's settings lie below the suite's key
constexpr unsigned kSystemFieldCount = 18;
// Listed among the system fields but stored as a picture element with its logo word set, so
// DropField and markFieldUsage treat this number apart.
constexpr std::uint32_t kLogoField = 11;

// The settings in the order they are read and written.
struct SettingEntry {
    unsigned name;
    // A pointer to member lets reading and writing share one table: a new setting needs its member
    // in FrameSettings and one row here.
    int FrameSettings::*value;
};
constexpr SettingEntry kSettings[] = {
    {ids::sSetProto, &FrameSettings::proto},          {ids::sSetZoom, &FrameSettings::zoom},
    {ids::sSetGrid, &FrameSettings::grid},            {ids::sSetGridX, &FrameSettings::gridX},
    {ids::sSetSnapToGrid, &FrameSettings::snapToGrid}, {ids::sSetXGrid, &FrameSettings::xGrid},
    {ids::sSetYGrid, &FrameSettings::yGrid},          {ids::sSetBlockSync, &FrameSettings::blockSync},
    {ids::sSetLineGrid, &FrameSettings::lineGrid},    {ids::sSetTextBackground, &FrameSettings::textBackground},
    {ids::sSetSaveAlways, &FrameSettings::saveAlways}, {ids::sSetFastOpen, &FrameSettings::fastOpen},
    {ids::sSetInsertOriginal, &FrameSettings::insertOriginal},
};

// Which system fields each mode lists, by number.
constexpr bool kSystemFieldNormal[kSystemFieldCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 0};
// Lists 0 to 7, 12, 13, 16 and 17. The other table lists 0 to 11 and 14 to 16, so the logo field
// 11 is not offered in this mode. The position in the row is the field number, so entries must not
// be moved.
constexpr bool kSystemFieldAl[kSystemFieldCount] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1};

// Maps a tool's command id to what the band editors understand. The selection tool has no case of
// its own: it and any unknown id end in the default.
Tool toolOf(unsigned id)
{
    switch (id) {
    case ids::sToolRechteck: return Tool::Rectangle;
    case ids::sToolHLinie: return Tool::HorizontalLine;
    case ids::sToolVLinie: return Tool::VerticalLine;
    case ids::sToolBild: return Tool::Picture;
    case ids::sToolText: return Tool::Text;
    case ids::sToolBriefmarke: return Tool::Stamp;
    default: return Tool::Select;
    }
}

// 0 marks a field of the block itself, 1 a global field and 2 a general field of the band kind;
// markFieldUsage derives the same values from the group numbers.
std::uint8_t fieldScope(const FormElement& e) { return e.record[rec::FieldScope]; }
bool isDataField(const FormElement& e) { return e.kind() == forms::kDataField; }

// The definition's name as the field page shows and edits it; a field
// without one by the name in its record.
std::string fieldNameOf(const FormElement& e)
{
    if (std::string name = DefinitionOf(e).name; !name.empty()) return name;
    const char* p = reinterpret_cast<const char*>(e.record.data() + forms::open::FieldName);
    // The stored name may fill all 48 bytes without a terminator, so the length is bounded. The
    // record holds code page 1252, while the tree texts are UTF-8.
    return cp1252ToUtf8(std::string_view(p, strnlen(p, 48)));
}

// A new system field of that number with the values of a new element.
FormElement newSystemField(std::uint32_t number)
{
    // Built as a text to get its preset font and flag words, then turned into a system field by
    // overwriting the kind.
    FormElement e = NewElement(Tool::Text, 0, 0, 100);
    e.set(forms::open::Kind, forms::kSystemField);
    e.set(FieldId, number);
    return e;
}

}  // namespace

// Turns a stored band type into a usable band. Values outside kHead to kFoot read as the position
// band, so the result can serve as an editor number or, less one, as an index into bandGlobals.
int BandOfType(std::uint32_t bandType)
{
    return bandType >= kHead && bandType <= kFoot ? static_cast<int>(bandType) : kPosition;
}

FrameSettings ReadFrameSettings()
{
    FrameSettings s;
    for (const SettingEntry& entry : kSettings) {
        // Starts from the member's default, which stays in force when the registry has no value to
        // give.
        std::int32_t value = s.*entry.value;
        if (RegistryGetValue(nullptr, ktutils::kFormDesignerSettings, DesignerString(entry.name).c_str(), &value,
                             QVT_LONG, kProgramScope))
            s.*entry.value = value;
    }
    return s;
}

void WriteFrameSettings(const FrameSettings& s)
{
    for (const SettingEntry& entry : kSettings) {
        // Copied into a 32-bit variable because the registry call takes the address of a value of
        // that width.
        const std::int32_t value = s.*entry.value;
        RegistrySetValue(nullptr, ktutils::kFormDesignerSettings, DesignerString(entry.name).c_str(), &value,
                         QVT_LONG, kProgramScope);
    }
}

std::string ReadBarLayout()
{
    std::string layout;
    // The value name must stay the same as in WriteBarLayout, or a saved layout is no longer
    // found.
    RegistryGetString(nullptr, ktutils::kFormDesignerSettings, "Toolbar State", layout, kProgramScope);
    return layout;
}

void WriteBarLayout(const std::string& layout)
{
    RegistrySetValue(nullptr, ktutils::kFormDesignerSettings, "Toolbar State", layout.c_str(), QVT_TEXT,
                     kProgramScope);
}

// --- TreeItem ---

TreeItem* TreeItem::add(std::string itemText, int itemImage, std::uint32_t itemData)
{
    auto item = std::make_unique<TreeItem>();
    item->text = std::move(itemText);
    item->image = itemImage;
    item->data = itemData;
    item->parent = this;
    children.push_back(std::move(item));
    // The children are held by unique_ptr, so this pointer survives later additions and sorting.
    // It ends when the item is removed or the tree is cleared.
    return children.back().get();
}

// Looks at direct children only and compares the shown text exactly, including case; the first
// match wins.
TreeItem* TreeItem::childNamed(std::string_view name) const
{
    for (const auto& c : children)
        if (c->text == name) return c.get();
    return nullptr;
}

bool TreeItem::hasChildWithData(std::uint32_t value) const
{
    return std::any_of(children.begin(), children.end(), [value](const auto& c) { return c->data == value; });
}

// Destroys the child with everything below it. Callers drop their selection pointer first, since
// it would otherwise point at freed memory.
void TreeItem::remove(const TreeItem* child)
{
    std::erase_if(children, [child](const auto& c) { return c.get() == child; });
}

void TreeItem::sortByText()
{
    // Compares the bytes of the texts, not a language's alphabet: capitals come before small
    // letters and umlauts after both.
    std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) { return a->text < b->text; });
}

void TreeItem::sortByData()
{
    // Stability matters here: after sortByText, items with equal data keep their alphabetical
    // order, which gives blocks by band and by name within a band.
    std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) { return a->data < b->data; });
}

// --- Frame ---

Frame::Frame(FormDoc& doc, FrameWindow& window, FrameModes modes, std::string user)
    : doc_(doc), window_(window), modes_(modes), user_(std::move(user)), tool_(ids::sToolAuswahl)
{
}

void Frame::SelectTool(unsigned toolId)
{
    // Remembered as well as handed out, so that an editor set up later receives the current tool
    // through ApplySettings.
    tool_ = toolId;
    for (int band = kHead; band <= kFoot; ++band)
        if (BandEditor* e = window_.editor(band)) e->tool = toolOf(toolId);
}

void Frame::ApplySettings(BandEditor& editor) const
{
    editor.geometry.zoom = settings.zoom;
    editor.geometry.xGrid = settings.xGrid;
    editor.geometry.yGrid = settings.yGrid;
    editor.geometry.snap = settings.snapToGrid != 0;
    editor.drawSettings.textBackground = settings.textBackground != 0;
    editor.drawSettings.lineGrid = settings.lineGrid != 0;
    // The pairing is easy to mix up: grid switches the vertical lines, spaced by xGrid, and gridX
    // the horizontal ones, spaced by yGrid.
    editor.drawSettings.verticalGrid = settings.grid != 0;
    editor.drawSettings.horizontalGrid = settings.gridX != 0;
    editor.tool = toolOf(tool_);
    // Comes last because the layout depends on the zoom set above.
    editor.Layout();
}

void Frame::ApplySettingsToAll()
{
    for (int band = kHead; band <= kFoot; ++band)
        if (BandEditor* e = window_.editor(band)) ApplySettings(*e);
}

BandEditor* Frame::activeEditor() const
{
    const int band = window_.activeBand();
    // The range is tested first, so hasBlock and editor are asked only about real bands. Callers
    // must expect null when no block is open there.
    if (band < kHead || band > kFoot || !hasBlock(band)) return nullptr;
    return window_.editor(band);
}

// Only a cancelled question holds the caller back; any other answer lets it go on.
bool Frame::QuerySave() { return doc_.SaveIfModified(true) != IDCANCEL; }

// Block names are shown and used as they are stored; the display form of
// stored names is the block properties' (they encode and decode them).
std::string Frame::blockDisplayName(const std::string& storageName) const { return storageName; }
std::string Frame::blockStorageName(const std::string& displayName) const { return displayName; }

std::string Frame::VariantStorageName(const TreeItem& variant)
{
    // The default variant is shown under a translated label, so its tree text cannot be used to
    // find it in the library. The other variants are stored under the text shown.
    return variant.data == kDefaultVariant ? std::string(forms::element::Default) : variant.text;
}

// Looks exactly one level up, so it must be given a variant item; for a block item the parent is
// the variant and the answer would be false.
bool Frame::IsGlobalVariant(const TreeItem& variant) { return variant.parent && variant.parent->data == kGlobalGroup; }

// --- Variant tree ---

void Frame::FillVariantTree()
{
    // Both selections point into the trees, so they are reset together with them. The field list
    // is emptied too and stays so until FillFieldList runs again.
    fieldList.clear();
    selectedFieldItem = nullptr;
    variantTree.clear();
    selectedVariantItem = nullptr;
    TreeItem* root = variantTree.add(doc_.formName(), 10, kTreeRoot);
    const std::string& global = doc_.globalLibraryPath();
    if (doc_.globalMode() && !global.empty()) {
        // A library that cannot be read gets no group at all, whereas one that lacks this form
        // still gets a group with the default variant.
        if (auto library = forms::LibraryFile::readShared(global)) {
            TreeItem* group = root->add(DesignerString(ids::sGlobaleVarianten), 3, kGlobalGroup);
            if (const cfb::Node* form = forms::childStorage(*library, doc_.formName())) addVariants(*form, *group);
            else addVariants(cfb::Node{}, *group);
            group->expanded = true;
        }
    }
    const std::string& company = doc_.libraryPath();
    // In global mode the company path may be the global library itself; it is then skipped so that
    // the same variants do not appear twice. Outside global mode the global group was not added,
    // so equal paths do not matter.
    if (!company.empty() && !(doc_.globalMode() && company == global)) {
        if (auto library = forms::LibraryFile::readShared(company)) {
            TreeItem* group = root->add(DesignerString(ids::sFirmenVarianten), 5, kCompanyGroup);
            if (const cfb::Node* form = forms::childStorage(*library, doc_.formName())) addVariants(*form, *group);
            else addVariants(cfb::Node{}, *group);
            group->expanded = true;
        }
    }
    root->expanded = true;
    window_.fieldListChanged();
    window_.variantTreeChanged();
}

void Frame::addVariants(const cfb::Node& form, TreeItem& group) const
{
    // Tracks whether the library stores the default variant. If not, an empty one is added at the
    // end, so that each group offers a place to insert blocks.
    bool hasDefault = false;
    for (const cfb::Node& variant : form.children) {
        if (!variant.storage) continue;
        const bool isDefault = variant.name == forms::element::Default;
        hasDefault = hasDefault || isDefault;
        TreeItem* item = isDefault ? group.add(DesignerString(ids::sOriginalformular), 9, kDefaultVariant)
                                   : group.add(variant.name, 8, kNamedVariant);
        for (const cfb::Node& block : variant.children) {
            if (!block.storage) continue;
            const std::optional<forms::BlockHeader> header = ReadBlockHeader(block);
            // A storage without a readable block header is not a block and is left out of the
            // tree.
            if (!header) continue;
            const int band = static_cast<int>(header->bandType);
            // The band type is kept in both numbers: type 2 gives image 4 and data 7.
            // OpenSelectedBlock gets the band back by subtracting kBlockItem.
            item->add(modes_.al ? block.name : blockDisplayName(block.name), 2 * band, kBlockItem + header->bandType);
        }
        // The text sort must come before the data sort, which keeps its order within a band. In al
        // mode the blocks of one band stay in stored order.
        if (!modes_.al) item->sortByText();
        item->sortByData();
        item->expanded = true;
    }
    if (!hasDefault) group.add(DesignerString(ids::sOriginalformular), 9, kDefaultVariant);
}

void Frame::OpenSelectedBlock()
{
    const TreeItem* block = selectedVariantItem;
    // Block items have the highest data values, so this one comparison rejects the root, groups
    // and variants alike.
    if (!block || block->data < kBlockItem || !block->parent) return;
    const TreeItem& variant = *block->parent;
    if (QuerySave())
        doc_.LoadBlock(VariantStorageName(variant), blockStorageName(block->text),
                       BandOfType(block->data - kBlockItem), IsGlobalVariant(variant));
    // Runs after a cancelled save question as well; the caption then still describes the block
    // that stayed open.
    UpdateCaption();
}

void Frame::InsertVariant()
{
    TreeItem* group = selectedVariantItem;
    if (!group || (group->data != kGlobalGroup && group->data != kCompanyGroup)) return;
    const std::string base = DesignerString(ids::sNeueVariante);
    std::string name = base;
    // Counts up from 2 until the name is free in this group: with the base name and "(2)" taken,
    // the result ends in "(3)". Names in the other library's group do not count.
    for (int n = 2; group->childNamed(name); ++n) name = base + " (" + std::to_string(n) + ")";
    TreeItem* item = group->add(name, 8, kNamedVariant);
    doc_.CreateVariant(name, group->data == kGlobalGroup);
    selectedVariantItem = item;
    window_.variantTreeChanged();
    // Started after the window has heard of the new item, since the label can only be edited once
    // the item is on display.
    window_.editLabel(item);
}

bool Frame::CanDeleteVariant() const
{
    // The default variant does not qualify, in either library; its blocks can be deleted one by
    // one instead, within the limits of DeleteSelectedBlock.
    return selectedVariantItem && selectedVariantItem->data == kNamedVariant && selectedVariantItem->parent;
}

void Frame::DeleteSelectedVariant()
{
    if (!CanDeleteVariant()) return;
    TreeItem* variant = selectedVariantItem;
    if (DesignerMessage(window_.messageOwner(), ids::sWarnung, MB_YESNOCANCEL | MB_ICONQUESTION,
                        ids::sVarianteLoeschenFrage, variant->text.c_str()) != IDYES)
        return;
    // Reads the name and the library from the item, so it has to come before the item is removed
    // below.
    doc_.DeleteVariant(variant->text, IsGlobalVariant(*variant));
    // Cleared before the removal frees the item; the local pointer carries on for that one call.
    selectedVariantItem = nullptr;
    variant->parent->remove(variant);
    window_.variantTreeChanged();
}

void Frame::DeleteSelectedBlock()
{
    TreeItem* block = selectedVariantItem;
    // The parent supplies both the variant's storage name and its library, so a block item without
    // one cannot be handled.
    if (!block || block->data < kBlockItem || !block->parent) return;
    TreeItem& variant = *block->parent;
    // The global library's original blocks stay.
    if (variant.data == kDefaultVariant && IsGlobalVariant(variant)) return;
    if (DesignerMessage(window_.messageOwner(), ids::sWarnung, MB_YESNOCANCEL | MB_ICONQUESTION,
                        ids::sBlockLoeschenFrage, block->text.c_str()) != IDYES)
        return;
    // The library is changed first, while the item that names the block still exists; the tree
    // follows.
    doc_.DeleteBlock(VariantStorageName(variant), blockStorageName(block->text), IsGlobalVariant(variant));
    selectedVariantItem = nullptr;
    variant.remove(block);
    window_.variantTreeChanged();
}

bool Frame::CreateEmptyBlock(const std::string& name, std::uint32_t blockId, int band)
{
    TreeItem* variant = selectedVariantItem;
    // New blocks are created only below a default variant and only when the document has a form
    // name; anything else returns false with the tree unchanged.
    if (!variant || !variant->parent || variant->data != kDefaultVariant || doc_.formName().empty()) return false;
    forms::BlockHeader header;
    header.name = blockStorageName(name.substr(0, 48));
    header.id = blockId;
    header.bandType = static_cast<std::uint32_t>(band);
    // The tree is touched only after the document has accepted the block, so a refused block
    // leaves no item behind.
    if (!doc_.CreateBlock(header)) return false;
    variant->add(name, 2 * band, kBlockItem + static_cast<std::uint32_t>(band));
    variant->sortByData();
    window_.variantTreeChanged();
    return true;
}

void Frame::InsertBlock()
{
    const TreeItem* variant = selectedVariantItem;
    if (!variant || !variant->parent) return;
    // Development mode creates a new empty block, the normal mode copies existing ones from the
    // global library. The development branch returns in any case and does not fall through to the
    // chooser.
    if (modes_.development) {
        std::string name;
        std::uint32_t id = 0;
        int band = kPosition;
        // The conditions are checked before the dialog, so the user is not asked for details that
        // CreateEmptyBlock would then reject.
        if (variant->data == kDefaultVariant && !doc_.formName().empty() &&
            window_.askNewBlock(doc_.libraryPath(), doc_.formName(), name, id, band))
            CreateEmptyBlock(name, id, band);
        return;
    }
    if (variant->data != kDefaultVariant && variant->data != kNamedVariant) return;
    std::vector<ChosenBlock> chosen;
    if (window_.chooseBlocks(doc_.globalLibraryPath(), doc_.formName(), chosen)) ImportBlocks(chosen);
}

bool Frame::askOverwrite(const std::string& block) const
{
    // No and Cancel both count as a refusal. In ImportBlocks that skips the one block and the loop
    // goes on with the next.
    return DesignerMessage(window_.messageOwner(), ids::sWarnung, MB_YESNOCANCEL | MB_ICONQUESTION,
                           ids::sBlockExistiert, block.c_str()) == IDYES;
}

void Frame::ImportBlocks(const std::vector<ChosenBlock>& blocks)
{
    TreeItem* variant = selectedVariantItem;
    if (!variant || !variant->parent || (variant->data != kDefaultVariant && variant->data != kNamedVariant)) return;
    for (const ChosenBlock& block : blocks) {
        const std::string shown = modes_.al ? block.name : blockDisplayName(block.name);
        // Looked up anew in each round, so a name that occurs twice in the list counts as existing
        // the second time and is asked about.
        const bool existed = variant->childNamed(shown) != nullptr;
        if (existed && !askOverwrite(shown)) continue;
        doc_.CopyBlockFromDefault(VariantStorageName(*variant), block.name, IsGlobalVariant(*variant), existed);
        // An overwritten block keeps its item; a second one would show the same stored block
        // twice.
        if (!existed) variant->add(shown, 2 * block.band, kBlockItem + static_cast<std::uint32_t>(block.band));
    }
    // New items were appended and the sort is stable, so they land behind the blocks already
    // listed for their band, not in alphabetical order.
    variant->sortByData();
    window_.variantTreeChanged();
}

void Frame::DropBlock(const TreeItem* block, TreeItem* target)
{
    if (!block || block->data < kBlockItem || !block->parent || !target) return;
    // Blocks can be dropped on variants only, not on a group or on another block.
    if (target->data != kDefaultVariant && target->data != kNamedVariant) return;
    const bool existed = target->childNamed(block->text) != nullptr;
    if (existed && !askOverwrite(block->text)) return;
    // The target's variant comes before the source's, both for the names and for the two library
    // flags; swapping them would copy the wrong way.
    doc_.CopyBlock(VariantStorageName(*target), blockStorageName(block->text), VariantStorageName(*block->parent),
                   IsGlobalVariant(*target), IsGlobalVariant(*block->parent), existed);
    if (!existed) {
        target->add(block->text, block->image, block->data);
        target->sortByData();
    }
    window_.variantTreeChanged();
}

// --- Field list ---

void Frame::FillFieldList(int band)
{
    fieldList.clear();
    selectedFieldItem = nullptr;
    // The band is checked before the window is asked for its editor. Without an editor or block
    // the list stays empty, and the window is still told so that it drops the old items.
    BandEditor* editor = band >= kHead && band <= kFoot ? window_.editor(band) : nullptr;
    if (!editor || !hasBlock(band)) {
        window_.fieldListChanged();
        return;
    }
    TreeItem* system = fieldList.add(DesignerString(ids::sGruppeSystemfelder), 4, kSystemFields);
    const bool* listed = modes_.al ? kSystemFieldAl : kSystemFieldNormal;
    // The field number is added to the first string id, so the system field names must keep
    // consecutive ids in number order.
    for (unsigned n = 0; n < kSystemFieldCount; ++n)
        if (listed[n]) system->add(DesignerString(ids::sSystemfeld0 + n), 3, n);
    // Sorting is free to reorder the items because each carries its field number as data.
    system->sortByText();

    auto addFields = [](TreeItem& group, const std::vector<FormElement>& elements, bool blockOnly) {
        for (const FormElement& e : elements) {
            // Several elements may share a field id, for instance when a field is placed twice;
            // the first one makes the item and the rest are passed over. With blockOnly, fields of
            // a wider scope are left to their own groups.
            if (!isDataField(e) || (blockOnly && fieldScope(e) != 0) || group.hasChildWithData(e.get(FieldId))) continue;
            group.add(fieldNameOf(e), 1, e.get(FieldId));
        }
        group.sortByText();
    };
    addFields(*fieldList.add(DesignerString(ids::sGruppeBlockfelder), 9, kBlockFields), editor->elements(), true);
    if (modes_.al) {
        addFields(*fieldList.add(DesignerString(ids::sGruppeGlobaleFelder), 5, kGlobalFields), doc_.formGlobals, false);
        // One number chooses the heading, the image and the list: band 2 takes the second string
        // after sGruppeGlobaleFelder, image 7 and entry 1 of bandGlobals.
        const int general = BandOfType(doc_.GetBlockHeader(band)->bandType);
        addFields(*fieldList.add(DesignerString(ids::sGruppeGlobaleFelder + static_cast<unsigned>(general)),
                                 general + 5, kGeneralFields),
                  doc_.bandGlobals[static_cast<std::size_t>(general - 1)], false);
    }
    // Needs the finished groups, since it corrects the provisional images 3 and 1 given above.
    markFieldUsage(band);
    window_.fieldListChanged();
}

void Frame::markFieldUsage(int band)
{
    // The editor is used without a test, so the band must have one; FillFieldList makes sure of
    // that before calling.
    const std::vector<FormElement>& elements = window_.editor(band)->elements();
    for (auto& group : fieldList.children) {
        for (auto& item : group->children) {
            if (group->data == kSystemFields) {
                const bool held = std::any_of(elements.begin(), elements.end(), [&](const FormElement& e) {
                    // The logo is recognised by its kind and logo word, as its element carries no
                    // system field number.
                    if (item->data == kLogoField) return e.kind() == forms::kPicture && e.get(rec::PictureLogo) != 0;
                    return e.kind() == forms::kSystemField && e.get(FieldId) == item->data;
                });
                item->image = held ? 2 : 3;
                continue;
            }
            // Group numbers run one ahead of the scopes: block fields 1 become scope 0, general
            // fields 3 become scope 2. The scope has to match because the same id may occur in
            // more than one group.
            const std::uint8_t scope = static_cast<std::uint8_t>(group->data - kBlockFields);
            bool placed = false;
            for (const FormElement& e : elements) {
                if (!isDataField(e) || e.get(FieldId) != item->data || fieldScope(e) != scope) continue;
                // The loop does not stop at the first placed element, because the name below is
                // still taken from later ones; once true, the flag stays true.
                placed = placed || IsPlaced(e);
                // Picks up a block field's changed name. With several elements of one id, the last
                // in the list decides.
                if (scope == 0) item->text = fieldNameOf(e);
            }
            item->image = placed ? 0 : 1;
        }
    }
}

bool Frame::OffersFieldMenu(const TreeItem* item) const
{
    if (!item) return false;
    // Accepts a field as well as a group heading: a heading hangs directly below fieldList and
    // gives its own number, a field gives its parent's.
    const std::uint32_t group = item->parent && item->parent != &fieldList ? item->parent->data : item->data;
    return group != kSystemFields && modes_.al && activeEditor();
}

bool Frame::DropField(TreeItem* field, int band, int x, int y)
{
    BandEditor* editor = band >= kHead && band <= kFoot && hasBlock(band) ? window_.editor(band) : nullptr;
    if (!field || !field->parent || !editor) return false;
    // Taken before any element is added or altered, so that undo returns to the state before the
    // drop.
    editor->PushUndo(ids::sUndoNeuesObjekt);
    std::vector<FormElement>& elements = editor->elements();
    const std::uint32_t id = field->data;
    // placedOnly limits the search to elements already on the band, blockOnly to scope 0. The
    // pointer leads into the searched list and is valid only until that list grows.
    auto firstOf = [id](const std::vector<FormElement>& list, bool placedOnly, bool blockOnly) -> const FormElement* {
        for (const FormElement& e : list)
            if (isDataField(e) && e.get(FieldId) == id && (!blockOnly || fieldScope(e) == 0) &&
                (!placedOnly || IsPlaced(e)))
                return &e;
        return nullptr;
    };
    std::optional<std::size_t> index;
    switch (field->parent->data) {
    case kSystemFields: {
        FormElement e = id == kLogoField ? NewElement(Tool::Picture, 0, 0, 100) : newSystemField(id);
        // This word makes the picture a logo, and markFieldUsage looks for it to show the field as
        // held.
        if (id == kLogoField) e.set(rec::PictureLogo, 1);
        elements.push_back(std::move(e));
        index = elements.size() - 1;
        break;
    }
    case kBlockFields: {
        // A block field that is defined but not yet placed is put on the band itself, without a
        // second element.
        for (std::size_t i = 0; i < elements.size() && !index; ++i)
            if (isDataField(elements[i]) && elements[i].get(FieldId) == id && fieldScope(elements[i]) == 0 &&
                !IsPlaced(elements[i]))
                index = i;
        if (!index)
            if (const FormElement* placed = firstOf(elements, true, true)) {
                // When the field is already placed, a copy is dropped beside it. The copy is made
                // before push_back, which may move the elements and invalidate the pointer.
                FormElement copy = *placed;
                copy.selected = false;
                elements.push_back(std::move(copy));
                index = elements.size() - 1;
            }
        break;
    }
    case kGlobalFields:
    case kGeneralFields: {
        const auto& source = field->parent->data == kGlobalFields
                                 ? doc_.formGlobals
                                 : doc_.bandGlobals[static_cast<std::size_t>(
                                       BandOfType(doc_.GetBlockHeader(band)->bandType) - 1)];
        if (const FormElement* definition = firstOf(source, false, false)) {
            // The definition in the document stays as it is; the band gets a copy that carries the
            // same field id and scope.
            elements.push_back(*definition);
            index = elements.size() - 1;
        }
        break;
    }
    default: break;
    }
    if (index) {
        FormElement& e = elements[*index];
        e.set(forms::open::Visible, 1);
        e.selected = false;
        // The rectangle is in view pixels, its corner at the drop point: zoom 150 gives a width of
        // 150, and the height is 20 at any zoom.
        e.rect = {x, y, x + settings.zoom * 100 / 100, y + 20};
        // Tells SyncRect to write the rectangle into the record; without the flag the rectangle
        // would be recomputed from the old record values and the drop position lost.
        e.changed = true;
        // Sets the same images as markFieldUsage, which spares a full pass over the list.
        field->image = field->parent->data == kSystemFields ? 2 : 0;
        editor->Layout();
        editor->SelectElement(*index, true);
        window_.fieldListChanged();
    }
    window_.repaint(band);
    return index.has_value();
}

// --- Caption ---

std::string Frame::Caption(int band) const
{
    const std::string title = DesignerString(ids::sProgrammtitel);
    const std::string library = doc_.GetBlockLibrary(band);
    // A band without a library has nothing to name, so the program title stands alone.
    if (library.empty()) return title;
    // Both separators are accepted. Library "a/b.lib", form "F", variant "V" and block "B" give
    // "[b.lib\F\V\B] - " and the title; an empty form name or variant is left out, and without a
    // variant the block is too.
    const std::size_t slash = library.find_last_of("/\\");
    std::string caption = "[" + (slash == std::string::npos ? library : library.substr(slash + 1));
    if (!doc_.formName().empty()) caption += "\\" + doc_.formName();
    const std::string variant = doc_.GetBlockVariant(band);
    if (!variant.empty()) {
        caption += "\\";
        caption += variant == forms::element::Default ? DesignerString(ids::sOriginalformular) : variant;
        const forms::BlockHeader* header = doc_.GetBlockHeader(band);
        caption += "\\" + blockDisplayName(header ? header->name : std::string());
    }
    return caption + "] - " + title;
}

void Frame::UpdateCaption()
{
    const int band = window_.activeBand();
    // Without an active band the window keeps its present caption.
    if (band < kHead || band > kFoot) return;
    window_.setCaption(Caption(band));
}

}  // namespace qvx::designer
