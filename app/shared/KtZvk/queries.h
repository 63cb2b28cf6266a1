#pragma once
// Every SQL text of the payment transactions.
#include "db/queries.h"

namespace ktzvk::sql {

inline constexpr char kModule[] = "KtZvk";

}  // namespace ktzvk::sql
