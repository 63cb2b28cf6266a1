#pragma once
// The module instance of KtFibu3 and its texts.
#include <string>

#include "win/types.h"

namespace ktfibu3 {

HINSTANCE Instance();
// A string of KtFibu3 ("" when it has none).
std::string Text(UINT id);

}  // namespace ktfibu3
