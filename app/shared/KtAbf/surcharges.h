#pragma once
// Surcharges (*Zuschlag): a position that adds a percentage to the
// positions of a document whose position number, article group or article
// number lies in a range. In a document the range travels as one text: the
// "von" text, the character "ÿ" (U+00FF, in UTF-8: the texts of a database
// server take no lone byte 0xFF) and the "bis" text. The rate has two forms
// kept in step: the factor ("Multi", 3 decimals) and the percent (2
// decimals).
#include <string>
#include <string_view>

#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktabf {

// The kinds of range (ZuschlTyp).
inline constexpr LONG kZuschlPosition = 0, kZuschlGruppe = 1, kZuschlArtikel = 2;

inline constexpr std::string_view kRangeSeparator = "\xC3\xBF";

// "von", "ÿ", "bis".
std::string EncodeRange(std::string_view from, std::string_view to);
// Splits at the first "ÿ" (the rest, further ones included, is "bis");
// without one "bis" is empty.
void DecodeRange(std::string_view text, std::string* from, std::string* to);
// Below, equal to or above zero as a sorts before, with or after b: kinds 1
// and 2 compare text without regard to case; kind 0 compares position
// numbers group by group ("2.10" after "2.9", "3" equal to "3.0"); other
// kinds compare equal.
int CompareRange(std::string_view a, std::string_view b, LONG kind);

// 15 % -> 1.150; factor 0.875 -> -12.50 %.
Currency FactorFromPercent(Currency percent);
Currency PercentFromFactor(Currency factor);

// The list of the surcharges without a choice, as the master-data menu
// opens it.
LONG BrowseSurcharges(HWND mainWindow);

}  // namespace ktabf

// The C forms for callers with position buffers; target sized by the caller
// (at most the two texts, the separator and the terminator).
LONG ZuschlagEncode(char* target, const char* from, const char* to);
LONG ZuschlagDecode(const char* source, char* from, char* to);
LONG ZuschlagCompare(const char* a, const char* b, LONG kind);
// Brings the other rate field of the dialog in step with the one that
// changed (ZuschlFaktor or ZuschlProzent); always 1.
LONG ZuschlagReCalcRate(HWND dialog, WORD changedItem);
// The list of the surcharges with their edit page, from the start value on
// the key (a field or index id of *Zuschlag; 0: by kind and number); the
// record (or null) holds the chosen surcharge. Nonzero when one was chosen.
LONG BrowseZuschlag(HWND mainWindow, tagWUXRECORD* surcharge, const char* start, WORD key);
