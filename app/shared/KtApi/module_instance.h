#pragma once
// The module instance of KtApi and its texts.
#include <string>

#include "win/types.h"

namespace ktapi {

HINSTANCE Instance();
// A string of KtApi ("" when it has none).
std::string Text(UINT id);

}  // namespace ktapi
