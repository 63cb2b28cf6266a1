#pragma once
// What the files of the system module share: its instance and strings, a
// dialog item's text, and the removal of the services table when the module
// closes.
#include <string>

#include "dlg/dlg.h"
#include "utils/values.h"
#include "win/types.h"

namespace ktsys {

HINSTANCE Instance();
// A string of the module ("" when it has none).
std::string LoadText(UINT id);
// An information box with the module's string, its %s filled with argument.
int Inform(HWND owner, UINT id, const char* argument = nullptr);

// The text of a dialog item (read into a buffer of DLG_TEXT_SIZE).
inline std::string ItemText(HWND dialog, WORD item)
{
    char text[DLG_TEXT_SIZE] = "";
    DlgGetItemValue(dialog, item, QVT_TEXT, text, sizeof text);
    return text;
}

// The path of the company open at the window, empty when none is open.
std::string OpenCompanyFile(HWND mainWindow);

// Removes the services table from the main window it was installed at.
void UnloadServices();

}  // namespace ktsys
