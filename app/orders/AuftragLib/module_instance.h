#pragma once
// The module instance of AuftragLib and its texts.
#include <string>

#include "win/types.h"

namespace auftraglib {

HINSTANCE Instance();
// A string of AuftragLib ("" when it has none).
std::string Text(UINT id);

}  // namespace auftraglib
