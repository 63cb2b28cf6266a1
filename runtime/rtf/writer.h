#pragma once
// Writes the document model as RTF 1.x: "{\rtf1\ansi\ansicpg1252\deff0"
// with a font and a colour table. The result is 7-bit ASCII: characters of
// Windows-1252 as \'hh, all others as \uN with '?' for readers without
// Unicode.
#include <string>
#include <string_view>
#include <vector>

#include "rtf/document.h"

namespace qvx {

// The face used where a format names no font.
inline constexpr std::string_view kRtfDefaultFace = "Arial";

std::string writeRtf(const RtfDocument& doc);

// UTF-8 text escaped for the body of an RTF document: \ { } escaped, tabs as
// \tab, line breaks ("\r\n", "\n", "\r") as \line, other control characters
// dropped. ansiBytes false writes every non-ASCII character as \uN (for text
// in a font whose character set is not ANSI, where \'hh would be read in
// another code page). Assumes \uc1.
std::string rtfEscape(std::string_view text, bool ansiBytes = true);

// One font-table entry without braces: "\f0\fswiss\fcharset0 Arial;".
std::string rtfFontEntry(int index, const RtfCharFormat& font);

}  // namespace qvx
