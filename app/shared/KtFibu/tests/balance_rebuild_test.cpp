// Rebuilding the balances of a year from its postings gives the balances
// that the posting engine kept; budgets and other years stay.
#include "KtFibu/closing/balance_rebuild.h"
#include "KtFibu/tests/year_support.h"
#include "dlg/dlg_driver.h"

namespace ledger::test {
namespace {

namespace k = ids::KtrWin;

// Fixture for tests that let the posting engine keep balances, overwrite some of them directly in
// the balance rows and then rebuild the year. A snapshot taken before the damage is the reference:
// since the engine's own figures are the expectation, the tests need no second calculation of the
// sums. postYear supplies the postings and spoil the damage; what a rebuild must leave alone is
// checked against values read beforehand.
class BalanceRebuildTest : public YearTest {
protected:
    void SetUp() override
    {
        YearTest::SetUp();
        // The dialog test relies on this second year: 2002 is the one it expects to be offered
        // first.
        storeYear(2002);
    }

    // Invoices with tax (one in ten settled with a discount), supplier
    // invoices, bank postings and, in 2002, carry-forwards: through one
    // engine, as a day's work would come.
    void postYear(LONG year, int count)
    {
        // One engine stays open for the whole loop, and the Close(true) at the end commits. The
        // helper returns void because the ASSERT macros need that; a failure leaves this function
        // but not the calling test.
        ktfibu::CBuchungsAutomat e;
        ASSERT_TRUE(e.Open(window(), ktfibu::kBuchAutoSteuer));
        for (int i = 0; i < count; ++i) {
            // Runs through periods 1 to 13, so the thirteenth gets postings as well as the twelve
            // months.
            const PERIODE p = MakePeriode(i % 13 + 1, year);
            // The year and the counter make the number unique, so the payment below finds exactly
            // the invoice of its own round.
            const std::string op = "R" + std::to_string(year) + "-" + std::to_string(i);
            const Currency netto(100 + i % 37), steuer = netto * Currency(19) / Currency(100);
            const Currency skonto(2);
            DWORD n = 0;
            switch (i % 5) {
            case 0:
                n = e.BuchungsSatz(1, -1, p, "RE", Date(1, 3, year), "Rechnung", nullptr, kCustomer, kRevenue, netto,
                                   'U', 'H', kKeyOutput19, &steuer, 3, op.c_str(), nullptr, nullptr, 0, nullptr,
                                   nullptr, nullptr, 0);
                // The payment is the net amount plus tax less the discount of 2, with the discount
                // passed separately: for i = 0 that is 100 + 19 - 2 = 117. Testing n first keeps a
                // failed invoice from being hidden by a payment that succeeds.
                if (n && i % 10 == 0)
                    n = e.BuchungsSatz(1, -1, p, "ZA", Date(2, 3, year), "Zahlung", nullptr, kBank, kCustomer,
                                       netto + steuer - skonto, '-', '-', 0, nullptr, 4, op.c_str(), &skonto, nullptr,
                                       0, nullptr, nullptr, nullptr, 0);
                break;
            case 1:
                n = e.BuchungsSatz(1, -1, p, "ER", Date(1, 3, year), "Eingang", nullptr, kExpense, kSupplier, netto,
                                   'V', 'S', kKeyInput19, &steuer, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr,
                                   nullptr, 0);
                break;
            case 2:
                n = e.BuchungsSatz(1, -1, p, "BA", Date(1, 3, year), "Bank", nullptr, kBank, kRevenue7, netto, '-',
                                   '-', 0, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0);
                break;
            case 3:
                n = e.BuchungsSatz(1, -1, p, "BA", Date(1, 3, year), "Bank", nullptr, kSupplier, kBank, netto, '-',
                                   '-', 0, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0);
                break;
            default: {
                // Here i ends in 4 or 9: i = 4 carries the bank forward against the general
                // account, i = 9 the customer against the customers' account.
                const char* konto = i % 2 ? kCustomer : kBank;
                const char* sv = i % 2 ? kSvCustomers : kSvGeneral;
                // Both sides are written as separate lines. The chain stops at the first call that
                // fails and yields 0, which the check after the switch reports with the engine's
                // error text.
                n = e.BeginBuchung(p, 0, konto, "SV", Date(1, 1, year), "Vortrag", '-', '-', 0, -1, false, 1, 0) &&
                            e.AddZeile(konto, sv, netto, Currency(), 0, Currency(), 1) &&
                            e.AddZeile(sv, konto, Currency(), netto, 0, Currency(), 1)
                        ? e.EndBuchung()
                        : 0;
            }
            }
            ASSERT_NE(n, 0u) << i << ": " << e.GetErrorText();
        }
        ASSERT_TRUE(e.Close(true));
    }

    // Overwrites a balance field of the account's row of the year.
    void spoil(const char* konto, LONG year, WORD field)
    {
        // Indices 0 to 12 stand for periods 1 to 13, so the whole field of the row is overwritten.
        for (int i = 0; i < 13; ++i) setBalance(konto, year, {{field, i, Currency(4711)}});
    }
};

TEST_F(BalanceRebuildTest, GivesExactlyTheBalancesTheEngineKeptOverTwoYears)
{
    postYear(2001, 1500);
    postYear(2002, 1000);
    // The calls make 1500 + 150 and 1000 + 100 postings, 2750 in all. Without the discount
    // payments there would be 2500, so the bound also shows that these were posted.
    ASSERT_GE(CountRows(window(), "$bBuchung"), 2600);
    const BooksSnapshot kept = snapshot();

    // The damage covers debit, carry-forward and balance fields, on person, bank, carry-forward
    // and tax accounts, and lies in both years.
    spoil(kCustomer, 2001, k::SaldenSoll);
    spoil(kBank, 2001, k::SaldenVortrag);
    spoil(kSvCustomers, 2002, k::SaldenVortrag);
    spoil(kOutputTaxAccount, 2002, k::SaldenSaldo);
    // Without this check a spoil that wrote nothing would let the final comparison pass even if
    // the rebuild did nothing.
    ASSERT_NE(snapshot(), kept);

    EXPECT_EQ(FibuRebuildSalden(window(), 2001), 1);
    EXPECT_EQ(FibuRebuildSalden(window(), 2002), 1);
    EXPECT_EQ(shownTexts(),
              (std::vector<std::string>{"Salden erfolgreich neu aufgebaut.", "Salden erfolgreich neu aufgebaut."}));
    EXPECT_EQ(snapshot(), kept);
}

// Posting numbers far apart, lines that spell an account in lower case and
// a line whose posting does not exist: the sums stay those the engine kept.
TEST_F(BalanceRebuildTest, SparseNumbersCaseAndALineWithoutItsPostingKeepTheSums)
{
    postYear(2001, 60);
    // Number 7 is no multiple of 100003, so once the numbers are multiplied no header carries it.
    // If the rebuild counted this line, the bank's debit in period 1 would be 4711 too high.
    const std::string orphan = "INSERT INTO bBuchSub (BSubBuchungsNr, BSubPeriode, BSubLfdNr, BSubKonto,"
                               " BSubSollBetrag) VALUES (7, " +
                               std::to_string(MakePeriode(1, 2001)) + ", 1, '" + kBank + "', 4711)";
    // Headers and lines get the same factor, so they still belong together. The orphan has to come
    // last: inserted earlier, its number would be multiplied too and could meet a real header.
    for (const std::string& sql : {std::string("UPDATE bBuchung SET BuchBuchungsNr = BuchBuchungsNr * 100003"),
                                   std::string("UPDATE bBuchSub SET BSubBuchungsNr = BSubBuchungsNr * 100003"),
                                   std::string("UPDATE bBuchSub SET BSubKonto = LCase(BSubKonto) WHERE BSubLfdNr = 2"),
                                   orphan})
        ASSERT_TRUE(dbCommandSQL(window(), sql.c_str())) << sql;
    // Taken after the SQL, which touches headers and lines but no balance row, so the balances in
    // it are still those of the engine.
    const BooksSnapshot kept = snapshot();
    spoil(kBank, 2001, k::SaldenSoll);
    spoil(kRevenue, 2001, k::SaldenHaben);

    EXPECT_EQ(FibuRebuildSalden(window(), 2001), 1);
    EXPECT_EQ(snapshot(), kept);
    // A second check that doesn't use the snapshot: the comparison of accounts with their postings
    // must also pass over the orphan and the lower-case spelling.
    EXPECT_TRUE(ktfibu::AccountsOffTheirPostings(window(), 2001).empty());
}

TEST_F(BalanceRebuildTest, KeepsBudgetsAndEmptiesAccountsWithoutPostings)
{
    post(Period(3), kCustomer, kRevenue, Currency(119));
    post(MakePeriode(1, 2002), kBank, kRevenue, Currency(5), 1);
    // A row with a budget and stale figures, but no postings in 2001.
    setBalance(kExpense, 2001,
               {{k::SaldenBudget, 0, Currency(5)}, {k::SaldenSoll, 0, Currency(5)}, {k::SaldenSaldo, 0, Currency(5)}});
    // Read before the rebuild of 2001, to show afterwards that the bank's carry-forward in 2002
    // was not touched.
    const BalanceVector bank2002 = balanceVector(kBank, 2002, k::SaldenVortrag);

    ASSERT_EQ(FibuRebuildSalden(window(), 2001), 1);
    // Budget and balance were both set to 5 in the same row: the budget stays, while the balance
    // drops to zero because no posting supports it.
    EXPECT_EQ(Text(balanceVector(kExpense, 2001, k::SaldenBudget).values[0]), "5,00");
    EXPECT_EQ(Text(balanceVector(kExpense, 2001, k::SaldenSaldo).values[0]), "0,00");
    // Index 2 is period 3, where the invoice was posted.
    EXPECT_EQ(Text(balanceVector(kCustomer, 2001, k::SaldenSaldo).values[2]), "119,00");
    EXPECT_EQ(Text(balanceVector(kBank, 2002, k::SaldenVortrag).values[0]), Text(bank2002.values[0]));
}

TEST_F(BalanceRebuildTest, TheDialogOffersTheYearsAndACancelChangesNothing)
{
    post(Period(3), kCustomer, kRevenue, Currency(119));
    spoil(kCustomer, 2001, k::SaldenSoll);
    const BooksSnapshot before = snapshot();
    // The script has to be set before the call that opens the dialog; it runs when the dialog
    // appears.
    qvx::ScriptDialog("SaldenRebuild", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(ids::KtFibu::itSaldenRebuildJahr), "2002");
        Picture(d.window(), "salden_neu_aufbauen.png");
        d.cancel();
    });
    EXPECT_EQ(FibuRebuildSaldenDlg(window()), 0);
    // The spoiled debit is part of this snapshot, so a rebuild in spite of the cancel would show
    // up as a difference.
    EXPECT_EQ(snapshot(), before);

    qvx::ScriptDialog("SaldenRebuild", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(ids::KtFibu::itSaldenRebuildJahr, "2001"));
        d.ok();
    });
    EXPECT_EQ(FibuRebuildSaldenDlg(window()), 1);
    // The rebuild replaces the 4711 put in by spoil with the 119 posted in period 3.
    EXPECT_EQ(Text(balanceVector(kCustomer, 2001, k::SaldenSoll).values[2]), "119,00");
}

}  // namespace
}  // namespace ledger::test
