// The DATEV export of a movements batch (every posting of the year read
// with its lines, converted, checked, protocolled, written as a DATEV-Format
// file and stamped, in one transaction) over the sample invoices of
// ledger_company.h, against SQLite's own CSV output of the same columns of
// the same postings (`sqlite3 -csv`, one row per posting). Every run checks
// that both files hold one record per invoice.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "KtFibu2/datev_exchange.h"
#include "KtFibu2/tests/datev_support.h"
#include "ledger_company.h"
#include "paired.h"
#include "utils/msgbox.h"

namespace {

using namespace kbench;

class DatevBenchCompany : public ledger::test::DatevTest {
public:
    DatevBenchCompany()
    {
        SetUp();
        qvx::SetLongField(batch_.get(), ids::KtFibu2::VorPruefen, 0);  // every run exports every posting
        qvx::SetLongField(batch_.get(), ids::KtFibu2::VorBisPeriode, 12);
    }
    ~DatevBenchCompany() override { TearDown(); }
    void TestBody() override {}
    HWND handle() const { return window(); }
    std::string file() { return company().companyFile(); }
    LONG exportReal() { return exportBatch(false); }
    std::filesystem::path exported() const { return postingsFile(); }
    std::filesystem::path folder() const { return folder_; }
};

// Records of a CSV file: its lines less the header lines.
long Records(const std::filesystem::path& file, int headerLines)
{
    std::ifstream in(file, std::ios::binary);
    long lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines - headerLines;
}

}  // namespace

int main(int argc, char** argv)
{
    const long invoices = InvoicesPerRun();
    DatevBenchCompany company;
    PostInvoices(company.handle(), 1, invoices);
    const std::filesystem::path plainFile = company.folder() / "sqlite.csv";
    const std::string command =
        "sqlite3 -csv '" + company.file() +
        "' \"SELECT BuchKonto, BuchGegenKonto, BuchBruttoBetrag, BuchStArt, BuchBelegDatum, BuchBelegNr,"
        " BuchBuchungsText FROM bBuchung WHERE BuchPeriode >= " +
        std::to_string(MakePeriode(1, ledger::test::kYear)) +
        " AND BuchPeriode <= " + std::to_string(MakePeriode(12, ledger::test::kYear)) +
        " ORDER BY BuchPeriode, BuchBuchungsNr\" > '" + plainFile.string() + "'";

    kbench::Pair pair;
    pair.work = "DATEV-Export";
    pair.rows = invoices;
    pair.items = invoices;
    pair.layer = [&](benchmark::State& state) {
        for (auto _ : state) {
            qvx::HeadlessMessages().reset();
            if (!company.exportReal()) Fail("DATEV export");
        }
        if (Records(company.exported(), 2) != invoices) Fail("DATEV file records");
    };
    pair.plain = [&](benchmark::State& state) {
        for (auto _ : state)
            if (std::system(command.c_str()) != 0) Fail("sqlite3 -csv");
        if (Records(plainFile, 0) != invoices) Fail("sqlite3 records");
    };
    return kbench::RunPairs(argc, argv, {pair}, "DATEV export / sqlite3 -csv");
}
