#pragma once
// The module instance of KasseLib and its texts.
#include <string>
#include <type_traits>

#include "utils/msgbox.h"
#include "utils/strings.h"
#include "win/types.h"

namespace kasse {

HINSTANCE Instance();
// A string of KasseLib ("" when it has none).
std::string Text(UINT id);
// A string of KasseLib used as printf format for the values.
template <typename... Values>
std::string Formatted(UINT id, Values... values)
{
    return qvx::LoadFormatted(Instance(), id, values...);
}
// Shows a string of KasseLib with the values in a message box of the
// style: the string's layout codes apply, the values stay literal.
template <typename... Values>
int Meldung(HWND owner, UINT style, UINT id, Values... values)
{
    static_assert(((std::is_arithmetic_v<Values> || std::is_pointer_v<Values>) && ...));
    return DLLMsgBox(Instance(), style, owner, id, values...);
}
// Shows the text in a message box of the style; the box's answer.
int Message(HWND mainWindow, UINT style, const std::string& text);
// The Austrian or the other form of a text that names a register.
UINT ByCountry(HWND mainWindow, UINT other, UINT austria);

}  // namespace kasse
