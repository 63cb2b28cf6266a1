#pragma once
// What the formulas, text blocks and search trees share: message-box
// styles, open modes, the master-data right and a text or search-code
// field's value.
#include <string>

#include "utils/date.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace ktmain1 {

using qvx::TextField;

// A search-code field's value; all zeros without a record.
inline tagTREEVAL CodeField(const tagWUXRECORD* record, WORD field)
{
    tagTREEVAL code{};
    if (record) GetFieldValue(record, field, &code);
    return code;
}

inline constexpr UINT kInfoBox = 320;
inline constexpr UINT kWarningBox = 560;
inline constexpr UINT kOkCancelBox = 33;
inline constexpr UINT kErrorBox = MB_OK | MB_ICONERROR;
// DLLErrBox's number of the calculator and formula errors.
inline constexpr int kFormulaErrorNumber = 1040;

inline constexpr int kOpenReadWrite = 1;
inline constexpr int kOpenRead = 3;

// The commands new, change, copy and delete of a list, which go without
// the right to edit master data.
inline constexpr DWORD kEditingBits = 0x81C;

}  // namespace ktmain1
