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

// ---- projects: history, status and overview
// The documents of a project in the order of the project key.
KONTORA_SQL(kProjektVorgaenge,
            "SELECT ABFDocVisType, ABFDocType, ABFDocErfNr, ABFDocDatum, ABFDocKundenNr, ABFDocKundeKurzbez, "
            "ABFDocSumme, ABFDocWaehrungIdx, ABFDocAuftragNr, ABFDocAuftragId, ABFDocId FROM ABFDok "
            "WHERE ABFDocProjektNr = ? ORDER BY ABFDocAuftragId, ABFDocDatum, ABFDocId;");
// The office files filed as correspondence of a project (sources 1 to 3:
// text, spreadsheet, presentation) with the short name of their person.
KONTORA_SQL(kProjektKorrespondenz,
            "SELECT sperskor.PersKorrQuelle, sperskor.PersKorrNummer, sperskor.PersKorrDatum, sPersKto.PersKtoKurzbez "
            "FROM sperskor LEFT JOIN sPersKto ON sperskor.PersKorrNummer = sPersKto.PersKtoNummer "
            "WHERE sperskor.PersKorrProjekt = ? AND sperskor.PersKorrQuelle IN (1, 2, 3) "
            "ORDER BY sperskor.PersKorrNummer, sperskor.PersKorrLfdNr;");
// The documents of the projects from a lowest project number on, in the
// order of the project key.
KONTORA_SQL(kProjektBereichVorgaenge,
            "SELECT ABFDocProjektNr, ABFDocKundenNr, ABFDocId, ABFDocErfNr, ABFDocWaehrungIdx, ABFDocType, "
            "ABFDocVisType, ABFDocDatum, ABFDocKundeKurzbez, ABFDocSumme, ABFDocAuftragNr FROM ABFDok "
            "WHERE ABFDocProjektNr >= ? AND ABFDocProjektNr <> '' "
            "ORDER BY ABFDocProjektNr, ABFDocAuftragId, ABFDocDatum, ABFDocId;");
// The article lines of an order's statistics that match their order
// position, with the position's texts and unit price.
KONTORA_SQL(kProjektAuftragszeilen,
            "SELECT ABFPStat.ABFPSArtNr, ABFPos.ABFPosName1, ABFPos.ABFPosEPreis, ABFPStat.ABFPSBestellt, "
            "ABFPStat.ABFPSGeliefert, ABFPStat.ABFPSBerechnet, ABFPStat.ABFPSWertBestellt, "
            "ABFPStat.ABFPSWertGeliefert, ABFPStat.ABFPSWertBerechnet FROM ABFPStat INNER JOIN ABFPos ON "
            "(ABFPos.ABFPosDocId = ABFPStat.ABFPSAuftragId AND ABFPos.ABFPosAuftrPosId = ABFPStat.ABFPSPosId) "
            "WHERE ABFPStat.ABFPSAuftragId = ? AND ABFPos.ABFPosArtNr = ABFPStat.ABFPSArtNr "
            "ORDER BY ABFPStat.ABFPSArtNr, ABFPStat.ABFPSPosId;");

}  // namespace ktabf2::sql
