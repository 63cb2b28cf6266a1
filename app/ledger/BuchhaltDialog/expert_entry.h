#pragma once
// The expert posting mask's part of the module entry: the entry opens and
// closes it by the stored mode and hands it the toolbar commands while it
// is the main dialog. The expert mask lives in files of its own; these
// calls are where the entry reaches it.
#include "win/types.h"

namespace buchhalt {

// Opens the expert mask as the main dialog; false when it cannot be
// opened (the entry then keeps the standard mask).
bool OpenExpertMask(HWND mainWindow);
void CloseExpertMask(HWND mainWindow);
// A toolbar command while the expert mask is the main dialog. 1.
LONG ExpertToolbarCommand(HWND mainWindow, UINT commandId);

}  // namespace buchhalt
