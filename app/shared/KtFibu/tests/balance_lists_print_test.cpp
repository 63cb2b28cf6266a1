// The print of the evaluation lists: the balance sheet and the profit and
// loss of posted invoices as a PDF, the row rules of the layout (zero
// suppression, empty lines, page feeds, reversed signs and the percent),
// the account detail, the rounding difference and a cancelled print dialog.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "KtFibu/evaluation/balance_lists.h"
#include "KtFibu/postings/charts_of_accounts.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/tests/evaluation_support.h"
#include "KtMain1/tests/terms_support.h"
#include "KtUtils/periods.h"
#include "utils/progress.h"
#include "utils/strings.h"

namespace ledger::test {
namespace {

// Prints the balance sheet and the profit and loss from stored row definitions and checks the
// recorded page texts and, for two runs, the PDF. The two list constants are bits that can be
// combined in one print. A test stores the definitions, ties accounts to rows by their codes,
// brings in amounts by posting or by storing balances, and then prints. Debits are positive and
// credits negative throughout, so rows of liabilities and revenue carry a reversed sign to print
// as positive amounts. The recorded output is shared state and has to be emptied before a second
// print is examined.
constexpr int kBalanceSheet = 1, kProfitAndLoss = 2;

class BalanceListPrintTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        // The recording belongs to the process, not to the fixture, so pages of an earlier test
        // would otherwise still be there when a print records nothing.
        qvx::forms::DefaultRecordingOutput().last = {};
        qvx::HeadlessProgress().reset();
    }

    // The balance sheet and profit and loss of a small trading company.
    void storeDefinitions()
    {
        // Position, reversed sign and advance have defaults because few rows need all three. In
        // the advance, 1 is a page feed and 2 an empty line before the row.
        auto row = [&](const char* code, int kind, const char* reference, int block, const char* text,
                       const char* position = "", bool sign = false, int advance = 0) {
            DefinitionRow d = Row(code, kind, reference, block, text);
            d.position = position;
            d.sign = sign;
            d.advance = advance;
            StoreDefinition(window(), d);
        };
        using ktfibu::kRowAmount, ktfibu::kRowSum, ktfibu::kRowText;
        row("BA", kRowText, "", 0, "Aktiva");
        row("BA1", kRowAmount, "", 3, "Forderungen aus Lieferungen und Leistungen", "B.II.1.");
        row("BA2", kRowAmount, "", 3, "Sonstige Vermögensgegenstände", "B.II.4.");
        // A sum row takes its value from its reference: "BA" collects the rows whose codes begin
        // with BA, here 119,00 + 9,50 = 128,50 after the sample invoices.
        row("BAZ", kRowSum, "BA", 8, "Summe Aktiva");
        row("BP", kRowText, "", 0, "Passiva", "", false, 2);
        // The reference G brings the result of the profit and loss into the liabilities. With
        // revenue of -100,00 and expenses of 50,00 it is -50,00, printed as 50,00 by the reversed
        // sign.
        row("BP1", kRowAmount, "G", 3, "Jahresüberschuss", "A.V.", true);
        row("BP2", kRowAmount, "", 3, "Verbindlichkeiten aus Lieferungen und Leistungen", "C.4.", true);
        row("BP3", kRowAmount, "", 3, "Sonstige Verbindlichkeiten", "C.8.", true);
        row("BP4", kRowAmount, "", 3, "Rückstellungen", "B.", true, 2);
        row("BPZ", kRowSum, "BP", 8, "Summe Passiva", "", true);
        row("G", kRowText, "", 0, "Gewinn- und Verlustrechnung");
        row("G1", kRowAmount, "", 3, "Umsatzerlöse", "1.", true);
        row("G2", kRowAmount, "", 3, "Materialaufwand", "5.", true);
        row("GZ", kRowSum, "G", 8, "Jahresüberschuss", "", true);
        // An account reaches a row only through its code, so each code here must match a row
        // stored above. A code without a row aborts the list.
        for (const auto& [account, code] :
             {std::pair{kReceivables, "BA1"}, std::pair{kInputTaxAccount, "BA2"}, std::pair{kPayables, "BP2"},
              std::pair{kOutputTaxAccount, "BP3"}, std::pair{kRevenue, "G1"}, std::pair{kExpense, "G2"}})
            SetCodes(window(), account, code);
    }

    // An invoice of 119.00 to the customer, one of 59.50 from the supplier.
    void postInvoices()
    {
        BUCHHANDLE h = nullptr;
        // Both invoices go through one handle, and the close must succeed before anything is
        // printed. They yield 100,00 + 19,00 = 119,00 for the customer and 50,00 + 9,50 = 59,50
        // for the supplier.
        ASSERT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h), 1);
        ASSERT_TRUE(PostSampleInvoice(h, "R1", 3));
        ASSERT_TRUE(PostSampleSupplierInvoice(h, "E1", 6));
        ASSERT_EQ(BuchungClose(h, 1), 1);
    }

    // Puts the switches into the order BilanzListen expects and turns them into 0 or 1. The range
    // runs to period 13, so amounts posted after period 12 are included.
    int print(int lists, bool detail, bool suppressZero, bool roundingDifference,
              int valueKind = ktfibu::kClosingValues)
    {
        return BilanzListen(window(), Period(1), Period(13), valueKind, lists, 1, detail ? 1 : 0, suppressZero ? 1 : 0,
                            roundingDifference ? 1 : 0, kLedgerCurrency);
    }
};

TEST_F(BalanceListPrintTest, TheBalanceSheetOfPostedInvoicesBalancesInThePdf)
{
    storeDefinitions();
    postInvoices();
    {
        // The inner block ends the pictured print before the PDF of the same name is read further
        // down.
        masterdata::test::PicturedPrint pictured("bilanz");
        ASSERT_EQ(print(kBalanceSheet | kProfitAndLoss, true, true, true), 1);
    }
    const std::vector<std::string> pages = RecordedPageTexts();
    ASSERT_GE(pages.size(), 3u);
    // Both sides reach 128,50: 119,00 + 9,50 on the assets, and 50,00 + 59,50 + 19,00 on the
    // liabilities.
    EXPECT_TRUE(HoldsInOrder(pages[0], {"Bilanz mit Abschlußwerten",
                                        "Vorjahr",
                                        "Aktiva",
                                        "B.II.1.",
                                        "Forderungen aus Lieferungen und Leistungen",
                                        "119,00",
                                        "B.II.4.",
                                        "Sonstige Vermögensgegenstände",
                                        "9,50",
                                        "Summe Aktiva",
                                        "128,50",
                                        "Passiva",
                                        "A.V.",
                                        "Jahresüberschuss",
                                        "50,00",
                                        "C.4.",
                                        "59,50",
                                        "C.8.",
                                        "19,00",
                                        "Summe Passiva",
                                        "128,50"}))
        << pages[0];
    // Zero rows are left out; the difference of a balanced sheet as well.
    EXPECT_EQ(pages[0].find("Rückstellungen"), std::string::npos);
    EXPECT_EQ(pages[0].find("D I F F E R E N Z"), std::string::npos);
    // The remaining pages are joined because the checks concern the order of the texts, not the
    // page on which the account detail or the profit and loss begins.
    std::string all;
    for (std::size_t i = 1; i < pages.size(); ++i) all += pages[i];
    EXPECT_TRUE(HoldsInOrder(all, {"Kontennachweis zur Bilanz", Shown(kReceivables), "Forderungen", "119,00"})) << all;
    EXPECT_TRUE(HoldsInOrder(all, {"Gewinn- und Verlustrechnung (GuV) mit Abschlußwerten", "Umsatzerlöse", "100,00",
                                   "Materialaufwand", "-50,00", "Jahresüberschuss", "50,00"}))
        << all;

    // The recorded texts show only the order of the output. The laid-out PDF text also shows that
    // a label and its amount share a line.
    const std::string pdf = PdfLayoutText(masterdata::test::PicturePath("bilanz.pdf"));
    EXPECT_NE(LineHolding(pdf, "Summe Aktiva").find("128,50"), std::string::npos) << pdf;
    EXPECT_NE(LineHolding(pdf, "Summe Passiva").find("128,50"), std::string::npos) << pdf;
    // The label stands in both lists, and either line has to show 50,00.
    EXPECT_NE(LineHolding(pdf, "Jahresüberschuss").find("50,00"), std::string::npos) << pdf;
}

TEST_F(BalanceListPrintTest, RowRulesOfTheLayout)
{
    storeDefinitions();
    // An area row shown although zero rows are left out, a hidden zero row
    // with a page feed that moves to the next printed row, whose empty line
    // falls away after the hidden one, and a reversed sign: 100 against 80
    // a year ago.
    StoreDefinition(window(), Row("BA3", ktfibu::kRowSum, "", 1, "Umlaufvermögen"));
    // Wertpapiere gets no account and therefore stays zero. Its page feed must survive although
    // the row itself is left out.
    DefinitionRow zero = Row("BA31", ktfibu::kRowAmount, "", 3, "Wertpapiere");
    zero.advance = 1;
    StoreDefinition(window(), zero);
    DefinitionRow feed = Row("BA32", ktfibu::kRowAmount, "", 3, "Kasse");
    feed.advance = 2;
    feed.sign = true;
    StoreDefinition(window(), feed);
    SetCodes(window(), kBank, "BA32");
    // The sum row BA3 receives these amounts because its code is a prefix of BA32. Its own sign is
    // not reversed, so it prints 100,00 where Kasse prints -100,00.
    StoreBalance(window(), kBank, kYear, Amount(100));
    storeYear(kYear - 1);
    StoreBalance(window(), kBank, kYear - 1, Amount(80));
    ASSERT_EQ(print(kBalanceSheet, false, true, true), 1);
    const std::vector<std::string> pages = RecordedPageTexts();
    ASSERT_EQ(pages.size(), 2u) << "the page feed of the hidden row moves to the next printed one";
    EXPECT_TRUE(HoldsInOrder(pages[0], {"Umlaufvermögen", "100,00", "80,00"})) << pages[0];
    EXPECT_EQ(pages[0].find("Wertpapiere"), std::string::npos);
    // The percent compares with the year before: 20 more on 80 is 25, negative here because of the
    // reversed sign. Nothing stands on the liabilities side, so the difference equals the assets
    // of both years.
    EXPECT_TRUE(HoldsInOrder(pages[1], {"Kasse", "-100,00", "-80,00", "-25,00", "Summe Aktiva", "100,00",
                                        "D I F F E R E N Z", "100,00", "80,00"}))
        << pages[1];

    // Without zero suppression the zero row prints and the difference of
    // zero comparison values stays empty.
    qvx::forms::DefaultRecordingOutput().last = {};
    // The recording was emptied first, so the pages read next belong to this print alone.
    ASSERT_EQ(print(kBalanceSheet, false, false, false), 1);
    const std::string all = RecordedPageTexts().at(0) + RecordedPageTexts().at(1);
    EXPECT_TRUE(HoldsInOrder(all, {"Wertpapiere", "Kasse"})) << all;
    // The last switch of print() is off this time. The same balances gave a difference of 100,00
    // and 80,00 above, so its absence comes from the option.
    EXPECT_EQ(all.find("D I F F E R E N Z"), std::string::npos);
}

TEST_F(BalanceListPrintTest, TheDetailListsANegativeAccountUnderItsSecondCodeOnly)
{
    storeDefinitions();
    // With two codes a negative balance goes to the second: -30 lands in BP3, whose reversed sign
    // prints 30,00.
    SetCodes(window(), kBank, "BA2", "BP3");
    StoreBalance(window(), kBank, kYear, Amount(-30));
    ASSERT_EQ(print(kBalanceSheet, true, true, false), 1);
    const std::vector<std::string> pages = RecordedPageTexts();
    ASSERT_GE(pages.size(), 2u);
    const std::string& detail = pages[1];
    EXPECT_TRUE(
        HoldsInOrder(detail, {"Kontennachweis zur Bilanz", "Sonstige Verbindlichkeiten", Shown(kBank), "Bank", "30,00"}))
        << detail;
    // The bank's first code, BA2, must not appear as a heading in the detail, or the account would
    // be listed twice.
    EXPECT_EQ(detail.find("Sonstige Vermögensgegenstände"), std::string::npos) << detail;
}

TEST_F(BalanceListPrintTest, AMissingRowAbortsAndACancelledDialogPrintsNothing)
{
    storeDefinitions();
    // No definition has the code BA9, so the balance of 10 has no row to go to.
    SetCodes(window(), kBank, "BA9");
    StoreBalance(window(), kBank, kYear, Amount(10));
    // The return value alone does not tell that the list was aborted: it is 1 although no page is
    // recorded. The message is the sign of the failure.
    EXPECT_EQ(print(kBalanceSheet | kProfitAndLoss, false, false, false), 1) << "the header was printed";
    EXPECT_TRUE(RecordedPageTexts().empty());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Bilanzposition"), std::string::npos) << Messages()[0];

    masterdata::test::PicturedPrint pictured("bilanz_abbruch");
    // Answering false cancels the print dialog. The call then returns 0, unlike the abort above.
    qvx::SetPrintOptionsDriver([](qvx::PrintOptionsDialog&) { return false; });
    EXPECT_EQ(print(kBalanceSheet | kProfitAndLoss, false, false, false), 0);
    EXPECT_TRUE(RecordedPageTexts().empty());
    // Still the one message from the first print: the cancelled run ended without reporting the
    // missing row again.
    EXPECT_EQ(Messages().size(), 1u);
}

// A company set up from the shipped SKR 03 chart: its balance sheet
// balances and carries the year's result, its profit and loss shows the
// revenue positive and the expenses negative.
class ShippedChartBalanceSheetTest : public LedgerTest {};

TEST_F(ShippedChartBalanceSheetTest, Skr03PrintsABalancedSheet)
{
    company().frame().global_forms = KONTORA_FORMS;
    qvx::forms::DefaultRecordingOutput().last = {};
    // The chart data has to be in place before FibuInitSKR sets the company up from it.
    CopyIntoStamm(window(), KONTORA_CHARTS_STAMM);
    ASSERT_EQ(FibuInitSKR(window(), 3, 0), 1) << ::testing::PrintToString(Messages());
    LONG year = 0;
    // Here the first fiscal year is wanted; the last one is not asked for.
    ASSERT_TRUE(FibuGetFirstLastJahr(window(), &year, nullptr));
    struct Balance {
        const char* account;
        int amount;
    };
    // The balances add up to zero, which a balanced sheet requires. Assets are 1595 + 95 = 1690;
    // liabilities are 1000 + 190 plus the result of 1000 - 500 = 500, again 1690.
    for (const Balance& b : {Balance{"S088000", -1000}, Balance{"S120000", 1595}, Balance{"S157600", 95},
                             Balance{"S177600", -190}, Balance{"S340000", 500}, Balance{"S840000", -1000}})
        StoreBalance(window(), b.account, year, Amount(b.amount));
    // Drops the messages of the setup so that the check after the print sees only those of the
    // print.
    qvx::HeadlessMessages().reset();
    {
        masterdata::test::PicturedPrint pictured("bilanz_skr03");
        ASSERT_EQ(BilanzListen(window(), MakePeriode(1, year), MakePeriode(13, year), ktfibu::kClosingValues,
                               kBalanceSheet | kProfitAndLoss, 1, 0, 1, 1, qvx::fixture::kEuro),
                  1);
    }
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
    const std::string pdf = PdfLayoutText(masterdata::test::PicturePath("bilanz_skr03.pdf"));
    for (const auto& [label, amount] :
         {std::pair{"Summe Aktiva", "1.690,00"}, std::pair{"Summe Passiva", "1.690,00"},
          std::pair{"Kassenbestand, Guthaben bei Kreditinstituten und Schecks", "1.595,00"},
          std::pair{"A.III.", "500,00"}, std::pair{"Umsatzerlöse", "1.000,00"}, std::pair{"Materialaufwand", "-500,00"},
          std::pair{"Ergebnis nach Steuern", "500,00"}})
        EXPECT_NE(LineHolding(pdf, label).find(amount), std::string::npos) << label << "\n" << pdf;
    // The print asked for the rounding difference, so a missing row means that there was none and
    // not that it was switched off.
    EXPECT_EQ(pdf.find("D I F F E R E N Z"), std::string::npos) << "assets and liabilities balance";
}

}  // namespace
}  // namespace ledger::test
