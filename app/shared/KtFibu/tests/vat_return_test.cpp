// The VAT pre-return's computation: layout rows of the master data and of
// the shipped charts, the printed line values (whole units, computed tax,
// sums, signs, comparison), and the gathering from balances and postings
// by the taxation kind of each fiscal year.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/tests/tax_fixture.h"
#include "KtFibu/tests/vat_return_support.h"
#include "utils/msgbox.h"

namespace ledger::test {
namespace {

using ktfibu::VatLayoutRow;
using ktfibu::VoranmeldungsZeile;

// Builds a line the way the program does, through MakeVatLine, so the tests see the kinds after
// its conversion. Both blocks are set, which keeps the line printable until a test changes it.
VoranmeldungsZeile UvaLine(char art, char stArt, std::string nr, std::string stNr, int faktor = 0)
{
    VatLayoutRow row;
    row.art = art;
    row.stArt = stArt;
    row.nr = std::move(nr);
    row.stNr = std::move(stNr);
    row.faktor = Currency(faktor);
    row.blockNr = row.infoBlockNr = 2;
    return ktfibu::MakeVatLine(row);
}

TEST(VatReturnRules, KindsOfMasterDataAndChartRows)
{
    struct Case {
        char art, stArt;
        const char *nr, *stNr;
        int faktor;
        char wantArt, wantStArt;
        const char* wantNr;
        LONG wantBlock;  // of a row without blocks
    };
    // For a position row of a chart the rate and the tax position decide: 81 with a rate of 19
    // becomes B, tax computed from turnover; 35 with tax position 36 becomes P; 87 with neither
    // becomes X.
    const Case cases[] = {
        // Rows of the master data keep their kinds; "B" is no turnover kind.
        {'P', 'B', "81", "", 19, 'P', 'B', "81", 0},
        {'B', 'P', "81", "66", 0, 'X', 'P', "81", 0},
        {'S', 'Z', "", "", 0, 'S', 'Z', "", 0},
        // Chart rows: the kinds follow from the row and its positions.
        {'P', 'U', "81", "", 19, 'P', 'B', "81", ktfibu::kVatBlockPosition},
        {'P', 'U', "35", "36", 0, 'P', 'P', "35", ktfibu::kVatBlockPosition},
        {'P', 'V', "", "66", 0, 'X', 'P', "", ktfibu::kVatBlockPosition},
        {'P', 'U', "87", "", 0, 'P', 'X', "87", ktfibu::kVatBlockPosition},
        {'S', 'U', "", "", 0, 'X', 'S', "", ktfibu::kVatBlockSum},
        {'Z', 'U', "289", "", 0, 'S', 'X', "289", ktfibu::kVatBlockSum},
        {'T', '-', "", "", 0, 'X', 'X', "", ktfibu::kVatBlockHeading},
        {'P', 'U', "022", "", 20, 'P', 'B', "022", ktfibu::kVatBlockPosition},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.art) + c.stArt + c.nr + "/" + c.stNr);
        VatLayoutRow row;
        row.art = c.art;
        row.stArt = c.stArt;
        row.nr = c.nr;
        row.stNr = c.stNr;
        row.faktor = Currency(c.faktor);
        const VoranmeldungsZeile z = ktfibu::MakeVatLine(row);
        EXPECT_EQ(z.art, c.wantArt);
        EXPECT_EQ(z.stArt, c.wantStArt);
        EXPECT_EQ(z.nr, c.wantNr);
        EXPECT_EQ(z.blockNr, c.wantBlock);
        // Input tax is recognised by the second kind V of the chart row alone, so the master-data
        // row with position 66 is not marked.
        EXPECT_EQ(z.inputTax, c.stArt == 'V');
    }
}

TEST(VatReturnRules, LineValuesInWholeUnitsWithSumsAndSigns)
{
    std::vector<VoranmeldungsZeile> lines = {
        UvaLine('P', 'B', "81", "", 16),  // 1000.00 -> tax 160.00
        UvaLine('P', 'B', "86", "", 19),  // 1234.56 prints 1.234, taxed on 1234
        UvaLine('P', 'P', "", "66"),      // input tax prints reversed
        UvaLine('P', 'P', "", "65"),      // keeps its sign
        UvaLine('Z', 'Z', "", ""),
        UvaLine('P', 'P', "", "83"),
        UvaLine('S', 'S', "", ""),
        UvaLine('F', 'F', "", ""),
    };
    // Amounts are set directly on the lines, so this test covers the computation without any
    // company or balances.
    lines[0].umsatzWert = Amount(1000);
    lines[1].umsatzWert = Currency(1234, 5600);
    lines[2].steuerWert = Currency(-95);
    lines[3].steuerWert = Currency(10);
    lines[5].steuerWert = Currency(5);
    lines[5].blockNr = 0;  // counts, but is not printed
    std::vector<ktfibu::VatLineValues> v;
    ASSERT_TRUE(ktfibu::ComputeVatLineValues(lines, {false, 49, 1, 1, true}, &v));
    ASSERT_EQ(v.size(), lines.size());
    EXPECT_EQ(v[0].turnoverText, "1.000");
    EXPECT_EQ(v[0].tax, Amount(160));
    EXPECT_EQ(v[1].turnoverText, "1.234");
    // The cents are cut before the tax is computed: 1234 * 19 % = 234.46, whereas 1234.56 would
    // give 234.57.
    EXPECT_EQ(v[1].tax, Currency(234, 4600)) << "19 % of the whole-unit turnover";
    EXPECT_EQ(v[2].tax, Amount(95));
    EXPECT_EQ(v[3].tax, Amount(10));
    // 160 + 234.46 - 95 + 10, and 2234 of turnover.
    EXPECT_EQ(v[4].tax, Currency(309, 4600));
    // In the German return the rounded sum drops to whole euros, 309.46 to 309, while tax keeps
    // the cents.
    EXPECT_EQ(v[4].taxRounded, Amount(309));
    EXPECT_EQ(v[4].turnoverText, "2.234");
    EXPECT_EQ(v[5].block, 0);
    // Holds just the 5 of the line after the subtotal, which also shows that a line with block 0
    // is still added.
    EXPECT_EQ(v[6].tax, Amount(5)) << "the subtotal restarted the sums";
    EXPECT_TRUE(v[7].pageBreak);

    // Austria prints the turnover with cents and taxes the exact amount.
    std::vector<VoranmeldungsZeile> at = {UvaLine('P', 'B', "22", "", 20), UvaLine('S', 'S', "", "")};
    at[0].umsatzWert = Currency(1234, 5600);
    ASSERT_TRUE(ktfibu::ComputeVatLineValues(at, {false, 43, 1, 1, true}, &v));
    EXPECT_EQ(v[0].turnoverText, "1.234,56");
    // 1234.56 * 20 % = 246.912; the unrounded value stays in tax, and only taxRounded below is
    // brought to 246.91.
    EXPECT_EQ(v[0].tax, Currency(246, 9120));
    EXPECT_EQ(v[1].turnoverText, "1.234,56");
    EXPECT_EQ(v[1].taxRounded, Currency(246, 9100)) << "Austrian sums in euro keep the cents";
}

TEST(VatReturnRules, CheckPrintComparesWithTheAccounts)
{
    std::vector<VoranmeldungsZeile> lines = {UvaLine('P', 'P', "", "66"), UvaLine('P', 'P', "", "83"),
                                             UvaLine('S', 'S', "", "")};
    lines[0].vergleichsKto = "S157600";
    // Own tax and account balance carry the same sign here. Position 66 prints both reversed, as
    // 95 and 90, so the difference of the line is 5.
    lines[0].steuerWert = Currency(-95);
    lines[0].vergleichsWert = Currency(-90);
    lines[1].steuerWert = Currency(30);
    std::vector<ktfibu::VatLineValues> v;
    ASSERT_TRUE(ktfibu::ComputeVatLineValues(lines, {true, 49, 1, 1, true}, &v));
    EXPECT_EQ(v[0].accountTax, Amount(90));
    EXPECT_EQ(v[0].difference, Amount(5));
    EXPECT_TRUE(v[0].hasDifference);
    EXPECT_EQ(v[1].accountTax, Amount(30)) << "no comparison account: its own tax";
    EXPECT_FALSE(v[1].hasDifference);
    EXPECT_EQ(v[2].accountTax, Amount(-60));
    // The sum is not reversed: its own tax is -95 + 30 = -65, the accounts give -90 + 30 = -60,
    // and -65 less -60 is -5, although the line above showed +5.
    EXPECT_EQ(v[2].difference, Amount(-5));
}

// One period's carry-forward, debit and credit.
BalanceSlot VatSlot(int period, int vortrag, int soll, int haben)
{
    return BalanceSlot{period, Amount(vortrag), Amount(soll), Amount(haben), Currency()};
}

class VatReturnTest : public PostingTest {
protected:
    // The base class must run first, since SetReturnCode only finds accounts that exist. The rows
    // come back in the order of their numbers, so lines[0] is position 81, lines[1] position 66
    // and lines[2] the sum. The codes 81 and 66 link the revenue and input-tax accounts to these
    // rows.
    void SetUp() override
    {
        PostingTest::SetUp();
        StoreUvaRow(window(), Uva(10, 'P', 'B', "81", "", 19, kOutputTaxAccount));
        StoreUvaRow(window(), Uva(20, 'P', 'P', "", "66", 0, kInputTaxAccount));
        StoreUvaRow(window(), Uva(30, 'S', 'S'));
        SetReturnCode(window(), kRevenue, 81);
        SetReturnCode(window(), kInputTaxAccount, 66);
    }

    // Runs one gathering from start to end: range, Open, layout, Gather. The lines are returned
    // and the success goes to gathered_, which each call overwrites, so a test has to look at it
    // before gathering again. EXPECT is used because ASSERT can't leave a function that returns a
    // value.
    std::vector<VoranmeldungsZeile> gather(PERIODE from, PERIODE to, bool carryForward = true, bool check = true)
    {
        ktfibu::CVoranmeldung run(window());
        run.SetRange(from, to, carryForward, check);
        EXPECT_TRUE(run.Open());
        EXPECT_TRUE(run.LoadLayout());
        gathered_ = run.Gather();
        return run.Lines();
    }

    // Sets the mark in the header record of the year and leaves its balances stored, so a test can
    // see that the mark alone excludes them.
    void markYearDeleted(LONG year)
    {
        namespace k = ids::KtrWin;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bFibuHd", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), k::FKopfBuchJahr, &year);
        ASSERT_TRUE(dbKeyFind(r.get(), k::FKopfBuchJahr));
        const LONG yes = 1;
        SetFieldValue(r.get(), k::FKopfIsDeleted, &yes);
        ASSERT_TRUE(dbUpdate(r.get(), k::FKopfBuchJahr));
    }

    bool gathered_ = false;
};

TEST_F(VatReturnTest, InvoiceTaxationTakesTheBalancesOfTheRange)
{
    StoreBalances(window(), kRevenue, kYear, {VatSlot(3, 50, 0, 1000), VatSlot(4, 0, 0, 200)});
    StoreBalances(window(), kOutputTaxAccount, kYear, {VatSlot(3, 0, 0, 190)});
    StoreBalances(window(), kInputTaxAccount, kYear, {VatSlot(3, 0, 95, 0), VatSlot(7, 0, 40, 0)});
    std::vector<VoranmeldungsZeile> lines = gather(Period(1), Period(6));
    ASSERT_TRUE(gathered_);
    ASSERT_EQ(lines.size(), 3u);
    // Revenue 1000 + 200 less the carry-forward of 50, negated.
    EXPECT_EQ(lines[0].umsatzWert, Amount(1150));
    EXPECT_EQ(lines[0].vergleichsWert, Amount(190));
    EXPECT_EQ(lines[1].steuerWert, Amount(-95)) << "input tax of periods 1-6 only";
    EXPECT_EQ(lines[1].vergleichsWert, Amount(-95));
    EXPECT_EQ(lines[1].umsatzWert, Currency()) << "no turnover position";

    // The carry-forward of 50 is a debit and lowers the credits of 1200 to 1150 above; left out,
    // the full 1200 remain.
    lines = gather(Period(1), Period(6), false);
    EXPECT_EQ(lines[0].umsatzWert, Amount(1200)) << "without carry-forward the carry-forward part is taken out";
}

TEST_F(VatReturnTest, EachYearOfTheRangeByItsOwnTaxationKind)
{
    storeYear(kYear + 1, 0, 0, 0, ktfibu::kTaxOnPaymentsOutput);
    // Each slot has a different power of ten, so the result tells which ones were counted: 10
    // means period 7 of the first year alone, without the 100 before the range, the 1 of the
    // unmarked account and the 1000 behind the range.
    StoreBalances(window(), kRevenue, kYear, {VatSlot(6, 0, 0, 100), VatSlot(7, 0, 0, 10)});
    StoreBalances(window(), kRevenue, kYear + 1, {VatSlot(6, 0, 0, 1), VatSlot(7, 0, 0, 1000)});
    StoreBalances(window(), kInputTaxAccount, kYear + 1, {VatSlot(2, 0, 7, 0)});
    StoreBalances(window(), kInputTaxNotDue, kYear + 1, {VatSlot(3, 0, 3, 0)});
    // Both accounts get the mark, so their 7 and 3 of the second year add up to the input tax of
    // 10. The revenue account stays unmarked, and its 1 in period 6 is left out.
    SetReturnCode(window(), kInputTaxAccount, 66, true);
    SetReturnCode(window(), kInputTaxNotDue, 66, true);
    // 2001 periods 7-13 on invoices; 2002 periods 1-6 on payments, where
    // only the account marked to count always takes part.
    qvx::HeadlessMessages().answer(IDNO);
    std::vector<VoranmeldungsZeile> lines = gather(Period(7), MakePeriode(6, kYear + 1), true, false);
    ASSERT_TRUE(gathered_);
    EXPECT_EQ(lines[0].umsatzWert, Amount(10));
    EXPECT_EQ(lines[1].steuerWert, Amount(-10));
    // The input-tax account of a key without code is the posting engine's;
    // the other one was posted by hand: the final print asks once, No goes
    // on.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("manuelle Buchungen"), std::string::npos);

    qvx::HeadlessMessages().answer(IDYES);
    // The lines are ignored, as only the refusal in gathered_ counts here.
    gather(Period(7), MakePeriode(6, kYear + 1), true, false);
    EXPECT_FALSE(gathered_) << "Yes stops the final print";

    // A deleted year contributes nothing.
    markYearDeleted(kYear + 1);
    // The first year keeps its 10, while the input tax falls to zero because both of its balances
    // lie in the deleted year.
    lines = gather(Period(7), MakePeriode(6, kYear + 1));
    ASSERT_TRUE(gathered_);
    EXPECT_EQ(lines[0].umsatzWert, Amount(10));
    EXPECT_EQ(lines[1].steuerWert, Currency());
}

TEST_F(VatReturnTest, PaymentTaxationCountsThePaidShareOfAnInvoice)
{
    storeYear(kYear, 0, 0, 0, ktfibu::kTaxOnPayments);
    // The key joins the parts needed for taxation on payments: the return code 81, the revenue
    // account and a separate account for tax that is not yet due.
    ktfibu::TaxKeyEntry key = Key(ktfibu::kOutputTax, kKeyOutput19, Date(1, 1, 2000), Currency(19), kOutputTaxAccount);
    key.vatReturnCode = 81;
    key.revenueAccount = kRevenue;
    key.taxAccountNotDue = kOutputTaxNotDue;
    key.discountAccount = kDiscountGranted;
    StoreTaxKey(window(), key);
    BUCHHANDLE h = nullptr;
    ASSERT_EQ(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h), 1);
    ASSERT_TRUE(PostSampleInvoice(h, "R1", 3));
    ASSERT_TRUE(BuchungBegin(h, Period(4), ktfibu::kOpArtZE, kCustomer, "Z1", Date(2, 4, kYear), "Zahlung", '-', '-',
                             1, 0, 0, 0));
    // 59.50 is half of the invoice's gross amount of 119.00, made up of 100 net and 19 tax, so
    // half of the net amount, 50, becomes turnover.
    BuchungAddBuchZeile(h, kCustomer, kBank, Currency(), Currency(59, 5000), 0, Currency(), 1);
    BuchungAddBuchZeile(h, kBank, kCustomer, Currency(59, 5000), Currency(), 0, Currency(), 1);
    const tagCY betrag = Currency(59, 5000).Cy();
    // Assigns the payment to the open item R1; this link is what lets the gathering find the
    // invoice whose share was paid.
    ASSERT_TRUE(BuchungAddOp(h, 0, "R1", nullptr, &betrag, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, 0,
                             nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr));
    ASSERT_NE(BuchungEnd(h, nullptr), 0u);
    ASSERT_EQ(BuchungClose(h, 1), 1);

    // The invoice's revenue account does not count always: only half of
    // the invoice's net amount, paid in period 4.
    std::vector<VoranmeldungsZeile> lines = gather(Period(1), Period(4));
    ASSERT_TRUE(gathered_);
    EXPECT_EQ(lines[0].umsatzWert, Amount(50));
    // Up to period 3 the invoice is posted but unpaid, so it adds no turnover yet; the payment's
    // period decides.
    EXPECT_EQ(gather(Period(1), Period(3))[0].umsatzWert, Currency());
}

}  // namespace
}  // namespace ledger::test
