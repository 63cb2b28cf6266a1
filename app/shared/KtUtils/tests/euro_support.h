#pragma once
// Test support of the euro conversion: the fixture company turned into a
// company that books in Deutsche Mark, master data with amounts, and the
// content of every company table for comparing before and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/euro_conversion.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/upgrade.h"
#include "db/db.h"
#include "db/export_file.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/files.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktutils::test {

inline constexpr double kDmRate = 1.95583;

// The ledger's conversion slots as they were before a test set its own, put
// back when the test ends.
class KeptEuroLedger {
public:
    KeptEuroLedger() : saved_(EuroLedger()) {}
    ~KeptEuroLedger() { EuroLedger() = saved_; }
    KeptEuroLedger(const KeptEuroLedger&) = delete;
    KeptEuroLedger& operator=(const KeptEuroLedger&) = delete;

private:
    EuroLedgerSide saved_;
};

// The currency list DEM (index 0, 1.95583 per euro) and EUR (index 1, the
// reference), and the ledger held in the national currency.
inline void MakeDmCompany(HWND window)
{
    namespace u = ids::KtUtils;
    qvx::RecordPtr r(dbCreateOpenRecord(window, Instance(), "$Waehrung", kOpenReadWrite));
    ASSERT_TRUE(r);
    ASSERT_TRUE(dbReset(r.get()));
    struct Row {
        LONG nr;
        const char* code;
        double rate;
        LONG reference;
    };
    for (const Row& row : {Row{0, "DM", kDmRate, 0}, Row{1, "EUR", 1.0, 1}}) {
        ClearRecord(r.get());
        qvx::SetLongField(r.get(), u::WhrgNr, row.nr);
        SetFieldValue(r.get(), u::WhrgCode, row.code);
        SetFieldValue(r.get(), u::WhrgName, row.code);
        SetFieldValue(r.get(), u::WhrgKurs, &row.rate);
        SetFieldValue(r.get(), u::WhrgISO, row.nr ? "EUR" : "DEM");
        qvx::SetLongField(r.get(), u::WhrgReferenz, row.reference);
        ASSERT_TRUE(dbStore(r.get(), u::WhrgNr));
    }
    ASSERT_EQ(KtInitWaehrung(window), 1);
    tagWUXRECORD* konst = nullptr;
    ASSERT_TRUE(KtGetFKonst(window, &konst, TRUE));
    qvx::SetLongField(konst, ids::KtrWin::FKonstFibuWaehrung, kNational);
    ASSERT_TRUE(KtUpdate(window));
}

// Writes the row (stored, or updated when its key exists); fill sets the
// fields after the key.
template <typename Fill>
void PutRow(HWND window, const char* table, WORD key, Fill fill)
{
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, table, kOpenReadWrite));
    ASSERT_TRUE(r) << table;
    ClearRecord(r.get());
    fill(r.get());
    if (dbFind(r.get(), key)) {
        fill(r.get());
        ASSERT_TRUE(dbUpdate(r.get(), key)) << table;
    } else {
        ClearRecord(r.get());
        fill(r.get());
        ASSERT_TRUE(dbStore(r.get(), key)) << table;
    }
}

inline void PutPerson(HWND window, const char* number, const Currency& limit, LONG currency)
{
    namespace k = ids::KtrWin;
    PutRow(window, "*sPersKto", k::PersKtoNummer, [&](tagWUXRECORD* r) {
        SetFieldValue(r, k::PersKtoNummer, number);
        qvx::SetMoneyField(r, k::PersKtoKreditlimit, limit);
        qvx::SetLongField(r, k::PersKtoDefWaehrungIdx, currency);
    });
}

inline void PutHouseBank(HWND window, LONG number, const Currency& dispo, LONG currency)
{
    namespace k = ids::KtrWin;
    PutRow(window, "*sHBank", k::hbNummer, [&](tagWUXRECORD* r) {
        qvx::SetLongField(r, k::hbNummer, number);
        qvx::SetMoneyField(r, k::HBDispo, dispo);
        qvx::SetLongField(r, k::HBWhrgNr, currency);
    });
}

inline void PutSupplierPrice(HWND window, const char* article, const char* supplier, const Currency& price)
{
    namespace k = ids::KtrWin;
    PutRow(window, "*ArtLief", k::ArtLiefArtLief, [&](tagWUXRECORD* r) {
        SetFieldValue(r, k::ArtLiefArtNr, article);
        SetFieldValue(r, k::ArtLiefLiefNr, supplier);
        qvx::SetMoneyField(r, k::ArtLiefEKPreis, price);
    });
}

// The row whose key setKey writes into the record; null when none.
template <typename SetKey>
qvx::RecordPtr FindRow(HWND window, const char* table, WORD key, SetKey setKey)
{
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, table, kOpenRead));
    if (!r) return nullptr;
    setKey(r.get());
    return dbFind(r.get(), key) ? std::move(r) : nullptr;
}

// Every row of one table as sorted text lines (memo fields aside).
inline std::string TableContent(HWND window, HINSTANCE library, const std::string& table, const std::string& scratch)
{
    qvx::RecordPtr r(CreateRecord(window, library, table.c_str()));
    const std::string sql = "SELECT * FROM " + table.substr(1);
    if (!r || !dbOpenQuerySQL(r.get(), 3, sql.c_str())) return "unreadable " + table + "\n";
    HEXPORT out = ExportInit(window, scratch.c_str(), r.get(), EXPORT_TEXT, EXPORT_WRITE, nullptr, EXPORTF_NOHEADER);
    if (!out) return "no export " + table + "\n";
    for (BOOL row = dbStepFirst(r.get()); row; row = dbStepNext(r.get())) ExportWrite(out, r.get());
    if (!ExportExit(out)) return "no export " + table + "\n";
    std::vector<std::string> lines;
    std::istringstream text(qvx::ReadWholeFile(scratch).value_or(""));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    std::string content = table + "\n";
    for (const std::string& line : lines) content += line + "\n";
    return content;
}

// The content of every company table of the suite's table lists that the
// open company holds.
inline std::string CompanyContent(HWND window, const std::string& scratch)
{
    std::vector<std::string> present;
    char name[260] = "";
    for (int i = 0, n = dbGetMandTableDefsCount(window); i < n; ++i)
        if (dbGetMandTableName(window, i, name, sizeof name)) present.push_back(name);
    std::string all;
    for (const ListedTable& t : CompanyTables()) {
        const std::string bare = t.name.substr(1);
        const bool held = std::any_of(present.begin(), present.end(),
                                      [&](const std::string& p) { return qvx::compareNoCase(p, bare) == 0; });
        if (held) all += TableContent(window, t.library, t.name, scratch);
    }
    return all;
}

}  // namespace ktutils::test
