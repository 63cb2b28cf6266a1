// Posting a cash book of 10,000 lines to the ledger (the cash book's
// posting run: each line posted through the flat posting interface with
// its posting number and mark in a savepoint of the run's transaction)
// against the posting engine's own one-call postings of the same lines in
// the same run: once committed one by one, once all in one transaction.
// KONTORA_BENCH_KASSE sets the number of lines (default 10,000).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "KasseLib/posting.h"
#include "KasseLib/tests/cash_book_support.h"
#include "paired.h"

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "kasse_bench: %s\n", what.c_str());
    std::exit(1);
}

long Lines()
{
    const char* n = std::getenv("KONTORA_BENCH_KASSE");
    return n ? std::atol(n) : 10000;
}

class BenchCompany : public kasse::test::CashBookTest {
public:
    BenchCompany() { SetUp(); }
    ~BenchCompany() override { TearDown(); }
    void TestBody() override {}
    HWND handle() const { return window(); }

    // A register of its own for each run, with the lines stored.
    void fill(LONG kasse)
    {
        storeRegister(kasse, "Benchmark", kasse::test::kKasse);
        if (!dbBeginTrans(window())) Fail("transaction");
        for (long i = 1; i <= Lines(); ++i) {
            kasse::KassenZeile z = line(static_cast<LONG>(i), static_cast<int>(10 + i % 90));
            z.kasseNr = kasse;
            if (!kasse::StoreZeile(window(), z)) Fail("line " + std::to_string(i));
        }
        if (!dbEndTrans(window())) Fail("commit");
        if (!KasseAuswaehlen(window(), kasse, kasse::test::Period(3))) Fail("register");
    }
    kasse::KassenZeile sample(long i)
    {
        return line(static_cast<LONG>(i), static_cast<int>(10 + i % 90));
    }
};

// The cash book's posting run over a register of fresh lines.
void PostCashBook(BenchCompany& company, LONG kasse, benchmark::State& state)
{
    state.PauseTiming();
    company.fill(kasse);
    state.ResumeTiming();
    kasse::BuchungsZaehler c;
    if (!KabuBuchen(company.handle(), 1, 1, 0, 0, &c) || c.gebucht != Lines()) Fail("posting run");
}

// The same lines as one-call postings of the engine, a handle (and a
// commit) per posting or one handle for all.
void PostOneCall(BenchCompany& company, bool commitEach)
{
    HWND window = company.handle();
    const tagCY zero{};
    BUCHHANDLE h = nullptr;
    for (long i = 1; i <= Lines(); ++i) {
        if (!h && !BuchungOpen(window, ktfibu::kBuchAutoSteuer | ktfibu::kBuchOpSuchen, &h)) Fail("open");
        const kasse::KassenZeile z = company.sample(i);
        DWORD nummer = 0;
        if (!BuchungWriteSingleSatz(h, &nummer, kasse::kBuchFlagKasse, z.buchPer, z.belegNr.c_str(), z.belegDatum,
                                    z.buchText.c_str(), z.memo.c_str(), kasse::test::kKasse, z.sachKto.c_str(),
                                    z.einnahme.Cy(), z.stArt, 'H', z.stSchl, &zero, 0, "", &zero, "", 0, nullptr,
                                    nullptr, nullptr, 0, 0))
            Fail("one-call posting");
        if (commitEach) {
            if (!BuchungClose(h, 1)) Fail("commit");
            h = nullptr;
        }
    }
    if (h && !BuchungClose(h, 1)) Fail("commit");
}

}  // namespace

int main(int argc, char** argv)
{
    BenchCompany company;
    LONG kasse = 100;
    std::vector<kbench::Pair> pairs;
    for (const bool commitEach : {true, false}) {
        kbench::Pair pair;
        pair.work = commitEach ? "LineCommittedEach" : "LineOneTransaction";
        pair.rows = Lines();
        pair.items = Lines();
        pair.layer = [&company, &kasse](benchmark::State& state) {
            for (auto _ : state) PostCashBook(company, ++kasse, state);
        };
        pair.plain = [&company, commitEach](benchmark::State& state) {
            for (auto _ : state) PostOneCall(company, commitEach);
        };
        pairs.push_back(pair);
    }
    return kbench::RunPairs(argc, argv, pairs, "cash-book posting run / engine's one-call postings");
}
