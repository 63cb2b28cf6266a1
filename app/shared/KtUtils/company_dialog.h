#pragma once
// The company constants dialog of the open company.
#include "win/types.h"

// Edits the company constants of the main window's company; nonzero when
// they were stored.
LONG KtEditMandant(HWND mainWindow);
