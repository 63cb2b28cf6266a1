// The down-payment overview and the posting of a payment on a company made
// from the shipped SKR 03: a request of 1,190.00 at 19 % made of an order
// through the document interface, paid in full or in part, posted from a
// bank or cash account against the down-payment account of its tax key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuftragLib/down_payments.h"
#include "AuftragLib/tests/order_document_test.h"
#include "KtFibu/postings/posting_cursors.h"
#include "KtFibu/tests/posting_support.h"
#include "dlg/dlg_driver.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace downpay_test {
namespace {

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;
namespace kind = ktabf2::doc_kind;
using ktabf2::test::Text;

constexpr int kYes = 6, kNo = 7;

class DownPayments : public auftraglib::test::OrderDocumentTest {
protected:
    void SetUp() override
    {
        OrderDocumentTest::SetUp();
        if (HasFatalFailure()) return;
        qvx::HeadlessMessages().reset();
        request_ = makeRequest();
    }

    // An order of 80 cables at 12.50 and its down-payment request for the
    // whole: 1,000.00 net and 190.00 tax.
    LONG makeRequest()
    {
        std::string number;
        const LONG id = documentOfOrder(kind::kAkontoforderung, 80, &number);
        EXPECT_EQ(number, "C000001");
        return id;
    }
    qvx::RecordPtr request() { return document(request_); }
    Currency paid() { return qvx::MoneyField(request().get(), k::ABFDocRoherloes); }
    LONG postingNumber() { return qvx::LongField(request().get(), k::ABFDocBuchungsNr); }

    // Runs the overview: the payment amount entered (empty: as offered),
    // the answer to the posting question and the account of the booking.
    void pay(const std::string& amount, int answer, const char* account, std::string* offered = nullptr)
    {
        qvx::ScriptDialog("AcontoView", [&](qvx::DlgDriver& d) {
            if (offered) *offered = d.text(t::tDlgAcontoOPBetrag);
            if (!amount.empty()) {
                EXPECT_TRUE(d.enter(t::tDlgAcontoOPBetrag, amount)) << d.error();
            }
            EXPECT_TRUE(d.ok()) << d.error();
        });
        if (answer) qvx::HeadlessMessages().answer(answer);
        if (account) {
            qvx::ScriptDialog("AcontoBuch", [&](qvx::DlgDriver& d) {
                EXPECT_EQ(d.text(t::itAcontoBelegNr), "C000001");
                EXPECT_TRUE(d.enter(t::itAcontoKonto, account)) << d.error();
                EXPECT_TRUE(d.ok()) << d.error();
            });
        }
        EXPECT_EQ(AcontoView(window(), request().get()), 1);
    }

    // The posting as the ledger's export reads it: its text and source,
    // then its lines (account, debit, credit, tax key).
    std::vector<std::string> posting(LONG number)
    {
        std::string error;
        std::vector<std::string> out;
        HDATEVREAD cursor = nullptr;
        EXPECT_EQ(BuchungReadOpenDATEV(window(), &error, &cursor), 1) << error;
        ktfibu::DatevHeader h;
        if (BuchungReadHauptDATEV(cursor, DWORD(number), &h, &error)) {
            out.push_back(h.text + " " + std::to_string(h.flag));
            ktfibu::DatevLine l;
            for (bool on = BuchungReadFirstNebenDATEV(cursor, DWORD(number), &l, &error); on;
                 on = BuchungReadNextNebenDATEV(cursor, &l, &error))
                out.push_back(l.konto + " " + Text(l.soll) + " " + Text(l.haben) + " " + std::to_string(l.stSchl));
        }
        BuchungReadCloseDATEV(cursor);
        return out;
    }
    long postings() { return ledger::test::CountRows(window(), "$bBuchung"); }
    long paymentRows() { return ledger::test::CountRows(window(), "*AcontoBuchung"); }

    LONG request_ = 0;
};

TEST(DownPaymentTax, IsTheTaxTheGrossAmountContains)
{
    const struct {
        int gross, grossCents, rate;
        const char* tax;
    } cases[] = {{1190, 0, 19, "190,00"}, {500, 0, 19, "79,83"}, {107, 0, 7, "7,00"}, {99, 9900, 0, "0,00"}};
    for (const auto& c : cases)
        EXPECT_EQ(Text(auftraglib::DownPaymentTax(Currency(c.gross, c.grossCents), Currency(c.rate))), c.tax)
            << c.gross;
}

TEST_F(DownPayments, FullPaymentPostsNetAndTaxFromTheBankAgainstTheDownPaymentAccount)
{
    ASSERT_EQ(Text(qvx::MoneyField(request().get(), k::ABFDocSumme)), "1190,00");
    std::string offered;
    pay("", kYes, "1200", &offered);
    EXPECT_EQ(offered, "1.190,00");
    EXPECT_EQ(Text(paid()), "1190,00");
    const LONG number = postingNumber();
    ASSERT_GT(number, 0);
    EXPECT_FALSE(FieldValueIsNull(request().get(), k::ABFDocOptGebucht));
    EXPECT_EQ(posting(number), (std::vector<std::string>{"Akontozahlung D000001/C000001 18", "S120000 1190,00 0,00 0",
                                                         "S171800 0,00 1000,00 1", "S177600 0,00 190,00 0"}));
    EXPECT_EQ(paymentRows(), 1);

    // Paid in full and posted: the overview only shows the payment.
    qvx::ScriptDialog("AcontoView", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(t::tDlgAcontoOPBetrag), "1.190,00");
        EXPECT_FALSE(d.enabled(IDOK));
        EXPECT_FALSE(d.enabled(t::tDlgAcontoOPBetrag));
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(AcontoView(window(), request().get()), 1);
}

TEST_F(DownPayments, PartialPaymentLeavesTheRestOfferedNextTime)
{
    pay("500", kYes, "1000");
    EXPECT_EQ(Text(paid()), "500,00");
    EXPECT_EQ(posting(postingNumber()),
              (std::vector<std::string>{"Akontozahlung D000001/C000001 18", "S100000 500,00 0,00 0",
                                        "S171800 0,00 420,17 1", "S177600 0,00 79,83 0"}));
    std::string offered;
    pay("", kYes, "1200", &offered);
    EXPECT_EQ(offered, "690,00");
    EXPECT_EQ(Text(paid()), "1190,00");
    EXPECT_EQ(paymentRows(), 2);
}

TEST_F(DownPayments, DecliningThePostingOrLackingTheRightKeepsTheRequest)
{
    const long before = postings();
    pay("", kNo, nullptr);
    EXPECT_EQ(Text(paid()), "0,00");
    EXPECT_TRUE(FieldValueIsNull(request().get(), k::ABFDocTermin));

    const DWORD editOnly = 1;
    ASSERT_TRUE(SetModuleRights(window(), 2, &editOnly));
    pay("", kYes, nullptr);
    EXPECT_EQ(qvx::HeadlessMessages().shown().back().plain, "Sie haben keine Berechtigung, Akontozahlungen zu buchen.");
    EXPECT_EQ(Text(paid()), "0,00");
    EXPECT_EQ(postingNumber(), 0);
    EXPECT_EQ(postings(), before);
    EXPECT_EQ(paymentRows(), 0);
}

// Ok is refused while the account is no cash or bank account; a finance
// account then posts.
TEST_F(DownPayments, OnlyACashOrBankAccountIsTaken)
{
    qvx::ScriptDialog("AcontoView", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.ok()); });
    qvx::HeadlessMessages().answer(kYes);
    qvx::ScriptDialog("AcontoBuch", [](qvx::DlgDriver& d) {
        const struct {
            const char* account;
            const char* status;
        } refused[] = {{"8400", "Konto ist kein Kassen- oder Bankkonto"}, {"9999", "Ungültiges Sachkonto"}};
        for (const auto& c : refused) {
            EXPECT_TRUE(d.enter(t::itAcontoKonto, c.account)) << d.error();
            d.ok();
            ASSERT_FALSE(d.ended()) << c.account << " closed the dialog";
            EXPECT_NE(d.text(t::itAcontoStatus).find(c.status), std::string::npos) << d.text(t::itAcontoStatus);
        }
        EXPECT_TRUE(d.enter(t::itAcontoKonto, "1200"));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(AcontoView(window(), request().get()), 1);
    EXPECT_EQ(Text(paid()), "1190,00");
}

}  // namespace
}  // namespace downpay_test
