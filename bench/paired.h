#pragma once
// The same work done two ways (through our layer and through plain SQLite),
// run in alternating repetitions so that both sides see the same machine
// state, and reported as a table of medians with the ratio of the two.
//
// RunPairs takes --benchmark_repetitions=N (default 3) for itself: each
// pair then runs N rounds, and within a round the two sides run one right
// after the other (the first side alternates from round to round). Other
// flags pass to Google Benchmark; benchmarks registered with BENCHMARK()
// run before the pairs.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_value;

namespace kbench {

struct Pair {
    std::string work;  // what is measured ("Find")
    long rows = 0;     // rows of the table it runs on
    long items = 1;    // units of work (rows, queries) per iteration
    int iterations = 1;
    std::function<void(benchmark::State&)> layer, plain;
};

// A pair whose sides are functions of the state and the table's rows.
using Work = void (*)(benchmark::State&, long rows);
Pair pairOf(const char* work, long rows, long items, Work layer, Work plain);

// Runs the pairs as said above and prints, after Google Benchmark's own
// table, the medians per unit of work and layer / plain; `sides` names the
// two sides in that table ("layer / plain SQLite"). Returns the exit code.
int RunPairs(int argc, char** argv, const std::vector<Pair>& pairs, const std::string& sides);

// Processor time used so far, seconds.
struct ProcessorTime {
    double user = 0, system = 0;
};
// Of this program (RUSAGE_SELF) or of its ended children (RUSAGE_CHILDREN).
ProcessorTime ProcessorTimeNow(int who = RUSAGE_SELF);

// The median of the values (of an even count, the mean of the middle two).
double Median(std::vector<double> v);

// Moves every committed change from the WAL into the database file and
// empties the WAL, so that reads after a load find the rows in the file.
// Aborts when the WAL could not be emptied.
void CheckpointTruncate(sqlite3* db);
void CheckpointTruncate(const std::string& file);

// The folder `name` in the temporary folder, emptied on its first use in
// the process.
std::filesystem::path FreshFolder(const std::string& name);

// A table of a database file as the layer left it: its schema and a copy of
// every row (the values live until the process ends).
struct TableRows {
    std::string name, create;
    std::vector<std::string> indexes;
    std::vector<std::string> columns;
    std::vector<std::vector<sqlite3_value*>> rows;
};
// The tables of the file, in the order named; aborts when one is missing.
std::vector<TableRows> ReadTableRows(const std::string& file, const std::vector<std::string>& names);

// Gives a plain SQLite connection the page cache, memory map and WAL
// checkpoint interval that the layer's connections use.
void UseLayerMemory(sqlite3* db);

// A layer's company file for plain reading: its WAL emptied into the file,
// opened read-only with the layer's memory and SQL functions (the text
// collation). Aborts when it cannot be opened.
sqlite3* OpenPlainReadOnly(const std::string& file);

}  // namespace kbench
