/*
 * Converts field records between the compact layout of a library stream and the open layout of
 * 32-bit words. ExpandFieldRecords and CompactFieldRecords run the same slot tables, picked by the
 * kind byte, so a value listed in a table moves both ways with one pair of offsets. The field
 * name, the number format and the font data do not fit that scheme and are handled beside the
 * tables. Bytes beyond a kind's fixed length are carried over unchanged, and an impossible length
 * ends either conversion with false.
 */
#include "forms/formlib_records.h"

#include <algorithm>
#include <cstring>

#include "utils/msgbox.h"

namespace qvx::forms {
namespace {

// Builds the value from the highest byte down, so the stored order is little-endian: bytes 34 12
// give 0x1234. A byte past the end of b counts as 0.
std::uint32_t getN(const Bytes& b, std::size_t off, int width)
{
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | (off + i < b.size() ? b[off + i] : 0);
    return v;
}

// Keeps only the low width bytes of v: 0x12345 written with width 2 is stored as 45 23. Unlike
// getN it does not check the end of b, so the caller must have sized the buffer.
void putN(Bytes& b, std::size_t off, int width, std::uint32_t v)
{
    for (int i = 0; i < width; ++i) b[off + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// One value moved between the stored and the open layout.
struct Slot {
    // Byte offset counted from the length word, so 5 is the first byte after the kind.
    std::size_t stored;
    int width;          // bytes in the stored record
    std::size_t open;   // word offset in the open record
    bool isSigned = false;
};

// Common part of every record (Kind is handled apart).
constexpr Slot kCommon[] = {
    {5, 2, open::X}, {7, 2, open::FirstLine}, {9, 2, open::Width},
    {11, 2, open::LineCount}, {13, 1, open::Visible}, {14, 2, open::Reserved28},
};

// The font index is signed because a negative one marks an own font. Bytes 19 and 20, the size and
// the own-font number, are not listed; they go through FontPlaces.
constexpr Slot kTextSlots[] = {
    {16, 1, open::TextFontIndex, true}, {17, 1, open::TextFlags}, {18, 1, open::TextFontStyle},
    {21, 4, open::TextColor}, {25, 2, open::TextBarcodeKind}, {27, 1, open::TextBarcodeOption},
    {28, 1, open::TextOption},
};
// Bytes 18 to 65 (name), 70 and 71 (font size and own-font number) and 79 to 86 (number format)
// are not listed because both conversions move them separately.
constexpr Slot kDataSlots[] = {
    {16, 2, open::FieldId}, {66, 1, open::DataFontIndex, true}, {67, 1, open::DataTextFlags},
    {68, 1, open::DataFontStyle}, {69, 1, open::DataType}, {72, 4, open::DataTextColor},
    {76, 2, open::DataBarcodeKind}, {78, 1, open::DataBarcodeOption},
};
constexpr Slot kLineSlots[] = {
    {16, 4, open::PenStyle}, {20, 4, open::PenWidth}, {24, 4, open::PenColor},
    {28, 1, open::LineStyle}, {29, 1, open::LineToNextBlock},
};
constexpr Slot kFrameSlots[] = {
    {16, 4, 56}, {20, 4, 60}, {24, 4, 64}, {28, 4, 68}, {32, 4, 72}, {36, 4, 76}, {40, 4, 80},
    {44, 1, open::FrameToNextBlock},
};
constexpr Slot kPictureFieldSlots[] = {
    {16, 1, open::PictureInLine}, {17, 1, open::PictureMode}, {18, 4, open::PictureNumber},
    {22, 1, open::PictureOption}, {23, 1, open::PictureFromFile},
};
constexpr Slot kOleSlots[] = {{16, 4, open::ObjectIndex}};
constexpr Slot kKind10Slots[] = {{16, 1, 56}, {17, 4, 60}};

struct SlotList {
    const Slot* begin;
    const Slot* end;
};

template <std::size_t N>
SlotList list(const Slot (&a)[N])
{
    return {a, a + N};
}

// A kind without a table gets an empty range, so the slot loops run zero times and just the common
// values and the extra bytes are moved.
SlotList kindSlots(std::uint8_t kind)
{
    switch (kind) {
    case kText: return list(kTextSlots);
    case kDataField:
    case kSystemField: return list(kDataSlots);
    case kLine: return list(kLineSlots);
    case kFrame: return list(kFrameSlots);
    case kPicture: return list(kPictureFieldSlots);
    case kOleObject: return list(kOleSlots);
    case 10: return list(kKind10Slots);
    default: return {nullptr, nullptr};
    }
}

// Where the font index, size byte, own-font index and LOGFONT of a kind sit.
struct FontPlaces {
    std::size_t storedIndex, storedSize, storedOwn, openIndex, openSize, openLogFont;
};

const FontPlaces* fontPlaces(std::uint8_t kind)
{
    static constexpr FontPlaces text{16, 19, 20, open::TextFontIndex, open::TextFontSize, open::TextLogFont};
    static constexpr FontPlaces data{66, 70, 71, open::DataFontIndex, open::DataFontSize, open::DataLogFont};
    if (kind == kText) return &text;
    if (kind == kDataField || kind == kSystemField) return &data;
    return nullptr;
}

// Shifts the value to the top of the word and back, so that its sign bit fills the upper bytes:
// the one-byte index 0xFF becomes 0xFFFFFFFF. CompactFieldRecords relies on this when it tests the
// open index for being below 0.
std::uint32_t widen(std::uint32_t v, int width, bool isSigned)
{
    if (!isSigned) return v;
    int bits = width * 8;
    std::int32_t s = static_cast<std::int32_t>(v << (32 - bits)) >> (32 - bits);
    return static_cast<std::uint32_t>(s);
}

}  // namespace

std::uint32_t getU32(const Bytes& b, std::size_t off) { return getN(b, off, 4); }
void putU32(Bytes& b, std::size_t off, std::uint32_t v) { putN(b, off, 4, v); }

// The length counts the length word and the kind byte too. Both conversions split a record here: a
// kind 3 record of length 50 has 50 - 42 = 8 extra bytes.
std::uint32_t GetFieldSizeFromType(std::uint16_t kind)
{
    switch (kind & 0xFF) {
    case 3: return 42;
    case 4:
    case 5: return 57;
    case 10: return 33;
    default: return 87;
    }
}

// 125 tenths give 12, -5 truncates to 0, and -10 gives -1 and so 10. The cap at 255 keeps a larger
// size from wrapping in the byte.
std::uint8_t EncodeFontSize(std::int32_t tenths)
{
    // Whole points, truncated; a quotient below 0 is stored as 10.
    const std::int32_t v = tenths / 10;
    if (v < 0) return 10;
    return static_cast<std::uint8_t>(std::min(v, 255));
}

std::int32_t DecodeFontSize(std::uint8_t s)
{
    // Bytes 0, 60, 70, ... 250 come from an older writer that stored the size
    // as it stood; every other byte is in whole points.
    bool asStored = s % 10 == 0 && s > 50;
    // 12 gives 120 and 50 gives 500, while 90 stays 90 tenths.
    return s == 0 || asStored ? s : s * 10;
}

bool StreamReader::read(void* out, std::size_t n)
{
    // A refused read leaves pos and out untouched. It also keeps pos within the stream, which the
    // unsigned subtraction in remaining() depends on.
    if (n > remaining()) return false;
    std::memcpy(out, bytes.data() + pos, n);
    pos += n;
    return true;
}

bool StreamReader::readU32(std::uint32_t& v)
{
    std::uint8_t b[4];
    if (!read(b, 4)) return false;
    v = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return true;
}

bool FieldLineAllowed(std::uint32_t firstLine)
{
    if (firstLine <= kMaxFieldLine) return true;
    LogMsg(-1, "QVXForm: Feld in Zeile %u, ein Block hat höchstens %u Zeilen; Formular nicht geladen", firstLine,
           kMaxFieldLine + 1);
    return false;
}

bool ExpandFieldRecords(StreamReader& in, std::uint32_t count, const Bytes* fonts, Bytes& out)
{
    for (std::uint32_t n = 0; n < count; ++n) {
        std::uint32_t length = 0;
        // A record needs at least its length word and kind byte, and cannot be
        // longer than what is left of the stream.
        if (!in.readU32(length) || length < 5 || length - 4 > in.remaining()) return false;
        // At least 87 bytes, the largest fixed length: a record shorter than the fixed part of its
        // kind reads as zeros there, and the copies from offsets 18 and 79 stay inside the buffer.
        Bytes stored(std::max<std::size_t>(length, 87), 0);
        putU32(stored, 0, length);
        in.read(stored.data() + 4, length - 4);

        std::uint8_t kind = stored[4];
        std::uint32_t fixed = GetFieldSizeFromType(kind);
        std::uint32_t extra = length > fixed ? length - fixed : 0;

        Bytes rec(kOpenRecordSize, 0);
        rec[open::Kind] = kind;
        for (const Slot& s : kCommon) putU32(rec, s.open, getN(stored, s.stored, s.width));
        SlotList slots = kindSlots(kind);
        for (const Slot* s = slots.begin; s != slots.end; ++s)
            putU32(rec, s->open, widen(getN(stored, s->stored, s->width), s->width, s->isSigned));
        if (kind == kDataField || kind == kSystemField) {
            std::memcpy(rec.data() + open::FieldName, stored.data() + 18, 48);
            // Offset 107 is the last byte of the name, right before the font index at 108; the NUL
            // ends a name that fills all 48 bytes.
            rec[open::FieldName + 47] = 0;
            std::memcpy(rec.data() + open::NumberFormat, stored.data() + 79, 8);
        }
        if (const FontPlaces* f = fontPlaces(kind)) {
            putU32(rec, f->openSize, static_cast<std::uint32_t>(DecodeFontSize(stored[f->storedSize])));
            auto index = static_cast<std::int8_t>(stored[f->storedIndex]);
            std::size_t own = stored[f->storedOwn];
            // A font index past the table leaves the LOGFONT empty rather
            // than reading beyond the font stream.
            if (index < 0 && fonts && (own + 1) * kLogFontSize <= fonts->size())
                std::memcpy(rec.data() + f->openLogFont, fonts->data() + own * kLogFontSize, kLogFontSize);
        }
        // Checked before the record is appended, so a refused one leaves nothing in out.
        if (!FieldLineAllowed(getU32(rec, open::FirstLine))) return false;
        putU32(rec, open::RecordSize, static_cast<std::uint32_t>(kOpenRecordSize + extra));
        putU32(rec, open::ExtraLength, extra);
        out.insert(out.end(), rec.begin(), rec.end());
        out.insert(out.end(), stored.begin() + fixed, stored.begin() + fixed + extra);
    }
    return true;
}

// A false return can leave earlier records in fieldStream, while fontStream is written only after
// the last record. Own-font numbers count from 0 in each call, so fontStream must come in empty
// for them to match.
bool CompactFieldRecords(const Bytes& records, std::uint32_t count, Bytes& fieldStream,
                         Bytes* fontStream)
{
    Bytes fontTable;
    std::size_t pos = 0;
    for (std::uint32_t n = 0; n < count; ++n) {
        if (pos + kOpenRecordSize > records.size()) return false;
        Bytes rec(records.begin() + pos, records.begin() + pos + kOpenRecordSize);
        std::uint32_t size = getU32(rec, open::RecordSize);
        // The walk steps by this size. One below 216 would make the unsigned extra wrap, and one
        // past the buffer would copy foreign bytes.
        if (size < kOpenRecordSize || pos + size > records.size()) return false;
        std::uint32_t extra = size - kOpenRecordSize;
        auto kind = static_cast<std::uint8_t>(getU32(rec, open::Kind));
        std::uint32_t fixed = GetFieldSizeFromType(kind);

        Bytes stored(fixed, 0);
        putU32(stored, 0, fixed + extra);
        stored[4] = kind;
        for (const Slot& s : kCommon) putN(stored, s.stored, s.width, getU32(rec, s.open));
        SlotList slots = kindSlots(kind);
        for (const Slot* s = slots.begin; s != slots.end; ++s)
            putN(stored, s->stored, s->width, getU32(rec, s->open));
        if (kind == kDataField || kind == kSystemField) {
            std::memcpy(stored.data() + 18, rec.data() + open::FieldName, 48);
            std::memcpy(stored.data() + 79, rec.data() + open::NumberFormat, 8);
        }
        if (const FontPlaces* f = fontPlaces(kind)) {
            stored[f->storedSize] = EncodeFontSize(static_cast<std::int32_t>(getU32(rec, f->openSize)));
            if (static_cast<std::int32_t>(getU32(rec, f->openIndex)) < 0) {
                if (!fontStream) {
                    stored[f->storedIndex] = 0;
                } else {
                    const std::uint8_t* lf = rec.data() + f->openLogFont;
                    std::size_t fontsHeld = fontTable.size() / kLogFontSize, i = 0;
                    // Fonts are compared over all 60 bytes. Afterwards i is the number of the
                    // equal font or, when none matched, of the one appended next.
                    while (i < fontsHeld &&
                           !std::equal(lf, lf + kLogFontSize, fontTable.begin() + i * kLogFontSize))
                        ++i;
                    if (i == fontsHeld) fontTable.insert(fontTable.end(), lf, lf + kLogFontSize);
                    if (i > 255) return false;  // the index is one byte
                    stored[f->storedOwn] = static_cast<std::uint8_t>(i);
                }
            }
        }
        fieldStream.insert(fieldStream.end(), stored.begin(), stored.end());
        fieldStream.insert(fieldStream.end(), records.begin() + pos + kOpenRecordSize,
                           records.begin() + pos + size);
        pos += size;
    }
    if (fontStream && !fontTable.empty()) fontStream->insert(fontStream->end(), fontTable.begin(), fontTable.end());
    return true;
}

}  // namespace qvx::forms
