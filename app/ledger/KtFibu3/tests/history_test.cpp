// The asset history inside a plan, removed rows, special depreciation and
// the renumbering of the history kinds.
#include "KtFibu/closing/ledger_upgrade.h"
#include "KtFibu3/table_upgrade.h"
#include "KtFibu3/tests/asset_support.h"
#include "KtUtils/context.h"
#include "KtUtils/tlninfo.h"
#include "utils/msgbox.h"

namespace assets::test {
namespace {

using ktfibu3::YearRow;

class HistoryTest : public AssetTest {
protected:
    // A method object of the asset after the history walk from `from`.
    std::unique_ptr<ktfibu3::CLinear> walk(const AssetData& s, PERIODE from, std::vector<Entry> entries,
                                           AuswertungMap& map)
    {
        asset_ = asset(s);
        table_ = std::make_unique<EntryTable>(std::move(entries));
        std::unique_ptr<ktfibu3::CLinear> method = ktfibu3::MakeMethod(s.art);
        EXPECT_EQ(method->Init(window(), asset_.get()), 1);
        EXPECT_EQ(method->HistorieAusTabelle(asset_.get(), from, table_.get(), map), 1);
        return method;
    }

    qvx::RecordPtr asset_;
    std::unique_ptr<EntryTable> table_;
};

TEST_F(HistoryTest, EntriesChangeBasisAndYearRows)
{
    using namespace ktfibu3;
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        Currency basis, zugang2002, zugang2003;
    } const cases[] = {
        {"addition before the start year",
         {{kHistZugang, Day(1, 3, 2002), Currency(1000)}},
         Currency(11000),
         Currency(1000),
         Currency()},
        {"addition in the start year",
         {{kHistZugang, Day(1, 3, 2003), Currency(1000)}},
         Currency(10000),
         Currency(),
         Currency(1000)},
        {"two additions and a partial disposal",
         {{kHistZugang, Day(1, 3, 2003), Currency(1000)},
          {kHistZugang, Day(1, 8, 2003), Currency(500)},
          {kHistTeilabgang, Day(1, 9, 2003), Currency(300)}},
         Currency(10000),
         Currency(),
         Currency(1200)},
        {"partial disposal before the start",
         {{kHistTeilabgang, Day(1, 3, 2002), Currency(500)}},
         Currency(9500),
         Currency(-500),
         Currency()},
        {"write-down of an earlier year",
         {{kHistTeilwert, Day(1, 3, 2002), Currency(500)}},
         Currency(10000),
         Currency(),
         Currency()},
        {"switch to linear on a linear asset",
         {{kHistWechselLinear, Day(1, 3, 2003), Currency()}},
         Currency(10000),
         Currency(),
         Currency()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AuswertungMap map;
        auto method = walk(AssetData{}, MakePeriode(1, 2003), c.entries, map);
        EXPECT_EQ(Text(method->GetBasis()), Text(c.basis));
        EXPECT_EQ(Text(map[YearRow(2002)].GetZugang()), Text(c.zugang2002));
        EXPECT_EQ(Text(map[YearRow(2003)].GetZugang()), Text(c.zugang2003));
        EXPECT_EQ(map[YearRow(2002)].GetTeilwert(), Currency());
        EXPECT_EQ(method->GetAbschrArt(), AbschrLinear);
    }
}

TEST_F(HistoryTest, NewUsefulLife)
{
    struct Case {
        LONG nd;
        PERIODE perFertig;
        Currency satz;
    } const cases[] = {{10, MakePeriode(12, 2009), Currency(30)},
                       {7, MakePeriode(12, 2006), Currency(42)},
                       {5, MakePeriode(12, 2004), Currency()}};  // the end year stays: nothing changes
    for (const Case& c : cases) {
        AssetData s;
        s.art = AbschrDegressiv;
        s.acquired = Day(1, 1, 2000);
        AuswertungMap map;
        auto method = walk(s, MakePeriode(1, 2000), {{ktfibu3::kHistNutzungsdauer, Day(1, 6, 2001), Currency(), c.nd}},
                           map);
        PERIODE end = 0;
        method->GetPerFertig(&end);
        EXPECT_EQ(end, c.perFertig) << c.nd;
        EXPECT_EQ(Text(method->GetDegrSatz()), Text(c.satz)) << c.nd;
        EXPECT_EQ(static_cast<PERIODE>(qvx::LongField(asset_.get(), k::AnlPerFertig)), c.perFertig) << c.nd;
    }
}

TEST_F(HistoryTest, SaleEndsThePlanWithItsResult)
{
    qvx::RecordPtr a = asset(AssetData{});
    EntryTable history({{ktfibu3::kHistVerkauf, Day(15, 5, 2003), Currency(7000)}});
    AuswertungMap map;
    ASSERT_EQ(Auswertung(window(), a.get(), MakePeriode(1, 2001), &history, &map), 1);
    // 2000 a year, 2003 up to May: 174 + 4 x 166; every later row is gone.
    const MonatsAuswertung& year = map.at(YearRow(2003));
    EXPECT_EQ(Text(year.GetAfAGes()), "838,00");
    EXPECT_EQ(Text(year.GetRest()), "5162,00");
    EXPECT_EQ(Text(year.GetGewinn()), "1838,00");
    EXPECT_EQ(year.GetVerkauf(), 1);
    EXPECT_EQ(map.count(MakePeriode(6, 2003)), 0u);
    EXPECT_EQ(map.count(YearRow(2004)), 0u);
    EXPECT_EQ(map.count(MakePeriode(5, 2003)), 1u);
    EXPECT_EQ(qvx::LongField(a.get(), k::AnlJahrFertig), 2003);
}

// An addition and a partial disposal in one year both stay in the plan:
// over the asset's life the depreciation writes off the cost with the
// addition, less what left, down to the memo value.
TEST_F(HistoryTest, AdditionAndPartialDisposalInOneYear)
{
    qvx::RecordPtr a = asset(AssetData{});
    EntryTable history({{ktfibu3::kHistZugang, Day(1, 3, 2002), Currency(1100)},
                        {ktfibu3::kHistTeilabgang, Day(1, 9, 2002), Currency(400)}});
    AuswertungMap map;
    ASSERT_EQ(Auswertung(window(), a.get(), MakePeriode(1, 2001), &history, &map), 1);
    Currency total;
    for (unsigned y = 2001; y <= 2005; ++y) total += map.at(YearRow(y)).GetAfAGes();
    EXPECT_EQ(Text(map.at(YearRow(2002)).GetZugang()), "700,00");
    EXPECT_EQ(Text(total), "10699,00");
    EXPECT_EQ(Text(map.at(YearRow(2005)).GetRest()), "1,00");
}

// Two unscheduled depreciations in one year both are written off in it.
TEST_F(HistoryTest, TwoUnscheduledDepreciationsInOneYear)
{
    qvx::RecordPtr a = asset(AssetData{});
    AuswertungMap once, twice;
    EntryTable one({{ktfibu3::kHistApAfA, Day(1, 3, 2002), Currency(500)}});
    EntryTable two({{ktfibu3::kHistApAfA, Day(1, 3, 2002), Currency(500)},
                    {ktfibu3::kHistApAfA, Day(1, 9, 2002), Currency(300)}});
    ASSERT_EQ(Auswertung(window(), a.get(), MakePeriode(1, 2001), &one, &once), 1);
    ASSERT_EQ(Auswertung(window(), a.get(), MakePeriode(1, 2001), &two, &twice), 1);
    EXPECT_EQ(Text(twice.at(YearRow(2002)).GetApAfA()), "800,00");
    EXPECT_EQ(Text(twice.at(YearRow(2002)).GetAfAGes() - once.at(YearRow(2002)).GetAfAGes()), "300,00");
    EXPECT_EQ(Text(twice.at(YearRow(2002)).GetRest()), Text(once.at(YearRow(2002)).GetRest() - Currency(300)));
}

// An Austrian company's sale counts at the end of its half-year: a sale in
// April is recorded in June, elsewhere in April.
TEST_F(HistoryTest, SaleRecordedByCountry)
{
    struct Case {
        LONG country;
        unsigned period;
        const char *afaGes, *gewinn;
    } const cases[] = {{49, 4, "672,00", "1672,00"}, {43, 6, "1004,00", "2004,00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        setCountry(c.country);
        qvx::RecordPtr a = asset(AssetData{});
        EntryTable history({{ktfibu3::kHistVerkauf, Day(15, 4, 2003), Currency(7000)}});
        AuswertungMap map;
        ASSERT_EQ(Auswertung(window(), a.get(), MakePeriode(1, 2001), &history, &map), 1);
        ASSERT_EQ(map.count(MakePeriode(c.period, 2003)), 1u);
        EXPECT_EQ(map.at(MakePeriode(c.period, 2003)).GetVerkauf(), 1);
        EXPECT_EQ(map.count(MakePeriode(c.period + 1, 2003)), 0u);
        const MonatsAuswertung& year = map.at(YearRow(2003));
        EXPECT_EQ(Text(year.GetAfAGes()), c.afaGes);
        EXPECT_EQ(Text(year.GetGewinn()), c.gewinn);
    }
}

// Under the half-year rule an asset bought in the first half-year and sold
// in the same year keeps the whole first year's depreciation: the month of
// the sale takes the months after it.
TEST_F(HistoryTest, HalfYearAssetSoldInItsFirstYear)
{
    for (const auto& [country, period] : {std::pair<LONG, unsigned>{49, 5}, {43, 6}}) {
        SCOPED_TRACE(country);
        setCountry(country);
        AssetData s;
        s.acquired = Day(15, 4, 2001);
        s.halfYear = true;
        qvx::RecordPtr a = asset(s);
        EntryTable history({{ktfibu3::kHistVerkauf, Day(15, 5, 2001), Currency(7000)}});
        AuswertungMap map;
        ASSERT_EQ(Auswertung(window(), a.get(), MakePeriode(4, 2001), &history, &map), 1);
        const MonatsAuswertung& year = map.at(YearRow(2001));
        EXPECT_EQ(Text(year.GetAfAGes()), "2000,00");
        EXPECT_EQ(Text(year.GetRest()), "8000,00");
        EXPECT_EQ(Text(year.GetGewinn()), "-1000,00");
        EXPECT_EQ(map.at(MakePeriode(period, 2001)).GetVerkauf(), 1);
        EXPECT_EQ(map.count(MakePeriode(period + 1, 2001)), 0u);
        EXPECT_EQ(map.count(YearRow(2002)), 0u);
    }
}

TEST_F(HistoryTest, YearRecomputedFromTheStoredHistory)
{
    qvx::RecordPtr a = asset(AssetData{});
    AuswertungMap map;
    AuswertungWiz(window(), a.get(), MakePeriode(1, 2001), &map);
    qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sAnlHist", 1));
    qvx::SetLongField(r.get(), k::wAnlID, 1);
    const tagKDATE date = Day(1, 3, 2004);
    SetFieldValue(r.get(), k::sHistDatum, &date);
    qvx::SetLongField(r.get(), k::sHistVorgang, ktfibu3::kHistApAfA);
    qvx::SetMoneyField(r.get(), k::sHistWert, Currency(500));
    ASSERT_TRUE(dbStore(r.get(), k::HistIdDatumVor));
    ASSERT_EQ(AuswertJahr(window(), a.get(), 2003, map.at(YearRow(2003)).GetRest(), &map), 1);
    // The unscheduled 500 join 2004; the following year spreads the rest.
    EXPECT_EQ(YearAmounts(map, 2001, 2005), "2000 2000 2000 2500 1499");
    EXPECT_EQ(AuswertJahr(window(), nullptr, 2003, Currency(), &map), 0);
}

TEST_F(HistoryTest, RemovingRowsStopsAtAGap)
{
    AuswertungMap map;
    for (unsigned m = 1; m <= 5; ++m) map[MakePeriode(m, 2004)];
    for (unsigned m = 8; m <= 13; ++m) map[MakePeriode(m, 2004)];
    map[MakePeriode(1, 2005)];
    ASSERT_EQ(RemoveFrom(&map, MakePeriode(2, 2004)), 1);
    EXPECT_EQ(map.count(MakePeriode(1, 2004)), 1u);
    for (unsigned m = 2; m <= 5; ++m) EXPECT_EQ(map.count(MakePeriode(m, 2004)), 0u) << m;
    EXPECT_EQ(map.count(YearRow(2004)), 0u);
    EXPECT_EQ(map.count(MakePeriode(8, 2004)), 1u);
    EXPECT_EQ(map.count(MakePeriode(1, 2005)), 1u);
    // Removing the last row leaves a map that can be filled again.
    AuswertungMap one{{MakePeriode(3, 2004), MonatsAuswertung()}};
    RemoveFrom(&one, MakePeriode(3, 2004));
    EXPECT_TRUE(one.empty());
    one[MakePeriode(4, 2004)].SetAfA(Currency(1));
    EXPECT_EQ(one.size(), 1u);
}

TEST_F(HistoryTest, RecomputingFromAPeriodKeepsTheRowsBefore)
{
    qvx::RecordPtr a = asset(AssetData{});
    AuswertungMap map;
    AuswertungWiz(window(), a.get(), MakePeriode(1, 2001), &map);
    const AuswertungMap before = map;
    map.erase(MakePeriode(9, 2004));  // a gap the rebuild fills again
    ASSERT_EQ(Auswertung(window(), a.get(), MakePeriode(7, 2003), nullptr, &map), 1);
    for (const auto& [p, row] : before) {
        ASSERT_EQ(map.count(p), 1u) << p;
        if (p < MakePeriode(7, 2003)) {
            EXPECT_EQ(map.at(p), row) << p;
        }
    }
}

// Special-depreciation type 1 with its rates for assets bought in 1996: 10 %
// in the first favoured year, 5 % in the second, none in the third to fifth.
class SpecialDepreciationTest : public HistoryTest {
protected:
    // The type, five favoured years from `firstYear` on, and its rates.
    void storeType(LONG firstYear)
    {
        qvx::RecordPtr types(dbCreateOpenRecord(window(), nullptr, "*SAfATab", 1));
        qvx::SetLongField(types.get(), k::SAfATyp, 1);
        qvx::SetLongField(types.get(), k::SAfADauer, 5);
        qvx::SetLongField(types.get(), k::SAfAVon, firstYear);
        ASSERT_TRUE(dbStore(types.get(), k::SAfATyp));
        rates_.reset(dbCreateOpenRecord(window(), nullptr, "*SJAfA", 1));
        qvx::SetLongField(rates_.get(), k::SJAfATyp, 1);
        qvx::SetLongField(rates_.get(), k::SJAfAJahr, 1996);
        qvx::SetMoneyField(rates_.get(), k::SAfAPJ1, Currency(10));
        qvx::SetMoneyField(rates_.get(), k::SAfAPJ2, Currency(5));
        ASSERT_TRUE(dbStore(rates_.get(), k::SJAfATypJahr));
    }

    // The method object of an asset of 12,000 bought on 1.1.1996 with type
    // 1, after the history walk; the history's first entry starts the
    // special depreciation.
    std::unique_ptr<ktfibu3::CLinear> started(LONG life, std::vector<Entry> entries, AuswertungMap& map)
    {
        AssetData s;
        s.acquired = Day(1, 1, 1996);
        s.cost = Currency(12000);
        s.life = life;
        entries.insert(entries.begin(), Entry{ktfibu3::kHistSonderAfA, Day(1, 1, 1996), Currency(), 0});
        asset_ = asset(s);
        qvx::SetLongField(asset_.get(), k::AnlSonderTyp, 1);
        table_ = std::make_unique<EntryTable>(std::move(entries));
        auto method = std::make_unique<ktfibu3::CLinear>();
        EXPECT_EQ(method->Init(window(), asset_.get()), 1);
        EXPECT_EQ(method->HistorieAusTabelle(asset_.get(), MakePeriode(1, 1996), table_.get(), map), 1);
        return method;
    }

    std::unique_ptr<ktfibu3::CLinear> special(LONG life, std::vector<Entry> entries, AuswertungMap& map)
    {
        auto method = started(life, std::move(entries), map);
        EXPECT_EQ(method->SonderAfA(MakePeriode(1, 1996), map), 1);
        return method;
    }

    // The special depreciation of the year rows, as whole units ("-" for
    // no row).
    static std::string Sonder(const AuswertungMap& map, unsigned first, unsigned last)
    {
        std::string out;
        for (unsigned y = first; y <= last; ++y) {
            auto it = map.find(YearRow(y));
            out += (out.empty() ? "" : " ") + (it == map.end() ? std::string("-") : it->second.GetSonder().ToStr(0, 0));
        }
        return out;
    }

    qvx::RecordPtr rates_;
};

TEST_F(SpecialDepreciationTest, FavouredYearsStartWithTheTypesFirstYear)
{
    storeType(1998);
    AuswertungMap map;
    auto method = special(10, {}, map);
    EXPECT_EQ(Sonder(map, 1996, 2000), "- - 1200 600 0");
    for (unsigned m = 1; m <= 12; ++m) EXPECT_EQ(Text(map.at(MakePeriode(m, 1998)).GetSonder()), "100,00") << m;
    EXPECT_EQ(method->GetSonderEnde(), YearRow(2001));  // the last rate (2002) is 0
}

TEST_F(SpecialDepreciationTest, NoRatesForTheYearOfAcquisition)
{
    storeType(1998);
    ASSERT_TRUE(dbDelete(rates_.get(), k::SJAfATypJahr));
    AuswertungMap map;
    auto method = started(10, {}, map);
    EXPECT_EQ(method->SonderAfA(MakePeriode(1, 1996), map), 0);
    EXPECT_TRUE(map.empty());
}

// An addition of 10,000 in the third favoured year, whose rate is 0, raises
// the base to 22,000: that year catches up 10 % and 5 % of the addition for
// the first two years (1,000 + 500).
TEST_F(SpecialDepreciationTest, AdditionCatchesUpTheEarlierYears)
{
    storeType(1990);
    AuswertungMap map;
    auto method = special(10, {{ktfibu3::kHistZugang, Day(1, 3, 1998), Currency(10000)}}, map);
    EXPECT_EQ(Sonder(map, 1996, 2000), "1200 600 1500 0 0");
    for (unsigned m = 1; m <= 12; ++m) EXPECT_EQ(Text(map.at(MakePeriode(m, 1998)).GetSonder()), "125,00") << m;
    EXPECT_EQ(method->GetSonderEnde(), YearRow(1999));
    // Without the addition the third year has nothing.
    map.clear();
    special(10, {}, map);
    EXPECT_EQ(Sonder(map, 1996, 1998), "1200 600 0");
}

// A favoured period that reaches beyond the end of the useful life stops in
// the last year of it.
TEST_F(SpecialDepreciationTest, FavouredPeriodEndsWithTheUsefulLife)
{
    storeType(1990);
    AuswertungMap map;
    auto method = special(2, {}, map);
    EXPECT_EQ(Sonder(map, 1996, 1998), "1200 600 -");
    EXPECT_EQ(method->GetSonderEnde(), YearRow(1997));
}

class UpgradeTest : public AssetTest {
protected:
    void setVersion(LONG version)
    {
        tagWUXRECORD* konst = nullptr;
        ASSERT_TRUE(KtGetFKonst(window(), &konst, TRUE));
        qvx::SetLongField(konst, k::FKonstVersion, version);
        CTlnInfo* info = nullptr;
        ASSERT_TRUE(GetTlnInfo(window(), &info));
        ASSERT_TRUE(info->UpdateFKonst());
    }
    LONG version()
    {
        tagWUXRECORD* konst = nullptr;
        EXPECT_TRUE(KtGetFKonst(window(), &konst, FALSE));
        return qvx::LongField(konst, k::FKonstVersion);
    }
    void storeEntry(LONG id, int kind, const char* konto, const Currency& wert, const char* datumZu)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sAnlHist", 1));
        qvx::SetLongField(r.get(), k::wAnlID, id);
        qvx::SetLongField(r.get(), k::sHistVorgang, kind);
        SetFieldValue(r.get(), k::sHistKonto, konto);
        qvx::SetMoneyField(r.get(), k::sHistWert, wert);
        SetFieldValue(r.get(), k::sHistDatumZu, datumZu);
        ASSERT_TRUE(dbStore(r.get(), k::HistIdDatumVor));
    }
    std::vector<LONG> kinds()
    {
        std::vector<LONG> out;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sAnlHist", 3));
        for (BOOL ok = dbGetFirst(r.get(), k::HistIdDatumVor); ok; ok = dbGetNext(r.get(), k::HistIdDatumVor))
            out.push_back(qvx::LongField(r.get(), k::sHistVorgang));
        return out;
    }
};

TEST_F(UpgradeTest, RenumbersTheHistoryKindsOnce)
{
    storeEntry(1, 12, "", Currency(), "");
    storeEntry(2, 3, "", Currency(5), "");            // empty "Zugang war am": 12
    storeEntry(3, 3, "", Currency(5), "01.02.2001");  // stays 3
    storeEntry(4, 9, "S120000", Currency(), "");      // with an account: stays 9
    storeEntry(5, 9, "", Currency(), "");             // 8
    storeEntry(6, 8, "", Currency(7), "");            // above zero: 7
    storeEntry(7, 10, "S120000", Currency(), "");     // 9
    storeEntry(8, 11, "", Currency(), "");            // 10
    setVersion(2);
    ASSERT_EQ(UpdateAnbuTabellen(window(), 1), 1);
    ASSERT_EQ(UpdateAnbuTabellen(window(), 0), 1);
    EXPECT_EQ(kinds(), (std::vector<LONG>{11, 12, 3, 9, 8, 7, 9, 10}));
    EXPECT_EQ(version(), 3);
    // A second run finds version 3 and changes nothing.
    ASSERT_EQ(UpdateAnbuTabellen(window(), 1), 1);
    ASSERT_EQ(UpdateAnbuTabellen(window(), 0), 1);
    EXPECT_EQ(kinds(), (std::vector<LONG>{11, 12, 3, 9, 8, 7, 9, 10}));
}

// The ledger's upgrade, as the first-start wizard runs it, reaches the
// renumbering through the module registry and takes the company on to
// today's version; a today's company is left alone.
TEST_F(UpgradeTest, LedgerUpgradeRunsTheAssetStep)
{
    storeEntry(1, 12, "", Currency(), "");
    storeEntry(2, 9, "", Currency(), "");
    setVersion(2);
    ASSERT_EQ(KtFibuUpgradeLedger(window()), 1) << ::testing::PrintToString(qvx::HeadlessMessages().shown());
    EXPECT_EQ(kinds(), (std::vector<LONG>{11, 8}));
    EXPECT_EQ(version(), 9);
    ASSERT_EQ(KtFibuUpgradeLedger(window()), 1);
    EXPECT_EQ(kinds(), (std::vector<LONG>{11, 8}));
}

TEST_F(UpgradeTest, NewCompanyOnlyRecordsTheVersion)
{
    storeEntry(1, 12, "", Currency(), "");
    setVersion(0);
    ASSERT_EQ(UpdateAnbuTabellen(window(), 1), 1);
    ASSERT_EQ(UpdateAnbuTabellen(window(), 0), 1);
    EXPECT_EQ(kinds(), std::vector<LONG>{12});
    EXPECT_EQ(version(), 3);
}

TEST_F(UpgradeTest, ConstantsHeldElsewhereRefuse)
{
    tagWUXRECORD* konst = nullptr;
    ASSERT_TRUE(KtGetFKonst(window(), &konst, TRUE));
    qvx::HeadlessMessages().reset();
    EXPECT_EQ(UpdateAnbuTabellen(window(), 1), 0);
    const auto shown = qvx::HeadlessMessages().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].plain.find("Mehrere Programmteile"), std::string::npos);
    CTlnInfo* info = nullptr;
    ASSERT_TRUE(GetTlnInfo(window(), &info));
    info->UnlockFKonst();
}

}  // namespace
}  // namespace assets::test
