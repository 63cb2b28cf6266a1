// The depreciation plans of the three methods, the month spreading and the
// period arithmetic, checked against worked figures.
#include "KtFibu3/tests/asset_support.h"

namespace assets::test {
namespace {

// One row of the table below: an asset and what its plan must show. The amounts in years are whole
// units joined by blanks, one for each year from first to last, so a changed range needs a changed
// string.
struct PlanCase {
    const char* name;
    AssetData data;
    unsigned first, last;
    const char* years;   // scheduled depreciation of the year rows
    Currency finalRest;  // book value after the last year
};

// Cost and useful life stay at the AssetData defaults, which the expected plans show to be 10000
// over five years, 2000 a year. The month of purchase counts in full although the day is the 15th:
// from April, 2001 gets nine months, 1500, and the three months still missing fall into 2006.
AssetData Linear10000From(int month)
{
    AssetData s;
    s.acquired = Day(15, month, 2001);
    return s;
}

// With 20 % the first four years take 2000, 1600, 1280 and 1024. The last year does not go on with
// the rate but takes the 4096 left, less the memo value of 1.
AssetData Declining(int percent)
{
    AssetData s;
    s.art = AbschrDegressiv;
    s.degrP = Currency(percent);
    return s;
}

// 12000 over 60000 units is 0.20 a unit, and 500 units a month make 6000 units or 1200 a year.
// After four years 7200 are left, of which the fifth takes 7199.
AssetData Performance()
{
    AssetData s;
    s.art = AbschrLeistung;
    s.cost = Currency(12000);
    s.leiEh = Currency(60000);
    s.leiGuessMtl = Currency(500);
    return s;
}

// The whole cost goes in the year of purchase: buying in May does not cut it to a share of the
// year, and no memo value stays behind.
AssetData LowValue()
{
    AssetData s;
    s.cost = Currency(700);
    s.life = 1;
    s.lowValue = true;
    s.acquired = Day(3, 5, 2001);
    return s;
}

TEST_F(AssetTest, PlansOfTheThreeMethods)
{
    const PlanCase cases[] = {
        {"linear from period 4", Linear10000From(4), 2001, 2006, "1500 2000 2000 2000 2000 499", Currency(1)},
        {"linear from period 1", Linear10000From(1), 2001, 2005, "2000 2000 2000 2000 1999", Currency(1)},
        {"declining 20 %", Declining(20), 2001, 2005, "2000 1600 1280 1024 4095", Currency(1)},
        {"performance-based", Performance(), 2001, 2005, "1200 1200 1200 1200 7199", Currency(1)},
        {"low-value asset", LowValue(), 2001, 2001, "700", Currency()},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.name);
        const AuswertungMap map = plan(c.data);
        EXPECT_EQ(YearAmounts(map, c.first, c.last), c.years);
        auto last = map.find(ktfibu3::YearRow(c.last));
        // A missing year row must end the test here, because the iterator is dereferenced next.
        ASSERT_NE(last, map.end());
        EXPECT_EQ(Text(last->second.GetRest()), Text(c.finalRest));
        // Accumulated depreciation and book value must together give the cost, for the linear
        // plans 9999 + 1.
        EXPECT_EQ(Text(last->second.GetKum()), Text(c.data.cost - c.finalRest));
    }
}

TEST_F(AssetTest, MonthsOfAYearAddUpToTheYear)
{
    const AuswertungMap map = plan(Linear10000From(4));
    // 1500 over periods 4-12: 166 a month, period 4 the rest.
    EXPECT_EQ(Text(map.at(MakePeriode(4, 2001)).GetAfA()), "172,00");
    EXPECT_EQ(Text(map.at(MakePeriode(5, 2001)).GetAfA()), "166,00");
    EXPECT_EQ(map.count(MakePeriode(3, 2001)), 0u);
    // The last year's 499 over periods 1-3.
    EXPECT_EQ(Text(map.at(MakePeriode(1, 2006)).GetAfA()), "167,00");
    // 499 / 3 is cut to 166, so January carries 499 - 2 x 166 = 167.
    EXPECT_EQ(Text(map.at(MakePeriode(3, 2006)).GetAfA()), "166,00");
    EXPECT_EQ(Text(map.at(MakePeriode(3, 2006)).GetRest()), "1,00");
    // 10000 less 1500 for 2001 and 2000 each for 2002 and 2003.
    EXPECT_EQ(Text(map.at(ktfibu3::YearRow(2003)).GetRest()), "4500,00");
}

// The half-year rule: an asset bought in the first half-year depreciates the
// whole first year, one bought later half of it, and the plan ends with the
// half-year before its end. The months of the last year are spread over the
// months of the end period in Germany, over a half or a whole year in
// Austria (the first month takes the rest).
TEST_F(AssetTest, HalfYearRule)
{
    // The shares behind firstMonths are cut to whole units. Bought in April, 2000 / 12 gives 166 a
    // month; April takes 2000 - 8 x 166 = 672 and so carries January to March too. Bought in
    // September, the 1000 are shared by six months: 1000 - 3 x 166 = 502. The last year's 999 are
    // divided by 8 in Germany (124) and by 12 in Austria (83), but the rows stop in June, so
    // January takes 999 - 5 x 124 = 379 or 999 - 5 x 83 = 584.
    struct Case {
        LONG country;
        int month;
        const char* years;  // 2001 to 2006
        PERIODE lastMonth, afterLast;
        const char* firstMonths;  // the first month of the first and of the last year, then the month after
    } const cases[] = {
        {49, 4, "2000 2000 2000 2000 1999 -", MakePeriode(12, 2005), MakePeriode(1, 2006), "672,00 173,00 166,00"},
        {49, 9, "1000 2000 2000 2000 2000 999", MakePeriode(6, 2006), MakePeriode(7, 2006), "502,00 379,00 124,00"},
        {43, 9, "1000 2000 2000 2000 2000 999", MakePeriode(6, 2006), MakePeriode(7, 2006), "502,00 584,00 83,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.country << " from period " << c.month);
        setCountry(c.country);
        AssetData s = Linear10000From(c.month);
        s.halfYear = true;
        const AuswertungMap map = plan(s);
        EXPECT_EQ(YearAmounts(map, 2001, 2006), c.years);
        const unsigned lastYear = PeriodeGetJahr(c.lastMonth);
        const std::string months = Text(map.at(MakePeriode(c.month, 2001)).GetAfA()) + " " +
                                   Text(map.at(MakePeriode(1, lastYear)).GetAfA()) + " " +
                                   Text(map.at(MakePeriode(2, lastYear)).GetAfA());
        EXPECT_EQ(months, c.firstMonths);
        EXPECT_EQ(map.count(c.lastMonth), 1u);
        EXPECT_EQ(map.count(c.afterLast), 0u);
        // No row may stand before the month of purchase, even where the whole first year is
        // depreciated.
        EXPECT_EQ(map.count(MakePeriode(c.month - 1, 2001)), 0u);
        // Every year's months add up to the year, and the plan ends at the
        // memo value.
        for (unsigned y = 2001; y <= lastYear; ++y) {
            Currency sum;
            // The year row has a key of its own outside periods 1 to 12, so it is not counted
            // twice. Months without a row are skipped, since the first and the last year may be
            // partial.
            for (unsigned m = 1; m <= 12; ++m)
                if (auto it = map.find(MakePeriode(m, y)); it != map.end()) sum += it->second.GetAfA();
            EXPECT_EQ(Text(sum), Text(map.at(ktfibu3::YearRow(y)).GetAfA())) << y;
        }
        EXPECT_EQ(Text(map.at(ktfibu3::YearRow(lastYear)).GetRest()), "1,00");
    }
}

TEST_F(AssetTest, SpreadingAYearOverItsMonths)
{
    qvx::RecordPtr a = asset(AssetData{});
    ktfibu3::CLinear method;
    ASSERT_EQ(method.Init(window(), a.get()), 1);
    AuswertungMap map;
    // 1000 / 12 is cut to 83; eleven months take 913 and January the other 87.
    ASSERT_EQ(method.VerteileAfA(MakePeriode(1, 2001), MakePeriode(12, 2001), Currency(1000), AbschrLinear, map), 1);
    EXPECT_EQ(Text(map.at(MakePeriode(1, 2001)).GetAfA()), "87,00");
    for (unsigned m = 2; m <= 12; ++m) EXPECT_EQ(Text(map.at(MakePeriode(m, 2001)).GetAfA()), "83,00") << m;
    // Across a year boundary or backwards nothing is spread.
    EXPECT_EQ(method.VerteileAfA(MakePeriode(5, 2001), MakePeriode(4, 2001), Currency(10), AbschrLinear, map), 0);
    EXPECT_EQ(method.VerteileAfA(MakePeriode(5, 2001), MakePeriode(4, 2002), Currency(10), AbschrLinear, map), 0);
}

TEST_F(AssetTest, SpecialDepreciationStopsAtTheMemoValue)
{
    qvx::RecordPtr a = asset(AssetData{});
    AuswertungMap map;
    // The map is input as well as output: the special depreciation wanted for a year is entered in
    // its year row before the plan is computed, and the plan writes back what it could grant.
    map[ktfibu3::YearRow(2004)].SetSonder(Currency(2500));
    AuswertungWiz(window(), a.get(), MakePeriode(1, 2001), &map);
    // 4000 are left for 2004: 2000 scheduled, the special depreciation cut
    // to 1999, so that the book value ends at the memo value of 1.
    const MonatsAuswertung& year = map.at(ktfibu3::YearRow(2004));
    EXPECT_EQ(Text(year.GetAfA()), "2000,00");
    EXPECT_EQ(Text(year.GetSonder()), "1999,00");
    EXPECT_EQ(Text(year.GetAfAGes()), "3999,00");
    EXPECT_EQ(Text(year.GetRest()), "1,00");
    Currency months;
    // The cut must reach the month rows too: with the uncut 2500 they would add up to 4500.
    for (unsigned m = 1; m <= 12; ++m) months += map.at(MakePeriode(m, 2004)).GetAfAGes();
    EXPECT_EQ(Text(months), "3999,00");
}

// Both ends count, so a period to itself is one month, and a range running backwards gives 0.
// Period 13 counts like December: 2003 and 2004 make 24 months, not 25.
TEST_F(AssetTest, MonthsBetweenPeriods)
{
    using ktfibu3::CLinear;
    EXPECT_EQ(CLinear::MonateZwischen(MakePeriode(1, 2003), MakePeriode(13, 2004)), 24);
    EXPECT_EQ(CLinear::MonateZwischen(MakePeriode(5, 2004), MakePeriode(4, 2004)), 0);
    EXPECT_EQ(CLinear::MonateZwischen(MakePeriode(4, 2004), MakePeriode(4, 2004)), 1);
}

TEST_F(AssetTest, ChangeOverYear)
{
    // The change comes in the first year in which spreading the rest evenly beats the declining
    // rate. In year 7 of 10 four years are left, 1/4 = 25 %, a mere tie; in year 8 three are left,
    // 33 %. Without a rate linear wins from year 1.
    EXPECT_EQ(WechselJahr(Currency(25), 10), 8);
    EXPECT_EQ(WechselJahr(Currency(), 10), 1);
    // An August start puts the change a year later than a February start at 25 %, 2009 instead of
    // 2008. At 0 % the February asset changes in its first period, the August asset only in the
    // next January.
    struct Case {
        int startMonth, percent;
        PERIODE expected;
    } const cases[] = {{2, 25, MakePeriode(1, 2008)},
                       {8, 25, MakePeriode(1, 2009)},
                       {2, 0, MakePeriode(2, 2001)},
                       {8, 0, MakePeriode(1, 2002)}};
    for (const Case& c : cases) {
        AssetData s = Declining(c.percent);
        s.life = 10;
        s.wechsel = true;
        s.acquired = Day(1, c.startMonth, 2001);
        qvx::RecordPtr a = asset(s);
        ktfibu3::CDegr degr;
        ASSERT_EQ(degr.Init(window(), a.get()), 1);
        degr.SetDegrSatz(Currency(c.percent));
        EXPECT_EQ(degr.GetWechselPeriode(), c.expected) << c.startMonth << " " << c.percent;
    }
}

// Each declining year is rounded to whole units before the next one is computed: 4219 x 25 % =
// 1054.75 gives 1055. The 1335 left after 2007 are spread as 445, 445 and 444, which keeps the
// memo value.
TEST_F(AssetTest, DecliningPlanHandsItsBookValueToTheLinearPlan)
{
    AssetData s = Declining(25);
    s.life = 10;
    s.wechsel = true;
    const AuswertungMap map = plan(s);
    // k = 4: linear from 2008 on, over the three remaining years.
    EXPECT_EQ(YearAmounts(map, 2001, 2010), "2500 1875 1406 1055 791 593 445 445 445 444");
    EXPECT_EQ(Text(map.at(ktfibu3::YearRow(2007)).GetRest()), "1335,00");
    EXPECT_EQ(Text(map.at(ktfibu3::YearRow(2010)).GetRest()), "1,00");
}

TEST_F(AssetTest, DecliningFirstYearByAcquisitionMonth)
{
    // A full year is 20 % of 10000 = 2000. April without the half-year rule gets 9/12 of it; with
    // the rule, September gets half and April the whole.
    struct Case {
        int month;
        bool halfYear;
        const char* first;
    } const cases[] = {{4, false, "1500"}, {9, true, "1000"}, {4, true, "2000"}};
    for (const Case& c : cases) {
        AssetData s = Declining(20);
        s.acquired = Day(1, c.month, 2001);
        s.halfYear = c.halfYear;
        EXPECT_EQ(YearAmounts(plan(s), 2001, 2001), c.first) << c.month << " " << c.halfYear;
    }
}

TEST_F(AssetTest, PerformanceBasedFirstYearAndMissingUnits)
{
    AssetData s = Performance();
    s.acquired = Day(1, 7, 2001);
    // July to December are six months of 500 units at 0.20 each.
    EXPECT_EQ(YearAmounts(plan(s), 2001, 2001), "600");
    // Without total units there is no price per unit, and the plan stays empty instead of dividing
    // by zero.
    s.leiEh = Currency();
    EXPECT_TRUE(plan(s).empty());
}

TEST_F(AssetTest, MethodsWithoutPlanLeaveTheMapAlone)
{
    for (tagAbschreibungsart art : {AbschrHistorie, AbschrGwG}) {
        AssetData s;
        s.art = art;
        qvx::RecordPtr a = asset(s);
        AuswertungMap map;
        // This row shows whether a call touched the map. The three calls share it and must each
        // report success while leaving the row as it was.
        map[MakePeriode(1, 2001)].SetAfA(Currency(5));
        EXPECT_EQ(Auswertung(window(), a.get(), MakePeriode(1, 2001), nullptr, &map), 1);
        EXPECT_EQ(AuswertungWiz(window(), a.get(), MakePeriode(1, 2001), &map), 1);
        EXPECT_EQ(AuswertJahr(window(), a.get(), 2001, Currency(100), &map), 1);
        ASSERT_EQ(map.size(), 1u);
        EXPECT_EQ(Text(map.begin()->second.GetAfA()), "5,00");
    }
}

TEST_F(AssetTest, ComparisonPlanOfALinearMovableAsset)
{
    namespace f = ids::KtFibu;
    qvx::RecordPtr r(CreateRecord(window(), ktfibu::Instance(), "$sFibuK"));
    ktfibu::ReadFibuKonst(window(), r.get());
    const tagKDATE from = Day(1, 1, 1990);
    // Date and rate belong together through the same index 0. The date lies before the plan's
    // start in 2001, so the rate of 30 % is in force for it.
    SetVectorFieldValue(r.get(), f::FKAnbuDegrPDate, 0, &from);
    const tagCY highest = Currency(30).Cy();
    SetVectorFieldValue(r.get(), f::FKAnbuDegrP, 0, &highest);
    // The constants must be stored before the plan is computed, since the call below is handed
    // only the window, the asset, the period and the map.
    ASSERT_TRUE(ktfibu::WriteFibuKonst(window(), r.get()));

    AssetData s;
    s.life = 4;  // 300 / 4 = 75 % is above the highest rate of 30 %
    qvx::RecordPtr a = asset(s);
    AuswertungMap map;
    EXPECT_EQ(AuswertungDummy(window(), a.get(), MakePeriode(1, 2001), &map), 1);
    // Declining at the capped rate: 30 % of 10000, then 30 % of the 7000 left.
    EXPECT_EQ(YearAmounts(map, 2001, 2002), "3000 2100");
    // The comparison must not leave the asset's record switched to the declining method.
    EXPECT_EQ(qvx::LongField(a.get(), k::AnlAbschrArt), AbschrLinear);
}

}  // namespace
}  // namespace assets::test
