// Browse lists over 100,000 rows: opening a list and going to its last row,
// paging back, and searching a key in the middle, each with the rows the
// list read from the database (counter "rows").
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "br/br.h"
#include "br/br_driver.h"
#include "db/db.h"
#include "res/source.h"
#include "win/host.h"
#include "win/module.h"
#include "win/window.h"
#include "wux/wux.h"

namespace fs = std::filesystem;

namespace {

constexpr long kRows = 100000;

constexpr std::string_view kSources = R"(
dictionary part=9 {
    table *Posten 150 {
        field PNr long key=0 keyflags=2 caption="Nr"
        field PText text[41] caption="Text"
        field PBetrag currency mask="$Fc" caption="Betrag"
    }
}
browse BRPOSTEN {
    title "den;Posten;Posten"
    table "*Posten" key=19200
    columns 19200 19201 19202
}
)";

struct World {
    World()
    {
        fs::path dir = fs::temp_directory_path() / "kontora_browse_bench";
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string company = (dir / "Bench.ktr").string();
        std::ofstream(company).close();
        host.data_folder = dir.string();
        win = CreateWindowHandle(nullptr);
        SetWindowHost(win, &host);
        lib = ModuleRegister("BrowseBench");
        qvx::Diagnostics d;
        qvx::SourceSet set;
        set.blocks = qvx::ParseResourceSource(kSources, "BrowseBench", d);
        for (auto& r : qvx::CompileResources(set, d)) ModuleAddResource(lib, r.type, r.name, std::move(r.data));
        if (!d.ok() || !dbInit(win) || !dbOpenMandant(win, company.c_str())) std::abort();
        tagWUXRECORD* r = dbCreateOpenRecord(win, lib, "*Posten", 1);
        LONG one = 1;
        SetFieldValue(r, 19200, &one);
        SetFieldValue(r, 19201, "Posten 1");
        if (!r || !dbStore(r, 19200)) std::abort();
        dbCloseDestroyRecord(r);
        for (long have = 1; have < kRows; have *= 2)
            dbCommandSQL(win, "INSERT INTO Posten (PNr, PText, PBetrag) SELECT PNr + ?, 'Posten ' & CStr(PNr + ?), PNr * 123 FROM Posten",
                         {qvx::SqlValue(have), qvx::SqlValue(have)});
        dbCommandSQL(win, "DELETE FROM Posten WHERE PNr > ?", {qvx::SqlValue(kRows)});
        if (dbGetNumberFromSQL(win, "SELECT Count(*) FROM Posten") != kRows) std::abort();
    }
    HeadlessHost host;
    HWND win = nullptr;
    HINSTANCE lib = nullptr;
};

World& world()
{
    static World w;
    return w;
}

void BM_OpenAndGoToTheEnd(benchmark::State& state)
{
    World& w = world();
    std::uint64_t rows = 0;
    for (auto _ : state) {
        const std::uint64_t before = qvx::dbRowsFetched();
        HBROWSER b = BrowserOpen(w.win, w.lib, "BrPosten", nullptr, BRF_SEARCH | BRF_CHOOSE, 0);
        qvx::BrowseDriver d(b);
        if (d.rowCount() != kRows || !d.home() || !d.end()) state.SkipWithError("list not shown");
        benchmark::DoNotOptimize(d.visibleRows());
        BrowserClose(b);
        rows += qvx::dbRowsFetched() - before;
    }
    state.counters["rows"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenAndGoToTheEnd)->Unit(benchmark::kMillisecond);

void BM_PageBackFromTheEnd(benchmark::State& state)
{
    World& w = world();
    HBROWSER b = BrowserOpen(w.win, w.lib, "BrPosten", nullptr, BRF_SEARCH, 0);
    qvx::BrowseDriver d(b);
    d.end();
    std::uint64_t rows = 0;
    for (auto _ : state) {
        const std::uint64_t before = qvx::dbRowsFetched();
        for (int i = 0; i < 50; ++i) d.pageUp();
        benchmark::DoNotOptimize(d.visibleRows());
        d.end();
        rows += qvx::dbRowsFetched() - before;
    }
    state.counters["rows"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
    BrowserClose(b);
}
BENCHMARK(BM_PageBackFromTheEnd)->Unit(benchmark::kMillisecond);

void BM_SearchAKeyInTheMiddle(benchmark::State& state)
{
    World& w = world();
    HBROWSER b = BrowserOpen(w.win, w.lib, "BrPosten", nullptr, BRF_SEARCH, 0);
    qvx::BrowseDriver d(b);
    long key = 1;
    for (auto _ : state) {
        key = (key * 7919) % kRows + 1;
        if (!d.search(std::to_string(key)) || d.current() != key - 1) state.SkipWithError("not found");
    }
    BrowserClose(b);
}
BENCHMARK(BM_SearchAKeyInTheMiddle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
