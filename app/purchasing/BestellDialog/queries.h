#pragma once
// Every SQL text of the purchasing window; every outside value is a bound
// parameter.
#include "db/queries.h"

namespace bestelldlg::sql {

inline constexpr char kModule[] = "BestellDialog";

// The quick entry of the order-number column: articles whose number or name
// fits the pattern, and those the supplier orders under a fitting order
// number (supplier, then the pattern three times).
KONTORA_SQL(kArtikelOderBestellnummer,
            "SELECT S.ArtNr, S.ArtName1, L.ArtLiefBestellNr FROM sArtikel AS S LEFT JOIN ArtLief AS L ON "
            "S.ArtNr = L.ArtLiefArtNr WHERE (L.ArtLiefLiefNr = ? AND L.ArtLiefBestellNr LIKE ?) OR S.ArtNr LIKE ? "
            "OR S.ArtName1 LIKE ? ORDER BY S.ArtNr;");

}  // namespace bestelldlg::sql
