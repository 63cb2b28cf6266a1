// Balances of an account: the deviation from the budget, the year range,
// the question whether an account has balances, and the balance dialog with
// its budgets, year change, period buttons and charts.
#include <gtest/gtest.h>

#include "KtMain1/tests/master_data_test.h"
#include "KtMain2/balances.h"
#include "KtMain2/tests/evaluation_fixture.h"
#include "controls/chart.h"
#include "dlg/dlg_driver.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "testing/qt_app.h"

namespace masterdata::test {
namespace {

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;
using qvx::DlgDriver;
using qvx::ScriptDialog;

LONG thisYear()
{
    tagKDATE today{};
    GetCurDate(&today);
    return today.year;
}

// Gives the deviation as text with two decimals, or "leer" when there is none, so that one table
// can hold both outcomes.
std::string deviation(long actual, long budget)
{
    const auto d = ktmain2::BudgetDeviation(Currency(static_cast<int>(actual)), Currency(static_cast<int>(budget)));
    return d ? d->ToStr(2, 0) : "leer";
}

TEST(BalanceDeviation, ComparesWithTheBudgetWithinLimits)
{
    // The deviation is the difference in percent of the budget: 150 against 100 gives 50,00, and 1
    // against 3 gives -66,67 after rounding. Without a budget there is no value. 2000 against 100
    // would be 1900 and is cut to 999,00; -5000 would be -5100 and is cut to -999,00.
    struct Case {
        long actual, budget;
        const char* expected;
    } cases[] = {{150, 100, "50,00"},   {50, 100, "-50,00"},     {100, 0, "leer"},
                 {2000, 100, "999,00"}, {-5000, 100, "-999,00"}, {1, 3, "-66,67"}};
    for (const Case& c : cases) EXPECT_EQ(deviation(c.actual, c.budget), c.expected) << c.actual << "/" << c.budget;

    // The first letter of the account number decides which amount is held against the budget: D
    // the debit, K the credit, S the balance.
    EXPECT_EQ(ktmain2::ActualKindOf("D10000"), ktmain2::ActualKind::Debit);
    EXPECT_EQ(ktmain2::ActualKindOf("K70000"), ktmain2::ActualKind::Credit);
    EXPECT_EQ(ktmain2::ActualKindOf("S1200"), ktmain2::ActualKind::Balance);
}

class Balances : public MasterDataTest {};

TEST_F(Balances, TheYearIsMovedIntoTheRangeOfTheStoredRows)
{
    // With no rows and no wishes given, the current year stands in for both the first year and the
    // chosen one.
    const auto empty = ktmain2::BalanceYears(window(), 0, 0, 0);
    EXPECT_EQ(empty.first, thisYear());
    EXPECT_EQ(empty.year, thisYear());

    StoreBalance(window(), {"S1200", 2023, 0, 10});
    StoreBalance(window(), {"S1400", 2025, 0, 10});
    // Zero for first and last leaves the range to the stored rows, here 2023 to 2025: 2030 falls
    // back to 2025, 2020 rises to 2023, and 2024 stays although it has no row. Given limits go
    // before the stored years, so 2030 within 2026 to 2027 becomes 2027.
    struct Case {
        LONG year, first, last, expected;
    } cases[] = {{2030, 0, 0, 2025}, {2020, 0, 0, 2023}, {2024, 0, 0, 2024}, {2030, 2026, 2027, 2027}};
    for (const Case& c : cases)
        EXPECT_EQ(ktmain2::BalanceYears(window(), c.year, c.first, c.last).year, c.expected) << c.year;
}

TEST_F(Balances, AnAccountHasBalancesWhenAnyRowHoldsAnAmountOrIsPosted)
{
    StoreBalance(window(), {"S1000", 2024, 12, 0, 0, 0, 0, 500});  // only a budget
    StoreBalance(window(), {"S1200", 2024, 12, 0, 0, 0, 7});       // a carry-forward in the closing period
    // All amounts are zero here; the posted mark alone has to make the account count.
    StoreBalance(window(), {"S1400", 2025, 3, 0, 0, 0, 0, 0, true});
    StoreBalance(window(), {"S1600", 2023, 0, 0, 0, 9});
    // A budget is a plan and no turnover, so it does not count.
    EXPECT_EQ(KontoHatUmsaetze(window(), "S1000"), 0);
    EXPECT_EQ(KontoHatUmsaetze(window(), "S1200"), 1);
    EXPECT_EQ(KontoHatUmsaetze(window(), "S1400"), 1);
    EXPECT_EQ(KontoHatUmsaetze(window(), "S1600"), 1);
    EXPECT_EQ(KontoHatUmsaetze(window(), "S9999"), 0);
    // An empty account number gives 0 like an unknown one, not an error.
    EXPECT_EQ(KontoHatUmsaetze(window(), ""), 0);
}

TEST_F(Balances, ABudgetTypedForAnAccountWithoutRowsCreatesItsRow)
{
    const std::string caption = "Salden Konto S4400 Erlöse 19 %";
    ScriptDialog(caption, [](DlgDriver& d) {
        // The grid rows count from 0 to 12, the last being the closing period.
        EXPECT_EQ(d.rows(m::itSaldenPerioden), 13);
        EXPECT_EQ(d.cellText(m::itSaldenPerioden, 0, m::tSaldenSaldo), "");
        EXPECT_FALSE(d.visible(m::itSaldenPeriode1));  // no callback: no period buttons
        EXPECT_FALSE(d.cellEditable(m::itSaldenPerioden, 0, m::tSaldenSaldo));
        EXPECT_TRUE(d.enterCell(m::itSaldenPerioden, 1, m::tSaldenBudget, "250"));
        // The total follows as soon as the cell is entered, before anything is stored.
        EXPECT_EQ(d.cellText(m::itSaldenSumme, 0, m::tSaldenSummeBudget), "250,00");
        EXPECT_TRUE(d.ok());
    });
    // Year 0 lets the dialog choose; with no rows stored it takes the current year, under which
    // the new row is looked up below.
    EXPECT_EQ(PromptSalden(window(), "S4400", 0, "Erlöse 19 %"), 1);

    qvx::RecordPtr b(dbCreateOpenRecord(window(), nullptr, "*bSalden", 3));
    SetFieldValue(b.get(), k::SaldenKonto, "S4400");
    const LONG year = thisYear();
    SetFieldValue(b.get(), k::SaldenJahr, &year);
    ASSERT_TRUE(dbFind(b.get(), k::SaldenMainIndex));
    tagCY budget{};
    // Element 1 is grid row 1, where the budget was typed.
    GetVectorFieldValue(b.get(), k::SaldenBudget, 1, &budget);
    EXPECT_EQ(Currency(budget), Currency(250));
}

TEST_F(Balances, DeviationsFollowTheBudgetAndTheKindOfAccount)
{
    // Debit 200 against the budget of 100 deviates by 100,00, while the balance of 80 against the
    // same 100 gives -20,00. The amounts differ so that each cell shows which one it was worked
    // out from.
    StoreBalance(window(), {"D10000", 2025, 0, 80, 200, 120, 0, 100});
    StoreBalance(window(), {"K70000", 2025, 0, -80, 120, 200, 0, 100});
    ScriptDialog("Salden Konto D10000 Kunde", [](DlgDriver& d) {
        EXPECT_EQ(d.cellText(m::itSaldenPerioden, 0, m::tSaldenDiff), "100,00");    // the debit against the budget
        EXPECT_EQ(d.cellText(m::itSaldenSumme, 0, m::tSaldenSummeDiff), "-20,00");  // the balance
        EXPECT_TRUE(d.enterCell(m::itSaldenPerioden, 0, m::tSaldenBudget, "0"));
        // A budget of zero leaves the cell empty, as there is nothing to compare with.
        EXPECT_EQ(d.cellText(m::itSaldenPerioden, 0, m::tSaldenDiff), "");
        EXPECT_TRUE(d.cancel());
    });
    // The result is 1 although the dialog was cancelled.
    EXPECT_EQ(PromptSalden(window(), "D10000", 2025, "Kunde"), 1);
    ScriptDialog("Salden Konto K70000 Lieferant", [](DlgDriver& d) {
        EXPECT_EQ(d.cellText(m::itSaldenPerioden, 0, m::tSaldenDiff), "100,00");  // the credit
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(PromptSalden(window(), "K70000", 2025, "Lieferant"), 1);
}

// The period buttons hand the chosen period to the caller's callback.
PERIODE chosen = 0;
// Runs while the dialog is open and fetches the selection from its data, so the test can check
// chosen right after each click.
int rememberPeriod(int, tagDLGEVENTPARAMS*, SaldenDialogData* data)
{
    PromptSaldenGetSel(data, &chosen);
    return 1;
}

TEST_F(Balances, TheYearChangesStoreTheBudgetsAndTheButtonsNameThePeriod)
{
    // In 2024 the balance of 300 against the budget of 250 gives the 20,00 checked below.
    StoreBalance(window(), {"S1200", 2024, 2, 300, 500, 200, 0, 250});
    StoreBalance(window(), {"S1200", 2025, 0, -40, 0, 40});
    ScriptDialog("Salden Konto S1200 Bank", [](DlgDriver& d) {
        EXPECT_EQ(d.text(m::itSaldenJahr), "2025");
        EXPECT_TRUE(d.enterCell(m::itSaldenPerioden, 4, m::tSaldenBudget, "70"));
        // Typing another year first stores the budget just entered for 2025, then loads the rows
        // of 2024.
        EXPECT_TRUE(d.enter(m::itSaldenJahr, "2024"));
        EXPECT_EQ(d.cellText(m::itSaldenPerioden, 2, m::tSaldenSaldo), "300,00");
        EXPECT_EQ(d.cellText(m::itSaldenPerioden, 2, m::tSaldenDiff), "20,00");
        // The buttons follow the first one by number, so an offset of 2 is the third and stands
        // for period 3.
        EXPECT_TRUE(d.click(m::itSaldenPeriode1 + 2));
        EXPECT_EQ(chosen, MakePeriode(3, 2024));
        EXPECT_TRUE(d.click(m::itSaldenJahrButton));
        // The year button hands over period 0, meaning the whole year shown.
        EXPECT_EQ(chosen, MakePeriode(0, 2024));
        Picture(d.window(), "salden_perioden.png");

        EXPECT_TRUE(d.selectPage(1));
        Picture(d.window(), "salden_umsatz.png");
        EXPECT_TRUE(d.selectPage(2));
        // The chart sits in the dialog of its own page, so that dialog has to be fetched before
        // the control can be found.
        const HWND chart = DlgGetItem(DlgMultiGetDlg(d.window(), 2), m::itSaldenBestandGrafik);
        EXPECT_EQ(GetGraphicCtlInfo(chart)->valid, 1);
        Picture(d.window(), "salden_bestand.png");
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(PromptSaldenEx(window(), "S1200", 2025, 2024, 2025, rememberPeriod, "Bank"), 1);

    qvx::RecordPtr b(dbCreateOpenRecord(window(), nullptr, "*bSalden", 3));
    SetFieldValue(b.get(), k::SaldenKonto, "S1200");
    const LONG year = 2025;
    SetFieldValue(b.get(), k::SaldenJahr, &year);
    ASSERT_TRUE(dbFind(b.get(), k::SaldenMainIndex));
    tagCY budget{};
    GetVectorFieldValue(b.get(), k::SaldenBudget, 4, &budget);
    EXPECT_EQ(Currency(budget), Currency(70));  // stored by the year change, kept on cancel
}

// A pie has no slices for sums below zero, so the chart must report itself as not valid; the same
// figures can be drawn once the user switches to bars.
TEST_F(Balances, APieOfNegativeSumsIsNotDrawn)
{
    StoreBalance(window(), {"S1600", 2025, 0, -500, 0, 500, 0, 100});
    ScriptDialog("Salden Konto S1600 Verbindlichkeiten", [](DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(2));
        const HWND chart = DlgGetItem(DlgMultiGetDlg(d.window(), 2), m::itSaldenBestandGrafik);
        EXPECT_EQ(GetGraphicCtlInfo(chart)->valid, 0);  // the 3D pie of the defaults
        EXPECT_TRUE(d.command(m::cmdSaldenBalken2D));
        EXPECT_EQ(GetGraphicCtlInfo(chart)->valid, 1);
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(PromptSalden(window(), "S1600", 2025, "Verbindlichkeiten"), 1);
}

}  // namespace
}  // namespace masterdata::test
