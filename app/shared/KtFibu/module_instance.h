#pragma once
// The module instance of KtFibu and its texts.
#include <string>

#include "utils/strings.h"
#include "win/types.h"

namespace ktfibu {

HINSTANCE Instance();
// A string of KtFibu ("" when it has none).
std::string Text(UINT id);
// A string of KtFibu used as printf format for the values ("" when it has
// none).
template <typename... Values>
std::string Formatted(UINT id, Values... values)
{
    return qvx::LoadFormatted(Instance(), id, values...);
}

}  // namespace ktfibu
