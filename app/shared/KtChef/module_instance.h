#pragma once
// The module instance of KtChef and its texts.
#include <string>

#include "win/types.h"

namespace ktchef {

HINSTANCE Instance();
// A string of KtChef ("" when it has none).
std::string Text(UINT id);

}  // namespace ktchef
