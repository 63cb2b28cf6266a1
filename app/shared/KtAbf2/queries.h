#pragma once
// Every SQL text of the document engine. Each helper appends its statements
// in a block of its own.
#include "db/queries.h"

namespace ktabf2::sql {

inline constexpr char kModule[] = "KtAbf2";

// ---- document records
// The change counter of a stored document, checked before it is rewritten.
KONTORA_SQL(kDokZaehler, "SELECT ABFDocUsageCount FROM ABFDok WHERE ABFDocId = ?;");
// The positions of a document, removed before they are written anew.
KONTORA_SQL(kPositionenLoeschen, "DELETE FROM ABFPos WHERE ABFPosDocId = ?;");

// ---- statistics and stock of stored documents, and their rebuild
// A position's delivery movements (kinds 2 "Lieferung", 4 "Rücklieferung").
KONTORA_SQL(kLieferbewegungLoeschen,
            "DELETE FROM artbeweg WHERE ArtBewegDocId = ? AND ArtBewegPosId = ? AND ArtBewegTyp IN (2, 4);");
// The final entry number of a document into its movements.
KONTORA_SQL(kBewegungVorgangsNr, "UPDATE artbeweg SET ArtBewegDocNr = ? WHERE ArtBewegDocId = ?;");
// All delivery movements, counted and removed before the rebuild.
KONTORA_SQL(kLieferbewegungenZaehlen, "SELECT COUNT(*) FROM artbeweg WHERE ArtBewegTyp IN (2, 4);");
KONTORA_SQL(kLieferbewegungenLoeschen, "DELETE FROM artbeweg WHERE ArtBewegTyp IN (2, 4);");
// The order statistics, counted and removed before the rebuild.
KONTORA_SQL(kPositionsStatistikZaehlen, "SELECT COUNT(*) FROM ABFPStat;");
KONTORA_SQL(kPositionsStatistikLoeschen, "DELETE FROM ABFPStat;");
// The orders not yet done (bound: the kind of an order).
KONTORA_SQL(kOffeneAuftraege,
            "SELECT ABFDocId, ABFDocAuftragId FROM ABFDok WHERE ABFDocVisType = ? AND ABFDocOptFertig = False "
            "ORDER BY ABFDocId;");
// The article lines of an order with what they ordered and delivered.
KONTORA_SQL(kOffeneAuftragszeilen,
            "SELECT ABFPSArtNr, ABFPSBestellt, ABFPSGeliefert FROM ABFPStat WHERE ABFPSAuftragId = ? AND "
            "ABFPSPosType = 0;");
// The documents of an order with their flags.
KONTORA_SQL(kVorgaengeDesAuftrags, "SELECT ABFDocId, ABFDocType FROM ABFDok WHERE ABFDocAuftragId = ? ORDER BY ABFDocId;");

// ---- the print queue and its editor
// The queued documents that exist, with the name of their project.
KONTORA_SQL(kDruckstapel,
            "SELECT ABFDocId, ABFDocVisType, ABFDocErfNr, ABFDocAuftragNr, ABFDocDatum, ABFDocKundenNr, "
            "ABFDocKundeKurzbez, ABFDocProjektNr, ABFProjName FROM ABFDok LEFT JOIN ABFProj ON "
            "ABFDok.ABFDocProjektNr = ABFProj.ABFProjNr WHERE ABFDok.ABFDocId IN (SELECT ABFStapelDocId FROM ABFStapl) "
            "ORDER BY ABFDocDatum, ABFDocAuftragNr, ABFDocKundenNr;");
// All queued ids, documents gone included.
KONTORA_SQL(kDruckstapelIds, "SELECT ABFStapelDocId FROM ABFStapl ORDER BY ABFStapelDocId;");
KONTORA_SQL(kImDruckstapel, "SELECT COUNT(*) FROM ABFStapl WHERE ABFStapelDocId = ?;");
KONTORA_SQL(kInDruckstapel, "INSERT INTO ABFStapl (ABFStapelDocId) VALUES (?);");
KONTORA_SQL(kAusDruckstapel, "DELETE FROM ABFStapl WHERE ABFStapelDocId = ?;");

}  // namespace ktabf2::sql
