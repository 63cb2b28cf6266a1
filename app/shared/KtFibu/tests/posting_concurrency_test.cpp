// Two processes post invoices into one company at the same time, as two
// workstations do: every posting is there afterwards, the posting numbers
// run without gap or double, and every balance is the sum of its postings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/tests/posting_support.h"
#include "KtFibu/tests/workstation_support.h"

namespace ledger::test {
namespace {

constexpr int kInvoicesPerProcess = 1000;
constexpr char kFolderVariable[] = "KTFIBU_CONCURRENT_FOLDER";
constexpr char kPrefixVariable[] = "KTFIBU_CONCURRENT_PREFIX";

// Starts this program as the other workstation (the test below, which
// posts the invoices "<prefix>1" ...) on the company in folder.
pid_t StartPostingWorkstation(const std::string& folder, const std::string& prefix)
{
    return qvx::testing::StartTestProcess("ConcurrentWorkstation.PostsItsInvoices",
                                          {{kFolderVariable, folder}, {kPrefixVariable, prefix}});
}

// The side of a workstation: runs only as the process the test starts.
// Each invoice has a posting handle, and so a transaction, of its own.
TEST(ConcurrentWorkstation, PostsItsInvoices)
{
    const char* folder = std::getenv(kFolderVariable);
    const char* prefix = std::getenv(kPrefixVariable);
    if (!folder || !prefix) GTEST_SKIP() << "the second workstation of ConcurrentPostings";
    WorkstationCompany company(folder);
    ASSERT_TRUE(company.started());
    for (int i = 1; i <= kInvoicesPerProcess; ++i) {
        const std::string nummer = prefix + std::to_string(i);
        BUCHHANDLE h = nullptr;
        ASSERT_EQ(BuchungOpen(company.window(), ktfibu::kBuchAutoSteuer, &h), 1) << nummer;
        const bool posted = PostSampleInvoice(h, nummer, static_cast<unsigned>(i % 12) + 1);
        std::string error;
        BuchungGetError(h, &error);
        ASSERT_TRUE(posted) << nummer << ": " << error;
        ASSERT_EQ(BuchungClose(h, 1), 1) << nummer;
    }
}

using ConcurrentPostings = PostingTest;

TEST_F(ConcurrentPostings, TwoWorkstationsPostAThousandInvoicesEach)
{
    const pid_t a = StartPostingWorkstation(company().folder(), "A");
    const pid_t b = StartPostingWorkstation(company().folder(), "B");
    EXPECT_EQ(qvx::testing::WaitForTestProcess(a), 0);
    EXPECT_EQ(qvx::testing::WaitForTestProcess(b), 0);

    const long total = 2 * kInvoicesPerProcess;
    EXPECT_EQ(CountRows(window(), "$bBuchung"), total);
    EXPECT_EQ(CountRows(window(), "$bOpoMain"), total);
    EXPECT_EQ(
        dbGetNumberFromSQL(window(), "SELECT Count(*) FROM bBuchung WHERE BuchBuchungsNr >= 1 AND BuchBuchungsNr <= ?",
                           {qvx::SqlValue(total)}),
        total)
        << "posting numbers with gaps or doubles";
    for (const char* prefix : {"A", "B"})
        for (int i = 1; i <= kInvoicesPerProcess; i += 333)
            EXPECT_EQ(Text(ReadItem(window(), kCustomer, (prefix + std::to_string(i)).c_str()).rest), "119,00");
    // Each balance is the sum of its postings: 2,000 invoices spread evenly
    // over the twelve periods.
    struct Expected {
        const char* konto;
        bool debit;
        int perInvoice;
    };
    for (const Expected& e :
         {Expected{kReceivables, true, 119}, Expected{kRevenue, false, 100}, Expected{kOutputTaxAccount, false, 19}}) {
        Currency sum;
        for (unsigned p = 1; p <= 12; ++p) {
            const BalanceRow row = ReadBalance(window(), e.konto, Period(p));
            sum += e.debit ? row.soll : row.haben;
        }
        EXPECT_EQ(Text(sum), Text(Amount(e.perInvoice * static_cast<int>(total)))) << e.konto;
    }
}

}  // namespace
}  // namespace ledger::test
