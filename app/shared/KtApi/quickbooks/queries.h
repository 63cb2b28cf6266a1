#pragma once
// Every SQL text of the QuickBooks importer.
#include "db/queries.h"

namespace ktapi::quickbooks::sql {

inline constexpr char kModule[] = "KtApi";

// The person account whose first name line is the supplier name of an item
// (of any kind; the lowest number when several have it).
KONTORA_SQL(kKontoNachName1, "SELECT * FROM sPersKto WHERE PersKtoName1 = ? ORDER BY PersKtoNummer");

}  // namespace ktapi::quickbooks::sql
