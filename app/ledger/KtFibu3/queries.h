#pragma once
// Every SQL text of the depreciation engine and the asset postings.
#include "db/queries.h"

namespace ktfibu3::sql {

inline constexpr char kModule[] = "KtFibu3";

// The stored depreciation rows of one asset, newest period first.
KONTORA_SQL(kAuswDerAnlage, "SELECT * FROM sAusw WHERE tAnlID = ? ORDER BY sAuswPer DESC");
KONTORA_SQL(kAuswLoeschen, "DELETE FROM sAusw WHERE tAnlID = ?");
KONTORA_SQL(kAuswLoeschenAb, "DELETE FROM sAusw WHERE tAnlID = ? AND sAuswPer > ?");
// The history entries of an asset dated after its acquisition, in stored
// order.
KONTORA_SQL(kHistorieNachKauf, "SELECT * FROM sAnlHist WHERE wAnlID = ? AND sHistDatum > ? ORDER BY sHistDatum");
// The history entries of an asset in a period range.
KONTORA_SQL(kHistorieImJahr, "SELECT Count(*) FROM sAnlHist WHERE wAnlID = ? AND sHistPer >= ? AND sHistPer < ?");

}  // namespace ktfibu3::sql
