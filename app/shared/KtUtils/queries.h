#pragma once
// Every SQL text of the participant context and the general services.
#include "db/queries.h"

namespace ktutils::sql {

inline constexpr char kModule[] = "KtUtils";

}  // namespace ktutils::sql
