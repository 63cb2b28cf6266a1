#pragma once
// Byte-level text helpers that the window layer needs itself and that every
// layer above shares through utils/strings.h: ASCII case for names and keys,
// and UTF-8 texts cut to a number of bytes without splitting a character.
//
// Case here is ASCII only, on purpose: names of properties, modules, tables
// and scripts must compare the same in every locale. User text with umlauts
// goes through the folding functions of utils/strings.h instead.
#include <cstddef>
#include <string>
#include <string_view>

namespace qvx {

// The character or text with a-z (asciiUpper) or A-Z (asciiLower) changed;
// all other bytes, UTF-8 sequences included, stay as they are.
inline char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::string asciiUpper(std::string_view text);
std::string asciiLower(std::string_view text);
// 0-9 only, in every locale (std::isdigit depends on it and wants an
// unsigned char).
inline bool asciiDigit(char c) { return c >= '0' && c <= '9'; }
// True when both texts are the same apart from the case of A-Z.
bool equalNoCaseAscii(std::string_view a, std::string_view b);

// The longest start of text of at most maxBytes bytes that does not end
// inside a UTF-8 character; a view into text.
std::string_view utf8Cut(std::string_view text, std::size_t maxBytes);

// Copies text with its terminator into a buffer of size bytes, cut by
// utf8Cut when it is longer than size - 1. Gives the bytes copied; writes
// nothing when buffer is null or size is 0.
std::size_t copyText(void* buffer, std::size_t size, std::string_view text);
// Copies the whole text with its terminator; when it does not fit, the
// buffer gets the empty text and the result is false.
bool copyWholeText(void* buffer, std::size_t size, std::string_view text);

}  // namespace qvx
