#pragma once
// Settings of memo texts that end up in their RTF: the user's memo font and
// the tab stops of the memo editor's tab-stop dialog.
#include <optional>
#include <string>
#include <string_view>

#include "rtf/document.h"
#include "rtf/logfont.h"

namespace qvx {

// Arial, 8 pt, regular: the memo font when the profile sets none.
RtfCharFormat memoDefaultFormat();

// The character format of a font record: face, character set and
// pitch-and-family from the record, bold above weight 500, italic from its
// flag, no underline or strike-out, automatic colour. The size comes from the
// record's height, a character height in pixels at 96 dpi (as the font
// dialog fills it), rounded to whole points; height 0 gives 8 pt.
RtfCharFormat charFormatOfLogFont(const LogFont& font);

// The memo font from the profile values "Memofont" (face;size in tenths of a
// point;weight;italic;underline) and "MemofontLF" (the 60 stored bytes of a
// font record): starts from memoDefaultFormat(); "Memofont" applies only
// when it holds the face, ";" and four numbers (weight above 400 is bold); a
// valid "MemofontLF" adds its character set and pitch-and-family.
RtfCharFormat memoFontFormat(std::string_view memofont, std::string_view memofontLF);

// The tab-stop dialog lists positions in centimetres.
inline constexpr int kMaxMemoTabStops = 32;
// Largest tab position: 22 inches, RTF's widest page.
inline constexpr int kMaxTabStopTwips = 31680;

// "2,5 cm" for 1417 twips: two decimals, trailing zeros and comma removed.
std::string tabStopText(int twips);

// Twips of a position typed or listed in centimetres ("2,5", "2.5",
// "2,5 cm"); nullopt for text that is no number, zero, negative or past
// kMaxTabStopTwips.
std::optional<int> tabStopTwips(std::string_view text);

}  // namespace qvx
