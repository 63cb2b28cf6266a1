// The tax journal and the open-item invoice journal on posted invoices,
// payments and discounts: the split of a payment over the invoice's tax
// buckets on cash-basis taxation, invoices and discount corrections
// otherwise, both halves of a combined kind, the invoice selection by
// period and date, the summary per key and rate, and both dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/evaluation/tax_journal.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/tests/account_sheet_support.h"
#include "KtFibu/tests/open_items_support.h"
#include "KtFibu/tests/posting_support.h"
#include "KtFibu/tests/recorded_pages.h"
#include "KtMain1/tests/terms_support.h"
#include "dlg/dlg_driver.h"
#include "forms/output.h"
#include "utils/msgbox.h"

namespace ledger::test {
namespace {

// Posts invoices, payments and discounts, prints a journal and checks the recorded pages. The
// posting helpers open one booking handle on first use and share it, so several postings go into
// one session; commit() closes it before a journal is printed. The pages stay in a shared
// recording output, which SetUp clears and a test clears again before a further print, or it could
// read the earlier pages. Two plain tests check the splitting of amounts and the summary without
// any posting.
class TaxJournalTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        qvx::forms::DefaultRecordingOutput().last = {};
    }

    void TearDown() override
    {
        // A test that stops before commit() leaves the handle open; it is closed before the base
        // fixture is torn down.
        if (handle_) BuchungClose(handle_, 1);
        PostingTest::TearDown();
    }

    BUCHHANDLE handle()
    {
        if (!handle_) {
            EXPECT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &handle_), 1);
        }
        return handle_;
    }

    // Commits what was posted.
    void commit()
    {
        ASSERT_EQ(BuchungClose(handle_, 1), 1);
        // Cleared so that the next posting opens a new handle and TearDown does not close this one
        // again.
        handle_ = nullptr;
    }

    // Adds the open item and ends the posting, so a helper calls it last, after its lines. An
    // invoice passes 1 in anlegen to create the item, a payment 0 to settle the item of that
    // number. A zero discount is handed over as a null pointer, not as an amount of 0.
    static void item(BUCHHANDLE h, int anlegen, const char* nummer, const Currency& amount,
                     const Currency& discount = Currency())
    {
        const tagCY betrag = amount.Cy(), skonto = discount.Cy();
        ASSERT_TRUE(BuchungAddOp(h, anlegen, nummer, nullptr, &betrag, discount == Currency() ? nullptr : &skonto, 0,
                                 0, nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0, 0, 0, nullptr,
                                 nullptr, nullptr));
        ASSERT_NE(BuchungEnd(h, nullptr), 0u);
    }

    // A customer invoice: net amounts per key (19 % key 1, 7 % key 2).
    void invoice(const char* customer, const char* nummer, unsigned period, const Currency& net19,
                 const Currency& net7 = Currency())
    {
        BUCHHANDLE h = handle();
        // A net of 1000 at 19 % gives 190 tax and 1190 gross; a second net of 100 at 7 % would add
        // 107.
        const Currency tax19 = net19 * Currency(19) / Currency(100), tax7 = net7 * Currency(7) / Currency(100);
        const Currency gross = net19 + tax19 + net7 + tax7;
        // The closing period 13 has no month of its own, so its invoice is dated 5 December.
        const tagKDATE date{5, static_cast<BYTE>(period > 12 ? 12 : period), static_cast<WORD>(kYear)};
        ASSERT_TRUE(BuchungBegin(h, Period(period), ktfibu::kOpArtRA, customer, nummer, date, "Rechnung", 'U', 'H', 1, 0, 0, 0));
        // The customer's line takes the gross amount without a key. A revenue line takes its net
        // amount on the other side with key and tax beside it, so both sides agree. The 7 % line
        // is left out for a zero net, which keeps a one-rate invoice to one tax line.
        BuchungAddBuchZeile(h, customer, kRevenue, gross, Currency(), 0, Currency(), 1);
        BuchungAddBuchZeile(h, kRevenue, customer, Currency(), net19, kKeyOutput19, tax19, 1);
        if (net7 != Currency()) BuchungAddBuchZeile(h, kRevenue7, customer, Currency(), net7, kKeyOutput7, tax7, 1);
        item(h, 1, nummer, gross);
    }

    // The period also serves as the month of the date, so it must be 1 to 12. The lines carry just
    // the money paid into the bank; a discount goes into the item alone.
    void payment(const char* nummer, unsigned period, const Currency& paid, const Currency& discount = Currency())
    {
        BUCHHANDLE h = handle();
        ASSERT_TRUE(BuchungBegin(h, Period(period), ktfibu::kOpArtZE, kCustomer, "Z1", Date(2, period, kYear), "Zahlung", '-',
                                 '-', 1, 0, 0, 0));
        BuchungAddBuchZeile(h, kCustomer, kBank, Currency(), paid, 0, Currency(), 1);
        BuchungAddBuchZeile(h, kBank, kCustomer, paid, Currency(), 0, Currency(), 1);
        item(h, 0, nummer, paid, discount);
    }

    // Mirrors invoice() with the sides swapped: a net of 100 puts 119 on the supplier and 100 with
    // 19 tax on the expense account. Here too the period is used as the month.
    void supplierInvoice(const char* supplier, const char* nummer, unsigned period, const Currency& net)
    {
        BUCHHANDLE h = handle();
        const Currency tax = net * Currency(19) / Currency(100);
        ASSERT_TRUE(BuchungBegin(h, Period(period), ktfibu::kOpArtRE, supplier, nummer, Date(7, period, kYear), "Einkauf", 'V',
                                 'S', 1, 0, 0, 0));
        BuchungAddBuchZeile(h, supplier, kExpense, Currency(), net + tax, 0, Currency(), 1);
        BuchungAddBuchZeile(h, kExpense, supplier, net, Currency(), kKeyInput19, tax, 1);
        item(h, 1, nummer, net + tax);
    }

    // Gives an empty string for a page that was not printed, so a missing page fails the text
    // comparison instead of reading past the end.
    static std::string Page(std::size_t index = 0)
    {
        const std::vector<std::string> pages = RecordedPageTexts();
        return index < pages.size() ? pages[index] : std::string();
    }

private:
    BUCHHANDLE handle_ = nullptr;
};

TEST(TaxJournalAmounts, PaymentsAndDiscountsSplitOverTheBuckets)
{
    struct Case {
        const char *amount, *bucket, *grossSum, *rate;
        bool discount;
        const char *net, *tax;
    };
    // A share is the amount times the bucket divided by the gross sum, then split at the rate: 113
    // * 119 / 226 is 59.50, which is 50.00 net and 9.50 tax. For 100 * 1 / 3 it is 33.33, giving
    // 28.01 and 5.32. A gross sum of 0 yields zeros, not a division by zero. A discount is split
    // the same way with the sign turned.
    for (const Case& c : {Case{"595", "1190", "1190", "19", false, "500,00", "95,00"},
                          Case{"35,70", "1190", "1190", "19", true, "-30,00", "-5,70"},
                          // Two buckets: 119 at 19 % and 107 at 7 % of 226.
                          Case{"113", "119", "226", "19", false, "50,00", "9,50"},
                          Case{"113", "107", "226", "7", false, "50,00", "3,50"},
                          // A share of a cent fraction is rounded first.
                          Case{"100", "1", "3", "19", false, "28,01", "5,32"},
                          Case{"10", "10", "0", "19", false, "0,00", "0,00"}}) {
        SCOPED_TRACE(c.amount + std::string(" of ") + c.bucket);
        const Currency a = Money(c.amount), b = Money(c.bucket), g = Money(c.grossSum), r = Money(c.rate);
        const ktfibu::NetAndTax s = c.discount ? ktfibu::DiscountShare(a, b, g, r) : ktfibu::PaymentShare(a, b, g, r);
        EXPECT_EQ(Text(s.net), c.net);
        EXPECT_EQ(Text(s.tax), c.tax);
    }
}

TEST(TaxJournalAmounts, TheSummaryKeepsOneEntryPerKeyAndRateUpToItsSize)
{
    ktfibu::TaxSummary summary;
    // Key and rate together identify an entry: key 1 at 16 % gets its own, while the third call
    // goes into the first, making 100 - 30 = 70 net and 19 - 5.70 = 13.30 tax.
    EXPECT_TRUE(summary.add(1, Money("19"), {Money("100"), Money("19")}));
    EXPECT_TRUE(summary.add(1, Money("16"), {Money("10"), Money("1,60")}));
    EXPECT_TRUE(summary.add(1, Money("19"), {Money("-30"), Money("-5,70")}));
    EXPECT_EQ(summary.entries()[0].key, 1);
    EXPECT_EQ(Text(summary.entries()[0].net), "70,00");
    EXPECT_EQ(Text(summary.entries()[0].tax), "13,30");
    EXPECT_EQ(Text(summary.entries()[1].rate), "16,00");
    // Two entries are taken already, and keys 2 to kEntries - 1 fill the other kEntries - 2, so
    // the summary is exactly full for the next call.
    for (LONG key = 2; key < ktfibu::TaxSummary::kEntries; ++key) EXPECT_TRUE(summary.add(key, Money("7"), {}));
    EXPECT_FALSE(summary.add(500, Money("7"), {Money("1"), Money("1")})) << "full";
    EXPECT_TRUE(summary.add(1, Money("19"), {Money("1"), Money("0")})) << "a known combination still adds";
    summary.clear();
    EXPECT_FALSE(summary.entries()[0].used);
}

TEST_F(TaxJournalTest, OnCashBasisAPaymentShowsItsShareOfTheInvoiceTax)
{
    // This puts the year on cash-basis taxation; the tests that leave it out find the invoices
    // themselves in the output-tax journal. 595 is half of the gross 1190, so half of 1000 and of
    // 190 is due.
    storeYear(kYear, 0, 0, 0, 1);
    invoice(kCustomer, "R1", 3, Amount(1000));
    payment("R1", 4, Amount(595));
    commit();
    {
        // The inner block ends the print object before its PDF is read below.
        masterdata::test::PicturedPrint print("steuerjournal");
        ASSERT_TRUE(DruckeZahlungsJournal(window(), ktfibu::kStJUmsatzsteuer, Period(1), Period(12), kLedgerCurrency));
    }
    ASSERT_EQ(RecordedPageTexts().size(), 1u);
    const std::string page = Page();
    EXPECT_TRUE(HoldsInOrder(page, {"Steuerjournal von Periode 01/2001 bis Periode 12/2001  (Umsatzsteuer)",
                                    "ZE-Datum", "UST", Shown(kCustomer), "KUNDE", "R1", Shown(kBank), "1", "500,00", "95,00",
                                    "Summe:", "500,00", "95,00", "Summe: Steuersatz  1", "19,00 %", "500,00", "95,00",
                                    "Gesamtsumme:", "500,00", "95,00"}))
        << page;
    // The invoice is taxed when paid: its own amounts never show.
    EXPECT_EQ(page.find("1.000,00"), std::string::npos) << page;
    EXPECT_EQ(page.find("190,00"), std::string::npos) << page;
    const std::string pdf = PdfText(masterdata::test::PicturePath("steuerjournal.pdf"));
    ASSERT_FALSE(pdf.empty()) << "pdftotext";
    for (const char* part : {"Steuerjournal von Periode 01/2001", "500,00", "95,00", "Gesamtsumme:"})
        EXPECT_NE(pdf.find(part), std::string::npos) << part << "\n" << pdf;

    // Output tax on payments only: input tax stays on the invoices.
    supplierInvoice(kSupplier, "E1", 6, Amount(100));
    commit();
    qvx::forms::DefaultRecordingOutput().last = {};
    ASSERT_TRUE(DruckeZahlungsJournal(window(), ktfibu::kStJVorsteuer, Period(1), Period(12), kLedgerCurrency));
    EXPECT_TRUE(HoldsInOrder(Page(), {"(Vorsteuer)", Shown(kSupplier), "E1", "9", "100,00", "19,00"})) << Page();
}

TEST_F(TaxJournalTest, OnCashBasisAPaymentSpreadsOverTwoKeys)
{
    storeYear(kYear, 0, 0, 0, 1);
    // Gross is 119 + 107 = 226, so a payment of 113 covers half of each bucket: 59.50 at 19 % and
    // 53.50 at 7 %.
    invoice(kCustomer, "R1", 3, Amount(100), Amount(100));
    payment("R1", 4, Amount(113));
    commit();
    ASSERT_TRUE(DruckeZahlungsJournal(window(), ktfibu::kStJUmsatzsteuer, Period(1), Period(12), kLedgerCurrency));
    // One full line, one amount line, the total, then a summary per key.
    EXPECT_TRUE(HoldsInOrder(Page(), {"R1", "1", "50,00", "9,50", "2", "50,00", "3,50", "Summe:", "100,00", "13,00",
                                      "Steuersatz  1", "19,00 %", "50,00", "9,50", "Steuersatz  2", "7,00 %",
                                      "50,00", "3,50"}))
        << Page();
}

TEST_F(TaxJournalTest, OnAgreedAmountsInvoicesShowWithTheirDiscounts)
{
    invoice(kCustomer, "R1", 3, Amount(1000));
    // 1154.30 paid and 35.70 discount settle the whole 1190.
    payment("R1", 4, Amount(1154, 30), Amount(35, 70));
    commit();
    masterdata::test::PicturedPrint print("steuerjournal_skonto");
    ASSERT_TRUE(DruckeZahlungsJournal(window(), ktfibu::kStJAlle, Period(1), Period(12), kLedgerCurrency));
    // Only output tax was posted: the input-tax half adds no page.
    ASSERT_EQ(RecordedPageTexts().size(), 1u);
    const std::string page = Page();
    // The discount shows as an entry of its own: 35.70 gross is 30.00 net and 5.70 tax at 19 %,
    // which leaves 970.00 and 184.30 in the summary.
    EXPECT_TRUE(HoldsInOrder(page, {"(Umsatzsteuer)", "R1", "1.000,00", "190,00", "Summe:", "R1", "Skonto", "-30,00",
                                    "-5,70", "Summe:", "Steuersatz  1", "970,00", "184,30", "Gesamtsumme:", "970,00",
                                    "184,30"}))
        << page;
    EXPECT_EQ(page.find("(Vorsteuer)"), std::string::npos);
    // One empty half is no reason for the message as long as the other half prints.
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TaxJournalTest, BothHalvesOrTheMessageWhenNothingIsTaxed)
{
    invoice(kCustomer, "R1", 3, Amount(1000));
    supplierInvoice(kSupplier, "E1", 6, Amount(100));
    commit();
    {
        masterdata::test::PicturedPrint print("steuerjournal_alle");
        ASSERT_TRUE(DruckeZahlungsJournal(window(), ktfibu::kStJAlle, Period(1), Period(12), kLedgerCurrency));
    }
    const std::vector<std::string> pages = RecordedPageTexts();
    ASSERT_EQ(pages.size(), 2u) << "the input-tax half starts on a header page";
    EXPECT_TRUE(HoldsInOrder(pages[0], {"(Umsatzsteuer)", "ZE-Datum", Shown(kCustomer), "1.000,00", "190,00"})) << pages[0];
    EXPECT_EQ(pages[0].find(kSupplier), std::string::npos);
    EXPECT_TRUE(HoldsInOrder(pages[1], {"(Vorsteuer)", "RE-Datum", "VST", Shown(kSupplier), "E1", "100,00", "19,00",
                                        "Gesamtsumme:", "100,00", "19,00"}))
        << pages[1];

    qvx::forms::DefaultRecordingOutput().last = {};
    // March and June both lie outside periods 7 to 12, so neither half has a line: the call
    // returns false, prints no page and gives a single message for the two halves.
    EXPECT_FALSE(DruckeZahlungsJournal(window(), ktfibu::kStJAlle, Period(7), Period(12), kLedgerCurrency));
    EXPECT_TRUE(RecordedPageTexts().empty());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Steuerjournals"), std::string::npos) << Messages()[0];
}

TEST_F(TaxJournalTest, InvoiceJournalByPeriodTakesTheClosingPeriodAndByDateTheDays)
{
    // E0 on this account falls in the same period as E1, so the period cannot be what keeps it off
    // the input-tax page.
    const char collective[] = "K000000";
    storePerson(collective, 'K', 1);
    invoice(kCustomer, "R1", 3, Amount(1000));
    // R2 lies in period 13, yet a selection up to period 12 includes it: 1000 + 100 = 1100 net and
    // 190 + 19 = 209 tax. By date it counts as 5 December, which the March selection below leaves
    // out.
    invoice(kCustomer, "R2", 13, Amount(100));
    supplierInvoice(kSupplier, "E1", 6, Amount(100));
    supplierInvoice(collective, "E0", 6, Amount(50));
    commit();
    masterdata::test::PicturedPrint print("op_rechnungsjournal");
    ASSERT_TRUE(DruckeZahlungsJournal(window(), ktfibu::kRjAlle, Period(1), Period(12), kLedgerCurrency));
    const std::vector<std::string> pages = RecordedPageTexts();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(HoldsInOrder(pages[0], {"OP-Rechnungsjournal von Periode 01/2001 bis Periode 12/2001 (Umsatzsteuer)",
                                        "RA-Datum", "05.03.2001", Shown(kCustomer), "KUNDE", "R1", "1", "1.000,00", "190,00",
                                        "Summe:", "R2", "100,00", "19,00", "Steuersatz  1", "19,00 %", "1.100,00",
                                        "209,00", "Gesamtsumme:", "1.100,00", "209,00"}))
        << pages[0];
    EXPECT_TRUE(HoldsInOrder(pages[1], {"(Vorsteuer)", "RE-Datum", Shown(kSupplier), "LIEFERANT", "E1", "9", "100,00",
                                        "19,00", "Gesamtsumme:"}))
        << pages[1];
    EXPECT_EQ(pages[1].find(collective), std::string::npos) << pages[1];

    qvx::forms::DefaultRecordingOutput().last = {};
    ASSERT_TRUE(DruckeZahlungsJournal(window(), ktfibu::kRjAusgaenge, Date(1, 3, kYear), Date(31, 3, kYear), kLedgerCurrency));
    ASSERT_EQ(RecordedPageTexts().size(), 1u);
    EXPECT_TRUE(HoldsInOrder(Page(), {"von Monat 03/2001 bis Monat 03/2001", "R1", "1.000,00"})) << Page();
    EXPECT_EQ(Page().find("R2"), std::string::npos);

    qvx::forms::DefaultRecordingOutput().last = {};
    // E1 is dated 7 June, so no incoming invoice falls in the days up to 31 May, and the message
    // names this journal instead of the tax journal.
    EXPECT_FALSE(DruckeZahlungsJournal(window(), ktfibu::kRjEingaenge, Date(1, 1, kYear), Date(31, 5, kYear), kLedgerCurrency));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("OP-Rechnungsjournals"), std::string::npos) << Messages()[0];
}

// An invoice split into two items: its lines count once, then each item
// shows with its amount.
TEST_F(TaxJournalTest, InvoiceJournalCountsAPostingOfTwoItemsOnce)
{
    // Posted by hand because invoice() ends the posting after one item.
    BUCHHANDLE h = handle();
    ASSERT_TRUE(BuchungBegin(h, Period(3), ktfibu::kOpArtRA, kCustomer, "R1", Date(5, 3, kYear), "Rechnung", 'U', 'H',
                             1, 0, 0, 0));
    BuchungAddBuchZeile(h, kCustomer, kRevenue, Amount(1190), Currency(), 0, Currency(), 1);
    BuchungAddBuchZeile(h, kRevenue, kCustomer, Currency(), Amount(1000), kKeyOutput19, Amount(190), 1);
    // The two items of 595 make up the gross 1190, and both must be added before BuchungEnd.
    for (const char* nummer : {"R1-A", "R1-B"}) {
        const tagCY betrag = Amount(595).Cy();
        ASSERT_TRUE(BuchungAddOp(h, 1, nummer, nullptr, &betrag, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, 0,
                                 nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr));
    }
    ASSERT_NE(BuchungEnd(h, nullptr), 0u);
    commit();
    ASSERT_TRUE(DruckeZahlungsJournal(window(), ktfibu::kRjAusgaenge, Period(1), Period(12), kLedgerCurrency));
    // Counting the lines once per item would give 2000 and 380. The total stays at 1000 and 190,
    // and the 595 of the items are shown but not summed.
    EXPECT_TRUE(HoldsInOrder(Page(), {"R1-A", "1", "1.000,00", "190,00", "R1-A", "595,00", "R1-B", "595,00", "Summe:",
                                      "1.000,00", "190,00", "Gesamtsumme:", "1.000,00", "190,00"}))
        << Page();
}

TEST_F(TaxJournalTest, APageFooterCarriesTheTotalsPrintedAbove)
{
    // Sixty invoices are more than one page holds; at 100 net and 19 tax each they end at 6000 and
    // 1140.
    for (int i = 0; i < 60; ++i) invoice(kCustomer, ("M" + std::to_string(100 + i)).c_str(), 3, Amount(100));
    commit();
    ASSERT_TRUE(DruckeZahlungsJournal(window(), ktfibu::kStJUmsatzsteuer, Period(1), Period(12), kLedgerCurrency));
    const std::vector<std::string> pages = RecordedPageTexts();
    ASSERT_GE(pages.size(), 2u);
    // Every posting ends in its total line; the footer sums those above it.
    std::size_t totals = 0;
    // The line break in the pattern keeps out the summary lines, which go on with the key, and the
    // capital S keeps out "Gesamtsumme:".
    for (std::size_t at = pages[0].find("Summe:\n"); at != std::string::npos; at = pages[0].find("Summe:\n", at + 1))
        ++totals;
    ASSERT_GT(totals, 0u);
    // The carried totals are derived from the postings counted on the page, so the test does not
    // depend on how many fit: 20 of them would make 2000 and 380.
    const Currency net = Amount(100) * static_cast<int>(totals), tax = Amount(19) * static_cast<int>(totals);
    EXPECT_TRUE(HoldsInOrder(pages[0], {"Übertrag:", Printed(net), Printed(tax)})) << pages[0];
    EXPECT_EQ(pages[0].find("Gesamtsumme:"), std::string::npos);
    EXPECT_TRUE(HoldsInOrder(pages.back(), {"Steuersatz  1", "6.000,00", "1.140,00", "Gesamtsumme:", "6.000,00",
                                            "1.140,00"}))
        << pages.back();
}

// The automatic transfer of an input-tax key that transfers its tax: the
// tax line without a net amount.
TEST_F(TaxJournalTest, TheAutomaticTransferOfInputTaxShowsItsTax)
{
    const char transfer[] = "S157700";
    StoreAccount(window(), {transfer, "Vorsteuer Übertragung", 'B'});
    const LONG keyNumber = 8;
    // Valid from 1990, so it covers the posting of May 2001; its 19 % is the rate the summary
    // shows for key 8.
    ktfibu::TaxKeyEntry key = Key(ktfibu::kInputTax, keyNumber, Date(1, 1, 1990), Currency(19), kInputTaxAccount);
    key.autoPosting = true;
    key.transferKind = ktfibu::kTransferFromTax;
    key.transferAccount = transfer;
    StoreTaxKey(window(), key);
    BUCHHANDLE h = handle();
    const DWORD automatic = 17;
    ASSERT_TRUE(BuchungBegin(h, Period(5), 0, kInputTaxAccount, "U1", Date(9, 5, kYear), "Umbuchung", '-', '-',
                             automatic, 0, 0, 0));
    // Both lines give the 19 as their amount and leave the tax argument at zero, so the journal
    // has to show the amount as tax and 0.00 as net. Two lines bear key 8, but the total is 19.00,
    // not 38.00.
    BuchungAddBuchZeile(h, kInputTaxAccount, transfer, Amount(19), Currency(), keyNumber, Currency(), automatic);
    BuchungAddBuchZeile(h, transfer, kInputTaxAccount, Currency(), Amount(19), keyNumber, Currency(), automatic);
    ASSERT_NE(BuchungEnd(h, nullptr), 0u);
    commit();
    ASSERT_TRUE(DruckeZahlungsJournal(window(), ktfibu::kStJVorsteuer, Period(1), Period(12), kLedgerCurrency));
    EXPECT_TRUE(HoldsInOrder(Page(), {"09.05.2001", Shown(kInputTaxAccount), "8", "0,00", "19,00", "Summe:", "0,00",
                                      "19,00", "Steuersatz  8", "19,00 %", "0,00", "19,00"}))
        << Page();
}

TEST_F(TaxJournalTest, ACancelledPrintDialogShowsNothing)
{
    invoice(kCustomer, "R1", 3, Amount(1000));
    commit();
    masterdata::test::PicturedPrint print("steuerjournal_abbruch");
    // Returning false stands for a cancel in the print options. The journal call then returns
    // false as it does for an empty journal, but without the message.
    qvx::SetPrintOptionsDriver([](qvx::PrintOptionsDialog&) { return false; });
    EXPECT_FALSE(DruckeZahlungsJournal(window(), ktfibu::kStJAlle, Period(1), Period(12), kLedgerCurrency));
    EXPECT_TRUE(RecordedPageTexts().empty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TaxJournalTest, TheDialogsPrintTheirChoice)
{
    invoice(kCustomer, "R1", 3, Amount(1000));
    supplierInvoice(kSupplier, "E1", 6, Amount(100));
    commit();
    namespace f = ids::KtFibu;
    masterdata::test::PicturedPrint print("steuerjournal_dialog_druck");
    qvx::ScriptDialog("Steuerjournal", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(f::tStJArt), "Alle");
        EXPECT_TRUE(d.selectText(f::tStJArt, "Vorsteuer"));
        EXPECT_TRUE(d.enter(f::tStJVon, "07/2001"));
        EXPECT_TRUE(d.enter(f::tStJBis, "06/2001"));
        // ok() succeeds although the range is refused, so valid() is what shows that the dialog is
        // still open. Just the start is corrected afterwards, and the range printed is 01/2001 to
        // 06/2001.
        EXPECT_TRUE(d.ok());
        EXPECT_TRUE(d.valid()) << "a reversed range is refused";
        EXPECT_TRUE(d.enter(f::tStJVon, "01/2001"));
        Picture(d.window(), "steuerjournal_dialog.png");
        EXPECT_TRUE(d.ok());
    });
    ASSERT_EQ(SteuerJournalDialog(window()), 1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Beginn des Zeitraums"), std::string::npos) << Messages()[0];
    ASSERT_EQ(RecordedPageTexts().size(), 1u);
    EXPECT_TRUE(HoldsInOrder(Page(), {"bis Periode 06/2001  (Vorsteuer)", Shown(kSupplier), "100,00", "19,00"})) << Page();

    qvx::forms::DefaultRecordingOutput().last = {};
    qvx::ScriptDialog("Rechnungsjournal", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.selectText(f::tStJRechnungArt, "Rechnungsausgänge"));
        EXPECT_TRUE(d.selectText(f::tStJSelektion, "Rechnungsdatum"));
        EXPECT_TRUE(d.enter(f::tStJDatumVon, "01.03.2001"));
        EXPECT_TRUE(d.enter(f::tStJDatumBis, "31.03.2001"));
        Picture(d.window(), "rechnungsjournal_dialog.png");
        EXPECT_TRUE(d.ok());
    });
    ASSERT_EQ(RechnungsJournalDialog(window()), 1);
    ASSERT_EQ(RecordedPageTexts().size(), 1u);
    EXPECT_TRUE(HoldsInOrder(Page(), {"von Monat 03/2001 bis Monat 03/2001 (Umsatzsteuer)", "R1", "1.000,00"})) << Page();
}

// Both journals start with the whole current year: the payment journal
// through the year's last period (12 in the compact variants, which have no
// closing period), the invoice journal always through period 13.
TEST_F(TaxJournalTest, TheJournalsStartWithTheWholeYear)
{
    namespace f = ids::KtFibu;
    struct Case {
        const char* variant;
        bool invoices;
        const char* to;
    };
    for (const Case& c : {Case{"1", false, "13/2001"}, Case{"E", false, "12/2001"}, Case{"E", true, "13/2001"}}) {
        company().frame().variant_code = c.variant;
        qvx::ScriptDialog(c.invoices ? "Rechnungsjournal" : "Steuerjournal", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.text(f::tStJVon), "01/2001");
            EXPECT_EQ(d.text(f::tStJBis), c.to) << c.variant << (c.invoices ? " invoices" : " payments");
            // Typing period 13 succeeds just where the field already offered it: with variant E
            // the payment journal refuses it and the invoice journal takes it.
            EXPECT_EQ(d.enter(f::tStJBis, "13/2001"), std::string(c.to) == "13/2001") << d.error();
            d.cancel();
        });
        if (c.invoices)
            RechnungsJournalDialog(window());
        else
            SteuerJournalDialog(window());
        // A script still pending would mean that the dialog did not open and the expectations in
        // it were not checked.
        EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
    }
}

TEST_F(TaxJournalTest, ACallerAllowingOneTaxPrintsItWithoutTheChoice)
{
    invoice(kCustomer, "R1", 3, Amount(1000));
    supplierInvoice(kSupplier, "E1", 6, Amount(100));
    commit();
    namespace f = ids::KtFibu;
    struct Case {
        bool output, input;
        const char* heading;
        const char* absent;
    };
    // With a single tax allowed the kind field is hidden and the two flags fix the half. Both
    // invoices lie in the range the dialog offers, so it is the tax, not the period, that keeps
    // the absent number out.
    for (const Case& c : {Case{false, true, "(Vorsteuer)", "R1"}, Case{true, false, "(Umsatzsteuer)", "E1"}}) {
        qvx::forms::DefaultRecordingOutput().last = {};
        qvx::ScriptDialog("Steuerjournal", [](qvx::DlgDriver& d) {
            EXPECT_FALSE(d.visible(f::tStJArt));
            EXPECT_TRUE(d.ok());
        });
        ASSERT_EQ(SteuerJournalDialog(window(), c.output, c.input), 1) << c.heading;
        EXPECT_NE(Page().find(c.heading), std::string::npos) << Page();
        EXPECT_EQ(Page().find(c.absent), std::string::npos) << Page();
    }
}

}  // namespace
}  // namespace ledger::test
