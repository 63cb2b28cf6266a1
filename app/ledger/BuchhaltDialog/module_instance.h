#pragma once
// The module instance of BuchhaltDialog and its texts.
#include <string>

#include "win/types.h"

namespace buchhalt {

HINSTANCE Instance();
// A string of BuchhaltDialog ("" when it has none).
std::string Text(UINT id);

}  // namespace buchhalt
