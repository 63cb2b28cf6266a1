// Fixed accounts: the entry of the latest year not after the year asked
// for, the kinds that may be set, and the maintenance dialog with and
// without the right to change the ledger master data.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "KtFibu/closing/consistency_check.h"
#include "KtFibu/postings/fixed_accounts.h"
#include "KtFibu/tests/tax_fixture.h"
#include "KtUtils/account_display.h"
#include "dlg/dlg_driver.h"
#include "ids/KtFibu.h"
#include "testing/qt_app.h"

namespace ledger::test {
namespace {

using namespace ktfibu;
namespace f = ids::KtFibu;
using Texts = std::vector<std::string>;

// Adds the accounts the tests enter as fixed accounts: three of kind V for the balances carried
// forward and one of kind E for rounding. The difference in kind matters, since the dialog test
// offers the E account as a carry-forward account and expects it to be refused.
class FixedAccounts : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const AccountRow& a : {AccountRow{"S980000", "Saldovorträge Sachkonten", 'V'},
                                    AccountRow{"S981000", "Saldovorträge Kunden", 'V'},
                                    AccountRow{"S982000", "Saldovorträge Lieferanten", 'V'},
                                    AccountRow{"S245000", "Rundungsdifferenzen", 'E'}})
            StoreAccount(window(), a);
    }
    // Leaves the suppliers' carry-forward account unset, which the tests rely on when they expect
    // an empty text for it. The DATEV account is the same in each entry.
    void storeEntry(LONG year, const char* customers, const char* rounding)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$sFestKto", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), f::FestJahr, &year);
        SetFieldValue(r.get(), f::FestSVDebitor, customers);
        SetFieldValue(r.get(), f::FestRundung, rounding);
        SetFieldValue(r.get(), f::FestDATEVSummen, "S980000");
        ASSERT_TRUE(dbStore(r.get(), f::FestJahr));
    }
    // The buffer starts with a marker text, so a caller can tell an entry without an account
    // (empty text) from a lookup that wrote nothing (marker still there).
    std::string account(LONG kind, LONG year)
    {
        char text[16] = "unverändert";
        const LONG length = GetFestKto(window(), nullptr, kind, text, year);
        // A non-zero result must be the length of the text, 7 for "S981000". A result of 0 passes
        // with either an empty or an untouched buffer, and the caller's comparison tells the two
        // apart.
        EXPECT_EQ(length, static_cast<LONG>(std::strlen(text)) * (length != 0));
        return text;
    }
};

TEST_F(FixedAccounts, TheEntryOfTheLatestYearNotAfterTheYearApplies)
{
    // The entry of year 0 serves the years up to 2001 and that of 2002 the years from then on. The
    // later entry replaces the earlier one as a whole: its empty rounding account is not filled
    // from year 0.
    storeEntry(0, "S981000", "S245000");
    storeEntry(2002, "S982000", "");
    EXPECT_EQ(account(kFestSVDebitor, 2001), "S981000");
    EXPECT_EQ(account(kFestSVDebitor, 2003), "S982000");
    EXPECT_EQ(account(kFestRundung, 2001), "S245000");
    EXPECT_EQ(account(kFestRundung, 2003), "");  // the later entry holds none
    for (LONG kind : {0, 12, -1}) EXPECT_EQ(account(kind, 2003), "unverändert") << kind;
    char customers[16] = "", suppliers[16] = "x", datev[16] = "";
    // A null output, here the rounding account, is simply left out. The "x" in the suppliers'
    // buffer shows that an unset account is written as an empty text.
    EXPECT_EQ(GetAllFestKto(window(), nullptr, 0, customers, suppliers, nullptr, datev, 2024), 1);
    EXPECT_STREQ(customers, "S982000");
    EXPECT_STREQ(suppliers, "");
    EXPECT_STREQ(datev, "S980000");
    qvx::RecordPtr clear(dbCreateOpenRecord(window(), ktfibu::Instance(), "$sFestKto", 1));
    ASSERT_TRUE(dbReset(clear.get()));
    EXPECT_EQ(GetAllFestKto(window(), clear.get(), 0, customers, nullptr, nullptr, nullptr, 2024), 0);
}

TEST_F(FixedAccounts, OnlyTheKindsTwoToTenAreSetAndOnlyToExistingAccounts)
{
    storeEntry(0, "S981000", "");
    storeEntry(2002, "S981000", "");
    // Setting an account for 2001 changes the entry that applies to that year and creates none of
    // its own, so the entry of 2002 still has no suppliers' account afterwards.
    EXPECT_EQ(SetFestKto(window(), kFestSVKreditor, "S982000", 2001), 1);  // the entry of year 0
    EXPECT_EQ(account(kFestSVKreditor, 2001), "S982000");
    EXPECT_EQ(account(kFestSVKreditor, 2002), "");
    // S982000 was accepted just above for the suppliers, so these two refusals come from the kind
    // and not from the account.
    EXPECT_EQ(SetFestKto(window(), kFestSammelUStStat, "S982000", 2024), 0);
    EXPECT_EQ(SetFestKto(window(), kFestDATEVSummen, "S982000", 2024), 0);
    EXPECT_EQ(SetFestKto(window(), kFestRundung, "S999999", 2024), 0);  // no such account
    EXPECT_EQ(account(kFestRundung, 2024), "");
    const DWORD viewer = 0x4000;
    ASSERT_TRUE(SetModuleRights(window(), 0, &viewer));
    // The account exists and the kind may be set, so only the changed rights can cause this
    // refusal.
    EXPECT_EQ(SetFestKto(window(), kFestRundung, "S245000", 2024), 0);
    EXPECT_EQ(account(kFestRundung, 2024), "");
}

TEST_F(FixedAccounts, TheDialogStoresAFirstEntryOnlyWhenItsAccountsExist)
{
    // Each OK that fails leaves the dialog open and adds one message, so the three refusals appear
    // in this order in the messages checked below. Only the fourth OK ends it.
    qvx::ScriptDialog("FestKto", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.visible(IDOK));
        EXPECT_TRUE(d.enter(f::FestSVDebitor, "S981000"));
        EXPECT_TRUE(d.enter(f::FestSVSachkonten, "S980000"));
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());  // stored, but the carry-forward of the suppliers is missing
        // A revenue account carries no balances forward.
        EXPECT_TRUE(d.enter(f::FestSVKreditor, "S245000"));
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.enter(f::FestSVKreditor, "S982000"));
        EXPECT_TRUE(d.enter(f::FestRundung, "S245999"));
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());  // the rounding account does not exist
        EXPECT_TRUE(d.enter(f::FestRundung, "S245000"));
        Picture(d.window(), "festkto.png");
        // The field already shows S245000, but the last OK ran with S245999. The print must show
        // the latter, which proves that an OK stores the entry even when the check then keeps the
        // dialog open.
        EXPECT_TRUE(d.click(f::itFestKtoDruck));  // prints what is stored
        EXPECT_TRUE(d.ok());
        EXPECT_TRUE(d.ended());
    });
    masterdata::test::RecordedListPrint print(company());
    EXPECT_EQ(BrowseFestKto(window()), IDOK);
    EXPECT_EQ(Messages(), (Texts{"Festkonto >Saldovortrag Lieferanten< nicht angegeben",
                                 "Falsche Kontenart des Festkontos S245000", "Festkonto S245999 nicht vorhanden"}));
    ASSERT_EQ(print.jobs(), 1);
    const std::string text = print.pages().at(0).allText();
    EXPECT_NE(text.find("Festkonten"), std::string::npos) << text;
    EXPECT_NE(text.find(ktutils::AccountDisplayNumber("S245999")), std::string::npos) << text;  // as stored at the print
    EXPECT_EQ(account(kFestRundung, 2024), "S245000");
    // Asking for year 0 finds the entry, so the dialog stored its first entry for year 0 and it
    // applies to later years as well.
    EXPECT_EQ(account(kFestSVDebitor, 0), "S981000");
    EXPECT_EQ(FibuCheck(window(), kCheckFixedAccounts), 1);
}

TEST_F(FixedAccounts, WithoutTheRightTheDialogOnlyShows)
{
    storeEntry(0, "S981000", "S245000");
    const DWORD viewer = 0x4000;
    ASSERT_TRUE(SetModuleRights(window(), 0, &viewer));
    qvx::ScriptDialog("FestKto", [&](qvx::DlgDriver& d) {
        EXPECT_FALSE(d.visible(IDOK));
        EXPECT_EQ(d.text(f::FestRundung), "S245000");
        // The field still takes input without the right. What counts is that the changed text
        // never reaches the stored entry, as the lookup after the dialog shows.
        EXPECT_TRUE(d.enter(f::FestRundung, "S982000"));
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(BrowseFestKto(window()), 0);
    EXPECT_EQ(account(kFestRundung, 2024), "S245000");
}

}  // namespace
}  // namespace ledger::test
