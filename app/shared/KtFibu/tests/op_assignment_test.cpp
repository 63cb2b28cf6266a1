// The assignment rules on plain values: proposal, row recomputation,
// rounding box, settlement difference, row checks, OK and the rows handed
// back.
#include <gtest/gtest.h>

#include "KtFibu/open_items/op_assignment.h"
#include "ids/KtFibu.h"

namespace {

using namespace ktfibu;
namespace f = ids::KtFibu;

// Splits cents into whole units and ten-thousandths: 7840 becomes 78 and 4000, which is 78.40.
// Division and remainder both carry the sign in C++, so negative amounts work as well.
Currency OpaMoney(int cents) { return Currency(cents / 100, (cents % 100) * 100); }
tagKDATE OpaDate(int day, int month, int year)
{
    // The casts are required because braces do not allow an int variable to be narrowed to BYTE or
    // WORD.
    return tagKDATE{static_cast<BYTE>(day), static_cast<BYTE>(month), static_cast<WORD>(year)};
}

// A payment of 100.00 on 15.03.2001 against an item of rest 80.00 with 2 %
// discount within 10 days, invoiced 5 days earlier.
struct OpaPayment {
    OpAssignment a;
    OpItemFacts item;
    OpaPayment()
    {
        a.kind = kOpArtZE;
        a.datum = OpaDate(15, 3, 2001);
        a.betrag = OpaMoney(10000);
        // Rest and invoice amount are equal, so nothing has been paid yet, and the Beleg amounts
        // match them, so no conversion comes into play.
        item.rest = item.restBeleg = item.rgBetrag = item.rgBeleg = OpaMoney(8000);
        item.rgDatum = OpaDate(10, 3, 2001);
        item.terms.days = {10, 0, 30};
        item.terms.rates = {Currency(2), Currency()};
    }
};

// The calculation is a stub that returns fixed amounts. The test therefore covers what the
// proposal and the row do with a discount, not how the discount is worked out.
TEST(OpAssignmentRules, ProposalOfAPaymentSettlesWithItsDiscount)
{
    OpaPayment p;
    Currency offered;
    const PaymentProposalFn calc = [&](const Currency& available, Currency* zahl, Currency* skonto) {
        offered = available;
        *zahl = OpaMoney(7840);
        *skonto = OpaMoney(160);
        return true;
    };
    for (int mode : {kProposeSpread, kProposeFromRows}) {
        p.a.mode = mode;
        p.a.rows.clear();
        // The second mode reuses the same assignment. Rows or sums left from the first pass would
        // reduce the amount available to it.
        p.a.zahlSumme = p.a.skontoSumme = Currency();
        const OpProposal proposal = ProposeAssignment(p.a, p.item, calc);
        EXPECT_EQ(proposal.zahl, OpaMoney(7840)) << mode;
        EXPECT_EQ(proposal.skonto, OpaMoney(160)) << mode;
        EXPECT_TRUE(proposal.ausgleich) << mode;

        p.a.rows.push_back(ExistingItemRow("R1", p.item, proposal));
        // Recomputing the row fills in the new rest, 80.00 - 78.40 - 1.60 = 0, and adds the row to
        // the sums. That leaves 100.00 - 78.40 = 21.60 of the payment.
        const OpRecalcResult r = RecalcRow(p.a, 0);
        const OpAssignRow& row = p.a.rows[0];
        EXPECT_TRUE(r.changed);
        EXPECT_EQ(row.zahl, OpaMoney(7840)) << mode;
        EXPECT_EQ(row.skonto, OpaMoney(160)) << mode;
        EXPECT_TRUE(row.ausgleich) << mode;
        EXPECT_EQ(row.neu, Currency()) << mode;
        EXPECT_EQ(p.a.zahlSumme, OpaMoney(7840));
        EXPECT_EQ(p.a.skontoSumme, OpaMoney(160));
        EXPECT_EQ(AssignmentRest(p.a), OpaMoney(2160));
    }
    // Each pass overwrites this value, so it shows what the last mode offered: the full payment,
    // because the sums had been cleared.
    EXPECT_EQ(offered, OpaMoney(10000));
}

TEST(OpAssignmentRules, LaterCreditNotesRaiseWhatIsAvailable)
{
    OpaPayment p;
    // Just the negative amounts count, and they are returned as a positive total: 30.00 + 10.00 =
    // 40.00.
    p.a.gutschriften = CreditTotal({OpaMoney(5000), OpaMoney(-3000), OpaMoney(2000), OpaMoney(-1000)});
    EXPECT_EQ(p.a.gutschriften, OpaMoney(4000));
    p.a.zahlSumme = OpaMoney(2000);
    Currency offered;
    ProposeAssignment(p.a, p.item, [&](const Currency& available, Currency*, Currency*) {
        offered = available;
        // False means no proposal was calculated. The result is ignored here, since the test is
        // about the amount offered: 100.00 - 20.00 already assigned + 40.00 credit = 120.00.
        return false;
    });
    EXPECT_EQ(offered, OpaMoney(12000));
}

TEST(OpAssignmentRules, ProposalsOfInvoicesAndNegativePayments)
{
    OpaPayment p;
    // An invoice posted on a credit note of -30.00 takes what cancels it.
    p.a.kind = kOpArtRA;
    p.item.rest = OpaMoney(-3000);
    // No calculation is passed, so these proposals come from the amounts and the kind alone.
    OpProposal invoice = ProposeAssignment(p.a, p.item, nullptr);
    EXPECT_EQ(invoice.zahl, OpaMoney(3000));
    EXPECT_TRUE(invoice.ausgleich);
    // ... except while the dialog starts with it.
    p.a.initialising = true;
    invoice = ProposeAssignment(p.a, p.item, nullptr);
    EXPECT_EQ(invoice.zahl, OpaMoney(10000));
    EXPECT_FALSE(invoice.ausgleich);

    // A repayment of -100.00 on a credit of -30.00 is cut to the credit.
    p.a.kind = kOpArtZE;
    p.a.initialising = false;
    p.a.betrag = OpaMoney(-10000);
    const OpProposal repayment = ProposeAssignment(p.a, p.item, nullptr);
    // The amount nearer to zero wins: of the -100.00 to be repaid, the item can take just -30.00.
    EXPECT_EQ(repayment.zahl, OpaMoney(-3000));
    EXPECT_TRUE(repayment.ausgleich);

    // Kind 5 is neither: nothing proposed, the settled mark as read.
    p.a.kind = kOpArtSK;
    p.item.settled = true;
    const OpProposal other = ProposeAssignment(p.a, p.item, nullptr);
    EXPECT_EQ(other.zahl, Currency());
    EXPECT_TRUE(other.ausgleich);
}

// One row goes through several payments in turn, so each step also checks that the previous
// discount and sums are replaced properly.
TEST(OpAssignmentRules, AChangedPaymentRecomputesItsDiscount)
{
    OpAssignment a;
    a.kind = kOpArtZE;
    a.datum = OpaDate(15, 3, 2001);
    a.betrag = OpaMoney(10000);
    OpAssignRow row;
    row.flag = kRowExisting;
    row.rest = row.restBeleg = row.rgBetrag = OpaMoney(10000);
    row.rgDatum = OpaDate(10, 3, 2001);
    row.terms.days = {10, 0, 30};
    row.terms.rates = {Currency(3), Currency()};
    row.zahl = OpaMoney(9700);
    a.rows.push_back(row);
    RecalcRow(a, 0);
    EXPECT_EQ(a.rows[0].skonto, OpaMoney(300));
    EXPECT_TRUE(a.rows[0].ausgleich);

    // 98.00 paid with the untouched discount: 98 / 97 * 3, then 97.00 again.
    a.rows[0].zahl = OpaMoney(9800);
    // In proportion the discount would rise to about 3.03, but 98.00 paid on 100.00 leaves room
    // for 2.00.
    RecalcRow(a, 0);
    EXPECT_EQ(a.rows[0].skonto, OpaMoney(200));  // the rest caps it: 100 - 98
    a.rows[0].zahl = OpaMoney(9700);
    RecalcRow(a, 0);
    EXPECT_EQ(a.rows[0].skonto, OpaMoney(300));
    // After three recomputations the sums still hold one payment and one discount, so a row's old
    // share is taken out before the new one is added.
    EXPECT_EQ(a.zahlSumme, OpaMoney(9700));
    EXPECT_EQ(a.skontoSumme, OpaMoney(300));

    // A part payment leaves a rest.
    a.rows[0].zahl = OpaMoney(4850);
    // 48.50 is half of 97.00 and earns half the discount, 1.50. The new rest is 100.00 - 48.50 -
    // 1.50 = 50.00.
    RecalcRow(a, 0);
    EXPECT_EQ(a.rows[0].skonto, OpaMoney(150));
    EXPECT_FALSE(a.rows[0].ausgleich);
    EXPECT_EQ(a.rows[0].neu, OpaMoney(5000));

    // The company's limit of 1 % flags the discount.
    a.maxDiscountRate = Currency(1);
    a.rows[0].zahl = OpaMoney(9700);
    // The payment of 97.00 brings back a discount of 3 %, above the limit of 1 %. The result
    // carries a flag for the caller.
    EXPECT_TRUE(RecalcRow(a, 0).discountTooHigh);

    // Deleting the row takes it out of the sums.
    DeleteRow(a, 0);
    EXPECT_TRUE(a.rows.empty());
    EXPECT_EQ(a.zahlSumme, Currency());
    EXPECT_EQ(a.skontoSumme, Currency());
}

// The difference must not be zero and may be at most one cent per settled row, in either
// direction. 99.98 with two settled rows passes, 99.97 does not, and 100.01 with one settled row
// passes too.
TEST(OpAssignmentRules, RoundingBoxOneCentPerSettledRow)
{
    struct Case {
        int paid;
        int settledRows;
        bool enabled;
    };
    const Case cases[] = {{9999, 2, true},  {9998, 2, true},   {9997, 2, false},
                          {9999, 0, false}, {10000, 2, false}, {10001, 1, true}};
    for (const Case& c : cases) {
        OpAssignment a;
        a.betrag = OpaMoney(10000);
        // The sum is set directly and the rows carry nothing but their mark, so the rule is tested
        // without recomputing rows.
        a.zahlSumme = OpaMoney(c.paid);
        for (int i = 0; i < 2; ++i) {
            OpAssignRow row;
            row.ausgleich = i < c.settledRows;
            a.rows.push_back(row);
        }
        EXPECT_EQ(RoundingBoxEnabled(a), c.enabled) << c.paid << " " << c.settledRows;
    }
}

TEST(OpAssignmentRules, SettlementOnlyForConversionDifferences)
{
    struct Case {
        LONG kind;
        int rest, paid;
        int steps;
        std::optional<int> difference;
    };
    const Case cases[] = {
        {kOpArtZE, 10000, 9999, 0, std::nullopt},  // the posting currency, no conversion
        {kOpArtZE, 10000, 9999, 1, 1},
        {kOpArtZE, 10000, 9997, 3, 3},  // a foreign item with two movements in a third currency
        {kOpArtZE, 10000, 9996, 3, std::nullopt},
        {kOpArtZE, 10000, 10000, 3, std::nullopt},  // nothing left
        {kOpArtZE, 10000, 10500, 3, std::nullopt},  // an overpayment is no rounding difference
        {kOpArtRA, -10000, 9999, 1, -1},
    };
    for (const Case& c : cases) {
        OpAssignment a;
        a.kind = c.kind;
        OpAssignRow row;
        row.rest = OpaMoney(c.rest);
        row.zahl = OpaMoney(c.paid);
        const std::optional<Currency> d = SettlementDifference(a, row, c.steps);
        // This has to be an ASSERT: if just one side held a value, the comparison below could read
        // an empty optional.
        ASSERT_EQ(d.has_value(), c.difference.has_value()) << c.rest << "/" << c.paid << "/" << c.steps;
        if (d) {
            EXPECT_EQ(*d, OpaMoney(*c.difference));
        }
    }
}

// Message 0 means the row passed. A number made of blanks counts as missing, the discount must
// have the sign of the invoice amount if there is one, and an invoice row with terms code 101 is
// refused while 100 is accepted.
TEST(OpAssignmentRules, RowChecksAndOk)
{
    struct Case {
        LONG kind;
        const char* nummer;
        int zahl, skonto, rgBetrag;
        LONG zkd;
        WORD message;
    };
    const Case cases[] = {
        {kOpArtZE, "  ", 100, 0, 100, 0, f::sOpOhneNummer},
        {kOpArtZE, "R1", 0, 0, 100, 0, f::sOpOhneZahlbetrag},
        {kOpArtZE, "R1", 9700, -300, 10000, 0, f::sOpVorzeichenSkonto},
        {kOpArtZE, "R1", 9700, -300, 0, 0, 0},  // a new item has no invoice amount
        {kOpArtZE, "R1", 9700, 300, 10000, 0, 0},
        {kOpArtRA, "R1", 0, 0, 0, 0, f::sOpOhneRechnungsbetrag},
        {kOpArtRA, "R1", 100, 0, 0, 101, f::sOpOhneKondition},
        {kOpArtRA, "R1", 100, 0, 0, 100, 0},
        {kOpArtSK, "R1", 100, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        OpAssignment a;
        a.kind = c.kind;
        OpAssignRow row;
        row.nummer = c.nummer;
        row.zahl = OpaMoney(c.zahl);
        row.skonto = OpaMoney(c.skonto);
        row.rgBetrag = OpaMoney(c.rgBetrag);
        row.terms.zkd = c.zkd;
        EXPECT_EQ(CheckRow(a, row).message, c.message) << c.kind << " " << c.nummer << " " << c.zahl;
    }

    OpAssignment a;
    a.kind = kOpArtZE;
    a.betrag = OpaMoney(10000);
    EXPECT_FALSE(OkAllowed(a, true));  // no rows
    OpAssignRow row;
    row.nummer = "R1";
    row.zahl = a.zahlSumme = OpaMoney(9999);
    a.rows.push_back(row);
    // One cent is left, which blocks OK until the rounding argument is true. Passing false as the
    // third argument lifts the check of the remaining amount.
    EXPECT_FALSE(OkAllowed(a, false));
    EXPECT_TRUE(OkAllowed(a, true));
    EXPECT_TRUE(OkAllowed(a, false, false));
    a.zahlSumme = a.betrag;
    EXPECT_TRUE(OkAllowed(a, false));
    // The amounts match by now, so it is the empty second row, index 1, that blocks OK, and the
    // rounding argument does not help.
    a.rows.push_back(OpAssignRow{});
    EXPECT_EQ(FirstFailingRow(a), 1);
    EXPECT_FALSE(OkAllowed(a, true));
}

// Handing back loses some detail on purpose of the checks below: the row without a number is
// dropped, terms code 105 becomes -1, and the zediert mark is kept just when the second argument
// is true.
TEST(OpAssignmentRules, RowsHandedBackAndLoadedAgain)
{
    OpAssignment a;
    a.kind = kOpArtZE;
    a.datum = OpaDate(15, 3, 2001);
    a.betrag = OpaMoney(10000);
    OpAssignRow first;
    first.nummer = "R1";
    first.flag = kRowExisting;
    first.zahl = OpaMoney(7840);
    first.skonto = OpaMoney(160);
    first.ausgleich = true;
    first.terms.zkd = 105;
    first.zediert = true;
    OpAssignRow unnumbered;
    unnumbered.zahl = OpaMoney(100);
    a.rows = {first, unnumbered};

    const OpZeilen rows = RowsToZeilen(a, false);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].opNummer, "R1");
    EXPECT_EQ(rows[0].skonto, OpaMoney(160));
    EXPECT_EQ(rows[0].kondition.zkd, -1);
    EXPECT_FALSE(rows[0].zediert);
    EXPECT_TRUE(RowsToZeilen(a, true)[0].zediert);
    a.kind = kOpArtRA;
    // The same rows read as an invoice hand back no discount, although the first row still holds
    // 1.60.
    EXPECT_EQ(RowsToZeilen(a, false)[0].skonto, Currency());

    // Loaded again: the item's rest read anew decides the settled mark.
    a.kind = kOpArtZE;
    OpItemFacts facts;
    facts.rest = facts.restBeleg = facts.rgBetrag = OpaMoney(8000);
    // Loading replaces the two rows still in the assignment, rebuilds the sums and turns the terms
    // code -1 into 100. The lambda captures facts by reference, so the second load below sees the
    // changed rest.
    LoadZeilen(a, rows, [&](const std::string&) { return std::optional<OpItemFacts>(facts); });
    ASSERT_EQ(a.rows.size(), 1u);
    EXPECT_EQ(a.current, 0);
    EXPECT_EQ(a.rows[0].terms.zkd, 100);
    EXPECT_TRUE(a.rows[0].ausgleich);
    EXPECT_EQ(a.zahlSumme, OpaMoney(7840));
    EXPECT_EQ(a.skontoSumme, OpaMoney(160));
    facts.rest = facts.restBeleg = OpaMoney(9000);
    LoadZeilen(a, rows, [&](const std::string&) { return std::optional<OpItemFacts>(facts); });
    // The handed-back row was marked as settled, but against a rest of 90.00 the 78.40 and 1.60
    // leave 10.00 open, so the mark is dropped.
    EXPECT_FALSE(a.rows[0].ausgleich);
    EXPECT_EQ(a.rows[0].neu, OpaMoney(1000));
}

}  // namespace
