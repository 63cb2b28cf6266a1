// A payment run over 10,000 due open items of 500 suppliers (the items read
// through the record layer, grouped into single payments, decided ready to
// pay, given their purpose texts and executed by a run that only counts)
// against plain SQLite selecting the same due items from the same company
// file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "KtZvk/payment_run.h"
#include "KtZvk/tests/zvk_fixture.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "paired.h"
#include "win/module.h"

namespace {

// Only the items that are due and unpaid; fill stores 12,500 to arrive at this number.
constexpr long kItems = 10000;
constexpr long kSuppliers = 500;
// SelectPlain carries the same selection and order in its own text. The two must be changed
// together, or the sides no longer do the same work.
constexpr char kDueItems[] =
    "SELECT OpMainKonto, OpMainNummer, OpMainRestBetrag, OpMainRgDatum FROM bOpoMain"
    " WHERE OpMainRestBetrag <> 0 AND OpMainFaelligDatum <= ? ORDER BY OpMainKonto, OpMainNummer";

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "payment_run_bench: %s\n", what.c_str());
    std::exit(1);
}

// Makes the test fixture usable without a test runner: the constructor and destructor call SetUp
// and TearDown themselves.
class BenchCompany : public ktzvk::test::ZvkTest {
public:
    BenchCompany() { SetUp(); }
    ~BenchCompany() override { TearDown(); }
    void TestBody() override {}
    HWND handle() const { return window(); }
    std::string file() { return company().companyFile(); }

    // The suppliers with bank details and 25 items each, of which every
    // fifth is not yet due and every tenth paid already.
    void fill()
    {
        storeHouseBank(1);
        // Persons and items are stored in one transaction, which spares a commit for each record.
        if (!dbBeginTrans(window())) Fail("transaction");
        for (long s = 1; s <= kSuppliers; ++s) {
            char konto[16];
            std::snprintf(konto, sizeof konto, "K%06ld", s);
            storePerson(konto, "Lieferant", "1234567890", "70050000");
        }
        qvx::RecordPtr item(dbCreateOpenRecord(window(), ModuleFind("KtFibu"), "$bOpoMain", 1));
        if (!item) Fail("bOpoMain");
        namespace f = ids::KtFibu;
        for (long i = 0; i < kItems * 5 / 4; ++i) {
            // Each round gives every supplier one item, so 12,500 items make 25 rounds. Rounds 4,
            // 9, 14, 19 and 24 are not yet due, which takes away 2,500 and leaves 10,000.
            const long round = i / kSuppliers;
            ClearRecord(item.get());
            char konto[16], nummer[24];
            // Items 0 and 500 both go to K000001, while the item number below stays unique over
            // all rounds.
            std::snprintf(konto, sizeof konto, "K%06ld", i % kSuppliers + 1);
            std::snprintf(nummer, sizeof nummer, "R%06ld", i);
            SetFieldValue(item.get(), f::OpMainKonto, konto);
            SetFieldValue(item.get(), f::OpMainNummer, nummer);
            const tagKDATE rg{1, 3, 2026};
            const tagKDATE due{static_cast<BYTE>(round % 5 == 4 ? 28 : 10), 4, 2026};
            SetFieldValue(item.get(), f::OpMainRgDatum, &rg);
            // Day 28 lies after the key date's day 15 and day 10 before it, in the same month.
            SetFieldValue(item.get(), f::OpMainFaelligDatum, &due);
            // The paid rounds 9 and 19 are also among those not yet due, so they do not lower the
            // number of due items further. The others get amounts from 100 to 149.
            qvx::SetMoneyField(item.get(), f::OpMainRestBetrag, round % 10 == 9 ? Currency() : Currency(static_cast<int>(100 + i % 50)));
            if (!dbStore(item.get(), f::OpMainMainIndex)) Fail("item " + std::string(nummer));
        }
        if (!dbEndTrans(window())) Fail("commit");
    }
};

// Both sides use this date, so they select the same items.
constexpr tagKDATE kKeyDate{15, 4, 2026};

// The execution steps only report success, so no payment output is part of the measured time. The
// number of executed payments comes from the base class.
class CountingRun : public ktzvk::CZahlung {
public:
    int InitExec() override { return 1; }
    int EndExec() override { return 1; }
    int Exec(ktzvk::ZvkEinzelZahlung*) override { return 1; }
    int GetVZBreite() override { return 27; }
    int GetVZZeilen() override { return 4; }
};

long RunPayments(HWND window)
{
    CountingRun run;
    run.SetRunName("Überweisung");
    if (!run.Init(window, 1, 0)) Fail(run.GetLogFile());
    qvx::RecordPtr item(CreateRecord(window, ModuleFind("KtFibu"), "$bOpoMain"));
    namespace f = ids::KtFibu;
    long items = 0;
    // One object serves all rows; every field set in the callback is overwritten for each item.
    ktzvk::ZahlungsPosten p;
    const bool read = dbReadQuerySQL(item.get(), kDueItems, {kKeyDate}, [&] {
        p.konto = qvx::TextField(item.get(), f::OpMainKonto);
        p.opNummer = qvx::TextField(item.get(), f::OpMainNummer);
        // The whole open amount is paid, so the three amounts are equal.
        p.zahlBetrag = p.belegBrutto = p.belegRest = qvx::MoneyField(item.get(), f::OpMainRestBetrag);
        GetFieldValue(item.get(), f::OpMainRgDatum, &p.rgDatum);
        if (!run.AddOP(p)) Fail(run.GetLogFile());
        ++items;
        return true;
    });
    if (!read || !run.Do()) Fail("run: " + run.GetLogFile());
    // Each of the 500 suppliers has 20 due items, and these must end up in one payment per
    // supplier.
    if (items != kItems || run.GetAnzAusgefuehrt() != kSuppliers) Fail("unexpected counts");
    return items;
}

long SelectPlain(sqlite3* db)
{
    sqlite3_stmt* s = nullptr;
    const std::string text =
        "SELECT OpMainKonto, OpMainNummer, OpMainRestBetrag, OpMainRgDatum FROM bOpoMain"
        " WHERE OpMainRestBetrag <> 0 AND OpMainFaelligDatum <= ?1 ORDER BY OpMainKonto, OpMainNummer";
    // Prepared anew in each call, so compiling the statement is part of the plain side's time,
    // just as setting up the run is part of the layer's.
    if (sqlite3_prepare_v2(db, text.c_str(), -1, &s, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
    // The due date is compared as an integer day number, so the key date is converted before it is
    // bound.
    sqlite3_bind_int64(s, 1, static_cast<sqlite3_int64>(DateToJulian(&kKeyDate)));
    long rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        // Every selected column is fetched, so the plain side also pays for reading the values and
        // not just for finding the rows.
        benchmark::DoNotOptimize(sqlite3_column_text(s, 0));
        benchmark::DoNotOptimize(sqlite3_column_text(s, 1));
        benchmark::DoNotOptimize(sqlite3_column_int64(s, 2));
        benchmark::DoNotOptimize(sqlite3_column_int64(s, 3));
        ++rows;
    }
    sqlite3_finalize(s);
    // Stepping ends on an error as well as after the last row, and the count reveals a read that
    // stopped early.
    if (rows != kItems) Fail("plain rows " + std::to_string(rows));
    return rows;
}

}  // namespace

int main(int argc, char** argv)
{
    BenchCompany company;
    company.fill();
    // Opened after fill, because opening moves the committed items from the WAL into the file
    // first.
    sqlite3* db = kbench::OpenPlainReadOnly(company.file());

    kbench::Pair pair;
    pair.work = "DueItem";
    pair.rows = kItems;
    pair.items = kItems;
    // Capturing by reference is enough, as RunPairs finishes all runs before it returns and the
    // company and connection outlive it.
    pair.layer = [&](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(RunPayments(company.handle()));
    };
    pair.plain = [&](benchmark::State& state) {
        for (auto _ : state) benchmark::DoNotOptimize(SelectPlain(db));
    };
    const int rc = kbench::RunPairs(argc, argv, {pair}, "payment run / plain SQLite select of the due items");
    // Closed before the company goes out of scope and its fixture is torn down.
    sqlite3_close(db);
    return rc;
}
