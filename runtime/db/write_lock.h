#pragma once
// Whether a window's transaction keeps other workstations from writing.
#include "win/types.h"

// TRUE while the window's transaction holds the company's write lock, so
// that no other workstation changes the company until it ends: a company
// file inside a transaction of the window. A database server lets others
// write while a transaction is open: FALSE there.
BOOL dbCompanyWriteLocked(HWND mainWindow);
