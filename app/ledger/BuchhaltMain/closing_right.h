#pragma once
// The right for the ledger's closing work, which the commands that change
// the books wholesale ask for.
#include "win/types.h"

namespace buchhaltmain {

// Whether the participant may do the ledger's closing work.
bool HasClosingRight(HWND mainWindow);
// The same; without the right the user is told so.
bool MayDoClosingWork(HWND mainWindow);

}  // namespace buchhaltmain
