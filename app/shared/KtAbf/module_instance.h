#pragma once
// The module instance of KtAbf and its texts.
#include <string>

#include "win/types.h"

namespace ktabf {

HINSTANCE Instance();
// A string of KtAbf ("" when it has none).
std::string Text(UINT id);

}  // namespace ktabf
