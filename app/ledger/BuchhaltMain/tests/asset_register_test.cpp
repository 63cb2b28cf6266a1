// The fixed-asset register: the next asset number, the list's filter rules
// and the list as the ledger's menu opens it.
#include <gtest/gtest.h>

#include "BuchhaltMain/asset_register.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu3/tests/asset_support.h"
#include "KtUtils/tests/test_support.h"
#include "br/br_driver.h"
#include "qtui/browse_view.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/Zavi.h"
#include "wux/record_ptr.h"

namespace {

using namespace assets::test;
using buchhaltmain::AssetFilterView;

// The defaults describe an asset that is in its life in 2001, the first open year, and is not a
// low-value one.
AssetData numbered(LONG number, tagKDATE acquired = Day(1, 1, 2001), LONG life = 5, bool lowValue = false)
{
    AssetData data;
    data.number = number;
    data.acquired = acquired;
    data.life = life;
    data.lowValue = lowValue;
    return data;
}

class AssetRegister : public AssetTest {
protected:
    void store(const AssetData& data)
    {
        qvx::RecordPtr stored(dbCreateOpenRecord(window(), nullptr, "*sAnlagen", 1));
        ASSERT_TRUE(stored);
        qvx::RecordPtr a = asset(data);
        CopyRecordFields(stored.get(), a.get());
        ASSERT_TRUE(dbStore(stored.get(), k::AnlNummer));
    }

    // Returns the number that the search wrote into the record and hands out the search's own
    // result through found: 0 with no asset stored, 1 otherwise.
    LONG nextNumber(LONG* found)
    {
        // This record is only built, not stored, so it does not count as an existing asset in the
        // search.
        qvx::RecordPtr r = asset(AssetData{});
        // A marker in another field: it has to survive, because the search works on the caller's
        // record.
        SetFieldValue(r.get(), k::AnlBez1, "bleibt");
        *found = FindNextFreeNumber(window(), r.get());
        EXPECT_EQ(qvx::TextField(r.get(), k::AnlBez1), "bleibt");
        return qvx::LongField(r.get(), k::AnlNummer);
    }

    void showSettings(bool lowValue, bool depreciated)
    {
        namespace f = ids::KtFibu;
        qvx::RecordPtr r(CreateRecord(window(), ktfibu::Instance(), "$sFibuK"));
        // Read before the two fields are set, so that writing the record back keeps the other
        // settings as they were.
        ASSERT_TRUE(ktfibu::ReadFibuKonst(window(), r.get()));
        qvx::SetLongField(r.get(), f::FKAnbuShowGwG, lowValue);
        qvx::SetLongField(r.get(), f::FKAnbuShowOver, depreciated);
        ASSERT_TRUE(ktfibu::WriteFibuKonst(window(), r.get()));
    }

    // The numbers of the assets the list shows.
    std::vector<std::string> listed(const char* picture = nullptr)
    {
        std::vector<std::string> numbers;
        // The script has to be registered before BrowseAnl2 opens the list, since it runs while
        // that call is in progress; this is also why it can fill the local vector by reference.
        // The first column holds the asset number.
        qvx::ScriptBrowser("BrAnl2", [&numbers, picture](qvx::BrowseDriver& list) {
            for (const auto& row : list.visibleRows()) numbers.push_back(row.at(0));
            std::string why;
            if (picture) {
                EXPECT_TRUE(qvx::RenderBrowseToPng(list.window(), ktutils::test::PicturePath(picture, "assets"), &why))
                    << why;
            }
            // Closing comes last: the picture needs the open window, and BrowseAnl2 returns once
            // the list is closed.
            list.close();
        });
        EXPECT_EQ(BrowseAnl2(window(), nullptr, 0), 1);
        return numbers;
    }
};

TEST_F(AssetRegister, NextNumberIsTheHighestPlusOneAndOnlyTheNumberChanges)
{
    LONG found = -1;
    EXPECT_EQ(nextNumber(&found), 1);
    EXPECT_EQ(found, 0);
    // The gap between 2 and 7 is deliberate: the next number is 7 + 1 = 8, and the free 3 is not
    // used.
    for (LONG n : {1, 2, 7}) store(numbered(n));
    EXPECT_EQ(nextNumber(&found), 8);
    EXPECT_EQ(found, 1);
}

TEST(AssetFilter, LowValueSettingWinsThenDepreciatedThenLifeOrLaterPurchase)
{
    struct Case {
        AssetFilterView view;
        bool shown;
    };
    // The first asset is hidden although it is in its life and depreciated ones are shown, so the
    // low-value setting decides before the others. With depreciated assets switched off, either
    // being in its life or a later purchase is enough to show an asset. Fields that a case does
    // not name keep the defaults of the view.
    const Case cases[] = {
        {{.showLowValue = false, .showDepreciated = true, .lowValue = true, .inLife = true}, false},
        {{.showLowValue = true, .showDepreciated = false, .lowValue = true, .inLife = true}, true},
        {{.showDepreciated = true}, true},
        {{.showDepreciated = false, .inLife = false, .boughtLater = false}, false},
        {{.showDepreciated = false, .inLife = true}, true},
        {{.showDepreciated = false, .boughtLater = true}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(buchhaltmain::AssetShown(c.view), c.shown);
}

TEST_F(AssetRegister, ListHidesEndedAndLowValueAssetsByTheLedgerSettings)
{
    // The first open year is 2001: asset 1 is in its life, asset 2 ended in
    // 1999, asset 3 is a low-value asset of 2001.
    store(numbered(1));
    // Five years from 1995 cover 1995 to 1999, so only the setting for depreciated assets can
    // bring this one into the list.
    store(numbered(2, Day(1, 1, 1995), 5));
    // Its single year is 2001 itself, so it is not over yet and only the low-value setting hides
    // it.
    store(numbered(3, Day(1, 3, 2001), 1, true));
    showSettings(false, false);
    EXPECT_EQ(listed(), (std::vector<std::string>{"1"}));
    // Showing depreciated assets adds asset 2 but not asset 3: the two settings work
    // independently.
    showSettings(false, true);
    EXPECT_EQ(listed(), (std::vector<std::string>{"1", "2"}));
    showSettings(true, false);
    EXPECT_EQ(listed("anlagen_liste.png"), (std::vector<std::string>{"1", "3"}));
}

}  // namespace
