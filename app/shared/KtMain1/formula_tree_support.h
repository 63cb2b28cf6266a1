#pragma once
// What the formulas, text blocks and search trees share: message-box
// styles, open modes, the master-data right and a text or search-code
// field's value.
#include <string>

#include "KtUtils/module_instance.h"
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

using ktutils::kInfoBox;
using ktutils::kOkCancelBox;
using ktutils::kWarningBox;
inline constexpr UINT kErrorBox = MB_OK | MB_ICONERROR;
// DLLErrBox's number of the calculator and formula errors.
inline constexpr int kFormulaErrorNumber = 1040;

using ktutils::kOpenRead;
using ktutils::kOpenReadWrite;

// The commands new, change, copy and delete of a list, which go without
// the right to edit master data.
inline constexpr DWORD kEditingBits = 0x81C;

}  // namespace ktmain1
