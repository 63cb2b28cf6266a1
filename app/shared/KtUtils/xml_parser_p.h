/*
 * Sorts single bytes into the classes the parser's productions test, with ranges laid out for
 * Windows-1252. The tests are plain functions without state, and the wider classes build on the
 * narrower ones.
 */
#pragma once
// Character classes of the XML event parser, shared by its files.
#include <string_view>

namespace ktutils::xml {

inline bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
inline bool isChar(unsigned char c) { return c == '\t' || c == '\n' || c == '\r' || c >= 32; }
inline bool isLetter(unsigned char c)
{
    // The gaps at 215 and 247 leave out the multiplication and division signs, which sit among the
    // accented letters.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 192 && c <= 214) || (c >= 216 && c <= 246) ||
           c >= 248;
}
inline bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool isHexDigit(unsigned char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
inline bool isNameStart(unsigned char c) { return isLetter(c) || c == '_' || c == ':'; }
inline bool isNameChar(unsigned char c) { return isNameStart(c) || isDigit(c) || c == '.' || c == '-' || c == 183; }
inline bool isVersionChar(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_' || c == '.' || c == ':' ||
           c == '-';
}
inline bool isPublicChar(unsigned char c)
{
    static constexpr std::string_view kMarks = " \r\n-'()+,./:=?;!*#@$_%";
    // Bytes from 128 up are kept from the search, and a zero byte is not found, because the view
    // ends before the literal's terminator.
    return isLetter(c) || isDigit(c) || (c < 128 && kMarks.find(static_cast<char>(c)) != std::string_view::npos);
}
inline bool isQuote(unsigned char c) { return c == '"' || c == '\''; }

}  // namespace ktutils::xml
