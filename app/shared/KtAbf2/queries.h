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

// ---- down-payment requests: the open-request list and the payment list
// The requests (kind 12) of a customer range, by customer and order; an
// empty bound is open (bound: kind, open only, from set, from, to set, to).
KONTORA_SQL(kAkontoListe,
            "SELECT ABFDocVisType, ABFDocErfNr, ABFDocAuftragNr, ABFDocDatum, ABFDocKundenNr, ABFDocKundeKurzbez, "
            "ABFDocSumme, ABFDocNetto, ABFDocSteuer, ABFDocRoherloes FROM ABFDok WHERE ABFDocVisType = ? "
            "AND (? = 0 OR ABFDocSumme > ABFDocRoherloes) AND (? = 0 OR ABFDocKundenNr >= ?) "
            "AND (? = 0 OR ABFDocKundenNr <= ?) ORDER BY ABFDocKundenNr, ABFDocAuftragNr;");
// Every request (kind 12) with what was paid on it, by entry number.
KONTORA_SQL(kAkontoForderungen,
            "SELECT * FROM ABFDok WHERE ABFDocVisType = ? ORDER BY ABFDocErfNr, ABFDocDatum, ABFDocId;");

// ---- document viewers
// The article and manual positions of a document in display order (bound:
// document id).
KONTORA_SQL(kViewPositionen,
            "SELECT ABFPosNr, ABFPosArtNr, ABFPosName1, ABFPosGPreis, ABFPosRabatt, ABFPosEPreis, ABFPosRabattSatz, "
            "ABFPosNKS, ABFPosMenge, ABFPosAuftragId, ABFPosAuftrPosId FROM ABFPos WHERE ABFPosDocId = ? AND "
            "ABFPosType IN (0, 7) ORDER BY ABFPosSortId;");
// The statistics of one order position: ordered, delivered, charged.
KONTORA_SQL(kViewPositionsStatistik,
            "SELECT ABFPSBestellt, ABFPSGeliefert, ABFPSBerechnet FROM ABFPStat WHERE ABFPSAuftragId = ? AND "
            "ABFPSPosId = ?;");
// The statistics rows of an order.
KONTORA_SQL(kViewAuftragsStatistik,
            "SELECT ABFPSPosId FROM ABFPStat WHERE ABFPSAuftragId = ? ORDER BY ABFPSPosId;");
// The positions carrying an order position, in the order of the documents
// and their display (bound: order id, order position).
KONTORA_SQL(kViewPositionenDerAuftragsposition,
            "SELECT ABFPosDocId, ABFPosType, ABFPosNr, ABFPosArtNr, ABFPosName1, ABFPosGPreis, ABFPosRabatt, "
            "ABFPosEPreis, ABFPosRabattSatz, ABFPosNKS, ABFPosMenge, ABFPosAuftragId, ABFPosAuftrPosId FROM ABFPos "
            "WHERE ABFPosAuftragId = ? AND ABFPosAuftrPosId = ? ORDER BY ABFPosDocId, ABFPosSortId;");
// The name of a project.
KONTORA_SQL(kViewProjektName, "SELECT ABFProjName FROM ABFProj WHERE ABFProjNr = ?;");
// The article and manual positions of a purchasing document in display
// order (bound: document id).
KONTORA_SQL(kViewBestPositionen,
            "SELECT BestPosNr, BestPosBestNr, BestPosArtNr, BestPosMengeStr, BestPosEinheit, BestPosGPreis, "
            "BestPosAusstand, BestPosNKS, BestPosMenge FROM BestPos WHERE BestPosDocId = ? AND BestPosType IN (0, 3) "
            "ORDER BY BestPosSortId;");
// The other documents of an order by date (bound: order id, document id).
KONTORA_SQL(kViewAndereVorgaenge,
            "SELECT ABFDocId, ABFDocVisType, ABFDocErfNr, ABFDocDatum, ABFDocSumme, ABFDocWaehrungIdx, "
            "ABFDocOptGebucht FROM ABFDok WHERE ABFDocAuftragId = ? AND ABFDocId <> ? "
            "ORDER BY ABFDocDatum, ABFDocErfNr, ABFDocId;");

// ---- customer and article cards
// The sales statistics from a customer on, by customer and date.
KONTORA_SQL(kKarteiNachKunde,
            "SELECT ABFStatKundenNr, ABFStatDatum, ABFStatArtNr, ABFStatAuftragNr, ABFStatKdGrp, ABFStatAGR, "
            "ABFStatMenge, ABFStatUmsatz, ABFStatRoherloes, ABFStatProvision, ABFStatEK, ABFStatRabatt FROM AbfStat "
            "WHERE ABFStatKundenNr >= ? ORDER BY ABFStatKundenNr, ABFStatDatum;");
// The sales statistics from an article on, by article and date.
KONTORA_SQL(kKarteiNachArtikel,
            "SELECT ABFStatKundenNr, ABFStatDatum, ABFStatArtNr, ABFStatAuftragNr, ABFStatKdGrp, ABFStatAGR, "
            "ABFStatMenge, ABFStatUmsatz, ABFStatRoherloes, ABFStatProvision, ABFStatEK, ABFStatRabatt FROM AbfStat "
            "WHERE ABFStatArtNr >= ? ORDER BY ABFStatArtNr, ABFStatDatum;");
// A customer's short name.
KONTORA_SQL(kKarteiKunde, "SELECT PersKtoKurzbez FROM sPersKto WHERE PersKtoNummer = ?;");
// An article's names, unit and decimals.
KONTORA_SQL(kKarteiArtikel, "SELECT ArtName1, ArtName2, ArtME, ArtNKS FROM sArtikel WHERE ArtNr = ?;");
// The name of a customer group (key kind 1).
KONTORA_SQL(kKarteiKundengruppe, "SELECT SchlbezBez FROM sSchlbez WHERE SchlbezTyp = 1 AND SchlbezNr = ?;");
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
