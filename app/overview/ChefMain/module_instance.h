#pragma once
// The module instance of ChefMain.
#include "win/types.h"

namespace chef {

HINSTANCE Instance();

}  // namespace chef
