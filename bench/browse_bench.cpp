// Browse lists: over 100,000 rows opening a list and going to its last row
// and paging back, each with the rows the list read from the database
// (counter "rows"); over 10,000, 100,000 and 1,000,000 rows searching a key,
// against one page of 20 rows read by key in plain SQLite.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "br/br.h"
#include "br/br_driver.h"
#include "db/db.h"
#include "paired.h"
#include "res/source.h"
#include "win/host.h"
#include "win/module.h"
#include "win/window.h"
#include "wux/wux.h"

namespace fs = std::filesystem;

namespace {

constexpr long kSizes[] = {10000, 100000, 1000000};
// The list of the open-and-page benchmarks.
constexpr long kListRows = 100000;
// Searches per run, and the rows of the page the plain side reads.
constexpr int kSearches = 20;
constexpr int kPageRows = 20;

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

HINSTANCE module()
{
    static HINSTANCE lib = [] {
        HINSTANCE l = ModuleRegister("BrowseBench");
        qvx::Diagnostics d;
        qvx::SourceSet set;
        set.blocks = qvx::ParseResourceSource(kSources, "BrowseBench", d);
        for (auto& r : qvx::CompileResources(set, d)) ModuleAddResource(l, r.type, r.name, std::move(r.data));
        if (!d.ok()) std::abort();
        return l;
    }();
    return lib;
}

// A company of `rows` rows of *Posten (numbers 1..rows) in a window of its
// own, the WAL emptied after the load.
struct World {
    explicit World(long rows)
    {
        const fs::path dir = kbench::FreshFolder("kontora_browse_bench");
        company = (dir / ("Bench" + std::to_string(rows) + ".ktr")).string();
        fs::remove(company);
        std::ofstream(company).close();
        host.data_folder = dir.string();
        win = CreateWindowHandle(nullptr);
        SetWindowHost(win, &host);
        lib = module();
        if (!dbInit(win) || !dbOpenMandant(win, company.c_str())) std::abort();
        tagWUXRECORD* r = dbCreateOpenRecord(win, lib, "*Posten", 1);
        LONG one = 1;
        SetFieldValue(r, 19200, &one);
        SetFieldValue(r, 19201, "Posten 1");
        if (!r || !dbStore(r, 19200)) std::abort();
        dbCloseDestroyRecord(r);
        for (long have = 1; have < rows; have *= 2)
            dbCommandSQL(win, "INSERT INTO Posten (PNr, PText, PBetrag) SELECT PNr + ?, 'Posten ' & CStr(PNr + ?), PNr * 123 FROM Posten",
                         {qvx::SqlValue(have), qvx::SqlValue(have)});
        dbCommandSQL(win, "DELETE FROM Posten WHERE PNr > ?", {qvx::SqlValue(rows)});
        if (dbGetNumberFromSQL(win, "SELECT Count(*) FROM Posten") != rows) std::abort();
        kbench::CheckpointTruncate(company);
    }
    ~World()
    {
        if (plain) sqlite3_close(plain);
    }
    // A plain connection to the same file, kept open as the layer keeps its
    // own, so that both sides read with a warm page cache.
    sqlite3* plainConnection()
    {
        if (!plain) {
            if (sqlite3_open_v2(company.c_str(), &plain, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) std::abort();
            kbench::UseLayerMemory(plain);
        }
        return plain;
    }
    HeadlessHost host;
    HWND win = nullptr;
    HINSTANCE lib = nullptr;
    std::string company;
    sqlite3* plain = nullptr;
};

World& world(long rows)
{
    static std::map<long, std::unique_ptr<World>> all;
    auto& w = all[rows];
    if (!w) w = std::make_unique<World>(rows);
    return *w;
}

void BM_OpenAndGoToTheEnd(benchmark::State& state)
{
    World& w = world(kListRows);
    std::uint64_t rows = 0;
    for (auto _ : state) {
        const std::uint64_t before = qvx::dbRowsFetched();
        HBROWSER b = BrowserOpen(w.win, w.lib, "BrPosten", nullptr, BRF_SEARCH | BRF_CHOOSE, 0);
        qvx::BrowseDriver d(b);
        if (d.rowCount() != kListRows || !d.home() || !d.end()) state.SkipWithError("list not shown");
        benchmark::DoNotOptimize(d.visibleRows());
        BrowserClose(b);
        rows += qvx::dbRowsFetched() - before;
    }
    state.counters["rows"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenAndGoToTheEnd)->Unit(benchmark::kMillisecond);

void BM_PageBackFromTheEnd(benchmark::State& state)
{
    World& w = world(kListRows);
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

// The key searched in the n-th search over `rows` rows: the middle of one of
// kSearches equal slices of the list, the slices in scrambled order, so that
// every run searches all over the list.
long keyOf(int n, long rows)
{
    const long slice = (n * 7L) % kSearches;
    return slice * rows / kSearches + rows / (2 * kSearches) + 1;
}

// Starts the list at the key as typed into its search field (the headless
// run ends at once) and checks the row it stands on.
void SearchInList(benchmark::State& state, long rows)
{
    World& w = world(rows);
    HBROWSER b = BrowserOpen(w.win, w.lib, "BrPosten", nullptr, BRF_SEARCH, 0);
    if (!b) std::abort();
    // The list is shown (its rows counted) before the time: the searches
    // are measured, not opening the list.
    if (qvx::BrowseDriver(b).rowCount() != rows) std::abort();
    for (auto _ : state) {
        for (int n = 1; n <= kSearches; ++n) {
            const long key = keyOf(n, rows);
            BrowserDo(b, 0, std::to_string(key).c_str());
            LONG found = 0;
            tagWUXRECORD* r = BrowserGetRecord(b);
            if (!r || !GetFieldValue(r, 19200, &found) || found != key) state.SkipWithError("not found");
        }
    }
    BrowserClose(b);
    state.SetItemsProcessed(state.iterations() * kSearches);
}

// One page of the list read by key in plain SQLite on the same file.
void ReadPageByKey(benchmark::State& state, long rows)
{
    sqlite3* db = world(rows).plainConnection();
    sqlite3_stmt* s = nullptr;
    const std::string sql = "SELECT rowid, PNr, PText, PBetrag FROM Posten WHERE PNr >= ?1 ORDER BY PNr LIMIT " +
                            std::to_string(kPageRows);
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) std::abort();
    std::string text;
    for (auto _ : state) {
        for (int n = 1; n <= kSearches; ++n) {
            sqlite3_bind_int64(s, 1, keyOf(n, rows));
            int got = 0;
            for (; sqlite3_step(s) == SQLITE_ROW; ++got)
                text.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
            sqlite3_reset(s);
            if (got != std::min<long>(kPageRows, rows - keyOf(n, rows) + 1)) state.SkipWithError("page not read");
        }
    }
    benchmark::DoNotOptimize(text);
    sqlite3_finalize(s);
    state.SetItemsProcessed(state.iterations() * kSearches);
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<kbench::Pair> pairs;
    for (long rows : kSizes) {
        kbench::Pair p;
        p.work = "Search";
        p.rows = rows;
        p.items = kSearches;
        p.iterations = 3;
        p.layer = [rows](benchmark::State& s) { SearchInList(s, rows); };
        p.plain = [rows](benchmark::State& s) { ReadPageByKey(s, rows); };
        pairs.push_back(std::move(p));
    }
    return kbench::RunPairs(argc, argv, pairs,
                            "search in the list / page of 20 rows by key in plain SQLite (us per search)");
}
