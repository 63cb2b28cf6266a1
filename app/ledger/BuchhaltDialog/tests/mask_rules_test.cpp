// The arithmetic of the standard mask on plain values: tax proposals, the
// open remainder, balance, the spreading of a tax difference, the text
// macros and the period question, each as a table of cases.
#include <gtest/gtest.h>

#include "BuchhaltDialog/mask_rules.h"
#include "KtFibu/tests/open_items_support.h"

namespace buchhalt::test {
namespace {

using ledger::test::Money;

// Feeds plain amounts to the functions behind the standard mask and compares the results, with no
// window or database involved. Most tests run a table of cases through one function; the others
// follow a small set of contra rows or one text. Amounts go in through Money() with a decimal
// point and are compared as text with a decimal comma, which Shown() produces with two decimals.
// Comparing text pins the rounded value a user would read and not the digits behind it.
std::string Shown(const Currency& value) { return value.ToStr(2, 0); }

TEST(MaskRules, TheContraTaxProposal)
{
    struct Case {
        const char* what;
        char mode;
        const char* amount;
        const char* keyed;
        int rows;
        const char* mainAmount;
        const char* mainTax;
        const char* expected;
    } cases[] = {
        {"exclusive: the one row takes the main tax", 'E', "100", "0", 1, "119", "19", "19,00"},
        {"exclusive, no main tax: 19 % of the net amount", 'E', "100", "0", 1, "119", "0", "19,00"},
        {"inclusive: the tax contained in 119", 'I', "119", "0", 1, "119", "0", "19,00"},
        {"a keyed tax within 0.015 of 15.966 stays", 'E', "84.03", "15.97", 2, "0", "0", "15,97"},
        {"a keyed tax further off is replaced", 'E', "84.03", "15.90", 2, "0", "0", "15,97"},
        {"two rows never take the main tax", 'E', "50", "0", 2, "119", "19", "9,50"},
    };
    // The rate is 19 % throughout. 84.03 net gives 15.9657: a keyed 15.97 is 0.0043 away and
    // stays, while 15.90 is 0.0657 away and gives way to 15,97. With two rows the main tax of 19
    // belongs to both, so a row of 50 gets its own 9,50.
    for (const Case& c : cases)
        EXPECT_EQ(Shown(ProposeContraTax(c.mode, Currency(19), Money(c.amount), Money(c.keyed), c.rows,
                                         Money(c.mainAmount), Money(c.mainTax))),
                  c.expected)
            << c.what;
}

TEST(MaskRules, TheOpenRemainderOfANewContraRow)
{
    struct Case {
        char mode, taxKind;
        int rate;
        const char* remainder;
        const char* amount;
        const char* tax;
    } cases[] = {
        {'E', 'U', 19, "119", "100,00", "19,00"},
        {'I', 'U', 19, "119", "119,00", "19,00"},
        {'-', '-', 19, "119", "119,00", "0,00"},
        {'E', 'U', 0, "50", "50,00", "0,00"},
    };
    // Exclusive splits the remainder of 119 into 119 / 1.19 = 100,00 net and 19,00 tax, so that
    // the new row closes the voucher. Inclusive keeps 119,00 as the amount and only names the tax
    // in it. Tax kind '-' yields no tax even though a rate of 19 is passed.
    for (const Case& c : cases) {
        const Remainder r = OpenRemainder(c.mode, c.taxKind, Currency(c.rate), Money(c.remainder));
        EXPECT_EQ(Shown(r.amount), c.amount) << c.mode << " " << c.rate;
        EXPECT_EQ(Shown(r.tax), c.tax) << c.mode << " " << c.rate;
    }
}

TEST(MaskRules, SumsBalanceAndTheOkTest)
{
    // Exclusive: the contra rows are net, their tax adds to their total.
    const std::vector<ContraAmounts> rows = {{Money("60"), Money("11.40")}, {Money("40"), Money("7.60")}};
    // The rows make 60 + 40 = 100 net and 11.40 + 7.60 = 19 tax, together the 119 of the main row;
    // their tax equals the main tax, so no difference remains.
    const MaskSums e = ComputeSums('E', true, Money("119"), Money("19"), rows);
    EXPECT_EQ(Shown(e.contraTotal), "119,00");
    EXPECT_EQ(Shown(e.debitSum), "119,00");
    EXPECT_EQ(Shown(e.creditSum), "119,00");
    EXPECT_EQ(Shown(e.taxDifference), "0,00");
    EXPECT_TRUE(AmountsAllowOk('E', Money("119"), Money("19"), e, 2));
    EXPECT_FALSE(AmountsAllowOk('E', Money("119"), Money("19"), e, 0)) << "no contra row";

    Currency difference;
    EXPECT_TRUE(RowsBalance('E', Money("119.01"), rows, &difference)) << "a cent is within 0.015";
    EXPECT_FALSE(RowsBalance('E', Money("119.02"), rows, &difference));
    // The difference is the main amount less the contra total, 119.02 - 119.00, and it is filled
    // in although the call answers false.
    EXPECT_EQ(Shown(difference), "0,02");
    // Inclusive: the credit side shows the gross rows, the tax only as its sum.
    const MaskSums i = ComputeSums('I', false, Money("119"), Money("0"), {{Money("119"), Money("19")}});
    EXPECT_EQ(Shown(i.debitSum), "119,00");
    // The rows' tax of 19 stands against a main tax of 0.
    EXPECT_EQ(Shown(i.taxDifference), "19,00");
}

TEST(MaskRules, ATaxDifferenceIsLargeBeyondHalfACentPerRowAndGoesToTheLargestTax)
{
    // With three rows a difference of two cents still counts as small and one of five cents as
    // large; a negative difference can be small too.
    EXPECT_FALSE(TaxDifferenceIsLarge(Money("0.01"), 3));
    EXPECT_FALSE(TaxDifferenceIsLarge(Money("-0.02"), 3));
    EXPECT_TRUE(TaxDifferenceIsLarge(Money("0.05"), 3));

    // The second row has the largest tax by size, although it is negative, and so takes the
    // difference.
    std::vector<ContraAmounts> rows = {{Money("10"), Money("1.90")}, {Money("50"), Money("-9.50")}};
    // With true the amount moves against the tax: -9.50 - 0.02 = -9.52 and 50 + 0.02 = 50.02, so
    // the row's total of 40.50 is unchanged.
    DistributeTaxDifference(rows, Money("-0.02"), true);
    EXPECT_EQ(Shown(rows[1].tax), "-9,52");
    EXPECT_EQ(Shown(rows[1].amount), "50,02");
    EXPECT_EQ(Shown(rows[0].tax), "1,90");
    // 0.019 is cut to 0.01, not rounded to 0.02, and with false the amount stays as it is.
    DistributeTaxDifference(rows, Money("0.019"), false);
    EXPECT_EQ(Shown(rows[1].tax), "-9,51") << "only whole cents";
    EXPECT_EQ(Shown(rows[1].amount), "50,02");
}

TEST(MaskRules, StandardTextNumbersAndTheTextMacros)
{
    EXPECT_EQ(StandardTextNumber("12"), 12);
    // A leading zero does not make the number octal, which would give 10.
    EXPECT_EQ(StandardTextNumber("012"), 12);
    // One stray letter rejects the whole text instead of yielding the digits before it.
    EXPECT_EQ(StandardTextNumber("12a"), std::nullopt);
    EXPECT_EQ(StandardTextNumber("0"), std::nullopt);

    TextMacros v;
    v.voucherDate = tagKDATE{5, 3, 2001};
    v.voucherNumber = "RE-7";
    v.period = MakePeriode(3, 2001);
    const std::vector<std::string> three = {"OP1", "OP2", "OP3"};
    v.openItems = OpenItemsLong(three);
    // %D pads day and month to two digits, while %T and %M give them bare. %% yields a single
    // percent sign, and an unknown macro, as in the next check, stays as written.
    EXPECT_EQ(ExpandPostingText("%B vom %D (%T.%M.%J) %P: %O, 100%%", v),
              "RE-7 vom 05.03.2001 (5.3.2001) 03/2001: OP1, OP2, OP3, 100%");
    EXPECT_EQ(ExpandPostingText("%X bleibt", v), "%X bleibt");
    EXPECT_EQ(OpenItemsShort(three, "Kein OP"), "OP1...OP3");
    EXPECT_EQ(OpenItemsShort({}, "Kein OP"), "Kein OP");
}

TEST(MaskRules, ThePeriodQuestion)
{
    // The open range runs from March to December 2001, so January 2001 lies before it and January
    // 2002 after it.
    const PERIODE first = MakePeriode(3, 2001), last = MakePeriode(12, 2001);
    const PERIODE april = MakePeriode(4, 2001), december = MakePeriode(12, 2001);
    const tagKDATE march{15, 3, 2001}, january{15, 1, 2001}, april15{15, 4, 2001}, nextYear{15, 1, 2002};
    struct Case {
        const char* what;
        bool ask;
        tagKDATE date;
        PERIODE datePeriod, maskPeriod, rememberedPeriod;
        tagKDATE remembered;
        PeriodQuestion expected;
    } cases[] = {
        {"nothing changed", true, march, first, first, first, march, PeriodQuestion::None},
        {"a date in a closed period", true, january, MakePeriode(1, 2001), first, first, march,
         PeriodQuestion::ClosedMessage},
        {"the same closed date again", true, january, MakePeriode(1, 2001), first, first, january,
         PeriodQuestion::None},
        {"a date of another period", true, april15, april, first, first, march, PeriodQuestion::Ask},
        {"the first leave after the start asks", true, march, first, first, kNoPeriodAgreed, march,
         PeriodQuestion::Ask},
        {"a date after the last year, asking", true, nextYear, MakePeriode(1, 2002), first, first, march,
         PeriodQuestion::NoYearMessage},
        // Without the question the period follows the date.
        {"a January voucher in a December mask", false, april15, april, december, december, march,
         PeriodQuestion::Follow},
        {"a date of the mask's period", false, april15, april, april, first, march, PeriodQuestion::None},
        {"the period the user chose for the date stays", false, april15, april, december, december, april15,
         PeriodQuestion::None},
        {"a start whose period and date disagree", false, march, first, december, kNoPeriodAgreed, march,
         PeriodQuestion::Follow},
        {"a date in a closed period is named", false, january, MakePeriode(1, 2001), december, december, march,
         PeriodQuestion::ClosedMessage},
        {"a date without a fiscal year is named", false, nextYear, MakePeriode(1, 2002), december, december, march,
         PeriodQuestion::NoYearMessage},
        {"and named once", false, nextYear, MakePeriode(1, 2002), december, kNoPeriodAgreed, nextYear,
         PeriodQuestion::None},
    };
    // A date equal to the remembered one is not raised again, which keeps a period the user chose
    // and names a closed date once. kNoPeriodAgreed lifts this for asking and following: March in
    // a December mask then gives Follow even though March is the remembered date. It does not
    // repeat a message, as the last case shows.
    for (const Case& c : cases)
        EXPECT_EQ(DecidePeriodQuestion(c.date, c.datePeriod, c.maskPeriod, first, last, c.remembered,
                                       c.rememberedPeriod, c.ask),
                  c.expected)
            << c.what;
}

}  // namespace
}  // namespace buchhalt::test
