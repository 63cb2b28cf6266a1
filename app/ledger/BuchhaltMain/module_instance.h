#pragma once
// The module instance of BuchhaltMain, which addresses its own strings,
// dialogs and records.
#include "win/types.h"

namespace buchhaltmain {

HINSTANCE Instance();

}  // namespace buchhaltmain
