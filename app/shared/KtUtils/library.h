#pragma once
// What the general services share: the module instance of KtUtils, its
// strings and the open modes and settings scope they use.
#include <string>

#include "win/types.h"

namespace ktutils {

inline constexpr int kOpenRead = 3;
inline constexpr int kOpenReadWrite = 1;
// Profile values belong to the logged-in participant.
inline constexpr int kProfileScope = 0;

HINSTANCE Library();
// A string of KtUtils, or of another instance ("" when it has none).
std::string LoadText(UINT id, HINSTANCE instance = Library());

}  // namespace ktutils
