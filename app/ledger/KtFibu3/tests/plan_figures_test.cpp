// Whole plans of the three methods traced year by year against figures
// worked out by hand: part years, history entries, the switch to linear
// depreciation, and taken-over assets whose plan lies inside one year.
#include "KtFibu3/tests/asset_support.h"

namespace assets::plan_figures {
namespace {

using namespace assets::test;
using ktfibu3::YearRow;

// Every year's months add up to the year row's depreciation.
void ExpectMonthsAddUp(const AuswertungMap& map, unsigned first, unsigned last)
{
    for (unsigned y = first; y <= last; ++y) {
        auto year = map.find(YearRow(y));
        if (year == map.end()) continue;
        Currency sum;
        for (unsigned m = 1; m <= 12; ++m)
            if (auto it = map.find(MakePeriode(m, y)); it != map.end()) sum += it->second.GetAfAGes();
        EXPECT_EQ(Text(sum), Text(year->second.GetAfAGes())) << y;
    }
}

class PlanFiguresTest : public AssetTest {
protected:
    // The plan as the asset dialog computes it: from the start of
    // depreciation, with the dialog's history entries.
    AuswertungMap dialogPlan(const AssetData& s, std::vector<Entry> entries)
    {
        qvx::RecordPtr a = asset(s);
        const tagKDATE start = s.takenOver.year ? s.takenOver : s.acquired;
        EntryTable table(std::move(entries));
        AuswertungMap map;
        EXPECT_EQ(Auswertung(window(), a.get(), MakePeriode(start.month, start.year), &table, &map), 1);
        return map;
    }
};

AssetData Method(tagAbschreibungsart art, int month)
{
    AssetData s;
    s.art = art;
    s.acquired = Day(1, month, 2001);
    if (art == AbschrDegressiv) s.degrP = Currency(20);
    if (art == AbschrLeistung) {
        s.cost = Currency(12000);
        s.leiEh = Currency(60000);
        s.leiGuessMtl = Currency(500);
    }
    return s;
}

TEST_F(PlanFiguresTest, PlansWithPartYearsHistoryAndSwitch)
{
    using namespace ktfibu3;
    AssetData switching = Method(AbschrDegressiv, 8);
    switching.degrP = Currency(25);
    switching.life = 10;
    switching.wechsel = true;
    struct Case {
        const char* name;
        AssetData data;
        std::vector<Entry> entries;
        unsigned last;      // the plan's last year (from 2001)
        const char* years;  // scheduled depreciation of the year rows
    } const cases[] = {
        // 10 000 over 8 years from period 4: 1 250 a year, 9/12 of it first.
        {"linear, part year, useful life raised to 8 years",
         Method(AbschrLinear, 4),
         {{kHistNutzungsdauer, Day(1, 6, 2003), Currency(), 8}},
         2009,
         "938 1250 1250 1250 1250 1250 1250 1250 311"},
        // The addition is spread with the rest over the 36 months left.
        {"linear, addition in the third year",
         Method(AbschrLinear, 1),
         {{kHistZugang, Day(1, 3, 2003), Currency(1500)}},
         2005,
         "2000 2000 2500 2500 2499"},
        // Written down from 8 000 to 3 000, then 3 000 over three years.
        {"linear, write-down in the second year",
         Method(AbschrLinear, 1),
         {{kHistTeilwert, Day(1, 6, 2002), Currency(3000)}},
         2005,
         "2000 5000 1000 1000 999"},
        {"declining, write-down in the second year",
         Method(AbschrDegressiv, 1),
         {{kHistTeilwert, Day(1, 6, 2002), Currency(3000)}},
         2005,
         "2000 5000 600 480 1919"},
        // Five months of 25 %, whole units half away from zero, linear from
        // 2009 on (k = 4, acquired in the second half-year): 1 195 over the
        // 31 months to period 7 of 2011.
        {"declining, acquired in period 8, switch to linear", switching, {}, 2011,
         "1042 2240 1680 1260 945 708 531 399 463 463 268"},
        {"performance-based, unscheduled depreciation in the second year",
         Method(AbschrLeistung, 1),
         {{kHistApAfA, Day(1, 3, 2002), Currency(300)}},
         2005,
         "1200 1500 1200 1200 6899"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AuswertungMap map = dialogPlan(c.data, c.entries);
        EXPECT_EQ(YearAmounts(map, 2001, c.last), c.years);
        EXPECT_EQ(map.count(YearRow(c.last + 1)), 0u);
        ASSERT_EQ(map.count(YearRow(c.last)), 1u);
        EXPECT_EQ(Text(map.at(YearRow(c.last)).GetRest()), "1,00");
        ExpectMonthsAddUp(map, 2001, c.last);
    }
}

// An asset taken over in the last year of its useful life: the plan starts
// and ends in that year and writes the book value off from the takeover
// month down to the memo value.
TEST_F(PlanFiguresTest, TakenOverInItsLastYear)
{
    struct Case {
        tagAbschreibungsart art;
        int month;
        Currency bookValue;
        const char* year;
        const char* firstMonth;  // the takeover month takes the rest
    } const cases[] = {
        {AbschrLinear, 1, Currency(2000), "1999", "173,00"},
        {AbschrLinear, 7, Currency(2000), "1999", "334,00"},
        {AbschrDegressiv, 1, Currency(4096), "4095", "344,00"},
        {AbschrDegressiv, 7, Currency(4096), "4095", "685,00"},
        {AbschrLeistung, 1, Currency(2400), "2399", "210,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "method " << c.art << " from period " << c.month);
        AssetData s = Method(c.art, 1);
        s.takenOver = Day(1, c.month, 2005);
        s.bookValue = c.bookValue;
        const AuswertungMap map = dialogPlan(s, {});
        EXPECT_EQ(YearAmounts(map, 2005, 2006), std::string(c.year) + " -");
        auto rowText = [&](PERIODE p, bool rest) {
            auto it = map.find(p);
            return it == map.end() ? std::string("-") : Text(rest ? it->second.GetRest() : it->second.GetAfA());
        };
        EXPECT_EQ(rowText(MakePeriode(c.month, 2005), false), c.firstMonth);
        if (c.month > 1) {
            EXPECT_EQ(map.count(MakePeriode(c.month - 1, 2005)), 0u);
        }
        EXPECT_EQ(rowText(YearRow(2005), true), "1,00");
        EXPECT_EQ(rowText(MakePeriode(12, 2005), true), "1,00");
        ExpectMonthsAddUp(map, 2005, 2005);
    }
}

// The performance-based plan of its last year recomputed from the units of
// that year: the year also takes the rest, and no row follows the plan.
TEST_F(PlanFiguresTest, PerformanceLastYearRecomputedFromItsUnits)
{
    qvx::RecordPtr a = asset(Method(AbschrLeistung, 1));
    AuswertungMap map;
    AuswertungWiz(window(), a.get(), MakePeriode(1, 2001), &map);
    ASSERT_EQ(AuswertJahr(window(), a.get(), 2005, Currency(6000), &map), 1);
    EXPECT_EQ(YearAmounts(map, 2001, 2006), "1200 1200 1200 1200 7199 -");
    EXPECT_EQ(Text(map.at(YearRow(2005)).GetRest()), "1,00");
    ExpectMonthsAddUp(map, 2001, 2005);
}

}  // namespace
}  // namespace assets::plan_figures
