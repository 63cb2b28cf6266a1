// A posting run of the cash book killed between its lines: the run commits
// its lines together at its end, so a killed run leaves every line as it
// was (none posted half, none without its balances), and the next run posts
// them exactly once.
#include <algorithm>
#include <cstdlib>

#include "KasseLib/posting.h"
#include "KasseLib/tests/cash_book_support.h"
#include "KtFibu/tests/books_check.h"
#include "KtFibu/tests/workstation_support.h"

namespace kasse::test {
namespace killed_posting {
namespace {

using ledger::test::KillAtStep;
using ledger::test::ReadHeader;

constexpr char kKillFolder[] = "KASSE_KILLED_POSTING_FOLDER";
constexpr char kKillStep[] = "KASSE_KILLED_POSTING_STEP";
constexpr long kLines = 10;

// The side of the killed workstation: runs only as the process the test
// below starts. Step n kills it before the run's line n + 1, n lines done
// and not committed yet; step 11 when the run's window closes, every line
// done and committed.
TEST(KilledCashBookWorkstation, PostsUntilKilled)
{
    const char* folder = std::getenv(kKillFolder);
    const char* step = std::getenv(kKillStep);
    if (!folder || !step) GTEST_SKIP() << "the killed workstation of KilledCashBookPosting";
    ledger::test::WorkstationCompany company(folder);
    ASSERT_TRUE(company.started());
    ASSERT_EQ(KasseAuswaehlen(company.window(), kRegister, Period(3)), 1);
    KillAtStep kill(std::atol(step));
    qvx::SetProgressPresenter(&kill);
    // As the window's command "Buchen" starts it, its question answered yes.
    qvx::HeadlessMessages().answer(IDYES);
    KabuBuchen(company.window(), 0, 1, 1, 0);
    qvx::SetProgressPresenter(nullptr);
    ADD_FAILURE() << "the posting run ended before its step " << step;
}

class KilledCashBookPosting : public CashBookTest, public testing::WithParamInterface<long> {
protected:
    // Ten things to do for the run: line 1 deleted and line 2 changed after
    // they were posted, then eight new lines, one with output tax and one
    // that pays the customer's invoice through its split row.
    void SetUp() override
    {
        CashBookTest::SetUp();
        KassenZeile split;
        invoiceAndSplitReceipt("RE-1", 4, &split);
        store(line(1, 20));
        store(line(2, 30));
        ASSERT_EQ(run(), 1);
        ZeilenCursor cursor(window(), kRegister, Period(3));
        KassenZeile z;
        for (bool ok = cursor.first(&z); ok; ok = cursor.next(&z)) {
            z.verarb = z.lfdNr == 1 ? kGeloescht : kGeaendert;
            z.buchText = "Barverkauf Markt";
            ASSERT_TRUE(cursor.update(z));
        }
        KassenZeile taxed = line(3, 119);
        taxed.stArt = 'U';
        taxed.stSchl = ledger::test::kKeyOutput19;
        KabuSteuerBerechnen(window(), &taxed);
        store(taxed);
        store(split);
        const int amounts[] = {-50, 40, -25, 60, -15, 70};
        for (LONG i = 5; i <= kLines; ++i) {
            const int amount = amounts[i - 5];
            store(line(i, std::abs(amount), amount > 0));
        }
    }

    LONG run(BuchungsZaehler* c = nullptr) { return KabuBuchen(window(), 1, 1, 0, 0, c); }

    // The cash-book postings of the ledger, and the postings the lines
    // name: the same when no line is posted half.
    std::vector<DWORD> cashPostings()
    {
        std::vector<DWORD> numbers;
        for (DWORD n = 1; n <= 40; ++n)
            if (const auto h = ReadHeader(window(), n); h.number && h.flag == kBuchFlagKasse) numbers.push_back(n);
        return numbers;
    }
    std::vector<DWORD> linePostings()
    {
        std::vector<DWORD> numbers;
        for (const KassenZeile& z : lines())
            if (z.buchNr) numbers.push_back(z.buchNr);
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    // The things done: line 1 gone, lines posted or updated.
    long done()
    {
        const std::vector<KassenZeile> now = lines();
        return (now.empty() || now[0].lfdNr != 1 ? 1 : 0) +
               std::count_if(now.begin(), now.end(), [](const KassenZeile& z) { return z.verarb == kGebucht; });
    }
    void expectWholeLines()
    {
        ledger::test::ExpectBooksConsistent(window(), company().companyFile(), kYear);
        EXPECT_EQ(cashPostings(), linePostings());
        for (const KassenZeile& z : lines()) {
            SCOPED_TRACE(z.lfdNr);
            if (z.verarb == kNeu) {
                EXPECT_EQ(z.buchNr, 0u);
            }
            if (z.verarb == kGebucht) {
                EXPECT_EQ(ReadHeader(window(), z.buchNr).belegNr, z.belegNr);
            }
        }
    }
};

TEST_P(KilledCashBookPosting, EachLineIsWholeOrAbsentAndTheNextRunPostsTheRest)
{
    const long step = GetParam();
    const pid_t child = qvx::testing::StartTestProcess(
        "KilledCashBookWorkstation.PostsUntilKilled",
        {{kKillFolder, company().folder()}, {kKillStep, std::to_string(step)}});
    EXPECT_EQ(qvx::testing::WaitForTestProcess(child), -1);
    const long committed = step > kLines ? kLines : 0;
    EXPECT_EQ(done(), committed) << "a run killed before its end commits nothing";
    expectWholeLines();

    BuchungsZaehler c;
    ASSERT_EQ(run(&c), 1) << testing::PrintToString(shown());
    EXPECT_EQ(c.verarbeitet(), kLines - committed);
    EXPECT_EQ(c.fehlerhaft, 0);
    EXPECT_EQ(done(), kLines);
    expectWholeLines();
    EXPECT_EQ(cashPostings().size(), 9u) << "no line posted twice";
    EXPECT_EQ(ReadHeader(window(), lines()[0].buchNr).text, "Barverkauf Markt");
    EXPECT_EQ(ledger::test::ReadItem(window(), ledger::test::kCustomer, "RE-1").rest, Currency())
        << "the invoice is paid once";
    EXPECT_EQ(ledger::test::Text(ledger::test::ReadBalance(window(), kKasse, Period(3)).saldo), "348,00");
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledCashBookPosting, testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11));

}  // namespace
}  // namespace killed_posting
}  // namespace kasse::test
