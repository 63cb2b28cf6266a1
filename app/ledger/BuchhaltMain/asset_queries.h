#pragma once
// Every SQL text of the asset dialog, its movements and the statutory
// depreciation table.
#include "db/queries.h"

namespace buchhaltmain::sql {

inline constexpr char kModule[] = "BuchhaltMain";

// The movements of an asset in date order.
KONTORA_SQL(kHistorieDerAnlage, "SELECT * FROM sAnlHist WHERE wAnlID = ? ORDER BY sHistDatum, sHistVorgang");
KONTORA_SQL(kHistorieLoeschen, "DELETE FROM sAnlHist WHERE wAnlID = ?");
// The movements of an asset that carry a posting.
KONTORA_SQL(kGebuchteHistorie, "SELECT * FROM sAnlHist WHERE wAnlID = ? AND sHistBuchNr > 0 ORDER BY sHistDatum");
// The depreciation rows of an asset that carry a posting, newest first.
KONTORA_SQL(kGebuchteAusw, "SELECT * FROM sAusw WHERE tAnlID = ? AND sAuswBuchNr > 0 ORDER BY sAuswPer DESC");
// The newest posted depreciation row of an asset up to a period.
KONTORA_SQL(kGebuchteAuswBis, "SELECT Count(*) FROM sAusw WHERE tAnlID = ? AND sAuswPer <= ? AND sAuswBuchNr > 0");

}  // namespace buchhaltmain::sql
