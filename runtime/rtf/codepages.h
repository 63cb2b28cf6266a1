#pragma once
// Character helpers of the RTF reader and writer: UTF-8 checks, and the
// single- and double-byte code pages that RTF documents name through
// \ansicpg and \fcharset.
#include <cstddef>
#include <string>
#include <string_view>

#include "utils/codepage.h"

namespace qvx {

// The text with every byte that is not part of valid UTF-8 taken as a
// Windows-1252 character, as utf8ToCp1252 takes it.
std::string validUtf8(std::string_view text);

// True when bytes hold at least one non-ASCII character and are valid UTF-8.
bool isNonAsciiUtf8(std::string_view bytes);

// Windows code page of an RTF font character set (\fcharsetN); the document's
// ANSI code page for the ANSI, default and symbol sets and for unknown ones.
int codePageOfCharset(int charset, int ansiCodePage);

// Bytes in a Windows code page as UTF-8. Windows-1252 is decoded by our own
// table; other pages through the C library's iconv, falling back to
// Windows-1252 when the page is unknown there. Undecodable bytes become
// U+FFFD.
std::string decodeCodePage(std::string_view bytes, int codePage);

// Windows-1252 byte of a character, or -1 when the page lacks it.
int cp1252Byte(char32_t cp);

}  // namespace qvx
