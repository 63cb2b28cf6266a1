// A depreciation run over the company's fixed assets for one fiscal year:
// each asset's linear plan computed by the depreciation engine (method
// object, rows of every period in the period map, running totals) against a
// hand-written loop that computes the same year's linear depreciation from
// the same asset rows. Both sides read the assets the same way, through a
// record stepping over *sAnlagen.
//
// The company is the fixture company with the asset fixture's ledger
// constants; KONTORA_BENCH_ASSETS sets the number of assets (default
// 10,000), bought over five years with lives of 3 to 10 years.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "KtFibu3/tests/asset_support.h"
#include "paired.h"

namespace {

constexpr unsigned kRunYear = 2003;

long AssetsPerRun()
{
    const char* text = std::getenv("KONTORA_BENCH_ASSETS");
    const long n = text ? std::atol(text) : 10000;
    return n > 0 ? n : 10000;
}

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "asset_bench: %s\n", what.c_str());
    std::exit(1);
}

class AssetCompany : public assets::test::AssetTest {
public:
    AssetCompany() { SetUp(); }
    ~AssetCompany() override { TearDown(); }
    void TestBody() override {}
    HWND handle() const { return window(); }

    void storeAssets(long count)
    {
        using namespace assets::test;
        if (!dbBeginTrans(window())) Fail("dbBeginTrans");
        qvx::RecordPtr table(dbCreateOpenRecord(window(), nullptr, "*sAnlagen", 1));
        for (long i = 1; i <= count; ++i) {
            AssetData s;
            s.number = i;
            s.acquired = Day(1 + static_cast<int>(i % 28), 1 + static_cast<int>(i % 12),
                             1999 + static_cast<int>(i % 5));
            s.cost = Currency(1000 + static_cast<int>(i % 997) * 37, static_cast<int>(i % 100) * 100);
            s.life = 3 + i % 8;
            qvx::RecordPtr a = asset(s);
            CopyRecord(table.get(), a.get());
            if (!dbStore(table.get(), k::AnlNummer)) Fail("dbStore");
        }
        if (!dbEndTrans(window())) Fail("dbEndTrans");
    }
};

// Steps over every asset and hands its record to `each`.
template <typename Each>
void ForEachAsset(HWND window, Each each)
{
    qvx::RecordPtr assets(dbCreateOpenRecord(window, nullptr, "*sAnlagen", 3));
    if (!assets) Fail("*sAnlagen");
    for (BOOL ok = dbGetFirst(assets.get(), ids::KtrWin::AnlNummer); ok;
         ok = dbGetNext(assets.get(), ids::KtrWin::AnlNummer))
        each(assets.get());
}

// The engine: the asset's plan from its acquisition period, the run year's
// year row.
Currency EngineRun(HWND window)
{
    namespace k = ids::KtrWin;
    Currency total;
    AuswertungMap map;
    const ktfibu3::DepreciationRun run(window);
    ForEachAsset(window, [&](tagWUXRECORD* asset) {
        map.clear();
        tagKDATE acquired{};
        GetFieldValue(asset, k::AnlDate, &acquired);
        AuswertungWiz(window, asset, MakePeriode(acquired.month, acquired.year), &map);
        if (auto it = map.find(ktfibu3::YearRow(kRunYear)); it != map.end()) total += it->second.GetAfA();
    });
    return total;
}

// By hand: the year amount cost / life in whole units, pro rata by month in
// the first year, the rest less the memo value of 1 in the last.
Currency HandRun(HWND window)
{
    namespace k = ids::KtrWin;
    Currency total;
    ForEachAsset(window, [&](tagWUXRECORD* asset) {
        tagKDATE acquired{};
        GetFieldValue(asset, k::AnlDate, &acquired);
        const Currency cost = qvx::MoneyField(asset, k::AnlKosten);
        const int life = qvx::LongField(asset, k::AnlDauer);
        const unsigned last = PeriodeGetJahr(static_cast<PERIODE>(qvx::LongField(asset, k::AnlPerFertig)));
        Currency year = cost / life;
        year.Round(0, 0);
        Currency remaining = cost;
        for (unsigned y = acquired.year; y <= kRunYear && y <= last; ++y) {
            Currency amount = year;
            if (y == acquired.year) {
                amount = year / 12 * (13 - acquired.month);
                amount.Round(0, 0);
            }
            if (y == last || remaining < amount + Currency(1)) amount = remaining - Currency(1);
            remaining -= amount;
            if (y == kRunYear) total += amount;
        }
    });
    return total;
}

}  // namespace

int main(int argc, char** argv)
{
    const long count = AssetsPerRun();
    AssetCompany company;
    company.storeAssets(count);
    // The two sides must agree before they are timed.
    const Currency engine = EngineRun(company.handle()), hand = HandRun(company.handle());
    if (engine != hand) Fail("engine " + engine.ToStr(2, 0) + " against hand " + hand.ToStr(2, 0));

    kbench::Pair run;
    run.work = "DepreciationRun";
    run.rows = count;
    run.items = count;
    run.layer = [&](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(EngineRun(company.handle()));
    };
    run.plain = [&](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(HandRun(company.handle()));
    };
    return kbench::RunPairs(argc, argv, {run}, "depreciation engine / hand-written linear loop");
}
