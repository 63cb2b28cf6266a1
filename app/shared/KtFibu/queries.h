#pragma once
// Every SQL text of the ledger core.
#include "db/queries.h"

namespace ktfibu::sql {

inline constexpr char kModule[] = "KtFibu";

}  // namespace ktfibu::sql
