#pragma once
// A change run in a transaction level of its own (db.h: the outermost level
// is the window's transaction, inner ones savepoints): kept when the change
// returns true, rolled back whole otherwise, also when the level cannot
// begin (then the change does not run).
#include "db/db.h"

namespace qvx {

template <class Change>
bool InTransactionLevel(HWND mainWindow, Change change)
{
    if (!dbBeginTrans(mainWindow)) return false;
    if (change()) return dbEndTrans(mainWindow) != FALSE;
    dbAbortTrans(mainWindow);
    return false;
}

}  // namespace qvx
