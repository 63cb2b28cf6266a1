#pragma once
// What the lists and cards of the document engine share in their print:
// the module's form library, the open mode that asks for the print options
// and the style of the message that nothing was selected.
#include "win/types.h"

namespace ktabf2::lists {

inline constexpr char kFormFile[] = "ktabf2.frf";
inline constexpr DWORD kShowPrintDialog = 6;
inline constexpr UINT kNoDataStyle = 320;  // information, task modal

}  // namespace ktabf2::lists
