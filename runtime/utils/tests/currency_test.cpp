/*
 * Checks amounts held as a 64-bit count of ten-thousandths, through the Currency class and through
 * bare functions that work on a tagCY. Most tests run a table of inputs in ten-thousandths through
 * one operation and compare the raw integer, so a rounding error of a single step shows. The bare
 * functions report failure by a false result and leave the target as it was, while the class's
 * operators throw CurrencyError. Currency list, rate source and separator settings are shared by
 * the whole process, so tests that change them put them back before the next one runs. Conversion
 * tests get their list from a fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "utils/currency.h"
#include "utils/currency_conversion.h"
#include "utils/file_amount.h"
#include "utils/intl.h"

#include "cy_value.h"

namespace {

// As amounts these are 922337203685477,5807 and -922337203685477,5808. The negative side reaches
// one step further, so kMin has no positive counterpart and serves as the failing input for
// negation and absolute value.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// --- construction, comparison, sign ---

TEST(Currency, ConstructorsKeepTenThousandths)
{
    // The second argument counts ten-thousandths and is added with its own sign: (-1, 5000) is
    // -10000 + 5000 = -5000. Only its remainder below one unit counts, so (2, 12345) gives 20000 +
    // 2345. A double is cut after the fourth decimal, not rounded (1.23456 gives 12345), yet
    // binary noise must not cost a step: 1.15 has to give 11500, not 11499.
    struct Case {
        Currency value;
        std::int64_t expected;
    } cases[] = {
        {Currency(3, 25), 30025},
        {Currency(2, 12345), 22345},
        {Currency(-1, 5000), -5000},
        {Currency(1.23456), 12345},
        {Currency(-1.23456), -12345},
        {Currency(1.15), 11500},  // the binary double lies just below 1.15
        {Currency(0.1 + 0.2), 3000},
        {Currency(300000), 3000000000},  // beyond the 32-bit product n * 10000
        {Currency(-214749), -2147490000},
        {Currency(cy(-7)), -7},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.Value(), c.expected);

    // A double without a representable amount throws: NaN has no value, and 1e15 would need 1e19
    // ten-thousandths where the type ends near 9,22e18. The last check, -9,2e18, lies just inside
    // the range.
    EXPECT_THROW(Currency(std::nan("")), qvx::CurrencyError);
    EXPECT_THROW(Currency(1e15), qvx::CurrencyError);
    EXPECT_EQ(Currency(-9.2e14).Value(), -9200000000000000000);
}

TEST(Currency, ComparisonAndSumIgnoreTheKeptConversion)
{
    const double rates[] = {2.0, 1.0};
    // Rates count units per one unit of the reference currency, here index 1, so 100 in currency 1
    // become 100 x 2,0 = 200 in currency 0.
    ASSERT_TRUE(Currency::SetCurrencies(2, rates, nullptr, 1, 0));
    Currency a(100);
    ASSERT_TRUE(a.DoConvert(1, 0));  // 200 in currency 0, 100 kept in currency 1
    Currency b(200);
    EXPECT_TRUE(a.IsConversionValid());
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a < Currency(201) && a > Currency(199) && a <= b && a >= b);
    EXPECT_TRUE(Currency(-1) < 0);

    Currency sum = a + b;
    EXPECT_EQ(sum.Value(), 4000000);
    // A sum is a new amount that no earlier conversion describes, so neither the result of + nor
    // the target of += may still claim one.
    EXPECT_FALSE(sum.IsConversionValid());
    a += b;
    EXPECT_FALSE(a.IsConversionValid());
    // An empty list undoes the setting for the tests that follow, since this test has no fixture
    // to do it.
    Currency::SetCurrencies(0, nullptr, nullptr, 0, 0);
}

TEST(Currency, AbsAndSign)
{
    EXPECT_EQ(Abs(Currency(cy(-1))).Value(), 1);
    EXPECT_EQ(Currency(cy(-1)).Abs().Value(), 1);
    EXPECT_EQ(Abs(Currency()).Value(), 0);
    EXPECT_EQ((-Currency(5)).Value(), -50000);

    // CurrAbs works in place, so the sign is asked once before and once after it on the same
    // variable. Zero counts as not negative.
    tagCY v = cy(-42);
    EXPECT_TRUE(CurrIsNeg(v));
    EXPECT_TRUE(CurrAbs(&v));
    EXPECT_EQ(v.int64, 42);
    EXPECT_FALSE(CurrIsNeg(v));
    EXPECT_FALSE(CurrIsNeg(cy(0)));
    EXPECT_EQ(CurrCompare(cy(1), cy(2)), -1);
    EXPECT_EQ(CurrCompare(cy(2), cy(2)), 0);
    // The two ends of the range catch a comparison done by subtraction: kMax - kMin does not fit
    // in 64 bits and would come out with the wrong sign.
    EXPECT_EQ(CurrCompare(cy(kMax), cy(kMin)), 1);
}

// --- arithmetic ---

TEST(Currency, FixedPointProductAndQuotient)
{
    // The raw product carries the scale twice and is divided by 10000, while the dividend is
    // multiplied by 10000 first: 20000 x 35000 / 10000 = 70000, and 20000 x 10000 / 35000 =
    // 5714,28, rounded to 5714. The rows with 5000 and 4999 sit on both sides of the rounding
    // limit: 0,5 of a step becomes 1, 0,4999 becomes 0.
    struct Case {
        std::int64_t a, b, product, quotient;
    } cases[] = {
        {20000, 35000, 70000, 5714},       // 2 x 3,5 = 7; 2 / 3,5 = 0,57142..
        {10000, 30000, 30000, 3333},       // 1 / 3
        {20000, 30000, 60000, 6667},       // 2 / 3 rounds up
        {-20000, 30000, -60000, -6667},    // halves and above away from zero
        {1, 5000, 1, 2},                   // 0,0001 x 0,5 = 0,00005 -> 0,0001
        {-1, 5000, -1, -2},
        {1, 4999, 0, 2},
        {123456789, -10000, -123456789, -123456789},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((Currency(cy(c.a)) * Currency(cy(c.b))).Value(), c.product) << c.a << " * " << c.b;
        EXPECT_EQ((Currency(cy(c.a)) / Currency(cy(c.b))).Value(), c.quotient) << c.a << " / " << c.b;
        tagCY t = cy(c.a);
        EXPECT_TRUE(CurrMul(&t, cy(c.b)));
        EXPECT_EQ(t.int64, c.product);
        // CurrMul has overwritten t with the product, so the dividend must be set again.
        t = cy(c.a);
        EXPECT_TRUE(CurrDiv(&t, cy(c.b)));
        EXPECT_EQ(t.int64, c.quotient);
    }
    // A plain int operand means whole units, not ten-thousandths: 7 x 3 is 21,0000 and 7 / 2 is
    // 3,5000.
    EXPECT_EQ((Currency(7) * 3).Value(), 210000);
    EXPECT_EQ((Currency(7) / 2).Value(), 35000);

    // a price step as order processing uses it: 12,34 / 0,05 -> 247 -> 12,35
    Currency price = Currency(12, 3400) / Currency(0, 500);
    // The quotient is 246,8 steps of 0,05. Rounding it to a whole count before multiplying back
    // puts the price on a multiple of 0,05.
    ASSERT_TRUE(price.Round(0, 0, 1));
    EXPECT_EQ((price * Currency(0, 500)).Value(), 123500);
}

TEST(Currency, BareAmountFunctions)
{
    // One variable runs through the whole test, so each expected value builds on the line before:
    // 2345 + 7655 = 10000, less 30000 is -20000, negated 20000. Moving or dropping a step changes
    // those after it.
    tagCY t;
    EXPECT_TRUE(CurrSet(&t, 12, 3456));
    EXPECT_EQ(t.int64, 123456);
    // Both parts carry their own sign, so a negative amount needs both negative: -10000 - 5000 =
    // -15000.
    EXPECT_TRUE(CurrSet(&t, -1, -5000));
    EXPECT_EQ(t.int64, -15000);
    EXPECT_TRUE(CurrSet(&t, 0, 12345));  // ten-thousandths beyond one unit are cut to the remainder
    EXPECT_EQ(t.int64, 2345);
    EXPECT_TRUE(CurrAdd(&t, cy(7655)));
    EXPECT_EQ(t.int64, 10000);
    EXPECT_TRUE(CurrSub(&t, cy(30000)));
    EXPECT_EQ(t.int64, -20000);
    EXPECT_TRUE(CurrNeg(&t));
    EXPECT_EQ(t.int64, 20000);
    EXPECT_FALSE(CurrAdd(nullptr, cy(1)));
}

TEST(Currency, OverflowIsAFailureNeverAWrappedAmount)
{
    // Lambdas without captures convert to plain function pointers, which lets operations with
    // different arguments share one table. Every start value is valid by itself and only the
    // result leaves the range: rounding kMax up to cents would need ,59 where the type ends at
    // ,5807, and kMax / 100 divided by 0,0001 is a hundred times kMax.
    struct Case {
        const char* what;
        std::int64_t start;
        BOOL (*op)(tagCY*);
    } cases[] = {
        {"add", kMax, [](tagCY* t) { return CurrAdd(t, cy(1)); }},
        {"sub", kMin, [](tagCY* t) { return CurrSub(t, cy(1)); }},
        {"mul", kMax / 2, [](tagCY* t) { return CurrMul(t, cy(30000)); }},
        {"div by zero", 10000, [](tagCY* t) { return CurrDiv(t, cy(0)); }},
        {"div", kMax / 100, [](tagCY* t) { return CurrDiv(t, cy(1)); }},
        {"neg", kMin, [](tagCY* t) { return CurrNeg(t); }},
        {"abs", kMin, [](tagCY* t) { return CurrAbs(t); }},
        {"set", 5, [](tagCY* t) { return CurrSet(t, std::numeric_limits<long>::max(), 0); }},
        {"round", kMax, [](tagCY* t) { return CurrRound(t, 2, 1); }},
        {"add percent", kMax, [](tagCY* t) { return CurrAddPercent(t, cy(190000), 1); }},
    };
    for (const Case& c : cases) {
        tagCY t = cy(c.start);
        EXPECT_FALSE(c.op(&t)) << c.what;
        // A failed call must not leave a partial or wrapped result, so the start value has to be
        // still there.
        EXPECT_EQ(t.int64, c.start) << c.what;
    }

    EXPECT_THROW(Currency(cy(kMax)) + Currency(cy(1)), qvx::CurrencyError);
    EXPECT_THROW(Currency(cy(kMin)) - Currency(cy(1)), qvx::CurrencyError);
    EXPECT_THROW(-Currency(cy(kMin)), qvx::CurrencyError);
    EXPECT_THROW(Currency(cy(kMax)) * 2, qvx::CurrencyError);
    EXPECT_THROW(Currency(1) / 0, qvx::CurrencyError);
    EXPECT_THROW(Currency(cy(kMin)).Abs(), qvx::CurrencyError);

    Currency c(cy(kMax));
    // The sum must be checked before it is stored, otherwise the exception would leave a changed
    // amount behind.
    EXPECT_THROW(c += Currency(cy(1)), qvx::CurrencyError);
    EXPECT_EQ(c.Value(), kMax);  // unchanged after the failure
}

// --- rounding ---

TEST(Currency, RoundByDecimalsModeAndMultiple)
{
    // The step is the multiple times the last decimal kept: one decimal with multiple 25 gives
    // steps of 2,50. There 3,74 is 1,496 steps and goes to 2,50, while 3,76 is 1,504 steps and
    // goes to 5,00. Mode 0 takes the nearest step with halves away from zero, mode 1 goes away
    // from zero, mode 2 cuts towards zero. Negative decimals round to tens and above.
    struct Case {
        std::int64_t value;
        int decimals, mode, multiple;
        std::int64_t expected;
    } cases[] = {
        {123450, 2, 0, 1, 123500},     // 12,345 -> 12,35
        {-123450, 2, 0, 1, -123500},   // halves away from zero on both sides
        {123449, 2, 0, 1, 123400},
        {100200, 2, 0, 5, 100000},     // 10,02 -> 10,00 to the nearest 0,05
        {100300, 2, 0, 5, 100500},     // 10,03 -> 10,05
        {123400, 1, 0, 1, 123000},     // 12,34 -> 12,3
        {37400, 1, 0, 25, 25000},      // multiple 25 of tenths: steps of 2,50
        {37600, 1, 0, 25, 50000},
        {129900, 0, 2, 1, 120000},     // whole units, cut off
        {-129900, 0, 2, 1, -120000},
        {9999, 2, 1, 1, 10000},        // 0,9999 up to 1,00
        {33333, 0, 1, 1, 40000},       // 3,3333 up to 4
        {-33333, 0, 1, 1, -40000},     // away from zero
        {66666, 2, 2, 1, 66600},       // 6,6666 cut to 6,66
        {66666, 2, 0, 1, 66700},
        {120000, 2, 1, 1, 120000},     // already exact: unchanged in every mode
        {1234567, -1, 0, 1, 1200000},  // 123,4567 to tens
        {5, 4, 0, 1, 5},
    };
    for (const Case& c : cases) {
        Currency v(cy(c.value));
        EXPECT_TRUE(v.Round(c.decimals, c.mode, c.multiple));
        EXPECT_EQ(v.Value(), c.expected) << c.value << " (" << c.decimals << ", " << c.mode << ", " << c.multiple
                                         << ")";
        // CurrRound takes no multiple, so only rows with multiple 1 have a counterpart to compare.
        if (c.multiple == 1) {
            tagCY t = cy(c.value);
            EXPECT_TRUE(CurrRound(&t, c.decimals, c.mode));
            EXPECT_EQ(t.int64, c.expected);
        }
    }

    // One argument is out of range in each row: the mode in the first two, the multiple, which
    // must be positive, in the next two, then the decimals. The amount must stay as it was.
    const int bad[][3] = {{2, 3, 1}, {2, -1, 1}, {2, 0, 0}, {2, 0, -5}, {5, 0, 1}, {-11, 0, 1}};
    for (const auto& b : bad) {
        Currency v(cy(123456));
        EXPECT_FALSE(v.Round(b[0], b[1], b[2]));
        EXPECT_EQ(v.Value(), 123456);
    }
}

// --- percentages ---

TEST(Currency, Percentages)
{
    // A rate is itself an amount in percent, so 19 % is 19,0000 or 190000.
    const tagCY rate19 = cy(190000), rate10 = cy(100000), rate3 = cy(30000);
    // Flag 1 takes the percentage of the amount. Flag 0 takes the part already contained in it,
    // amount x rate / (100 + rate): 119 x 19 / 119 = 19.
    EXPECT_EQ(Currency(100).GetPercent(rate19, 1).Value(), 190000);
    EXPECT_EQ(Currency(119).GetPercent(rate19, 0).Value(), 190000);  // tax contained in a gross amount
    EXPECT_EQ(Currency(100).GetPercent(rate19, 0).Value(), 159664);  // 15,96638.. rounded
    EXPECT_EQ(Currency(cy(333300)).GetPercent(rate3, 1).Value(), 9999);
    // A rate of -100 with flag 0 makes the divisor 100 + rate zero. The line after it passes a
    // flag that is neither 0 nor 1.
    EXPECT_THROW(Currency(100).GetPercent(Currency(-100), 0), qvx::CurrencyError);
    EXPECT_THROW(Currency(100).GetPercent(rate19, 2), qvx::CurrencyError);

    // Flag 1 applies the rate to the given amount, flag 0 undoes the opposite step: adding with 0
    // divides by 1 - 0,19 (81 / 0,81 = 100), subtracting with 0 divides by 1 + 0,19 (119 / 1,19 =
    // 100). The last argument of CurrGetPercent rounds to cents, 6,3327 to 6,33. Several rows pass
    // *t as source and t as target, so an amount may be replaced by its own result.
    struct Case {
        const char* what;
        BOOL (*op)(tagCY*, const tagCY&);
        std::int64_t amount, expected;
    } cases[] = {
        {"add 19 % (net to gross)", [](tagCY* t, const tagCY& r) { return CurrAddPercent(t, r, 1); }, 1000000, 1190000},
        {"add 19 % to 0,01", [](tagCY* t, const tagCY& r) { return CurrAddPercent(t, r, 1); }, 100, 119},
        {"before 19 % discount", [](tagCY* t, const tagCY& r) { return CurrAddPercent(t, r, 0); }, 810000, 1000000},
        {"take off 19 %", [](tagCY* t, const tagCY& r) { return CurrSubPercent(t, *t, r, 1); }, 1000000, 810000},
        {"remove contained 19 %", [](tagCY* t, const tagCY& r) { return CurrSubPercent(t, *t, r, 0); }, 1190000,
         1000000},
        {"get 19 %", [](tagCY* t, const tagCY& r) { return CurrGetPercent(t, *t, r, 1, 0); }, 333300, 63327},
        {"get 19 % in cents", [](tagCY* t, const tagCY& r) { return CurrGetPercent(t, *t, r, 1, 1); }, 333300, 63300},
    };
    for (const Case& c : cases) {
        tagCY t = cy(c.amount);
        EXPECT_TRUE(c.op(&t, rate19)) << c.what;
        EXPECT_EQ(t.int64, c.expected) << c.what;
    }

    // gross = net + tax exactly, the tax computed as on its own line
    tagCY net = cy(123457), tax;
    // Here the tax is 23456,83 steps, rounded to 23457, and the gross is 146913,83, rounded to
    // 146914, which is 123457 + 23457. A document that prints net, tax and gross relies on this
    // sum.
    ASSERT_TRUE(CurrGetPercent(&tax, net, rate19, 1, 0));
    tagCY gross = net;
    ASSERT_TRUE(CurrAddPercent(&gross, rate19, 1));
    EXPECT_EQ(gross.int64, net.int64 + tax.int64);

    tagCY t = cy(810000);
    EXPECT_FALSE(CurrAddPercent(&t, cy(1000000), 0));  // 100 % discount cannot be undone
    EXPECT_FALSE(CurrAddPercent(&t, rate10, 7));
    // Removing a contained -100 % would divide by 1 - 1 = 0, so this fails like the undone 100 %
    // discount. All three failures leave t alone.
    EXPECT_FALSE(CurrSubPercent(&t, t, cy(-1000000), 0));
    EXPECT_EQ(t.int64, 810000);
}

// --- text ---

TEST(Currency, ToStrAndCurrtoa)
{
    // A nonzero flag groups the thousands. Rounding comes before the sign is chosen, so -0,005
    // prints as -0,01 but -0,0001 as 0,00. In the kMax row the printed 922.337.203.685.478 is
    // itself more than the type can hold, so the text cannot come from an amount rounded first.
    struct Case {
        std::int64_t value;
        int decimals, flag;
        const char* text;
    } cases[] = {
        {12345678910, 2, 1, "1.234.567,89"},
        {12345678910, 2, 0, "1234567,89"},
        {12345678950, 2, 1, "1.234.567,90"},
        {9999950, 2, 1, "1.000,00"},
        {-50, 2, 0, "-0,01"},
        {-1, 2, 1, "0,00"},  // rounds to zero: no sign
        {50000, 0, 1, "5"},
        {-123456, 4, 1, "-12,3456"},
        {5000, 1, 0, "0,5"},
        {kMin, 4, 1, "-922.337.203.685.477,5808"},
        {kMax, 0, 1, "922.337.203.685.478"},
    };
    for (const Case& c : cases) {
        char buffer[qvx::kCurrTextSize];
        EXPECT_TRUE(Currency(cy(c.value)).ToStr(buffer, c.decimals, c.flag));
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(Currency(cy(c.value)).ToStr(c.decimals, c.flag), c.text);
    }

    char buffer[qvx::kCurrTextSize] = "x";
    // Five decimals are more than an amount has. The buffer starts as "x" to show that a failure
    // empties it and leaves no old text.
    EXPECT_FALSE(Currency(1).ToStr(buffer, 5, 0));
    EXPECT_STREQ(buffer, "");
    char small[5] = "x";
    // The size comes from the array's type. Six characters and the terminating zero do not fit in
    // five bytes, and the result is an empty text, not a shortened amount.
    EXPECT_FALSE(Currency(100).ToStr(small, 2, 0));  // "100,00" does not fit
    EXPECT_STREQ(small, "");

    // currtoa writes four decimals without grouping and returns the buffer, or null when the text
    // does not fit.
    EXPECT_STREQ(currtoa(cy(-12345000), buffer), "-1234,5000");
    EXPECT_STREQ(currtoa(cy(0), buffer), "0,0000");
    EXPECT_EQ(currtoa(cy(kMin), small), nullptr);
}

TEST(Currency, AtocurrReadsGermanTextOrFails)
{
    // With flags 0 the separators of the international settings apply, with flags 1 dot and comma
    // both mark the decimals and grouping is not accepted. Blank text reads as 0. The two limits
    // parse exactly, and -922.337.203.685.477,5808 is valid although the same digits without the
    // sign are too large.
    struct Good {
        const char* text;
        int flags;
        std::int64_t expected;
    } good[] = {
        {"1.234,56", 0, 12345600},
        {"1234,56", 0, 12345600},
        {"  -12,5 ", 0, -125000},
        {"+3", 0, 30000},
        {",5", 0, 5000},
        {"12,", 0, 120000},
        {"0,00005", 0, 1},  // a fifth decimal rounds commercially
        {"-0,00005", 0, -1},
        {"0,00004999", 0, 0},
        {"", 0, 0},
        {"   ", 0, 0},
        {"1.234.567", 0, 12345670000},
        {"-922.337.203.685.477,5808", 0, kMin},
        {"922337203685477,5807", 0, kMax},
        {"12.50", 1, 125000},
        {"12,50", 1, 125000},
        {"-0.0001", 1, -1},
    };
    for (const Good& g : good) {
        // Starting from 99 proves that the rows expecting 0 really write the target.
        tagCY t = cy(99);
        EXPECT_TRUE(atocurr(g.text, &t, g.flags)) << '"' << g.text << '"';
        EXPECT_EQ(t.int64, g.expected) << '"' << g.text << '"';
    }

    // The whole text must be an amount: trailing signs, units, exponents and a lone separator
    // fail, as do groups that are not three digits long. "12,50" is refused here only for its
    // flags value 2.
    struct Bad {
        const char* text;
        int flags;
    } bad[] = {
        {"12.50", 0},       // a dot is a thousands separator: groups of three only
        {"1.23.456", 0},    {"1234.567", 0},  {".123", 0},       {"1.234.", 0},     {"12,5,0", 0},
        {"12,5.0", 0},      {"abc", 0},       {"1 234", 0},      {"12€", 0},        {"-", 0},
        {",", 0},           {"--1", 0},       {"1-", 0},         {"1e5", 0},        {"922337203685477,5808", 0},
        {"99999999999999999999999", 0},       {"1.234,56", 1},   {"12,50", 2},      {"0x10", 0},
    };
    for (const Bad& b : bad) {
        tagCY t = cy(99);
        EXPECT_FALSE(atocurr(b.text, &t, b.flags)) << '"' << b.text << '"';
        EXPECT_EQ(t.int64, 99) << '"' << b.text << '"';
    }
    tagCY t = cy(99);
    EXPECT_FALSE(atocurr(nullptr, &t, 0));
    EXPECT_FALSE(atocurr("1", nullptr, 0));

    // what ToStr and currtoa write reads back unchanged
    for (std::int64_t v : {kMin, kMax, std::int64_t{-12345678}, std::int64_t{0}, std::int64_t{1}}) {
        char buffer[qvx::kCurrTextSize];
        ASSERT_TRUE(Currency(cy(v)).ToStr(buffer, 4, 1));
        EXPECT_TRUE(atocurr(buffer, &t, 0));
        EXPECT_EQ(t.int64, v) << buffer;
        // currtoa overwrites the buffer and returns it, so its ungrouped form is parsed right
        // after the grouped one from ToStr.
        EXPECT_TRUE(atocurr(currtoa(cy(v), buffer), &t, 0));
        EXPECT_EQ(t.int64, v) << buffer;
    }
}

// The digits of an amount in an outside file: exact up to the largest the
// type holds, too large and malformed told apart, the target untouched.
TEST(Currency, AmountDigitsOfOutsideFilesReadExactly)
{
    using qvx::AmountDigits;
    // Whole digits and decimals come as separate texts without sign or separators, and short
    // decimals are filled up: "5" is 5000. Leading zeros do not count towards the size. Malformed
    // wins over TooLarge, as the row with twenty nines and "x" shows. An empty whole part is
    // malformed, empty decimals are not, and more than four decimals are refused even when the
    // limit passed is 9.
    struct Case {
        const char* whole;
        const char* decimals;
        std::size_t maxDecimals;
        AmountDigits result;
        std::int64_t expected;  // when Ok
    } const cases[] = {
        {"922337203685477", "58", 2, AmountDigits::Ok, 9223372036854775800},
        {"922337203685477", "5807", 4, AmountDigits::Ok, kMax},
        {"0000000000000000000000001", "5", 2, AmountDigits::Ok, 15000},
        {"0", "", 2, AmountDigits::Ok, 0},
        {"922337203685477", "59", 2, AmountDigits::TooLarge, 0},
        {"922337203685477", "5808", 4, AmountDigits::TooLarge, 0},
        {"99999999999999999999999999999999999999999", "", 2, AmountDigits::TooLarge, 0},
        {"12a", "5", 2, AmountDigits::Malformed, 0},
        {"99999999999999999999", "x", 2, AmountDigits::Malformed, 0},
        {"", "50", 2, AmountDigits::Malformed, 0},
        {"1", "234", 2, AmountDigits::Malformed, 0},
        {"1", "23456", 9, AmountDigits::Malformed, 0},
        {"-1", "00", 2, AmountDigits::Malformed, 0},
        {"1 000", "", 2, AmountDigits::Malformed, 0},
    };
    for (const Case& c : cases) {
        tagCY t = cy(99);
        EXPECT_EQ(qvx::ReadAmountDigits(c.whole, c.decimals, c.maxDecimals, t), c.result)
            << c.whole << ',' << c.decimals;
        EXPECT_EQ(t.int64, c.result == AmountDigits::Ok ? c.expected : 99) << c.whole << ',' << c.decimals;
    }
}

TEST(Currency, TextFollowsTheInternationalSettings)
{
    // A copy of the current settings is changed and installed, so the fields not named here keep
    // their values.
    tagINTL swiss = *GetIntl();
    swiss.iCountry = 41;
    swiss.sThousand = '\'';
    swiss.sDecimal = '.';
    ASSERT_TRUE(SetIntl(&swiss));
    EXPECT_EQ(Currency(cy(12345600)).ToStr(2, 1), "1'234.56");
    tagCY t;
    EXPECT_TRUE(atocurr("1'234.56", &t, 0));
    EXPECT_EQ(t.int64, 12345600);
    EXPECT_FALSE(atocurr("1.234,56", &t, 0));
    // Null brings back the default separators, which the last check confirms. Without it later
    // tests would read and write amounts in the Swiss form.
    SetIntl(nullptr);
    EXPECT_EQ(Currency(cy(12345600)).ToStr(2, 1), "1.234,56");
}

// --- conversion ---

class CurrencyConversion : public ::testing::Test {
protected:
    // ASSERT in SetUp keeps the test body from running on a missing list. The indices used below
    // follow the array: 0 DM, 1 euro, 2 schilling.
    void SetUp() override
    {
        // national currency DM, the euro as reference, Austrian schilling
        const double rates[] = {1.95583, 1.0, 13.7603};
        const char* codes[] = {"DM", "€", "ATS"};
        ASSERT_TRUE(Currency::SetCurrencies(3, rates, codes, 1, 0));
    }
    void TearDown() override
    {
        // TearDown runs even when an ASSERT ended the test early, so neither a rate source nor a
        // list leaks into the next test.
        qvx::setCurrencyRateSource(nullptr);
        Currency::SetCurrencies(0, nullptr, nullptr, 0, 0);
    }
};

TEST_F(CurrencyConversion, ThroughTheReferenceCurrencyWithFixedRates)
{
    // A conversion divides by the source rate, rounds to ten-thousandths, then multiplies by the
    // target rate. That middle rounding shows in the result: 100 DM are 51,1292 EUR, times 13,7603
    // gives 703,5531 ATS, whereas the unrounded quotient would end in 5530.
    struct Case {
        std::int64_t value;
        int from, to;
        std::int64_t expected;
    } cases[] = {
        {1000000, 0, 1, 511292},      // 100 DM / 1,95583 = 51,1292 EUR
        {10000, 1, 0, 19558},         // 1 EUR = 1,9558 DM
        {1000000, 0, 2, 7035531},     // DM -> EUR 51,1292 -> ATS 703,5531
        {10000000, 2, 0, 1421356},    // 1000 ATS -> DM
        {-1000000, 0, 1, -511292},
        {0, 0, 2, 0},
    };
    for (const Case& c : cases) {
        Currency v(cy(c.value));
        ASSERT_TRUE(v.DoConvert(c.from, c.to)) << c.from << " -> " << c.to;
        EXPECT_EQ(v.Value(), c.expected) << c.from << " -> " << c.to;
        EXPECT_TRUE(v.IsConversionValid());
        EXPECT_EQ(v.ValueCurrency(), c.to);
        EXPECT_EQ(v.ConvertedCurrency(), c.from);
        EXPECT_EQ(v.ConvertedValue(), c.value);
        // A kept conversion gives the same amount.
        Currency kept(cy(c.value));
        // The qualified name is needed because the fixture bears the same name. This object holds
        // the pair of currencies for use on many amounts and must agree with DoConvert to the last
        // step.
        ASSERT_TRUE(qvx::CurrencyConversion(c.from, c.to).apply(kept));
        EXPECT_EQ(kept.Value(), c.expected) << c.from << " -> " << c.to;
    }

    qvx::CurrencyList list = qvx::currencyList();
    EXPECT_EQ(list.codes[1], "€");
    EXPECT_EQ(list.reference, 1);
}

TEST_F(CurrencyConversion, ConvertingBackIsExact)
{
    // 1,0001 DM is 0,5113 EUR, and 0,5113 EUR recomputed is 1,0000 DM
    Currency v(cy(10001));
    // 10001 / 1,95583 = 5113,4, rounded to 5113. Computed back, 5113 x 1,95583 = 10000,2 would
    // lose a step, so Convert returns the kept counterpart when asked for the reverse direction.
    ASSERT_TRUE(v.Convert(0, 1));
    EXPECT_EQ(v.Value(), 5113);
    ASSERT_TRUE(v.Convert(1, 0));  // swapped back, not recomputed
    EXPECT_EQ(v.Value(), 10001);
    EXPECT_EQ(v.ValueCurrency(), 0);
    EXPECT_EQ(v.ConvertedValue(), 5113);
    ASSERT_TRUE(v.Convert(0, 1));
    EXPECT_EQ(v.Value(), 5113);

    // once the amount changed, the kept conversion no longer holds
    v += Currency(cy(0));
    // Adding even zero discards the counterpart, so this call has to compute and gives 10000 where
    // the swap gave 10001.
    ASSERT_TRUE(v.Convert(1, 0));
    EXPECT_EQ(v.Value(), 10000);

    Currency same(5);
    // Equal currencies succeed without any computation and keep no conversion.
    EXPECT_TRUE(same.Convert(2, 2));
    EXPECT_EQ(same.Value(), 50000);
    EXPECT_FALSE(same.IsConversionValid());
}

TEST_F(CurrencyConversion, UnknownCurrencyOrBadRateFails)
{
    Currency v(100);
    // Index 3 is the first one past the list of three. Amount and conversion state must survive
    // all three failures.
    EXPECT_FALSE(v.DoConvert(0, 3));
    EXPECT_FALSE(v.DoConvert(-1, 1));
    EXPECT_FALSE(v.DoConvert(1, 20));
    EXPECT_EQ(v.Value(), 1000000);
    EXPECT_FALSE(v.IsConversionValid());

    // A zero rate must fail in both directions, as divisor from 0 to 1 and also as factor from 1
    // to 0, where it would turn every amount into nothing.
    const double zeroRate[] = {0.0, 1.0};
    ASSERT_TRUE(Currency::SetCurrencies(2, zeroRate, nullptr, 1, 0));
    EXPECT_FALSE(v.DoConvert(0, 1));
    EXPECT_FALSE(v.DoConvert(1, 0));
    EXPECT_EQ(v.Value(), 1000000);

    // Half the maximum times 100000 leaves the range. DoConvert and apply both have to refuse it
    // and keep the amount.
    Currency big(cy(kMax / 2));
    const double highRate[] = {100000.0, 1.0};
    ASSERT_TRUE(Currency::SetCurrencies(2, highRate, nullptr, 1, 0));
    EXPECT_FALSE(big.DoConvert(1, 0));  // overflow
    EXPECT_FALSE(qvx::CurrencyConversion(1, 0).apply(big));
    EXPECT_EQ(big.Value(), kMax / 2);
    EXPECT_FALSE(qvx::CurrencyConversion(0, 3).apply(big));  // no rate
    EXPECT_EQ(big.Value(), kMax / 2);
}

TEST_F(CurrencyConversion, SetCurrenciesRefusesABadList)
{
    // Each call breaks one rule: too many entries, a negative count, no rates, a reference index
    // just past the end. The array really has 21 elements, so the first call fails for its count
    // alone.
    const double rates[21] = {};
    EXPECT_FALSE(Currency::SetCurrencies(21, rates, nullptr, 0, 1));
    EXPECT_FALSE(Currency::SetCurrencies(-1, rates, nullptr, 0, 1));
    EXPECT_FALSE(Currency::SetCurrencies(2, nullptr, nullptr, 0, 1));
    EXPECT_FALSE(Currency::SetCurrencies(2, rates, nullptr, 2, 1));
    EXPECT_EQ(qvx::currencyList().rates.size(), 3u);  // the previous list stays

    // The refused calls must leave the list working, not just its size: 100 DM still convert at
    // the fixture's rate.
    Currency v(100);
    EXPECT_TRUE(v.DoConvert(0, 1));
    EXPECT_EQ(v.Value(), 511292);
}

// A source with a rate that depends on the date, as a rate history would give.
class DatedRates : public qvx::CurrencyRateSource {
public:
    // The reference is index 0 here, unlike the fixture's list, so a mix of the two would show in
    // the results. Only index 1 has a rate. Index 0 reports none, yet converting from 0 to 1 must
    // succeed, so the reference needs no rate of its own.
    int referenceIndex() const override { return 0; }
    bool rate(int index, const tagKDATE* date, double& out) const override
    {
        if (index != 1) return false;
        // A null date means no date was given and takes the newer rate.
        out = (date != nullptr && date->year < 2020) ? 1.5 : 1.1;
        return true;
    }
};

TEST_F(CurrencyConversion, RateSourceGivesRatesAtADate)
{
    // From here on the source replaces the fixture's list: 100 x 1,5 = 150 for the old date, 100 x
    // 1,1 = 110 for the recent one and without a date.
    qvx::setCurrencyRateSource(std::make_shared<DatedRates>());
    const tagKDATE old = {1, 6, 2015}, recent = {1, 6, 2023};
    Currency a(100), b(100), c(100);
    ASSERT_TRUE(a.DoConvert(0, 1, &old));
    ASSERT_TRUE(b.DoConvert(0, 1, &recent));
    ASSERT_TRUE(c.DoConvert(0, 1));
    EXPECT_EQ(a.Value(), 1500000);
    EXPECT_EQ(b.Value(), 1100000);
    EXPECT_EQ(c.Value(), 1100000);
    // The list knows index 2, but the source does not, and there is no falling back from one to
    // the other.
    EXPECT_FALSE(c.DoConvert(1, 2));

    qvx::setCurrencyRateSource(nullptr);  // back to the list
    Currency d(100);
    // Rates of the list do not depend on the date, so passing the old one changes nothing.
    ASSERT_TRUE(d.DoConvert(0, 1, &old));
    EXPECT_EQ(d.Value(), 511292);
}

}  // namespace
