#pragma once
// A payment record copied to the clipboard and pasted back from it, as one
// line of the export engine's text format.
#include "win/types.h"

struct tagWUXRECORD;

namespace ktzvk {

// 1 after writing the record; 0 when the export cannot start.
int ZVKClipCopy(HWND window, tagWUXRECORD* record);
// 1 after reading the record (left as it was when the clipboard holds
// nothing); 0 when the export cannot start.
int ZVKClipPaste(HWND window, tagWUXRECORD* record);

}  // namespace ktzvk
