#pragma once
// Writers of the freelancer edition's export files for the tests: the
// container (lead, length digits, sections), table sections with their
// header, text-block sections and records filled field by field.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "utils/codepage.h"

namespace freelancer_test {

using Bytes = std::string;

inline void putU32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void putI16(Bytes& b, std::size_t at, std::int16_t v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((static_cast<std::uint16_t>(v) >> 8) & 0xFF);
}
inline void putDouble(Bytes& b, std::size_t at, double d)
{
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    for (int i = 0; i < 8; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}
// A UTF-8 text as the file holds it (Windows-1252), cut to the width.
inline void putText(Bytes& b, std::size_t at, const std::string& text, std::size_t width)
{
    const std::string bytes = qvx::utf8ToCp1252(text);
    std::memcpy(&b[at], bytes.data(), std::min(width, bytes.size()));
}

// A table section: the 68-byte header ("I", record length, extra bytes),
// the extra bytes, then each record behind its status byte.
struct Table {
    explicit Table(std::uint32_t length) : recordLength(length) {}
    std::uint32_t recordLength;
    std::vector<std::pair<char, Bytes>> records;
    std::uint32_t extra = 4;
    Bytes record() const { return Bytes(recordLength, '\0'); }
    void add(const Bytes& r, char status = 'l') { records.emplace_back(status, r); }
    Bytes bytes() const
    {
        Bytes head(68, '\0');
        head[0] = 'I';
        putU32(head, 10, recordLength);
        putU32(head, 22, extra);
        Bytes out = head + Bytes(extra, 'x');
        for (const auto& [status, r] : records) out += status + r;
        return out;
    }
};

// A text section: blocks numbered from 1; `head` the first head block.
struct Texts {
    std::vector<Bytes> blocks;
    std::uint32_t head = 0;
    std::uint32_t mark = 3323;
    std::uint32_t add(char kind, std::uint32_t next, const std::string& text)
    {
        Bytes b(256, '\0');
        b[0] = kind;
        putU32(b, 1, next);
        putText(b, 9, text, 246);
        blocks.push_back(b);
        return static_cast<std::uint32_t>(blocks.size());
    }
    // A head block naming a text that starts at `first`.
    std::uint32_t addHead(std::uint32_t next, const std::string& name, std::uint32_t first)
    {
        Bytes b(256, '\0');
        b[0] = 'h';
        putU32(b, 1, next);
        putText(b, 9, name, 39);
        putU32(b, 49, first);
        blocks.push_back(b);
        return static_cast<std::uint32_t>(blocks.size());
    }
    Bytes bytes() const
    {
        Bytes out(32, '\0');
        putU32(out, 4, head);
        putU32(out, 28, mark);
        for (const auto& b : blocks) out += b;
        return out;
    }
};

// The header lines as section 1, lines ended by CR LF.
inline Bytes headerSection(const std::vector<std::string>& lines)
{
    Bytes out;
    for (const auto& l : lines) out += qvx::utf8ToCp1252(l) + "\r\n";
    return out;
}

// The file: lead, then each section behind its length in 8 digits.
inline void writeFile(const std::string& path, const std::vector<Bytes>& sections)
{
    Bytes out = "QVX01";
    for (const auto& s : sections) {
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08zu", s.size());
        out += digits;
        out += s;
    }
    std::ofstream(path, std::ios::binary) << out;
}

}  // namespace freelancer_test
