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

// General services, currencies, grouped lists, protocol

// The euro's short code (row 1 of the currency table).
KONTORA_SQL(kEuroSymbolSetzen, "UPDATE Waehrung SET WhrgCode = ? WHERE WhrgNr = 1");
// The highest running number of the protocol rows.
KONTORA_SQL(kProtHoechsteNummer, "SELECT Max(DbpNummer) FROM DbProt");

// Pieces of the statement of a grouped list (the table and column names
// come from the report record's dictionary, the range bounds are bound).
inline constexpr char kListeSelect[] = "SELECT * FROM ";
inline constexpr char kListeWhere[] = " WHERE (";
inline constexpr char kListeAnd[] = " AND (";
inline constexpr char kListeBetween[] = " BETWEEN ? AND ?)";
inline constexpr char kListeOrderBy[] = " ORDER BY ";
inline constexpr char kListeOrderNext[] = ", ";
inline constexpr char kListeEnd[] = " ;";

}  // namespace ktutils::sql
