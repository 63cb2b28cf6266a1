// The statements of the company copy, with their values bound.
#include "KtApi/company_copy/queries.h"

#include "db/db.h"

namespace ktapi::company_copy {

// Runs the delete statement for one kind of a person's dependent rows, or for the lines of a price
// list, with the key bound as a parameter.
bool DeletePersonRows(HWND main, PersonRows rows, const std::string& person)
{
    // Communication is the default; the other two kinds replace the text.
    const char* text = sql::kKommunikationLoeschen;
    if (rows == PersonRows::kCorrespondence) text = sql::kKorrespondenzLoeschen;
    if (rows == PersonRows::kBanks) text = sql::kBankverbindungenLoeschen;
    return dbCommandSQL(main, text, {qvx::SqlValue(person)}) != 0;
}

bool DeletePriceListLines(HWND main, LONG list)
{
    return dbCommandSQL(main, sql::kPreislisteLoeschen, {qvx::SqlValue(list)}) != 0;
}

}  // namespace ktapi::company_copy
