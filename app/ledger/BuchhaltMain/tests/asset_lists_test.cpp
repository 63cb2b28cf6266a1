// The asset register and the fixed-asset schedule: the values of sold,
// new and fully depreciated assets, the printed list read back from its
// PDF, the selection dialog's refusals, and the month lengths.
#include <gtest/gtest.h>

#include "BuchhaltMain/asset_lists.h"
#include "BuchhaltMain/asset_master_list.h"
#include "BuchhaltMain/asset_schedule.h"
#include "BuchhaltMain/tests/asset_lists_support.h"
#include "KtFibu/tests/recorded_pages.h"
#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "ids/BuchhaltMain.h"
#include "utils/msgbox.h"

namespace buchhaltmain::test {
namespace {

namespace m = ids::BuchhaltMain;

TEST(MonthEnd, FebruaryFollowsTheGregorianRuleAndAnUnknownMonthLeavesTheOutput)
{
    struct Case {
        tagKDATE date;
        DWORD expected;
    } cases[] = {{Day(1, 2, 2000), 29}, {Day(1, 2, 1900), 28}, {Day(1, 2, 2004), 29}, {Day(1, 2, 2003), 28},
                 {Day(1, 4, 2003), 30}, {Day(1, 12, 2003), 31}, {Day(1, 13, 2003), 77}};
    for (const Case& c : cases) {
        DWORD days = 77;
        EXPECT_EQ(GetMonatsEnde(c.date, &days), 1);
        EXPECT_EQ(days, c.expected) << int{c.date.month} << "/" << c.date.year;
    }
}

class AssetLists : public AssetListTest {
protected:
    void SetUp() override
    {
        AssetListTest::SetUp();
        storeGroup(1, "Maschinen");
        storeGroup(2, "Fuhrpark");
        // Sold in 2003 at 5500 with a gain of 500 on the year-end value.
        AssetData lathe;
        lathe.number = 1;
        storeAsset(lathe, "Drehbank", 1);
        storeMovements(1, {{2, Day(1, 1, 2001), Currency(10000)}, {7, Day(30, 6, 2003), Currency(5500)}});
        storeYearEnds(1, {{2001, Currency(8000), Currency(2000), Currency(2000), Currency()},
                          {2002, Currency(6000), Currency(2000), Currency(4000), Currency()},
                          {2003, Currency(5000), Currency(1000), Currency(5000), Currency(500)}});
        // Bought in 2003.
        AssetData mill;
        mill.number = 2;
        mill.acquired = Day(1, 7, 2003);
        mill.cost = Currency(2000);
        storeAsset(mill, "Fräse", 1);
        storeMovements(2, {{2, Day(1, 7, 2003), Currency(2000)}});
        storeYearEnds(2, {{2003, Currency(1800), Currency(200), Currency(200), Currency()}});
        // Bought after the year: not listed.
        AssetData van;
        van.number = 3;
        van.acquired = Day(2, 1, 2004);
        storeAsset(van, "Transporter", 2);
        // Its life ended in 2001 without a stored row: the memo value.
        AssetData old;
        old.number = 4;
        old.cost = Currency(500);
        old.life = 1;
        storeAsset(old, "Altanlage", 2);
    }

    qvx::RecordPtr loaded(LONG number)
    {
        qvx::RecordPtr a(dbCreateOpenRecord(window(), nullptr, "*sAnlagen", 3));
        qvx::SetLongField(a.get(), k::AnlNummer, number);
        EXPECT_TRUE(dbFind(a.get(), k::AnlNummer));
        return a;
    }
};

std::string amounts(const ScheduleLine& l)
{
    std::string out;
    for (const Currency* c : {&l.ahk, &l.zu, &l.ab, &l.zuschr, &l.umb, &l.afa, &l.kafa, &l.rw1, &l.rw31, &l.rwAbgang})
        out += (out.empty() ? "" : " ") + c->ToStr(0, 0);
    return out;
}

TEST_F(AssetLists, ScheduleValuesOfSoldNewAndExpiredAssets)
{
    AssetTables tables(window());
    ASSERT_TRUE(tables.ok());
    // AHK Zu Ab Zuschr Umb AfA kumAfA RW1 RW31 RWAbgang
    struct Case {
        LONG number, year;
        const char* expected;
    } cases[] = {
        {1, 2003, "10000 0 5000 0 0 1000 5000 6000 0 5000"},  // sale: proceeds less gain; closing value 0
        {1, 2002, "10000 0 0 0 0 2000 4000 8000 6000 0"},
        {1, 2001, "0 10000 0 0 0 2000 2000 0 8000 0"},  // acquired in the year: no cost yet, an addition
        {2, 2003, "0 2000 0 0 0 200 200 0 1800 0"},
        {4, 2003, "500 0 0 0 0 0 499 1 1 0"},  // past its life: the memo value, the rest written off
    };
    for (const Case& c : cases) {
        qvx::RecordPtr a = loaded(c.number);
        const auto line = ScheduleValues(window(), tables, a.get(), c.year, Currency(1));
        ASSERT_TRUE(line) << c.number;
        EXPECT_EQ(amounts(*line), c.expected) << "asset " << c.number << " in " << c.year;
    }
}

// A loss takes out the book value the asset had when it was lost, the
// year's depreciation up to then deducted, so that its schedule line foots;
// without the year-end row, the last year-end value and the additions.
TEST_F(AssetLists, ALossTakesOutTheBookValueAtTheLoss)
{
    AssetData lost;
    lost.number = 5;
    lost.acquired = Day(1, 1, 2002);
    storeAsset(lost, "Verloren", 1);
    storeMovements(5, {{2, Day(1, 1, 2002), Currency(10000)},
                       {2, Day(1, 3, 2003), Currency(1100)},
                       {8, Day(1, 10, 2003), Currency()}});
    storeYearEnds(5, {{2002, Currency(8000), Currency(2000), Currency(2000), Currency()}});
    AssetTables tables(window());
    qvx::RecordPtr a = loaded(5);
    auto disposal = [&] {
        return GetAnlBewegungen(window(), tables, a.get(), MakePeriode(1, 2003), MakePeriode(12, 2003)).ab;
    };
    EXPECT_EQ(Text(disposal()), "9100,00");  // no row of 2003: 8000 at the end of 2002 and the addition
    storeYearEnds(5, {{2003, Currency(7500), Currency(1600), Currency(3600), Currency(-7500)}});
    EXPECT_EQ(Text(disposal()), "7500,00");
    const auto line = ScheduleValues(window(), tables, a.get(), 2003, Currency(1));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->rw1 + line->zu - line->ab - line->afa, line->rw31);
    EXPECT_EQ(Text(line->rwAbgang), "7500,00");
}

TEST_F(AssetLists, TheScheduleAsPdfListsTheSaleAndFootsPerGroup)
{
    ktutils::test::PicturedPrint print("anlagespiegel-2003", "buchhaltmain");
    AssetListChoice choice;
    choice.schedule = true;
    choice.detail = true;
    choice.year = 2003;
    ASSERT_EQ(PrintAssetList(window(), choice), 1);
    const std::string pdf = ledger::test::PdfLayoutText(
        ktutils::test::PicturePath("anlagespiegel-2003.pdf", "buchhaltmain"));
    ASSERT_FALSE(pdf.empty());
    EXPECT_NE(pdf.find("Anlagespiegel für 2003 sortiert nach Anlagegruppen"), std::string::npos) << pdf;
    EXPECT_EQ(pdf.find("Transporter"), std::string::npos) << "bought after the year";
    const std::vector<std::string> lines = qvx::split(pdf, '\n');
    auto lineAfter = [&lines](const std::string& label) {
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].find(label) != std::string::npos) return lines[i] + " | " + lines[i + 1];
        return std::string();
    };
    // Cost, (additions,) disposals | depreciation, accumulated, start,
    // (end,) book value of the disposal: zero amounts stay blank.
    EXPECT_TRUE(ledger::test::HoldsInOrder(lineAfter("Drehbank"),
                                           {"10.000,00", "5.000,00", "|", "1.000,00", "5.000,00", "6.000,00",
                                            "5.000,00"}))
        << lineAfter("Drehbank");
    const std::string second = lineAfter("Drehbank").substr(lineAfter("Drehbank").find('|'));
    EXPECT_EQ(qvx::split(second, ',').size(), 5u) << "four amounts, no closing value: " << second;
    // Bought in the year: no cost at its start, the acquisition an addition.
    EXPECT_TRUE(ledger::test::HoldsInOrder(lineAfter("Fräse"),
                                           {"0,00", "2.000,00", "|", "200,00", "200,00", "1.800,00"}))
        << lineAfter("Fräse");
    // The group of both: the sums of their lines.
    const std::size_t sums = pdf.find("Summe der Gruppe");
    ASSERT_NE(sums, std::string::npos);
    EXPECT_TRUE(ledger::test::HoldsInOrder(pdf.substr(sums), {"10.000,00", "2.000,00", "5.000,00", "1.200,00",
                                                              "5.200,00", "6.000,00", "1.800,00", "5.000,00"}))
        << pdf.substr(sums, 400);
    EXPECT_TRUE(ledger::test::HoldsInOrder(pdf, {"Maschinen", "Drehbank", "Fräse", "Summe der Gruppe", "Fuhrpark",
                                                 "Altanlage", "Summe der Gruppe"}));
    // Every page of the job reached the PDF.
    const auto pages = ledger::test::RecordedPageTexts();
    EXPECT_EQ(static_cast<std::size_t>(std::count(pdf.begin(), pdf.end(), '\f')), pages.size());
}

TEST_F(AssetLists, TheRegisterShowsTheYearEndValueAndTheDepreciationInTheirColumns)
{
    AssetListChoice choice;
    choice.detail = true;
    choice.year = 2003;
    ASSERT_EQ(PrintAssetList(window(), choice), 1);
    const auto pages = ledger::test::RecordedPageTexts();
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages[0].find("Anlagevermögen im Zeitraum vom 31.12.2002 bis 31.12.2003"), std::string::npos)
        << pages[0];
    // Start value, addition, year-end value, depreciation.
    EXPECT_TRUE(ledger::test::HoldsInOrder(pages[0], {"Fräse", "2.000,00", "1.800,00", "200,00"})) << pages[0];
}

TEST_F(AssetLists, NoAssetInTheRangePrintsNothing)
{
    AssetListChoice choice;
    choice.year = 2003;
    choice.fromNumber = choice.toNumber = 3;
    qvx::forms::DefaultRecordingOutput().jobs = 0;
    EXPECT_EQ(PrintAssetList(window(), choice), 0);
    EXPECT_EQ(qvx::forms::DefaultRecordingOutput().jobs, 0);
}

TEST_F(AssetLists, TheDialogRefusesAWrongRangeAndASchedulePeriodOtherThanTwelve)
{
    qvx::HeadlessMessages().reset();
    qvx::ScriptDialog("AnlListe", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(m::tDlgAuswAnlNr, "4")) << d.error();
        EXPECT_TRUE(d.enter(m::tDlgAuswAnlNrBis, "2")) << d.error();
        d.ok();
        EXPECT_TRUE(d.enter(m::tDlgAuswAnlNrBis, "4")) << d.error();
        EXPECT_TRUE(d.select(m::tDlgAuswListArt, 1)) << d.error();
        EXPECT_TRUE(d.enter(m::tDlgAuswPeriode, "06/2003")) << d.error();
        d.ok();
        d.cancel();
    });
    EXPECT_EQ(AnlageSpiegelVermoegen(window()), 0);
    const std::vector<std::string> shown = qvx::fixture::ShownTexts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("Der Von-Wert ist größer als der Bis-Wert!"), std::string::npos) << shown[0];
    EXPECT_NE(shown[1].find("(Periode 12)"), std::string::npos) << shown[1];
}

TEST_F(AssetLists, TheMasterListSelectsByBookValueAndShowsHistoryAndValues)
{
    auto printed = [this](const MasterListChoice& choice) {
        ktutils::test::PicturedPrint print("anlagenhistorie", "buchhaltmain");
        EXPECT_EQ(PrintAssetMasterList(window(), choice), 1);
        return ledger::test::PdfLayoutText(ktutils::test::PicturePath("anlagenhistorie.pdf", "buchhaltmain"));
    };
    // The assets of 2003: the expired one closes with its memo value, the
    // one bought in 2004 is left out.
    MasterListChoice selection;
    selection.year = 2003;
    std::string pdf = printed(selection);
    EXPECT_TRUE(ledger::test::HoldsInOrder(pdf, {"Anlage", "1", "Drehbank", "Zugang", "10.000,00", "Verkauf",
                                                 "5.500,00", "Altanlage", "1,00", "Fräse"}))
        << pdf;
    EXPECT_EQ(pdf.find("Transporter"), std::string::npos);
    // A book-value range: of the assets in their life only the mill's 1800
    // lies in it; the expired one stands with its memo value.
    selection.fromValue = Currency(1000);
    selection.toValue = Currency(2000);
    pdf = printed(selection);
    EXPECT_EQ(pdf.find("Drehbank"), std::string::npos) << pdf;
    EXPECT_TRUE(ledger::test::HoldsInOrder(pdf, {"Altanlage", "Restwert am Ende des Jahres", "2003", "1,00", "Fräse",
                                                 "Restwert am Ende des Jahres", "2003", "1.800,00"}))
        << pdf;
    // The value history of the lathe: its year ends until the first missing,
    // each with its book value and what was written off up to then.
    MasterListChoice values;
    values.valueHistory = true;
    values.fromNumber = values.toNumber = 1;
    pdf = printed(values);
    EXPECT_TRUE(ledger::test::HoldsInOrder(
        pdf, {"13/2001", "8.000,00", "2.000,00", "13/2002", "6.000,00", "4.000,00", "13/2003", "5.000,00", "5.000,00"}))
        << pdf;
    EXPECT_EQ(pdf.find("Fräse"), std::string::npos);
}

// A fiscal year from July: the master list of a year takes the assets
// acquired up to the last day of its period 12, not up to 31 December.
TEST_F(AssetLists, TheMasterListSelectsUpToTheEndOfTheFiscalYear)
{
    startFiscalYearsInJuly();
    const tagKDATE end = YearEndDate(window(), 2003);
    ASSERT_EQ(end.day, 30);
    ASSERT_EQ(end.month, 6);
    tagKDATE after = end;
    after.day = 1;
    after.month = 7;
    for (const auto& [number, day, name] :
         {std::tuple{LONG{10}, end, "Letzter Tag"}, {LONG{11}, after, "Erster Tag"}}) {
        AssetData a;
        a.number = number;
        a.acquired = day;
        storeAsset(a, name, 1);
    }
    MasterListChoice selection;
    selection.year = 2003;
    selection.fromNumber = 10;
    selection.toNumber = 11;
    ktutils::test::PicturedPrint print("anlagenhistorie-wj", "buchhaltmain");
    EXPECT_EQ(PrintAssetMasterList(window(), selection), 1);
    const std::string pdf = ledger::test::PdfLayoutText(
        ktutils::test::PicturePath("anlagenhistorie-wj.pdf", "buchhaltmain"));
    EXPECT_NE(pdf.find("Letzter Tag"), std::string::npos) << pdf;
    EXPECT_EQ(pdf.find("Erster Tag"), std::string::npos) << pdf;
}

}  // namespace
}  // namespace buchhaltmain::test
