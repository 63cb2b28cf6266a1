/*
 * Cuts a byte view into RTF tokens, one per call of next(), by moving the shared position pos_
 * forward. A backslash before a letter hands over to controlWord(), which leaves pos_ behind the
 * word, its parameter and one blank. After \bin the caller has to call skipBytes() before the next
 * token, or the binary data would be read as markup. Words are views into the input, so the input
 * must outlive them.
 */
#include "rtf/tokenizer.h"

#include <climits>

namespace qvx {
namespace {

RtfToken token(RtfToken::Kind kind, char ch = 0)
{
    RtfToken t;
    t.kind = kind;
    t.ch = ch;
    return t;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

RtfToken RtfTokenizer::next()
{
    while (pos_ < in_.size()) {
        char c = in_[pos_];
        if (c == '{') {
            ++pos_;
            return token(RtfToken::GroupOpen);
        }
        if (c == '}') {
            ++pos_;
            return token(RtfToken::GroupClose);
        }
        if (c == '\r' || c == '\n' || c == '\0') {
            ++pos_;
            continue;
        }
        if (c != '\\') {
            ++pos_;
            return token(RtfToken::Text, c);
        }
        if (pos_ + 1 >= in_.size()) break;  // a lone backslash at the end
        char d = in_[pos_ + 1];
        if (isLetter(d)) return controlWord();
        if (d == '\'') {
            int hi = pos_ + 2 < in_.size() ? hexValue(in_[pos_ + 2]) : -1;
            int lo = pos_ + 3 < in_.size() ? hexValue(in_[pos_ + 3]) : -1;
            if (hi < 0 || lo < 0) {  // malformed escape: dropped with its hex digits
                // Only the valid first digit goes with the escape: \'4z drops three bytes and
                // continues with z as text.
                pos_ += hi < 0 ? 2 : 3;
                continue;
            }
            pos_ += 4;
            return token(RtfToken::Hex, static_cast<char>(hi * 16 + lo));
        }
        // Escaped braces arrive here as symbols, so \{ never opens a group.
        pos_ += 2;
        return token(RtfToken::Symbol, d);
    }
    pos_ = in_.size();
    return token(RtfToken::End);
}

RtfToken RtfTokenizer::controlWord()
{
    std::size_t start = ++pos_;
    while (pos_ < in_.size() && isLetter(in_[pos_])) ++pos_;
    RtfToken t = token(RtfToken::Word);
    t.word = in_.substr(start, pos_ - start);
    // A '-' counts as a sign only before a digit; otherwise it stays in the input as text.
    bool negative = pos_ + 1 < in_.size() && in_[pos_] == '-' && isDigit(in_[pos_ + 1]);
    if (negative) ++pos_;
    if (pos_ < in_.size() && isDigit(in_[pos_])) {
        long long value = 0;
        while (pos_ < in_.size() && isDigit(in_[pos_])) {
            // Further digits are consumed but not added once value exceeds INT_MAX, so the long
            // long cannot overflow.
            if (value <= INT_MAX) value = value * 10 + (in_[pos_] - '0');
            ++pos_;
        }
        if (negative) value = -value;
        t.hasParam = true;
        t.param = static_cast<int>(value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : value);
    }
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiting blank
    return t;
}

void RtfTokenizer::skipBytes(long long count)
{
    if (count <= 0) return;
    // Comparing with the bytes left, instead of adding first, keeps pos_ within the input for a
    // huge count.
    std::size_t left = in_.size() - pos_;
    pos_ += static_cast<unsigned long long>(count) < left ? static_cast<std::size_t>(count) : left;
}

}  // namespace qvx
