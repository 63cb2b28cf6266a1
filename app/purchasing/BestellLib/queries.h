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

}  // namespace bestelllib::sql
