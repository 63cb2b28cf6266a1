#pragma once
// The company of the ledger benchmarks: the fixture company of the module
// tests with the posting fixture's accounts, tax keys and customer, and
// sample invoices posted into it. KONTORA_BENCH_INVOICES sets the invoices
// per run (default 100,000).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/tests/posting_support.h"

namespace kbench {

using namespace ledger::test;

inline constexpr int kBatch = 1000;

inline long InvoicesPerRun()
{
    const char* text = std::getenv("KONTORA_BENCH_INVOICES");
    const long n = text ? std::atol(text) : 100000;
    return n > 0 ? n : 100000;
}

[[noreturn]] inline void Fail(const std::string& what)
{
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what.c_str());
    std::exit(1);
}

// The posting fixture, set up once for the program.
class LedgerBenchCompany : public PostingTest {
public:
    LedgerBenchCompany()
    {
        SetUp();
        company().frame().global_forms = KONTORA_FORMS;  // for the ledger's prints
    }
    ~LedgerBenchCompany() override { TearDown(); }
    void TestBody() override {}
    HWND handle() const { return window(); }
    std::string file() { return company().companyFile(); }
};

// Posts invoices first .. first + count - 1, each 100.00 + 19 % tax with its
// own item, spread over the twelve periods: in turn, or with periodsTogether
// those of period 1 first, then those of period 2 and so on (as a company
// posts month after month).
inline void PostInvoices(HWND window, long first, long count, bool periodsTogether = false)
{
    for (long done = 0; done < count;) {
        BUCHHANDLE h = nullptr;
        if (!BuchungOpen(window, ktfibu::kBuchAutoSteuer, &h)) Fail("BuchungOpen");
        for (int i = 0; i < kBatch && done < count; ++i, ++done) {
            const std::string nummer = "R" + std::to_string(first + done);
            const long slot = periodsTogether ? done * 12 / count : (first + done) % 12;
            const bool ok = PostSampleInvoice(h, nummer, static_cast<unsigned>(slot) + 1);
            if (!ok) {
                std::string error;
                BuchungGetError(h, &error);
                Fail("invoice " + nummer + ": " + error);
            }
        }
        if (!BuchungClose(h, 1)) Fail("BuchungClose");
    }
}

}  // namespace kbench
