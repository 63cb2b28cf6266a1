#pragma once
// The module instance of KtMain2, its texts and the style of its warnings.
#include <string>

#include "win/types.h"

namespace ktmain2 {

HINSTANCE Instance();
// A string of KtMain2 ("" when it has none).
std::string Text(UINT id);

// The message-box style of the module's warnings.
inline constexpr UINT kWarningBox = 560;

}  // namespace ktmain2
