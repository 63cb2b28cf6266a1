/*
 * Times storing, finding by number, stepping in index order and summing balances, each through the
 * database layer and through plain SQLite, on tables of three sizes. The main function pairs the
 * two sides of each work for every size and leaves the running to RunPairs. The work functions
 * fetch the tables of their size from one shared set, so the first one to ask for a size pays for
 * loading it. Since later work reads the same tables, rows added by a store have to be removed
 * again. Errors on the plain side mostly abort the program, so that no time is reported for work
 * that was not done.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/db.h"
#include "paired.h"
#include "posten.h"
#include "wux/wux.h"

namespace fs = std::filesystem;

namespace {

using namespace kbench;

constexpr long kSizes[] = {10000, 100000, 1000000};

fs::path benchFolder() { return kbench::FreshFolder("kontora_db_bench"); }

// A company file per table size, in the write-ahead mode the layer keeps,
// checkpointed after the load.
struct FileLayer : Layer {
    explicit FileLayer(long rows) : Layer(prepared(rows), benchFolder().string(), rows)
    {
        kbench::CheckpointTruncate(company);
    }
    // Static because it runs as an argument to the base constructor, before the object exists. The
    // file is thus in place before the layer opens it.
    static std::string prepared(long rows)
    {
        const std::string file = (benchFolder() / ("Bench" + std::to_string(rows) + ".ktr")).string();
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // SQLite records the write-ahead mode in the file itself, so it outlasts this short
        // connection.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return file;
    }
};

// ------------------------------------------------------------ plain SQLite

struct Plain {
    sqlite3* db = nullptr;
    const char* columns = "PosNr, PosKonto, PosJahr, PosBetrag, PosDatum, PosText, PosMenge, PosFlag";

    explicit Plain(long rows)
    {
        const std::string file = (benchFolder() / ("Plain" + std::to_string(rows) + ".db")).string();
        sqlite3_open(file.c_str(), &db);
        // Unlike the journal mode, synchronous holds for this connection only. FULL makes every
        // commit wait for the log to reach the disk.
        exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
        kbench::UseLayerMemory(db);
        // The unique index serves the find by number. The second one has the order PlainStep asks
        // for, so its rows come without a sort, and its leading PosKonto serves the balance query.
        exec("CREATE TABLE Posten(PosNr INTEGER, PosKonto TEXT COLLATE NOCASE, PosJahr INTEGER, PosBetrag INTEGER, "
             "PosDatum INTEGER, PosText TEXT COLLATE NOCASE, PosMenge REAL, PosFlag INTEGER);"
             "CREATE UNIQUE INDEX PostenNr ON Posten(PosNr);"
             "CREATE INDEX PostenKontoJahrNr ON Posten(PosKonto, PosJahr, PosNr);");
        storeRange(0, rows);
        kbench::CheckpointTruncate(db);
    }
    void exec(const std::string& sql)
    {
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
    }
    sqlite3_stmt* prepare(const std::string& sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) std::abort();
        return s;
    }
    // Reads every column of the row, as the layer does into its record.
    static void readRow(sqlite3_stmt* s, Values& v)
    {
        // Column 0 is the rowid that the queries select in front of the list in columns, so the
        // fields start at 1.
        v.nr = sqlite3_column_int(s, 1);
        std::snprintf(v.konto, sizeof v.konto, "%s", reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
        v.jahr = sqlite3_column_int(s, 3);
        v.betrag.int64 = sqlite3_column_int64(s, 4);
        // The column holds a day number, which is read for the cost of reading and not turned back
        // into a date; year receives just its low 16 bits.
        v.datum.year = static_cast<WORD>(sqlite3_column_int(s, 5));
        std::snprintf(v.text, sizeof v.text, "%s", reinterpret_cast<const char*>(sqlite3_column_text(s, 6)));
        v.menge = sqlite3_column_double(s, 7);
        v.flag = sqlite3_column_int(s, 8);
    }
    // Stores the rows made from first up to, but not including, first + count in one transaction,
    // so the wait for the disk falls on a single commit. A number still in the table violates the
    // unique index and aborts, so a range must be cut away before it is stored again.
    void storeRange(long first, long count)
    {
        sqlite3_stmt* s = prepare(std::string("INSERT INTO Posten (") + columns + ") VALUES (?,?,?,?,?,?,?,?)");
        exec("BEGIN");
        for (long i = first; i < first + count; ++i) {
            Values v = valuesOf(static_cast<int>(i));
            sqlite3_bind_int(s, 1, v.nr);
            sqlite3_bind_text(s, 2, v.konto, -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(s, 3, v.jahr);
            sqlite3_bind_int64(s, 4, v.betrag.int64);
            sqlite3_bind_int64(s, 5, DateToJulian(&v.datum));
            sqlite3_bind_text(s, 6, v.text, -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(s, 7, v.menge);
            sqlite3_bind_int(s, 8, v.flag);
            if (sqlite3_step(s) != SQLITE_DONE) std::abort();
            sqlite3_reset(s);
        }
        exec("COMMIT");
        sqlite3_finalize(s);
    }
    void cutTo(long rows) { exec("DELETE FROM Posten WHERE PosNr > " + std::to_string(rows)); }
};

// Both tables of one size with the keys the finds look up, built on first
// use and kept for the whole run.
struct Tables {
    explicit Tables(long n) : rows(n), layer(n), plain(n), keys(randomKeys(n)) {}
    long rows;
    FileLayer layer;
    Plain plain;
    std::vector<int> keys;  // kWork keys in random order
};

Tables& tables(long rows) { return tablesOfSize<Tables>(rows); }

// ------------------------------------------------------------ the work

void PlainFind(benchmark::State& state, long rows)
{
    // The tables are fetched and the statement is prepared ahead of the loop, which keeps loading
    // and preparing out of the measured time.
    Tables& t = tables(rows);
    sqlite3_stmt* s = t.plain.prepare(std::string("SELECT rowid, ") + t.plain.columns +
                                      " FROM Posten WHERE PosNr = ?1 ORDER BY PosNr, rowid LIMIT 1");
    Values v{};
    for (auto _ : state) {
        for (int nr : t.keys) {
            sqlite3_bind_int(s, 1, nr);
            if (sqlite3_step(s) != SQLITE_ROW) std::abort();
            Plain::readRow(s, v);
            sqlite3_reset(s);
        }
    }
    benchmark::DoNotOptimize(v);
    sqlite3_finalize(s);
    state.SetItemsProcessed(state.iterations() * kWork);
}

void LayerStep(benchmark::State& state, long rows) { layerStep(state, tables(rows).layer); }

// The reset sends every pass back to the start of the index, so the same first kWork rows are read
// each time. The count is tested before the step, so no row beyond them is fetched; a table with
// fewer rows aborts.
void PlainStep(benchmark::State& state, long rows)
{
    Tables& t = tables(rows);
    sqlite3_stmt* s = t.plain.prepare(std::string("SELECT rowid, ") + t.plain.columns +
                                      " FROM Posten ORDER BY PosKonto, PosJahr, PosNr, rowid");
    Values v{};
    for (auto _ : state) {
        int n = 0;
        while (n < kWork && sqlite3_step(s) == SQLITE_ROW) {
            Plain::readRow(s, v);
            ++n;
        }
        sqlite3_reset(s);
        if (n != kWork) std::abort();
    }
    benchmark::DoNotOptimize(v);
    sqlite3_finalize(s);
    state.SetItemsProcessed(state.iterations() * kWork);
}

// Balances through the layer against the same SQL prepared once in plain SQLite.
void LayerBalance(benchmark::State& state, long rows) { layerBalance(state, tables(rows).layer); }

// An aggregate without GROUP BY returns one row even for an account without postings, with a NULL
// that reads as 0. A missing row is therefore an error, and whether anything was found at all is
// judged by the total at the end.
void PlainBalance(benchmark::State& state, long rows)
{
    Tables& t = tables(rows);
    sqlite3_stmt* s = t.plain.prepare("SELECT sum(PosBetrag) FROM Posten WHERE PosKonto = ?1");
    std::int64_t sum = 0;
    for (auto _ : state) {
        for (int q = 1; q <= kQueries; ++q) {
            const std::string konto = kontoOf(q);
            // The binding outlives konto, which ends with each pass of the inner loop, so SQLite
            // is told to take its own copy.
            sqlite3_bind_text(s, 1, konto.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(s) != SQLITE_ROW) std::abort();
            sum += sqlite3_column_int64(s, 0);
            sqlite3_reset(s);
        }
    }
    sqlite3_finalize(s);
    if (sum <= 0) state.SkipWithError("no balance");
    state.SetItemsProcessed(state.iterations() * kQueries);
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<kbench::Pair> pairs;
    for (long rows : kSizes) {
        pairs.push_back(pairOf("Store", rows, kWork, LayerStoreOf<Tables>, PlainStoreOf<Tables>));
        pairs.push_back(pairOf("Find", rows, kWork, LayerFindOf<Tables>, PlainFind));
        pairs.push_back(pairOf("Step", rows, kWork, LayerStep, PlainStep));
        // A balance query sums many rows but counts as one item, hence kQueries here where the
        // other pairs give kWork.
        pairs.push_back(pairOf("JetBalance", rows, kQueries, LayerBalance, PlainBalance));
    }
    return kbench::RunPairs(argc, argv, pairs, "layer / plain SQLite (us per row; JetBalance: per query)");
}
