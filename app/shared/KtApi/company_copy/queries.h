#pragma once
// The statements of the company copy: the rows that depend on a copied row
// are removed before the other company's rows replace them.
#include <string>

#include "db/queries.h"
#include "win/types.h"

namespace ktapi::company_copy {

namespace sql {
inline constexpr char kModule[] = "KtApi";
// The communication rows, correspondence and bank connections of a person.
KONTORA_SQL(kKommunikationLoeschen, "DELETE FROM sPersKom WHERE PersKommNummer = ?;");
KONTORA_SQL(kKorrespondenzLoeschen, "DELETE FROM sPersKor WHERE PersKorrNummer = ?;");
KONTORA_SQL(kBankverbindungenLoeschen, "DELETE FROM sBankVb WHERE BVPersKto = ?;");
// The lines of a price list.
KONTORA_SQL(kPreislisteLoeschen, "DELETE FROM ArtPreis WHERE ArtPreisListe = ?;");
}  // namespace sql

// The code-table type of the price-list heads in *sSchlbez.
inline constexpr LONG kPriceListType = 20;

enum class PersonRows { kCommunication, kCorrespondence, kBanks };

// Deletes the person's rows of the kind in the current company.
bool DeletePersonRows(HWND main, PersonRows rows, const std::string& person);
// Deletes the lines of the price list in the current company.
bool DeletePriceListLines(HWND main, LONG list);

}  // namespace ktapi::company_copy
