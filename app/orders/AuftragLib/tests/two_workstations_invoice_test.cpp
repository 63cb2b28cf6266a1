// Two more workstations print invoices for good on one company while this
// one does, in a company file and on the database server: every invoice
// gets a number of its own, the numbers run from R000001 without a gap and
// the counter stands after the last.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "AuftragLib/invoice_number.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtFibu/tests/workstation_support.h"
#include "KtUtils/context.h"
#include "db/db.h"
#include "fixture/company.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace docnum_two {
namespace {

namespace k = ids::KtrWin;

// The test program plays all three workstations. The test starts two processes of itself that run
// InvoiceWorkstation alone, and these variables tell them the company's folder and which side they
// are. All three then number invoices in the same company, and the test counts them when both
// processes have ended.
constexpr char kFolderVariable[] = "AUFTRAGLIB_TWO_INVOICES_FOLDER";
constexpr char kSideVariable[] = "AUFTRAGLIB_TWO_INVOICES_SIDE";
// Three sides with 15 invoices make 45 numbers, so the last is R000045 and the counter stands at
// R000046.
constexpr int kInvoicesPerSide = 15;

// A new invoice stored and numbered for good; its number, "" on failure.
std::string NumberNewInvoice(HWND window)
{
    qvx::RecordPtr document(dbCreateOpenRecord(window, nullptr, "*ABFDok", 1));
    if (!document) return "";
    ClearRecord(document.get());
    qvx::SetLongField(document.get(), k::ABFDocVisType, ktabf2::doc_kind::kRechnung);
    qvx::SetLongField(document.get(), k::ABFDocType, ktabf2::doc_flag::kRechnung | ktabf2::doc_flag::kMitMengen);
    // The document is stored under the mark for a new number, and SetRechnungNr puts the real one
    // in its place.
    SetFieldValue(document.get(), k::ABFDocErfNr, ktabf2::kErfNrNeu);
    SetFieldValue(document.get(), k::ABFDocKundenNr, "D10000");
    // The order matters: when storing fails, the condition ends before SetRechnungNr runs, so no
    // number is drawn for an invoice that does not exist.
    if (!ktabf2::StoreNewDocument(window, document.get()) || SetRechnungNr(window, document.get()) != 1) return "";
    return qvx::TextField(document.get(), k::ABFDocErfNr);
}

// The side of a workstation: runs only as a process the test starts.
TEST(InvoiceWorkstation, NumbersInvoices)
{
    const char* folder = std::getenv(kFolderVariable);
    const char* side = std::getenv(kSideVariable);
    // In an ordinary run of all tests the variables are not set, and this test skips itself.
    if (!folder || !side) GTEST_SKIP() << "a workstation of TwoWorkstationsInvoices";
    ledger::test::WorkstationCompany company(folder);
    ASSERT_TRUE(company.started());
    // Each side reports that it has opened the company and then waits for the common start, so
    // that the loops overlap instead of running one after the other.
    ledger::test::SetMark(folder, std::string("bereit") + side);
    ASSERT_TRUE(ledger::test::WaitForMark(folder, "start"));
    // A failed expectation lets the loop go on but gives the process an exit code other than 0,
    // which the waiting test sees.
    for (int i = 0; i < kInvoicesPerSide; ++i) EXPECT_NE(NumberNewInvoice(company.window()), "") << i;
}

class TwoWorkstationsInvoices : public ledger::test::LedgerTest,
                                public ::testing::WithParamInterface<qvx::fixture::Backend> {
protected:
    void SetUp() override
    {
        // The check comes before the setup of the base class, so a skipped run makes no company.
        if (GetParam() == qvx::fixture::Backend::Server && !qvx::fixture::TestServerSocket())
            GTEST_SKIP() << "KONTORA_PG_SOCKET is not set: no PostgreSQL test server (scripts/pg_cluster.sh)";
        ledger::test::LedgerTest::SetUp();
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown after a skipped SetUp too, and the base class would then clear
        // away what it never set up.
        if (!IsSkipped()) ledger::test::LedgerTest::TearDown();
    }
    qvx::fixture::Backend backend() const override { return GetParam(); }
};

TEST_P(TwoWorkstationsInvoices, EveryInvoiceHasANumberOfItsOwn)
{
    const std::string folder = company().folder();
    // The processes are started before the loop below, so this workstation competes with them.
    const std::vector<pid_t> sides =
        ledger::test::StartTwoWorkstations(folder, "InvoiceWorkstation.NumbersInvoices", kFolderVariable, kSideVariable);
    for (int i = 0; i < kInvoicesPerSide; ++i) EXPECT_NE(NumberNewInvoice(window()), "") << i;
    // Both processes must have ended before the documents are counted, or their last invoices
    // could be missing.
    for (pid_t side : sides) EXPECT_EQ(qvx::testing::WaitForTestProcess(side), 0);

    std::set<std::string> numbers;
    qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ABFDok", 3));
    ASSERT_TRUE(r);
    // insert() reports false in second when the number is already in the set, which is how a
    // number given twice shows up.
    for (bool on = dbGetFirst(r.get(), k::ABFDocId); on; on = dbGetNext(r.get(), k::ABFDocId))
        EXPECT_TRUE(numbers.insert(qvx::TextField(r.get(), k::ABFDocErfNr)).second)
            << qvx::TextField(r.get(), k::ABFDocErfNr) << " twice";
    // This must stop the test on failure, because begin() and rbegin() of an empty set must not be
    // read.
    ASSERT_EQ(numbers.size(), static_cast<size_t>(3 * kInvoicesPerSide));
    EXPECT_EQ(*numbers.begin(), "R000001");
    // The set sorts as text, which matches the order of the numbers because they are padded to the
    // same length. 45 different numbers from 1 to 45 leave no room for a gap.
    EXPECT_EQ(*numbers.rbegin(), "R000045") << "numbers without gaps";
    tagWUXRECORD* constants = nullptr;
    // The constants are fetched with TRUE here and handed back by KtUnlockFKAbf below. The counter
    // holds the next number to give, not the last one given.
    ASSERT_TRUE(KtGetFKAbf(window(), &constants, TRUE));
    EXPECT_EQ(qvx::TextField(constants, k::FKAbfNrRechnung), "R000046");
    KtUnlockFKAbf(window());
}

INSTANTIATE_TEST_SUITE_P(Backends, TwoWorkstationsInvoices,
                         ::testing::Values(qvx::fixture::Backend::File, qvx::fixture::Backend::Server),
                         [](const auto& info) { return qvx::fixture::BackendName(info.param); });

}  // namespace
}  // namespace docnum_two
