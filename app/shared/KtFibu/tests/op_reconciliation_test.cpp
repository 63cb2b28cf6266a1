// The reconciliation of open items with the person balances: the signed
// item sum, the list of differences, the currency-difference postings with
// their question and the plain check of the books.
#include "KtFibu/closing/op_reconciliation.h"
#include "KtFibu/tests/euro_support.h"
#include "KtUtils/currencies.h"

namespace ledger::test {
namespace {

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

// The discount lowers the size of kinds 1, 3, 6 and 7 (100 - 3 = 97) and raises that of kinds 2
// and 4 (100 + 3 = 103). The kind also decides the sign of the whole, so 3 gives 97 and 1 gives
// -97.
TEST(OpReconciliationSum, EveryMovementKindCountsWithItsSign)
{
    struct Case {
        LONG opArt;
        int expected;  // of amount 100 and discount 3
    };
    // Kinds 5, 8 and 0 stand for those that must add nothing to the item sum, even with an amount
    // and a discount given.
    const Case cases[] = {{1, -97}, {6, -97}, {2, 103}, {3, 97}, {7, 97}, {4, -103}, {5, 0}, {8, 0}, {0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ktfibu::OpMovementContribution(c.opArt, Currency(100), Currency(3)), Currency(c.expected))
            << "kind " << c.opArt;
}

class OpReconTest : public EuroLedgerTest {
protected:
    void SetUp() override
    {
        EuroLedgerTest::SetUp();
        // Customer 1: three movements, items 50.00, carry-forward 50.03 -
        // within the tolerance of 0.03.
        storeItemWith(kCustomer, "R1", "100", "50", {{3, "100"}, {4, "30"}, {4, "20"}});
        // The signs of kinds 3 and 4 give 100 - 30 - 20 = 50.00. Three movements allow 0.03 and
        // the balance is off by exactly that, so the limit itself still counts as within.
        setBalance(kCustomer, 2001, {{k::SaldenVortrag, 0, Money("50.03")}, {k::SaldenSaldo, 0, Money("50.03")}});
        // Customer 2: one movement and a discount movement (kind 5 counts for
        // the tolerance only), items 119.00, carry-forward 119.05.
        storeItemWith(kCustomer2, "R2", "119", "119", {{3, "119"}, {5, "7"}});
        // Two movements allow 0.02, so 0.05 must be reported.
        setBalance(kCustomer2, 2001, {{k::SaldenVortrag, 0, Money("119.05")}, {k::SaldenSaldo, 0, Money("119.05")}});
        // Supplier: items -200.00, carry-forward -199.98: beyond 0.01.
        storeItemWith(kSupplier, "E1", "200", "200", {{1, "200"}});
        // Kind 1 counts negative, so the items are -200.00. The difference is balance minus items:
        // -199.98 + 200.00 = 0.02, positive although both sums are negative.
        setBalance(kSupplier, 2001, {{k::SaldenVortrag, 0, Money("-199.98")}, {k::SaldenSaldo, 0, Money("-199.98")}});
        // A general account is never looked at.
        setBalance(kBank, 2001, {{k::SaldenVortrag, 0, Money("5")}, {k::SaldenSaldo, 0, Money("5")}});
    }

    // Runs the check in posting mode. Each account beyond its tolerance opens an "ECnvWizAbgl"
    // question, so a test queues its answers first, in account order: customer 2, then the
    // supplier.
    LONG post()
    {
        ktfibu::OpCheckRequest request;
        request.year = 2001;
        request.interactive = false;
        request.postingPeriod = Period(1);
        return ktfibu::CheckOPs(window(), request);
    }

    // The code the currency list gives the year's posting currency.
    static std::string homeCode()
    {
        // The buffer starts zeroed, so a lookup that writes nothing gives an empty string.
        char code[ktutils::kWaehrungCodeSize] = {};
        KtGetWaehrungCode(kHome, code, sizeof code);
        return code;
    }

    Currency carryForward(const char* konto) { return ReadBalance(window(), konto, Period(1)).vortrag; }
};

// The function returns each person account with a difference, even one within the tolerance; the
// dialog then shows just those beyond it. The two stages are checked one after the other.
TEST_F(OpReconTest, TheListShowsTheAccountsBeyondTheTolerance)
{
    ktfibu::EuroProgress progress(window(), nullptr, "Test");
    std::vector<ktfibu::OpAccountDifference> differences;
    ASSERT_TRUE(ktfibu::OpAccountDifferences(window(), 2001, true, progress, &differences));
    struct Expected {
        const char* konto;
        const char* items;
        const char* difference;
        LONG movements;
        bool beyond;
    };
    const Expected expected[] = {{kCustomer, "50,00", "0,03", 3, false},
                                 {kCustomer2, "119,00", "0,05", 2, true},
                                 {kSupplier, "-200,00", "0,02", 1, true}};
    // The loop indexes expected by the size of differences, so a wrong size has to end the test
    // here.
    ASSERT_EQ(differences.size(), std::size(expected));
    for (std::size_t i = 0; i < differences.size(); ++i) {
        SCOPED_TRACE(expected[i].konto);
        EXPECT_EQ(differences[i].konto, expected[i].konto);
        EXPECT_EQ(Text(differences[i].items), expected[i].items);
        EXPECT_EQ(Text(differences[i].difference), expected[i].difference);
        EXPECT_EQ(differences[i].movements, expected[i].movements);
        EXPECT_EQ(differences[i].beyondTolerance(), expected[i].beyond);
    }

    const std::string code = homeCode();
    qvx::ScriptDialog("ECWAbglKtos", [&](qvx::DlgDriver& d) {
        const std::vector<std::string> rows = d.entries(f::itAbglKtosListe);
        // Three differences but two rows: customer 1 is within the tolerance and is left out.
        ASSERT_EQ(rows.size(), 2u);
        // The columns are account, item sum, balance, difference and currency code, separated by
        // tabs.
        EXPECT_EQ(rows[0], "D000002\t119,00\t119,05\t0,05\t" + code);
        EXPECT_EQ(rows[1], "K000001\t-200,00\t-199,98\t0,02\t" + code);
        EXPECT_TRUE(d.visible(f::itAbglKtosAbbrechen));
        Picture(d.window(), "op_abgleich_liste.png");
        d.cancel();
    });
    // No posting period is set here, and the request brings up the list instead of the posting
    // questions.
    ktfibu::OpCheckRequest request;
    request.year = 2001;
    EXPECT_EQ(ktfibu::CheckOPs(window(), request), 0) << "cancelled list";
    EXPECT_TRUE(currencyDifferencePostings().empty());

    // The same request returns 1 once the list is confirmed, although the differences are still
    // there.
    qvx::ScriptDialog("ECWAbglKtos", [](qvx::DlgDriver& d) { d.ok(); });
    EXPECT_EQ(ktfibu::CheckOPs(window(), request), 1);
}

TEST_F(OpReconTest, PostingModeBooksSmallDifferencesAndAsksForLargeOnes)
{
    // Customer 2 is posted after "Ja", the supplier skipped with "Nein".
    const std::string code = homeCode();
    // The first question is already about customer 2, because the 0.03 of customer 1 is posted
    // without asking.
    qvx::ScriptDialog("ECnvWizAbgl", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(f::itAbglKontoText), "Das Personenkonto D000002 weist einen Saldo von");
        EXPECT_EQ(d.text(f::itAbglKontoSaldo), code + " 119,05");
        EXPECT_EQ(d.text(f::itAbglOpSumme), code + " 119,00");
        Picture(d.window(), "op_abgleich_konto.png");
        d.ok();
    });
    qvx::ScriptDialog("ECnvWizAbgl", [](qvx::DlgDriver& d) { d.click(f::itAbglNein); });
    // Skipping the supplier does not make the run fail; it still returns 1.
    ASSERT_EQ(post(), 1) << ::testing::PrintToString(shownTexts());

    const std::vector<HeaderRow> posted = currencyDifferencePostings();
    // One posting was made unasked for customer 1 and one after the answer for customer 2.
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].konto, kCustomer);
    EXPECT_EQ(posted[0].text, "Währungsdifferenz");
    EXPECT_EQ(posted[0].svBuchung, 1);
    EXPECT_EQ(posted[0].opArt, 0);
    const std::vector<LineRow> lines = ReadLines(window(), posted[0].number);
    ASSERT_GE(lines.size(), 2u);
    // The credit of 0.03 brings the customer from 50.03 down to 50.00. The second line debits the
    // rounding account with the same amount, so the posting balances.
    EXPECT_EQ(lines[0].gegenKonto, kRounding);
    EXPECT_EQ(Text(lines[0].haben), "0,03");
    EXPECT_EQ(lines[1].konto, kRounding);
    EXPECT_EQ(Text(lines[1].soll), "0,03");
    // The balances now equal the item sums; the skipped supplier keeps his.
    EXPECT_EQ(Text(carryForward(kCustomer)), "50,00");
    EXPECT_EQ(Text(carryForward(kCustomer2)), "119,00");
    EXPECT_EQ(Text(carryForward(kSupplier)), "-199,98");
    EXPECT_EQ(Text(carryForward(kBank)), "5,00");
}

// The answers are the reverse of the test before. The supplier's balance also falls by the
// difference, -199.98 - 0.02 = -200.00, while the skipped customer 2 keeps 119.05.
TEST_F(OpReconTest, ASupplierDifferenceBringsTheBalanceToTheItems)
{
    qvx::ScriptDialog("ECnvWizAbgl", [](qvx::DlgDriver& d) { d.click(f::itAbglNein); });
    qvx::ScriptDialog("ECnvWizAbgl", [](qvx::DlgDriver& d) { d.ok(); });
    ASSERT_EQ(post(), 1);
    EXPECT_EQ(Text(carryForward(kSupplier)), "-200,00");
    EXPECT_EQ(Text(carryForward(kCustomer2)), "119,05");
}

TEST_F(OpReconTest, AbortOrAFailedPostingTakesBackEveryPostingOfTheRun)
{
    const BooksSnapshot before = snapshot();
    // One script is enough: the abort at customer 2 ends the run before the supplier's question.
    // Customer 1 has been posted by then, so an unchanged snapshot proves the rollback.
    qvx::ScriptDialog("ECnvWizAbgl", [](qvx::DlgDriver& d) { d.click(f::itAbglAbbruch); });
    EXPECT_EQ(post(), 0);
    EXPECT_EQ(snapshot(), before) << "the posting of customer 1 is rolled back";

    // Period 1 closed: the first posting fails.
    setHeader(2001, {{k::FKopfAbgMonat, 1}});
    qvx::HeadlessMessages().reset();
    // No question is scripted, since the failure comes at customer 1, who is posted unasked.
    EXPECT_EQ(post(), 0);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(AnyContains(shownTexts(), "Fehler beim Buchen der Währungsdifferenz")) << ::testing::PrintToString(shownTexts());
}

TEST_F(OpReconTest, TheReportOnlyListCanOnlyBeConfirmed)
{
    qvx::ScriptDialog("ECWAbglKtos", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.entries(f::itAbglKtosListe).size(), 2u);
        EXPECT_FALSE(d.visible(f::itAbglKtosAbbrechen));
        EXPECT_FALSE(d.visible(f::itAbglKtosFrage));
        EXPECT_EQ(d.text(f::itAbglKtosWeiter), "OK");
        Picture(d.window(), "op_abgleich_bericht.png");
        d.ok();
    });
    // The year of the latest movement (2001) is checked.
    EXPECT_EQ(OPsAbgleich(window()), 1);
    // The expectations above sit inside the script and would never run if the dialog did not open;
    // an empty queue proves that it did.
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
}

// The first flag brings up the rebuild of the balances with its confirmation, the second the list
// of differences. Each is tried so that its own effect on the result shows.
TEST_F(OpReconTest, BeforeAConversionTheRebuildMustBeConfirmedAndTheListDecides)
{
    qvx::ScriptDialog("SaldenRebuild", [](qvx::DlgDriver& d) { d.cancel(); });
    qvx::HeadlessMessages().answer(IDCANCEL);
    EXPECT_EQ(ktfibu::CheckSaldenOPs(window(), 2002, true, true), 0);
    EXPECT_TRUE(AnyContains(shownTexts(), "Wenn der Saldenneuaufbau in Ordnung war"));
    // With both flags off nothing is asked and the run may go on, whatever differences exist.
    EXPECT_EQ(ktfibu::CheckSaldenOPs(window(), 2002, false, false), 1);
    // The differences of 2001 are listed; continuing lets the run go on.
    qvx::ScriptDialog("ECWAbglKtos", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.entries(f::itAbglKtosListe).size(), 2u);
        d.ok();
    });
    EXPECT_EQ(ktfibu::CheckSaldenOPs(window(), 2002, false, true), 1);
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
}

// Uses the base fixture, which lacks the items of OpReconTest. The balance of 10.00 has no
// movement behind it, and the check ends with 1 and no message.
TEST_F(EuroLedgerTest, WithoutMovementsThePlainCheckListsNothing)
{
    setBalance(kCustomer, 2001, {{k::SaldenSaldo, 0, Money("10")}});
    EXPECT_EQ(OPsAbgleich(window()), 1);
    EXPECT_TRUE(shownTexts().empty());
}

}  // namespace
}  // namespace ledger::test
