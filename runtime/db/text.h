#pragma once
// Text rules of the database: the collation of text columns, upper and lower
// case, and the LIKE patterns of the Jet dialect. All texts are UTF-8.
#include <string>
#include <string_view>

namespace qvx {

// Name under which every connection knows the collation of text columns.
inline constexpr const char* kTextCollation = "QVXTEXT";
// Its counterpart on a PostgreSQL server: the ICU collation und-u-ks-level2
// (nondeterministic), which orders letters, umlauts and ß as compareText
// does and compares without case but with accents; punctuation orders by
// ICU's table rather than by code point (docs/architecture.md).
inline constexpr const char* kPgTextCollation = "qvxtext";

// The collation: texts compare without regard to case, umlauts included
// ("ä" = "Ä"). Order: first by letters with their accents removed ("Ärger"
// sorts among the A, "ß" as "ss"), then, between texts that differ only in
// accents, by the case-folded characters. Equal (0) only for texts that are
// the same apart from case.
int compareText(std::string_view a, std::string_view b);

std::string textToUpper(std::string_view text);
std::string textToLower(std::string_view text);

// Jet LIKE: "*" any run of characters, "?" one character, "#" one digit,
// "[abc]", "[a-z]" one of a list, "[!a-z]" none of it; without regard to
// case. An unclosed "[" stands for itself.
bool jetLikeMatch(std::string_view text, std::string_view pattern);

// The text written so that a Jet LIKE pattern matches it literally: the
// pattern characters "*", "?", "#" and "[" are put in brackets. Callers build
// a search pattern as "*" + jetLikeEscape(typed) + "*" and bind it.
std::string jetLikeEscape(std::string_view text);

}  // namespace qvx
