// Invoices posted through the ledger's flat posting interface (header, a
// receivable line, a revenue line with its automatic tax line, the open
// item, its movement and the balances) against plain SQLite inserts of the
// very rows the engine wrote, into the same tables with the same indexes.
//
// The company is that of ledger_company.h; the invoices are posted in
// batches of 1,000 per posting handle, and the plain side commits as often.
//
// After the pairs: the time per posting of the peer benchmark's
// transactions (invoices with every other one paid, peer_postings.h) at
// 10,000 and 100,000 invoices, and at 1,000,000 with KONTORA_BENCH_MILLION=1,
// each size posted into a fresh company, and the ratio of each size's time
// per posting to that at 10,000.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/sql_functions.h"
#include "ledger_company.h"
#include "paired.h"
#include "peer_postings.h"

namespace {

using namespace kbench;

const char* const kLedgerTables[] = {"bBuchung", "bBuchSub", "bOpoMain", "bOpoSub", "bSalden"};

using Table = TableRows;

void Exec(sqlite3* db, const std::string& sql)
{
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql + ": " + sqlite3_errmsg(db));
}

// The schema and every row of the ledger tables as the engine left them.
std::vector<Table> ReadLedgerRows(const std::string& file)
{
    return ReadTableRows(file, std::vector<std::string>(std::begin(kLedgerTables), std::end(kLedgerTables)));
}

// Inserts the rows into empty tables of a fresh file, committing after
// every batch of invoices' rows.
void InsertPlain(const std::vector<Table>& tables, const std::string& file, long invoices)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Fail("open " + file);
    // The tables' text collation, as the layer's connections have it.
    std::string error;
    if (!qvx::db::registerSqlFunctions(db, error)) Fail(error);
    Exec(db, "PRAGMA journal_mode=WAL");
    kbench::UseLayerMemory(db);
    for (const Table& t : tables) {
        Exec(db, t.create);
        for (const std::string& index : t.indexes) Exec(db, index);
    }
    // Every table's rows spread evenly over the batches.
    const long batches = (invoices + kBatch - 1) / kBatch;
    std::vector<sqlite3_stmt*> inserts;
    for (const Table& t : tables) {
        std::string sql = "INSERT INTO \"" + t.name + "\" VALUES (";
        for (int c = 0; c < int(t.columns.size()); ++c) sql += c ? ",?" : "?";
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, (sql + ")").c_str(), -1, &s, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
        inserts.push_back(s);
    }
    for (long b = 0; b < batches; ++b) {
        Exec(db, "BEGIN");
        for (std::size_t i = 0; i < tables.size(); ++i) {
            const auto& rows = tables[i].rows;
            const std::size_t from = rows.size() * b / batches, to = rows.size() * (b + 1) / batches;
            for (std::size_t r = from; r < to; ++r) {
                for (int c = 0; c < int(tables[i].columns.size()); ++c)
                    sqlite3_bind_value(inserts[i], c + 1, rows[r][c]);
                if (sqlite3_step(inserts[i]) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
                sqlite3_reset(inserts[i]);
            }
        }
        Exec(db, "COMMIT");
    }
    for (sqlite3_stmt* s : inserts) sqlite3_finalize(s);
    sqlite3_close(db);
}

// The rows the engine writes for `invoices` invoices, posted into a fresh
// company.
std::vector<Table> EngineRows(std::unique_ptr<LedgerBenchCompany>& company, long invoices)
{
    company.reset();
    company = std::make_unique<LedgerBenchCompany>();
    PostInvoices(company->handle(), 1, invoices);
    return ReadLedgerRows(company->file());
}

// Both sides start every run from the same state, the layer posting into a
// fresh company and the plain side inserting into a fresh file, and end it
// with the rows in the database file. A run of few invoices is repeated
// `iterations` times, so that it lasts long enough to be timed.
kbench::Pair InvoicePair(std::unique_ptr<LedgerBenchCompany>& company, long invoices, int iterations)
{
    auto rows = std::make_shared<const std::vector<Table>>(EngineRows(company, invoices));
    const std::string plainFile =
        (kbench::FreshFolder("ledger_bench") / ("plain-" + std::to_string(invoices) + ".db")).string();
    kbench::Pair pair;
    pair.work = "Invoice";
    pair.rows = invoices;
    pair.items = invoices;
    pair.iterations = iterations;
    pair.layer = [&company, invoices](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            company.reset();
            company = std::make_unique<LedgerBenchCompany>();
            state.ResumeTiming();
            PostInvoices(company->handle(), 1, invoices);
            // The plain side's close moves its WAL into the file; so does
            // this, and both runs end with every row in the database file.
            kbench::CheckpointTruncate(company->file());
        }
    };
    pair.plain = [rows, plainFile, invoices](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(plainFile + suffix);
            state.ResumeTiming();
            InsertPlain(*rows, plainFile, invoices);
        }
    };
    return pair;
}

// Processor time of this program so far (in the program and in the
// system), seconds.
double ProcessorSeconds()
{
    const ProcessorTime t = ProcessorTimeNow();
    return t.user + t.system;
}

struct GrowthSize {
    long invoices = 0;
    int runs = 0;
    std::vector<double> wall, processor;  // microseconds per posting
};

// Posts the peer transactions of each size into a fresh company (made
// outside the timing), the sizes in turn round after round so that a spell
// of a slower machine falls on all of them; every run ends with its rows in
// the database file, as the pairs' do.
void PostingGrowth(std::vector<GrowthSize> sizes)
{
    const int rounds = std::max_element(sizes.begin(), sizes.end(), [](auto& a, auto& b) {
                           return a.runs < b.runs;
                       })->runs;
    for (int round = 0; round < rounds; ++round)
        for (GrowthSize& size : sizes) {
            if (round >= size.runs) continue;
            PeerCompany company;
            const double postings = static_cast<double>(size.invoices + size.invoices / 2);
            const double processorStart = ProcessorSeconds();
            const auto start = std::chrono::steady_clock::now();
            PostPeerTransactions(company.handle(), size.invoices);
            kbench::CheckpointTruncate(company.file());
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            size.wall.push_back(wall * 1e6 / postings);
            size.processor.push_back((ProcessorSeconds() - processorStart) * 1e6 / postings);
        }
    std::printf("\nPosting invoices with every other one paid (peer_postings.h), medians per posting:\n");
    std::printf("  %9s %9s %6s %10s %12s %8s %14s\n", "invoices", "payments", "runs", "wall us", "processor us",
                "ratio", "processor ratio");
    const double baseWall = kbench::Median(sizes.front().wall), baseProcessor = kbench::Median(sizes.front().processor);
    for (const GrowthSize& size : sizes) {
        const double wall = kbench::Median(size.wall), processor = kbench::Median(size.processor);
        std::printf("  %9ld %9ld %6d %10.2f %12.2f %7.2fx %13.2fx\n", size.invoices, size.invoices / 2, size.runs,
                    wall, processor, wall / baseWall, processor / baseProcessor);
    }
    std::printf("  (ratio: time per posting against that at %ld invoices)\n", sizes.front().invoices);
}

bool MillionWanted()
{
    const char* text = std::getenv("KONTORA_BENCH_MILLION");
    return text && std::atoi(text) != 0;
}

}  // namespace

// Runs of 2,000 invoices beside the runs of KONTORA_BENCH_INVOICES show in
// the same run whether the time per posting grows with the company.
int main(int argc, char** argv)
{
    constexpr long kSmall = 2000;
    constexpr int kSmallIterations = 10;
    const long invoices = InvoicesPerRun();
    std::unique_ptr<LedgerBenchCompany> company;
    std::vector<kbench::Pair> pairs;
    if (invoices > kSmall) pairs.push_back(InvoicePair(company, kSmall, kSmallIterations));
    pairs.push_back(InvoicePair(company, invoices, invoices > kSmall ? 1 : kSmallIterations));
    const int status = kbench::RunPairs(argc, argv, pairs, "flat posting interface / plain SQLite inserts");
    if (status != 0) return status;
    company.reset();  // one fixture company at a time
    std::vector<GrowthSize> sizes = {{10000, 5, {}, {}}, {100000, 3, {}, {}}};
    if (MillionWanted()) sizes.push_back({1000000, 1, {}, {}});
    PostingGrowth(sizes);
    return 0;
}
