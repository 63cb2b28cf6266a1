#pragma once
// The module instance of KtMain1 and its texts.
#include <string>

#include "win/types.h"

namespace ktmain1 {

HINSTANCE Instance();
// A string of KtMain1 ("" when it has none).
std::string Text(UINT id);
// Right 8 of the system module: master-data lists open for editing (new,
// change, copy, delete); without it they only show and choose.
bool MayEditMasterData(HWND mainWindow);

}  // namespace ktmain1
