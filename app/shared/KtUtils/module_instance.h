#pragma once
// What the participant, company and fiscal-year services of KtUtils share:
// the module instance with its strings, the message-box styles they use,
// and the country and currency codes of the company constants.
#include <string>

#include "win/types.h"

struct tagWUXRECORD;

namespace ktutils {

HINSTANCE Instance();
// A string of the module ("" when it has none).
std::string LoadText(UINT id);
// A 32-bit field of the record (0 when it cannot be read).
LONG LongField(const tagWUXRECORD* record, WORD id);

// Message-box styles: information, and OK/Cancel with a question.
inline constexpr UINT kInfoBox = 320;
inline constexpr UINT kOkCancelBox = 33;

// Countries by telephone code, and the currency indexes of a company.
inline constexpr LONG kSchweiz = 41;
inline constexpr LONG kOesterreich = 43;
inline constexpr LONG kNational = 0;
inline constexpr LONG kEuro = 1;

}  // namespace ktutils
