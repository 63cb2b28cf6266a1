// The balances a posting handle writes at its commit: after any sequence of
// postings, deletions, reversals and failed postings, in one handle or
// several, every balance row equals what rebuilding the year from its
// postings gives, also where rows changed between two handles (the rows a
// handle wrote are kept for the next one); another workstation reading
// while a handle is open sees the postings committed before it with their
// balances, nothing of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KtFibu/closing/balance_rebuild.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/postings/reversal.h"
#include "KtFibu/tests/posting_support.h"
#include "KtFibu/tests/workstation_support.h"
#include "db/connection.h"

namespace {

using namespace ledger::test;
namespace f = ids::KtFibu;

class BalancesFollowPostings : public PostingTest {
protected:
    void TearDown() override
    {
        engine_.Close(false);
        PostingTest::TearDown();
    }

    // Runs the steps of the sequence:
    //   I  an invoice to the customer, 100.00 + 19 % with its open item
    //   E  a supplier invoice, 50.00 + 19 % input tax
    //   P  the payment of the oldest unpaid invoice less 2 % discount
    //   K  an invoice as carry-forward posting (into Vortrag)
    //   D  the deletion of the last posting the open handle wrote
    //   R  the reversal of the newest unpaid invoice, through an engine of
    //      its own (nested in the open handle)
    //   S  an invoice in a savepoint that is kept
    //   F  an invoice and a posting that fails after its first line, in a
    //     savepoint rolled back, as the payment run does: the handle goes on
    //   G  the deletion of the newest posting of an earlier handle and an
    //      invoice, in a savepoint rolled back: the rows the invoice reads
    //      first hold the deletion, which the rollback takes back
    //   W  an invoice in a step of the engine (BeginStep) that is kept
    //   Y  an invoice and a posting that fails after its first line in a
    //      step: keeping it is refused, the step goes back, the handle goes on
    //   Z  the same with an invoice and an exception inside the step
    //   X  a posting that fails after its first line: the handle rolls back
    //   |  the handle commits and the next one opens
    //   Q  as |, and in between SQL on the window's connection adds 1.00 to
    //      the debit and balance of a period of the customer's row
    //   O  the same through another connection to the file
    //   U  as |, and in between the window's SQL takes the 1.00 back
    //   V  the same through another connection
    //   T  as |, and in between a handle inside a transaction of the
    //      caller's posts an invoice and commits, and the caller rolls back
    // The handle open at the end commits.
    void run(const std::string& steps)
    {
        open();
        for (const char step : steps) {
            SCOPED_TRACE(testing::Message() << "step " << step);
            switch (step) {
            case 'I': invoice(false); break;
            case 'K': invoice(true); break;
            case 'E': supplierInvoice(); break;
            case 'P': payment(); break;
            case 'D': remove(); break;
            case 'R': reverse(); break;
            case 'S':
                ASSERT_TRUE(dbBeginTrans(window()));
                invoice(false);
                ASSERT_TRUE(dbEndTrans(window()));
                break;
            case 'F': {
                ASSERT_TRUE(dbBeginTrans(window()));
                const std::vector<DWORD> postings = handlePostings_;
                const std::vector<Invoice> unpaid = handleUnpaid_;
                invoice(false);
                failingPosting();
                ASSERT_TRUE(dbAbortTrans(window()));
                engine_.DropOpenBuchung();
                handlePostings_ = postings;
                handleUnpaid_ = unpaid;
                break;
            }
            case 'G': {
                ASSERT_TRUE(dbBeginTrans(window()));
                const std::vector<DWORD> postings = handlePostings_;
                const std::vector<Invoice> unpaid = handleUnpaid_;
                ASSERT_FALSE(committed_.empty());
                const DWORD number = committed_.back();
                EXPECT_TRUE(engine_.LoescheBuchung(number, ReadHeader(window(), number).period))
                    << engine_.GetErrorText();
                invoice(false);
                ASSERT_TRUE(dbAbortTrans(window()));
                handlePostings_ = postings;
                handleUnpaid_ = unpaid;
                break;
            }
            case 'W':
                ASSERT_TRUE(engine_.BeginStep());
                invoice(false);
                ASSERT_TRUE(engine_.EndStep(true)) << engine_.GetErrorText();
                break;
            case 'Y':
            case 'Z': {
                ASSERT_TRUE(engine_.BeginStep());
                const std::vector<DWORD> postings = handlePostings_;
                const std::vector<Invoice> unpaid = handleUnpaid_;
                invoice(false);
                if (step == 'Y')
                    failingPosting();
                else
                    engine_.Fail("Überlauf");
                EXPECT_FALSE(engine_.EndStep(true)) << "a failed step is never kept";
                handlePostings_ = postings;
                handleUnpaid_ = unpaid;
                break;
            }
            case 'X':
                failingPosting();
                failed_ = true;
                break;
            case '|':
                close();
                open();
                break;
            case 'Q':
            case 'O':
            case 'U':
            case 'V':
                close();
                changeCustomerRow(step == 'U' || step == 'V' ? -10000 : 10000, step == 'O' || step == 'V');
                open();
                break;
            case 'T':
                close();
                ASSERT_TRUE(dbBeginTrans(window()));
                open();
                invoice(false);
                EXPECT_TRUE(engine_.Close(true)) << engine_.GetErrorText();
                ASSERT_TRUE(dbAbortTrans(window()));
                open();
                break;
            default: FAIL() << "unknown step";
            }
        }
        close();
    }

private:
    struct Invoice {
        std::string nummer;
        DWORD posting = 0;
    };

    void open()
    {
        ASSERT_TRUE(engine_.Open(window(), ktfibu::kBuchAutoSteuer));
        handlePostings_.clear();
        handleUnpaid_ = unpaid_;
        failed_ = false;
    }

    void close()
    {
        EXPECT_EQ(engine_.Close(true), !failed_) << engine_.GetErrorText();
        if (failed_) return;
        unpaid_ = handleUnpaid_;
        committed_.insert(committed_.end(), handlePostings_.begin(), handlePostings_.end());
    }

    DWORD posted(DWORD number)
    {
        EXPECT_NE(number, 0u) << engine_.GetErrorText();
        if (number) handlePostings_.push_back(number);
        return number;
    }

    void invoice(bool carryForward)
    {
        const std::string nummer = "RE-" + std::to_string(++invoices_);
        const unsigned period = invoices_ % 12 + 1;
        ASSERT_TRUE(engine_.BeginBuchung(Period(period), ktfibu::kOpArtRA, kCustomer, nummer.c_str(),
                                         Date(1, period > 12 ? 12 : period, kYear), "Rechnung", 'U', 'H', 1, -1, false,
                                         carryForward ? 1 : 0, 0));
        ASSERT_TRUE(engine_.AddZeile(kCustomer, kRevenue, Amount(119), Currency(), 0, Currency(), 1));
        ASSERT_TRUE(engine_.AddZeile(kRevenue, kCustomer, Currency(), Amount(100), kKeyOutput19, Amount(19), 1));
        ASSERT_TRUE(engine_.AddOP(1, 0, nummer.c_str(), nullptr, Amount(119), nullptr, 0, 0, nullptr, nullptr, nullptr,
                                  nullptr, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr));
        handleUnpaid_.push_back({nummer, posted(engine_.EndBuchung())});
    }

    void supplierInvoice()
    {
        const Currency tax(9, 5000);
        posted(engine_.BuchungsSatz(1, -1, Period(5), "ER-1", Date(7, 5, kYear), "Einkauf", nullptr, kExpense,
                                    kSupplier, Amount(50), 'V', 'S', kKeyInput19, &tax, 0, nullptr, nullptr, nullptr, 0,
                                    nullptr, nullptr, nullptr, 0));
    }

    void payment()
    {
        ASSERT_FALSE(handleUnpaid_.empty());
        const std::string nummer = handleUnpaid_.front().nummer;
        handleUnpaid_.erase(handleUnpaid_.begin());
        const Currency discount = Amount(2, 38);
        posted(engine_.BuchungsSatz(1, -1, Period(12), "Z-1", Date(10, 12, kYear), "Zahlung", nullptr, kBank, kCustomer,
                                    Amount(116, 62), '-', '-', 0, nullptr, 4, nummer.c_str(), &discount, nullptr, 0,
                                    nullptr, nullptr, nullptr, 0));
    }

    void remove()
    {
        ASSERT_FALSE(handlePostings_.empty());
        const DWORD number = handlePostings_.back();
        EXPECT_TRUE(engine_.LoescheBuchung(number, ReadHeader(window(), number).period)) << engine_.GetErrorText();
        handlePostings_.pop_back();
        std::erase_if(handleUnpaid_, [&](const Invoice& i) { return i.posting == number; });
    }

    void reverse()
    {
        ASSERT_FALSE(handleUnpaid_.empty());
        DWORD number = handleUnpaid_.back().posting;
        handleUnpaid_.pop_back();
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bBuchung", 1));
        SetFieldValue(r.get(), f::BuchBuchungsNr, &number);
        ASSERT_TRUE(dbFind(r.get(), f::BuchBuchungsNr));
        ASSERT_EQ(FibuStornoBuchung(window(), r.get()), 1);
        handlePostings_.push_back(ValueOf<DWORD>(r.get(), f::BuchBuchungsNr));
    }

    // Its first line books a balance; the second names no account.
    void failingPosting()
    {
        ASSERT_TRUE(engine_.BeginBuchung(Period(2), 0, kBank, "F-1", Date(2, 2, kYear), "Fehler", '-', '-', 1, -1,
                                         false, 0, 0));
        ASSERT_TRUE(engine_.AddZeile(kBank, kRevenue, Amount(10), Currency(), 0, Currency(), 1));
        EXPECT_FALSE(engine_.AddZeile("S999999", kBank, Currency(), Amount(10), 0, Currency(), 1));
    }

    // Adds the amount (ten-thousandths) to the debit and balance of a
    // period of the customer's row, through the window or another
    // connection to the company file.
    void changeCustomerRow(long amount, bool otherConnection)
    {
        const std::string sql = "UPDATE bSalden SET SaldenSoll_2 = SaldenSoll_2 + " + std::to_string(amount) +
                                ", SaldenSaldo_2 = SaldenSaldo_2 + " + std::to_string(amount) +
                                " WHERE SaldenJahr = " + std::to_string(kYear) + " AND SaldenKonto = '" + kCustomer +
                                "'";
        if (!otherConnection) {
            ASSERT_TRUE(dbCommandSQL(window(), sql.c_str()));
            return;
        }
        const auto other = qvx::db::Connection::open(company().companyFile(), false);
        other->exec(sql);
        EXPECT_EQ(other->changes(), 1);
    }

    ktfibu::CBuchungsAutomat engine_;
    std::vector<DWORD> handlePostings_, committed_;
    std::vector<Invoice> unpaid_, handleUnpaid_;  // oldest first
    bool failed_ = false;
    int invoices_ = 0;
};

TEST_F(BalancesFollowPostings, EveryRowEqualsTheRebuildFromThePostings)
{
    struct Case {
        const char* steps;
        long postings;  // headers added
    };
    for (const Case& c : {
             Case{"IIIIIIIIIIIIII", 14},  // every period, one handle
             Case{"IEPIP|IIP|EE", 10},    // payments of earlier handles' invoices
             Case{"IIKIK|I", 6},          // carry-forwards
             Case{"IID|IDI|IID", 3},      // deletions inside the handle
             Case{"II|R|IR", 5},          // reversals, the last nested in an open handle
             Case{"IIFIIFP|I", 6},        // failed postings in savepoints rolled back
             Case{"II|GI", 3},            // a savepoint rolled back took back what a row held when read
             Case{"IISI|SPS", 7},         // savepoints kept
             Case{"IIWYIZP|IWY", 7},      // steps of the engine kept and rolled back
             Case{"II|IPRX|I", 3},        // a failed posting rolls its handle back whole
             Case{"II|XIIII|ISDFP", 4},   // the same at its start, then everything
             Case{"IIQIVI", 4},           // a row changed by SQL between two handles, then by
             Case{"IIOIUI", 4},           // another connection, and the other way round
             Case{"IIXQI|IVI", 3},        // after a handle rolled back
             Case{"IITIP|I", 5},          // a handle in a caller's transaction rolled back
         }) {
        SCOPED_TRACE(c.steps);
        const long before = CountRows(window(), "$bBuchung");
        run(c.steps);
        EXPECT_EQ(CountRows(window(), "$bBuchung"), before + c.postings);
        bool read = false;
        EXPECT_EQ(ktfibu::AccountsOffTheirPostings(window(), kYear, &read), std::vector<std::string>{});
        EXPECT_TRUE(read);
    }
}

constexpr char kFolderVariable[] = "KTFIBU_READER_FOLDER";
constexpr char kPostingsVariable[] = "KTFIBU_READER_POSTINGS";

// The other workstation: runs only as the process the test below starts.
// Its exit code is 0 when it found the postings expected, each balance row
// equal to what they give.
TEST(BalanceReadingWorkstation, FindsTheBalancesOfThePostingsCommitted)
{
    const char* folder = std::getenv(kFolderVariable);
    const char* postings = std::getenv(kPostingsVariable);
    if (!folder || !postings) GTEST_SKIP() << "the reading workstation of BalancesFollowPostings";
    WorkstationCompany company(folder);
    ASSERT_TRUE(company.started());
    EXPECT_EQ(CountRows(company.window(), "$bBuchung"), std::atol(postings));
    bool read = false;
    EXPECT_EQ(ktfibu::AccountsOffTheirPostings(company.window(), kYear, &read), std::vector<std::string>{});
    EXPECT_TRUE(read);
}

// Runs the reading workstation on the company; its exit code.
int ReadOnAnotherWorkstation(const std::string& folder, long postings)
{
    return qvx::testing::WaitForTestProcess(
        qvx::testing::StartTestProcess("BalanceReadingWorkstation.FindsTheBalancesOfThePostingsCommitted",
                                       {{kFolderVariable, folder}, {kPostingsVariable, std::to_string(postings)}}));
}

TEST_F(BalancesFollowPostings, AnotherWorkstationNeverSeesAHandleHalfWritten)
{
    auto post = [&](BUCHHANDLE h, int first, int count) {
        for (int i = first; i < first + count; ++i)
            ASSERT_TRUE(PostSampleInvoice(h, "R" + std::to_string(i), static_cast<unsigned>(i % 12) + 1));
    };
    BUCHHANDLE h = nullptr;
    ASSERT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h), 1);
    post(h, 1, 3);
    ASSERT_EQ(BuchungClose(h, 1), 1);
    ASSERT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h), 1);
    post(h, 4, 5);
    EXPECT_EQ(ReadOnAnotherWorkstation(company().folder(), 3), 0);
    ASSERT_EQ(BuchungClose(h, 1), 1);
    EXPECT_EQ(ReadOnAnotherWorkstation(company().folder(), 8), 0);
}

}  // namespace
