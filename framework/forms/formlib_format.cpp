/*
 * Translates between the byte streams of form libraries and the header and record structs, for
 * both generations of the format. Parsers check the length, then pick values from fixed offsets;
 * the builders start from a zeroed buffer of the exact header size, so gaps and text ends are
 * already zero. Field records are only split or measured here, and their contents stay raw bytes.
 * The tree helpers treat an element of the wrong kind as missing, and the two Read functions at
 * the end use them to pick the generation by the stream present.
 */
#include "forms/formlib_format.h"

#include <algorithm>

#include "utils/codepage.h"
#include "utils/strings.h"

namespace qvx::forms {
namespace {

// Runs from the highest byte down, and bytes past the end count as zero, so a value cut off by the
// end keeps its low part: 34 12 at the end of the buffer, read with width 4, gives 0x1234.
std::uint32_t getLE(const Bytes& b, std::size_t off, int width)
{
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | (off + i < b.size() ? b[off + i] : 0);
    return v;
}

// Unlike getLE this has no bounds check: the caller must have sized the buffer to at least off +
// width.
void putLE(Bytes& b, std::size_t off, int width, std::uint32_t v)
{
    for (int i = 0; i < width; ++i) b[off + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Offsets of the headers.
namespace lib30 {
constexpr std::size_t Size = 0, Signature = 4, Version = 10, Name = 12, Release = 76;
}
namespace lib20 {
constexpr std::size_t Size = 0, Signature = 4, Version = 10, Name = 12, Release = 88;
}
namespace form30 {
// Rest fills the header to its end: 373 - 309 leaves 64 bytes.
constexpr std::size_t Size = 0, Name = 4, Subject = 52, Id = 307, Rest = 309;
}
namespace form20 {
constexpr std::size_t Size = 0, Name = 4, Subject = 52, Id = 339;
}
namespace block30 {
constexpr std::size_t Size = 0, Name = 4, Id = 52, Band = 54, Count = 56;
}
namespace block20 {
// The name field runs up to the id, 307 - 4 = 303 bytes, against 48 in the current header. The
// four bytes between Band and Count (315 to 318) are neither read nor set.
constexpr std::size_t Size = 0, Name = 4, Id = 307, Band = 311, Count = 319;
}

// Bytes of a text field up to its NUL, unconverted.
std::string rawText(const Bytes& b, std::size_t off, std::size_t width)
{
    std::size_t n = 0;
    while (n < width && off + n < b.size() && b[off + n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(b.data() + off), n);
}

// Copies at most width - 1 bytes and writes no NUL itself. The field must therefore be zero
// beforehand, or the tail of a longer old text would stay behind the new one.
void writeRaw(Bytes& b, std::size_t off, std::size_t width, std::string_view bytes)
{
    std::size_t n = std::min(bytes.size(), width - 1);
    std::copy_n(bytes.begin(), n, b.begin() + static_cast<std::ptrdiff_t>(off));
}

}  // namespace

std::string readText(const Bytes& b, std::size_t off, std::size_t width)
{
    return cp1252ToUtf8(rawText(b, off, width));
}

void writeText(Bytes& b, std::size_t off, std::size_t width, std::string_view utf8)
{
    writeRaw(b, off, width, utf8ToCp1252(utf8));
}

// Steps by whole characters, so a multi-byte letter is not split: cutting "Schluß" to 6 characters
// keeps all 7 bytes.
std::string cutChars(std::string_view utf8, std::size_t maxChars)
{
    std::size_t i = 0, chars = 0;
    while (i < utf8.size() && chars < maxChars) {
        char32_t cp;
        i += utf8Next(utf8, i, cp);
        ++chars;
    }
    return std::string(utf8.substr(0, i));
}

// The ending takes 11 characters, so form, blank and variant may have 20 together before the cut
// eats into it. Loading looks variants up by this name, so a change here would make adapted
// variants already stored impossible to find.
std::string AdaptedVariantName(std::string_view form, std::string_view variant)
{
    std::string name(form);
    if (!variant.empty()) name += " " + std::string(variant);
    name += " (angepaßt)";
    return cutChars(name, cfb::kMaxNameLength);
}

// Checks only the length. Signature and version are handed on as found, and judging them is left
// to the caller.
std::optional<LibraryHeader> ParseLibraryHeader30(const Bytes& s)
{
    if (s.size() < kLibraryHeader30Size) return std::nullopt;
    LibraryHeader h;
    h.signature = rawText(s, lib30::Signature, 6);
    h.version = static_cast<std::uint16_t>(getLE(s, lib30::Version, 2));
    h.name = readText(s, lib30::Name, 64);
    h.release = readText(s, lib30::Release, 128);
    return h;
}

std::optional<LibraryHeader> ParseLibraryHeader20(const Bytes& s)
{
    if (s.size() < kLibraryHeader20Size) return std::nullopt;
    LibraryHeader h;
    h.signature = rawText(s, lib20::Signature, 6);
    h.version = static_cast<std::uint16_t>(getLE(s, lib20::Version, 2));
    h.name = readText(s, lib20::Name, 64);
    h.release = readText(s, lib20::Release, 128);
    return h;
}

// Writes the fixed signature, not the one in the struct, so a header that was read and built again
// carries "FRM32" whatever it held before.
Bytes BuildLibraryHeader30(const LibraryHeader& h)
{
    Bytes b(kLibraryHeader30Size, 0);
    putLE(b, lib30::Size, 4, kLibraryHeader30Size);
    writeRaw(b, lib30::Signature, 6, kSignature);
    putLE(b, lib30::Version, 2, h.version);
    writeText(b, lib30::Name, 64, h.name);
    writeText(b, lib30::Release, 128, h.release);
    return b;
}

std::optional<FormHeader> ParseFormHeader30(const Bytes& s)
{
    if (s.size() < kFormHeader30Size) return std::nullopt;
    FormHeader h;
    h.name = readText(s, form30::Name, 48);
    h.subject = readText(s, form30::Subject, 255);
    h.id = getLE(s, form30::Id, 2);
    h.rest.assign(s.begin() + form30::Rest, s.begin() + kFormHeader30Size);
    return h;
}

// Leaves rest empty, which BuildFormHeader30 turns into 64 zero bytes when an older header is
// written as a current one.
std::optional<FormHeader> ParseFormHeader20(const Bytes& s)
{
    if (s.size() < kFormHeader20Size) return std::nullopt;
    FormHeader h;
    h.name = readText(s, form20::Name, 48);
    h.subject = readText(s, form20::Subject, 255);
    h.id = getLE(s, form20::Id, 4);
    return h;
}

Bytes BuildFormHeader30(const FormHeader& h)
{
    Bytes b(kFormHeader30Size, 0);
    putLE(b, form30::Size, 4, kFormHeader30Size);
    writeText(b, form30::Name, 48, h.name);
    writeText(b, form30::Subject, 255, h.subject);
    // Only 16 bits fit here: an older id of 65537 would be stored as 1.
    putLE(b, form30::Id, 2, h.id & 0xFFFF);
    std::copy_n(h.rest.begin(), std::min<std::size_t>(h.rest.size(), kFormHeader30Size - form30::Rest),
                b.begin() + form30::Rest);
    return b;
}

std::optional<BlockHeader> ParseBlockHeader30(const Bytes& s)
{
    if (s.size() < kBlockHeader30Size) return std::nullopt;
    BlockHeader h;
    h.name = readText(s, block30::Name, 48);
    h.id = getLE(s, block30::Id, 2);
    h.bandType = getLE(s, block30::Band, 2);
    h.fieldCount = getLE(s, block30::Count, 4);
    return h;
}

std::optional<BlockHeader> ParseBlockHeader20(const Bytes& s)
{
    if (s.size() < kBlockHeader20Size) return std::nullopt;
    BlockHeader h;
    h.name = readText(s, block20::Name, block20::Id - block20::Name);
    h.id = getLE(s, block20::Id, 4);
    h.bandType = getLE(s, block20::Band, 4);
    h.fieldCount = getLE(s, block20::Count, 4);
    return h;
}

// Id and band type shrink to 16 bits, while the field count keeps its 32.
Bytes BuildBlockHeader30(const BlockHeader& h)
{
    Bytes b(kBlockHeader30Size, 0);
    putLE(b, block30::Size, 4, kBlockHeader30Size);
    writeText(b, block30::Name, 48, h.name);
    putLE(b, block30::Id, 2, h.id & 0xFFFF);
    putLE(b, block30::Band, 2, h.bandType & 0xFFFF);
    putLE(b, block30::Count, 4, h.fieldCount);
    return b;
}

// With utf8Name the name goes in unconverted, cut to 302 bytes; otherwise it becomes Windows-1252.
// Only the second form can be read back with ParseBlockHeader20, which expects Windows-1252.
Bytes BuildBlockHeader20(const BlockHeader& h, bool utf8Name)
{
    Bytes b(kBlockHeader20Size, 0);
    putLE(b, block20::Size, 4, kBlockHeader20Size);
    constexpr std::size_t width = block20::Id - block20::Name;
    if (utf8Name)
        writeRaw(b, block20::Name, width, utf8Cut(h.name, width - 1));
    else
        writeText(b, block20::Name, width, h.name);
    putLE(b, block20::Id, 4, h.id);
    putLE(b, block20::Band, 4, h.bandType);
    putLE(b, block20::Count, 4, h.fieldCount);
    return b;
}

std::uint32_t StoredRecord::get(std::size_t off, int width) const { return getLE(bytes, off, width); }

void StoredRecord::set(std::size_t off, int width, std::uint32_t value)
{
    std::size_t fixed = GetFieldSizeFromType(kind());
    if (bytes.size() < fixed) {
        // A short record carries no extra bytes; filling it up to the fixed
        // length keeps its meaning.
        bytes.resize(fixed, 0);
        // The length prefix must grow with the bytes, because SplitStoredRecords finds the next
        // record by it.
        putLE(bytes, 0, 4, static_cast<std::uint32_t>(fixed));
    }
    putLE(bytes, off, width, value);
}

std::string StoredRecord::fieldName() const { return rawText(bytes, stored::FieldName, 48); }

// Each length counts its own four bytes. With 12 bytes and count 2, a first length of 7 leaves 5,
// so the second must be exactly 5. Bytes after the last counted record are ignored, and count 0
// gives an empty list, not a failure.
std::optional<std::vector<StoredRecord>> SplitStoredRecords(const Bytes& stream, std::uint32_t count)
{
    std::vector<StoredRecord> out;
    std::size_t pos = 0;
    for (std::uint32_t n = 0; n < count; ++n) {
        // pos never exceeds the stream size, so the subtraction cannot wrap. Five bytes are the
        // least a record needs: its length and its kind.
        if (stream.size() - pos < 5) return std::nullopt;
        std::uint32_t length = getLE(stream, pos, 4);
        if (length < 5 || length > stream.size() - pos) return std::nullopt;
        out.push_back({Bytes(stream.begin() + static_cast<std::ptrdiff_t>(pos),
                             stream.begin() + static_cast<std::ptrdiff_t>(pos + length))});
        pos += length;
    }
    return out;
}

Bytes JoinStoredRecords(const std::vector<StoredRecord>& records)
{
    Bytes out;
    for (const auto& r : records) out.insert(out.end(), r.bytes.begin(), r.bytes.end());
    return out;
}

// A record must be exactly the fixed part plus the extra length it states. One bad record refuses
// the whole run. Callers copy just the returned number of bytes, which drops anything behind the
// last record.
std::optional<std::size_t> CheckOpenRecords(const std::uint8_t* data, std::size_t size, std::uint32_t count)
{
    auto u32At = [](const std::uint8_t* p) {
        return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    };
    std::size_t pos = 0;
    for (std::uint32_t n = 0; n < count; ++n) {
        if (size - pos < kOpenRecordSize) return std::nullopt;
        const std::uint8_t* r = data + pos;
        std::uint32_t recSize = u32At(r);
        std::uint32_t extra = u32At(r + open::ExtraLength);
        // The order matters: the lower bound is tested first, so the last subtraction cannot wrap
        // below zero.
        if (recSize < kOpenRecordSize || recSize > size - pos || recSize - kOpenRecordSize != extra)
            return std::nullopt;
        if (!FieldLineAllowed(u32At(r + open::FirstLine))) return std::nullopt;
        pos += recSize;
    }
    return pos;
}

const cfb::Node* childStorage(const cfb::Node& parent, std::string_view name)
{
    const cfb::Node* c = parent.child(name);
    return c && c->storage ? c : nullptr;
}

cfb::Node* childStorage(cfb::Node& parent, std::string_view name)
{
    cfb::Node* c = parent.child(name);
    return c && c->storage ? c : nullptr;
}

const cfb::Node* childStream(const cfb::Node& parent, std::string_view name)
{
    const cfb::Node* c = parent.child(name);
    return c && !c->storage ? c : nullptr;
}

cfb::Node* childStream(cfb::Node& parent, std::string_view name)
{
    cfb::Node* c = parent.child(name);
    return c && !c->storage ? c : nullptr;
}

cfb::Node& putStream(cfb::Node& parent, std::string_view name, Bytes bytes)
{
    if (cfb::Node* s = childStream(parent, name)) {
        s->data = std::move(bytes);
        return *s;
    }
    removeChild(parent, name);  // a storage of that name gives way
    return parent.addStream(std::string(name), std::move(bytes));
}

// Searches through child() so that names match by the same rule as elsewhere, then finds the
// position by address. A missing name gives a null pointer, which equals no element's address.
bool removeChild(cfb::Node& parent, std::string_view name)
{
    auto& c = parent.children;
    const cfb::Node* found = parent.child(name);
    auto it = std::find_if(c.begin(), c.end(), [&](const cfb::Node& n) { return &n == found; });
    if (it == c.end()) return false;
    c.erase(it);
    return true;
}

// Elements found only in the target stay. A clash of kinds stops the merge at once and what was
// copied before it remains, so after false the target is half merged and should be discarded.
bool mergeInto(cfb::Node& target, const cfb::Node& source)
{
    for (const cfb::Node& c : source.children) {
        cfb::Node* t = target.child(c.name);
        if (t && t->storage != c.storage) return false;
        if (!c.storage) {
            if (t)
                t->data = c.data;
            else
                target.addStream(c.name, c.data);
        } else {
            if (!t) t = &target.addStorage(c.name);
            if (!mergeInto(*t, c)) return false;
        }
    }
    return true;
}

// The stream that is present decides: an older header that is too short gives nullopt even if a
// sound current one stands beside it.
std::optional<LibraryHeader> ReadLibraryHeader(const cfb::Node& root, bool* legacy)
{
    if (const cfb::Node* s = childStream(root, element::FormLib)) {
        if (legacy) *legacy = true;
        return ParseLibraryHeader20(s->data);
    }
    if (legacy) *legacy = false;
    if (const cfb::Node* s = childStream(root, element::FormLib30)) return ParseLibraryHeader30(s->data);
    return std::nullopt;
}

std::optional<FormHeader> ReadFormHeader(const cfb::Node& form)
{
    if (const cfb::Node* s = childStream(form, element::FormHeader)) return ParseFormHeader20(s->data);
    if (const cfb::Node* s = childStream(form, element::FormHeader30)) return ParseFormHeader30(s->data);
    return std::nullopt;
}

}  // namespace qvx::forms
