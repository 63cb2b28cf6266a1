#pragma once
// Every SQL text of the document operations. Each helper appends its
// statements in a block of its own.
#include "db/queries.h"

namespace auftraglib::sql {

inline constexpr char kModule[] = "AuftragLib";

// Deleting and purging documents, the done state of orders and the
// housekeeping of movement data.
// The newest entry number of the invoice range (bound: "R999999").
KONTORA_SQL(kNeuesteRechnungsnummer,
            "SELECT ABFDocErfNr FROM ABFDok WHERE ABFDocErfNr <= ? AND ABFDocErfNr LIKE 'R*' ORDER BY ABFDocErfNr DESC;");
// Whether a document carries the entry number.
KONTORA_SQL(kNummerVergeben, "SELECT COUNT(*) FROM ABFDok WHERE ABFDocErfNr = ?;");
// The document of an entry number.
KONTORA_SQL(kVorgangZurNummer, "SELECT ABFDocId FROM ABFDok WHERE ABFDocErfNr = ?;");
// The documents of an order, newest first.
KONTORA_SQL(kVorgaengeDesAuftrags,
            "SELECT ABFDocId FROM ABFDok WHERE ABFDocAuftragId = ? ORDER BY ABFDocDatum DESC, ABFDocId DESC;");
// The documents dated on or before a day, newest first.
KONTORA_SQL(kVorgaengeBis, "SELECT ABFDocId FROM ABFDok WHERE ABFDocDatum <= ? ORDER BY ABFDocDatum DESC, ABFDocId DESC;");
// Orders done on a day from the first bound up to before the second.
KONTORA_SQL(kFertigeAuftraegeVor,
            "SELECT ABFDocId FROM ABFDok WHERE ABFDocVisType = 1 AND ABFDocFertigDatum >= ? AND ABFDocFertigDatum < ? "
            "ORDER BY ABFDocId;");
// The position statistics of one order position (order id, position id).
KONTORA_SQL(kPositionsstatistikLoeschen, "DELETE FROM ABFPStat WHERE ABFPSAuftragId = ? AND ABFPSPosId = ?;");
// Whether a movement of the document was printed in the movement protocol.
KONTORA_SQL(kBewegungGedruckt, "SELECT COUNT(*) FROM artbeweg WHERE ArtBewegDocId = ? AND ArtBewegGedruckt = True;");
// The documents of an order taken into its final invoice are free again.
KONTORA_SQL(kSchlussrechnungFreigeben,
            "UPDATE ABFDok SET ABFDocSchRgErf = False WHERE ABFDocAuftragId = ? AND ABFDocSchRgErf = True;");
// Positions whose document is gone.
KONTORA_SQL(kVerwaistePositionenLoeschen, "DELETE FROM ABFPos WHERE ABFPosDocId NOT IN (SELECT ABFDocId FROM ABFDok);");
// The sales statistics: the oldest day, and the rows before a day.
KONTORA_SQL(kAeltesteStatistik, "SELECT MIN(ABFStatDatum) FROM AbfStat;");
KONTORA_SQL(kStatistikVorLoeschen, "DELETE FROM AbfStat WHERE ABFStatDatum < ?;");
// The customers' last-turnover dates (bound: the pattern "D*").
KONTORA_SQL(kLetzterUmsatzLoeschen, "UPDATE sPersKto SET PersKtoLetzterUmsatz = Null WHERE PersKtoNummer LIKE ?;");
KONTORA_SQL(kArtikelstatistikLeeren, "DELETE FROM ArtStat;");

// Batch printing of the print queue.
// The queued documents that exist, counted per kind.
KONTORA_SQL(kDruckstapelJeArt,
            "SELECT ABFDocVisType, COUNT(*) FROM ABFDok WHERE ABFDocId IN (SELECT ABFStapelDocId FROM ABFStapl) "
            "GROUP BY ABFDocVisType;");

// Collective invoices.
// The documents of a kind (bound: the delivery note's) with their invoice
// recipient (the different invoice recipient, else the customer), by
// recipient, date and entry number.
KONTORA_SQL(kSammelLieferscheine,
            "SELECT ABFDocId, IIf(Nz(ABFDocAbwRgEmpf, '') = '', ABFDocKundenNr, ABFDocAbwRgEmpf) FROM ABFDok "
            "WHERE ABFDocVisType = ? "
            "ORDER BY IIf(Nz(ABFDocAbwRgEmpf, '') = '', ABFDocKundenNr, ABFDocAbwRgEmpf), ABFDocDatum, ABFDocErfNr;");

// The lists of documents: the conditions of their kind, state and
// customer filters (bit n of ABFDocType tested as (ABFDocType \ n) MOD 2).
inline constexpr char kBrAngebote[] = "ABFDocVisType = 0";
inline constexpr char kBrAuftraege[] = "ABFDocVisType = 1 AND (ABFDocType \\ 16) MOD 2 = 0";
inline constexpr char kBrLieferscheine[] =
    "(ABFDocType \\ 8) MOD 2 = 1 AND (ABFDocType \\ 4) MOD 2 = 0 AND (ABFDocType \\ 16) MOD 2 = 0";
inline constexpr char kBrRechnungen[] = "(ABFDocType \\ 4) MOD 2 = 1 AND (ABFDocType \\ 16) MOD 2 = 0";
inline constexpr char kBrStorno[] = "(ABFDocType \\ 16) MOD 2 = 1";
// Invoices with an entry number of their own (not "*neu*" and the like).
inline constexpr char kBrBezugsrechnungen[] =
    "(ABFDocType \\ 4) MOD 2 = 1 AND (ABFDocType \\ 16) MOD 2 = 0 AND Nz(Left(ABFDocErfNr, 1), '') <> '*'";
inline constexpr char kBrAkonti[] = "ABFDocVisType = 12";
inline constexpr char kBrFertig[] = "Nz(ABFDocFertigDatum, 0) <> 0";
inline constexpr char kBrNichtFertig[] = "Nz(ABFDocFertigDatum, 0) = 0";
inline constexpr char kBrKunde[] = "ABFDocKundenNr = ?";

}  // namespace auftraglib::sql
