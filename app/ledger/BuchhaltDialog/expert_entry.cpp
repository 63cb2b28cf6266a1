#include "BuchhaltDialog/expert_entry.h"

namespace buchhalt {

// The expert mask is not part of this library yet: opening it fails, so
// the entry stays with the standard mask and the stored mode returns to 0.
bool OpenExpertMask(HWND) { return false; }

void CloseExpertMask(HWND) {}

LONG ExpertToolbarCommand(HWND, UINT) { return 1; }

}  // namespace buchhalt
