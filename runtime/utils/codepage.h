#pragma once
// Windows-1252 <-> UTF-8 for the byte formats that store single-byte text
// (resources, form libraries, bank and DATEV files). In memory every text of
// the suite is UTF-8.
#include <string>
#include <string_view>

namespace qvx {

// Every byte maps to a character; the five bytes that Windows-1252 leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the
// same value, as Windows itself does, so that the round trip is lossless.
std::string cp1252ToUtf8(std::string_view bytes);

// Characters outside Windows-1252 become '?'; ok (when given) turns false.
// Invalid UTF-8 sequences are taken byte for byte as Windows-1252.
std::string utf8ToCp1252(std::string_view text, bool* ok = nullptr);
// The same appended to out; ok (when given) is only ever turned false.
void utf8ToCp1252Append(std::string& out, std::string_view text, bool* ok = nullptr);

// Code page 850, the character set of DOS programs in Western Europe; the
// bytes below 0x80 are ASCII.
std::string cp850ToUtf8(std::string_view bytes);

// Appends the UTF-8 bytes of one code point; a surrogate or a value beyond
// U+10FFFF becomes U+FFFD.
void appendUtf8(std::string& out, char32_t cp);

}  // namespace qvx
