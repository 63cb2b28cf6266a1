#pragma once
// Numbers of the standard window messages the control library answers and
// sends, and the packing of their arguments.
#include "win/types.h"

namespace qvx::wm {

inline constexpr UINT Create = 0x0001;      // lParam: control id
inline constexpr UINT Destroy = 0x0002;
inline constexpr UINT Size = 0x0005;        // lParam: width, height (makeLong)
inline constexpr UINT Activate = 0x0006;
inline constexpr UINT SetFocus = 0x0007;
inline constexpr UINT SetText = 0x000C;     // lParam: const char* text
inline constexpr UINT Paint = 0x000F;
inline constexpr UINT EraseBackground = 0x0014;
inline constexpr UINT SettingChange = 0x001A;
inline constexpr UINT Notify = 0x004E;
inline constexpr UINT Command = 0x0111;     // wParam: id, code (makeLong); lParam: control
inline constexpr UINT MouseMove = 0x0200;   // lParam: x, y (makeLong)
inline constexpr UINT LButtonDown = 0x0201;
inline constexpr UINT LButtonUp = 0x0202;
inline constexpr UINT LButtonDblClk = 0x0203;
inline constexpr UINT RButtonDown = 0x0204;
inline constexpr UINT RButtonUp = 0x0205;

inline constexpr LPARAM makeLong(int low, int high)
{
    return static_cast<LPARAM>((static_cast<DWORD>(low) & 0xFFFF) | ((static_cast<DWORD>(high) & 0xFFFF) << 16));
}
inline constexpr int lowWord(LPARAM v) { return static_cast<std::int16_t>(static_cast<DWORD>(v) & 0xFFFF); }
inline constexpr int highWord(LPARAM v) { return static_cast<std::int16_t>((static_cast<DWORD>(v) >> 16) & 0xFFFF); }

}  // namespace qvx::wm
