#pragma once
// Values of record fields and dialog items as the account master data reads
// them: texts as strings (empty when unreadable), characters as one byte.
#include <string>

#include "win/types.h"

struct tagWUXRECORD;

namespace ktmain2 {

std::string TextField(const tagWUXRECORD* record, WORD id);
char CharField(const tagWUXRECORD* record, WORD id);
std::string ItemText(HWND dialog, WORD item);

}  // namespace ktmain2
