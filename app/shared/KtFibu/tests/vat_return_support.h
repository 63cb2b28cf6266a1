/*
 * Puts the master data of the VAT pre-return under a test's control. A test describes a layout row
 * with Uva, adjusts fields if needed and stores it with StoreUvaRow; SetReturnCode then ties an
 * existing general account to the position number of such a row. Both storing helpers use ASSERT
 * macros, which is why they return nothing.
 */
#pragma once
// The fixture of the VAT pre-return tests: layout rows stored in *sUstVor
// and return codes of general accounts.
#include <gtest/gtest.h>

#include <string>

#include "KtFibu/evaluation/vat_return.h"
#include "KtFibu/tests/evaluation_support.h"
#include "ids/KtrWin.h"

namespace ledger::test {

// One layout row as the master data stores it.
struct UvaRow {
    LONG zeile = 0;
    char art = 'P', stArt = 'X';
    std::string nr, stNr;
    int faktor = 0;
    std::string vergleichsKto;
    // Not zero, because a line with block 0 still counts in the sums but is not printed.
    LONG block = 2, infoBlock = 2;
    std::string text;
};

inline UvaRow Uva(LONG zeile, char art, char stArt, std::string nr = "", std::string stNr = "", int faktor = 0,
                  std::string vergleichsKto = "")
{
    UvaRow row;
    row.zeile = zeile;
    row.art = art;
    row.stArt = stArt;
    row.nr = std::move(nr);
    row.stNr = std::move(stNr);
    row.faktor = faktor;
    row.vergleichsKto = std::move(vergleichsKto);
    return row;
}

inline void StoreUvaRow(HWND window, const UvaRow& row)
{
    namespace k = ids::KtrWin;
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sUstVor", 1));
    ASSERT_TRUE(r);
    const Currency faktor(row.faktor);
    // A row without a text gets one from its number, row 10 for example "Zeile 10".
    const std::string text = row.text.empty() ? "Zeile " + std::to_string(row.zeile) : row.text;
    SetFieldValue(r.get(), k::UstVorZeile, &row.zeile);
    SetFieldValue(r.get(), k::UstVorText, text.c_str());
    SetFieldValue(r.get(), k::UstVorArt, &row.art);
    SetFieldValue(r.get(), k::UstVorStArt, &row.stArt);
    SetFieldValue(r.get(), k::UstVorNr, row.nr.c_str());
    SetFieldValue(r.get(), k::UstVorStNr, row.stNr.c_str());
    SetFieldValue(r.get(), k::UstVorFaktor, &faktor.Cy());
    SetFieldValue(r.get(), k::UstVorVergleichsKto, row.vergleichsKto.c_str());
    SetFieldValue(r.get(), k::UstVorBlockNr, &row.block);
    SetFieldValue(r.get(), k::UstVorInfoBlockNr, &row.infoBlock);
    ASSERT_TRUE(dbStore(r.get(), k::UstVorZeile)) << row.zeile;
}

// The return code of a general account and whether it counts always.
inline void SetReturnCode(HWND window, const std::string& account, LONG code, bool always = false)
{
    namespace k = ids::KtrWin;
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sSachKto", 1));
    ASSERT_TRUE(r);
    SetFieldValue(r.get(), k::SachKtoNummer, account.c_str());
    ASSERT_TRUE(dbFind(r.get(), k::SachKtoNummer)) << account;
    // The field is filled through a pointer, so the bool is widened to a LONG first. It is written
    // on each call: calling again without the flag takes the mark off the account.
    const LONG yes = always;
    SetFieldValue(r.get(), k::SachKtoUstAuswertungsKz, &code);
    SetFieldValue(r.get(), k::SachKtoUstAuswertKzBeiIst, &yes);
    ASSERT_TRUE(dbUpdate(r.get(), k::SachKtoNummer));
}

}  // namespace ledger::test
