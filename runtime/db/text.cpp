/*
 * Compares, case-maps and pattern-matches UTF-8 texts, with comparison and matching both working
 * on folded characters. A comparison runs over bytes that are ASCII on both sides and turns to
 * decoded base letters at the first byte that is not; a tie on letters there is settled by the
 * folded characters. A pattern is parsed into a list of items, which the matcher walks against the
 * folded text with one point to fall back to.
 */
#include "db/text.h"
#include "utils/codepage.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "utils/strings.h"

namespace {

// The letters a folded Latin character sorts as: "ä" as "a", "ß" as "ss".
// Returns how many of out were filled (1 or 2).
int baseLetters(char32_t c, char32_t out[2])
{
    out[0] = c;
    if (c < 0xC0) return 1;
    if (c <= 0xFF) {
        // Indexed by c - 0xE0: 0xE4 gives index 4, an "a". The capitals A and T mark the
        // two-letter results "ae" and "th", and "/" leaves the character as it is.
        static const char kLatin1[] = "aaaaaaAceeeeiiiidnooooo/ouuuuyTy";  // E0-FF
        if (c == 0xDF) { out[0] = out[1] = 's'; return 2; }
        if (c < 0xE0) return 1;
        char b = kLatin1[c - 0xE0];
        if (b == 'A') { out[0] = 'a'; out[1] = 'e'; return 2; }
        if (b == 'T') { out[0] = 't'; out[1] = 'h'; return 2; }
        if (b != '/') out[0] = static_cast<char32_t>(b);
        return 1;
    }
    if (c <= 0x17F) {
        struct Span { char32_t last; const char* letters; };
        static const Span kExtA[] = {
            {0x105, "a"}, {0x10D, "c"}, {0x111, "d"}, {0x11B, "e"}, {0x123, "g"}, {0x127, "h"},
            {0x131, "i"}, {0x133, "ij"}, {0x135, "j"}, {0x138, "k"}, {0x142, "l"}, {0x14B, "n"},
            {0x151, "o"}, {0x153, "oe"}, {0x159, "r"}, {0x161, "s"}, {0x167, "t"}, {0x173, "u"},
            {0x175, "w"}, {0x178, "y"}, {0x17E, "z"}, {0x17F, "s"},
        };
        // The spans must stay in ascending order, as the first whose last character is not below c
        // decides: 0x107 passes 0x105 and stops at 0x10D, giving "c".
        for (const Span& s : kExtA) {
            if (c <= s.last) {
                out[0] = static_cast<char32_t>(s.letters[0]);
                if (!s.letters[1]) return 1;
                out[1] = static_cast<char32_t>(s.letters[1]);
                return 2;
            }
        }
    }
    return 1;
}

// Walks a text as its sequence of base letters.
class BaseLetterReader {
public:
    BaseLetterReader(std::string_view text, size_t start) : m_text(text), m_pos(start) {}
    bool next(char32_t& c)
    {
        // The second letter of a pair goes out before more text is read, so "ß" and "ss" tie
        // letter by letter; 0 means none is waiting.
        if (m_pending) {
            c = m_pending;
            m_pending = 0;
            return true;
        }
        if (m_pos >= m_text.size()) return false;
        char32_t cp;
        m_pos += qvx::utf8Next(m_text, m_pos, cp);
        char32_t letters[2];
        if (baseLetters(qvx::foldCase(cp), letters) == 2) m_pending = letters[1];
        c = letters[0];
        return true;
    }

private:
    std::string_view m_text;
    size_t m_pos;
    char32_t m_pending = 0;
};

template <typename Map>
std::string mapChars(std::string_view text, Map map)
{
    std::string out;
    out.reserve(text.size());
    char32_t cp;
    for (size_t i = 0; i < text.size();) {
        size_t n = qvx::utf8Next(text, i, cp);
        // A byte that is no valid sequence is kept as it is.
        if (n == 1 && static_cast<unsigned char>(text[i]) >= 0x80) out += text[i];
        else qvx::appendUtf8(out, map(cp));
        i += n;
    }
    return out;
}

// One element of a LIKE pattern.
struct PatternItem {
    enum Kind { Any, One, Digit, Set, Char } kind = Char;
    char32_t c = 0;
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges;

    bool matches(char32_t t) const
    {
        switch (kind) {
        case One: return true;
        case Digit: return t >= '0' && t <= '9';
        case Char: return t == c;
        case Set: {
            bool in = false;
            for (auto& r : ranges) in = in || (t >= r.first && t <= r.second);
            return in != negated;
        }
        // A star spans characters rather than testing one; jetLikeMatch handles it before calling
        // here.
        case Any: break;
        }
        return false;
    }
};

// Folds the pattern first, so that literals and range ends meet the folded text: "[A-C]" holds the
// range a to c.
std::vector<PatternItem> parsePattern(std::string_view pattern)
{
    std::vector<char32_t> p = qvx::foldedChars(pattern);
    std::vector<PatternItem> items;
    for (size_t i = 0; i < p.size(); ++i) {
        PatternItem item;
        switch (p[i]) {
        case '*': item.kind = PatternItem::Any; break;
        case '?': item.kind = PatternItem::One; break;
        case '#': item.kind = PatternItem::Digit; break;
        case '[': {
            // A "]" directly after the bracket is a member, so "[]]" is a set holding "]" and no
            // set is ever empty.
            size_t close = i + 1;
            while (close < p.size() && (p[close] != ']' || close == i + 1)) ++close;
            if (close >= p.size()) {  // unclosed: the bracket itself
                // Only the bracket is used up; what follows is parsed as usual, so "[*" is a
                // literal "[" and then any run.
                item.c = '[';
                break;
            }
            item.kind = PatternItem::Set;
            size_t k = i + 1;
            if (p[k] == '!' && k + 1 < close) {
                item.negated = true;
                ++k;
            }
            for (; k < close; ++k) {
                // A dash makes a range only between two members; in "[a-]" it stands for itself.
                if (k + 2 < close && p[k + 1] == '-') {
                    item.ranges.emplace_back(p[k], p[k + 2]);
                    k += 2;
                } else {
                    item.ranges.emplace_back(p[k], p[k]);
                }
            }
            i = close;
            break;
        }
        default: item.c = p[i];
        }
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace

namespace qvx {

namespace {

// compareText past a plain ASCII prefix of `i` bytes that both texts share
// (equal on both levels): base letters first, then the folded characters.
[[gnu::noinline]] int compareBeyondAscii(std::string_view a, std::string_view b, size_t i)
{
    // Accents count only if all base letters tie: "Ärger" comes before "Argus" because e is below
    // u at the fourth letter, whereas "a" and "ä" tie here and go on to compareNoCase.
    BaseLetterReader ra(a, i), rb(b, i);
    for (;;) {
        char32_t ca, cb;
        bool ha = ra.next(ca), hb = rb.next(cb);
        if (!ha || !hb) {
            if (ha != hb) return ha ? 1 : -1;
            break;
        }
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    int secondary = compareNoCase(a.substr(i), b.substr(i));
    return secondary < 0 ? -1 : secondary > 0 ? 1 : 0;
}

// Copies the bytes, since a text need not be aligned for Word; the caller ensures that
// sizeof(Word) bytes are there.
template <typename Word>
Word loadWord(const char* p)
{
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

}  // namespace

int compareText(std::string_view a, std::string_view b)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    size_t i = 0;
    // Keys share long prefixes: equal ASCII bytes need no folding, and are
    // passed eight and four at a time.
    while (i + 8 <= n) {
        const auto wa = loadWord<std::uint64_t>(a.data() + i), wb = loadWord<std::uint64_t>(b.data() + i);
        // The mask holds the top bit of each byte, so one non-ASCII byte ends the run even if the
        // words are equal. Words are tested for equality alone, so byte order does not matter.
        if (wa != wb || (wa & 0x8080808080808080u)) break;
        i += 8;
    }
    if (i + 4 <= n) {
        const auto wa = loadWord<std::uint32_t>(a.data() + i), wb = loadWord<std::uint32_t>(b.data() + i);
        if (wa == wb && !(wa & 0x80808080u)) i += 4;
    }
    for (; i < n; ++i) {
        auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (ca == cb && ca < 0x80) continue;
        if ((ca | cb) & 0x80) break;
        char la = asciiLower(static_cast<char>(ca)), lb = asciiLower(static_cast<char>(cb));
        if (la != lb) return la < lb ? -1 : 1;
    }
    // One text is a prefix of the other: every further character adds at
    // least one letter, so the longer text is the greater.
    if (i == n) return (a.size() > n) - (b.size() > n);
    return compareBeyondAscii(a, b, i);
}

std::string textToUpper(std::string_view text)
{
    return mapChars(text, [](char32_t cp) { return upperCase(cp); });
}

std::string textToLower(std::string_view text)
{
    return mapChars(text, [](char32_t cp) { return foldCase(cp); });
}

// Falling back to the last star alone is enough, since the items before it have already matched as
// early as they can. For "aab" against "*ab" the star first takes nothing, "b" fails on the second
// "a", then the star takes one "a" and the rest fits.
bool jetLikeMatch(std::string_view text, std::string_view pattern)
{
    std::vector<PatternItem> p = parsePattern(pattern);
    std::vector<char32_t> t = foldedChars(text);
    size_t pi = 0, ti = 0, starP = std::string::npos, starT = 0;
    while (ti < t.size()) {
        if (pi < p.size() && p[pi].kind == PatternItem::Any) {
            starP = pi++;
            starT = ti;
        } else if (pi < p.size() && p[pi].matches(t[ti])) {
            ++pi;
            ++ti;
        } else if (starP != std::string::npos) {
            // Let the last star swallow one more character and retry.
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi].kind == PatternItem::Any) ++pi;
    // The text is used up, so only trailing stars may remain: an empty text matches "*" but not
    // "?".
    return pi == p.size();
}

// Works on bytes, as no byte of a multibyte UTF-8 character equals one of the four. A "]" is
// literal outside a set and stays bare: "a#]" becomes "a[#]]".
std::string jetLikeEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '*' || c == '?' || c == '#' || c == '[') {
            out += '[';
            out += c;
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace qvx
