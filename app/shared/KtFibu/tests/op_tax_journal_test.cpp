// The open-item tax journal on posted invoices and a part payment: the
// split by tax keys, the selection by periods and dates, both journals in
// one job and the message when nothing is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/open_items/op_tax_journal.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/tests/posting_support.h"
#include "KtFibu/tests/recorded_pages.h"
#include "KtMain1/tests/terms_support.h"
#include "forms/output.h"
#include "utils/msgbox.h"

namespace ledger::test {
namespace {

// Posts a small set of invoices, prints the open-item tax journal from them and compares the
// recorded page texts and messages. SetUp books a customer invoice over two tax keys, a payment of
// half of it and a supplier invoice, and commits them together. The tests then call DruckOPJournal
// with different kinds of tax, periods or dates and look for the expected texts in their printed
// order. Recorded pages and messages outlive a single print, so they are cleared before a further
// print whose result is counted.
class OpTaxJournalTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        qvx::forms::DefaultRecordingOutput().last = {};
        BUCHHANDLE h = nullptr;
        ASSERT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h), 1);
        // R1: 226.00 over two keys (119.00 at 19 %, 107.00 at 7 %), half of
        // it paid in the next period; E1: 119.00 of the supplier at 19 %.
        ASSERT_TRUE(BuchungBegin(h, Period(3), ktfibu::kOpArtRA, kCustomer, "R1", Date(5, 3, kYear), "Rechnung", 'U',
                                 'H', 1, 0, 0, 0));
        // The customer line carries the gross sum, the revenue lines carry net and tax apart: 226
        // = 100 + 19 + 100 + 7. A changed amount has to keep this balance and the totals the tests
        // expect.
        BuchungAddBuchZeile(h, kCustomer, kRevenue, Amount(226), Currency(), 0, Currency(), 1);
        BuchungAddBuchZeile(h, kRevenue, kCustomer, Currency(), Amount(100), kKeyOutput19, Amount(19), 1);
        BuchungAddBuchZeile(h, kRevenue7, kCustomer, Currency(), Amount(100), kKeyOutput7, Amount(7), 1);
        addItem(h, 1, "R1", Amount(226));
        ASSERT_TRUE(BuchungBegin(h, Period(4), ktfibu::kOpArtZE, kCustomer, "Z1", Date(2, 4, kYear), "Zahlung", '-',
                                 '-', 1, 0, 0, 0));
        BuchungAddBuchZeile(h, kCustomer, kBank, Currency(), Amount(113), 0, Currency(), 1);
        BuchungAddBuchZeile(h, kBank, kCustomer, Amount(113), Currency(), 0, Currency(), 1);
        // With anlegen 0 the payment goes onto the existing item R1; the invoices pass 1 to create
        // theirs. After it R1 has 226 - 113 = 113 open.
        addItem(h, 0, "R1", Amount(113));
        ASSERT_TRUE(BuchungBegin(h, Period(6), ktfibu::kOpArtRE, kSupplier, "E1", Date(7, 6, kYear), "Einkauf", 'V',
                                 'S', 1, 0, 0, 0));
        BuchungAddBuchZeile(h, kSupplier, kExpense, Currency(), Amount(119), 0, Currency(), 1);
        BuchungAddBuchZeile(h, kExpense, kSupplier, Amount(100), Currency(), kKeyInput19, Amount(19), 1);
        addItem(h, 1, "E1", Amount(119));
        ASSERT_EQ(BuchungClose(h, 1), 1);
    }

    // Attaches the item to the posting begun last and then ends that posting, so it has to follow
    // the posting's lines and come before the next BuchungBegin. A failed ASSERT leaves only this
    // helper; the caller goes on.
    static void addItem(BUCHHANDLE h, int anlegen, const char* nummer, const Currency& amount)
    {
        const tagCY betrag = amount.Cy();
        ASSERT_TRUE(BuchungAddOp(h, anlegen, nummer, nullptr, &betrag, nullptr, 0, 0, nullptr, nullptr, nullptr,
                                 nullptr, 0, nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr));
        ASSERT_NE(BuchungEnd(h, nullptr), 0u);
    }
};

TEST_F(OpTaxJournalTest, SplitsAPartPaidItemByItsTaxKeys)
{
    masterdata::test::PicturedPrint print("op_steuerjournal");
    ASSERT_TRUE(DruckOPJournal(window(), kOpJournalUmsatzsteuer, Period(1), Period(12), 0));
    const auto pages = RecordedPageTexts();
    ASSERT_EQ(pages.size(), 1u);
    const std::string& page = pages[0];
    EXPECT_NE(page.find("OP-Steuerjournal von Periode "), std::string::npos) << page;
    EXPECT_NE(page.find("(Umsatzsteuer)"), std::string::npos);
    // Invoice, paid, open and tax of each key, in the ratio 119 : 107 of
    // the posted gross sum, the tax at the key's rate.
    EXPECT_TRUE(HoldsInOrder(page, {Shown(kCustomer),
                                    "KUNDE",
                                    "R1",
                                    "1",
                                    "119,00",
                                    "59,50",
                                    "59,50",
                                    "9,50",
                                    "2",
                                    "107,00",
                                    "53,50",
                                    "53,50",
                                    "3,50",
                                    "OP-Summe :",
                                    "226,00",
                                    "113,00",
                                    "113,00",
                                    "13,00",
                                    "S u m m e : " + Shown(kCustomer),
                                    "226,00",
                                    "113,00",
                                    "113,00",
                                    "13,00",
                                    "Steuersatz 1",
                                    "119,00",
                                    "Steuersatz 2",
                                    "107,00",
                                    "E n d s u m m e :",
                                    "226,00",
                                    "113,00",
                                    "113,00",
                                    "13,00"}))
        << page;
    // E1 in period 6 lies inside the printed range, so its absence shows the choice by kind of tax
    // and not by period.
    EXPECT_EQ(page.find(kSupplier), std::string::npos);
}

TEST_F(OpTaxJournalTest, SelectsByFirstMovementPeriodOrInvoiceDate)
{
    struct Case {
        PERIODE first, last;
        bool found;
    };
    // The payment in period 4 is not the item's first movement.
    for (const Case& c : {Case{Period(3), Period(3), true}, Case{Period(4), Period(12), false}}) {
        // Messages and pages of the previous case would otherwise be counted again in this one.
        qvx::HeadlessMessages().reset();
        qvx::forms::DefaultRecordingOutput().last = {};
        EXPECT_EQ(DruckOPJournal(window(), kOpJournalUmsatzsteuer, c.first, c.last, 0), c.found ? TRUE : FALSE);
        EXPECT_EQ(RecordedPageTexts().size(), c.found ? 1u : 0u);
        EXPECT_EQ(Messages().size(), c.found ? 0u : 1u);
    }
    // Passing dates instead of periods selects by invoice date. The range from 1 June to 30 June
    // takes in E1 of 7 June.
    const tagKDATE june = Date(1, 6, kYear), july = Date(30, 6, kYear);
    qvx::forms::DefaultRecordingOutput().last = {};
    ASSERT_TRUE(DruckOPJournal(window(), kOpJournalVorsteuer, &june, &july, 0));
    const auto pages = RecordedPageTexts();
    ASSERT_EQ(pages.size(), 1u);
    // Nothing is paid on E1, so paid is 0,00 and the tax is that of the full open amount: 119 * 19
    // / 119 = 19,00.
    EXPECT_TRUE(HoldsInOrder(pages[0], {"OP-Steuerjournal vom ", "(Vorsteuer)", Shown(kSupplier), "E1", "9", "119,00", "0,00",
                                        "119,00", "19,00", "E n d s u m m e :"}))
        << pages[0];
}

TEST_F(OpTaxJournalTest, AllPrintsBothJournalsAndNamesInputTaxWhenEmpty)
{
    ASSERT_TRUE(DruckOPJournal(window(), kOpJournalAlle, Period(1), Period(12), 0));
    const auto pages = RecordedPageTexts();
    ASSERT_EQ(pages.size(), 2u) << "the input-tax journal starts a page of its own";
    EXPECT_NE(pages[0].find("(Umsatzsteuer)"), std::string::npos);
    EXPECT_NE(pages[1].find("(Vorsteuer)"), std::string::npos);
    // The customer's item must not run over into the second journal.
    EXPECT_EQ(pages[1].find(kCustomer), std::string::npos);

    qvx::forms::DefaultRecordingOutput().last = {};
    // The first movements lie in periods 3 and 6, so from period 7 on both journals are empty.
    EXPECT_FALSE(DruckOPJournal(window(), kOpJournalAlle, Period(7), Period(12), 0));
    EXPECT_TRUE(RecordedPageTexts().empty());
    // Two empty journals still give a single message, and it names the input tax.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("OP-Steuerjournals (Vorsteuer)"), std::string::npos) << Messages()[0];
}

TEST_F(OpTaxJournalTest, APageBreakCarriesTheRunningTotal)
{
    // This account sorts behind the first customer, so R1 is finished and totalled before the long
    // list begins.
    const char second[] = "D000002";
    storePerson(second, 'D', 1);
    BUCHHANDLE h = nullptr;
    ASSERT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h), 1);
    for (int i = 0; i < 60; ++i) {
        // The numbers M100 to M159 have equal length, so their text order is also their numeric
        // order.
        const std::string nummer = "M" + std::to_string(100 + i);
        ASSERT_TRUE(BuchungBegin(h, Period(3), ktfibu::kOpArtRA, second, nummer.c_str(), Date(6, 3, kYear),
                                 "Rechnung", 'U', 'H', 1, 0, 0, 0));
        BuchungAddBuchZeile(h, second, kRevenue, Amount(119), Currency(), 0, Currency(), 1);
        BuchungAddBuchZeile(h, kRevenue, second, Currency(), Amount(100), kKeyOutput19, Amount(19), 1);
        addItem(h, 1, nummer.c_str(), Amount(119));
    }
    ASSERT_EQ(BuchungClose(h, 1), 1);
    ASSERT_TRUE(DruckOPJournal(window(), kOpJournalUmsatzsteuer, Period(1), Period(12), 0));
    const auto pages = RecordedPageTexts();
    ASSERT_GE(pages.size(), 2u);
    // The break falls inside the second account: footer and next header
    // carry the total of the finished first account.
    const std::vector<std::string> carried{"S u m m e :", "226,00", "113,00", "113,00", "13,00"};
    // "M1" matches the start of any of the new item numbers. Finding it ahead of the sums proves
    // that the second account had begun on page one when the footer was printed.
    std::vector<std::string> footer{"M1"};
    footer.insert(footer.end(), carried.begin(), carried.end());
    EXPECT_TRUE(HoldsInOrder(pages[0], footer)) << pages[0];
    EXPECT_TRUE(HoldsInOrder(pages[1], carried)) << pages[1];
    // 60 invoices of 119 make 7.140; with R1 that is 7.366 invoiced, 113 paid and 7.140 + 113 =
    // 7.253 open.
    EXPECT_TRUE(HoldsInOrder(pages.back(), {"E n d s u m m e :", "7.366,00", "113,00", "7.253,00"})) << pages.back();
}

TEST_F(OpTaxJournalTest, ACancelledPrintDialogShowsNothing)
{
    masterdata::test::PicturedPrint print("op_steuerjournal_abbruch");
    // A driver that returns false stands for the user cancelling the dialog.
    qvx::SetPrintOptionsDriver([](qvx::PrintOptionsDialog&) { return false; });
    EXPECT_FALSE(DruckOPJournal(window(), kOpJournalAlle, Period(1), Period(12), 0));
    EXPECT_TRUE(RecordedPageTexts().empty());
    // Cancelling stays silent, unlike an empty selection, which reports a message. The items of
    // periods 3 and 6 would have been printed otherwise.
    EXPECT_EQ(Messages().size(), 0u);
}

}  // namespace
}  // namespace ledger::test
