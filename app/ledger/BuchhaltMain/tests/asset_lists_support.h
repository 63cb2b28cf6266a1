/*
 * Writes asset groups, assets, year-end rows and history rows directly into the test database, so
 * that a test states the stored figures itself instead of having them calculated. A test fixture
 * derives from AssetListTest, runs its SetUp first and then calls one store method per table. The
 * rows of an asset are tied to it by nothing but the number passed in, which has to be the same in
 * each call. A failed ASSERT ends just the store method it stands in, and the calling test goes
 * on.
 */
#pragma once
// Assets with stored history and year-end rows for the tests of the asset
// lists and the investment allowance.
#include <vector>

#include "KtFibu3/depreciation_rows.h"
#include "KtFibu3/tests/asset_support.h"
#include "KtUtils/periods.h"
#include "KtUtils/tests/test_support.h"
#include "db/db.h"
#include "wux/record_ptr.h"

namespace buchhaltmain::test {

using namespace assets::test;

// One stored year-end row of an asset.
struct YearEnd {
    LONG year;
    // The depreciation of the year is afa, the sum up to its end kafa: cost 10000 with 2000 a year
    // gives rest 6000, afa 2000 and kafa 4000 in the second year. A loss on disposal is a negative
    // gewinn.
    Currency rest, afa, kafa, gewinn;
};

// One stored history row.
struct Movement {
    // Stored as given; the tests pass 2 for an addition, 7 for a sale and 8 for a loss.
    int kind;
    tagKDATE date;
    Currency amount;
    const char* addedOn = "";  // a partial disposal's addition (sHistDatumZu)
};

class AssetListTest : public AssetTest {
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
    }

    void storeGroup(LONG number, const char* name)
    {
        qvx::RecordPtr g(dbCreateOpenRecord(window(), nullptr, "*sSchlbez", 1));
        ASSERT_TRUE(g);
        qvx::SetLongField(g.get(), k::SchlbezTyp, 19);
        qvx::SetLongField(g.get(), k::SchlbezNr, number);
        SetFieldValue(g.get(), k::SchlbezBez, name);
        ASSERT_TRUE(dbStore(g.get(), k::SchlbezTypNr));
    }

    void storeAsset(const AssetData& data, const char* name, LONG group)
    {
        qvx::RecordPtr stored(dbCreateOpenRecord(window(), nullptr, "*sAnlagen", 1));
        ASSERT_TRUE(stored);
        qvx::RecordPtr a = asset(data);
        CopyRecordFields(stored.get(), a.get());
        // Name and group follow the copy, so that the copied fields cannot replace them.
        SetFieldValue(stored.get(), k::AnlKurzBez, name);
        qvx::SetLongField(stored.get(), k::AnlGruppe, group);
        ASSERT_TRUE(dbStore(stored.get(), k::AnlNummer));
    }

    void storeYearEnds(LONG number, const std::vector<YearEnd>& rows)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sAusw", 1));
        ASSERT_TRUE(r);
        for (const YearEnd& y : rows) {
            // One record serves all rows; clearing it keeps values of the previous row out of the
            // next.
            ClearRecord(r.get());
            qvx::SetLongField(r.get(), k::tAnlID, number);
            // The row is filed under a period made from the year, not under the bare year: the
            // value history prints the row of 2001 as 13/2001.
            qvx::SetLongField(r.get(), k::sAuswPer, static_cast<LONG>(ktfibu3::YearRow(static_cast<unsigned>(y.year))));
            qvx::SetMoneyField(r.get(), k::sAuswRest, y.rest);
            qvx::SetMoneyField(r.get(), k::sAuswAfAGes, y.afa);
            qvx::SetMoneyField(r.get(), k::sAuswKAfA, y.kafa);
            qvx::SetMoneyField(r.get(), k::sAuswGewinn, y.gewinn);
            ASSERT_TRUE(dbStore(r.get(), k::AuswIdPer));
        }
    }

    void storeMovements(LONG number, const std::vector<Movement>& rows)
    {
        qvx::RecordPtr h(dbCreateOpenRecord(window(), nullptr, "*sAnlHist", 1));
        ASSERT_TRUE(h);
        for (const Movement& m : rows) {
            ClearRecord(h.get());
            qvx::SetLongField(h.get(), k::wAnlID, number);
            SetFieldValue(h.get(), k::sHistDatum, &m.date);
            // The period is derived from the row's own date, so the two cannot contradict each
            // other in the test data.
            PERIODE p = 0;
            DateToPeriode(window(), &m.date, &p);
            qvx::SetLongField(h.get(), k::sHistPer, static_cast<LONG>(p));
            qvx::SetLongField(h.get(), k::sHistVorgang, m.kind);
            qvx::SetMoneyField(h.get(), k::sHistWert, m.amount);
            SetFieldValue(h.get(), k::sHistDatumZu, m.addedOn);
            ASSERT_TRUE(dbStore(h.get(), k::HistIdDatumVor));
        }
    }
};

}  // namespace buchhaltmain::test
