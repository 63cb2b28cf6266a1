// The year-end closing: carry-forwards into the first open period of the
// next year, the marks of the closed year, the budget, repeated runs and
// the refusals that leave the books as they were.
#include "KtFibu/closing/year_end.h"
#include "KtFibu/tests/year_support.h"

#include <functional>

namespace ledger::test {
namespace {

namespace k = ids::KtrWin;

class YearEndTest : public YearTest {
protected:
    void SetUp() override
    {
        YearTest::SetUp();
        storeYear(2002, 2, 4);
        post(Period(3), kCustomer, kRevenue, Currency(119));  // customer 119.00 debit
        post(Period(4), kExpense, kSupplier, Currency(50));   // supplier 50.00 credit
        post(Period(5), kBank, kRevenue, Currency(300));      // bank 300.00 debit
    }
};

TEST_F(YearEndTest, CarriesIntoTheFirstOpenPeriodMarksTheYearAndRepeatsNothing)
{
    ASSERT_EQ(FibuJahresabschluss(window(), 2001, TRUE, TRUE, FALSE, FALSE, TRUE), 1) << ::testing::PrintToString(shownTexts());

    // The journal of 2002 is printed through 4, later than its closing (2).
    const PERIODE target = MakePeriode(4, 2002);
    EXPECT_EQ(Text(ReadBalance(window(), kCustomer, target).vortrag), "119,00");
    EXPECT_EQ(Text(ReadBalance(window(), kSupplier, target).vortrag), "-50,00");
    EXPECT_EQ(Text(ReadBalance(window(), kBank, target).vortrag), "300,00");
    // The counter side lies on the carry-forward accounts; revenue and
    // expense accounts are not carried.
    EXPECT_EQ(Text(yearTotal(kSvCustomers, 2002, k::SaldenVortrag)), "-119,00");
    EXPECT_EQ(Text(yearTotal(kSvGeneral, 2002, k::SaldenVortrag)), "-300,00");
    EXPECT_FALSE(balanceVector(kRevenue, 2002, k::SaldenVortrag).exists);

    YearMarks closed;
    closed.exists = true;
    std::fill(closed.marks, closed.marks + 6, 13);
    EXPECT_EQ(marks(2001), closed);

    const BooksSnapshot after = snapshot();
    EXPECT_EQ(FibuJahresabschluss(window(), 2001, TRUE, TRUE, FALSE, FALSE, TRUE), 1);
    EXPECT_EQ(FibuJahresabschluss(window(), 2001, TRUE, TRUE, FALSE, FALSE, FALSE), 1);
    EXPECT_EQ(snapshot(), after) << "a repeated closing posts nothing";
}

TEST_F(YearEndTest, ACorrectionRunPostsOnlyTheDifferenceAndKeepsTheHeader)
{
    ASSERT_EQ(FibuJahresabschluss(window(), 2001, FALSE, TRUE, FALSE, FALSE, FALSE), 1);
    post(Period(6), kCustomer, kRevenue, Currency(10));
    const YearMarks before = marks(2001);
    ASSERT_EQ(FibuJahresabschluss(window(), 2001, FALSE, TRUE, FALSE, FALSE, FALSE), 1);
    EXPECT_EQ(marks(2001), before);
    EXPECT_EQ(Text(ReadBalance(window(), kCustomer, MakePeriode(4, 2002)).vortrag), "129,00");
    // Without the balance-sheet flag the bank is not carried.
    EXPECT_FALSE(balanceVector(kBank, 2002, k::SaldenVortrag).exists);
}

TEST_F(YearEndTest, RefusalsShowTheirTextAndLeaveTheBooksAsTheyWere)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"previous year open", [this] { storeYear(2000, 12); },
         "Das Buchungsjahr 2000 ist noch nicht vollständig abgeschlossen"},
        {"next year closed", [this] { storeYear(2002, 13); },
         "Das Buchungsjahr 2002 ist bereits abgeschlossen"},
        {"employee account", [this] {
             storePerson("M000001", 'M', 0);
             post(Period(7), "M000001", kBank, Currency(20));
         },
         "Die Saldovorträge konnten nicht gebucht werden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        qvx::HeadlessMessages().reset();
        const BooksSnapshot before = snapshot();
        const YearMarks header = marks(2001);
        EXPECT_EQ(FibuJahresabschluss(window(), 2001, TRUE, TRUE, TRUE, FALSE, TRUE), 0);
        EXPECT_EQ(shownTexts(), std::vector<std::string>{c.text});
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(marks(2001), header);
        storeYear(2000, 13, 13, 13);
        storeYear(2002, 2, 4);
    }
}

TEST_F(YearEndTest, AMissingNextYearOrACancelChangesNothing)
{
    const BooksSnapshot before = snapshot();
    qvx::HeadlessProgress().cancelAfter(0);
    EXPECT_EQ(FibuJahresabschluss(window(), 2001, TRUE, TRUE, FALSE, FALSE, TRUE), 0);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"Der Jahresabschluß wurde abgebrochen"});
    EXPECT_EQ(snapshot(), before);

    qvx::HeadlessMessages().reset();
    ASSERT_EQ(FibuJahresabschluss(window(), 2002, TRUE, TRUE, FALSE, FALSE, FALSE), 0);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"Das Buchungsjahr 2003 ist nicht vorhanden"});
    EXPECT_EQ(snapshot(), before);
}

TEST_F(YearEndTest, TheBalanceBecomesTheBudgetOfPeriodsOneToTwelve)
{
    // The bank's budget row of 2002 exists with a closing-period budget that
    // the step leaves alone; the customer's row is created.
    setBalance(kBank, 2002, {{k::SaldenBudget, 12, Currency(7)}});

    ASSERT_EQ(FibuJahresabschluss(window(), 2001, FALSE, FALSE, FALSE, TRUE, FALSE), 1);
    const BalanceVector bank = balanceVector(kBank, 2002, k::SaldenBudget);
    EXPECT_EQ(Text(bank.values[4]), "300,00");
    EXPECT_EQ(Text(bank.values[0]), "0,00");
    EXPECT_EQ(Text(bank.values[12]), "7,00");
    EXPECT_EQ(Text(balanceVector(kCustomer, 2002, k::SaldenBudget).values[2]), "119,00");
    // An account without values in 2001 gets no row.
    EXPECT_FALSE(balanceVector(kSvSuppliers, 2002, k::SaldenBudget).exists);
}

}  // namespace
}  // namespace ledger::test
