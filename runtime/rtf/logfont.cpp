/*
 * Converts a font record between its stored bytes and its fields, and its face name between
 * Windows-1252 and UTF-8. Reading and writing use the same order: five 32-bit integers, eight
 * single bytes, then the 32-byte name. Integers are assembled byte by byte, so the result does not
 * depend on the machine's byte order.
 */
#include "rtf/logfont.h"

#include <algorithm>
#include <cstring>

#include "utils/codepage.h"

namespace qvx {
namespace {

std::int32_t readInt(std::string_view b, std::size_t at)
{
    std::uint32_t v = 0;
    // The cast to unsigned char stops bytes above 0x7F from being sign-extended. F5 FF FF FF gives
    // 0xFFFFFFF5, that is -11.
    for (std::size_t k = 0; k < 4; ++k) v |= std::uint32_t(static_cast<unsigned char>(b[at + k])) << (8 * k);
    return static_cast<std::int32_t>(v);
}

}  // namespace

std::optional<LogFont> LogFont::fromBytes(std::string_view b)
{
    if (b.size() != kSize) return std::nullopt;
    LogFont f;
    f.height = readInt(b, 0);
    f.width = readInt(b, 4);
    f.escapement = readInt(b, 8);
    f.orientation = readInt(b, 12);
    f.weight = readInt(b, 16);
    std::uint8_t* bytes[] = {&f.italic, &f.underline, &f.strikeOut, &f.charSet,
                             &f.outPrecision, &f.clipPrecision, &f.quality, &f.pitchAndFamily};
    // The pointer array lists the fields in stored order, for offsets 20 to 27.
    for (std::size_t k = 0; k < 8; ++k) *bytes[k] = static_cast<std::uint8_t>(b[20 + k]);
    std::memcpy(f.faceName.data(), b.data() + 28, f.faceName.size());
    // A stored name that fills all 32 bytes loses its last one to the terminator.
    f.faceName.back() = '\0';
    return f;
}

std::array<std::uint8_t, LogFont::kSize> LogFont::toArray() const
{
    std::array<std::uint8_t, kSize> b{};
    std::size_t at = 0;
    for (std::int32_t value : {height, width, escapement, orientation, weight}) {
        auto v = static_cast<std::uint32_t>(value);
        for (int k = 0; k < 4; ++k) b[at++] = static_cast<std::uint8_t>(v >> (8 * k));
    }
    for (std::uint8_t v : {italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality,
                           pitchAndFamily})
        b[at++] = v;
    // at is 28 here, after 5 * 4 + 8 bytes; the 32 bytes of the name complete kSize.
    std::memcpy(b.data() + at, faceName.data(), faceName.size());
    return b;
}

std::string LogFont::toBytes() const
{
    const std::array<std::uint8_t, kSize> b = toArray();
    return std::string(b.begin(), b.end());
}

std::string LogFont::face() const
{
    std::size_t len = std::find(faceName.begin(), faceName.end(), '\0') - faceName.begin();
    return cp1252ToUtf8(std::string_view(faceName.data(), len));
}

void LogFont::setFace(std::string_view utf8)
{
    std::string bytes = utf8ToCp1252(utf8);
    // Clearing first removes the rest of a longer old name and leaves the final byte as
    // terminator.
    faceName.fill('\0');
    std::memcpy(faceName.data(), bytes.data(), std::min(bytes.size(), faceName.size() - 1));
}

}  // namespace qvx
