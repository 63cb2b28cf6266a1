// The in-place euro conversion started by a period closing: the closing's
// taxation makes the euro year, and the posting periods found are handed
// back to the wizard for its protocol.
#include "KtFibu/closing/year_rules.h"
#include "KtFibu/tests/euro_support.h"
#include "KtUtils/euro_conversion.h"
#include "KtUtils/fiscal_years.h"

namespace ledger::test {
namespace {

namespace k = ids::KtrWin;

class EuroPeriodClosingSlotTest : public EuroLedgerTest {};

TEST_F(EuroPeriodClosingSlotTest, TheClosingsValuesMakeTheEuroYear)
{
    post(Period(5), kBank, kRevenue, Currency(300));
    ktutils::EuroRun r;
    r.mainWindow = window();
    r.euroYear = 2002;
    r.fromClosing = true;
    r.fromPeriodClosing = true;
    r.periodClosing.taxation = ktutils::kCashAllTax;
    r.periodClosing.cashBasis = 1;
    ASSERT_EQ(ktutils::EuroConvertFiBu2(r), 0) << ::testing::PrintToString(shownTexts());
    EXPECT_EQ(ktfibu::YearCurrency(window(), 2002), kEuroIdx);
    qvx::RecordPtr header(dbCreateOpenRecord(window(), nullptr, "*bFibuHd", ktutils::kOpenRead));
    ASSERT_TRUE(header);
    const LONG year = 2002;
    SetFieldValue(header.get(), k::FKopfBuchJahr, &year);
    ASSERT_TRUE(dbFind(header.get(), k::FKopfBuchJahr));
    EXPECT_EQ(qvx::LongField(header.get(), k::FKopfIstVersteuerung), ktutils::kCashAllTax);
    EXPECT_EQ(qvx::LongField(header.get(), k::FKopfEUR), 1);
    EXPECT_EQ(PeriodeGetJahr(r.firstPostingPeriod), 2001u);
    EXPECT_GE(PeriodeGetPeriode(r.lastPostingPeriod), 5u);
    EXPECT_NE(r.todayPeriod, 0u);
}

}  // namespace
}  // namespace ledger::test
