// Two workstations create orders on one company at the same time, in a
// company file and on the database server: every order gets an id and an
// entry number of its own, the numbers run from A000001 without a gap and
// the counter stands after the last.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "KtAbf2/document_interface.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/tests/document_articles.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtFibu/tests/workstation_support.h"
#include "KtMain2/tests/dialog_store.h"
#include "db/db.h"
#include "fixture/company.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace docapi_two {
namespace {

namespace k = ids::KtrWin;

// These two variables carry the company folder and the side's name into the started processes.
// They also tell a started process from an ordinary test run, in which they are unset.
constexpr char kFolderVariable[] = "KTABF2_TWO_ORDERS_FOLDER";
constexpr char kSideVariable[] = "KTABF2_TWO_ORDERS_SIDE";
constexpr char kArticle[] = "SCHRAUBE";
constexpr char kCustomer[] = "D000001";
// Three sides create this many, so the last number expected below is A000045. A change here needs
// new numbers there.
constexpr int kOrdersPerSide = 15;

// One order of one article, committed: its entry number, "" on failure.
std::string CreateOrder(HWND window, LONG* id)
{
    // Runs create, add position and commit in the order the document interface needs. A failure
    // while adding must abort, because the handle is open by then; when the creation itself fails
    // there is no handle to give up.
    qvx::RecordPtr document(CreateRecord(window, nullptr, "*ABFDok"));
    qvx::RecordPtr position(CreateRecord(window, nullptr, "*ABFPos"));
    if (!document || !position) return "";
    tagKDATE today{};
    GetCurDate(&today);
    ABFDocHandle* handle = nullptr;
    if (!ABFDocCreate(window, document.get(), position.get(), ktabf2::doc_kind::kAuftrag, 0, kCustomer, &today, 1,
                      &handle))
        return "";
    tagCY one = Currency(1).Cy();
    if (!ABFDocAddPosition(handle, 0, ktabf2::pos_type::kNormal, nullptr, kArticle, nullptr, nullptr, &one, 0,
                           nullptr)) {
        ABFDocAbort(handle);
        return "";
    }
    // Seven characters such as A000001 and the closing zero.
    char number[8] = {};
    return ABFDocCommitEx(handle, nullptr, FALSE, id, number) ? number : "";
}

// The side of a workstation: runs only as a process the test starts.
TEST(OrderWorkstation, CreatesOrders)
{
    const char* folder = std::getenv(kFolderVariable);
    const char* side = std::getenv(kSideVariable);
    // Without the variables this test is skipped, so running the whole test program does not
    // create orders on its own.
    if (!folder || !side) GTEST_SKIP() << "a workstation of TwoWorkstationsOrders";
    ledger::test::WorkstationCompany company(folder);
    ASSERT_TRUE(company.started());
    // Reports that the company is open and then waits for the common start, so that the time for
    // opening does not keep the sides from overlapping.
    ledger::test::SetMark(folder, std::string("bereit") + side);
    ASSERT_TRUE(ledger::test::WaitForMark(folder, "start"));
    for (int i = 0; i < kOrdersPerSide; ++i) {
        LONG id = 0;
        // A failed order does not stop the loop. It makes this process end with a failure, which
        // the starting test sees in the exit code.
        EXPECT_NE(CreateOrder(company.window(), &id), "") << i;
    }
}

class TwoWorkstationsOrders : public ledger::test::LedgerTest,
                              public ::testing::WithParamInterface<qvx::fixture::Backend> {
protected:
    void SetUp() override
    {
        // Skips before the base class has set anything up, and TearDown has to leave out the base
        // part for the same reason.
        if (GetParam() == qvx::fixture::Backend::Server && !qvx::fixture::TestServerSocket())
            GTEST_SKIP() << "KONTORA_PG_SOCKET is not set: no PostgreSQL test server (scripts/pg_cluster.sh)";
        ledger::test::LedgerTest::SetUp();
        // Article and customer are stored before the other processes start, since the orders of
        // all three sides refer to them.
        ASSERT_NO_FATAL_FAILURE(ktabf2::test::StoreArticle(window(), kArticle, "Schraube M6", Currency(1)));
        masterdata::test::StoreNewPerson(window(), kCustomer, [](tagWUXRECORD* p) {
            SetFieldValue(p, k::PersKtoName1, "Kunde");
            SetFieldValue(p, k::PersKtoOrt, "Passau");
        });
    }
    void TearDown() override
    {
        if (!IsSkipped()) ledger::test::LedgerTest::TearDown();
    }
    qvx::fixture::Backend backend() const override { return GetParam(); }
};

TEST_P(TwoWorkstationsOrders, EveryOrderHasItsOwnIdAndNumber)
{
    const std::string folder = company().folder();
    // The other two processes run the OrderWorkstation test on this company's folder.
    const std::vector<pid_t> sides =
        ledger::test::StartTwoWorkstations(folder, "OrderWorkstation.CreatesOrders", kFolderVariable, kSideVariable);
    // This workstation creates orders meanwhile, too.
    for (int i = 0; i < kOrdersPerSide; ++i) {
        LONG id = 0;
        EXPECT_NE(CreateOrder(window(), &id), "") << i;
    }
    // Both processes must have ended before the rows are counted, and 0 means that their own
    // checks passed.
    for (pid_t side : sides) EXPECT_EQ(qvx::testing::WaitForTestProcess(side), 0);

    constexpr int kOrders = 3 * kOrdersPerSide;
    std::set<LONG> ids;
    std::set<std::string> numbers;
    // Mode 3, for reading: the counts come from the table and not from what the sides reported.
    qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ABFDok", 3));
    ASSERT_TRUE(r);
    for (bool on = dbGetFirst(r.get(), k::ABFDocId); on; on = dbGetNext(r.get(), k::ABFDocId)) {
        // insert reports false in second when the value is already there, which exposes a
        // duplicate id; the next check does the same for numbers.
        EXPECT_TRUE(ids.insert(qvx::LongField(r.get(), k::ABFDocId)).second);
        EXPECT_TRUE(numbers.insert(qvx::TextField(r.get(), k::ABFDocErfNr)).second)
            << qvx::TextField(r.get(), k::ABFDocErfNr) << " twice";
    }
    // Together with the first and last number this rules out gaps: 45 different numbers from
    // A000001 to A000045 leave none free. Comparing as text works because the digits have a fixed
    // width.
    ASSERT_EQ(numbers.size(), static_cast<size_t>(kOrders));
    EXPECT_EQ(*numbers.begin(), "A000001");
    EXPECT_EQ(*numbers.rbegin(), "A000045") << "numbers without gaps";
    tagWUXRECORD* constants = nullptr;
    // Fetched with TRUE, the constants stay locked until the unlock at the end of the test.
    ASSERT_TRUE(KtGetFKAbf(window(), &constants, TRUE));
    EXPECT_EQ(qvx::TextField(constants, k::FKAbfNrAuftrag), "A000046");
    KtUnlockFKAbf(window());
}

// Runs the same test against the company file and the database server, with the backend's name in
// the test name.
INSTANTIATE_TEST_SUITE_P(Backends, TwoWorkstationsOrders,
                         ::testing::Values(qvx::fixture::Backend::File, qvx::fixture::Backend::Server),
                         [](const auto& info) { return qvx::fixture::BackendName(info.param); });

}  // namespace
}  // namespace docapi_two
