#pragma once
// Every SQL text of the payment transactions.
#include "db/queries.h"

namespace ktzvk::sql {

inline constexpr char kModule[] = "KtZvk";

// Empties the payment batch.
KONTORA_SQL(kStapelLeeren, "DELETE FROM ZStapel");

// Removes the cheque row of a house bank.
KONTORA_SQL(kScheckLoeschen, "DELETE FROM ZScheck WHERE HBNr = ?");

}  // namespace ktzvk::sql
