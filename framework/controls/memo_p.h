#pragma once
// What the files of the memo (memo_*.cpp) share beyond controls/memo.h: the
// window styles and messages that both the container and its inner editor
// use.
#include "controls/memo.h"

namespace qvx {

inline constexpr DWORD ES_NOHIDESEL = 0x0100;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;

}  // namespace qvx
