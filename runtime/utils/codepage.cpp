/*
 * Converts single-byte text to UTF-8 and back, one character at a time. Decoding turns each byte
 * into a code point, by table or by its own value, and appendUtf8() writes that out. Encoding
 * reads code points from UTF-8 and looks for their Windows-1252 byte, replacing what has none.
 * Pure or long ASCII stretches are copied unchanged, as they are the same in both encodings.
 */
#include "utils/codepage.h"

#include <algorithm>
#include <cstdint>

#include "utils/strings.h"

namespace qvx {
namespace {

// Code points of 0x80..0x9F in Windows-1252.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Returns the byte, or -1 when there is none. Outside 0x80 to 0x9F the byte equals the code point;
// within it the table position counts, so U+20AC at position 0 gives 0x80.
int encodeCp1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return 0x80 + i;
    return -1;
}

}  // namespace

void appendUtf8(std::string& out, char32_t cp)
{
    // Replaced before the length is chosen, so U+FFFD takes the three-byte form.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // The lead byte carries the top bits and each following byte six more: U+20AC becomes E2
        // 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string cp1252ToUtf8(std::string_view bytes)
{
    // Names and texts of forms and dictionaries are mostly plain ASCII,
    // which is the same in both.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char ch : bytes) {
        // char may be signed; without the cast, bytes from 0x80 up could turn negative and miss
        // the table.
        auto b = static_cast<unsigned char>(ch);
        appendUtf8(out, b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b);
    }
    return out;
}

void utf8ToCp1252Append(std::string& out, std::string_view text, bool* ok)
{
    for (size_t i = 0; i < text.size();) {
        // A run of ASCII is the same bytes in both.
        const size_t end = asciiRunEnd(text, i);
        out.append(text.data() + i, end - i);
        // Past this point text[i] starts a non-ASCII character or an invalid sequence.
        if ((i = end) == text.size()) break;
        char32_t cp = 0;
        size_t len = utf8Decode(text, i, cp);
        if (len == 0) {
            // The invalid byte is copied as it is and does not clear ok; decoding resumes at the
            // next byte.
            out += text[i];
            ++i;
            continue;
        }
        int b = encodeCp1252(cp);
        if (b < 0) {
            // One '?' stands for the whole character, however many UTF-8 bytes it had.
            out += '?';
            if (ok) *ok = false;
        } else {
            out += static_cast<char>(b);
        }
        i += len;
    }
}

std::string utf8ToCp1252(std::string_view text, bool* ok)
{
    std::string out;
    out.reserve(text.size());
    // Set here because the append function only clears it, which lets a caller gather one result
    // over several appends.
    if (ok) *ok = true;
    utf8ToCp1252Append(out, text, ok);
    return out;
}

namespace {

// The characters of the bytes 0x80 to 0xFF of code page 850.
constexpr char32_t kCp850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

}  // namespace

std::string cp850ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        // The table covers all 128 high bytes, so no input fails: 0x81 is U+00FC and comes out as
        // C3 BC.
        appendUtf8(out, b >= 0x80 ? kCp850High[b - 0x80] : b);
    }
    return out;
}

}  // namespace qvx
