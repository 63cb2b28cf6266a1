#pragma once
// Every SQL text of the system module.
#include "db/queries.h"

namespace ktsys::sql {

inline constexpr char kModule[] = "KtSys";

// Favourites of one participant (KtUtils' queries delete them).
KONTORA_SQL(kFavoritenLesen, "SELECT * FROM Favoriten WHERE FavTln = ?");
}  // namespace ktsys::sql
