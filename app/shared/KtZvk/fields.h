#pragma once
// The fields of bank files and code lines: a value written into a fixed-width
// field in the restricted character set of the bank files (SetStr), the
// recursive modulo-10 check digit of Swiss reference numbers and code lines,
// the Swiss postal account in its printed and its nine-digit form, and the
// small digit and text helpers of the file writers and imports.
//
// Every function is pure and keeps no state. A refused value leaves the
// field untouched and answers 0 (with a text in the caller's log when one
// is given). Texts are UTF-8; fields are bytes: what SetStr writes is the
// bank files' single-byte character set (code page 850 where umlauts stay).
#include <string>

#include "utils/date.h"
#include "win/types.h"

namespace ktzvk {

// Field kinds of SetStr that change the character translation.
inline constexpr int kFeldDtaCH = 11;       // Swiss bank DTA: umlauts expanded
inline constexpr int kFeldSAD = 12;         // SAD, EDIFACT: umlauts as single bytes, no code page
inline constexpr int kFeldVesr042 = 13;     // the "042" group of a Swiss slip: expanded
inline constexpr int kFeldLSV = 14;         // LSV: expanded
inline constexpr int kFeldBAD = 15;         // BAD: as SAD
inline constexpr int kFeldStandard = -1;    // German and Austrian DTA, code lines: umlauts kept

// Writes exactly |width| bytes into field (no terminating zero): the value of
// the type (QVT_CURRENCY, QVT_TEXT, QVT_DATE as YYMMDD, any other through
// ValueToStr) translated into the bank character set, left-aligned for
// width > 0 and right-aligned otherwise, the rest filled with fill. A
// currency keeps two decimals; with digitsOnly only its digits remain. 1
// written; 0 for no value, a text field wider than 199 or a value longer
// than the field (the field then untouched, the reason in log when fieldName
// and log are given).
int SetStr(char* field, int width, int valueType, const void* value, char fill, const char* fieldName,
           std::string* log, bool digitsOnly, int fieldKind, bool expandUmlauts);

// 1 when the last character is the recursive modulo-10 check digit of the
// digits before it; 0 otherwise (also for an empty text or a non-digit).
int Modulo10(const char* digits);
// The check digit of the digits of text (others skipped); 0xAD for empty.
char Mod10Gen(const char* text);

// A Swiss postal account XX-YYYYYY-Z of at least six characters into its
// nine-digit form, in place (shorter texts stay); the buffer holds at least
// ten bytes. 1.
int KtoPump(char* account);
// The nine-digit form into XX-Y-Z, in place: the middle number from the
// third to the eighth digit without leading zeros. 0 when that is all zeros.
int KtoPack(char* account);

// The pointer moved to the first digit 1 to 9 (to the end when there is none).
int ErsteNullenRaus(const char** text);
// YYMMDD into a date: 00-94 are 2000-2094, 95-99 1995-1999. 1.
int JJMMTTtoDate(tagKDATE* date, const char* yymmdd);
// A digit string of count digits holding cents as "123,45" (withComma) or
// "12345"; leading zeros dropped. 0 for null pointers or count < 1.
int BetragFormat(char* out, const char* digits, int count, bool withComma);
// Removes every character that is not a digit, in place. 1.
int ZeichenRaus(char* text);
int ClsZeichenRaus(std::string* text);
// Appends ", " and text to a comma-separated list of at most maxLength
// characters; when it does not fit, the list ends in "..." instead. The list
// buffer holds maxLength + 1 bytes. 1.
int Anfuegen(char* list, const char* text, int maxLength);
// 1 when the digits of the first 40 characters of a and b are equal.
int ZahlCmp(const char* a, const char* b);
// 1 when the first 99 characters of a and b are equal in upper case, blanks
// and control characters dropped.
int StrCmp(const char* a, const char* b);

// Number of characters of a UTF-8 text, and the characters from..from+count.
std::size_t Utf8Laenge(const std::string& text);
std::string Utf8Teil(const std::string& text, std::size_t from, std::size_t count);

// The digits of the text, at most max of them.
std::string NurZiffern(const std::string& text, std::size_t max = std::string::npos);
// Writes a text group of a code line through SetStr (kind -1) at position
// at; a text longer than the group leaves it as it was (never cut).
void SchreibeGruppe(std::string& line, std::size_t at, int width, const std::string& text, char fill);

// The OCR symbol characters of code lines, from the payment constants
// ("#", "@", "!" when none are set).
char GetStuhl(HWND mainWindow);
char GetHaken(HWND mainWindow);
char GetGabel(HWND mainWindow);

}  // namespace ktzvk
