#pragma once
// What the journals and lists share: the rights of order processing they
// check and the range rule.
#include <string>

#include "AuftragReport/report_frame.h"
#include "win/types.h"

namespace auftragreport {

// Rights of order processing (module 2 of the rights administration): the
// invoice-out journal, the purge of movement data.
inline constexpr int kOrderRights = 2;
inline constexpr DWORD kRightJournal = 8, kRightPurge = 32;

// A value lies in a range when each bound is empty or holds on its side;
// texts compare without regard to case.
bool InTextRange(const std::string& value, const std::string& from, const std::string& to);

}  // namespace auftragreport
