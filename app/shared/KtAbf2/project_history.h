#pragma once
// The history of a project: its documents and correspondence files in one
// list ("Vorgänge zum Projekt"), which can be printed.
#include "win/types.h"

// Shows the history of the project; "Keine Vorgänge zu diesem Projekt
// vorhanden!" when it has none. 1.
LONG BrowseProjInfo(HWND mainWindow, const char* project);
