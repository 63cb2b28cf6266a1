#pragma once
// What the lists of balances, evaluation texts, VAT-return lines and
// selection codes share: the open modes of their records, the list flags by
// the participant's right to edit master data, and a text field as a string.
#include <string>

#include "win/types.h"

struct tagWUXRECORD;

namespace ktmain2 {

inline constexpr int kOpenRead = 3;
inline constexpr int kOpenReadWrite = 1;

// The editing flags when the participant holds right 8 of the system
// module, else the viewing ones.
DWORD ListFlags(HWND mainWindow, DWORD editing, DWORD viewing);
// A text field of up to 259 bytes ("" when it cannot be read).
std::string TextField(const tagWUXRECORD* record, WORD field);

}  // namespace ktmain2
