#pragma once
// The module instance of KtFibu2 and its texts.
#include <string>

#include "win/types.h"

namespace ktfibu2 {

HINSTANCE Instance();
// A string of KtFibu2 ("" when it has none).
std::string Text(UINT id);

}  // namespace ktfibu2
