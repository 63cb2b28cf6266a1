// The final print of the account sheets: what it records once confirmed,
// how the next final print continues from it, the resets that take it
// back, and that every refusal leaves every table as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/closing/print_marks_reset.h"
#include "KtFibu/tests/account_sheet_support.h"
#include "db/write_faults.h"

namespace ledger::test {
namespace {

namespace k = ids::KtrWin;

// Bank postings in periods 1 to 8 and a customer invoice in period 2, all
// journalled through 8.
class AccountSheetFinalTest : public AccountSheetTest {
protected:
    void SetUp() override
    {
        AccountSheetTest::SetUp();
        for (unsigned p = 1; p <= 8; ++p) post(Period(p), kBank, kRevenue, Amount(static_cast<int>(p) * 10));
        BUCHHANDLE h = nullptr;
        ASSERT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h), 1);
        ASSERT_TRUE(PostSampleInvoice(h, "R1", 2));
        ASSERT_EQ(BuchungClose(h, 1), 1);
        journalThrough(8);
    }

    // Final print of the periods, the print confirmed with the answer.
    LONG confirmedPrint(LONG from, LONG to, int answer = IDYES)
    {
        qvx::forms::DefaultRecordingOutput().last = {};
        qvx::HeadlessMessages().answer(answer);
        return finalPrint(from, to);
    }

    // Sheet marks of the year: common, general ledger, customers, suppliers.
    std::vector<LONG> sheetMarks()
    {
        const YearMarks m = marks(kYear);
        return {m.marks[2], m.marks[3], m.marks[4], m.marks[5]};
    }
};

// Periods 1 to 5 printed, then 1 to 8: the second print takes only 6 to 8,
// starts each sheet on the page after the first print's last and carries
// its totals. The period reset takes 6 to 8 back, the year reset all.
TEST_F(AccountSheetFinalTest, RecordsMarksContinuesAndResetsTakeThemBack)
{
    setBalance(kSupplier, kYear, {{k::SaldenSoll, 0, Currency()}});
    ASSERT_EQ(confirmedPrint(1, 5), 1);
    EXPECT_EQ(sheetMarks(), (std::vector<LONG>{5, 5, 5, 5}));
    EXPECT_EQ(lineMarks(kBank), (std::vector<LONG>{1, 1, 1, 1, 1, 0, 0, 0}));
    const PrintState bank5 = printState(kBank, 5);
    EXPECT_EQ(bank5.soll, "150,00");
    EXPECT_EQ(bank5.saldo, "150,00");
    EXPECT_EQ(bank5.letztePeriode, Period(5));
    EXPECT_EQ(bank5.seite, 2u) << "one page printed";
    EXPECT_EQ(printState(kCustomer, 5).soll, "119,00");
    EXPECT_EQ(printState(kSupplier, 5).letztePeriode, Period(5)) << "every account of a processed kind";

    ASSERT_EQ(confirmedPrint(1, 8), 1);
    const auto pages = RecordedPageTexts();
    ASSERT_FALSE(pages.empty());
    std::string bankPage;
    for (const std::string& page : pages)
        if (page.find(Shown(kBank) + "\nBank") != std::string::npos) bankPage = page;
    EXPECT_TRUE(HoldsInOrder(bankPage, {"Kontenblatt 06/2001 - 08/2001", "Seite", "2", Shown(kBank), "Übertrag", "150,00",
                                        "60,00", "210,00", "70,00", "280,00", "80,00", "360,00"}))
        << bankPage;
    EXPECT_EQ(sheetMarks(), (std::vector<LONG>{8, 8, 8, 8}));
    const PrintState bank8 = printState(kBank, 8);
    EXPECT_EQ(bank8.soll, "360,00");
    EXPECT_EQ(bank8.letztePeriode, Period(8));
    EXPECT_EQ(bank8.seite, 3u);
    EXPECT_NE(bank8.buchung, 0u);
    EXPECT_EQ(printState(kCustomer, 8).soll, "119,00") << "no new lines: the totals stay";

    ASSERT_EQ(KontenBlaetterResetPeriode(window(), kYear, 6, 8), 1);
    EXPECT_EQ(sheetMarks(), (std::vector<LONG>{5, 5, 5, 5}));
    EXPECT_EQ(lineMarks(kBank), (std::vector<LONG>{1, 1, 1, 1, 1, 0, 0, 0}));
    ASSERT_EQ(KontenBlaetterReset(window(), kYear), 1);
    EXPECT_EQ(sheetMarks(), (std::vector<LONG>{0, 0, 0, 0}));
    EXPECT_EQ(lineMarks(kBank), (std::vector<LONG>(8, 0)));
    EXPECT_EQ(printState(kBank, 8).soll, "0,00");
    EXPECT_EQ(printState(kBank, 8).letztePeriode, 0u);
    // After the resets the year prints from the start again.
    ASSERT_EQ(confirmedPrint(1, 8), 1);
    EXPECT_EQ(printState(kBank, 8).soll, "360,00");
}

// Answering No, cancelling the print dialog: no mark, no print value, no
// row anywhere changes.
TEST_F(AccountSheetFinalTest, ARefusedPrintChangesNothing)
{
    const auto before = sheetTablesFingerprint();
    {
        masterdata::test::PicturedPrint print("kontenblatt_final");
        EXPECT_EQ(confirmedPrint(1, 5, IDNO), 0);
    }
    EXPECT_FALSE(RecordedPageTexts().empty()) << "the pages went out";
    EXPECT_TRUE(sheetTablesFingerprint() == before);
    const auto shown = shownTexts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("erfolgreich?"), std::string::npos) << shown[0];

    qvx::HeadlessMessages().reset();
    {
        masterdata::test::PicturedPrint print("kontenblatt_abbruch");
        qvx::SetPrintOptionsDriver([](qvx::PrintOptionsDialog&) { return false; });
        EXPECT_EQ(finalPrint(1, 5), 0);
    }
    EXPECT_TRUE(sheetTablesFingerprint() == before);
    EXPECT_TRUE(shownTexts().empty());
}

// A posting not yet journalled keeps its kind from printing: alone, the
// run is refused; beside a kind that prints, that kind alone is recorded.
// A kind printed beyond the range asked for keeps its mark.
TEST_F(AccountSheetFinalTest, AKindWithPostingsNotJournalledIsNotPrinted)
{
    post(Period(9), kExpense, kBank, Amount(3));
    const auto before = sheetTablesFingerprint();
    EXPECT_EQ(finalPrint(1, 9, 0, 1, 0, 0), 0);
    EXPECT_TRUE(sheetTablesFingerprint() == before);
    const auto shown = shownTexts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Das Buchungsjournal wurde noch nicht gedruckt");

    // The marks of the printed kinds stop at the journal's period 8.
    ASSERT_EQ(confirmedPrint(1, 9), 1);
    for (const std::string& page : RecordedPageTexts())
        EXPECT_EQ(page.find(Shown(kBank) + "\nBank"), std::string::npos);
    EXPECT_EQ(sheetMarks(), (std::vector<LONG>{0, 0, 8, 8}));
    EXPECT_EQ(lineMarks(kBank), (std::vector<LONG>(9, 0)));
    EXPECT_EQ(printState(kBank, 9).letztePeriode, 0u);
    EXPECT_EQ(printState(kCustomer, 9).letztePeriode, Period(9));

    // A later print of periods 1 to 5 prints the general ledger; the kinds
    // printed through 8 are passed over and keep their marks.
    ASSERT_EQ(confirmedPrint(1, 5), 1);
    EXPECT_EQ(sheetMarks(), (std::vector<LONG>{5, 5, 8, 8}));
    EXPECT_EQ(lineMarks(kBank), (std::vector<LONG>{1, 1, 1, 1, 1, 0, 0, 0, 0}));
}

// The closing period alone, with nothing posted in it: no page, the
// question whether to mark; Yes advances the balances' last period while
// the marks stay at the journal's; No changes nothing.
TEST_F(AccountSheetFinalTest, NothingToPrintAsksWhetherToMark)
{
    journalThrough(12);
    ASSERT_EQ(confirmedPrint(1, 12), 1);
    const auto before = sheetTablesFingerprint();
    EXPECT_EQ(confirmedPrint(13, 13, IDNO), 0);
    EXPECT_TRUE(RecordedPageTexts().empty());
    EXPECT_TRUE(sheetTablesFingerprint() == before);
    const auto shown = shownTexts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[1].find("als gedruckt markiert"), std::string::npos) << shown[1];

    EXPECT_EQ(confirmedPrint(13, 13, IDYES), 1);
    EXPECT_EQ(sheetMarks(), (std::vector<LONG>{12, 12, 12, 12}));
    EXPECT_EQ(printState(kBank, 13).letztePeriode, Period(13));
    EXPECT_EQ(printState(kBank, 13).soll, "360,00");
}

// Recording without printing: no page and no question; the next final
// print continues the totals and starts on the page the first sheet would
// have had.
TEST_F(AccountSheetFinalTest, RecordingWithoutPrintingLetsTheNextPrintContinue)
{
    EXPECT_EQ(finalPrint(1, 5, 1), 1);
    EXPECT_TRUE(RecordedPageTexts().empty());
    EXPECT_TRUE(shownTexts().empty());
    EXPECT_EQ(sheetMarks(), (std::vector<LONG>{5, 5, 5, 5}));
    const PrintState bank5 = printState(kBank, 5);
    EXPECT_EQ(bank5.soll, "150,00");
    EXPECT_EQ(bank5.seite, 1u);

    ASSERT_EQ(confirmedPrint(6, 8), 1);
    std::string bankPage;
    for (const std::string& page : RecordedPageTexts())
        if (page.find(Shown(kBank) + "\nBank") != std::string::npos) bankPage = page;
    EXPECT_TRUE(HoldsInOrder(bankPage, {"Seite", "1", Shown(kBank), "Übertrag", "150,00", "60,00", "210,00", "360,00"}))
        << bankPage;
    EXPECT_EQ(printState(kBank, 8).soll, "360,00");
}

// A write that fails while the confirmed print is recorded takes every
// other write of the record back with it.
TEST_F(AccountSheetFinalTest, AFailedWriteRecordsNothing)
{
    setCountry(43);
    const auto before = sheetTablesFingerprint();
    for (long n = 1;; ++n) {
        qvx::HeadlessMessages().reset();
        qvx::db::RefuseWriteNumber(n);
        const LONG done = confirmedPrint(1, 5);
        const std::string refused = qvx::db::RefusedWriteTable();
        qvx::db::RefuseWriteNumber(0);
        if (done) {
            EXPECT_TRUE(refused.empty());
            EXPECT_GT(n, 3) << "run rows, balances and the year's header are written";
            break;
        }
        ASSERT_FALSE(refused.empty()) << "write " << n;
        EXPECT_TRUE(sheetTablesFingerprint() == before) << "write " << n << " refused on " << refused;
        const auto shown = shownTexts();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_NE(shown[1].find("nicht gespeichert"), std::string::npos) << shown[1];
    }
    EXPECT_EQ(sheetMarks(), (std::vector<LONG>{5, 5, 5, 5}));
}

// An Austrian company keeps a copy of every printed line, collective lines
// too, with the print currency's code; a refused print keeps none.
TEST_F(AccountSheetFinalTest, AnAustrianCompanyKeepsEveryPrintedLine)
{
    setCountry(43);
    ASSERT_EQ(KtGetLand(window()), 43);
    setCollective(kRevenue);
    auto rows = [&](const char* where) {
        return dbGetNumberFromSQL(window(), (std::string("SELECT Count(*) FROM EABPKtoBlatt") + where).c_str());
    };
    EXPECT_EQ(confirmedPrint(1, 2, IDNO), 0);
    EXPECT_EQ(rows(""), 0);
    ASSERT_EQ(confirmedPrint(1, 2), 1);
    // Bank 2, revenue 2 collective, receivables 1, output tax 1, customer 1.
    EXPECT_EQ(rows(""), 7);
    EXPECT_EQ(rows(" WHERE EABPKBKtoBuchungsNr = 'E Diverse' AND EABPKBKtoKonto = 'S840000'"
                   " AND EABPKBKtoHabenBetrag = 1200000"),
              1);
    EXPECT_EQ(rows(" WHERE EABPKBKtoKonto = 'D000001' AND EABPKBKtoSollBetrag = 1190000 AND EABPKBKtoStSchl = '1'"
                   " AND EABPKBKtoStSatz = '19,00' AND EABPKBKtoWhrgCode = 'EUR' AND EABPKBKtoKontoBez = 'KUNDE'"),
              1);
}

}  // namespace
}  // namespace ledger::test
