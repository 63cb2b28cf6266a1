#pragma once
// The module instance of KtZvk and its texts.
#include <string>
#include <type_traits>

#include "utils/strings.h"
#include "win/types.h"

namespace ktzvk {

HINSTANCE Instance();
// A string of KtZvk ("" when it has none).
std::string Text(UINT id);
// A string of KtZvk used as printf format for the values ("" when it has
// none).
template <typename... Values>
std::string Formatted(UINT id, Values... values)
{
    // The values go through C varargs: numbers and C strings only.
    static_assert(((std::is_arithmetic_v<Values> || std::is_pointer_v<Values>) && ...));
    qvx::StringPtr text(StringLoadf(nullptr, Instance(), id, FALSE, values...));
    return text ? text.get() : "";
}

}  // namespace ktzvk
