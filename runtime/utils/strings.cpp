/*
 * Provides the text helpers of the runtime: decoding and case folding of UTF-8, splitting and
 * escaping, C strings on the heap, counting up a number at the end of a text, and wildcard
 * matching. The comparing and matching functions walk their text through utf8Next, which passes a
 * malformed byte on as one character, so they handle arbitrary bytes without stopping. The C
 * string functions all build their result in assign, which reallocates the old block. Callers must
 * therefore go on with the returned pointer and release it with StringFree.
 */
#include "utils/strings.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "utils/codepage.h"
#include "win/module.h"
#include "win/text.h"

namespace {

// Replaces the old string by (or, with `keep` bytes of it, extends it with)
// the given bytes.
char* assign(char* old, size_t keep, const char* bytes, size_t n)
{
    // The bytes may lie inside the old string (appending a string to
    // itself): copy them before the old block moves.
    if (old && n > 0 && bytes >= old && bytes <= old + std::strlen(old)) {
        // The copy lies outside the old block, so the inner call does not come through here again.
        std::string copy(bytes, n);
        return assign(old, keep, copy.data(), n);
    }
    // The block comes from realloc, which StringFree pairs with free. With a null old string this
    // is a plain allocation, and keep must then be 0.
    char* s = static_cast<char*>(std::realloc(old, keep + n + 1));
    if (!s) return nullptr;
    std::memcpy(s + keep, bytes, n);
    s[keep + n] = 0;
    return s;
}

char* appendBytes(char* old, const char* bytes, size_t n)
{
    return assign(old, old ? std::strlen(old) : 0, bytes, n);
}

std::string vformat(const char* format, va_list args)
{
    if (!format) return {};
    // Most texts fit a small buffer and are written in one pass; a longer
    // one is written again into a string of its length.
    char small[256];
    va_list copy;
    // The first vsnprintf uses up its argument list, so it gets a copy and args stays fresh for
    // the second pass.
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n <= 0) return {};
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    // For a text of 300 bytes the first pass returns 300; the string gets 301 for the terminator
    // and is then cut back to 300.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(n));
    return out;
}

// A null instance or an unknown id gives the empty text, so callers cannot tell it from an empty
// string; LoadStringData can.
std::string loaded(HINSTANCE instance, UINT id)
{
    const std::string* s = instance ? ModuleFindString(instance, id) : nullptr;
    return s ? *s : std::string();
}

char* putLoaded(char* old, const std::string& text, BOOL append)
{
    return append ? appendBytes(old, text.data(), text.size()) : assign(old, 0, text.data(), text.size());
}

}  // namespace

namespace qvx {

// Returns the byte length of the character at i, or 0 at the end and for malformed input, in which
// case cp is left unchanged. For "ä" (C3 A4) the lead byte gives length 2 and the bits 3, and the
// second byte makes it 3 * 64 + 0x24 = 0xE4.
size_t utf8Decode(std::string_view text, size_t i, char32_t& cp)
{
    if (i >= text.size()) return 0;
    auto b = static_cast<unsigned char>(text[i]);
    size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > text.size()) return 0;
    char32_t v = len == 1 ? b : b & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        v = (v << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are no characters.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (v < kMin[len] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
    cp = v;
    return len;
}

// Needs i < text.size(). It advances by at least one byte, which is what ends the loops built on
// it; a malformed byte yields its own value, so FF reads as U+00FF.
size_t utf8Next(std::string_view text, size_t i, char32_t& cp)
{
    if (size_t len = utf8Decode(text, i, cp)) return len;
    cp = static_cast<unsigned char>(text[i]);
    return 1;
}

// Needs i <= text.size(), as the remaining length is computed unsigned. The loops only narrow the
// place down: with 40 ASCII bytes before an "ä", the first passes 32, the second 8, and the last
// stops at 40.
size_t asciiRunEnd(std::string_view text, size_t i)
{
    // 32 bytes, then eight, at a time while none has its high bit set.
    std::uint64_t words[4];
    for (; text.size() - i >= sizeof words; i += sizeof words) {
        // memcpy lets the text start at an address that is not aligned for 64-bit words.
        std::memcpy(words, text.data() + i, sizeof words);
        if ((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ULL) break;
    }
    for (std::uint64_t word; text.size() - i >= sizeof word; i += sizeof word) {
        std::memcpy(&word, text.data() + i, sizeof word);
        if (word & 0x8080808080808080ULL) break;
    }
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    return i;
}

// Returns the offset of the first byte that does not start a well-formed character, npos when
// there is none: "ab" followed by FF gives 2.
size_t invalidUtf8At(std::string_view text)
{
    for (size_t i = asciiRunEnd(text, 0); i < text.size(); i = asciiRunEnd(text, i)) {
        char32_t cp;
        size_t len = utf8Decode(text, i, cp);
        if (len == 0) return i;
        i += len;
    }
    return std::string_view::npos;
}

size_t utf8Length(std::string_view text)
{
    size_t n = 0;
    char32_t cp;
    for (size_t i = 0; i < text.size(); ++n)
        i += static_cast<unsigned char>(text[i]) < 0x80 ? 1 : utf8Next(text, i, cp);
    return n;
}

// An n beyond the last character gives the size of the text.
size_t utf8Offset(std::string_view text, size_t n)
{
    size_t i = 0;
    char32_t cp;
    for (; i < text.size() && n > 0; --n) i += utf8Next(text, i, cp);
    return i;
}

std::string_view utf8Left(std::string_view text, size_t n)
{
    if (text.size() <= n) return text;  // no more characters than bytes
    return text.substr(0, utf8Offset(text, n));
}

// Covers ASCII, Latin-1 and Latin Extended-A; other characters come back unchanged, so Greek or
// Cyrillic letters still differ by case.
char32_t foldCase(char32_t cp)
{
    if (cp >= 'A' && cp <= 'Z') return cp + 0x20;
    // U+00D7 is the multiplication sign in the middle of the letters and has no lower case.
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;
    if (cp == 0x178) return 0xFF;  // Ÿ
    // Latin Extended-A: pairs of upper and lower case, even-odd before
    // U+0138 and from U+014A, odd-even from U+0139 to U+0148 and U+0179.
    if ((cp >= 0x100 && cp <= 0x137 && cp != 0x130) || (cp >= 0x14A && cp <= 0x177))
        return cp | 1;
    // Here the odd code is the upper case: U+017D becomes U+017E, which itself stays.
    if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E))
        return (cp & 1) ? cp + 1 : cp;
    return cp;
}

char32_t upperCase(char32_t cp)
{
    if (cp >= 'a' && cp <= 'z') return cp - 0x20;
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
    if (cp == 0xFF) return 0x178;  // ÿ
    // Latin Extended-A, the pairs of foldCase the other way round.
    if ((cp >= 0x100 && cp <= 0x137 && cp != 0x131) || (cp >= 0x14A && cp <= 0x177))
        return cp & ~char32_t{1};
    if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) return (cp & 1) ? cp : cp - 1;
    return cp;
}

// Yields one element per character, so that MatchPattern can index by character. The byte count
// reserved is an upper bound.
std::vector<char32_t> foldedChars(std::string_view text)
{
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        i += utf8Next(text, i, cp);
        out.push_back(foldCase(cp));
    }
    return out;
}

// Orders by folded code point and not by dictionary, so "z" comes before "ä". Each text has its
// own index because characters that fold alike may differ in byte length.
int compareNoCase(std::string_view a, std::string_view b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        char32_t ca, cb;
        i += utf8Next(a, i, ca);
        j += utf8Next(b, j, cb);
        ca = foldCase(ca);
        cb = foldCase(cb);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // With one text used up, the shorter comes first: "ab" against "abc" gives 0 - 1 = -1.
    return (i < a.size()) - (j < b.size());
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    size_t i = 0, j = 0;
    while (j < prefix.size()) {
        if (i >= text.size()) return false;
        char32_t a, b;
        i += utf8Next(text, i, a);
        j += utf8Next(prefix, j, b);
        if (foldCase(a) != foldCase(b)) return false;
    }
    return true;
}

std::string_view trim(std::string_view text, std::string_view blanks)
{
    size_t a = text.find_first_not_of(blanks);
    // A text of blanks only gives an empty view at its end, still pointing into the caller's text.
    if (a == std::string_view::npos) return text.substr(text.size());
    return text.substr(a, text.find_last_not_of(blanks) - a + 1);
}

// Empty parts are kept: "a;;b" gives three parts, and an empty text gives one empty part.
std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    for (;;) {
        size_t at = text.find(separator);
        parts.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

// Demands exactly count numbers, each filling its part apart from blanks around it: "12x", an
// empty part or a number too large for int fails. On failure the numbers before the bad part are
// already in out.
bool splitInts(std::string_view text, char separator, int* out, std::size_t count)
{
    std::vector<std::string> parts = split(text, separator);
    if (parts.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        std::string_view p = trim(parts[i]);
        auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), out[i]);
        if (ec != std::errc() || end != p.data() + p.size() || p.empty()) return false;
    }
    return true;
}

std::string escapeTabValue(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

// The reverse of escapeTabValue. An unknown escape or a backslash at the end gives false, with out
// holding what was read so far. Since out is cleared first, text must not be a view into it.
bool unescapeTabValue(std::string_view text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i >= text.size()) return false;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return false;
        }
    }
    return true;
}

std::string xmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

// Makes a single pass, so "&amp;lt;" becomes "&lt;" and not "<". What is no known or numeric
// reference stays as it stands.
std::string xmlUnescape(std::string_view text)
{
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t end = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
        // A name may have at most nine characters, enough for "#x10FFFF"; a stray '&' far from the
        // next ';' is thus ordinary text.
        if (end == std::string_view::npos || end - i > 10) {
            out += text[i];
            continue;
        }
        const std::string_view name = text.substr(i + 1, end - i - 1);
        bool done = false;
        for (const auto& [entity, c] : kNamed) {
            if (name == entity) {
                out += c;
                done = true;
            }
        }
        if (!done && name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            unsigned long cp = 0;
            const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
            // The number must fill the whole name and not be zero: "&#65;" gives "A", while
            // "&#6z;" and "&#0;" remain text.
            if (ec == std::errc() && ptr == digits.data() + digits.size() && !digits.empty() && cp > 0) {
                appendUtf8(out, static_cast<char32_t>(std::min<unsigned long>(cp, 0x110000)));
                done = true;
            }
        }
        // After a replacement i moves to the ';'. Otherwise just the '&' is copied, and the rest
        // follows as normal text.
        if (done)
            i = end;
        else
            out += text[i];
    }
    return out;
}

}  // namespace qvx

char* StringNew(const char* text)
{
    return StringnNew(text, text ? std::strlen(text) : 0);
}

// A null text gives an allocated empty string, not null.
char* StringnNew(const char* text, size_t n)
{
    if (!text) return assign(nullptr, 0, "", 0);
    return assign(nullptr, 0, text, qvx::utf8Cut(text, n).size());
}

// Setting the pointer to null makes a second call harmless, as free ignores null.
void StringFree(char** string)
{
    if (!string) return;
    std::free(*string);
    *string = nullptr;
}

// The text may be part of the old string, since assign copies it first in that case.
char* StringSet(char* old, const char* text)
{
    if (!text) text = "";
    return assign(old, 0, text, std::strlen(text));
}

char* StringAppend(char* old, const char* text)
{
    if (!text) text = "";
    return appendBytes(old, text, std::strlen(text));
}

char* StringnAppend(char* old, const char* text, size_t n)
{
    if (!text) text = "";
    return appendBytes(old, text, qvx::utf8Cut(text, n).size());
}

char* StringAppendf(char* old, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The text is complete before the old block is touched, so old may itself be among the
    // arguments.
    std::string text = vformat(format, args);
    va_end(args);
    return appendBytes(old, text.data(), text.size());
}

std::string qvx::FormatText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    return text;
}

char* StringLoad(char* old, HINSTANCE instance, UINT id, BOOL append)
{
    return putLoaded(old, loaded(instance, id), append);
}

// The loaded string is the format, so the arguments after append must match its placeholders in
// number and type.
char* StringLoadf(char* old, HINSTANCE instance, UINT id, BOOL append, ...)
{
    std::string format = loaded(instance, id);
    va_list args;
    va_start(args, append);
    std::string text = vformat(format.c_str(), args);
    va_end(args);
    return putLoaded(old, text, append);
}

// Unlike StringLoad, this returns null for a string that does not exist. The result belongs to the
// caller.
char* LoadStringData(HINSTANCE instance, UINT id)
{
    const std::string* s = instance ? ModuleFindString(instance, id) : nullptr;
    return s ? assign(nullptr, 0, s->data(), s->size()) : nullptr;
}

// Counts the digits at the end of the text as text, so their number has no upper limit and leading
// zeros remain: "RE099" becomes "RE100", "A99" becomes "A100", and "A" becomes "A1".
BOOL IncrementString(std::string& text, int step)
{
    if (step != 1 && step != -1) return 0;
    size_t end = text.size(), start = end;
    while (start > 0 && qvx::asciiDigit(text[start - 1])) --start;
    if (start == end) {
        if (step < 0) return 0;
        text += '1';
        return 1;
    }
    std::string digits = text.substr(start);
    if (step > 0) {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    } else {
        // A number of zeros only has nothing below it, and this check also ensures that the borrow
        // loop meets a digit other than zero.
        if (digits.find_first_not_of('0') == std::string::npos) return 0;
        // The borrow keeps the width: in "100" both zeros become 9 and the 1 becomes 0, giving
        // "099".
        size_t i = digits.size();
        while (digits[i - 1] == '0') digits[--i] = '9';
        --digits[i - 1];
    }
    text.replace(start, std::string::npos, digits);
    return 1;
}

// On 0 the buffer is unchanged. That includes a buffer without a terminator within size and a
// result that no longer fits: "99" in 3 bytes would need 4 for "100".
BOOL IncrementString(char* text, int step, size_t size)
{
    if (!text || size == 0) return 0;
    std::string s(text, strnlen(text, size));
    if (s.size() >= size || !IncrementString(s, step) || s.size() >= size) return 0;
    std::memcpy(text, s.c_str(), s.size() + 1);
    return 1;
}

// The pattern must cover the whole text; '?' stands for one character and '*' for a run of them,
// possibly empty. Case is ignored through the folding.
BOOL MatchPattern(const char* pattern, const char* text)
{
    if (!pattern || !text) return 0;
    std::vector<char32_t> p = qvx::foldedChars(pattern), t = qvx::foldedChars(text);
    size_t pi = 0, ti = 0, starP = std::string::npos, starT = 0;
    while (ti < t.size()) {
        if (pi < p.size() && p[pi] == '*') {
            // Only the latest star is remembered, as a later star can make up for whatever an
            // earlier one took. For "*b" and "abb", the star first takes "a", then "ab", and the
            // last "b" ends the match.
            starP = pi++;
            starT = ti;
        } else if (pi < p.size() && (p[pi] == '?' || p[pi] == t[ti])) {
            ++pi;
            ++ti;
        } else if (starP != std::string::npos) {
            // Let the last star swallow one more character and retry.
            pi = starP + 1;
            ti = ++starT;
        } else {
            return 0;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    // Stars left over match nothing at all; another pattern character left over means the text was
    // too short.
    return pi == p.size();
}

// Returns a new string for the caller to release, empty for a null text.
char* MakeXMLCompatible(const char* text)
{
    const std::string out = qvx::xmlEscape(text ? text : "");
    return assign(nullptr, 0, out.data(), out.size());
}
