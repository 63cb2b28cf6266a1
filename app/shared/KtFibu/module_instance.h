#pragma once
// The module instance of KtFibu and its texts.
#include <string>

#include "win/types.h"

namespace ktfibu {

HINSTANCE Instance();
// A string of KtFibu ("" when it has none).
std::string Text(UINT id);

}  // namespace ktfibu
