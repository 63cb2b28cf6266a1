// The ledger against two plain-text accounting programs on the same
// transactions: invoices over 1,000 customers (100.00 + 19 % tax each),
// every other one paid, a fifth of the payments less 2 % discount.
//
// - Posting: the invoices and payments posted through the flat posting
//   interface (each with its open item, 1,000 per handle) against
//   `hledger check` of the same transactions as a journal file (parsed,
//   every transaction checked to balance).
// - Trial balance: the year's balances rebuilt from every posting and the
//   balance list printed, against ledger-cli's balance computation: the
//   time ledger-cli itself reports for executing `bal` after reading the
//   file (`--verbose`). Beside it, as before, `ledger bal` less `ledger bal`
//   with every posting filtered out (which parses the same file and prints
//   nothing), in wall and processor time: a difference of two runs of
//   some seconds each, which the machine's load can turn below zero.
//
// The journal is written by WriteJournal below. KONTORA_BENCH_INVOICES
// sets the invoices (default 100,000); --benchmark_repetitions=N the runs
// of the programs and of the trial balance (default 3, medians). Needs
// Debian's hledger and ledger (scripts/setup.sh --bench-peers).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "KtFibu/closing/balance_rebuild.h"
#include "KtFibu/evaluation/balance_list.h"
#include "forms/output.h"
#include "peer_postings.h"
#include "paired.h"

namespace {

using namespace kbench;

// The same transactions as a journal both programs read.
void WriteJournal(const std::string& file, long invoices)
{
    std::ofstream out(file);
    char line[512];
    for (long n = 1; n <= invoices; ++n) {
        const PeerInvoice i = PeerInvoiceOf(n);
        const tagKDATE d = PeerDateOf(i);
        std::snprintf(line, sizeof line,
                      "%04d-%02d-%02d R%ld\n    Debitoren:%s  119.00\n    Erloese:S840000  -100.00\n"
                      "    Steuer:S177600  -19.00\n\n",
                      d.year, d.month, d.day, n, i.customer.c_str());
        out << line;
        if (!i.paid) continue;
        if (i.discount)
            std::snprintf(line, sizeof line,
                          "%04d-%02d-%02d Z%ld\n    Bank:S120000  116.62\n    Skonto:S873600  2.00\n"
                          "    Steuer:S177600  0.38\n    Debitoren:%s  -119.00\n\n",
                          d.year, d.month, d.day, n, i.customer.c_str());
        else
            std::snprintf(line, sizeof line,
                          "%04d-%02d-%02d Z%ld\n    Bank:S120000  119.00\n    Debitoren:%s  -119.00\n\n", d.year,
                          d.month, d.day, n, i.customer.c_str());
        out << line;
    }
    if (!out) Fail("write " + file);
}

// Drops every printed job.
class NoOutput : public qvx::forms::FormOutput {
public:
    int output(HFORM, qvx::forms::OutputChannel) override { return 1; }
};

double Seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The wall time of some work and the processor time (program and system)
// it took in this program or, with RUSAGE_CHILDREN, in the programs it ran.
struct Timed {
    double wall = 0, processor = 0;  // seconds
};

Timed Time(const std::function<void()>& work, int who = RUSAGE_SELF)
{
    const ProcessorTime start = ProcessorTimeNow(who);
    const double wall = Seconds(work);
    const ProcessorTime end = ProcessorTimeNow(who);
    return {wall, end.user - start.user + end.system - start.system};
}

void Run(const std::string& command)
{
    if (std::system((command + " > /dev/null").c_str()) != 0) Fail("failed: " + command);
}

// Runs `ledger --verbose` and returns, in seconds, the time it reports for
// executing its command, the journal already read: its line "Finished
// executing command (N ms)" on the standard error.
double LedgerCommandSeconds(const std::string& command)
{
    FILE* pipe = popen((command + " --verbose 2>&1 >/dev/null").c_str(), "r");
    if (!pipe) Fail("failed: " + command);
    const char* marker = "Finished executing command (";
    double seconds = -1;
    char line[512];
    while (std::fgets(line, sizeof line, pipe))
        if (const char* at = std::strstr(line, marker)) {
            char* unit = nullptr;
            const double ms = std::strtod(at + std::strlen(marker), &unit);
            if (std::strncmp(unit, "ms)", 3) == 0) seconds = ms / 1000.0;
        }
    if (pclose(pipe) != 0 || seconds < 0) Fail("no timing from: " + command);
    return seconds;
}

int Repetitions(int argc, char** argv)
{
    const char* flag = "--benchmark_repetitions=";
    for (int a = 1; a < argc; ++a)
        if (std::strncmp(argv[a], flag, std::strlen(flag)) == 0)
            return std::max(1, std::atoi(argv[a] + std::strlen(flag)));
    return 3;
}

}  // namespace

int main(int argc, char** argv)
{
    const long invoices = InvoicesPerRun();
    const int runs = Repetitions(argc, argv);
    const std::string journal = (kbench::FreshFolder("peer_bench") / "invoices.journal").string();
    WriteJournal(journal, invoices);
    const std::string quoted = "'" + journal + "'";

    // Every run posts into a fresh company and then runs the peers, so that
    // both sides are timed the same number of times and close together: a
    // spell of a slower machine then moves a median, not the figure.
    std::vector<double> postings, postingUser, postingSystem, hledger, ledgerBalance, ledgerParse, balanceWall,
        balanceProcessor, ledgerOwn, trialWall, trialProcessor;
    NoOutput discard;
    for (int r = 0; r < runs; ++r) {
        PeerCompany company;
        // The processor time of the posting (in the program and in the
        // system) beside its wall time: the wall time of a loaded machine
        // scatters more.
        const ProcessorTime postingStart = ProcessorTimeNow();
        postings.push_back(Seconds([&] { PostPeerTransactions(company.handle(), invoices); }));
        const ProcessorTime postingEnd = ProcessorTimeNow();
        postingUser.push_back(postingEnd.user - postingStart.user);
        postingSystem.push_back(postingEnd.system - postingStart.system);
        hledger.push_back(Seconds([&] { Run("hledger -f " + quoted + " check"); }));
        // ledger-cli's balance computation is the time it reports for its
        // command; beside it, the difference of two runs taken one right
        // after the other, median over the pairs, whose processor times
        // leave out what the machine's other work adds to a run's wall time.
        const Timed bal = Time([&] { Run("ledger -f " + quoted + " bal"); }, RUSAGE_CHILDREN);
        const Timed parse = Time([&] { Run("ledger -f " + quoted + " --limit false bal"); }, RUSAGE_CHILDREN);
        ledgerBalance.push_back(bal.wall);
        ledgerParse.push_back(parse.wall);
        balanceWall.push_back(bal.wall - parse.wall);
        balanceProcessor.push_back(bal.processor - parse.processor);
        ledgerOwn.push_back(LedgerCommandSeconds("ledger -f " + quoted + " bal"));
        qvx::forms::SetFormOutput(&discard);
        const Timed trial = Time([&] {
            if (!ktfibu::RebuildYearBalances(company.handle(), kYear)) Fail("balance rebuild");
            if (!KontenSaldenListe(company.handle(), Period(1), Period(12), kSaldenSachkonten | kSaldenKunden, 0, 999,
                                   0, 999, "", 0, 1, TRUE, -1))
                Fail("balance list");
        });
        qvx::forms::SetFormOutput(nullptr);
        trialWall.push_back(trial.wall);
        trialProcessor.push_back(trial.processor);
    }
    const double check = Median(hledger);
    std::printf("\n%ld invoices, %ld payments, %d customers; seconds (medians of %d runs)\n",
                invoices, invoices / 2, kPeerCustomers, runs);
    std::printf("  %-52s %10s %10s %8s\n", "work", "kontora s", "peer s", "ratio");
    auto line = [](const char* work, double ours, double peer) {
        std::printf("  %-52s %10.2f %10.2f %7.2fx\n", work, ours, peer, ours / peer);
    };
    line("posting / hledger check", Median(postings), check);
    line("trial balance / ledger-cli's own time of bal", Median(trialWall), Median(ledgerOwn));
    line("trial balance / ledger bal less its parse", Median(trialWall), Median(balanceWall));
    line("the same in processor time", Median(trialProcessor), Median(balanceProcessor));
    // The lowest and highest of the runs' ratios.
    auto spread = [](const char* what, const std::vector<double>& ours, const std::vector<double>& peer) {
        double lowest = 1e300, highest = 0;
        for (size_t r = 0; r < ours.size(); ++r) {
            lowest = std::min(lowest, ours[r] / peer[r]);
            highest = std::max(highest, ours[r] / peer[r]);
        }
        std::printf("  (run by run, %s: %.2f to %.2f)\n", what, lowest, highest);
    };
    spread("posting / hledger check", postings, hledger);
    spread("trial balance / ledger-cli's own time of bal", trialWall, ledgerOwn);
    std::printf("  (ledger bal %.2f s, its parse %.2f s; posting processor time %.2f s in the program, %.2f s in the "
                "system)\n",
                Median(ledgerBalance), Median(ledgerParse), Median(postingUser), Median(postingSystem));
    return 0;
}
