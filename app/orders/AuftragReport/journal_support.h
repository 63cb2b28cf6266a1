#pragma once
// The module instance of AuftragReport and its texts, for the journals.
#include <string>

#include "win/types.h"

namespace auftragreport {

HINSTANCE Instance();
// A string of AuftragReport ("" when it has none).
std::string Text(UINT id);

}  // namespace auftragreport
