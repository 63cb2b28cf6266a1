// The investment allowance: the allocation of a rate to additions, the
// shares taken back by a partial disposal and a sale, the retention
// period, the overview of a year and the allocation dialog.
#include <gtest/gtest.h>

#include "BuchhaltMain/investment_allowance.h"
#include "BuchhaltMain/tests/asset_lists_support.h"
#include "KtFibu/tests/recorded_pages.h"
#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "ids/BuchhaltMain.h"
#include "utils/msgbox.h"

namespace buchhaltmain::test {
namespace {

namespace m = ids::BuchhaltMain;

// Runs the investment allowance on a test ledger holding one lathe, added on 1 January 2001 for
// 10000. Most tests call allocate first, which gives that addition 1000, then store disposals and
// read the history rows back to see what was taken back. The rows are found by asset, date and
// kind of movement, where 2 is an addition, 3 a partial disposal and 7 a sale. The last test goes
// through the dialog instead, driven by a script.
class Allowance : public AssetListTest {
protected:
    void SetUp() override
    {
        AssetListTest::SetUp();
        AssetData lathe;
        storeAsset(lathe, "Drehbank", 1);
        storeMovements(1, {{2, Day(1, 1, 2001), Currency(10000)}});
    }

    // 10 % over 4 years on the additions of 2001.
    void allocate()
    {
        qvx::RecordPtr history(dbCreateOpenRecord(window(), nullptr, "*sAnlHist", 1));
        std::vector<AllowanceEntry> entries = FindAdditions(window(), history.get(), 2001);
        // The fatal checks here end only this helper, not the test that called it; the test then
        // fails on its own checks too.
        ASSERT_EQ(entries.size(), 1u);
        entries[0].marked = true;
        // 10 % of 10000, with no earlier total for the year.
        const Currency total = AssignAllowance(entries, Currency(10), 4, Currency());
        EXPECT_EQ(total, Currency(1000));
        ASSERT_TRUE(StoreAllowances(window(), history.get(), entries, 2001, total, "S099900"));
    }

    qvx::RecordPtr row(int kind, tagKDATE date)
    {
        qvx::RecordPtr h(dbCreateOpenRecord(window(), nullptr, "*sAnlHist", 3));
        // Looks at asset 1 only; rows of another asset have to be found by hand.
        qvx::SetLongField(h.get(), k::wAnlID, 1);
        SetFieldValue(h.get(), k::sHistDatum, &date);
        qvx::SetLongField(h.get(), k::sHistVorgang, kind);
        // A helper that returns a value cannot use a fatal check, so a missing row is reported and
        // the record is still returned.
        EXPECT_TRUE(dbFind(h.get(), k::HistIdDatumVor));
        return h;
    }

    std::string undone(int kind, tagKDATE date)
    {
        qvx::RecordPtr r = row(kind, date);
        // The amount is read from the same record that was passed in, so UndoIFB has to leave its
        // result there.
        EXPECT_EQ(UndoIFB(window(), kind, r.get(), 1), 1);
        return qvx::MoneyField(r.get(), k::sHistIFBBetrag).ToStr(0, 0);
    }
};

TEST_F(Allowance, AllocationStoresAmountAndYearTotalAndReassigningKeepsTheTotal)
{
    allocate();
    qvx::RecordPtr addition = row(2, Day(1, 1, 2001));
    EXPECT_EQ(qvx::MoneyField(addition.get(), k::sHistIFBBetrag), Currency(1000));
    EXPECT_EQ(qvx::LongField(addition.get(), k::sHistIFBFrist), 4);
    EXPECT_EQ(qvx::TextField(addition.get(), k::sHistKurzBez), "Drehbank");
    const auto protocol = ReadAllowanceProtocol(window(), 2001);
    ASSERT_TRUE(protocol);
    EXPECT_EQ(protocol->first, Currency(1000));
    EXPECT_EQ(protocol->second, "S099900");

    qvx::RecordPtr history(dbCreateOpenRecord(window(), nullptr, "*sAnlHist", 1));
    std::vector<AllowanceEntry> entries = FindAdditions(window(), history.get(), 2001);
    ASSERT_EQ(entries.size(), 1u);
    entries[0].marked = true;
    // The old amount of a marked entry leaves the year's total before the new one enters: 1000 -
    // 1000 + 1000 = 1000, not 2000. With a rate of zero, the next call gives 1000 - 1000 + 0 = 0.
    EXPECT_EQ(AssignAllowance(entries, Currency(10), 4, Currency(1000)), Currency(1000));
    EXPECT_EQ(AssignAllowance(entries, Currency(), 0, Currency(1000)), Currency());
    EXPECT_EQ(entries[0].amount, Currency());
}

TEST_F(Allowance, APartialDisposalTakesItsShareAndASaleWhatIsLeft)
{
    allocate();
    // The partial disposal names the addition it belongs to by date; the sale names none, as it
    // ends the whole asset.
    storeMovements(1, {{3, Day(1, 3, 2003), Currency(2500), "01.01.2001"}, {7, Day(1, 9, 2003), Currency(6000)}});
    // 2500 of 10000 is a quarter, so a quarter of the 1000 is taken: 250. The sale then gets the
    // remaining 750, whatever its own 6000. The order matters, since the sale's share depends on
    // the partial disposal before it.
    EXPECT_EQ(undone(3, Day(1, 3, 2003)), "-250");
    EXPECT_EQ(undone(7, Day(1, 9, 2003)), "750");

    // The name given here must match the file read below.
    ktutils::test::PicturedPrint print("ifb-2003", "buchhaltmain");
    ASSERT_EQ(PrintAllowanceOverview(window(), 2003, -1), 1);
    const std::string pdf = ledger::test::PdfLayoutText(ktutils::test::PicturePath("ifb-2003.pdf", "buchhaltmain"));
    // Both entries of the addition of 2001, each with its own amount, and
    // the sum of that year of addition.
    EXPECT_TRUE(ledger::test::HoldsInOrder(pdf, {"Drehbank", "01.01.2001", "01.03.2003", "-250,00", "Drehbank",
                                                 "01.01.2001", "01.09.2003", "750,00", "Summe Jahr", "2001",
                                                 "500,00"}))
        << pdf;
}

TEST_F(Allowance, NothingIsTakenBackAfterTheRetentionPeriod)
{
    allocate();
    // 2001 + 4 years binds through 2005.
    storeMovements(1, {{3, Day(1, 3, 2006), Currency(2500), "01.01.2001"}, {7, Day(1, 9, 2006), Currency(6000)}});
    // The same movements as in the test before, but in 2006, one year past the end of the period,
    // so both shares are zero.
    EXPECT_EQ(undone(3, Day(1, 3, 2006)), "0");
    EXPECT_EQ(undone(7, Day(1, 9, 2006)), "0");
    DisposalList list;
    qvx::RecordPtr sale = row(7, Day(1, 9, 2006));
    // Finding nothing to take back is still a success: the result is 1 and the list stays empty.
    EXPECT_EQ(PutAbgangInPtrList(window(), sale.get(), tagKDATE{}, &list, 7), 1);
    EXPECT_TRUE(list.empty());
}

TEST_F(Allowance, EntriesStandInOrderOfAdditionAndASaleMatchesItsOwnAsset)
{
    AssetData second;
    second.number = 2;
    storeAsset(second, "Fräse", 1);
    // The second asset has additions in two years, so its sale must yield one entry for each of
    // them.
    storeMovements(2, {{2, Day(1, 1, 2001), Currency(5000)}, {2, Day(1, 1, 2002), Currency(4000)}});
    qvx::RecordPtr history(dbCreateOpenRecord(window(), nullptr, "*sAnlHist", 1));
    for (LONG year : {2001L, 2002L}) {
        // In 2001 this finds the additions of both assets, in 2002 only that of the second.
        std::vector<AllowanceEntry> entries = FindAdditions(window(), history.get(), year);
        for (AllowanceEntry& e : entries) e.marked = true;
        ASSERT_TRUE(StoreAllowances(window(), history.get(), entries, year,
                                    AssignAllowance(entries, Currency(10), 4, Currency()), "S099900"));
    }
    // The lathe's partial disposal of its 2001 addition, the mill's sale.
    storeMovements(1, {{3, Day(1, 3, 2003), Currency(2500), "01.01.2001"}});
    storeMovements(2, {{7, Day(1, 9, 2003), Currency(3000)}});
    DisposalList list;
    qvx::RecordPtr partial = row(3, Day(1, 3, 2003));
    // Both disposals go into the same list, which is what shows the order across assets.
    ASSERT_EQ(PutAbgangInPtrList(window(), partial.get(), Day(1, 1, 2001), &list, 3), 1);
    // The helper row() is tied to asset 1, so the sale of asset 2 is looked up here.
    qvx::RecordPtr sale(dbCreateOpenRecord(window(), nullptr, "*sAnlHist", 3));
    qvx::SetLongField(sale.get(), k::wAnlID, 2);
    const tagKDATE sold = Day(1, 9, 2003);
    SetFieldValue(sale.get(), k::sHistDatum, &sold);
    qvx::SetLongField(sale.get(), k::sHistVorgang, 7);
    ASSERT_TRUE(dbFind(sale.get(), k::HistIdDatumVor));
    ASSERT_EQ(PutAbgangInPtrList(window(), sale.get(), tagKDATE{}, &list, 7), 1);
    std::string entries;
    // Asset, year of addition and amount are joined into one text, so a single comparison covers
    // the order, the number and the values of the entries.
    for (const DisposalEntry& e : list)
        entries += std::to_string(e.asset) + "/" + std::to_string(e.added.year) + ":" + e.amount.ToStr(0, 0) + " ";
    // The lathe gives back a quarter of 1000. The second asset has 10 % of 5000 and of 4000, and
    // its sale takes both in full, untouched by the lathe's disposal.
    EXPECT_EQ(entries, "1/2001:-250 2/2001:500 2/2002:400 ");
}

TEST_F(Allowance, TheDialogStoresOnOkOnlyAndAsksForTheAccount)
{
    // Builds the script for one run. The search must come before the double click, as it is what
    // fills the list, and the account is left out on request.
    auto allocateInDialog = [](bool withAccount, bool ok) {
        return [withAccount, ok](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.enter(m::IFBJahr, "2001")) << d.error();
            EXPECT_TRUE(d.click(m::itIFBSuchen)) << d.error();
            EXPECT_TRUE(d.dblClick(m::itIFBListe, 0)) << d.error();
            EXPECT_TRUE(d.enter(m::IFBSatz, "10")) << d.error();
            EXPECT_TRUE(d.enter(m::IFBKeep, "4")) << d.error();
            if (withAccount) {
                EXPECT_TRUE(d.enter(m::IFBKonto, "S099900")) << d.error();
            }
            EXPECT_TRUE(d.click(m::itIFBZuordnen)) << d.error();
            ok ? d.ok() : d.cancel();
        };
    };
    // Drops earlier messages, so the one counted below can only come from this run.
    qvx::HeadlessMessages().reset();
    // A script has to be set before the dialog it answers is opened, and each run gets its own.
    qvx::ScriptDialog("AnIFB", allocateInDialog(false, false));
    // The result is 1 for a cancelled dialog as well, so only the stored rows tell the runs apart.
    EXPECT_EQ(DotierungIFB(window()), 1);
    ASSERT_EQ(qvx::fixture::ShownTexts().size(), 1u);
    EXPECT_NE(qvx::fixture::ShownTexts()[0].find("noch kein IFB-Konto"), std::string::npos);
    EXPECT_EQ(qvx::MoneyField(row(2, Day(1, 1, 2001)).get(), k::sHistIFBBetrag), Currency());

    qvx::ScriptDialog("AnIFB", allocateInDialog(true, false));
    EXPECT_EQ(DotierungIFB(window()), 1);
    // Allocating alone writes nothing: after a cancel neither the addition's amount nor the year's
    // protocol exists.
    EXPECT_EQ(qvx::MoneyField(row(2, Day(1, 1, 2001)).get(), k::sHistIFBBetrag), Currency()) << "cancelled";
    EXPECT_FALSE(ReadAllowanceProtocol(window(), 2001));

    // The same steps closed with OK now store both the amount and the year's total.
    qvx::ScriptDialog("AnIFB", allocateInDialog(true, true));
    EXPECT_EQ(DotierungIFB(window()), 1);
    EXPECT_EQ(qvx::MoneyField(row(2, Day(1, 1, 2001)).get(), k::sHistIFBBetrag), Currency(1000));
    const auto protocol = ReadAllowanceProtocol(window(), 2001);
    ASSERT_TRUE(protocol);
    EXPECT_EQ(protocol->first, Currency(1000));
}

}  // namespace
}  // namespace buchhaltmain::test
