#pragma once
// Every SQL text of the participant context and the general services.
#include "db/queries.h"

namespace ktutils::sql {

inline constexpr char kModule[] = "KtUtils";

// Participant context, periods, company files

// The favourites of a participant in the open company.
KONTORA_SQL(kFavoritenLoeschen, "DELETE * FROM Favoriten WHERE FavTln = ?");

// Participants, company constants, fiscal years
KONTORA_SQL(kHoechsteTlnNr, "SELECT Max(TlnNr) FROM sTln");
KONTORA_SQL(kTeilnehmerMitName, "SELECT Count(*) FROM sTln WHERE TlnName = ?");
KONTORA_SQL(kGeloeschteBuchJahreLoeschen, "DELETE FROM bFibuHd WHERE FKopfIsDeleted <> 0");

}  // namespace ktutils::sql
