// The credit-limit warning when a customer comes into a document: the open
// remainders of the ledger's items against the customer's limit.
#include <gtest/gtest.h>

#include <string>

#include "AuftragDialog/tests/doc_store_support.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtUtils/periods.h"

namespace recalc_test {
namespace {

using namespace auftragdlg;
using namespace auftragdlg::test;

constexpr char kRevenue[] = "S840000";  // Erlöse 19 % USt
// Key 1 goes with the revenue line in postInvoice: 1.000,00 gross is 840,34 net plus 159,66 tax at
// 19 %.
constexpr LONG kKeyOutput19 = 1;

// SetUp switches the limit check on and gives the store customer a limit of 800,00. postInvoice
// then adds the open item that exceeds it.
class CreditLimit : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // A failed ASSERT or a skip in the base SetUp only returns from that function, so it has
        // to be asked for here before the company is touched.
        if (HasFatalFailure() || IsSkipped()) return;
        tagWUXRECORD* constants = nullptr;
        ASSERT_TRUE(KtGetFKAbf(appWindow(), &constants, TRUE));
        qvx::SetLongField(constants, k::FKAbfOptCheckKredit, 1);
        ASSERT_TRUE(KtUpdateFKAbf(appWindow()));
        masterdata::test::ChangePerson(appWindow(), kStoreCustomer,
                                       [](tagWUXRECORD* r) { qvx::SetMoneyField(r, k::PersKtoKreditlimit, Currency(800)); });
    }

    // An outgoing invoice of 1.000,00 gross to the customer, posted with
    // its open item through the ledger's posting interface.
    void postInvoice(const char* number)
    {
        BUCHHANDLE h = nullptr;
        ASSERT_TRUE(BuchungOpen(appWindow(), ktfibu::kBuchAutoSteuer, &h));
        const tagCY gross = Currency(1000).Cy();
        tagKDATE today{};
        GetCurDate(&today);
        PERIODE period = 0;
        ASSERT_TRUE(DateToPeriode(appWindow(), &today, &period));
        // The && chain stops at the first call that fails. Both sides of the posting must balance:
        // 1.000,00 on the customer against 840,34 + 159,66 on revenue and tax.
        const bool posted =
            BuchungBegin(h, period, ktfibu::kOpArtRA, kStoreCustomer, number, today, "Rechnung", 'U', 'H',
                         1, 0, 0, 0) &&
            BuchungAddBuchZeile(h, kStoreCustomer, kRevenue, Currency(1000), Currency(), 0, Currency(), 1) &&
            BuchungAddBuchZeile(h, kRevenue, kStoreCustomer, Currency(), Currency(840, 3400), kKeyOutput19,
                                Currency(159, 6600), 1) &&
            BuchungAddOp(h, 1, number, nullptr, &gross, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, nullptr,
                         nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr) &&
            BuchungEnd(h, nullptr);
        // The error text is fetched while the handle is still open.
        std::string error;
        if (!posted) BuchungGetError(h, &error);
        // BuchungClose stands left of the && so that the handle is closed after a failed posting
        // too, then with 0 instead of 1.
        ASSERT_TRUE(BuchungClose(h, posted ? 1 : 0) && posted) << error;
    }
};

TEST_F(CreditLimit, OpenItemsOverTheLimitAreReportedWithTheExcess)
{
    newOrder();
    qvx::RecordPtr customer(dbCreateOpenRecord(appWindow(), nullptr, "*sPersKto", 3));
    SetFieldValue(customer.get(), k::PersKtoNummer, kStoreCustomer);
    ASSERT_TRUE(dbFind(customer.get(), k::PersKtoNummer));
    // Called only to drop boxes shown so far, so that the next comparison sees those of the credit
    // check alone.
    boxes();
    EXPECT_EQ(CheckCreditLimit(doc(), customer.get()), 1);
    EXPECT_EQ(boxes(), "");

    ASSERT_NO_FATAL_FAILURE(postInvoice("R4711"));
    // The return value is 1 with and without a warning, so the box is what tells the cases apart:
    // 1.000,00 open less the limit of 800,00 gives 200,00.
    EXPECT_EQ(CheckCreditLimit(doc(), customer.get()), 1);
    EXPECT_EQ(boxes(), "Der Kunde D000001 hat sein Kreditlimit von 800,00 € um 200,00 € überschritten!\n");
}

}  // namespace
}  // namespace recalc_test
