#pragma once
// The module instance of KtUtils: its strings, dialogs and lists.
#include "win/types.h"

namespace ktutils {

HINSTANCE Instance();

}  // namespace ktutils
