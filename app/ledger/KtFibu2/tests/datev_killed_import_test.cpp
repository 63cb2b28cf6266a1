// A DATEV import killed while it runs leaves the books as they were, killed
// after it ended leaves the whole batch with its protocol, and the run
// after a kill imports the batch once.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "KtFibu/tests/books_check.h"
#include "KtFibu/tests/workstation_support.h"
#include "KtFibu2/tests/datev_support.h"
#include "utils/msgbox.h"

namespace ledger::test {
namespace killed_datev_import {
namespace {

namespace f2 = ids::KtFibu2;

constexpr char kKillFolder[] = "KTFIBU2_KILLED_IMPORT_FOLDER";
constexpr char kKillStep[] = "KTFIBU2_KILLED_IMPORT_STEP";
constexpr int kRecords = 100;
// The import's window shows a text at its start and at every tenth record
// and closes before the postings are committed: steps 1 to 12 kill it on
// the way. Step 13 kills it at its first message, the result after the
// commit.
constexpr long kAtResult = 13;

// Kills its process at the first message box.
class KillAtMessage : public qvx::MessagePresenter {
public:
    int show(const qvx::MessageBoxRequest&) override
    {
        std::raise(SIGKILL);
        return IDOK;
    }
};

// The side of the killed workstation: runs only as the process the test
// below starts, importing the batch as the import page of the wizard does.
TEST(KilledDatevWorkstation, ImportsUntilKilled)
{
    const char* folder = std::getenv(kKillFolder);
    const char* step = std::getenv(kKillStep);
    if (!folder || !step) GTEST_SKIP() << "the killed workstation of KilledDatevImport";
    WorkstationCompany company(folder);
    ASSERT_TRUE(company.started());
    qvx::RecordPtr basics(CreateRecord(company.window(), ktfibu2::Instance(), "$sGrundl"));
    qvx::RecordPtr batch(CreateRecord(company.window(), ktfibu2::Instance(), "$sVorlauf"));
    ASSERT_TRUE(basics && batch);
    ASSERT_TRUE(ktfibu2::datev::ReadBasics(company.window(), basics.get()));
    PrepareDatevImport(batch.get());
    KillAtStep kill(std::atol(step), KillAtStep::Count::Updates);
    KillAtMessage killAtMessage;
    qvx::SetProgressPresenter(&kill);
    qvx::SetMessagePresenter(&killAtMessage);
    ktfibu2::datev::DatevImport(company.window(), basics.get(), batch.get(), 1, false);
    qvx::SetMessagePresenter(nullptr);
    qvx::SetProgressPresenter(nullptr);
    ADD_FAILURE() << "the import ended before its step " << step;
}

class DatevImportBatch : public DatevTest {
protected:
    // Books with an invoice of the customer and one of the supplier, and a
    // batch of further invoices of both, each paid by the bank in the
    // record after it.
    void SetUp() override
    {
        DatevTest::SetUp();
        postSamples();
        ASSERT_TRUE(ktfibu2::datev::StoreBasics(window(), basics_.get()));
        std::vector<qvx::datev::Record> records;
        // Debit account, credit account (the contra field) of an invoice and
        // of its payment.
        const char* customer[4] = {"10001", "8400", "1200", "10001"};
        const char* supplier[4] = {"4200", "70001", "70001", "1200"};
        for (int i = 0; i < kRecords / 2; ++i) {
            const char* const* accounts = i % 2 ? supplier : customer;
            const std::string amount = std::to_string(1000 + 137 * i), document = "D" + std::to_string(i + 1);
            records.push_back(record(amount.c_str(), accounts[1], accounts[0], document.c_str(), "Rechnung"));
            records.push_back(record(amount.c_str(), accounts[3], accounts[2], document.c_str(), "Zahlung"));
        }
        writeFile(records);
    }

    // What the batch changes: the rows of the postings and open items and
    // the period's balances of every account it touches.
    std::vector<std::string> books()
    {
        std::vector<std::string> out;
        for (const char* table : {"$bBuchung", "$bBuchSub", "$bOpoMain", "$bOpoSub"})
            out.push_back(std::to_string(CountRows(window(), table)));
        for (const char* konto : {kCustomer, kSupplier, kReceivables, kPayables, kBank, kRevenue, kExpense,
                                  kOutputTaxAccount, kInputTaxAccount}) {
            const BalanceRow b = ReadBalance(window(), konto, Period(3));
            out.push_back(std::string(konto) + " " + Text(b.soll) + " " + Text(b.haben));
        }
        return out;
    }

    // The protocol rows of every batch, and those that name a posting.
    std::pair<int, int> protocolRows()
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu2::Instance(), "$sBuch", 3));
        int rows = 0, posted = 0;
        for (BOOL ok = r && dbGetFirst(r.get(), f2::BuchSchluessel1); ok;
             ok = dbGetNext(r.get(), f2::BuchSchluessel1)) {
            ++rows;
            if (qvx::TextField(r.get(), f2::BuchBuchNr) != "000000") ++posted;
        }
        return {rows, posted};
    }

    std::size_t importBatches() { return ktfibu2::datev::BatchLines(window(), false).size(); }

    // The batch imported whole: every record posted with its protocol row.
    void expectImported(const std::vector<std::string>& before)
    {
        const std::vector<std::string> now = books();
        EXPECT_EQ(std::atol(now[0].c_str()), std::atol(before[0].c_str()) + kRecords);
        EXPECT_EQ(protocolRows(), std::make_pair(kRecords, kRecords));
        EXPECT_EQ(importBatches(), 1u);
        EXPECT_EQ(ReadItem(window(), kCustomer, "D1").rest, Currency()) << "paid in the batch";
        ExpectBooksConsistent(window(), company().companyFile(), kYear);
    }
};

class KilledDatevImport : public DatevImportBatch, public testing::WithParamInterface<long> {};

TEST_P(KilledDatevImport, TheBatchIsWholeOrAbsentAndTheNextRunImportsItOnce)
{
    const long step = GetParam();
    const std::vector<std::string> before = books();
    const pid_t child = qvx::testing::StartTestProcess(
        "KilledDatevWorkstation.ImportsUntilKilled",
        {{kKillFolder, company().folder()}, {kKillStep, std::to_string(step)}});
    EXPECT_EQ(qvx::testing::WaitForTestProcess(child), -1);
    if (step == kAtResult) {
        expectImported(before);
        return;
    }
    EXPECT_EQ(books(), before);
    EXPECT_EQ(protocolRows(), std::make_pair(0, 0));
    EXPECT_EQ(importBatches(), 0u) << "no batch row of the killed run";
    ExpectBooksConsistent(window(), company().companyFile(), kYear);

    prepareImport();
    ASSERT_EQ(importBatch(false), 1) << testing::PrintToString(Messages());
    expectImported(before);
}

// A protocol that cannot be stored after the postings were written takes
// them back: the run fails whole, nothing stays without its protocol row.
TEST_F(DatevImportBatch, AProtocolThatCannotBeStoredTakesThePostingsBack)
{
    const std::vector<std::string> before = books();
    ASSERT_TRUE(qvx::RecordPtr(dbCreateOpenRecord(window(), ktfibu2::Instance(), "$sBuch", 1)));
    const auto db = qvx::db::Connection::open(company().companyFile(), false);
    db->exec("CREATE TRIGGER full BEFORE INSERT ON sBuch BEGIN SELECT RAISE(ABORT, 'voll'); END");
    prepareImport();
    qvx::HeadlessMessages().reset();
    EXPECT_EQ(importBatch(false), 0);
    EXPECT_EQ(books(), before);
    EXPECT_EQ(protocolRows(), std::make_pair(0, 0));
    ExpectBooksConsistent(window(), company().companyFile(), kYear);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages()[0], "Fehler beim Zugriff auf die Protokolldatei.");

    db->exec("DROP TRIGGER full");
    prepareImport();
    ASSERT_EQ(importBatch(false), 1) << testing::PrintToString(Messages());
    expectImported(before);
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledDatevImport, testing::Range(1L, kAtResult + 1));

}  // namespace
}  // namespace killed_datev_import
}  // namespace ledger::test
