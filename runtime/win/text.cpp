/*
 * Works on plain bytes, with utf8Cut finding the place where copyText may end a text, while
 * copyWholeText refuses a text that does not fit.
 */
#include "win/text.h"

#include <cstring>

namespace qvx {
namespace {

// Bytes of the form 10xxxxxx continue a UTF-8 character and never start one.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string asciiUpper(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = asciiUpper(c);
    return out;
}

std::string asciiLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = asciiLower(c);
    return out;
}

bool equalNoCaseAscii(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

std::string_view utf8Cut(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes) return text;
    // text[n] is the first byte dropped; while it continues a character, the cut moves back. "Mü"
    // cut to 2 bytes moves to 1 and gives "M".
    std::size_t n = maxBytes;
    while (n > 0 && isContinuation(text[n])) --n;
    return text.substr(0, n);
}

std::size_t copyText(void* buffer, std::size_t size, std::string_view text)
{
    if (!buffer || size == 0) return 0;
    std::string_view part = utf8Cut(text, size - 1);
    auto* out = static_cast<char*>(buffer);
    if (!part.empty()) std::memcpy(out, part.data(), part.size());
    out[part.size()] = '\0';
    return part.size();
}

bool copyWholeText(void* buffer, std::size_t size, std::string_view text)
{
    if (!buffer || size == 0) return false;
    auto* out = static_cast<char*>(buffer);
    // Equal sizes fail too, as the terminator needs one more byte.
    if (text.size() >= size) {
        out[0] = '\0';
        return false;
    }
    if (!text.empty()) std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    return true;
}

}  // namespace qvx
