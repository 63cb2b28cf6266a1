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

// The stock movements: how many, in date order and in article order.
KONTORA_SQL(kBewegungenAnzahl, "SELECT COUNT(*) FROM artbeweg");
KONTORA_SQL(kBewegungenNachDatum, "SELECT * FROM artbeweg ORDER BY ArtBewegDatum, ArtBewegPerson, ArtBewegArtNr");
KONTORA_SQL(kBewegungenNachArtikel,
            "SELECT * FROM artbeweg ORDER BY ArtBewegArtNr, ArtBewegDatum, ArtBewegTyp, ArtBewegPerson, ArtBewegDocNr");
// Marks the unprinted movements of one kind, article, date, person and
// document printed (article, date, kind, person, document number, document
// id, position id).
KONTORA_SQL(kBewegungGedrucktSetzen,
            "UPDATE artbeweg SET ArtBewegGedruckt = True WHERE ArtBewegArtNr = ? AND ArtBewegDatum = ? AND "
            "ArtBewegTyp = ? AND Nz(ArtBewegPerson, '') = ? AND Nz(ArtBewegDocNr, '') = ? AND "
            "Nz(ArtBewegDocId, 0) = ? AND Nz(ArtBewegPosId, 0) = ? AND Nz(ArtBewegGedruckt, False) = False");
KONTORA_SQL(kBewegungenZuruecksetzen, "UPDATE artbeweg SET ArtBewegGedruckt = False");

// The documents of a kind (purchase orders) by number, supplier or delivery
// date; the positions by article.
KONTORA_SQL(kBestellungenNachNummer, "SELECT * FROM BestDok WHERE BestDocType = ? ORDER BY BestDocErfNr, BestDocID");
KONTORA_SQL(kBestellungenNachLieferant,
            "SELECT * FROM BestDok WHERE BestDocType = ? ORDER BY BestDocLiefNr, BestDocErfNr, BestDocID");
KONTORA_SQL(kBestellungenNachTermin,
            "SELECT * FROM BestDok WHERE BestDocType = ? ORDER BY BestDocLiefDatum, BestDocLiefNr, BestDocErfNr, "
            "BestDocID");
KONTORA_SQL(kBestellpositionenNachArtikel, "SELECT * FROM BestPos ORDER BY BestPosArtNr, BestPosDocId");

// How many articles and supplier articles the order proposal scans.
KONTORA_SQL(kArtikelAnzahl, "SELECT COUNT(*) FROM sArtikel");
KONTORA_SQL(kLieferantenArtikelAnzahl, "SELECT COUNT(*) FROM ArtLief");

// The purchase statistics of a period and supplier range (first and last
// day as Julian days, first and last supplier), by supplier.
KONTORA_SQL(
    kLieferantenUmsatz,
    "SELECT BestStatLiefNr, BestStatUmsatz, BestStatRabattSatz FROM BestStat WHERE BestStatDatum BETWEEN ? AND ? "
    "AND BestStatLiefNr BETWEEN ? AND ? ORDER BY BestStatLiefNr, BestStatLfdNr");
// The suppliers of a range that deliver articles.
KONTORA_SQL(kLieferantenMitArtikeln,
            "SELECT DISTINCT P.PersKtoNummer FROM sPersKto AS P INNER JOIN ArtLief AS L ON P.PersKtoNummer = "
            "L.ArtLiefLiefNr WHERE P.PersKtoNummer BETWEEN ? AND ? ORDER BY P.PersKtoNummer");

}  // namespace bestellreport::sql
