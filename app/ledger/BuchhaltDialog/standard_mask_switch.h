#pragma once
// What the expert mask needs of the module entry and the standard mask when
// the workspace switches masks: closing and opening the standard mask and
// the ledger menu set-up both masks run. The module entry registers them;
// until it does, the switch only touches the expert mask and the menu set-up
// only checks the mode commands.
#include <functional>

#include "win/types.h"

namespace buchhalt {

struct StandardMaskHooks {
    std::function<void(HWND mainWindow)> close;
    std::function<bool(HWND mainWindow)> open;
    std::function<void(HWND mainWindow, bool expert)> initMenu;
};
void SetStandardMaskHooks(StandardMaskHooks hooks);

void CloseStandardMask(HWND mainWindow);
bool OpenStandardMask(HWND mainWindow);
// The ledger menu for the mask: the module's set-up, then the checks of the
// mode commands 1838 (expert) and 1839 (standard).
void InitLedgerMenu(HWND mainWindow, bool expert);

}  // namespace buchhalt
