#pragma once
// The 57-byte franking code that the postal franking service returns, and
// the texts of the imprint read from it. Numbers in the code are
// big-endian:
//     5..9    imprint identifier      ten upper-case hexadecimal digits
//     10..12  stamp serial number     decimal
//     40..41  postage in cents        "0,55 EUR"
//     42..43  day of the year * 100 + two-digit year   "01.02.02"
// The other bytes go into the DataMatrix symbol unchanged.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvx::stamp {

inline constexpr int kCodeBytes = 57;

class BSMatrixCodeHelper {
public:
    enum Code { Binary = 0, HexText = 1 };

    // HexText: two hexadecimal digits per byte (114 characters); reading
    // stops at the first pair that is no hexadecimal number, the rest stays
    // zero. Binary: up to 57 bytes copied. Empty data holds no code.
    BSMatrixCodeHelper(std::string_view data, Code kind);

    const std::array<std::uint8_t, kCodeBytes>& BinaryMatrixCode() const { return bytes_; }
    bool holdsCode() const { return held_; }

    // Texts of the code; empty when no code is held.
    std::string PrintableDate() const;
    std::string PrintableID() const;
    std::string PrintablePrice() const;
    std::string PrintableStampSerial() const;

private:
    unsigned number(int offset, int size) const;
    std::array<std::uint8_t, kCodeBytes> bytes_{};
    bool held_ = false;
};

// A postage value as the imprint prints it: two decimals with a decimal
// comma and " EUR", whatever the process's locale.
std::string FormatPostage(double euros);

}  // namespace qvx::stamp
