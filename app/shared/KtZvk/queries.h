#pragma once
// Every SQL text of the payment transactions.
#include "db/queries.h"

namespace ktzvk::sql {

inline constexpr char kModule[] = "KtZvk";

// Empties the payment batch.
KONTORA_SQL(kStapelLeeren, "DELETE FROM ZStapel");

}  // namespace ktzvk::sql
