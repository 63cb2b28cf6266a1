// Two workstations execute the same payment list at the same moment: both
// read the open items and agree to post before either has posted. Each
// item is paid once; the run that comes second posts nothing and its user
// is told which items were paid meanwhile. In a company file and on the
// database server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "KtFibu/tests/workstation_support.h"
#include "ZahlungLib/tests/payment_support.h"
#include "fixture/company.h"

namespace zahlung::test::two_runs {

namespace fs = std::filesystem;

constexpr char kFolderVariable[] = "ZAHLUNG_TWO_RUNS_FOLDER";
constexpr char kNameVariable[] = "ZAHLUNG_TWO_RUNS_NAME";
constexpr const char* kItems[] = {"RE-1", "RE-2", "RE-3"};

fs::path ResultFile(const std::string& folder, const std::string& name)
{
    return fs::path(folder) / ("ergebnis_" + name + ".txt");
}

// The side of a workstation: runs only as a process the test starts.
// Executes the list, agreeing to post once both workstations got there;
// writes what the run returned and every message shown.
TEST(PaymentWorkstation, ExecutesTheList)
{
    const char* folder = std::getenv(kFolderVariable);
    const char* name = std::getenv(kNameVariable);
    if (!folder || !name) GTEST_SKIP() << "a workstation of TwoPaymentRuns";
    ledger::test::WorkstationCompany company(folder);
    ASSERT_TRUE(company.started());
    company.fixture().frame().global_forms = KONTORA_FORMS;
    qvx::HeadlessMessages().reset();
    const std::string other = std::string(name) == "A" ? "B" : "A";
    qvx::ScriptDialog("Buchen", [&](qvx::DlgDriver& d) {
        // Both have read the open items before either posts.
        ledger::test::SetMark(folder, name);
        EXPECT_TRUE(ledger::test::WaitForMark(folder, other));
        EXPECT_TRUE(d.click(1)) << d.error();
    });
    std::string protocol;
    const int done = EinmalAusfuehren(company.window(), Transfer(), &protocol, nullptr);
    std::ofstream result(ResultFile(folder, name));
    result << done << "\n";
    for (const std::string& text : ktutils::test::Messages()) result << text << "\n";
    result << "--- Protokoll\n" << protocol;
}

class TwoPaymentRuns : public PaymentTest, public ::testing::WithParamInterface<qvx::fixture::Backend> {
protected:
    void SetUp() override
    {
        if (GetParam() == qvx::fixture::Backend::Server && !qvx::fixture::TestServerSocket())
            GTEST_SKIP() << "KONTORA_PG_SOCKET is not set: no PostgreSQL test server (scripts/pg_cluster.sh)";
        PaymentTest::SetUp();
    }
    void TearDown() override
    {
        if (!IsSkipped()) PaymentTest::TearDown();
    }
    qvx::fixture::Backend backend() const override { return GetParam(); }

    // Runs both workstations to their end; what each wrote.
    std::pair<std::string, std::string> runBoth()
    {
        const std::string folder = company().folder();
        const pid_t a = qvx::testing::StartTestProcess("PaymentWorkstation.ExecutesTheList",
                                                       {{kFolderVariable, folder}, {kNameVariable, "A"}});
        const pid_t b = qvx::testing::StartTestProcess("PaymentWorkstation.ExecutesTheList",
                                                       {{kFolderVariable, folder}, {kNameVariable, "B"}});
        EXPECT_EQ(qvx::testing::WaitForTestProcess(a), 0);
        EXPECT_EQ(qvx::testing::WaitForTestProcess(b), 0);
        return {read(ResultFile(folder, "A")), read(ResultFile(folder, "B"))};
    }
    static std::string read(const fs::path& file)
    {
        std::ostringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    }
};

TEST_P(TwoPaymentRuns, EachItemIsPaidOnceAndTheSecondRunIsTold)
{
    for (const char* nummer : kItems) postInvoice(nummer, Currency(1000));
    ASSERT_EQ(propose(), 3);
    const Currency bankBefore = ReadBalance(window(), kBank, Period(3)).haben;

    const auto [a, b] = runBoth();
    EXPECT_TRUE(a.starts_with("1\n") != b.starts_with("1\n")) << "exactly one run posts\nA: " << a << "\nB: " << b;
    const std::string& loser = a.starts_with("1\n") ? b : a;
    EXPECT_TRUE(loser.starts_with("0\n")) << loser;
    EXPECT_NE(loser.find("inzwischen bezahlt"), std::string::npos) << loser;
    // The first line both runs take names the conflict.
    EXPECT_NE(loser.find("K000001 RE-1\n"), std::string::npos) << loser;

    for (const char* nummer : kItems)
        EXPECT_EQ(ReadItem(window(), kSupplier, nummer).rest.ToStr(2, 0), "0,00") << nummer << " paid once";
    EXPECT_EQ(rows("$BSmlZlg", Instance()), 1);
    EXPECT_EQ(rows("$BOPZahl", Instance()), 3);
    EXPECT_EQ(rows("$DlgDaten", ktzvk::Instance()), 0);
    // 3 × 980,00 paid from the bank once.
    EXPECT_EQ((ReadBalance(window(), kBank, Period(3)).haben - bankBefore).ToStr(2, 0), "2940,00");
    ledger::test::ExpectSharedBooksConsistent(company(), kYear);
}

INSTANTIATE_TEST_SUITE_P(Backends, TwoPaymentRuns,
                         ::testing::Values(qvx::fixture::Backend::File, qvx::fixture::Backend::Server),
                         [](const auto& info) { return qvx::fixture::BackendName(info.param); });

}  // namespace zahlung::test::two_runs
