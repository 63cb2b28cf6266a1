// The account balance list: sections and their page numbers, the period
// sums of the information print and the recorded values of the final one,
// group totals, selection marks and subtotals, and the currency question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/evaluation/balance_list.h"
#include "KtFibu/tests/posting_support.h"
#include "KtFibu/tests/recorded_pages.h"
#include "KtMain1/tests/terms_support.h"
#include "forms/output.h"
#include "utils/msgbox.h"

namespace ledger::test {
namespace {

namespace k = ids::KtrWin;

class BalanceListTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        qvx::forms::DefaultRecordingOutput().last = {};
        // Customer: 119.00 debit in period 3, 19.00 credit in period 4.
        storeBalance(kCustomer, k::SaldenSoll, 3, Amount(119));
        storeBalance(kCustomer, k::SaldenSaldo, 3, Amount(119));
        storeBalance(kCustomer, k::SaldenHaben, 4, Amount(19));
        storeBalance(kCustomer, k::SaldenSaldo, 4, -Amount(19));
        // Revenue 100.00 credit in period 3 (a P&L account); bank with a
        // carry-forward of 50.00 in period 1 and 10.00 debit in period 3 (a
        // balance-sheet account that the P&L mark names as well).
        storeBalance(kRevenue, k::SaldenHaben, 3, Amount(100));
        storeBalance(kBank, k::SaldenVortrag, 1, Amount(50));
        storeBalance(kBank, k::SaldenSoll, 3, Amount(10));
        setMarks(kRevenue, "G100", "", "AB");
        setMarks(kBank, "B100", "G200", "");
    }

    void storeBalance(const char* konto, WORD vector, int period, const Currency& amount)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bSalden", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), k::SaldenKonto, konto);
        SetFieldValue(r.get(), k::SaldenJahr, &kYear);
        const bool exists = dbFind(r.get(), k::SaldenMainIndex) != FALSE;
        const tagCY value = amount.Cy();
        if (vector == k::SaldenDruckSoll || vector == k::SaldenDruckHaben || vector == k::SaldenDruckSaldo)
            SetFieldValue(r.get(), vector, &value);
        else
            SetVectorFieldValue(r.get(), vector, period - 1, &value);
        ASSERT_TRUE(exists ? dbUpdate(r.get(), k::SaldenMainIndex) : dbStore(r.get(), k::SaldenMainIndex));
    }

    void setMarks(const char* konto, const char* kz1, const char* kz2, const char* selection)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sSachKto", 1));
        SetFieldValue(r.get(), k::SachKtoNummer, konto);
        ASSERT_TRUE(dbFind(r.get(), k::SachKtoNummer));
        SetFieldValue(r.get(), k::SachKtoSysAuswertKz1, kz1);
        SetFieldValue(r.get(), k::SachKtoSysAuswertKz2, kz2);
        SetFieldValue(r.get(), k::SachKtoSelektionsKz, selection);
        ASSERT_TRUE(dbUpdate(r.get(), k::SachKtoNummer));
    }

    static const std::vector<qvx::forms::RecordedPage>& pages()
    {
        return qvx::forms::DefaultRecordingOutput().last.pages;
    }

    LONG list(LONG sections, const char* selection = "", LONG digit = 0, BOOL info = TRUE, LONG currency = -1)
    {
        return KontenSaldenListe(window(), Period(3), Period(12), sections, 0, 300, 0, 300, selection, digit, 1, info,
                                 currency);
    }
};

TEST_F(BalanceListTest, InfoPrintSumsThePeriodsPerSectionWithGroupTotals)
{
    masterdata::test::PicturedPrint print("saldenliste");
    ASSERT_EQ(list(kSaldenKunden | kSaldenSachkonten), 1);
    ASSERT_EQ(pages().size(), 2u);
    const std::string customers = pages()[0].allText(), general = pages()[1].allText();
    EXPECT_TRUE(
        HoldsInOrder(customers, {"Info-Saldenliste  (Periode 03/2001 bis 12/2001)", "Kunden, sortiert nach Kontonummer",
                                 Shown(kCustomer), "KUNDE", "1", "0,00", "119,00", "19,00", "100,00", "Gruppe 1", "119,00",
                                 "19,00", "100,00", "Summe", "119,00", "19,00", "100,00"}))
        << customers;
    // The carry-forward of period 1 lies outside the range.
    EXPECT_TRUE(
        HoldsInOrder(general, {"Sachkonten, sortiert nach Kontonummer", Shown(kBank), "Bank", "0,00", "10,00", "0,00", "10,00",
                               Shown(kRevenue), "0,00", "0,00", "100,00", "-100,00", "Summe", "10,00", "100,00", "-90,00",
                               "Gesamtsumme", "10,00", "100,00", "-90,00"}))
        << general;
    EXPECT_EQ(customers.find("Gesamtsumme"), std::string::npos) << "persons are in their collective accounts";
    for (const auto& page : pages()) EXPECT_EQ(page.systemFieldText(0)->text, "1");
}

TEST_F(BalanceListTest, SeparateSectionsSelectionMarksAndSubtotals)
{
    // The bank is a balance-sheet account by its first mark and a P&L
    // account by its second: it appears in both, the pages count on.
    ASSERT_EQ(list(kSaldenGuV | kSaldenBilanz), 1);
    ASSERT_EQ(pages().size(), 2u);
    EXPECT_TRUE(HoldsInOrder(pages()[0].allText(), {"G&V-Konten", Shown(kBank), Shown(kRevenue)})) << pages()[0].allText();
    EXPECT_TRUE(HoldsInOrder(pages()[1].allText(), {"Bilanzkonten", Shown(kBank)})) << pages()[1].allText();
    // The bank in both sections counts once in the grand total.
    EXPECT_TRUE(HoldsInOrder(pages()[1].allText(), {"Summe", "Gesamtsumme", "0,00", "10,00", "100,00", "-90,00"}))
        << pages()[1].allText();
    EXPECT_EQ(pages()[1].allText().find(Shown(kRevenue)), std::string::npos);
    EXPECT_EQ(pages()[1].systemFieldText(0)->text, "2");

    qvx::forms::DefaultRecordingOutput().last = {};
    ASSERT_EQ(list(kSaldenSachkonten, "ab"), 1);
    ASSERT_EQ(pages().size(), 1u);
    EXPECT_EQ(pages()[0].allText().find(Shown(kBank)), std::string::npos) << "selection mark AB matches ab only";

    // Subtotal on the first digit: S1... and S8... each get one.
    qvx::forms::DefaultRecordingOutput().last = {};
    ASSERT_EQ(list(kSaldenSachkonten, "", 1), 1);
    EXPECT_TRUE(HoldsInOrder(pages()[0].allText(), {Shown(kBank), "Zwischensumme", "10,00", Shown(kRevenue), "Zwischensumme",
                                                    "100,00", "-100,00", "Summe"}))
        << pages()[0].allText();
}

TEST_F(BalanceListTest, FinalPrintShowsTheRecordedValuesOrStopsOnCancel)
{
    storeBalance(kCustomer, k::SaldenDruckSoll, 0, Amount(500));
    storeBalance(kCustomer, k::SaldenDruckSaldo, 0, Amount(500));
    storeYear(kYear, 0, 12, 12);
    ASSERT_EQ(list(kSaldenKunden, "", 0, FALSE), 1);
    EXPECT_TRUE(HoldsInOrder(pages()[0].allText(), {"Saldenliste  (Periode 01/2001 bis 12/2001)", Shown(kCustomer), "500,00"}))
        << pages()[0].allText();

    qvx::forms::DefaultRecordingOutput().last = {};
    qvx::HeadlessMessages().answer(IDCANCEL);
    EXPECT_EQ(list(kSaldenKunden, "", 0, FALSE, kLedgerCurrency + 1), 0);
    EXPECT_TRUE(pages().empty());
    ASSERT_EQ(Messages().size(), 1u) << "only the currency question";
    EXPECT_NE(Messages()[0].find("Druckwährung"), std::string::npos);
}

TEST_F(BalanceListTest, NothingToPrintSaysSo)
{
    // Suppliers have no balance row: nothing is printed.
    EXPECT_EQ(list(kSaldenLieferanten), 0);
    EXPECT_TRUE(pages().empty());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("keine Daten vorhanden"), std::string::npos) << Messages()[0];
}

TEST_F(BalanceListTest, UnreadableBalancesStopTheListAndSaySo)
{
    // Without the balance table the list would print every account empty:
    // it prints nothing and names the year instead.
    ASSERT_TRUE(dbCommandSQL(window(), "DROP TABLE bSalden"));
    EXPECT_EQ(list(kSaldenKunden | kSaldenSachkonten), 0);
    EXPECT_TRUE(pages().empty());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Die Salden des Jahres " + std::to_string(kYear) + " können nicht gelesen werden"),
              std::string::npos)
        << Messages()[0];
}

}  // namespace
}  // namespace ledger::test
