#pragma once
// Run-time strings: UTF-8 texts on the heap, owned by the caller and released
// with StringFree. The functions that change a string take the old string
// (or null) and return the string to use from then on; the old pointer is no
// longer valid afterwards. Only when memory runs out do they return null, and
// then the old string is left as it was.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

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

// Decodes the UTF-8 character at text[i] into cp; returns its length in
// bytes. A byte that starts no valid sequence is taken as one character of
// its own value.
size_t utf8Next(std::string_view text, size_t i, char32_t& cp);
// The case-folded form of a character: lower case for the Latin letters
// (ASCII, Latin-1 and Latin Extended-A), the character itself otherwise.
char32_t foldCase(char32_t cp);
// Compares two texts without regard to case, folded characters in code
// point order: <0, 0, >0.
int compareNoCase(std::string_view a, std::string_view b);

}  // namespace qvx
