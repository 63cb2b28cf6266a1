// The storage operations behind the form and block choice: forms made,
// changed, copied and deleted, blocks listed, renamed and copied, and the
// block names' storage form. Each change reads the library under its lock,
// changes the tree and writes it whole; a refused or failed change writes
// nothing.
#include <algorithm>
#include <iterator>

#include "FormDesigner/doc/library_select.h"
#include "forms/library_file.h"
#include "utils/strings.h"

namespace qvx::designer {
using namespace forms;

namespace {

// Lets a form or block be renamed to its own name in another case without being refused as taken.
bool sameStorageName(std::string_view a, std::string_view b) { return compareNoCase(a, b) == 0; }

// A current form header of the properties; `rest` the further bytes of the
// header it replaces (zero for a new one).
Bytes formHeader(const FormProperties& p, Bytes rest = {})
{
    FormHeader h;
    h.name = p.name;
    h.subject = p.topic;
    // Only the low 16 bits of the number are stored: 65537 becomes 1.
    h.id = static_cast<std::uint32_t>(p.number) & 0xFFFF;
    h.rest = std::move(rest);
    return BuildFormHeader30(h);
}

// Drops the FormHeader stream so that FormHeader30 is the only header left. ChangeForm looks at
// which of the two exists, so both must not remain side by side.
void putFormHeader(cfb::Node& form, Bytes header)
{
    removeChild(form, element::FormHeader);
    putStream(form, element::FormHeader30, std::move(header));
}

// A name the compound file takes: not empty, at most 31 characters.
bool validStorageName(const std::string& name)
{
    // Counts characters, not bytes: UTF-8 continuation bytes (binary 10xxxxxx) are left out, so
    // "Ä" counts once although it takes two bytes.
    const auto chars = std::count_if(name.begin(), name.end(),
                                     [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return chars > 0 && static_cast<std::size_t>(chars) <= cfb::kMaxNameLength;
}

FormChange savedChange(LibraryFile& library) { return library.save() ? FormChange::Done : FormChange::Failed; }

// The variant storage of the document's form in an opened library.
cfb::Node* variantOf(LibraryFile& library, const std::string& form, const std::string& variant)
{
    // The result points into the library's own tree, so it is usable only while the library lives
    // and the lists holding it do not grow.
    cfb::Node* f = childStorage(library.root, form);
    return f ? childStorage(*f, variant) : nullptr;
}

// Writes the header as the block's current header (the field count kept
// from the one it replaces).
void putBlockHeader(cfb::Node& block, forms::BlockHeader header, std::uint32_t fieldCount)
{
    // The caller's header may carry any count; the one passed separately wins, because changing
    // properties or copying does not change the fields.
    header.fieldCount = fieldCount;
    removeChild(block, element::BlockHeader);
    putStream(block, element::BlockHeader30, BuildBlockHeader30(header));
}

// Each entry is two UTF-8 bytes and a terminator. The same index in kUmlautBases gives the letter
// written before the "e", so both arrays must keep the same order.
constexpr char kUmlauts[][3] = {"Ä", "Ö", "Ü", "ä", "ö", "ü"};
constexpr char kUmlautBases[] = {'A', 'O', 'U', 'a', 'o', 'u'};

}  // namespace

// --- Forms ---

FormListing ListForms(const std::string& library)
{
    // The opened flag stays false when the library cannot be read, which tells that case from a
    // library without forms.
    FormListing listing;
    auto root = LibraryFile::readShared(library);
    if (!root) return listing;
    listing.opened = true;
    // The number ends up above every id read, and each element of the root, storage or not, moves
    // it on by one. Ids 0 and 5 give 1 and then 6; ids 5 and 2 give 6 and then 7. A single form
    // without a readable header gives 0.
    int next = -1;
    for (const cfb::Node& element : root->children) {
        if (element.storage) {
            FormEntry entry{element.name, {}};
            if (std::optional<FormHeader> h = ReadFormHeader(element)) {
                next = std::max(next, static_cast<int>(h->id));
                entry.topic = h->subject;
            }
            listing.forms.push_back(std::move(entry));
        }
        ++next;
    }
    listing.nextNumber = next;
    return listing;
}

std::optional<FormProperties> ReadFormProperties(const std::string& library, const std::string& form)
{
    auto root = LibraryFile::readShared(library);
    const cfb::Node* f = root ? childStorage(*root, form) : nullptr;
    std::optional<FormHeader> h = f ? ReadFormHeader(*f) : std::nullopt;
    if (!h) return std::nullopt;
    return FormProperties{h->name, h->subject, static_cast<int>(h->id)};
}

FormChange CreateForm(const std::string& library, const FormProperties& properties)
{
    if (!validStorageName(properties.name)) return FormChange::Failed;
    LibraryFile file;
    if (!file.open(library, LibraryFile::Mode::Write)) return FormChange::Failed;
    // Never into another form's storage.
    if (file.root.child(properties.name)) return FormChange::NameTaken;
    // The new form holds nothing but its header; no variant is created here.
    putFormHeader(file.root.addStorage(properties.name), formHeader(properties));
    return savedChange(file);
}

FormChange ChangeForm(const std::string& library, const std::string& form, const FormProperties& properties)
{
    if (!validStorageName(properties.name)) return FormChange::Failed;
    LibraryFile file;
    if (!file.open(library, LibraryFile::Mode::Write)) return FormChange::Failed;
    cfb::Node* f = childStorage(file.root, form);
    if (!f) return FormChange::Failed;
    // A name that only differs in case is the form's own.
    if (!sameStorageName(form, properties.name) && file.root.child(properties.name)) return FormChange::NameTaken;
    // Renamed in place, so the variants and blocks below the form stay as they are.
    f->name = properties.name;
    Bytes rest;
    // The further bytes are taken over only when FormHeader30 is the sole header; with a
    // FormHeader beside it they start afresh. This must come before putFormHeader, which replaces
    // the stream they are read from.
    if (const cfb::Node* current = childStream(*f, element::FormHeader30); current && !childStream(*f, element::FormHeader))
        if (std::optional<FormHeader> h = ParseFormHeader30(current->data)) rest = h->rest;
    putFormHeader(*f, formHeader(properties, std::move(rest)));
    return savedChange(file);
}

FormChange CopyForm(const std::string& library, const std::string& form, const FormProperties& properties)
{
    if (!validStorageName(properties.name)) return FormChange::Failed;
    LibraryFile file;
    if (!file.open(library, LibraryFile::Mode::Write)) return FormChange::Failed;
    const cfb::Node* f = childStorage(file.root, form);
    if (!f) return FormChange::Failed;
    // Without the exception ChangeForm makes for the form's own name, since here the source stays
    // beside the copy.
    if (file.root.child(properties.name)) return FormChange::NameTaken;
    cfb::Node copy = *f;  // the tree grows below
    copy.name = properties.name;
    // Takes no further bytes from the source's header, unlike ChangeForm; the variants and blocks
    // are copied whole.
    putFormHeader(copy, formHeader(properties));
    file.root.children.push_back(std::move(copy));
    return savedChange(file);
}

bool DeleteForm(const std::string& library, const std::string& form)
{
    LibraryFile file;
    // A missing form gives false just as a library that cannot be opened does, and nothing is
    // saved.
    if (!file.open(library, LibraryFile::Mode::Write) || !childStorage(file.root, form)) return false;
    return removeChild(file.root, form) && file.save();
}

// --- Block names ---

std::string EncodeStorageName(std::string_view display, bool al)
{
    // With this flag names are stored as displayed; DecodeStorageName must get the same flag to
    // turn them back.
    if (al) return std::string(display);
    std::string out;
    // "Über uns" becomes "Ueber_uns" and "Nr. 1" becomes "Nr___1": two underscores for the point
    // and one for the space.
    for (std::size_t i = 0; i < display.size(); ++i) {
        bool umlaut = false;
        for (std::size_t u = 0; u < std::size(kUmlauts) && !umlaut; ++u)
            if (display.substr(i, 2) == kUmlauts[u]) {
                out += kUmlautBases[u];
                out += 'e';
                // Skips the second byte of the umlaut; the loop itself steps over the first.
                ++i;
                umlaut = true;
            }
        if (umlaut) continue;
        if (display[i] == ' ') out += '_';
        else if (display[i] == '.') out += "__";
        else out += display[i];
    }
    return out;
}

std::string DecodeStorageName(std::string_view storage, bool al)
{
    if (al) return std::string(storage);
    std::string out;
    for (std::size_t i = 0; i < storage.size(); ++i) {
        const char c = storage[i];
        if (c == '_') {
            // A pair of underscores is taken as a point before a single one is taken as a space,
            // so "Nr___1" reads as "Nr. 1" from left to right.
            const bool point = i + 1 < storage.size() && storage[i + 1] == '_';
            out += point ? '.' : ' ';
            if (point) ++i;
            continue;
        }
        // An "e" can only close an umlaut when the letter before it was copied to the output
        // unchanged, because that letter is removed again below.
        if (c == 'e' && i > 0 && !out.empty() && out.back() == storage[i - 1]) {
            const char before = storage[i - 1];
            const bool afterU = before == 'u';
            // "ue" stays after an "e" (as in "neue", "Feuer").
            if (!(afterU && i > 1 && storage[i - 2] == 'e')) {
                // In "Muell" the "u" is already in the output when the "e" is reached; found at
                // index 5, it is replaced by "ü", giving "Müll". A letter that is no base, as in
                // "Text", leaves the "e" as it is.
                const char* base = std::find(std::begin(kUmlautBases), std::end(kUmlautBases), before);
                if (base != std::end(kUmlautBases)) {
                    out.pop_back();
                    out += kUmlauts[base - std::begin(kUmlautBases)];
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

// --- Blocks ---

std::vector<BlockEntry> ListBlocks(const std::string& library, const std::string& form, bool al)
{
    // Lists the blocks of the default variant only and leaves out those whose header cannot be
    // read. The names come out decoded, while the functions taking a BlockPlace look the block up
    // by the name as given.
    std::vector<BlockEntry> blocks;
    auto root = LibraryFile::readShared(library);
    const cfb::Node* f = root ? childStorage(*root, form) : nullptr;
    const cfb::Node* v = f ? childStorage(*f, element::Default) : nullptr;
    if (!v) return blocks;
    for (const cfb::Node& block : v->children) {
        if (!block.storage) continue;
        if (std::optional<forms::BlockHeader> h = ReadBlockHeader(block))
            blocks.push_back({DecodeStorageName(block.name, al), static_cast<int>(h->bandType)});
    }
    return blocks;
}

int NextBlockId(const std::string& library, const std::string& form)
{
    auto root = LibraryFile::readShared(library);
    const cfb::Node* f = root ? childStorage(*root, form) : nullptr;
    const cfb::Node* v = f ? childStorage(*f, element::Default) : nullptr;
    if (!v) return 1;
    // Gaps are not filled: ids 3 and 7 give 8. A variant without blocks gives 1, the same as a
    // missing library, form or variant.
    std::uint32_t largest = 0;
    for (const cfb::Node& block : v->children)
        if (block.storage)
            if (std::optional<forms::BlockHeader> h = ReadBlockHeader(block)) largest = std::max(largest, h->id);
    return static_cast<int>(largest) + 1;
}

std::optional<forms::BlockHeader> ReadBlockHeaderAt(const std::string& library, const std::string& form,
                                                     const BlockPlace& place)
{
    auto root = LibraryFile::readShared(library);
    const cfb::Node* f = root ? childStorage(*root, form) : nullptr;
    const cfb::Node* v = f ? childStorage(*f, place.variant) : nullptr;
    const cfb::Node* b = v ? childStorage(*v, place.block) : nullptr;
    // A level missing anywhere on the way down gives the same empty result as an unreadable
    // header.
    return b ? ReadBlockHeader(*b) : std::nullopt;
}

namespace {

// A block of the document's form opened for a change, with its header.
struct OpenBlock {
    // The two pointers below lead into this file's tree, so they are valid only as long as this
    // object and must not be kept beyond it.
    LibraryFile file;
    cfb::Node* variant = nullptr;
    cfb::Node* block = nullptr;
    std::optional<forms::BlockHeader> header;

    // True only when the header was read, so after success the callers may use both pointers and
    // the header without further tests.
    bool open(const std::string& library, const std::string& form, const BlockPlace& place)
    {
        if (!file.open(library, LibraryFile::Mode::Write)) return false;
        variant = variantOf(file, form, place.variant);
        block = variant ? childStorage(*variant, place.block) : nullptr;
        header = block ? ReadBlockHeader(*block) : std::nullopt;
        return header.has_value();
    }
    BlockChange save() { return file.save() ? BlockChange::Done : BlockChange::Failed; }
};

}  // namespace

BlockChange WriteBlockProperties(const std::string& library, const std::string& form, const BlockPlace& place,
                                 const forms::BlockHeader& header)
{
    OpenBlock b;
    // The name is tested first, so a name that cannot be stored never opens the library for
    // writing.
    if (!validStorageName(header.name) || !b.open(library, form, place)) return BlockChange::Failed;
    // An unchanged name (also in another case) is the block's own.
    if (!sameStorageName(place.block, header.name) && b.variant->child(header.name)) return BlockChange::NameTaken;
    b.block->name = header.name;
    // The count comes from the header read on opening: a block stored with 12 fields keeps 12,
    // whatever the caller's header says.
    putBlockHeader(*b.block, header, b.header->fieldCount);
    return b.save();
}

BlockChange CopyBlockAs(const std::string& library, const std::string& form, const BlockPlace& place,
                        const forms::BlockHeader& header)
{
    OpenBlock b;
    if (!validStorageName(header.name) || !b.open(library, form, place)) return BlockChange::Failed;
    // Even the block's own name is refused, since the original stays in the same variant.
    if (b.variant->child(header.name)) return BlockChange::NameTaken;
    cfb::Node copy = *b.block;  // the variant grows below
    copy.name = header.name;
    putBlockHeader(copy, header, b.header->fieldCount);
    // Growing the list can move its elements, so the block pointer must not be used after this;
    // only the save follows.
    b.variant->children.push_back(std::move(copy));
    return b.save();
}

// --- Variant tree rules ---

bool CanEditVariantLabel(int itemData) { return itemData == kNamedVariant; }

std::string VariantLabel(std::string_view text)
{
    // 30 characters, not cut inside a character.
    std::size_t bytes = 0;
    // Each round takes one leading byte and then its continuation bytes. Forty times "ä" is
    // therefore cut to 30 characters, which are 60 bytes; a shorter text is returned whole.
    for (int chars = 0; bytes < text.size() && chars < 30; ++chars) {
        ++bytes;
        while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) ++bytes;
    }
    return std::string(text.substr(0, bytes));
}

bool InsertBlockEnabled(bool globalMode, bool development) { return globalMode || development; }

// Blocks can be deleted only below the default or a named variant, and in the default variant not
// from the global group. The same group below a named variant is allowed.
bool DeleteBlockEnabled(int variantData, int groupData)
{
    if (variantData != kDefaultVariant && variantData != kNamedVariant) return false;
    return !(variantData == kDefaultVariant && groupData == kGlobalGroup);
}

}  // namespace qvx::designer
