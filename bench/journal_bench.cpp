// The posting journal (information print of periods 1 to 12, every posting
// with its lines laid out on the form's pages, into an output that keeps
// only the last page) over the sample invoices of ledger_company.h against
// a hand-written SQL aggregate of the same totals on a plain connection.
// Every run checks that the journal's printed debit total equals the
// aggregate's. KONTORA_BENCH_PERIODS_TOGETHER=1 posts the invoices of a
// period one after the other instead of the periods in turn.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>

#include "KtFibu/evaluation/journal.h"
#include "forms/qvxform.h"
#include "last_page.h"
#include "ledger_company.h"
#include "paired.h"

namespace {

using namespace kbench;

// The debit total of the lines of the year's postings, as the journal
// prints it.
std::string PlainJournalTotal(const std::string& file)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) Fail("open " + file);
    kbench::UseLayerMemory(db);
    sqlite3_stmt* s = nullptr;
    const char* sql = "SELECT Count(DISTINCT b.BuchBuchungsNr), Sum(l.BSubSollBetrag), Sum(l.BSubHabenBetrag)"
                      " FROM bBuchung b JOIN bBuchSub l ON l.BSubBuchungsNr = b.BuchBuchungsNr"
                      " WHERE b.BuchPeriode >= ? AND b.BuchPeriode <= ?";
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
    sqlite3_bind_int64(s, 1, MakePeriode(1, kYear));
    sqlite3_bind_int64(s, 2, MakePeriode(12, kYear));
    if (sqlite3_step(s) != SQLITE_ROW) Fail(sqlite3_errmsg(db));
    tagCY soll{};
    soll.int64 = sqlite3_column_int64(s, 1);
    std::string text = Currency(soll).ToStr(2, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    const long invoices = InvoicesPerRun();
    LedgerBenchCompany company;
    const char* together = std::getenv("KONTORA_BENCH_PERIODS_TOGETHER");
    PostInvoices(company.handle(), 1, invoices, together && std::atoi(together) != 0);
    const std::string expected = PlainJournalTotal(company.file());

    kbench::LastPageField output("tProtokollEndSummeSoll");
    kbench::Pair journal;
    journal.work = "Journal";
    journal.rows = invoices;
    journal.items = invoices;
    journal.layer = [&](benchmark::State& state) {
        qvx::forms::SetFormOutput(&output);
        const ktfibu::JournalRequest request{kYear, 1, 12, false, -1, false, ktfibu::JournalSort::ByNumber, false};
        for (auto _ : state)
            if (!ktfibu::PrintPostingJournal(company.handle(), request)) Fail("journal");
        qvx::forms::SetFormOutput(nullptr);
        if (!SameAmount(output.text, expected)) Fail("journal total " + output.text + ", aggregate " + expected);
    };
    journal.plain = [&](benchmark::State& state) {
        for (auto _ : state)
            if (PlainJournalTotal(company.file()) != expected) Fail("aggregate changed");
    };
    return kbench::RunPairs(argc, argv, {journal}, "posting journal / SQL aggregate");
}
