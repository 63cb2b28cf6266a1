#pragma once
// The module instance of KtAbf2 and its texts.
#include <string>

#include "win/types.h"

namespace ktabf2 {

HINSTANCE Instance();
// A string of KtAbf2 ("" when it has none).
std::string Text(UINT id);

}  // namespace ktabf2
