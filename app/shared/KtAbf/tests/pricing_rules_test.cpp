// The rules of money in order processing that need no database: rounding,
// tax buckets, discount tiers, surcharge ranges and rates, base prices.
#include <gtest/gtest.h>

#include <string>

#include "KtAbf/article_record.h"
#include "KtAbf/discount_tiers.h"
#include "KtAbf/price_groups.h"
#include "KtAbf/quantities.h"
#include "KtAbf/rounding.h"
#include "KtAbf/surcharges.h"
#include "KtAbf/tax_buckets.h"

namespace {

using ktabf::OrderRounding;

// Amounts with up to four decimals: C("12.34").
Currency C(const char* text)
{
    // Declared without a value because atocurr fills it through the pointer. EXPECT_TRUE is used
    // since the ASSERT macros cannot stand in a function that returns a value, so a bad text is
    // reported but the test runs on.
    tagCY v;
    EXPECT_TRUE(atocurr(text, &v, 1)) << text;
    return Currency(v);
}

// Four decimals make differences below one cent visible. Expected texts pass through C and S as
// well, so "50" and "50.0000" compare equal whatever the output format is.
std::string S(const Currency& c) { return c.ToStr(4, 0); }

TEST(OrderRounding, AmountsAndUnitPrices)
{
    // Amounts up to 50 round to steps of 0.05 and amounts up to 100 to whole units. Anything above
    // both limits is left as it is.
    OrderRounding tiers;
    tiers.tierLimit1 = C("50");
    tiers.tierStep1 = C("0.05");
    tiers.tierLimit2 = C("100");
    tiers.tierStep2 = C("1");
    struct Case {
        const char* amount;
        bool unitPrice;
        LONG choice;
        const char* expected;
    } cases[] = {
        {"12.34", true, 0, "12.35"},      // 246.8 steps of 0.05 -> 247
        {"50", true, 0, "50"},            // the limit belongs to tier 1
        {"50.0001", true, 0, "50"},       // tier 2: whole units
        {"150.3", true, 0, "150.3"},      // above tier 2: step 0 skips
        {"12.34", false, 0, "12.34"},     // tiers only for unit prices
        {"0", true, 0, "0"},              //
        {"10.02", false, 2, "10"},        // "0,05"
        {"10.03", false, 2, "10.05"},     //
        {"10.12", false, 4, "10"},        // "0,25": quarters
        {"10.13", false, 4, "10.25"},     //
        {"3", false, 7, "4"},             // "2,00": halves away from zero
        {"12.3456", false, 9, "12.35"},   // unknown choice: cents
    };
    for (const Case& c : cases) {
        // RoundAmount is handed a fresh copy for each case, so one case's choice cannot carry over
        // into the next.
        OrderRounding rules = tiers;
        rules.sumChoice = c.choice;
        Currency value = C(c.amount);
        ktabf::RoundAmount(rules, value, c.unitPrice);
        EXPECT_EQ(S(value), S(C(c.expected))) << c.amount << " unit price " << c.unitPrice << " choice " << c.choice;
    }
}

// The same choice means different things per country: 12.34 stays as it is for 41 with choice 1
// but goes to 12.35 with choice 2, 43 with choice 3 cuts to 12.3, and 39 keeps all four decimals.
TEST(OrderRounding, TaxByCountry)
{
    struct Case {
        LONG country, choice;
        const char* tax;
        const char* expected;
    } cases[] = {
        {49, 8, "12.345", "12.35"}, {43, 2, "12.34", "12.34"}, {43, 3, "12.34", "12.3"},
        {41, 1, "12.34", "12.34"}, {41, 2, "12.34", "12.35"}, {39, 3, "12.3456", "12.3456"},
    };
    for (const Case& c : cases) {
        OrderRounding rules;
        rules.country = c.country;
        rules.sumChoice = c.choice;
        Currency tax = C(c.tax);
        ktabf::RoundTax(rules, tax);
        EXPECT_EQ(S(tax), S(C(c.expected))) << "country " << c.country << " choice " << c.choice;
    }
}

// Four parallel arrays of ten slots form the buckets: the same index holds the key, both sums and
// the rate of one bucket.
struct Buckets {
    LONG keys[10];
    Currency sums[10], second[10], rates[10];
    Buckets()
    {
        // A free slot is marked by -1. Zero cannot serve for that, because key 0 is booked as a
        // real bucket further down.
        for (LONG& k : keys) k = -1;
    }
};

TEST(TaxBuckets, BookingAndSorting)
{
    Buckets b;
    EXPECT_EQ(AddSteuerTopf(b.sums, b.second, b.rates, b.keys, 7, C("19"), C("100")), 1);
    EXPECT_EQ(AddSteuerTopf(b.sums, b.second, b.rates, b.keys, 1, C("7"), C("10")), 1);
    // Key 7 already has slot 0, so the 50 is added to its 100 in both sums, and the differing rate
    // of 16 opens no second bucket.
    EXPECT_EQ(AddSteuerTopf(b.sums, b.second, b.rates, b.keys, 7, C("16"), C("50")), 1);
    EXPECT_EQ(SubSteuerTopf(b.sums, b.second, b.keys, 3, C("5")), 1);
    EXPECT_EQ((std::vector<LONG>(b.keys, b.keys + 4)), (std::vector<LONG>{7, 1, 3, -1}));
    EXPECT_EQ(S(b.sums[0]), S(C("150")));
    EXPECT_EQ(S(b.second[0]), S(C("150")));
    EXPECT_EQ(S(b.rates[0]), S(C("19"))) << "the bucket keeps the rate it was created with";
    EXPECT_EQ(S(b.sums[2]), S(C("-5"))) << "a new key booked by subtraction starts negated";

    // Sorting goes by ascending key and moves the passed arrays along: key 7 travels from slot 0
    // to slot 2 with its 150. The free slots stay at the end although -1 is the smallest value.
    EXPECT_EQ(SortSteuerTopf(b.sums, nullptr, b.rates, b.keys), 1);
    EXPECT_EQ((std::vector<LONG>(b.keys, b.keys + 4)), (std::vector<LONG>{1, 3, 7, -1}));
    EXPECT_EQ(S(b.sums[2]), S(C("150")));
    EXPECT_EQ(S(b.rates[0]), S(C("7")));
    EXPECT_EQ(S(b.second[0]), S(C("150"))) << "a null array is skipped";

    Buckets full;
    // Keys 0 to 9 take all ten slots. After that a new key is refused with 0, while key 9 still
    // finds its bucket and grows from 1 to 2.
    for (LONG key = 0; key < 10; ++key) AddSteuerTopf(full.sums, nullptr, nullptr, full.keys, key, C("0"), C("1"));
    EXPECT_EQ(AddSteuerTopf(full.sums, nullptr, nullptr, full.keys, 10, C("0"), C("1")), 0);
    EXPECT_EQ(SubSteuerTopf(full.sums, nullptr, full.keys, 10, C("1")), 0);
    EXPECT_EQ(AddSteuerTopf(full.sums, nullptr, nullptr, full.keys, 9, C("0"), C("1")), 1);
    EXPECT_EQ(S(full.sums[9]), S(C("2")));
}

TEST(TaxBuckets, Adjustment)
{
    // The amount is taken off the buckets in proportion: 15 on 100 and 50 is a tenth of each. With
    // three equal buckets, 10 gives shares of 3.33, and the remaining 0.01 goes to the first one,
    // 10 - 3.34 = 6.66. When the buckets add up to 0 there is no ratio, so the first takes the
    // whole amount.
    struct Case {
        const char* name;
        std::vector<const char*> sums;
        std::vector<const char*> weights;  // empty: none
        const char* amount;
        LONG choice;  // -1: cent rounding without the company's rules
        std::vector<const char*> expected;
    } cases[] = {
        {"proportional", {"100", "50"}, {}, "15", -1, {"90", "45"}},
        {"rest to the first largest", {"10", "10", "10"}, {}, "10", -1, {"6.66", "6.67", "6.67"}},
        {"rounds to nothing", {"10", "20"}, {}, "0.004", -1, {"10", "20"}},
        {"small under 0,05 lands whole", {"10", "20"}, {}, "0.07", 2, {"10", "19.93"}},
        {"0,08 under 0,05 is spread", {"10", "20"}, {}, "0.08", 2, {"9.97", "19.95"}},
        {"credit note", {"-10", "-30"}, {}, "-4", -1, {"-9", "-27"}},
        {"weights", {"100", "100"}, {"100", "0"}, "10", -1, {"90", "100"}},
        {"zero weights are dropped", {"100", "50"}, {"0", "0"}, "15", -1, {"90", "45"}},
        {"buckets cancel out", {"10", "-10"}, {}, "1", -1, {"9", "-10"}},
    };
    for (const Case& c : cases) {
        Currency sums[10], weights[10];
        for (size_t i = 0; i < c.sums.size(); ++i) sums[i] = C(c.sums[i]);
        for (size_t i = 0; i < c.weights.size(); ++i) weights[i] = C(c.weights[i]);
        OrderRounding rules;
        rules.sumChoice = c.choice;
        // Without weights the sums themselves set the proportions. A choice of -1 only selects the
        // null rules here and is not seen by the function.
        ktabf::AdjustTaxBuckets(sums, c.weights.empty() ? nullptr : weights, C(c.amount),
                                c.choice < 0 ? nullptr : &rules);
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(S(sums[i]), S(C(c.expected[i]))) << c.name << ", slot " << i;
        // The std::string makes this a comparison of characters; two const char pointers would be
        // compared by address.
        if (c.name == std::string("zero weights are dropped")) {
            EXPECT_EQ(S(weights[0]), S(C("0"))) << "weights that are all zero stay untouched";
        }
    }
}

TEST(DiscountTiers, RateOfAQuantity)
{
    // Slots beyond the given lists stay at 0 for both threshold and rate, so each call also covers
    // a partly filled table.
    auto tier = [](std::vector<const char*> thresholds, std::vector<const char*> rates, const char* quantity) {
        Currency t[10], r[10];
        for (size_t i = 0; i < thresholds.size(); ++i) t[i] = C(thresholds[i]);
        for (size_t i = 0; i < rates.size(); ++i) r[i] = C(rates[i]);
        return S(ktabf::TierRate(t, r, C(quantity)));
    };
    // The highest threshold reached decides: 12 reaches 5 and 10 but not 20 and gets 5. A quantity
    // equal to a threshold has reached it.
    for (auto [quantity, rate] : {std::pair{"3", "0"}, {"5", "2"}, {"12", "5"}, {"20", "8"}, {"1000", "8"}, {"-1", "0"}})
        EXPECT_EQ(tier({"5", "10", "20"}, {"2", "5", "8"}, quantity), S(C(rate))) << quantity;
    // An empty slot (0 and 0) does not hide a real threshold of 0.
    EXPECT_EQ(tier({"0", "10"}, {"3", "5"}, "4"), S(C("3")));
    EXPECT_EQ(tier({"0", "10"}, {"3", "5"}, "10"), S(C("5")));
    EXPECT_EQ(tier({"10", "10"}, {"3", "4"}, "10"), S(C("4"))) << "among equal thresholds the last";
}

TEST(Surcharges, RangesAndRates)
{
    const std::string encoded = ktabf::EncodeRange("10", "20");
    EXPECT_EQ(encoded, "10ÿ20");
    char buffer[50];
    ZuschlagEncode(buffer, "", "B");
    EXPECT_EQ(std::string(buffer), "ÿB");
    std::string from, to;
    ktabf::DecodeRange(encoded, &from, &to);
    EXPECT_EQ(from + "|" + to, "10|20");
    // The split is at the first separator, so a further one stays part of the upper value.
    ktabf::DecodeRange("AÿBÿC", &from, &to);
    EXPECT_EQ(from + "|" + to, "A|BÿC");
    // Without a separator the whole text is the lower value, and the upper one is emptied even
    // though it still held a value from the call before.
    ktabf::DecodeRange("ABC", &from, &to);
    EXPECT_EQ(from + "|" + to, "ABC|");

    // Kind 0 compares the numbers between the dots, so 1.2 comes before 1.10, a part that is left
    // out counts as 0, and letters do not matter. Kind 1 compares text without regard to case, and
    // the unknown kind 7 treats different texts as equal.
    struct Case {
        const char *a, *b;
        LONG kind;
        int expected;
    } cases[] = {
        {"1.2", "1.10", 0, -1}, {"2.10", "2.9", 0, 1}, {"10", "9", 0, 1}, {"3", "3.0", 0, 0},
        {"Pos 5", "5", 0, 0},   {"", "0", 0, 0},       {"3", "3.1", 0, -1}, {"abc", "", 0, 0},
        {"abc", "ABC", 1, 0},   {"A-1", "a-2", 2, -1}, {"a", "b", 7, 0},
    };
    for (const Case& c : cases) {
        const int r = ZuschlagCompare(c.a, c.b, c.kind);
        // Only the sign of the result is compared, since the size of the number carries no
        // meaning.
        EXPECT_EQ((r > 0) - (r < 0), c.expected) << c.a << " / " << c.b << " kind " << c.kind;
    }

    EXPECT_EQ(S(ktabf::FactorFromPercent(C("15"))), S(C("1.15")));
    EXPECT_EQ(S(ktabf::FactorFromPercent(C("-100"))), S(C("0")));
    EXPECT_EQ(S(ktabf::PercentFromFactor(C("0.875"))), S(C("-12.5")));
    EXPECT_EQ(S(ktabf::PercentFromFactor(C("2"))), S(C("100")));
}

TEST(BasePrices, FactorAndTax)
{
    for (auto [amount, factor, expected] :
         {std::tuple{"12.34", "1.5", "18.51"}, {"12.34", "0", "0"}, {"0", "1.5", "0"}}) {
        // GetGrundPreis multiplies in place on the raw currency value, so each case needs its own
        // variable.
        tagCY value = C(amount).Cy();
        EXPECT_EQ(GetGrundPreis(&value, C(factor)), 1);
        EXPECT_EQ(S(Currency(value)), S(C(expected))) << amount << " x " << factor;
    }
    // The flag decides whether tax is added: 10 * 1 plus 19 % is 11.9, while the next line ignores
    // the 19 and gives 10 * 2 = 20.
    EXPECT_EQ(S(ktabf::BasePrice(C("10"), C("1"), true, C("19"))), S(C("11.9")));
    EXPECT_EQ(S(ktabf::BasePrice(C("10"), C("2"), false, C("19"))), S(C("20")));
}

TEST(QuantityMasks, Decimals)
{
    bool ok = false;
    EXPECT_EQ(ktabf::QuantityMask(2, &ok), "$FC$K[2]$W[-9999999;9999999]");
    EXPECT_TRUE(ok);
    // Values outside the accepted decimals still give a usable mask, with 0 decimals, and only the
    // flag tells the caller about it.
    for (int bad : {5, -1}) {
        EXPECT_EQ(ktabf::QuantityMask(bad, &ok), "$FC$K[0]$W[-9999999;9999999]");
        EXPECT_FALSE(ok);
    }
}

}  // namespace
