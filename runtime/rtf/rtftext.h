#pragma once
// The rich-text routines of the control library's exports: plain text of an
// RTF text, RTF of a plain text in a font, and the empty-memo test. Texts are
// UTF-8; plain-text paragraphs are separated by "\r\n".
#include <string>
#include <string_view>

#include "rtf/logfont.h"
#include "win/types.h"

// The plain text of an RTF text, formatting dropped; a text that is not RTF
// (memos may hold plain text) comes back unchanged.
std::string RtfToAnsi(std::string_view rtf);

// The text as an RTF document in the font (see qvx::charFormatOfLogFont);
// without a font in the memo default, Arial 8 pt. "\r\n", "\n" and "\r" end
// paragraphs.
std::string AnsiToRtf(std::string_view text, const qvx::LogFont* font);

// 1 when the text is missing or its plain text has no character at all,
// else 0. The window argument is not used.
BOOL IsRTFEmpty(HWND unused, const char* rtf);
