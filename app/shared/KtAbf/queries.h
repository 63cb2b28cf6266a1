#pragma once
// Every SQL text of the articles and prices.
#include "db/queries.h"

namespace ktabf::sql {

inline constexpr char kModule[] = "KtAbf";

// The price lists of a price group and the prices of one list.
KONTORA_SQL(kPreislistenDerGruppe, "SELECT * FROM sSchlbez WHERE SchlbezTyp = ? AND SchlbezDefPreis = ?;");
KONTORA_SQL(kPreiseDerListe, "SELECT * FROM ArtPreis WHERE ArtPreisListe = ?;");
// The prices of a deleted price list.
KONTORA_SQL(kPreiseDerListeLoeschen, "DELETE FROM ArtPreis WHERE ArtPreisListe = ?;");

// Sales of the article before a day, asked before it is deleted.
KONTORA_SQL(kUmsaetzeVor, "SELECT COUNT(*) FROM ABFStat WHERE ABFStatArtNr = ? AND ABFStatDatum < ?;");

// The favourite articles whose number, name or match code starts with the
// typed text (bound as jetLikeEscape(text) + "*").
KONTORA_SQL(kFavoriten,
            "SELECT ArtNr, ArtName1, ArtMatchcode, ArtName2 FROM sArtikel WHERE ArtFavorit = TRUE AND "
            "(ArtNr LIKE ? OR ArtName1 LIKE ? OR ArtMatchcode LIKE ? OR ArtName2 LIKE ?) ORDER BY ArtNr;");

// The stored rows of an article's bill of materials, replaced when it is
// stored again.
KONTORA_SQL(kStuecklisteLoeschen, "DELETE FROM StckList WHERE StckListNr = ?;");

// One supplier's row of an article, removed by the deletion tool.
KONTORA_SQL(kLieferantenzeileLoeschen, "DELETE FROM ArtLief WHERE ArtLiefLiefNr = ? AND ArtLiefArtNr = ?;");

// The quick change: the calculation rules replaced at each run, the
// articles one supplier delivers.
KONTORA_SQL(kRegelnLoeschen, "DELETE FROM ArtAenderCalc;");
KONTORA_SQL(kArtikelDesLieferanten, "SELECT ArtLiefArtNr FROM ArtLief WHERE ArtLiefLiefNr = ?;");

// The open orders of a supplier on the quick information.
KONTORA_SQL(kOffeneBestellungen,
            "SELECT * FROM BestDok WHERE BestDocLiefNr = ? AND BestDocOptGeliefert = 0 ORDER BY BestDocErfNr;");
// A purchase order by its number.
KONTORA_SQL(kBestellungNachNummer, "SELECT * FROM BestDok WHERE BestDocErfNr = ? AND BestDocType = 0;");

}  // namespace ktabf::sql
