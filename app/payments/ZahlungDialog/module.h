#pragma once
// The exports of the payments workspace beside ModuleOpen and ModuleClose.
#include "win/types.h"

namespace zvkdlg {

// The command body of the workspace commands: 1 handled, 0 refused.
LONG ZVKToolbar(HWND window, UINT commandId);
// The command-map handler "QVX": ZVKToolbar for the workspace commands
// (1400-1405, 1410-1414, 1432), 0 for any other id.
LONG QVX(UINT commandId);
// 1 when the module may end (the list saved), 0 when the current line is
// refused.
LONG ModuleQueryEnd(HWND window, LPARAM unused);
// The handler "DMisc": 1443 the statement reconciliation, 1444 the list of
// the debits, 1445 the list of the payments; 0 for any other id.
LONG DMisc(UINT commandId);

}  // namespace zvkdlg
