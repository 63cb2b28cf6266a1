// The database layer against plain SQLite: storing, finding and stepping
// 100,000 rows of one table, the same work both ways; the report ends with
// the ratio layer / plain for each kind of work.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "db/db.h"
#include "res/dictionary.h"
#include "res/source.h"
#include "win/host.h"
#include "win/module.h"
#include "win/window.h"
#include "wux/wux.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRows = 100000;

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

std::vector<int> shuffled()
{
    std::vector<int> order(kRows);
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), std::mt19937(42));
    return order;
}

// ------------------------------------------------------------ the layer

struct Layer {
    HeadlessHost host;
    HWND win = nullptr;
    tagWUXRECORD* rec = nullptr;
    std::string company;

    Layer()
    {
        fs::path dir = fs::temp_directory_path() / "kontora_db_bench";
        fs::remove_all(dir);
        fs::create_directories(dir);
        company = (dir / "Bench.ktr").string();
        {
            sqlite3* db = nullptr;
            sqlite3_open(company.c_str(), &db);
            sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        host.data_folder = dir.string();
        win = CreateWindowHandle(nullptr);
        SetWindowHost(win, &host);
        HINSTANCE lib = ModuleRegister("DbBench");
        qvx::Diagnostics d;
        qvx::SourceSet set;
        set.blocks = qvx::ParseResourceSource(kDictionary, "DbBench", d);
        for (auto& r : qvx::dict::CompileDictionaries(set, d)) ModuleAddResource(lib, r.type, r.name, std::move(r.data));
        if (!dbInit(win) || !dbOpenMandant(win, company.c_str())) std::abort();
        rec = dbCreateOpenRecord(win, lib, "*Posten", 1);
        if (!rec) std::abort();
    }

    void store(int i)
    {
        Values v = valuesOf(i);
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

    void storeAll()
    {
        dbBeginTrans(win);
        for (int i = 0; i < kRows; ++i) store(i);
        dbEndTrans(win, 0);
    }
};

Layer& layer()
{
    static Layer l;
    return l;
}

// ------------------------------------------------------------ plain SQLite

struct Plain {
    sqlite3* db = nullptr;
    const char* columns = "PosNr, PosKonto, PosJahr, PosBetrag, PosDatum, PosText, PosMenge, PosFlag";

    Plain()
    {
        std::string file = (fs::temp_directory_path() / "kontora_db_bench" / "Plain.db").string();
        fs::remove(file);
        sqlite3_open(file.c_str(), &db);
        exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
        exec("CREATE TABLE Posten(PosNr INTEGER, PosKonto TEXT COLLATE NOCASE, PosJahr INTEGER, PosBetrag INTEGER, "
             "PosDatum INTEGER, PosText TEXT COLLATE NOCASE, PosMenge REAL, PosFlag INTEGER);"
             "CREATE UNIQUE INDEX PostenNr ON Posten(PosNr);"
             "CREATE INDEX PostenKontoJahrNr ON Posten(PosKonto, PosJahr, PosNr);");
    }
    void exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3_stmt* prepare(const std::string& sql)
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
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
    void storeAll()
    {
        sqlite3_stmt* s = prepare(std::string("INSERT INTO Posten (") + columns + ") VALUES (?,?,?,?,?,?,?,?)");
        exec("BEGIN");
        for (int i = 0; i < kRows; ++i) {
            Values v = valuesOf(i);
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
};

Plain& plain()
{
    static Plain p;
    return p;
}

// ------------------------------------------------------------ the work

void LayerStore(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        dbReset(layer().rec);
        state.ResumeTiming();
        layer().storeAll();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void PlainStore(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        plain().exec("DELETE FROM Posten");
        state.ResumeTiming();
        plain().storeAll();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void LayerFind(benchmark::State& state)
{
    std::vector<int> order = shuffled();
    tagWUXRECORD* rec = layer().rec;
    for (auto _ : state) {
        for (int nr : order) {
            LONG n = nr;
            SetFieldValue(rec, PosNr, &n);
            if (!dbFind(rec, PosNr)) std::abort();
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void PlainFind(benchmark::State& state)
{
    std::vector<int> order = shuffled();
    sqlite3_stmt* s = plain().prepare(std::string("SELECT rowid, ") + plain().columns + " FROM Posten WHERE PosNr = ?1 ORDER BY PosNr, rowid LIMIT 1");
    Values v{};
    for (auto _ : state) {
        for (int nr : order) {
            sqlite3_bind_int(s, 1, nr);
            if (sqlite3_step(s) != SQLITE_ROW) std::abort();
            Plain::readRow(s, v);
            sqlite3_reset(s);
        }
    }
    benchmark::DoNotOptimize(v);
    sqlite3_finalize(s);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void LayerStep(benchmark::State& state)
{
    tagWUXRECORD* rec = layer().rec;
    for (auto _ : state) {
        int n = 0;
        for (BOOL ok = dbGetFirst(rec, KeyKontoJahrNr); ok; ok = dbGetNext(rec, KeyKontoJahrNr)) ++n;
        if (n != kRows) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void PlainStep(benchmark::State& state)
{
    sqlite3_stmt* s = plain().prepare(std::string("SELECT rowid, ") + plain().columns + " FROM Posten ORDER BY PosKonto, PosJahr, PosNr, rowid");
    Values v{};
    for (auto _ : state) {
        int n = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            Plain::readRow(s, v);
            ++n;
        }
        sqlite3_reset(s);
        if (n != kRows) std::abort();
    }
    benchmark::DoNotOptimize(v);
    sqlite3_finalize(s);
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Prints the usual table, then layer / plain per kind of work.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            std::string name = r.benchmark_name();
            m_times[name.substr(0, name.find('/'))] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nlayer / plain SQLite (%d rows):\n", kRows);
        for (const char* work : {"Store", "Find", "Step"}) {
            auto l = m_times.find(std::string("Layer") + work), p = m_times.find(std::string("Plain") + work);
            if (l != m_times.end() && p != m_times.end() && p->second > 0)
                std::printf("  %-6s %8.1f ms / %8.1f ms = %.2fx\n", work, l->second, p->second, l->second / p->second);
        }
    }

private:
    std::map<std::string, double> m_times;
};

}  // namespace

BENCHMARK(LayerStore)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainStore)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerFind)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainFind)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerStep)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainStep)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// ------------------------------------------------------------ short aggregates

namespace {

constexpr int kShortRows = 10000;

// The table "Kurz" of 10,000 rows with an index on KNr, made once in a
// database file by plain SQLite.
void makeShortTable(sqlite3* db)
{
    sqlite3_exec(db,
                 "DROP TABLE IF EXISTS Kurz; CREATE TABLE Kurz(KNr INTEGER, KBetrag INTEGER); "
                 "CREATE INDEX KurzNr ON Kurz(KNr); BEGIN; "
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
                 "INSERT INTO Kurz SELECT i, i * 100 FROM n; COMMIT;",
                 nullptr, nullptr, nullptr);
}

// One short aggregate through the Jet dialect per row of the table.
void LayerShortAggregate(benchmark::State& state)
{
    static bool made = [] {
        sqlite3* db = nullptr;
        sqlite3_open(layer().company.c_str(), &db);
        makeShortTable(db);
        sqlite3_close(db);
        return true;
    }();
    benchmark::DoNotOptimize(made);
    HWND win = layer().win;
    std::int64_t sum = 0;
    for (auto _ : state) {
        for (int i = 1; i <= kShortRows; ++i)
            sum += dbGetNumberFromSQL(win, "SELECT Sum(KBetrag) FROM Kurz WHERE KNr = ?", {qvx::SqlValue(i)});
    }
    if (sum == 0) std::abort();
    state.SetItemsProcessed(state.iterations() * kShortRows);
}

// The same with one statement of plain SQLite, prepared once.
void PlainShortAggregate(benchmark::State& state)
{
    static bool made = (makeShortTable(plain().db), true);
    benchmark::DoNotOptimize(made);
    sqlite3_stmt* s = plain().prepare("SELECT sum(KBetrag) FROM Kurz WHERE KNr = ?1");
    std::int64_t sum = 0;
    for (auto _ : state) {
        for (int i = 1; i <= kShortRows; ++i) {
            sqlite3_bind_int(s, 1, i);
            if (sqlite3_step(s) != SQLITE_ROW) std::abort();
            sum += sqlite3_column_int64(s, 0);
            sqlite3_reset(s);
        }
    }
    if (sum == 0) std::abort();
    sqlite3_finalize(s);
    state.SetItemsProcessed(state.iterations() * kShortRows);
}

}  // namespace

BENCHMARK(LayerShortAggregate)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainShortAggregate)->Iterations(3)->Unit(benchmark::kMillisecond);
