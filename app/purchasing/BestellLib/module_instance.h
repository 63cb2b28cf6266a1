#pragma once
// The module instance of BestellLib and its texts.
#include <string>

#include "win/types.h"

namespace bestelllib {

HINSTANCE Instance();
// A string of BestellLib ("" when it has none).
std::string Text(UINT id);

}  // namespace bestelllib
