// Loading a block from the form library and saving it back.
#include <cstring>

#include "FormDesigner/doc/form_doc.h"
#include "forms/library_file.h"
#include "ids/FormDesigner.h"
#include "utils/msgbox.h"

namespace qvx::designer {
namespace ids = ::ids::FormDesigner;
using namespace forms;

namespace {

// The older and the current global-field stream of a band kind (0: the
// form's own global fields).
struct GlobalStreams {
    const char* older;
    const char* current;
};

GlobalStreams globalStreams(int band)
{
    switch (band) {
    case kHead: return {element::HeadGlobalFields, "HeadGlobalFields30"};
    case kPosition: return {element::PosGlobalFields, "PosGlobalFields30"};
    case kFoot: return {element::FootGlobalFields, "FootGlobalFields30"};
    default: return {element::GlobalFields, "GlobalFields30"};
    }
}

constexpr int kFormGlobals = 0;

// Open-layout records back to back, cut into elements. `count` records, or
// as many as the bytes hold when count is negative. False when a record's
// size is impossible or the bytes end early; the elements read before stay.
bool splitOpenRecords(const std::uint8_t* data, std::size_t size, long long count, std::vector<FormElement>& out)
{
    std::size_t pos = 0;
    for (long long n = 0; count < 0 ? pos < size : n < count; ++n) {
        if (size - pos < kOpenRecordSize) return false;
        std::uint32_t recordSize = data[pos] | data[pos + 1] << 8 | data[pos + 2] << 16 |
                                   static_cast<std::uint32_t>(data[pos + 3]) << 24;
        if (recordSize < kOpenRecordSize || recordSize > size - pos) return false;
        FormElement e;
        e.record.assign(data + pos, data + pos + recordSize);
        // The extra length follows the record size, whatever the word says.
        e.set(open::ExtraLength, recordSize - static_cast<std::uint32_t>(kOpenRecordSize));
        out.push_back(std::move(e));
        pos += recordSize;
    }
    return true;
}

// Reads the records of a field stream of either generation into elements.
// Global-field streams begin with their count; a block's field stream takes
// the header's count (negative: up to the stream's end).
bool readFieldStream(const Bytes& stream, bool current, bool counted, long long count, const Bytes* fonts,
                     std::vector<FormElement>& out)
{
    StreamReader in{stream};
    if (counted) {
        std::uint32_t n = 0;
        if (!in.readU32(n)) return false;
        count = n;
    }
    if (!current) return splitOpenRecords(stream.data() + in.pos, in.remaining(), count, out);
    Bytes records;
    bool whole = true;
    if (count >= 0) {
        whole = ExpandFieldRecords(in, static_cast<std::uint32_t>(count), fonts, records);
    } else {
        while (whole && in.remaining() > 0) whole = ExpandFieldRecords(in, 1, fonts, records);
    }
    splitOpenRecords(records.data(), records.size(), -1, out);
    return whole;
}

// Finds the older stream of a pair first, else the current one.
const cfb::Node* preferOlder(const cfb::Node& storage, const char* older, const char* current, bool& isCurrent)
{
    isCurrent = false;
    if (const cfb::Node* s = childStream(storage, older)) return s;
    isCurrent = true;
    return childStream(storage, current);
}

// The records of a global-field pair: data fields to `fields`, the others
// to `carried`. False when the stream could not be read whole.
bool loadGlobals(const cfb::Node& form, GlobalStreams names, std::vector<FormElement>& fields,
                 std::vector<FormElement>& carried)
{
    bool current = false;
    const cfb::Node* s = preferOlder(form, names.older, names.current, current);
    if (!s) return true;
    std::vector<FormElement> all;
    const bool whole = readFieldStream(s->data, current, true, 0, nullptr, all);
    for (FormElement& e : all) (e.kind() == kDataField ? fields : carried).push_back(std::move(e));
    return whole;
}

// Whether the designer keeps an element of that record: the kinds it
// edits, object elements only when their object exists.
bool keepElement(FormElement& e, std::uint32_t objectCount)
{
    switch (e.kind()) {
    case kText:
    case kDataField:
    case kSystemField: return true;
    case kLine:
        if (e.get(open::Width) == 0) e.handles = kHandlesTopBottom;
        return true;
    case kFrame:
    case kPicture: e.handles = kHandlesAll; return true;
    case kOleObject: e.handles = kHandlesAll; return e.get(open::ObjectIndex) < objectCount;
    default: return false;
    }
}

// The records of the elements back to back, as the packer takes them.
Bytes joinRecords(const std::vector<FormElement>& elements)
{
    Bytes all;
    for (const FormElement& e : elements) all.insert(all.end(), e.record.begin(), e.record.end());
    return all;
}

// A global-field list in the current format, an empty one as the older
// stream with count 0 (which the readers prefer to an older current one).
bool storeGlobals(cfb::Node& form, GlobalStreams names, const std::vector<FormElement>& fields,
                  const std::vector<FormElement>& carried)
{
    std::vector<FormElement> list = fields;
    list.insert(list.end(), carried.begin(), carried.end());
    removeChild(form, names.older);
    Bytes stream(4, 0);
    putU32(stream, 0, static_cast<std::uint32_t>(list.size()));
    if (list.empty()) {
        putStream(form, names.older, std::move(stream));
        return true;
    }
    if (!CompactFieldRecords(joinRecords(list), static_cast<std::uint32_t>(list.size()), stream, nullptr)) return false;
    putStream(form, names.current, std::move(stream));
    return true;
}

}  // namespace

std::optional<BlockHeader> ReadBlockHeader(const cfb::Node& block)
{
    if (const cfb::Node* s = childStream(block, element::BlockHeader))
        return getU32(s->data, 0) == kBlockHeader20Size ? ParseBlockHeader20(s->data) : std::nullopt;
    if (const cfb::Node* s = childStream(block, element::BlockHeader30))
        return getU32(s->data, 0) == kBlockHeader30Size ? ParseBlockHeader30(s->data) : std::nullopt;
    return std::nullopt;
}

void FormDoc::LoadBlock(const std::string& variant, const std::string& blockName, int kind, bool global)
{
    Band& band = bands_[index(kind)];
    band.fromGlobal = global;
    const std::string& path = pathFor(global);
    protocol(ids::sBlockWirdGeladen, path, variant, blockName);

    band.content.ClearUndo();
    band.content.DeleteAllElements();
    band.content.objects.clear();
    // The band's elements are gone: until a block is loaded whole, saving
    // must not write the empty list over the block shown before.
    band.valid = false;
    formGlobals.clear();
    bandGlobals[index(kind)].clear();
    formGlobalsCarried_.clear();
    bandGlobalsCarried_[index(kind)].clear();
    runtime_.Bind();

    LibraryFile library;
    if (path.empty() || !library.open(path, LibraryFile::Mode::Read)) {
        reportUnopenable(path);
        return;
    }
    const cfb::Node* form = childStorage(library.root, formName_);
    const cfb::Node* var = form ? childStorage(*form, variant) : nullptr;
    if (!var) return;

    const bool formGlobalsWhole = loadGlobals(*form, globalStreams(kFormGlobals), formGlobals, formGlobalsCarried_);
    const bool globalsWhole = loadGlobals(*form, globalStreams(kind), bandGlobals[index(kind)],
                                          bandGlobalsCarried_[index(kind)]) &&
                              formGlobalsWhole;

    const cfb::Node* block = childStorage(*var, blockName);
    if (!block) return;

    std::optional<BlockHeader> header = ReadBlockHeader(*block);
    if (header) band.header = *header;

    std::uint32_t objectCount = 0;
    if (const cfb::Node* objects = childStream(*block, element::Objects)) {
        band.content.objects = objects->data;
        objectCount = getU32(objects->data, 0);
    }

    bool current = false;
    const cfb::Node* fields = preferOlder(*block, element::BlockFields, element::BlockFields30, current);
    if (!fields) return;
    const cfb::Node* fonts = current ? childStream(*block, element::BlockFonts30) : nullptr;
    std::vector<FormElement> read;
    long long count = header ? static_cast<long long>(header->fieldCount) : -1;
    bool whole = readFieldStream(fields->data, current, false, count, fonts ? &fonts->data : nullptr, read);
    for (FormElement& e : read)
        if (keepElement(e, objectCount)) band.content.elements.push_back(std::move(e));

    band.variant = variant;
    // A block whose fields, or whose form's global fields, could not be read
    // whole is shown but never saved: saving would drop what was not read.
    band.valid = header.has_value() && whole && globalsWhole;
    if (host_) host_->bandLoaded(kind);
}

bool FormDoc::SaveBlock(int kind, const std::string& variant, const std::string& path)
{
    Band& band = bands_[index(kind)];
    const std::string blockName = band.header.name;
    protocol(ids::sBlockWirdGespeichert, path, variant, blockName);
    band.content.ClearUndo();
    runtime_.Bind();

    LibraryFile library;
    if (path.empty() || !library.open(path, LibraryFile::Mode::Write)) {
        reportUnopenable(path);
        return false;
    }
    cfb::Node& root = library.root;

    // The library header: kept when current; else made from the older one
    // it replaces, or (global mode) from the global library's.
    if (!childStream(root, element::FormLib30)) {
        LibraryHeader header{kSignature, kLegacyVersion, {}, {}};
        std::optional<LibraryHeader> from = ReadLibraryHeader(root);
        if (!from && settings_.globalMode && settings_.globalLibraryPath != path) {
            LibraryFile global;
            if (global.open(settings_.globalLibraryPath, LibraryFile::Mode::Read))
                from = ReadLibraryHeader(global.root);
        }
        if (from) {
            header.name = from->name;
            header.release = from->release;
        }
        putStream(root, element::FormLib30, BuildLibraryHeader30(header));
    }
    removeChild(root, element::FormLib);

    cfb::Node* form = childStorage(root, formName_);
    if (!form) return false;
    // The form header: kept when current; an older one is carried over with
    // its topic and number, which the runtime finds forms by.
    if (!childStream(*form, element::FormHeader30)) {
        FormHeader header = ReadFormHeader(*form).value_or(FormHeader{});
        header.name = formName_;
        putStream(*form, element::FormHeader30, BuildFormHeader30(header));
    }
    removeChild(*form, element::FormHeader);

    const int bandKind = band.header.bandType >= kHead && band.header.bandType <= kFoot
                             ? static_cast<int>(band.header.bandType)
                             : kind;
    if (!storeGlobals(*form, globalStreams(kFormGlobals), formGlobals, formGlobalsCarried_) ||
        !storeGlobals(*form, globalStreams(bandKind), bandGlobals[index(bandKind)],
                      bandGlobalsCarried_[index(bandKind)]))
        return false;

    // The variant is looked up after the globals: storing them adds to the
    // form's children, which may move the nodes held before.
    cfb::Node* var = childStorage(*form, variant);
    if (!var) return false;
    cfb::Node* block = childStorage(*var, blockName);
    if (!block) return false;
    removeChild(*block, element::BlockHeader);
    removeChild(*block, element::BlockFields);

    const std::vector<FormElement>& elements = band.content.elements;
    band.header.fieldCount = static_cast<std::uint32_t>(elements.size());
    putStream(*block, element::BlockHeader30, BuildBlockHeader30(band.header));

    Bytes fields, fonts;
    if (!CompactFieldRecords(joinRecords(elements), band.header.fieldCount, fields, &fonts)) {
        DesignerMessage(host_ ? host_->messageOwner() : nullptr, ids::sFehler, MB_OK | MB_ICONERROR,
                        ids::sZuVieleSchriften, blockName.c_str());
        return false;
    }
    putStream(*block, element::BlockFields30, std::move(fields));
    if (fonts.empty())
        removeChild(*block, element::BlockFonts30);
    else
        putStream(*block, element::BlockFonts30, std::move(fonts));

    bool anyObject = false;
    for (const FormElement& e : elements) anyObject = anyObject || e.kind() == kOleObject;
    if (anyObject && !band.content.objects.empty())
        putStream(*block, element::Objects, band.content.objects);
    else
        removeChild(*block, element::Objects);

    std::string error;
    if (!library.save(&error)) {
        DesignerMessage(host_ ? host_->messageOwner() : nullptr, ids::sFehler, MB_OK | MB_ICONERROR,
                        ids::sNichtGespeichert, path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace qvx::designer
