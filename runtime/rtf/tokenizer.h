#pragma once
// Splits RTF 1.x into its tokens: group braces, control words with their
// optional numeric parameter, control symbols, \'hh bytes and text bytes.
// Works on any input: a truncated escape ends the input, raw line breaks and
// NUL bytes are dropped, and every call consumes at least one byte, so a
// caller loop always ends.
#include <cstddef>
#include <string_view>

namespace qvx {

struct RtfToken {
    enum Kind { End, GroupOpen, GroupClose, Word, Symbol, Hex, Text };
    Kind kind = End;
    std::string_view word;  // Word: the letters
    bool hasParam = false;  // Word: a parameter followed the letters
    int param = 0;          // Word: clamped to the int range
    char ch = 0;            // Symbol: the character after '\'; Hex, Text: the byte
};

class RtfTokenizer {
public:
    explicit RtfTokenizer(std::string_view input) : in_(input) {}

    RtfToken next();

    // Skips the binary data that follows \binN.
    void skipBytes(long long count);

private:
    RtfToken controlWord();

    std::string_view in_;
    std::size_t pos_ = 0;
};

}  // namespace qvx
