#pragma once
// A Windows font record (LOGFONTA) in its stored 60-byte little-endian
// layout, as the profile value "MemofontLF" and the memo routines hold it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qvx {

struct LogFont {
    static constexpr std::size_t kSize = 60;

    std::int32_t height = 0;  // negative: character height in pixels
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 0;  // 400 regular, 700 bold
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    std::array<char, 32> faceName{};  // Windows-1252, NUL-terminated

    bool operator==(const LogFont&) const = default;

    // The record of exactly 60 stored bytes; nullopt for any other length.
    static std::optional<LogFont> fromBytes(std::string_view bytes);
    std::string toBytes() const;
    // The same 60 bytes without an allocation.
    std::array<std::uint8_t, kSize> toArray() const;

    std::string face() const;             // UTF-8
    void setFace(std::string_view utf8);  // cut to 31 bytes of Windows-1252
};

}  // namespace qvx
