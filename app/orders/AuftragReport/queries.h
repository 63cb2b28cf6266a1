#pragma once
// Every SQL text of the order-processing reports. Each report appends its
// statements in a block of its own.
#include "db/queries.h"

namespace auftragreport::sql {

inline constexpr char kModule[] = "AuftragReport";

// The invoice-out journal and the daily turnover list.
// The journal's rows not printed finally yet, in print order.
KONTORA_SQL(kRABuchUngedruckt,
            "SELECT * FROM RABuch WHERE RADocOptGedruckt = False ORDER BY RASeitenNr, RADocErfNr, RADocId;");
// The reset: every row and every document of the journal unprinted again.
KONTORA_SQL(kRABuchZeilen, "SELECT COUNT(*) FROM RABuch;");
KONTORA_SQL(kRABuchVorgaengeZuruecksetzen,
            "UPDATE ABFDok SET ABFDocOptRAGedruckt = False WHERE ABFDocId IN (SELECT RADocId FROM RABuch);");
KONTORA_SQL(kRABuchZuruecksetzen, "UPDATE RABuch SET RADocOptGedruckt = False, RASeitenNr = 0;");
// The turnover rows of a date range, by date and entry number.
KONTORA_SQL(kTUBuchZeitraum,
            "SELECT * FROM TUBuch WHERE TUDocDatum >= ? AND TUDocDatum <= ? ORDER BY TUDocDatum, TUDocErfNr;");


// The order intake book.
// The documents of a date range, by date, entry number and id.
KONTORA_SQL(kVorgaengeZeitraum,
            "SELECT * FROM ABFDok WHERE ABFDocDatum >= ? AND ABFDocDatum <= ? "
            "ORDER BY ABFDocDatum, ABFDocErfNr, ABFDocId;");


// The order backlog.
// The position statistics of an order, by position.
KONTORA_SQL(kAuftragsPositionen, "SELECT * FROM ABFPStat WHERE ABFPSAuftragId = ? ORDER BY ABFPSPosId;");

}  // namespace auftragreport::sql
