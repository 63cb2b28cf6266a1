#pragma once
// What the formulas, text blocks and search trees share: message-box
// styles, open modes, the master-data right and a text field's value.
#include <string>

#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace ktmain1 {

using qvx::TextField;

inline constexpr UINT kInfoBox = 320;
inline constexpr UINT kWarningBox = 560;
inline constexpr UINT kOkCancelBox = 33;
inline constexpr UINT kErrorBox = MB_OK | MB_ICONERROR;
// DLLErrBox's number of the calculator and formula errors.
inline constexpr int kFormulaErrorNumber = 1040;

inline constexpr int kOpenReadWrite = 1;
inline constexpr int kOpenRead = 3;

// Right 8 of module 0 opens master-data lists for editing; without it the
// commands new, change, copy and delete go.
inline constexpr DWORD kMasterDataRight = 8;
inline constexpr DWORD kEditingBits = 0x81C;

}  // namespace ktmain1
