// The posting voucher: header, debit and credit lines with the account
// names, and the open-item part only for a posting that moved an item.
#include <gtest/gtest.h>

#include <vector>

#include <string>

#include "KtFibu/evaluation/voucher_print.h"
#include "KtFibu/tests/posting_support.h"
#include "KtFibu/tests/recorded_pages.h"
#include "KtMain1/tests/terms_support.h"
#include "forms/output.h"

namespace ledger::test {
namespace {

namespace f = ids::KtFibu;

class VoucherPrintTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        qvx::forms::DefaultRecordingOutput().last = {};
    }

    // Prints the voucher of the posting of the period with the number.
    void printVoucher(PERIODE periode, DWORD nummer)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bBuchung", 3));
        SetFieldValue(r.get(), f::BuchPeriode, &periode);
        SetFieldValue(r.get(), f::BuchBuchungsNr, &nummer);
        ASSERT_TRUE(dbFind(r.get(), f::BuchMainIndex));
        FibuBelegDruck(window(), r.get());
    }

    static const qvx::forms::RecordedPage& page()
    {
        const auto& pages = qvx::forms::DefaultRecordingOutput().last.pages;
        EXPECT_EQ(pages.size(), 1u);
        static const qvx::forms::RecordedPage none;
        return pages.empty() ? none : pages[0];
    }
};

TEST_F(VoucherPrintTest, InvoiceWithItsLinesAndTheItemMovement)
{
    BUCHHANDLE h = nullptr;
    ASSERT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h), 1);
    ASSERT_TRUE(PostSampleInvoice(h, "R7", 3));
    ASSERT_EQ(BuchungClose(h, 1), 1);
    const auto nummer = static_cast<DWORD>(dbGetNumberFromSQL(window(), "SELECT Max(BuchBuchungsNr) FROM bBuchung"));

    masterdata::test::PicturedPrint print("buchungsbeleg");
    printVoucher(Period(3), nummer);
    const qvx::forms::RecordedPage& p = page();
    const std::string text = p.allText();
    EXPECT_TRUE(p.hasBlock(5) && p.hasBlock(6)) << text;
    // Header: the customer's short name; the receivable line is a debit
    // line, the revenue and tax lines credit lines, each with its name.
    std::size_t at = 0;
    for (const std::string& part : std::vector<std::string>{"Buchungsbeleg",
                             "R7",
                             Shown(kCustomer),
                             "KUNDE",
                             "Rechnung",
                             Shown(kReceivables),
                             Shown(kRevenue),
                             "Forderungen",
                             "119,00",
                             Shown(kRevenue),
                             Shown(kReceivables),
                             "Erlöse 19 %",
                             "100,00",
                             Shown(kOutputTaxAccount),
                             "19,00",
                             "Offene Posten",
                             Shown(kCustomer),
                             "R7",
                             "Rechnungsausgang",
                             "119,00"}) {
        at = text.find(part, at);
        ASSERT_NE(at, std::string::npos) << part << "\n" << text;
        at += part.size();
    }
}

TEST_F(VoucherPrintTest, APostingWithoutItemsHasNoItemPart)
{
    BUCHHANDLE h = nullptr;
    ASSERT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h), 1);
    ASSERT_TRUE(BuchungBegin(h, Period(4), 0, kBank, "B1", Date(2, 4, kYear), "Einlage", '-', '-', 1, 0, 0, 0));
    ASSERT_TRUE(BuchungAddBuchZeile(h, kBank, kExpense, Amount(50), Currency(), 0, Currency(), 1));
    ASSERT_TRUE(BuchungAddBuchZeile(h, kExpense, kBank, Currency(), Amount(50), 0, Currency(), 1));
    DWORD nummer = 0;
    ASSERT_NE(BuchungEnd(h, &nummer), 0u);
    ASSERT_EQ(BuchungClose(h, 1), 1);

    printVoucher(Period(4), nummer);
    const qvx::forms::RecordedPage& p = page();
    EXPECT_FALSE(p.hasBlock(5));
    EXPECT_FALSE(p.hasBlock(6));
    // The bank is a general account: its name stands in the header.
    EXPECT_NE(p.allText().find("Bank"), std::string::npos) << p.allText();
}

}  // namespace
}  // namespace ledger::test
