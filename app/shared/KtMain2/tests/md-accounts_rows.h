/*
 * Fills one key description or one ledger account from a plain struct and stores it through a
 * record opened for the given window. Both helpers take the same path: open the table's record,
 * set the fields, store by the table's key. A failed open or store is a fatal assertion, which
 * leaves the helper but lets the calling test run on.
 */
#pragma once
// Rows of the key descriptions and ledger accounts that the tests store on
// the fixture company.
#include <gtest/gtest.h>

#include <string>

#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace masterdata::test {

struct KeyRow {
    LONG kind;
    LONG number;
    std::string description;
    double factor = 0;  // material and time factor, or the rate
    bool flag = false;
    std::string collective = {};
};

inline void StoreKey(HWND window, const KeyRow& key)
{
    namespace k = ids::KtrWin;
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sSchlbez", 1));
    ASSERT_TRUE(r);
    SetFieldValue(r.get(), k::SchlbezTyp, &key.kind);
    SetFieldValue(r.get(), k::SchlbezNr, &key.number);
    SetFieldValue(r.get(), k::SchlbezBez, key.description.c_str());
    SetFieldValue(r.get(), k::SchlbezSammelKonto, key.collective.c_str());
    // One amount goes into both factors and the rate, so a row need not say which of them its kind
    // uses.
    const tagCY value = Currency(key.factor).Cy();
    for (WORD id : {WORD(k::SchlbezMatFaktor), WORD(k::SchlbezLohnFaktor), WORD(k::SchlbezSatz)})
        SetFieldValue(r.get(), id, &value);
    // SetFieldValue gets an address, so the bool is widened to a LONG variable first.
    const LONG flag = key.flag ? 1 : 0;
    SetFieldValue(r.get(), k::SchlbezFlag1, &flag);
    ASSERT_TRUE(dbStore(r.get(), k::SchlbezTypNr));
}

struct AccountRow {
    std::string number;
    std::string name;
    char kind = 'B';
    bool locked = false;
    char taxKind = '-';
    bool system = false;
};

inline void StoreAccount(HWND window, const AccountRow& a)
{
    namespace k = ids::KtrWin;
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sSachKto", 1));
    ASSERT_TRUE(r);
    SetFieldValue(r.get(), k::SachKtoNummer, a.number.c_str());
    SetFieldValue(r.get(), k::SachKtoBezeichnung, a.name.c_str());
    SetFieldValue(r.get(), k::SachKtoKontenArt, &a.kind);
    SetFieldValue(r.get(), k::SachKtoStArt, &a.taxKind);
    // Widened to LONG for the same reason as the key's flag.
    const LONG locked = a.locked, system = a.system;
    SetFieldValue(r.get(), k::SachKtoBuchsperre, &locked);
    SetFieldValue(r.get(), k::SachKtoSysKto, &system);
    ASSERT_TRUE(dbStore(r.get(), k::SachKtoNummer));
}

}  // namespace masterdata::test
