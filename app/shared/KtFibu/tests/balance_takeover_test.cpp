// Taking over the customers' and suppliers' balances from another company.
#include "KtFibu/closing/balance_takeover.h"
#include "KtFibu/tests/year_support.h"

namespace ledger::test {
namespace {

class BalanceTakeoverTest : public YearTest {
protected:
    // A copy of the company as it is now: the other company.
    std::string copyCompany()
    {
        const std::string path = company().folder() + "/andere.qvx";
        EXPECT_TRUE(DatenSicherung(window(), path.c_str()));
        return path;
    }
};

TEST_F(BalanceTakeoverTest, PostsTheDifferenceOfEachPersonAccount)
{
    post(Period(3), kCustomer, kRevenue, Currency(500));
    post(Period(3), kExpense, kSupplier, Currency(80));
    const std::string other = copyCompany();
    // Here the customer carries 200.00 and the supplier the same 80.00.
    post(Period(4), kRevenue7, kCustomer, Currency(300));
    const long postings = CountRows(window(), "$bBuchung");

    ASSERT_EQ(PersKontoWrite(window(), other.c_str()), 1) << ::testing::PrintToString(shownTexts());
    EXPECT_EQ(CountRows(window(), "$bBuchung"), postings + 1);
    EXPECT_EQ(Text(yearTotal(kCustomer, 2001, ids::KtrWin::SaldenSaldo)), "500,00");
    EXPECT_EQ(Text(yearTotal(kSupplier, 2001, ids::KtrWin::SaldenSaldo)), "-80,00");
}

TEST_F(BalanceTakeoverTest, AMissingPersonAccountStopsTheRunWithoutPostings)
{
    storePerson("K000009", 'K', 1);
    post(Period(3), kCustomer, kRevenue, Currency(500));
    post(Period(3), kExpense, "K000009", Currency(10));
    const std::string other = copyCompany();
    post(Period(4), kRevenue7, kCustomer, Currency(500));
    qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 1));
    SetFieldValue(r.get(), ids::KtrWin::PersKtoNummer, "K000009");
    ASSERT_TRUE(dbFind(r.get(), ids::KtrWin::PersKtoNummer));
    ASSERT_TRUE(dbDeleteCurr(r.get(), ids::KtrWin::PersKtoNummer));
    const BooksSnapshot before = snapshot();

    EXPECT_EQ(PersKontoWrite(window(), other.c_str()), 0);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"Personenkonto K000009 im Zielmandant nicht vorhanden"});
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace ledger::test
