#pragma once
// Reads RTF 1.x as the suite, rich-edit controls and common word processors
// write it into the document model. Takes any input without failing: braces
// that do not balance, a truncated text and deep nesting give the text read
// so far; reading is linear in the input and nesting depth is bounded.
#include <string_view>

#include "rtf/document.h"

namespace qvx {

// True when text (after leading blanks) starts with "{\rtf".
bool isRtf(std::string_view text);

// The document of an RTF text. A text that is not RTF is taken as plain
// text, as the rich-edit control takes it: one run in the default format.
RtfDocument readRtf(std::string_view rtf);

}  // namespace qvx
