#pragma once
// The exports of the cash-book module beside ModuleOpen and ModuleClose.
#include "win/types.h"

namespace kabu {

// The command-map handler "QVX": the cash-book commands 1670-1674,
// 1676-1681 and 1697 go to KabuToolbar (1), any other id is not this
// module's (0).
LONG QVX(UINT commandId);
// Executes one command of the cash-book window; 0.
LONG KabuToolbar(HWND mainWindow, UINT commandId);
// Whether the module may close: saves the cash book and, the first time in
// a window and with mayPost, offers posting the lines not yet posted.
// 0 keeps the module open (the posting run failed).
LONG ModuleQueryEnd(HWND mainWindow, LONG mayPost);
// The browse list of every line of every cash book, to look at and
// search; 1.
LONG BrowseAllKabu(HWND mainWindow);

}  // namespace kabu
