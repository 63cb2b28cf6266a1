#pragma once
// The module instance of KtFibu2 and its texts.
#include <string>
#include <type_traits>

#include "utils/strings.h"
#include "win/types.h"

namespace ktfibu2 {

HINSTANCE Instance();
// A string of KtFibu2 ("" when it has none).
std::string Text(UINT id);
// A string of KtFibu2 used as printf format for the values.
template <typename... Values>
std::string Formatted(UINT id, Values... values)
{
    // The values go through C varargs: numbers and C strings only.
    static_assert(((std::is_arithmetic_v<Values> || std::is_pointer_v<Values>) && ...));
    qvx::StringPtr text(StringLoadf(nullptr, Instance(), id, FALSE, values...));
    return text ? text.get() : "";
}

}  // namespace ktfibu2
