/*
 * Registers both sides of each pair with Google Benchmark and turns the measured times into
 * medians per unit of work. RunPairs takes its own flag out of the arguments, registers one run
 * per side and round, and passes a reporter that collects the times. The name built by nameOf
 * links the two steps: it is given at registration and is the key under which the reporter looks
 * the times up. The other functions prepare data for the plain side, by emptying the WAL, opening
 * connections with the layer's settings or copying tables into memory. Failures these database
 * helpers detect end the process with abort instead of reaching the caller.
 */
#include "paired.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>

#include "db/connection.h"
#include "db/sql_functions.h"

namespace kbench {

namespace {

constexpr int kDefaultRounds = 3;
// The equals sign is part of the prefix, so the number starts right behind it; a flag written
// without it is not recognised here and stays in the arguments.
constexpr const char* kRepetitionsFlag = "--benchmark_repetitions=";

// Takes --benchmark_repetitions=N out of the arguments; N, or the default.
int takeRounds(int& argc, char** argv)
{
    int rounds = kDefaultRounds;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        // The program name at index 0 is always kept. If the flag is given twice the last one
        // wins, and a value that is no number reads as 0 and is raised to one round.
        if (i > 0 && std::strncmp(argv[i], kRepetitionsFlag, std::strlen(kRepetitionsFlag)) == 0)
            rounds = std::max(1, std::atoi(argv[i] + std::strlen(kRepetitionsFlag)));
        else
            argv[kept++] = argv[i];
    }
    // The kept arguments were moved forward in place: program, repetitions flag, filter becomes
    // program, filter with a count of 2. Left in, the flag would make the library repeat every
    // registered round as well.
    argc = kept;
    return rounds;
}

// For example "Find/10000/layer". Two pairs with the same work and rows would share a name, and
// their times would be mixed.
std::string nameOf(const Pair& p, bool layer)
{
    return p.work + "/" + std::to_string(p.rows) + (layer ? "/layer" : "/plain");
}

// Google Benchmark's table, then the medians of every pair. Only the runs
// themselves count: aggregates (mean, median, spread) that the library adds
// for repetitions are left out.
class PairReporter : public benchmark::ConsoleReporter {
public:
    // The pairs are held by reference, so the caller's vector must outlive the reporter.
    PairReporter(const std::vector<Pair>& pairs, std::string sides) : pairs_(pairs), sides_(std::move(sides)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // A run without iterations would also lead to a division by zero below.
            if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations == 0) continue;
            // The accumulated time covers all iterations of the run, in seconds. The function name
            // is the registered name without the suffixes, such as the iteration count, that the
            // library adds for display.
            seconds_[r.run_name.function_name].push_back(r.real_accumulated_time / static_cast<double>(r.iterations));
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nMedians per unit of work, %s:\n", sides_.c_str());
        std::printf("  %-12s %9s %6s %14s %14s %8s\n", "work", "rows", "runs", "layer us", "plain us", "ratio");
        std::map<const Pair*, double> layerPerUnit;
        for (const Pair& p : pairs_) {
            // A side that never ran, for instance because a filter excluded it, gets an empty list
            // here and the pair is left out of the table.
            const auto& l = seconds_[nameOf(p, true)];
            const auto& q = seconds_[nameOf(p, false)];
            if (l.empty() || q.empty()) continue;
            // Seconds per iteration become microseconds per unit: 0.5 s for 100,000 items gives 5
            // us.
            const double layer = Median(l) * 1e6 / static_cast<double>(p.items);
            const double plain = Median(q) * 1e6 / static_cast<double>(p.items);
            layerPerUnit[&p] = layer;
            // The runs column shows the smaller count of the two sides, and a ratio above 1 means
            // that the layer took longer.
            std::printf("  %-12s %9ld %6zu %14.3f %14.3f %7.2fx\n", p.work.c_str(), p.rows,
                        std::min(l.size(), q.size()), layer, plain, plain > 0 ? layer / plain : 0.0);
        }
        printGrowth(layerPerUnit);
    }

private:
    // Work measured at more than one size: the layer's time per unit at each
    // larger size against that at the smallest, which shows whether the cost
    // grows with the table. (Keys are addresses in the pairs' vector, so the
    // map runs in the pairs' order.)
    static void printGrowth(const std::map<const Pair*, double>& layerPerUnit)
    {
        std::map<std::string, const Pair*> smallest;
        for (const auto& [p, layer] : layerPerUnit) {
            // A work name seen for the first time yields a null pointer, which the next line
            // replaces with the current pair.
            const Pair*& s = smallest[p->work];
            if (!s || p->rows < s->rows) s = p;
        }
        for (const auto& [p, layer] : layerPerUnit) {
            const Pair* s = smallest[p->work];
            const double base = layerPerUnit.at(s);
            // With 2 us at 1,000 rows and 3 us at 100,000 rows this prints 1.50x; work measured at
            // a single size prints nothing.
            if (p != s && base > 0)
                std::printf("  %s, layer: time per unit at %ld rows / at %ld rows: %.2fx\n", p->work.c_str(), p->rows,
                            s->rows, layer / base);
        }
    }

    const std::vector<Pair>& pairs_;
    std::string sides_;
    // Seconds per iteration, one entry for each counted run, keyed by nameOf.
    std::map<std::string, std::vector<double>> seconds_;
};

void registerSide(const Pair& p, bool layer)
{
    const auto& fn = layer ? p.layer : p.plain;
    // The function is copied into the lambda because the benchmark runs only after registerSide
    // has returned. The fixed iteration count stops the library from choosing its own.
    benchmark::RegisterBenchmark(nameOf(p, layer).c_str(), [fn](benchmark::State& s) { fn(s); })
        ->Iterations(p.iterations)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int RunPairs(int argc, char** argv, const std::vector<Pair>& pairs, const std::string& sides)
{
    // Must come before Initialize, which would otherwise take the repetitions flag for itself.
    const int rounds = takeRounds(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (int round = 0; round < rounds; ++round) {
        for (const Pair& p : pairs) {
            // Three rounds of one pair run as layer, plain, then plain, layer, then layer, plain.
            const bool layerFirst = round % 2 == 0;
            registerSide(p, layerFirst);
            registerSide(p, !layerFirst);
        }
    }
    PairReporter reporter(pairs, sides);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

ProcessorTime ProcessorTimeNow(int who)
{
    // Starts at zero, so a failed getrusage yields zero times. The figures are running totals; the
    // cost of a piece of work is the difference of two calls.
    rusage usage{};
    getrusage(who, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
}

// Takes the values by copy because it sorts them; the caller's order stays as it was.
double Median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    // 4, 1, 3 gives 3, and 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void CheckpointTruncate(sqlite3* db)
{
    // The timeout stays set on the caller's connection after the return.
    sqlite3_busy_timeout(db, 5000);
    // A connection that has not read the file yet does not know it is in WAL
    // mode.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
    int log = -1, done = -1, rc = SQLITE_OK;
    // The busy timeout does not cover another connection's copy under way
    // (the layer copies the WAL of a company on a thread of its own): the
    // call fails at once, and is tried again for as long.
    for (int waited = 0; waited < 5000; ++waited) {
        rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, &log, &done);
        // A busy result with a frame count means that readers or a writer held out through the
        // busy timeout, so trying again is pointless; a count still at -1 means that another
        // checkpoint was running.
        if (rc != SQLITE_BUSY || log >= 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Done: every frame of the WAL was moved into the file.
    if (rc != SQLITE_OK || log < 0 || done != log) {
        std::fprintf(stderr, "checkpoint failed (%d of %d frames): %s\n", done, log, sqlite3_errmsg(db));
        std::abort();
    }
}

void CheckpointTruncate(const std::string& file)
{
    sqlite3* db = nullptr;
    // Without the create flag a missing file is an error here and does not become a new, empty
    // database.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) std::abort();
    CheckpointTruncate(db);
    sqlite3_close(db);
}

std::filesystem::path FreshFolder(const std::string& name)
{
    static std::map<std::string, std::filesystem::path> made;
    auto& dir = made[name];
    // An empty path marks the first use of the name; later calls return the folder with whatever
    // has been put into it since.
    if (dir.empty()) {
        dir = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    return dir;
}

std::vector<TableRows> ReadTableRows(const std::string& file, const std::vector<std::string>& names)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s\n", file.c_str());
        std::abort();
    }
    std::vector<TableRows> tables;
    for (const std::string& name : names) {
        TableRows t;
        t.name = name;
        sqlite3_stmt* s = nullptr;
        // The table and its indexes share tbl_name. Indexes that SQLite creates by itself have no
        // SQL text and are skipped.
        sqlite3_prepare_v2(db, "SELECT type, sql FROM sqlite_schema WHERE tbl_name = ? AND sql IS NOT NULL", -1, &s,
                           nullptr);
        sqlite3_bind_text(s, 1, name.c_str(), -1, SQLITE_STATIC);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            const std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            if (type == "table")
                t.create = sql;
            else
                t.indexes.push_back(sql);
        }
        sqlite3_finalize(s);
        if (t.create.empty()) {
            std::fprintf(stderr, "no table %s in %s\n", name.c_str(), file.c_str());
            std::abort();
        }
        // A table name cannot be a bound parameter, so it is put into the text as a quoted
        // identifier.
        sqlite3_prepare_v2(db, ("SELECT * FROM \"" + t.name + "\"").c_str(), -1, &s, nullptr);
        for (int c = 0; c < sqlite3_column_count(s); ++c) t.columns.push_back(sqlite3_column_name(s, c));
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::vector<sqlite3_value*> row;
            // A column's value is valid only until the next step, hence the duplicate.
            for (std::size_t c = 0; c < t.columns.size(); ++c)
                row.push_back(sqlite3_value_dup(sqlite3_column_value(s, static_cast<int>(c))));
            t.rows.push_back(std::move(row));
        }
        sqlite3_finalize(s);
        tables.push_back(std::move(t));
    }
    sqlite3_close(db);
    return tables;
}

void UseLayerMemory(sqlite3* db)
{
    // A negative cache_size is a size in KiB, a positive one would be a number of pages.
    const std::string sql = "PRAGMA cache_size=-" + std::to_string(qvx::db::kPageCacheKiB) +
                            "; PRAGMA mmap_size=" + std::to_string(qvx::db::kMmapBytes) +
                            "; PRAGMA wal_autocheckpoint=" + std::to_string(qvx::db::kWalCheckpointPages);
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

sqlite3* OpenPlainReadOnly(const std::string& file)
{
    // Done on a separate writable connection, since the one opened below is read-only. The caller
    // closes the connection it gets.
    CheckpointTruncate(file);
    sqlite3* db = nullptr;
    std::string error;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        !qvx::db::registerSqlFunctions(db, error)) {
        std::fprintf(stderr, "cannot open %s for plain reading: %s\n", file.c_str(), error.c_str());
        std::abort();
    }
    UseLayerMemory(db);
    return db;
}

Pair pairOf(const char* work, long rows, long items, Work layer, Work plain)
{
    Pair p;
    p.work = work;
    p.rows = rows;
    p.items = items;
    // The lambdas hold the function pointer and row count by value, as they are called long after
    // pairOf has returned.
    p.layer = [layer, rows](benchmark::State& s) { layer(s, rows); };
    p.plain = [plain, rows](benchmark::State& s) { plain(s, rows); };
    return p;
}

}  // namespace kbench
