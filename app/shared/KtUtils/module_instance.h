#pragma once
// What the services of KtUtils share: the module instance with its strings,
// the open modes and settings scope, the message-box styles they use, and
// the country and currency codes of the company constants.
#include <string>

#include "win/types.h"
#include "wux/field_values.h"

struct tagWUXRECORD;

namespace ktutils {

HINSTANCE Instance();
// A string of KtUtils, or of another instance ("" when it has none).
std::string LoadText(UINT id, HINSTANCE instance = Instance());
// A string of the instance used as printf format for the arguments.
std::string FormatText(HINSTANCE instance, UINT id, ...);

inline constexpr int kOpenRead = 3;
inline constexpr int kOpenReadWrite = 1;
// Profile values belong to the logged-in participant, under this key.
inline constexpr int kProfileScope = 0;
inline constexpr char kProfileKey[] = "Profile";
// Settings of the whole suite, the same for every participant.
inline constexpr int kSuiteScope = 1;
// The options the services open their print forms with.
inline constexpr DWORD kFormOptions = 6;
using qvx::LongField;

// Message-box styles: information, a warning, OK/Cancel with a question,
// and a Yes/No question (answered IDYES or IDNO).
inline constexpr UINT kInfoBox = 320;
inline constexpr UINT kWarningBox = 560;
inline constexpr UINT kOkCancelBox = 33;
inline constexpr UINT kYesNoBox = 0x24;

// FKonstID of the company constants row that marks a company file.
inline constexpr LONG kCompanyFileMark = 4437;

// Countries by telephone code, and the currency indexes of a company.
inline constexpr LONG kSchweiz = 41;
inline constexpr LONG kOesterreich = 43;
inline constexpr LONG kDeutschland = 49;
inline constexpr LONG kNational = 0;
inline constexpr LONG kEuro = 1;

}  // namespace ktutils
