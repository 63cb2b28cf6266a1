#pragma once
// Entries of the statutory depreciation table for the tests that read it.
#include <initializer_list>

#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace buchhaltmain::test {

// The code of an entry from its chapter downwards.
inline tagTREEVAL StatutoryCode(std::initializer_list<WORD> fromChapter)
{
    tagTREEVAL code{};
    int i = 9;
    for (WORD w : fromChapter) code.level[i--] = w;
    return code;
}

// Stores an entry of the country's table; a heading has no life.
inline bool StoreStatutoryEntry(HWND window, LONG country, const tagTREEVAL& code, const char* name, LONG life = 0,
                                Currency rate = Currency(), LONG group = 0)
{
    namespace k = ids::KtrWin;
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "AfATabel", 1));
    if (!r) return false;
    qvx::SetLongField(r.get(), k::AfATabelleLand, country);
    SetFieldValue(r.get(), k::AfATabelleCode, &code);
    SetFieldValue(r.get(), k::AfATabelleName, name);
    qvx::SetLongField(r.get(), k::AfATabelleND, life);
    qvx::SetMoneyField(r.get(), k::AfATabelleP, rate);
    qvx::SetLongField(r.get(), k::AfATabelleGr, group);
    return dbStore(r.get(), k::AfATabelleLandCode) != 0;
}

}  // namespace buchhaltmain::test
