#pragma once
// The module instance of KtMain2, its texts and the style of its warnings.
#include <string>

#include "win/types.h"

namespace ktmain2 {

HINSTANCE Instance();
// A string of KtMain2 ("" when it has none).
std::string Text(UINT id);

}  // namespace ktmain2
