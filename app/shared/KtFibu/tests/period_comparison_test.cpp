// The period comparison: range values across fiscal years, the account
// filter, and the list printed from its dialog with subtotals, empty values
// and the message when no account has a value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/evaluation/period_comparison.h"
#include "KtFibu/tests/evaluation_support.h"
#include "KtMain1/tests/terms_support.h"
#include "dlg/dlg_driver.h"

namespace ledger::test {
namespace {

using ktfibu::ComparisonRange;

// The tests reach the comparison in two ways. value() asks for the figure of one account and range
// directly, while the others run PeriodenVergleich with a scripted dialog and read the pages from
// the recording output. SetUp prepares both: a second fiscal year to compare with, the forms to
// print on, and an empty recording.
class PeriodComparisonTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        // The recording outlives a single test. If it were not emptied, a test that expects no
        // pages could find those of the test before.
        qvx::forms::DefaultRecordingOutput().last = {};
        storeYear(kYear - 1);
    }

    std::optional<Currency> value(const std::string& account, const ComparisonRange& range)
    {
        // Gives no value when the range holds nothing for the account, which is different from a
        // value of 0.00. Each call opens its own balance record for reading.
        qvx::RecordPtr balances(dbCreateOpenRecord(window(), nullptr, "*bSalden", ktutils::kOpenRead));
        return ktfibu::RangeValue(window(), balances.get(), account, range);
    }
};

TEST_F(PeriodComparisonTest, RangeValuesAcrossYears)
{
    // After the period, a row holds carry-forward, debit, credit and budget. Period 6 of 2000 and
    // period 7 of 2001 lie just outside the range, and their 1000.00 and 500.00 would show at once
    // in a wrong result.
    StoreBalances(window(), kBank, kYear - 1,
                  {{6, Amount(1), Amount(1000), Currency(), Amount(5)},
                   {7, Amount(2), Amount(10), Amount(3), Amount(7)},
                   {13, Currency(), Amount(20), Currency(), Currency()}});
    StoreBalances(
        window(), kBank, kYear,
        {{1, Amount(4), Amount(30), Amount(10), Amount(11)}, {7, Currency(), Amount(500), Currency(), Currency()}});
    struct Case {
        int kind;
        PERIODE from, to;
        const char* expected;  // "" for empty
    };
    const Case cases[] = {
        // Periods 7 to 13 of 2000 and 1 to 6 of 2001.
        {ktfibu::kVglUmsatz, MakePeriode(7, kYear - 1), Period(6), "47,00"},
        {ktfibu::kVglSaldo, MakePeriode(7, kYear - 1), Period(6), "53,00"},
        {ktfibu::kVglBudget, MakePeriode(7, kYear - 1), Period(6), "18,00"},
        {ktfibu::kVglSaldo, MakePeriode(1, kYear - 2), MakePeriode(13, kYear - 2), ""},
    };
    // Turnover is debit less credit: 7.00 and 20.00 from 2000 and 20.00 from 2001 make 47.00. The
    // balance adds the carry-forwards 2.00 and 4.00 for 53.00, and the budget is 7.00 and 11.00.
    // The last range has no rows at all and must come back empty, not as zero.
    for (const Case& c : cases) {
        const std::optional<Currency> v = value(kBank, {c.from, c.to, c.kind});
        EXPECT_EQ(v ? Text(*v) : "", c.expected) << c.kind;
    }
    // No percentage exists without a first value, nor with a first value of zero, which cannot be
    // divided by.
    EXPECT_FALSE(ktfibu::DiffPercent(std::nullopt, Amount(5)));
    EXPECT_FALSE(ktfibu::DiffPercent(Currency(), Amount(5)));
    // The difference is divided by the size of the first value, without its sign: -50.00 on
    // -200.00 is -25 percent. The sign thus shows the direction of the change even for negative
    // balances.
    EXPECT_EQ(*ktfibu::DiffPercent(Amount(-200), Amount(-50)), Amount(-25));
}

TEST_F(PeriodComparisonTest, TheDialogPrintsAccountsSubtotalsAndTheTotal)
{
    // A stock account is never listed; S420000 has only a budget.
    StoreAccount(window(), {"S150000", "Bestand", 'T'});
    // Both compared columns get 999.00, so the account would certainly appear in the list if its
    // type did not exclude it.
    StoreBalances(window(), "S150000", kYear, {{1, Currency(), Amount(999), Currency(), Amount(999)}});
    StoreBalances(window(), kBank, kYear, {{1, Currency(), Amount(200), Currency(), Amount(150)}});
    StoreBalances(window(), kExpense, kYear, {{2, Currency(), Currency(), Currency(), Amount(30)}});
    masterdata::test::PicturedPrint pictured("periodenvergleich");
    // The script has to be set up before PeriodenVergleich is called, because that call runs the
    // dialog and returns only once it has ended.
    qvx::ScriptDialog("Vergleich", [&](qvx::DlgDriver& d) {
        // Preset: the whole first open year, balances against the budget.
        EXPECT_EQ(d.text(ids::KtFibu::tDlgVglPerVon1), "01/2000");
        EXPECT_EQ(d.text(ids::KtFibu::tDlgVglPerBis2), "13/2000");
        EXPECT_EQ(d.text(ids::KtFibu::tDlgVglMit1), "Saldo");
        EXPECT_EQ(d.text(ids::KtFibu::tDlgVglMit2), "Budget");
        // Both ranges are moved to 2001, so the same periods are compared and only the kind of
        // value differs: balance first, budget second.
        for (const WORD id : {ids::KtFibu::tDlgVglPerVon1, ids::KtFibu::tDlgVglPerVon2})
            EXPECT_TRUE(d.enter(id, "01/2001"));
        for (const WORD id : {ids::KtFibu::tDlgVglPerBis1, ids::KtFibu::tDlgVglPerBis2})
            EXPECT_TRUE(d.enter(id, "13/2001"));
        EXPECT_TRUE(d.enter(ids::KtFibu::VglZwSumme, "1"));
        Picture(d.window(), "periodenvergleich_dialog.png");
        EXPECT_TRUE(d.ok());
    });
    ASSERT_EQ(PeriodenVergleich(window()), 1);
    // For the bank, 150.00 less 200.00 is -50.00 or -25 percent, while its subtotal shows 50.00
    // and 25 percent. The expense account has no first value, so neither its line nor its subtotal
    // has a percentage. The total sets 200.00 against 180.00, which leaves 20.00 or 10 percent.
    const std::vector<std::string> pages = RecordedPageTexts();
    ASSERT_EQ(pages.size(), 1u);
    // Account lines: second - first; the sum lines: first - second, the
    // percent on the first sum.
    EXPECT_TRUE(HoldsInOrder(pages[0], {"Periodenvergleich (Alle Konten) von 01/2001 bis 13/2001 mit 01/2001 bis "
                                        "13/2001",
                                        "Saldo 2001",
                                        "Budget 2001",
                                        Shown(kBank),
                                        "Bank",
                                        "200,00",
                                        "150,00",
                                        "-50,00",
                                        "-25,00",
                                        "Zwischensumme",
                                        "200,00",
                                        "150,00",
                                        "50,00",
                                        "25,00",
                                        Shown(kExpense),
                                        "30,00",
                                        "30,00",
                                        "Zwischensumme",
                                        "30,00",
                                        "-30,00",
                                        "Endsumme",
                                        "200,00",
                                        "180,00",
                                        "20,00",
                                        "10,00"}))
        << pages[0];
    // The ordered search above passes over extra text, so the absence of the stock account needs a
    // check of its own.
    EXPECT_EQ(pages[0].find("S150000"), std::string::npos);
}

TEST_F(PeriodComparisonTest, WithoutValuesTheMessageShowsAndTheDialogStays)
{
    // The revenue account does have a value, but the filter for balance sheet accounts leaves it
    // out. The list is thus empty because of the choice made in the dialog, not for lack of data.
    StoreBalances(window(), kRevenue, kYear, {{1, Currency(), Currency(), Amount(80), Currency()}});
    qvx::ScriptDialog("Vergleich", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.selectText(ids::KtFibu::tDlgVglArt, "nur Bilanzkonten"));
        EXPECT_TRUE(d.ok());
        EXPECT_TRUE(d.valid()) << "the dialog stays open";
        // Since OK leaves the dialog open, the script must cancel it to end the call, which then
        // returns 0.
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(PeriodenVergleich(window()), 0);
    EXPECT_TRUE(RecordedPageTexts().empty());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Periodenvergleichsliste"), std::string::npos) << Messages()[0];
}

TEST_F(PeriodComparisonTest, TheCurrencyChoiceIsOfferedOutsideSwitzerlandOnly)
{
    for (const LONG country : {49, 41}) {
        setCountry(country);
        // Each pass opens a new dialog and needs its own script. The country is set before that,
        // as the dialog decides on the currency fields from it.
        qvx::ScriptDialog("Vergleich", [country](qvx::DlgDriver& d) {
            EXPECT_EQ(d.visible(ids::KtFibu::itVglWaehrung), country != 41) << country;
            EXPECT_EQ(d.visible(ids::KtFibu::itVglWaehrungText), country != 41) << country;
            EXPECT_TRUE(d.cancel());
        });
        EXPECT_EQ(PeriodenVergleich(window()), 0);
    }
}

}  // namespace
}  // namespace ledger::test
