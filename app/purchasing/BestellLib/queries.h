#pragma once
// Every SQL text of purchasing's logic. Each helper appends its statements
// in a block of its own; every outside value is a bound parameter.
#include "db/queries.h"

namespace bestelllib::sql {

inline constexpr char kModule[] = "BestellLib";

// Documents and positions.
// The stored change counter of a document.
KONTORA_SQL(kDokZaehler, "SELECT BestDocUsageCount FROM BestDok WHERE BestDocID = ?;");
// The highest position id of a document.
KONTORA_SQL(kHoechstePosition, "SELECT Max(BestPosId) FROM BestPos WHERE BestPosDocId = ?;");

// Stock and ordered quantities, deletion.
// The quantity of an article over the documents of one number and kind
// (number, kind, article); no row when none of them holds the article.
KONTORA_SQL(kMengeJeNummer, "SELECT Sum(BestPos.BestPosMenge) FROM BestDok INNER JOIN BestPos ON BestDok.BestDocID = "
                            "BestPos.BestPosDocId WHERE BestDok.BestDocErfNr = ? AND BestDok.BestDocType = ? AND "
                            "BestPos.BestPosArtNr = ? GROUP BY BestDok.BestDocErfNr;");
// Whether a stock receipt of the goods receipt was printed in the movement
// protocol (document id).
KONTORA_SQL(kBewegungGedruckt,
            "SELECT Count(*) FROM artbeweg WHERE ArtBewegTyp = 0 AND ArtBewegDocId = ? AND ArtBewegGedruckt = True;");
// The goods receipts taken from a purchase order (its number).
KONTORA_SQL(kWareneingaengeZurBestellung,
            "SELECT BestDocID FROM BestDok WHERE BestDocErfNr = ? AND BestDocType = 1 ORDER BY BestDocID;");

// Posting goods receipts.
// Rewrites a statistics row of a position posted again.
KONTORA_SQL(kStatistikNeuSchreiben,
            "UPDATE BestStat SET BestStatUmsatz = ?, BestStatUmsatzBeleg = ?, BestStatLSNr = ?, BestStatDocId = ?, "
            "BestStatErfNr = ?, BestStatDatum = ?, BestStatLiefNr = ?, BestStatBestNr = ?, BestStatRabattSatz = ?, "
            "BestStatMenge = ?, BestStatArtNr = ? WHERE BestStatLfdNr = ?;");
// Deletes the statistics rows of a receipt that no position names any more
// (document id, delivery note, number, date, supplier).
KONTORA_SQL(kVerwaisteStatistikLoeschen,
            "DELETE FROM BestStat WHERE BestStatDocId = ? AND Nz(BestStatLSNr, '') = ? AND Nz(BestStatErfNr, '') = ? "
            "AND Nz(BestStatDatum, 0) = ? AND Nz(BestStatLiefNr, '') = ? AND BestStatLfdNr NOT IN "
            "(SELECT BestPosBestStatNr FROM BestPos WHERE BestPosBestStatNr IS NOT NULL);");

// The inventory (count list, count pages, protocol).
// Candidates of the count list in a storage-location range, by the sort:
// number, name, article group.
KONTORA_SQL(kInventurArtikelNachNummer,
            "SELECT ArtNr, ArtName1, ArtName2, ArtME, ArtGruppe, ArtLagerort, ArtOptionen, ArtInventur FROM sArtikel "
            "WHERE ArtLagerort >= ? AND ArtLagerort <= ? ORDER BY ArtNr");
KONTORA_SQL(kInventurArtikelNachName,
            "SELECT ArtNr, ArtName1, ArtName2, ArtME, ArtGruppe, ArtLagerort, ArtOptionen, ArtInventur FROM sArtikel "
            "WHERE ArtLagerort >= ? AND ArtLagerort <= ? ORDER BY ArtName1, ArtNr");
KONTORA_SQL(kInventurArtikelNachGruppe,
            "SELECT ArtNr, ArtName1, ArtName2, ArtME, ArtGruppe, ArtLagerort, ArtOptionen, ArtInventur FROM sArtikel "
            "WHERE ArtLagerort >= ? AND ArtLagerort <= ? ORDER BY ArtGruppe, ArtNr");
KONTORA_SQL(kInventurZeilen, "SELECT COUNT(*) FROM Inventur");
KONTORA_SQL(kInventurHoechsteNr, "SELECT MAX(InvNr) FROM Inventur");
KONTORA_SQL(kInventurZeileZuArtikel, "SELECT InvNr FROM Inventur WHERE InvArtNr = ?");
KONTORA_SQL(kLagerortName, "SELECT SchlbezBez FROM sSchlbez WHERE SchlbezTyp = 12 AND SchlbezNr = ?");
// The articles of the stock list by its sorts.
KONTORA_SQL(kLagerArtikelNachGruppe, "SELECT * FROM sArtikel ORDER BY ArtGruppe, ArtNr");
KONTORA_SQL(kLagerArtikelNachSuchbaum, "SELECT * FROM sArtikel ORDER BY ArtSuchCode, ArtNr");
KONTORA_SQL(kLagerArtikelNachNummer, "SELECT * FROM sArtikel ORDER BY ArtNr");
KONTORA_SQL(kLagerArtikelNachName, "SELECT * FROM sArtikel ORDER BY ArtName1, ArtNr");
KONTORA_SQL(kLagerArtikelNachLagerort, "SELECT * FROM sArtikel ORDER BY ArtLagerort, ArtNr");
KONTORA_SQL(kInventurSeiten, "SELECT COUNT(*) FROM SeitInv");
KONTORA_SQL(kInventurProtokollAlle,
            "SELECT InvNr, InvArtNr, InvArtBez, InvME, InvMengeAltStr, InvMengeNeuStr, InvMengeAlt, InvMengeNeu, "
            "InvNKS, InvErfasst FROM Inventur ORDER BY InvNr");
KONTORA_SQL(kInventurProtokollErfasst,
            "SELECT InvNr, InvArtNr, InvArtBez, InvME, InvMengeAltStr, InvMengeNeuStr, InvMengeAlt, InvMengeNeu, "
            "InvNKS, InvErfasst FROM Inventur WHERE InvErfasst = True ORDER BY InvNr");
KONTORA_SQL(kInventurSeitenZeilen,
            "SELECT SPInvArtNr, SPInvArtBez, SPInvME, SPInvMengeNeuStr, SPInvNr, SPInvSeitNr, SPInvNKS, SPInvMengeNeu "
            "FROM SeitIPos ORDER BY SPInvArtNr, SPInvSeitNr");

// The consistency check, the movement-data deletion and the generated
// orders.
// Purchase orders and goods receipts (the two kinds).
KONTORA_SQL(kBestellteDokumenteZaehlen, "SELECT Count(*) FROM BestDok WHERE BestDocType = ? OR BestDocType = ?;");
// The normal positions of purchase orders and goods receipts, in document
// order: document, kind, order of a receipt position, options, article,
// quantity.
KONTORA_SQL(kBestelltePositionen,
            "SELECT BestDok.BestDocID, BestDok.BestDocType, BestPos.BestPosBestDocId, BestPos.BestPosArtOption, "
            "BestPos.BestPosArtNr, BestPos.BestPosMenge FROM BestDok INNER JOIN BestPos ON BestDok.BestDocID = "
            "BestPos.BestPosDocId WHERE (BestDok.BestDocType = ? OR BestDok.BestDocType = ?) AND BestPos.BestPosType = ? "
            "ORDER BY BestDok.BestDocID;");
// The documents of a kind.
KONTORA_SQL(kDokumenteDerArt, "SELECT Count(*) FROM BestDok WHERE BestDocType = ?;");
// Printed documents dated before a day: id, kind, journalled.
KONTORA_SQL(kGedruckteDokumenteVor,
            "SELECT BestDocID, BestDocType, BestDocOptWEGedruckt FROM BestDok WHERE BestDocOptGedruckt = True AND "
            "BestDocDatum < ? ORDER BY BestDocID;");
// Positions of a document with something outstanding.
KONTORA_SQL(kOffenePositionen, "SELECT Count(*) FROM BestPos WHERE BestPosDocId = ? AND BestPosAusstand <> 0;");
// The positions of a document.
KONTORA_SQL(kPositionenDesDokumentsLoeschen, "DELETE FROM BestPos WHERE BestPosDocId = ?;");
// The suppliers' last-turnover dates (bound: the pattern "K*").
KONTORA_SQL(kLetzterUmsatzLieferanten, "UPDATE sPersKto SET PersKtoLetzterUmsatz = Null WHERE PersKtoNummer LIKE ?;");
// Price inquiries up to a day: their positions, then themselves.
KONTORA_SQL(kPreisanfragePositionenLoeschen,
            "DELETE FROM BestPos WHERE BestPosDocId IN (SELECT BestDocID FROM BestDok WHERE BestDocType = 4 AND "
            "BestDocDatum <= ?);");
KONTORA_SQL(kPreisanfragenLoeschen, "DELETE FROM BestDok WHERE BestDocType = 4 AND BestDocDatum <= ?;");

// The order proposal: a supplier's articles from the first number on, with
// the article's group and options and its stock figures (minimum, reorder
// level, stock, reserved, ordered, maximum); articles without quantities
// row left out.
KONTORA_SQL(kVorschlagArtikel,
            "SELECT ArtLief.ArtLiefArtNr, sArtikel.ArtGruppe, sArtikel.ArtOptionen, ArtMenge.ArtMinBestand, "
            "ArtMenge.ArtMeldeBestand, ArtMenge.ArtBestand, ArtMenge.ArtReserviert, ArtMenge.ArtBestellt, "
            "ArtMenge.ArtMaxBestand FROM (ArtLief INNER JOIN sArtikel ON sArtikel.ArtNr = ArtLief.ArtLiefArtNr) "
            "INNER JOIN ArtMenge ON ArtMenge.ArtMengeNr = ArtLief.ArtLiefArtNr WHERE ArtLief.ArtLiefLiefNr = ? AND "
            "ArtLief.ArtLiefArtNr >= ? ORDER BY ArtLief.ArtLiefArtNr;");

// Row conditions of the purchasing document list.
inline constexpr char kBrBestellungen[] = "BestDocType NOT IN (1, 4)";
inline constexpr char kBrLieferungen[] = "BestDocType NOT IN (0, 4)";
inline constexpr char kBrPreisanfragen[] = "BestDocType NOT IN (0, 1)";
inline constexpr char kBrOffeneBestellungen[] = "BestDocType NOT IN (1, 4) AND Nz(BestDocOptGeliefert, 0) = 0";
inline constexpr char kBrNurPreisanfragen[] = "BestDocType = 4";
inline constexpr char kBrNichtImWEBuch[] = "Nz(BestDocOptWEGedruckt, 0) = 0";
inline constexpr char kBrLieferant[] = "BestDocLiefNr = ?";

}  // namespace bestelllib::sql
