#pragma once
// The module instance of KtMain1 and its texts.
#include <string>

#include "win/types.h"

namespace ktmain1 {

HINSTANCE Instance();
// A string of KtMain1 ("" when it has none).
std::string Text(UINT id);

}  // namespace ktmain1
