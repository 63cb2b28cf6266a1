// Layout descriptions (".inf"): built from a definition, written, read and
// compared.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "old_files.h"
#include "utils/codepage.h"
#include "utils/date.h"
#include "utils/strings.h"

namespace btrv {
namespace {

// Turns a record definition into a layout description, moves descriptions to and from a byte
// image, and tells how far two of them differ. DescribeDefinition builds the current description,
// EncodeLayout and DecodeLayout translate between it and the image, and the two file functions
// wrap these for a path. The image is a head with the counts, then the field entries, then the
// index entries, all entries equally long. Encoder and decoder use the same fixed offsets and must
// be changed together. The small readers and writers here check no bounds, so their callers have
// to ensure the size first.
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
// Low word first, so the bytes 78 56 34 12 read as 0x12345678, whatever the byte order of the
// machine.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at)
{
    return U16(b, at) | static_cast<std::uint32_t>(U16(b, at + 2)) << 16;
}
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    Put16(b, at, static_cast<std::uint16_t>(v));
    Put16(b, at + 2, static_cast<std::uint16_t>(v >> 16));
}
// A caption of at most `room` - 1 bytes and its zero.
void PutCaption(std::vector<std::uint8_t>& b, std::size_t at, const std::string& caption, std::size_t room)
{
    // Copies no terminator: the closing zero comes from the buffer, which EncodeLayout creates
    // zero-filled. With a room of 42, at most 41 bytes are taken.
    std::size_t n = std::min(caption.size(), room - 1);
    std::memcpy(b.data() + at, caption.data(), n);
}
std::string GetCaption(std::span<const std::uint8_t> b, std::size_t at, std::size_t room)
{
    const char* p = reinterpret_cast<const char*>(b.data() + at);
    // Bounded by the room, so a caption that fills its place without a zero does not run on into
    // the numbers behind it.
    return std::string(p, strnlen(p, room));
}

// Bits 0 to 6 and bit 8 count in a comparison; others are ignored, so flags 0x81 and 0x01 are
// equal.
constexpr std::uint16_t kCompareMask = 0x17F;

bool FieldsDiffer(const LayoutField& a, const LayoutField& b)
{
    return a.size != b.size || a.type != b.type || a.offset != b.offset || a.keyNumber != b.keyNumber
           || (a.flags & kCompareMask) != (b.flags & kCompareMask);
}

}  // namespace

std::uint32_t StoredToday()
{
    tagKDATE d{};
    GetCurDate(&d);
    std::uint32_t v;
    // Takes the first four bytes of the date structure as they lie in memory, so the stored value
    // depends on the layout of tagKDATE.
    std::memcpy(&v, &d, 4);
    return v;
}

LayoutDescription DescribeDefinition(const qvx::dict::Definition& def)
{
    LayoutDescription layout;
    layout.recordLength = def.recordLength;
    // Both dates are today's; CompareLayouts leaves them out, so a fresh description can still
    // equal an old stored one.
    layout.created = layout.changed = StoredToday();
    for (const auto& f : def.fields) {
        LayoutField e;
        // Converted before cutting, so the limit counts single-byte characters and no UTF-8
        // sequence is split. Both limits, 39 here and 41 for indexes, fit the 42-byte place with
        // its zero; a caption therefore comes back from the file unchanged and compares equal.
        e.caption = qvx::utf8ToCp1252(f.caption).substr(0, 39);
        e.keyNumber = f.keyNumber;
        e.size = f.size;
        e.type = f.type;
        e.offset = f.offset;
        e.flags = f.keyFlags;
        layout.fields.push_back(std::move(e));
    }
    for (const auto& x : def.indexes) {
        LayoutIndex e;
        e.caption = qvx::utf8ToCp1252(x.caption).substr(0, 41);
        e.keyNumber = x.keyNumber;
        for (std::size_t k = 0; k < 5; ++k)
            e.segments[k] = {x.segments[k].length, x.segments[k].type, x.segments[k].offset, x.segments[k].flags};
        layout.indexes.push_back(std::move(e));
    }
    return layout;
}

std::vector<std::uint8_t> EncodeLayout(const LayoutDescription& layout)
{
    // The zero fill matters: it ends the captions and defines the bytes that are not written
    // below, such as 3 to 5 of the head and the rest of a field entry after its 52 bytes.
    std::vector<std::uint8_t> b(kLayoutHead + kLayoutEntry * (layout.fields.size() + layout.indexes.size()), 0);
    b[0] = 'T';
    b[1] = static_cast<std::uint8_t>(layout.variant);
    b[2] = 'L';
    Put16(b, 6, layout.recordLength);
    // The counts are stored in 16 bits, so neither list may exceed 65535 entries.
    Put16(b, 8, static_cast<std::uint16_t>(layout.fields.size()));
    Put16(b, 10, static_cast<std::uint16_t>(layout.indexes.size()));
    Put32(b, 12, layout.created);
    Put32(b, 16, layout.changed);
    std::size_t at = kLayoutHead;
    for (const auto& f : layout.fields) {
        PutCaption(b, at, f.caption, 42);
        Put16(b, at + 42, f.keyNumber);
        Put16(b, at + 44, f.size);
        Put16(b, at + 46, f.type);
        Put16(b, at + 48, f.offset);
        Put16(b, at + 50, f.flags);
        at += kLayoutEntry;
    }
    for (const auto& x : layout.indexes) {
        PutCaption(b, at, x.caption, 42);
        Put16(b, at + 42, x.keyNumber);
        // Five segments of 8 bytes from offset 44 end at byte 84, so kLayoutEntry must be at least
        // 84.
        for (std::size_t k = 0; k < 5; ++k) {
            Put16(b, at + 44 + 8 * k, x.segments[k].length);
            Put16(b, at + 46 + 8 * k, x.segments[k].type);
            Put16(b, at + 48 + 8 * k, x.segments[k].offset);
            Put16(b, at + 50 + 8 * k, x.segments[k].flags);
        }
        at += kLayoutEntry;
    }
    return b;
}

std::optional<LayoutDescription> DecodeLayout(std::span<const std::uint8_t> b)
{
    // Ensures that the head can be read before the counts are taken from it.
    if (b.size() <= 105)
        return std::nullopt;
    LayoutDescription layout;
    layout.variant = static_cast<char>(b[1]);
    layout.recordLength = U16(b, 6);
    std::size_t fields = U16(b, 8);
    std::size_t indexes = U16(b, 10);
    // The counts come from the data, so the size they imply is checked before any entry is read.
    // Bytes beyond the last entry are accepted and ignored.
    if (b.size() < kLayoutHead + kLayoutEntry * (fields + indexes))
        return std::nullopt;
    layout.created = U32(b, 12);
    layout.changed = U32(b, 16);
    std::size_t at = kLayoutHead;
    for (std::size_t i = 0; i < fields; ++i, at += kLayoutEntry)
        layout.fields.push_back(
            {GetCaption(b, at, 42), U16(b, at + 42), U16(b, at + 44), U16(b, at + 46), U16(b, at + 48), U16(b, at + 50)});
    for (std::size_t i = 0; i < indexes; ++i, at += kLayoutEntry) {
        LayoutIndex x;
        x.caption = GetCaption(b, at, 42);
        x.keyNumber = U16(b, at + 42);
        for (std::size_t k = 0; k < 5; ++k)
            x.segments[k] = {U16(b, at + 44 + 8 * k), U16(b, at + 46 + 8 * k), U16(b, at + 48 + 8 * k),
                             U16(b, at + 50 + 8 * k)};
        layout.indexes.push_back(std::move(x));
    }
    return layout;
}

// A file that cannot be opened and one that is too short for its contents both give an empty
// result; the caller cannot tell them apart.
std::optional<LayoutDescription> ReadLayoutFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeLayout(bytes);
}

bool WriteLayoutFile(const std::string& path, const LayoutDescription& layout)
{
    std::vector<std::uint8_t> bytes = EncodeLayout(layout);
    // Truncates an existing file at once, so after a failed write the earlier description is gone.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed before the test, because an error may show only when buffered bytes are flushed. A
    // failed open also ends up as false here.
    out.close();
    return static_cast<bool>(out);
}

// Entries are compared by position, so the same fields in another order count as a change of
// structure.
LayoutChange CompareLayouts(const LayoutDescription& stored, const LayoutDescription& current)
{
    // The answer for any structural difference: both marks set, and the comparison stops at the
    // first one found.
    LayoutChange both{true, true};
    if (stored.variant != current.variant || stored.fields.size() != current.fields.size()
        || stored.indexes.size() != current.indexes.size() || stored.recordLength != current.recordLength)
        return both;
    LayoutChange change;
    for (std::size_t i = 0; i < stored.fields.size(); ++i) {
        if (FieldsDiffer(stored.fields[i], current.fields[i]))
            return both;
        // A different caption alone only asks for a rewrite. The loop goes on, since a later entry
        // may still differ in structure.
        if (stored.fields[i].caption != current.fields[i].caption)
            change.rewrite = true;
    }
    for (std::size_t i = 0; i < stored.indexes.size(); ++i) {
        const auto& a = stored.indexes[i];
        const auto& c = current.indexes[i];
        if (a.keyNumber != c.keyNumber)
            return both;
        if (a.caption != c.caption)
            change.rewrite = true;
        // Ends at the first stored segment of length 0 or after the fifth.
        for (std::size_t k = 0; k < 5 && a.segments[k].length != 0; ++k) {
            const auto& s = a.segments[k];
            const auto& t = c.segments[k];
            if (s.length != t.length || s.type != t.type || s.offset != t.offset
                || (s.flags & kCompareMask) != (t.flags & kCompareMask))
                return both;
        }
    }
    return change;
}

}  // namespace btrv
