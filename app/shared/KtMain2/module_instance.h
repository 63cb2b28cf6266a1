#pragma once
// The module instance of KtMain2 and its texts.
#include <string>

#include "win/types.h"

namespace ktmain2 {

HINSTANCE Instance();
// A string of KtMain2 ("" when it has none).
std::string Text(UINT id);

}  // namespace ktmain2
