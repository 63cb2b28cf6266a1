#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "db/db.h"
#include "paired.h"
#include "res/dictionary.h"
#include "res/source.h"
#include "win/host.h"
#include "win/module.h"
#include "win/window.h"
#include "wux/wux.h"

namespace fs = std::filesystem;

namespace {

constexpr long kSizes[] = {10000, 100000, 1000000};
// Rows stored, found and stepped per run, and aggregates per run: the same
// work at every size, so that the time per row shows what the size costs.
constexpr int kWork = 10000;
constexpr int kQueries = 1000;
// The account balance: a sum over the rows of one of 997 accounts, found
// through the index that starts with the account.
constexpr const char* kBalanceSql = "SELECT Sum(PosBetrag) FROM Posten WHERE PosKonto = ?";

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

struct Values {
    LONG nr, jahr;
    char konto[9], text[41];
    tagCY betrag;
    tagKDATE datum;
    double menge;
    LONG flag;
};

Values valuesOf(int i)
{
    Values v{};
    v.nr = i + 1;
    v.jahr = 2000 + i % 25;
    std::snprintf(v.konto, sizeof v.konto, "D%05d", i % 997);
    std::snprintf(v.text, sizeof v.text, "Posten Nummer %d", i);
    v.betrag.int64 = static_cast<std::int64_t>(i) * 12345;
    v.datum = {static_cast<BYTE>(1 + i % 28), static_cast<BYTE>(1 + i % 12), static_cast<WORD>(2000 + i % 25)};
    v.menge = i * 0.5;
    v.flag = i % 2;
    return v;
}

fs::path benchFolder() { return kbench::FreshFolder("kontora_db_bench"); }

std::string kontoOf(int n)
{
    char konto[9];
    std::snprintf(konto, sizeof konto, "D%05d", n % 997);
    return konto;
}

// ------------------------------------------------------------ the layer

// One company per table size, each in a window of its own.
struct Layer {
    HeadlessHost host;
    HWND win = nullptr;
    tagWUXRECORD* rec = nullptr;
    std::string company;

    explicit Layer(long rows)
    {
        company = (benchFolder() / ("Bench" + std::to_string(rows) + ".ktr")).string();
        {
            sqlite3* db = nullptr;
            sqlite3_open(company.c_str(), &db);
            sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        host.data_folder = benchFolder().string();
        win = CreateWindowHandle(nullptr);
        SetWindowHost(win, &host);
        if (!dbInit(win) || !dbOpenMandant(win, company.c_str())) std::abort();
        rec = dbCreateOpenRecord(win, module(), "*Posten", 1);
        if (!rec) std::abort();
        storeRange(0, rows);
        kbench::CheckpointTruncate(company);
    }

    static HINSTANCE module()
    {
        static HINSTANCE lib = [] {
            HINSTANCE l = ModuleRegister("DbBench");
            qvx::Diagnostics d;
            qvx::SourceSet set;
            set.blocks = qvx::ParseResourceSource(kDictionary, "DbBench", d);
            for (auto& r : qvx::dict::CompileDictionaries(set, d))
                ModuleAddResource(l, r.type, r.name, std::move(r.data));
            return l;
        }();
        return lib;
    }

    // Stores the rows first..first+count-1 in one transaction.
    void storeRange(long first, long count)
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

    // Deletes the rows past the first `rows`.
    void cutTo(long rows)
    {
        if (!dbCommandSQL(win, "DELETE FROM Posten WHERE PosNr > ?", {qvx::SqlValue(static_cast<std::int64_t>(rows))}))
            std::abort();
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
        exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
        kbench::UseLayerMemory(db);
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
        v.nr = sqlite3_column_int(s, 1);
        std::snprintf(v.konto, sizeof v.konto, "%s", reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
        v.jahr = sqlite3_column_int(s, 3);
        v.betrag.int64 = sqlite3_column_int64(s, 4);
        v.datum.year = static_cast<WORD>(sqlite3_column_int(s, 5));
        std::snprintf(v.text, sizeof v.text, "%s", reinterpret_cast<const char*>(sqlite3_column_text(s, 6)));
        v.menge = sqlite3_column_double(s, 7);
        v.flag = sqlite3_column_int(s, 8);
    }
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
    explicit Tables(long n) : rows(n), layer(n), plain(n)
    {
        std::vector<int> order(static_cast<std::size_t>(n));
        std::iota(order.begin(), order.end(), 1);
        std::shuffle(order.begin(), order.end(), std::mt19937(42));
        order.resize(kWork);
        keys = std::move(order);
    }
    long rows;
    Layer layer;
    Plain plain;
    std::vector<int> keys;  // kWork keys in random order
};

Tables& tables(long rows)
{
    static std::map<long, std::unique_ptr<Tables>> all;
    auto& t = all[rows];
    if (!t) t = std::make_unique<Tables>(rows);
    return *t;
}

// ------------------------------------------------------------ the work

// Stores kWork new rows into the table of `rows` rows; they are deleted
// again outside the time.
template <typename Side>
void storeInto(benchmark::State& state, Side& side, long rows)
{
    for (auto _ : state) {
        side.storeRange(rows, kWork);
        state.PauseTiming();
        side.cutTo(rows);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kWork);
}

void LayerStore(benchmark::State& state, long rows) { storeInto(state, tables(rows).layer, rows); }
void PlainStore(benchmark::State& state, long rows) { storeInto(state, tables(rows).plain, rows); }

void LayerFind(benchmark::State& state, long rows)
{
    Tables& t = tables(rows);
    tagWUXRECORD* rec = t.layer.rec;
    for (auto _ : state) {
        for (int nr : t.keys) {
            LONG n = nr;
            SetFieldValue(rec, PosNr, &n);
            if (!dbFind(rec, PosNr)) std::abort();
        }
    }
    state.SetItemsProcessed(state.iterations() * kWork);
}

void PlainFind(benchmark::State& state, long rows)
{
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

// Steps kWork rows from the start of the account index.
void LayerStep(benchmark::State& state, long rows)
{
    tagWUXRECORD* rec = tables(rows).layer.rec;
    for (auto _ : state) {
        int n = 1;
        for (BOOL ok = dbGetFirst(rec, KeyKontoJahrNr); ok && n < kWork; ok = dbGetNext(rec, KeyKontoJahrNr)) ++n;
        if (n != kWork) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * kWork);
}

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

// kQueries account balances through dbGetNumberFromSQL (translated and run
// per call) against the same SQL prepared once in plain SQLite.
void LayerBalance(benchmark::State& state, long rows)
{
    HWND win = tables(rows).layer.win;
    long sum = 0;
    for (auto _ : state) {
        for (int q = 1; q <= kQueries; ++q) sum += dbGetNumberFromSQL(win, kBalanceSql, {qvx::SqlValue(kontoOf(q))});
    }
    if (sum <= 0) state.SkipWithError("no balance");
    state.SetItemsProcessed(state.iterations() * kQueries);
}

void PlainBalance(benchmark::State& state, long rows)
{
    Tables& t = tables(rows);
    sqlite3_stmt* s = t.plain.prepare("SELECT sum(PosBetrag) FROM Posten WHERE PosKonto = ?1");
    std::int64_t sum = 0;
    for (auto _ : state) {
        for (int q = 1; q <= kQueries; ++q) {
            const std::string konto = kontoOf(q);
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

using Work = void (*)(benchmark::State&, long);

kbench::Pair pairOf(const char* work, long rows, long items, Work layer, Work plain)
{
    kbench::Pair p;
    p.work = work;
    p.rows = rows;
    p.items = items;
    p.layer = [layer, rows](benchmark::State& s) { layer(s, rows); };
    p.plain = [plain, rows](benchmark::State& s) { plain(s, rows); };
    return p;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<kbench::Pair> pairs;
    for (long rows : kSizes) {
        pairs.push_back(pairOf("Store", rows, kWork, LayerStore, PlainStore));
        pairs.push_back(pairOf("Find", rows, kWork, LayerFind, PlainFind));
        pairs.push_back(pairOf("Step", rows, kWork, LayerStep, PlainStep));
        pairs.push_back(pairOf("JetBalance", rows, kQueries, LayerBalance, PlainBalance));
    }
    return kbench::RunPairs(argc, argv, pairs, "layer / plain SQLite (us per row; JetBalance: per query)");
}
