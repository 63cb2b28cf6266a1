// The document calculation over plain values: surcharges, subtotal blocks,
// final discounts, buckets, final-invoice deductions and posting amounts
// with their rounding rests. Every figure below is worked out by hand in
// the comment beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtAbf/surcharges.h"
#include "KtAbf2/doc_calculation.h"

namespace doccalc_test {

using ktabf2::CalcDocument;
using ktabf2::CalcPosition;
using ktabf2::CalcSettings;
using ktabf2::DocCalculation;
using ktabf2::FinishNote;
using ktabf2::PostingInput;

Currency C(const char* text)
{
    tagCY v;
    EXPECT_TRUE(atocurr(text, &v, 1)) << text;
    return Currency(v);
}

std::string S(const Currency& c) { return c.ToStr(4, 0); }

constexpr LONG kDoc = 1;

// An article position of document 1 (its own order), one piece.
CalcPosition Article(LONG n, const char* amount, LONG key, const char* rate, bool discountable = true)
{
    CalcPosition p;
    p.number = n;
    p.docId = p.orderId = kDoc;
    p.type = 0;
    p.posNr = std::to_string(n);
    p.total = p.totalNet = C(amount);
    p.quantity = Currency(1);
    p.taxKey = key;
    p.taxRate = C(rate);
    p.options = discountable ? 2 : 0;
    return p;
}

// A surcharge row of percent over the range (empty: every position).
CalcPosition Surcharge(LONG n, const char* percent, const char* stored, std::string from = {}, std::string to = {})
{
    CalcPosition p = Article(n, stored, 1, "19", false);
    p.type = 6;
    p.quantity = C(percent);
    p.range = ktabf::EncodeRange(from, to);
    return p;
}

CalcPosition Hidden(CalcPosition surcharge)
{
    surcharge.flags = 1;
    return surcharge;
}

CalcPosition Subtotal(LONG n, const char* percent, const char* target = "0")
{
    CalcPosition p;
    p.number = n;
    p.docId = p.orderId = kDoc;
    p.type = 2;
    p.quantity = C(percent);
    p.target = C(target);
    return p;
}

// A down-payment request of one bucket at 19 % that received the amount.
CalcDocument DownPaymentRequest(LONG key, const char* received)
{
    CalcDocument d;
    d.kind = 12;
    d.keys.fill(-1);
    d.keys[0] = key;
    d.rates[0] = C("19");
    d.received = C(received);
    return d;
}

CalcSettings Cents()
{
    CalcSettings s;
    s.rounding.country = 49;
    return s;
}

struct Calculated {
    CalcDocument document;
    std::vector<CalcPosition> positions;
    FinishNote note = FinishNote::None;
    bool calculated = false;
};

// The whole protocol as a storing caller drives it: three passes, the
// finish, posting amounts from the last position down, the rests.
Calculated Calculate(CalcDocument document, std::vector<CalcPosition> positions, const CalcSettings& settings = Cents())
{
    Calculated run{document, std::move(positions)};
    DocCalculation state(run.document, settings);
    for (int pass = 1; pass <= 3; ++pass) {
        for (CalcPosition& p : run.positions)
            if (!state.NextPosition(p)) return run;
        if (pass < 3) {
            EXPECT_TRUE(state.NextPass());
        }
    }
    run.note = state.Finish(run.document);
    for (auto p = run.positions.rbegin(); p != run.positions.rend(); ++p) state.SetBuchBetrag(*p, PostingInput{});
    LONG number = 0;
    Currency net, tax;
    while (state.RundungsRest(&number, &net, &tax)) {
        CalcPosition& p = run.positions[size_t(number - 1)];
        p.postNet += net;
        p.grossProfit += net;
        p.postTax += tax;
    }
    run.calculated = true;
    return run;
}

// The posting amounts of the positions add up to each bucket exactly.
void ExpectPostingsMatchBuckets(const Calculated& run, const std::string& name)
{
    for (int b = 0; b < ktabf::kTaxBuckets && run.document.keys[b] != -1; ++b) {
        Currency net, tax;
        for (const CalcPosition& p : run.positions)
            if (p.taxKey == run.document.keys[b] && p.type != 9) {
                net += p.postNet;
                tax += p.postTax;
            }
        EXPECT_EQ(S(net), S(run.document.nets[b])) << name << " bucket " << run.document.keys[b];
        EXPECT_EQ(S(tax), S(run.document.taxes[b])) << name << " bucket " << run.document.keys[b];
    }
}

struct Posted {
    LONG number;
    const char* total;  // ABFPosGPreis after the calculation
    const char* net;    // ABFPosBuchNetto
    const char* tax;    // ABFPosBuchSteuer
};

struct Case {
    const char* name;
    bool inclusive;
    const char* target;   // ABFDocSummeVorgabe
    const char* percent;  // ABFDocRabattSatz
    std::vector<CalcPosition> positions;
    FinishNote note;
    const char* net;
    const char* tax;
    const char* discount;        // ABFDocRabatt
    const char* percentAfter;    // ABFDocRabattSatz after the finish
    std::vector<Posted> posted;  // the positions worth checking
};

TEST(DocCalculation, SumsSurchargesDiscountsAndPostings)
{
    const Case cases[] = {
        // Base 150, 10 % = 15.00; the stored 15.40 lies within 1.00 and
        // stays. Net 165.40, tax 19 % 31.426 -> 31.43.
        {"surcharge within 1.00 keeps its amount",
         false,
         "0",
         "0",
         {Article(1, "100", 1, "19"), Article(2, "50", 1, "19"), Surcharge(3, "10", "15.40")},
         FinishNote::None,
         "165.40",
         "31.43",
         "0",
         "0",
         {{3, "15.40", "15.40", "2.93"}, {2, "50", "50", "9.50"}, {1, "100", "100", "19"}}},
        // Exactly 1.00 apart still keeps; 1.50 apart takes the new 15.00.
        {"surcharge 1.00 off keeps it",
         false,
         "0",
         "0",
         {Article(1, "100", 1, "19"), Article(2, "50", 1, "19"), Surcharge(3, "10", "16")},
         FinishNote::None,
         "166",
         "31.54",
         "0",
         "0",
         {{3, "16", "16", "3.04"}}},
        {"surcharge 1.50 off is recalculated",
         false,
         "0",
         "0",
         {Article(1, "100", 1, "19"), Article(2, "50", 1, "19"), Surcharge(3, "10", "16.50")},
         FinishNote::None,
         "165",
         "31.35",
         "0",
         "0",
         {{3, "15", "15", "2.85"}}},
        // The surcharge stands before the positions it covers; its range
        // takes positions 2 to 3 only: base 80, 5 % = 4.00.
        {"surcharge ahead of its range",
         false,
         "0",
         "0",
         {Surcharge(1, "5", "0", "2", "3"), Article(2, "30", 1, "19"), Article(3, "50", 1, "19"),
          Article(4, "1000", 1, "19")},
         FinishNote::None,
         "1084",
         "205.96",
         "0",
         "0",
         {{1, "4", "4", "0.76"}}},
        // Block 150 = 100 discountable + 50 fixed; target 130: the
        // discountable part becomes 80, a discount of 20 = 20 %. The
        // positions of the block post 80 and 50.
        {"subtotal target",
         false,
         "0",
         "0",
         {Article(1, "100", 1, "19"), Article(2, "50", 1, "19", false), Subtotal(3, "0", "130")},
         FinishNote::None,
         "130",
         "24.70",
         "0",
         "0",
         {{3, "-20", "0", "0"}, {2, "50", "50", "9.50"}, {1, "100", "80", "15.20"}}},
        // Target 250 of 200 discountable + 100 fixed: 25 % off 200 = 50.
        {"final discount by target",
         false,
         "250",
         "0",
         {Article(1, "200", 1, "19"), Article(2, "100", 1, "19", false)},
         FinishNote::None,
         "250",
         "47.50",
         "-50",
         "25",
         {{1, "200", "150", "28.50"}, {2, "100", "100", "19"}}},
        {"target below the fixed part is reset",
         false,
         "80",
         "0",
         {Article(1, "200", 1, "19"), Article(2, "100", 1, "19", false)},
         FinishNote::TargetBelowFixed,
         "300",
         "57",
         "0",
         "0",
         {}},
        {"target without discountable positions is reset",
         false,
         "350",
         "0",
         {Article(1, "300", 1, "19", false)},
         FinishNote::TargetWithoutDiscount,
         "300",
         "57",
         "0",
         "0",
         {}},
        // Inclusive: key 1 holds 119 + the surcharge 22.60 (10 % of 226)
        // = 141.60 gross, tax 141.60 x 19/119 = 22.6084 -> 22.61, net
        // 118.99; key 2 holds 107 gross = 100 + 7. The surcharge posts
        // 22.60 less 3.61 contained tax.
        {"inclusive buckets",
         true,
         "0",
         "0",
         {Article(1, "119", 1, "19"), Article(2, "107", 2, "7"), Surcharge(3, "10", "0")},
         FinishNote::None,
         "218.99",
         "29.61",
         "0",
         "0",
         {{3, "22.60", "18.99", "3.61"}, {2, "107", "100", "7"}, {1, "119", "100", "19"}}},
        // 10 % off 7.77 = 0.78, net 6.99; the positions post 3.00, 3.00,
        // 1.00 = 7.00. The rest -0.01 goes to the largest net, and of the
        // two equal ones to the higher number.
        {"net rest on the highest of the largest",
         false,
         "0",
         "10",
         {Article(1, "3.33", 1, "19"), Article(2, "3.33", 1, "19"), Article(3, "1.11", 1, "19")},
         FinishNote::None,
         "6.99",
         "1.33",
         "-0.78",
         "10",
         {{1, "3.33", "3", "0.57"}, {2, "3.33", "2.99", "0.57"}, {3, "1.11", "1", "0.19"}}},
        // 3 x 1.05 at 7 %: 0.2205 -> 0.22, each position 0.0735 -> 0.07.
        {"tax rest on the highest position",
         false,
         "0",
         "0",
         {Article(1, "1.05", 2, "7"), Article(2, "1.05", 2, "7"), Article(3, "1.05", 2, "7")},
         FinishNote::None,
         "3.15",
         "0.22",
         "0",
         "0",
         {{1, "1.05", "1.05", "0.07"}, {3, "1.05", "1.05", "0.08"}}},
        // A hidden surcharge lives in the unit prices: it is neither priced
        // nor summed, and posts nothing of its stored 10.
        {"hidden surcharge",
         false,
         "0",
         "0",
         {Article(1, "100", 1, "19"), Hidden(Surcharge(2, "10", "10"))},
         FinishNote::None,
         "100",
         "19",
         "0",
         "0",
         {{2, "10", "0", "0"}, {1, "100", "100", "19"}}},
    };
    for (const Case& c : cases) {
        CalcDocument d;
        d.inclusive = c.inclusive;
        d.target = C(c.target);
        d.discountPercent = C(c.percent);
        const Calculated run = Calculate(d, c.positions);
        ASSERT_TRUE(run.calculated) << c.name;
        EXPECT_EQ(run.note, c.note) << c.name;
        EXPECT_EQ(S(run.document.net), S(C(c.net))) << c.name;
        EXPECT_EQ(S(run.document.tax), S(C(c.tax))) << c.name;
        EXPECT_EQ(S(run.document.endAmount), S(C(c.net) + C(c.tax))) << c.name;
        EXPECT_EQ(S(run.document.discount), S(C(c.discount))) << c.name;
        EXPECT_EQ(S(run.document.discountPercent), S(C(c.percentAfter))) << c.name;
        for (const Posted& p : c.posted) {
            const CalcPosition& got = run.positions[size_t(p.number - 1)];
            EXPECT_EQ(S(got.total), S(C(p.total))) << c.name << " position " << p.number;
            EXPECT_EQ(S(got.postNet), S(C(p.net))) << c.name << " position " << p.number;
            EXPECT_EQ(S(got.postTax), S(C(p.tax))) << c.name << " position " << p.number;
        }
        ExpectPostingsMatchBuckets(run, c.name);
    }
}

// What the final discount does when it cannot apply, by kind and end amount.
TEST(DocCalculation, FinalDiscountThatCannotApply)
{
    struct NoteCase {
        const char* name;
        LONG kind;
        const char* target;
        const char* percent;
        const char* endAmount;  // ABFDocSumme before the finish
        bool discountable;
        FinishNote note;
        const char* targetAfter;
        const char* percentAfter;
    } cases[] = {
        {"percent, nothing discountable, amount shown", 1, "0", "10", "119", false, FinishNote::PercentWithoutDiscount,
         "0", "0"},
        {"percent, nothing discountable, new document", 1, "0", "10", "0", false, FinishNote::None, "0", "10"},
        {"percent, nothing discountable, down-payment request", 12, "0", "10", "119", false, FinishNote::None, "0",
         "10"},
        // 100 fixed + 100 discountable: 150 lies above the fixed part.
        {"target below the fixed part of a down-payment request", 12, "50", "0", "0", true, FinishNote::None, "50",
         "0"},
        {"target below the fixed part of an order", 1, "50", "0", "0", true, FinishNote::TargetBelowFixed, "0", "0"},
    };
    for (const NoteCase& c : cases) {
        CalcDocument d;
        d.kind = c.kind;
        d.target = C(c.target);
        d.discountPercent = C(c.percent);
        d.endAmount = C(c.endAmount);
        std::vector<CalcPosition> positions{Article(1, "100", 1, "19", false)};
        if (c.discountable) positions.push_back(Article(2, "100", 1, "19"));
        const Calculated run = Calculate(d, positions);
        EXPECT_EQ(run.note, c.note) << c.name;
        EXPECT_EQ(S(run.document.target), S(C(c.targetAfter))) << c.name;
        EXPECT_EQ(S(run.document.discountPercent), S(C(c.percentAfter))) << c.name;
        EXPECT_EQ(S(run.document.discount), "0,0000") << c.name;
        ExpectPostingsMatchBuckets(run, c.name);
    }
}

// A final invoice of 1000 (19 %) and 500 (7 %) deducts an earlier invoice
// of 400 + 76 on key 1 and 99 + 18.81 on key 5, which it does not have,
// and a down payment of 238 received on key 1: 200 net + 38 tax.
TEST(DocCalculation, FinalInvoiceDeductions)
{
    CalcDocument d;
    d.kind = 10;
    std::vector<CalcPosition> rows{Article(1, "1000", 1, "19", false), Article(2, "500", 2, "7", false),
                                   Article(3, "0", 1, "19"), Article(4, "0", 1, "19")};
    rows[2].type = rows[3].type = 9;
    DocCalculation state(d, Cents());
    for (int pass = 1; pass <= 3; ++pass) {
        for (CalcPosition& p : rows)
            if (pass < 3 || p.type != 9) {
                ASSERT_TRUE(state.NextPosition(p));
            }
        if (pass < 3) state.NextPass();
    }
    EXPECT_EQ(state.Finish(d), FinishNote::None);
    EXPECT_EQ(S(d.endAmount), S(C("1725")));  // 1190 + 535

    CalcDocument invoice;
    invoice.kind = 3;
    invoice.keys.fill(-1);
    invoice.keys[0] = 1;
    invoice.keys[1] = 5;
    invoice.nets[0] = C("400");
    invoice.taxes[0] = C("76");
    invoice.nets[1] = C("99");
    invoice.taxes[1] = C("18.81");
    EXPECT_TRUE(state.NextRechnung(rows[2], invoice));
    CalcDocument request = DownPaymentRequest(1, "238");
    EXPECT_TRUE(state.NextRechnung(rows[3], request));
    EXPECT_EQ(S(rows[3].postNet), S(C("200")));
    EXPECT_EQ(S(rows[3].postTax), S(C("38")));
    CalcDocument nothingReceived = request;
    nothingReceived.received = Currency();
    CalcPosition untouched = rows[3];
    untouched.postNet = untouched.postTax = Currency();
    EXPECT_TRUE(state.NextRechnung(untouched, nothingReceived));
    EXPECT_EQ(S(untouched.postNet), "0,0000");

    EXPECT_EQ(state.Finish(d), FinishNote::None);
    // Buckets after the invoice: key 1 600 + 114, key 2 500 + 35; the end
    // amounts also less the down payment: net 400 + 500, tax 76 + 35.
    EXPECT_EQ(S(d.nets[0]), S(C("600")));
    EXPECT_EQ(S(d.taxes[0]), S(C("114")));
    EXPECT_EQ(S(d.nets[1]), S(C("500")));
    EXPECT_EQ(S(d.taxes[1]), S(C("35")));
    EXPECT_EQ(d.keys[2], -1);
    EXPECT_EQ(S(d.postingGross), S(C("1249")));
    EXPECT_EQ(S(d.net), S(C("900")));
    EXPECT_EQ(S(d.tax), S(C("111")));
    EXPECT_EQ(S(d.endAmount), S(C("1011")));

    for (auto p = rows.rbegin(); p != rows.rend(); ++p) state.SetBuchBetrag(*p, PostingInput{});
    EXPECT_EQ(S(rows[3].postNet), S(C("200")));  // the deduction keeps its amounts
    // The earlier invoice's 400 + 76 come off position 1, the largest of key 1.
    LONG number = 0;
    Currency net, tax;
    ASSERT_TRUE(state.RundungsRest(&number, &net, &tax));
    EXPECT_EQ(number, 1);
    EXPECT_EQ(S(net), S(C("-400")));
    EXPECT_EQ(S(tax), S(C("-76")));
    EXPECT_FALSE(state.RundungsRest(&number, &net, &tax));
}

// Ten tax keys fill the buckets; an eleventh fails the pass or the deduction
// and leaves every bucket as it was.
TEST(DocCalculation, EleventhTaxKeyIsRefused)
{
    CalcDocument d;
    d.kind = 10;
    std::vector<CalcPosition> rows;
    for (LONG key = 0; key <= 10; ++key) rows.push_back(Article(key + 1, "10", key, "19"));
    DocCalculation state(d, Cents());
    state.NextPass();
    state.NextPass();
    for (size_t i = 0; i < 10; ++i) ASSERT_TRUE(state.NextPosition(rows[i]));
    EXPECT_FALSE(state.NextPosition(rows[10]));
    EXPECT_EQ(state.keys()[9], 9);
    EXPECT_EQ(S(state.documentSums()[9]), S(C("10")));

    state.Finish(d);
    CalcDocument request = DownPaymentRequest(42, "119");
    CalcPosition row = Article(12, "0", 42, "19");
    row.type = 9;
    EXPECT_FALSE(state.NextRechnung(row, request));
    EXPECT_EQ(S(row.postNet), "0,0000");
    for (const Currency& net : state.blockSums()) EXPECT_EQ(S(net), "0,0000");
    request.keys[0] = 3;
    EXPECT_TRUE(state.NextRechnung(row, request));
    EXPECT_EQ(S(row.postNet), S(C("100")));
}

// A collective invoice (document 9) keeps subtotal blocks and surcharges
// within the order each position comes from.
TEST(DocCalculation, CollectiveInvoiceBlocksStayWithinTheirOrder)
{
    std::vector<CalcPosition> rows{Article(1, "100", 1, "19"), Article(2, "50", 1, "19"), Subtotal(3, "10"),
                                   Surcharge(4, "10", "0")};
    for (CalcPosition& p : rows) p.docId = 9;
    rows[0].orderId = 1;
    rows[1].orderId = rows[2].orderId = 2;
    rows[3].orderId = 1;
    const Calculated run = Calculate(CalcDocument{}, rows);
    ASSERT_TRUE(run.calculated);
    // The block of order 2 holds 50 alone: 10 % = 5. The surcharge of
    // order 1 takes 10 % of 100. 100 + 45 + 10 = 155, tax 29.45.
    EXPECT_EQ(S(run.positions[2].flatPrices[0]), S(C("50")));
    EXPECT_EQ(S(run.positions[2].total), S(C("-5")));
    EXPECT_EQ(S(run.positions[3].total), S(C("10")));
    EXPECT_EQ(S(run.document.net), S(C("155")));
    EXPECT_EQ(S(run.document.tax), S(C("29.45")));
    ExpectPostingsMatchBuckets(run, "collective invoice");
}

// The posting amounts of one article position: purchase cost by waste,
// metal difference and price unit, commission, and in a final invoice the
// quantity not yet invoiced.
TEST(DocCalculation, PostingAmountsOfAnArticle)
{
    struct PostCase {
        const char* name;
        LONG kind;
        LONG flags;
        const char* purchase;
        const char* waste;
        const char* metalBaseQuantity;
        const char* invoiced;
        const char* priceUnit;
        const char* net;
        const char* grossProfit;
        bool commission;
        const char* commissionAmount;
    } cases[] = {
        // 20 + 10 % = 22, metal 1 (500 - 400) x 2 / 100 = 2.00, metal 2
        // without a document rate adds nothing: 24 x 3 = 72 of 90. 5 % of 90.
        {"waste, metal and commission", 1, 4 | 32, "20", "10", "0", "0", "1", "90", "18", true, "4.50"},
        // Metal 2.00 per 4 base units: 0.50; 20.50 x 3 = 61.50.
        {"metal base quantity", 1, 4, "20", "0", "4", "0", "1", "90", "28.50", false, "0"},
        // 2200 per 100 + 2 metal per piece: 2202 x 3 / 100 = 66.06.
        {"price unit of 100", 1, 4 | 16, "2200", "0", "0", "0", "100", "90", "23.94", true, "4.50"},
        // 3 ordered, 1 invoiced before: 90 x 2 / 3 = 60; 24 x 2 = 48.
        {"final invoice charges what is left", 10, 4 | 32, "20", "10", "0", "1", "1", "60", "12", true, "3"},
    };
    for (const PostCase& c : cases) {
        CalcDocument d;
        d.kind = c.kind;
        d.flags = c.flags;
        d.metalRates = {Currency(500), Currency(), Currency(), Currency()};
        CalcSettings settings = Cents();
        settings.metalBase = {Currency(100), Currency(), Currency(), Currency()};
        CalcPosition p = Article(1, "90", 1, "19");
        p.quantity = Currency(3);
        p.purchasePrice = C(c.purchase);
        p.waste = C(c.waste);
        p.metalWeight = {Currency(2), Currency(5), Currency(), Currency()};
        p.metalNotation = {Currency(400), Currency(300), Currency(), Currency()};
        p.metalBaseQuantity[0] = C(c.metalBaseQuantity);
        p.invoiced = C(c.invoiced);
        DocCalculation state(d, settings);
        state.NextPass();
        state.NextPass();
        ASSERT_TRUE(state.NextPosition(p));
        state.Finish(d);
        state.SetBuchBetrag(p, PostingInput{C(c.priceUnit), true, Currency(5)});
        EXPECT_EQ(S(p.postNet), S(C(c.net))) << c.name;
        EXPECT_EQ(S(p.postTax), S(C(c.net).GetPercent(Currency(19), 1))) << c.name;
        EXPECT_EQ(S(p.grossProfit), S(C(c.grossProfit))) << c.name;
        EXPECT_EQ(p.hasCommission, c.commission) << c.name;
        EXPECT_EQ(S(p.commission), S(C(c.commissionAmount))) << c.name;
    }
}

TEST(DocCalculation, PassesEndAfterTheThird)
{
    DocCalculation state(CalcDocument{}, Cents());
    CalcPosition p = Article(1, "10", 1, "19");
    EXPECT_TRUE(state.NextPass());
    EXPECT_TRUE(state.NextPass());
    EXPECT_TRUE(state.NextPosition(p));
    EXPECT_FALSE(state.NextPass());
    EXPECT_EQ(state.pass(), 4);
    EXPECT_FALSE(state.NextPosition(p));
}

}  // namespace doccalc_test
