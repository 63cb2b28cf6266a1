#pragma once
// Values and texts by format mask: how a typed text is brought into the
// mask's canonical form, which characters may be typed, whether a half-typed
// text can still become valid, and the field text of a value.
//
// Texts are UTF-8; lengths and positions count characters, not bytes.
#include <cstddef>
#include <string>
#include <string_view>

#include "controls/format_info.h"

// The canonical text of `text` under the mask into out. Nonzero when out
// differs from text (without regard to case); only then does the caller take
// it. 0 with an empty out also when the text cannot be read (an impossible
// date, an amount that is no number): the text then stays as typed and the
// value conversion reports it. record, when given, takes the amount that an
// amount mask read.
int NormaliseText(const tagFORMATINFO* f, const char* text, std::string& out, Currency* record);

// Date and amount fields take their text as typed and judge it whole when
// it is left: a text that is not the date or amount the user meant is
// refused, never replaced or cut.
bool JudgedMask(const tagFORMATINFO& f);
// Why the text typed into a date or amount field cannot be taken: the
// German message naming the text; empty when the text is empty, readable,
// or the mask of another kind. Dates: the forms of StrToDate and the
// shortcut letters; amounts: the German and the plain form (Currency's
// readers), at most the mask's decimals, no minus under a no-negatives mask.
std::string RefusedInput(const tagFORMATINFO* f, const char* text);
// The number a typed account text stands for under an account mask ($FK):
// the kind letter (a typed one of the mask's letters, else the mask's
// prefix) and the digits, a general-ledger number ("S") filled on the right
// as the chart writes it ("8400" gives S840000), a person number on the left
// ("D1" gives D000001). Empty when the mask is no account mask or the text
// is no account number of it: no digits, any other character, or more
// digits than the field holds (never shortened).
std::string AccountNumberText(const tagFORMATINFO* f, std::string_view text);

// 1 when the typed character c may go in at caret position pos; in a date
// mask a "," becomes ".". selEnd is the end of the selection.
int IsCharAllowed(const tagFORMATINFO* f, char32_t* c, int pos, int selEnd);

// 1 when the text typed so far can still be completed to a valid value.
int CheckPartialInput(const tagFORMATINFO* f, const char* text);

// The field text of a value (type code of utils/values.h) under the format
// handle. The result is 1 when the text came from the list text (an item,
// the empty text of option set 0 or a negative choice, or "?" for a missing
// item) and 0 otherwise, also after a value of another type was written
// successfully: check the text, not the result. Texts are cut to the field
// length (none when the mask has no length).
int FormatSethGlobal(DWORD handle, int type, const void* value, std::string* block);
// Whether the mask writes every value but lists and memos as its plain
// text (a text or file-name mask that does not blank zeros); cut takes the
// characters a text is cut to (0: not cut). A caller that keeps the answer
// per handle writes such values by FormatPlainText without the look-up.
bool FormatWritesPlainText(DWORD handle, std::size_t* cut);
// What FormatSethGlobal writes under such a mask for a value that is no
// list or memo; false, out unspecified, when the value cannot be written.
bool FormatPlainText(int type, const void* value, std::size_t cut, std::string& out);
// What FormatPlainText writes for a text (QVT_TEXT) of these bytes: a caller
// that knows the text's length writes it without measuring it again.
void FormatPlainString(std::string_view text, std::size_t cut, std::string& out);
// The same into a buffer of len bytes, texts not cut; 0 and an empty buffer
// when it is too small (30 bytes for numbers, dates and times, the text or
// item length + 1, 80 for memo references, 3 for the list results).
int FormatSetString(DWORD handle, int type, const void* value, char* buffer, std::size_t len);
// FormatSethGlobal copied into the buffer; an empty buffer when it does not fit.
int FormatSetStr(DWORD handle, int type, const void* value, char* buffer, std::size_t len);
template <std::size_t N>
int FormatSetStr(DWORD handle, int type, const void* value, char (&buffer)[N])
{
    return FormatSetStr(handle, type, value, buffer, N);
}
// The value of text by StrToValue (textSize: the buffer size of a text
// value); 0 for option sets, choices, memo references and a handle not in use.
int FormatGetStr(DWORD handle, const char* text, int type, void* value, int flags, std::size_t textSize = 0);

namespace qvx {

// The items of a list text ("Mo;Di;Mi"): item n, or nothing past the end.
bool listItem(const std::string& list, int n, std::string& item);
// Option set: the items whose bits are set, each with its ";", without the
// final ";" ("Mo;Mi" for 5 over "Mo;Di;Mi").
std::string listItemsFromBits(const std::string& list, DWORD bits);

}  // namespace qvx
