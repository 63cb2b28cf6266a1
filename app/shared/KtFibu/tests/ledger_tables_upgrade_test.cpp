// The one-time upgrade of the currency fields of the ledger tables.
#include <gtest/gtest.h>

#include "KtFibu/open_items/open_item_lookups.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtFibu/tests/open_items_support.h"
#include "KtUtils/context.h"
#include "KtUtils/tlninfo.h"
#include "ids/KtrWin.h"

namespace ledger::test {
namespace {

namespace k = ids::KtrWin;

// Checks that UpdateFibuTabellen fills in missing currency amounts once and is then held back by
// the version in the company constants. The test stores items, sets the version to 0, runs the
// upgrade and reads the items back; a further item and a second run show that version 1 stops it.
class LedgerTablesUpgrade : public LedgerTest {
protected:
    void setVersion(LONG version)
    {
        CTlnInfo* info = nullptr;
        ASSERT_TRUE(GetTlnInfo(window(), &info));
        tagWUXRECORD* konst = info->GetFKonst(TRUE);
        ASSERT_TRUE(konst);
        SetFieldValue(konst, k::FKonstVersion, &version);
        ASSERT_TRUE(info->UpdateFKonst());
        info->UnlockFKonst();
    }
    // Returns -1 when the constants can't be read, so a failed read passes for neither version 0
    // nor 1.
    LONG version()
    {
        tagWUXRECORD* konst = nullptr;
        LONG v = -1;
        if (KtGetFKonst(window(), &konst, FALSE)) GetFieldValue(konst, k::FKonstVersion, &v);
        return v;
    }
    ktfibu::OpoDetails item(const char* nummer)
    {
        ktfibu::OpoDetails d;
        EXPECT_EQ(GetOpo(window(), "D10000", nummer, &d), 1) << nummer;
        return d;
    }
};

// Items stored before currencies get their currency amounts from the ledger
// ones; items that have them keep them. A company already upgraded is left
// alone.
TEST_F(LedgerTablesUpgrade, OldItemsTakeTheirLedgerAmountsOnce)
{
    // Both currency amounts are 0, so the upgrade has to copy 100,00 and 40,00 from the ledger
    // amounts.
    StoreItem(window(), {"D10000", "ALT", Date(1, 1, 2025), Date(31, 1, 2025), "100,00", "40,00", 0, 0, 0, "0", "0",
                         0, 0, "0", "0"});
    // The currency amount of 96,00 differs from the ledger's 80,00, so overwriting it would show.
    StoreItem(window(), {"D10000", "NEU", Date(1, 1, 2025), Date(31, 1, 2025), "80,00", "80,00", 0, 0, 0, "0", "0",
                         0, 2, "96,00", "96,00"});
    setVersion(0);
    EXPECT_EQ(UpdateFibuTabellen(window()), 1);
    EXPECT_EQ(version(), 1);
    EXPECT_EQ(item("ALT").waehrungBrutto, Money("100,00"));
    EXPECT_EQ(item("ALT").waehrungRest, Money("40,00"));
    EXPECT_EQ(item("NEU").waehrungBrutto, Money("96,00"));

    // Lacks its currency amounts just as ALT did, but arrives after version 1 is set. That they
    // stay null shows that the version decides, not the state of the items.
    StoreItem(window(), {"D10000", "DANACH", Date(1, 1, 2025), Date(31, 1, 2025), "50,00", "50,00", 0, 0, 0, "0",
                         "0", 0, 0, "0", "0"});
    EXPECT_EQ(UpdateFibuTabellen(window()), 1);
    EXPECT_EQ(item("DANACH").waehrungBrutto, Currency());
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace ledger::test
