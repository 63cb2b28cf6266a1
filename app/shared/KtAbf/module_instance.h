#pragma once
// The module instance of KtAbf and its texts.
#include <string>

#include "win/types.h"

namespace ktabf {

HINSTANCE Instance();
// A string of KtAbf ("" when it has none).
std::string Text(UINT id);
// The code of the company's currency of that index ("" when none).
std::string CurrencyCode(LONG index);

// A menu command that runs an entry of the articles on the main window (a
// route action of the applications' entries); always 1.
template <LONG (*Entry)(HWND)>
LONG RunEntry(HWND mainWindow, UINT)
{
    Entry(mainWindow);
    return 1;
}

}  // namespace ktabf
