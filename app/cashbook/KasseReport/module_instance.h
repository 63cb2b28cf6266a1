#pragma once
// The module instance of KasseReport and its texts.
#include <string>
#include <type_traits>

#include "utils/msgbox.h"
#include "win/types.h"

namespace kassereport {

HINSTANCE Instance();
// A string of KasseReport ("" when it has none).
std::string Text(UINT id);
// Shows a string of KasseReport with the values in a message box of the
// style: the string's layout codes apply, the values stay literal.
template <typename... Values>
int Meldung(HWND owner, UINT style, UINT id, Values... values)
{
    static_assert(((std::is_arithmetic_v<Values> || std::is_pointer_v<Values>) && ...));
    return DLLMsgBox(Instance(), style, owner, id, values...);
}

}  // namespace kassereport
