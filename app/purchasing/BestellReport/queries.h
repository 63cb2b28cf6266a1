#pragma once
// Every SQL text of the purchasing reports, in the Jet dialect, with "?"
// for each value from outside.
#include "db/queries.h"

namespace bestellreport::sql {

inline constexpr char kModule[] = "BestellReport";

// The goods receipts not journalled yet, in journal order (page of an
// earlier journal first).
KONTORA_SQL(kWEBuchUngedruckt,
            "SELECT * FROM WEBuch WHERE WEDocOptGedruckt = False ORDER BY WESeitenNr, WEDocErfNr, WEDocDatum, WEDocId");

}  // namespace bestellreport::sql
