#pragma once
// Values of record fields and dialog items as the account master data reads
// them: texts as strings (empty when unreadable), characters as one byte.
#include "KtUtils/company_dialog.h"
#include "wux/field_values.h"

namespace ktmain2 {

using ktutils::ItemText;
using qvx::CharField;
using qvx::TextField;

}  // namespace ktmain2
