/*
 * Fills the *Posten table through the database layer and runs the timed finds, index steps and
 * balance queries on it. Row contents follow from the row index alone, so keys and accounts can be
 * computed instead of read back. A Layer must be constructed first, since the work uses its window
 * and record. A failed database call on the way aborts the program rather than yielding a false
 * time.
 */
#include "posten.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>

#include "db/db.h"
#include "res/dictionary.h"
#include "res/source.h"
#include "win/module.h"
#include "win/window.h"
#include "wux/wux.h"

namespace kbench {

namespace {

constexpr std::string_view kDictionary = R"(
dictionary part=9 {
    table *Posten 150 {
        field PosNr long key=0 keyflags=2
        field PosKonto text[9]
        field PosJahr long
        field PosBetrag currency
        field PosDatum date
        field PosText text[41]
        field PosMenge double
        field PosFlag yesno
        index PosKontoJahrNr key=1 PosKonto:1 PosJahr:1 PosNr:1
    }
}
)";

HINSTANCE module()
{
    // The static initializer runs once, so every Layer shares one registered module and its
    // dictionary.
    static HINSTANCE lib = [] {
        HINSTANCE l = ModuleRegister("DbBench");
        qvx::Diagnostics d;
        qvx::SourceSet set;
        set.blocks = qvx::ParseResourceSource(kDictionary, "DbBench", d);
        for (auto& r : qvx::dict::CompileDictionaries(set, d)) ModuleAddResource(l, r.type, r.name, std::move(r.data));
        return l;
    }();
    return lib;
}

}  // namespace

// Row i = 1000 gets number 1001, account D00003 (1000 % 997), year 2000 and the date 21 May 2000.
// Days stop at 28, so each date exists in every month.
Values valuesOf(int i)
{
    Values v{};
    v.nr = i + 1;
    v.jahr = 2000 + i % 25;
    std::snprintf(v.konto, sizeof v.konto, "D%05d", i % 997);
    std::snprintf(v.text, sizeof v.text, "Posten Nummer %d", i);
    // Widened before multiplying: as a 32-bit int the product would overflow from i = 173956.
    v.betrag.int64 = static_cast<std::int64_t>(i) * 12345;
    v.datum = {static_cast<BYTE>(1 + i % 28), static_cast<BYTE>(1 + i % 12), static_cast<WORD>(2000 + i % 25)};
    v.menge = i * 0.5;
    v.flag = i % 2;
    return v;
}

// Must form accounts exactly as valuesOf does, or the balance queries match no rows.
std::string kontoOf(int n)
{
    char konto[9];
    std::snprintf(konto, sizeof konto, "D%05d", n % 997);
    return konto;
}

Layer::Layer(const std::string& file, const std::string& dataFolder, long rows) : company(file)
{
    host.data_folder = dataFolder;
    win = CreateWindowHandle(nullptr);
    SetWindowHost(win, &host);
    if (!dbInit(win) || !dbOpenMandant(win, company.c_str())) std::abort();
    rec = dbCreateOpenRecord(win, module(), "*Posten", 1);
    if (!rec) std::abort();
    storeRange(0, rows);
}

void Layer::storeRange(long first, long count)
{
    dbBeginTrans(win);
    for (long i = first; i < first + count; ++i) {
        Values v = valuesOf(static_cast<int>(i));
        SetFieldValue(rec, PosNr, &v.nr);
        SetFieldValue(rec, PosKonto, v.konto);
        SetFieldValue(rec, PosJahr, &v.jahr);
        SetFieldValue(rec, PosBetrag, &v.betrag);
        SetFieldValue(rec, PosDatum, &v.datum);
        SetFieldValue(rec, PosText, v.text);
        SetFieldValue(rec, PosMenge, &v.menge);
        SetFieldValue(rec, PosFlag, &v.flag);
        if (!dbStore(rec, 0)) std::abort();
    }
    if (!dbEndTrans(win, 0)) std::abort();
}

// Row i carries PosNr i + 1, so this removes exactly what storeRange(rows, ...) added.
void Layer::cutTo(long rows)
{
    if (!dbCommandSQL(win, "DELETE FROM Posten WHERE PosNr > ?", {qvx::SqlValue(static_cast<std::int64_t>(rows))}))
        std::abort();
}

// Shuffles 1..rows with a fixed seed and keeps at most kWork, so keys never repeat and a smaller
// table yields fewer.
std::vector<int> randomKeys(long rows)
{
    std::vector<int> order(static_cast<std::size_t>(rows));
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), std::mt19937(42));
    order.resize(std::min<std::size_t>(order.size(), kWork));
    return order;
}

void layerFind(benchmark::State& state, Layer& layer, const std::vector<int>& keys)
{
    for (auto _ : state) {
        for (int nr : keys) {
            LONG n = nr;
            SetFieldValue(layer.rec, PosNr, &n);
            if (!dbFind(layer.rec, PosNr)) std::abort();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(keys.size()));
}

void layerStep(benchmark::State& state, Layer& layer)
{
    for (auto _ : state) {
        // Starts at 1 because dbGetFirst already delivers a row; a table under kWork rows aborts
        // below.
        int n = 1;
        for (BOOL ok = dbGetFirst(layer.rec, KeyKontoJahrNr); ok && n < kWork; ok = dbGetNext(layer.rec, KeyKontoJahrNr))
            ++n;
        if (n != kWork) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * kWork);
}

void layerBalance(benchmark::State& state, Layer& layer)
{
    long sum = 0;
    for (auto _ : state) {
        // Queries 998 to 1000 return to accounts D00001 to D00003.
        for (int q = 1; q <= kQueries; ++q)
            sum += dbGetNumberFromSQL(layer.win, kBalanceSql, {qvx::SqlValue(kontoOf(q))});
    }
    if (sum <= 0) state.SkipWithError("no balance");
    state.SetItemsProcessed(state.iterations() * kQueries);
}

}  // namespace kbench
