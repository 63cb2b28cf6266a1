#pragma once
// The module instance of ZahlungDialog and its texts.
#include <string>

#include "utils/strings.h"
#include "win/types.h"

namespace zvkdlg {

HINSTANCE Instance();
// A string of ZahlungDialog ("" when it has none).
std::string Text(UINT id);
// A string of ZahlungDialog used as printf format for the values.
template <typename... Values>
std::string Formatted(UINT id, Values... values)
{
    return qvx::LoadFormatted(Instance(), id, values...);
}
// Shows the text in a message box of the style; the box's answer.
int Message(HWND mainWindow, UINT style, const std::string& text);

}  // namespace zvkdlg
