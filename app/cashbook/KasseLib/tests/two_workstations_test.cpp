// Two workstations post cash books at the same time, each its own register
// on a cash account of its own: every line is posted once, the posting
// numbers run without gap or double and each cash account carries exactly
// its register's lines. A third workstation is refused the register in use
// and another register on the same cash account, with the reason; two
// workstations choosing two registers on one cash account at the same
// moment never both hold them. In a company file and on the database server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "KasseLib/posting.h"
#include "KasseLib/tests/cash_book_support.h"
#include "KtFibu/tests/workstation_support.h"
#include "fixture/company.h"

namespace kasse::test::two_registers {

using ledger::test::ReadBalance;
using ledger::test::Text;

constexpr char kFolderVariable[] = "KASSE_TWO_REGISTERS_FOLDER";
constexpr char kRegisterVariable[] = "KASSE_TWO_REGISTERS_NUMBER";
constexpr char kKasse2[] = "S100100";
constexpr int kRuns = 5, kLinesPerRun = 20, kLines = kRuns * kLinesPerRun;
// The cash book's lines 1 … kLines of a register receive 1,00 … kLines,00.
const Currency kSum = Amount(kLines * (kLines + 1) / 2);

std::string ReadyMark(LONG nummer) { return "kasse" + std::to_string(nummer); }

// The side of a workstation: runs only as a process the test starts.
// Takes its register, waits for the start and then enters and posts its
// lines in several runs.
TEST(CashWorkstation, PostsItsRegister)
{
    const char* folder = std::getenv(kFolderVariable);
    const char* number = std::getenv(kRegisterVariable);
    if (!folder || !number) GTEST_SKIP() << "a workstation of TwoCashRegisters";
    const LONG nummer = std::stol(number);
    ledger::test::WorkstationCompany company(folder);
    ASSERT_TRUE(company.started());
    HWND window = company.window();
    ASSERT_EQ(KasseAuswaehlen(window, nummer, Period(3)), 1);
    ASSERT_EQ(LockKasse(window, nummer), 0);
    ledger::test::SetMark(folder, ReadyMark(nummer));
    ASSERT_TRUE(ledger::test::WaitForMark(folder, "start"));
    for (int run = 0; run < kRuns; ++run) {
        for (int i = 1; i <= kLinesPerRun; ++i) {
            const LONG lfdNr = run * kLinesPerRun + i;
            ASSERT_TRUE(StoreZeile(window, CashLine(nummer, lfdNr, static_cast<int>(lfdNr)))) << lfdNr;
        }
        BuchungsZaehler c;
        ASSERT_EQ(KabuBuchen(window, 1, 1, 0, 0, &c), 1) << run;
        EXPECT_EQ(c.gebucht, kLinesPerRun) << run;
        EXPECT_EQ(c.fehlerhaft, 0) << run;
    }
    UnlockKasse(window, nummer);
}

constexpr char kRoundsVariable[] = "KASSE_TWO_REGISTERS_ROUNDS";

std::string ChoiceMark(LONG nummer, int round, bool held)
{
    return "wahl" + std::to_string(nummer) + "_" + std::to_string(round) + (held ? "_ja" : "_nein");
}

// The side of a workstation that chooses its register at the same moment
// as the other, round by round, and gives it up again between the rounds.
TEST(CashWorkstation, ChoosesItsRegister)
{
    const char* folder = std::getenv(kFolderVariable);
    const char* number = std::getenv(kRegisterVariable);
    const char* rounds = std::getenv(kRoundsVariable);
    if (!folder || !number || !rounds) GTEST_SKIP() << "a workstation of TwoCashRegisters";
    const LONG nummer = std::stol(number);
    ledger::test::WorkstationCompany company(folder);
    ASSERT_TRUE(company.started());
    HWND window = company.window();
    ASSERT_EQ(KasseAuswaehlen(window, nummer, Period(3)), 1);
    for (int round = 0; round < std::stoi(rounds); ++round) {
        ASSERT_TRUE(ledger::test::WaitForMark(folder, "runde" + std::to_string(round)));
        const bool held = LockKasse(window, nummer) == 0;
        ledger::test::SetMark(folder, ChoiceMark(nummer, round, held));
        ASSERT_TRUE(ledger::test::WaitForMark(folder, "frei" + std::to_string(round)));
        if (held) UnlockKasse(window, nummer);
        ledger::test::SetMark(folder, "frei" + std::to_string(nummer) + "_" + std::to_string(round));
    }
}

class TwoCashRegisters : public CashBookTest, public ::testing::WithParamInterface<qvx::fixture::Backend> {
protected:
    void SetUp() override
    {
        if (GetParam() == qvx::fixture::Backend::Server && !qvx::fixture::TestServerSocket())
            GTEST_SKIP() << "KONTORA_PG_SOCKET is not set: no PostgreSQL test server (scripts/pg_cluster.sh)";
        CashBookTest::SetUp();
        ledger::test::StoreAccount(window(), {kKasse2, "Kasse Laden", 'F'});
        storeRegister(2, "Ladenkasse", kKasse2);
        storeRegister(3, "Nebenkasse", kKasse);
    }
    void TearDown() override
    {
        if (!IsSkipped()) CashBookTest::TearDown();
    }
    qvx::fixture::Backend backend() const override { return GetParam(); }

    pid_t start(LONG nummer)
    {
        return qvx::testing::StartTestProcess(
            "CashWorkstation.PostsItsRegister",
            {{kFolderVariable, company().folder()}, {kRegisterVariable, std::to_string(nummer)}});
    }
    // This workstation chooses the register: refused with the message.
    void expectRefused(LONG nummer, const std::string& message)
    {
        ASSERT_EQ(KasseAuswaehlen(window(), nummer, Period(3)), 1);
        EXPECT_EQ(LockKasse(window(), nummer), 1) << nummer;
        EXPECT_EQ(shown(), std::vector<std::string>{message}) << nummer;
    }
};

TEST_P(TwoCashRegisters, EveryLineIsPostedOnce)
{
    const pid_t a = start(1);
    const pid_t b = start(2);
    const bool ready = ledger::test::WaitForMark(company().folder(), ReadyMark(1)) &&
                       ledger::test::WaitForMark(company().folder(), ReadyMark(2));
    EXPECT_TRUE(ready);
    if (ready) {
        expectRefused(1, "Die Kasse '1' wird benutzt.\nBitte wählen Sie eine andere Kasse aus.");
        expectRefused(3, "Das Kassenkonto 'S100000' wird benutzt.\nBitte wählen Sie eine andere Kasse aus.");
    }
    ledger::test::SetMark(company().folder(), "start");
    EXPECT_EQ(qvx::testing::WaitForTestProcess(a), 0);
    EXPECT_EQ(qvx::testing::WaitForTestProcess(b), 0);

    std::set<DWORD> postings;
    for (LONG nummer : {1, 2}) {
        SCOPED_TRACE(nummer);
        const std::vector<KassenZeile> all = ReadZeilen(window(), nummer, Period(3));
        ASSERT_EQ(all.size(), static_cast<size_t>(kLines));
        for (size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(all[i].lfdNr, static_cast<LONG>(i + 1));
            EXPECT_EQ(all[i].verarb, kGebucht) << all[i].lfdNr;
            EXPECT_TRUE(postings.insert(all[i].buchNr).second) << "posting " << all[i].buchNr << " twice";
        }
    }
    EXPECT_EQ(ledger::test::CountRows(window(), "$bBuchung"), 2 * kLines);
    EXPECT_EQ(*postings.begin(), 1u);
    EXPECT_EQ(*postings.rbegin(), static_cast<DWORD>(2 * kLines)) << "posting numbers without gaps";
    EXPECT_EQ(Text(ReadBalance(window(), kKasse, Period(3)).soll), Text(kSum));
    EXPECT_EQ(Text(ReadBalance(window(), kKasse2, Period(3)).soll), Text(kSum));
    EXPECT_EQ(Text(ReadBalance(window(), ledger::test::kRevenue, Period(3)).haben), Text(kSum + kSum));
    ledger::test::ExpectSharedBooksConsistent(company(), kYear);
}

// Two workstations choose two registers on one cash account at the same
// moment, again and again: never both hold them.
TEST_P(TwoCashRegisters, TwoRegistersOnOneCashAccountAreNeverBothInUse)
{
    constexpr int kRounds = 30;
    const std::string folder = company().folder();
    auto start = [&](LONG nummer) {
        return qvx::testing::StartTestProcess("CashWorkstation.ChoosesItsRegister",
                                              {{kFolderVariable, folder},
                                               {kRegisterVariable, std::to_string(nummer)},
                                               {kRoundsVariable, std::to_string(kRounds)}});
    };
    const pid_t a = start(1);
    const pid_t b = start(3);
    int bothHeld = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::string runde = std::to_string(round);
        ledger::test::SetMark(folder, "runde" + runde);
        int held = 0;
        for (LONG nummer : {1, 3}) {
            const int answer = ledger::test::WaitForMarks(
                folder, {ChoiceMark(nummer, round, true), ChoiceMark(nummer, round, false)});
            ASSERT_GE(answer, 0) << "no answer of register " << nummer << " in round " << round;
            held += answer == 0;
        }
        bothHeld += held == 2;
        ledger::test::SetMark(folder, "frei" + runde);
        for (LONG nummer : {1, 3})
            ASSERT_TRUE(ledger::test::WaitForMark(folder, "frei" + std::to_string(nummer) + "_" + runde));
    }
    EXPECT_EQ(qvx::testing::WaitForTestProcess(a), 0);
    EXPECT_EQ(qvx::testing::WaitForTestProcess(b), 0);
    EXPECT_EQ(bothHeld, 0) << "rounds in which both registers on S100000 were in use";
}

INSTANTIATE_TEST_SUITE_P(Backends, TwoCashRegisters,
                         ::testing::Values(qvx::fixture::Backend::File, qvx::fixture::Backend::Server),
                         [](const auto& info) { return qvx::fixture::BackendName(info.param); });

}  // namespace kasse::test::two_registers
