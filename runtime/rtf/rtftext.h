#pragma once
// The rich-text routines that the control library exports: the plain text of
// an RTF text, the RTF of a plain text in a font, and the empty-memo test.
// Texts are UTF-8; plain-text paragraphs are separated by "\r\n". The
// results are run-time strings, released by the caller with StringFree.
#include <string>
#include <string_view>

#include "rtf/document.h"
#include "rtf/logfont.h"
#include "win/types.h"

// The plain text of an RTF text, formatting dropped; a text that is not RTF
// (memos may hold plain text) is copied unchanged. Null for a null text.
char* RtfToAnsi(const char* rtf);

// The text as an RTF document in the font (see qvx::charFormatOfLogFont);
// without a font in the memo font's default, Arial 8 pt. "\r\n", "\n" and
// "\r" end paragraphs. Null for a null text.
char* AnsiToRtf(const char* text, const qvx::LogFont* font);

// 1 when the text is missing or its plain text has no character at all,
// else 0. The window argument is not used.
BOOL IsRTFEmpty(HWND unused, const char* rtf);

namespace qvx {

// The cores of the routines above, for callers that hold std::strings.
std::string rtfToPlain(std::string_view rtf);
std::string plainToRtf(std::string_view text, const RtfCharFormat& format);

}  // namespace qvx
