#pragma once
// Text blocks: named rich texts of the company table *Tbs, filed under a
// node of the text-block search tree. The browse list shows the tree beside
// the blocks; the look-ups find a block by name or by search code.
#include <string>

#include "win/types.h"

struct tagWUXRECORD;

namespace ktmain1 {

inline constexpr std::size_t kTextBlockNameSize = 21;
inline constexpr std::size_t kTextColumnLength = 80;

// The "Text" column: the plain text of the rich text, its first 80
// characters, line breaks as blanks.
std::string TextBlockColumn(const char* rtf);

}  // namespace ktmain1

// The text-block browse list; nonzero when a block was chosen. text (a
// run-time string, set) and name (kTextBlockNameSize bytes) are optional.
int BrowseTbs(HWND window, char** text, char* name);
// The text of the block whose name equals the key without regard to ASCII
// case, else (for a key starting with a digit) of the first block filed
// under the key read as a search code. Nonzero when found.
int TbsGetData(HWND window, const char* key, char** text);
// The same, the name compared without regard to case, then the key always
// tried as a search code; the string is set to none first.
int TbsGetMemo(HWND window, const char* key, char** text);
