#pragma once
// Run-time strings: UTF-8 texts on the heap, owned by the caller and released
// with StringFree. The functions that change a string take the old string
// (or null) and return the string to use from then on; the old pointer is no
// longer valid afterwards. Only when memory runs out do they return null, and
// then the old string is left as it was.
//
// Below them, in namespace qvx, the text helpers every layer shares: UTF-8
// characters, case folding without regard to locale, trimming and splitting;
// ASCII case and cutting texts into buffers come from win/text.h, which the
// window layer needs as well.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "win/text.h"  // ASCII case, UTF-8 cuts and buffer copies
#include "win/types.h"

// A copy of the text; null gives the empty string.
char* StringNew(const char* text);
// A copy of at most n bytes of the text, never ending inside a UTF-8 character.
char* StringnNew(const char* text, size_t n);
// Releases the string and sets the pointer to null.
void StringFree(char** string);
// Owner of a run-time string: released with StringFree when it goes.
namespace qvx {
struct StringDeleter {
    void operator()(char* string) const { StringFree(&string); }
};
using StringPtr = std::unique_ptr<char, StringDeleter>;
}  // namespace qvx

// The old string replaced by the text.
char* StringSet(char* old, const char* text);
// The old string with the text (at most n bytes of it) appended.
char* StringAppend(char* old, const char* text);
char* StringnAppend(char* old, const char* text, size_t n);
// The old string with printf-style formatted text appended.
char* StringAppendf(char* old, const char* format, ...) __attribute__((format(printf, 2, 3)));

// String `id` of the module instance, appended to the old string (append
// nonzero) or in its place. A string the instance lacks counts as empty.
char* StringLoad(char* old, HINSTANCE instance, UINT id, BOOL append);
// The same, with the loaded string used as printf format for the arguments.
char* StringLoadf(char* old, HINSTANCE instance, UINT id, BOOL append, ...);
// String `id` of the instance as a new string, or null when it has none.
char* LoadStringData(HINSTANCE instance, UINT id);
namespace qvx {
// String `id` of the instance used as printf format for the values (numbers
// and pointers only: they go through C varargs); "" when the instance has
// no such string.
template <typename... Values>
std::string LoadFormatted(HINSTANCE instance, UINT id, Values... values)
{
    static_assert(((std::is_arithmetic_v<Values> || std::is_pointer_v<Values>) && ...));
    StringPtr text(StringLoadf(nullptr, instance, id, FALSE, values...));
    return text ? text.get() : "";
}
// A printf format the caller keeps (a string loaded once for many texts)
// applied to the values.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
}  // namespace qvx

// Steps the number at the end of the text by +1 or -1 in place, keeping its
// width: "RE0099" -> "RE0100", "R999" -> "R1000", "10" -1 -> "09". A text
// without a number at its end gets "1" appended (step +1 only); the empty
// text becomes "1". Result 0, text unchanged, for a step other than +1/-1,
// for a number 0 stepped down, or when the grown text does not fit `size`.
BOOL IncrementString(char* text, int step, size_t size);
template <size_t N>
BOOL IncrementString(char (&text)[N], int step) { return IncrementString(text, step, N); }
BOOL IncrementString(std::string& text, int step);

// Nonzero when the text matches the pattern: "*" any run of characters, "?"
// exactly one character, everything else itself without regard to case
// (umlauts included).
BOOL MatchPattern(const char* pattern, const char* text);

// A new string (free with StringFree): the text with & < > " ' written as
// entity references, safe as XML character data and attribute value.
char* MakeXMLCompatible(const char* text);

namespace qvx {

// The text with & < > " ' written as entity references (XML character data
// and attribute values).
std::string xmlEscape(std::string_view text);
// The reverse: the five named references and numeric ones (&#233; &#xE9;)
// become their characters (UTF-8); anything else is kept as it stands.
std::string xmlUnescape(std::string_view text);

// Decodes the UTF-8 character at text[i] into cp; returns its length in
// bytes. A byte that starts no valid sequence is taken as one character of
// its own value.
size_t utf8Next(std::string_view text, size_t i, char32_t& cp);
// The same for valid UTF-8 only: 0, cp unchanged, when no valid sequence
// starts at text[i] (overlong forms and surrogates are invalid) or i is at
// the end.
size_t utf8Decode(std::string_view text, size_t i, char32_t& cp);
// The end of the run of ASCII bytes (below 0x80) that begins at text[i]
// (i at most the text's size): the offset of the first other byte, or the
// text's size.
size_t asciiRunEnd(std::string_view text, size_t i);
// Offset of the first byte that is not part of valid UTF-8, npos when the
// whole text is valid.
size_t invalidUtf8At(std::string_view text);
// Number of characters of a UTF-8 text, counted as utf8Next reads them.
size_t utf8Length(std::string_view text);
// Byte offset of character n (the text's size when it is shorter).
size_t utf8Offset(std::string_view text, size_t n);
// The first n characters of the text; a view into text.
std::string_view utf8Left(std::string_view text, size_t n);

// The case-folded form of a character: lower case for the Latin letters
// (ASCII, Latin-1 and Latin Extended-A), the character itself otherwise.
char32_t foldCase(char32_t cp);
// The reverse: upper case for the same letters ("ß" has none and stays).
char32_t upperCase(char32_t cp);
// The text's characters, each case-folded.
std::vector<char32_t> foldedChars(std::string_view text);
// Compares two texts without regard to case, folded characters in code
// point order: <0, 0, >0.
int compareNoCase(std::string_view a, std::string_view b);
// True when text begins with prefix, compared without regard to case
// (umlauts included). Every text begins with the empty prefix.
bool startsWithNoCase(std::string_view text, std::string_view prefix);

// The text without the given characters (blanks and tabs unless told
// otherwise) at its start and end; a view into text.
std::string_view trim(std::string_view text, std::string_view blanks = " \t");
// The parts of the text between separators, empty ones included: "a;;b"
// gives "a", "", "b", and the empty text one empty part.
std::vector<std::string> split(std::string_view text, char separator);
// A text as one value of a tab-separated line: backslash, tab, line feed
// and carriage return written as \\, \t, \n, \r. The reverse fails (false)
// on a backslash before any other character or at the end.
std::string escapeTabValue(std::string_view text);
bool unescapeTabValue(std::string_view text, std::string& out);
// The whole numbers of a separated text ("10;20; 30"), blanks around each
// allowed; false unless there are exactly `count` of them.
bool splitInts(std::string_view text, char separator, int* out, std::size_t count);

}  // namespace qvx
