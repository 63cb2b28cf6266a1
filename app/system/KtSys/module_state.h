#pragma once
// What the files of the system module share: its instance and strings, and
// the removal of the services table when the module closes.
#include <string>

#include "win/types.h"

namespace ktsys {

HINSTANCE Instance();
// A string of the module ("" when it has none).
std::string LoadText(UINT id);
// An information box with the module's string, its %s filled with argument.
int Inform(HWND owner, UINT id, const char* argument = nullptr);

// The path of the company open at the window, empty when none is open.
std::string OpenCompanyFile(HWND mainWindow);

// Removes the services table from the main window it was installed at.
void UnloadServices();

}  // namespace ktsys
