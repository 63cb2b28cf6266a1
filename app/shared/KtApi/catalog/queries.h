#pragma once
// Every SQL text of the web-shop catalogue.
#include "db/queries.h"

namespace ktapi::catalog::sql {

inline constexpr char kModule[] = "KtApi";

// The catalogues in number order; the whole list is written anew.
KONTORA_SQL(kKataloge, "SELECT * FROM WebShop ORDER BY WebShopNr;");
KONTORA_SQL(kKatalogeLoeschen, "DELETE FROM WebShop;");
// The tree rows of one catalogue (bound: its number).
KONTORA_SQL(kBaumLoeschen, "DELETE FROM WebShopCatalogTreeNew WHERE CatalogShopNr = ?;");

}  // namespace ktapi::catalog::sql
