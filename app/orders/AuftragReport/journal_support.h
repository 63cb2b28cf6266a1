#pragma once
// The module instance of AuftragReport and its texts, for the journals.
#include <string>

#include "win/types.h"

namespace auftragreport {

// The form library of the order-processing reports.
inline constexpr char kFormLibrary[] = "auftragreport.frf";

// Rights of order processing (module 2 of the rights administration): the
// invoice-out journal, the purge of movement data.
inline constexpr int kOrderRights = 2;
inline constexpr DWORD kRightJournal = 8, kRightPurge = 32;

// A value lies in a range when each bound is empty or holds on its side;
// texts compare without regard to case.
bool InTextRange(const std::string& value, const std::string& from, const std::string& to);

HINSTANCE Instance();
// A string of AuftragReport ("" when it has none).
std::string Text(UINT id);

}  // namespace auftragreport
