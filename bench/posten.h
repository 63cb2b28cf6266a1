#pragma once
// The table of postings the database benchmarks measure, and the work done
// on it through the database layer: rows stored in one transaction, found
// by key, stepped along a second index, and account balances through a Jet
// text. The same for a company file (db_bench) and a company on a database
// server (pg_bench); each program sets the company up and measures the same
// work done without the layer beside it.
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "utils/currency.h"
#include "win/host.h"
#include "win/types.h"
#include "wux/record.h"

namespace kbench {

// Rows stored, found and stepped per run, and balances per run: the same
// work at every size, so that the time per row shows what the size costs.
inline constexpr int kWork = 10000;
inline constexpr int kQueries = 1000;
// The account balance: a sum over the rows of one of 997 accounts, found
// through the index that starts with the account.
inline constexpr const char* kBalanceSql = "SELECT Sum(PosBetrag) FROM Posten WHERE PosKonto = ?";

enum : WORD {
    PosNr = 19200,
    PosKonto,
    PosJahr,
    PosBetrag,
    PosDatum,
    PosText,
    PosMenge,
    PosFlag,
    KeyKontoJahrNr = 0x8400,
};

// The values of row i (0-based).
struct Values {
    LONG nr, jahr;
    char konto[9], text[41];
    tagCY betrag;
    tagKDATE datum;
    double menge;
    LONG flag;
};
Values valuesOf(int i);
// The account of balance query n.
std::string kontoOf(int n);

// A company (a file, or a file naming a server database) open in a window
// of its own with the record of *Posten on it, filled with `rows` rows.
struct Layer {
    HeadlessHost host;
    HWND win = nullptr;
    tagWUXRECORD* rec = nullptr;
    std::string company;

    Layer(const std::string& company, const std::string& dataFolder, long rows);
    // Stores the rows first..first+count-1 in one transaction.
    void storeRange(long first, long count);
    // Deletes the rows past the first `rows`.
    void cutTo(long rows);
};

// The tables of one size a program compares on, built on their first use
// and kept for the whole run.
template <typename Tables>
Tables& tablesOfSize(long rows)
{
    static std::map<long, std::unique_ptr<Tables>> all;
    auto& t = all[rows];
    if (!t) t = std::make_unique<Tables>(rows);
    return *t;
}

// kWork random keys of a table of `rows` rows (the same for every run).
std::vector<int> randomKeys(long rows);

// The work through the layer; plain sides do the same without it. Storing
// takes the rows out again outside the time, and then runs `settle` if given.
template <typename Side>
void storeInto(benchmark::State& state, Side& side, long rows, const std::function<void()>& settle = {})
{
    for (auto _ : state) {
        side.storeRange(rows, kWork);
        state.PauseTiming();
        side.cutTo(rows);
        if (settle) settle();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kWork);
}
void layerFind(benchmark::State& state, Layer& layer, const std::vector<int>& keys);

// Storing through the layer and without it, and finding through the layer,
// on a program's tables of one size (members layer, plain and keys).
template <typename Tables>
void LayerStoreOf(benchmark::State& state, long rows)
{
    storeInto(state, tablesOfSize<Tables>(rows).layer, rows);
}
template <typename Tables>
void PlainStoreOf(benchmark::State& state, long rows)
{
    storeInto(state, tablesOfSize<Tables>(rows).plain, rows);
}
template <typename Tables>
void LayerFindOf(benchmark::State& state, long rows)
{
    Tables& t = tablesOfSize<Tables>(rows);
    layerFind(state, t.layer, t.keys);
}
// Steps kWork rows from the start of the account index.
void layerStep(benchmark::State& state, Layer& layer);
// kQueries account balances through dbGetNumberFromSQL (translated and run
// per call).
void layerBalance(benchmark::State& state, Layer& layer);

}  // namespace kbench
