#pragma once
// What the correspondence tests share: the stored rows as texts and a
// person account stored for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace masterdata::test {

// Every stored correspondence row in date order: "account|short name|path|source".
inline std::vector<std::string> StoredKorresRows(HWND window)
{
    namespace k = ids::KtrWin;
    qvx::RecordPtr row(dbCreateOpenRecord(window, nullptr, "*sperskor", 3));
    std::vector<std::string> out;
    for (bool on = row && dbGetFirst(row.get(), k::PersKorrDate); on; on = dbGetNext(row.get(), k::PersKorrDate))
        out.push_back(qvx::TextField(row.get(), k::PersKorrNummer) + "|" +
                      qvx::TextField(row.get(), k::PersKorrKurzbez) + "|" + qvx::TextField(row.get(), k::PersKorrPath) +
                      "|" + std::to_string(qvx::LongField(row.get(), k::PersKorrQuelle)));
    return out;
}

// A person account with number, name 1 and town, stored.
inline qvx::RecordPtr StoreKorresPerson(HWND window, const char* number, const char* name1, const char* town)
{
    namespace k = ids::KtrWin;
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sPersKto", 1));
    SetFieldValue(r.get(), k::PersKtoNummer, number);
    SetFieldValue(r.get(), k::PersKtoName1, name1);
    SetFieldValue(r.get(), k::PersKtoOrt, town);
    EXPECT_TRUE(dbStore(r.get(), k::PersKtoNummer));
    return r;
}

}  // namespace masterdata::test
