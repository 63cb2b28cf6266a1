// Open items inside a posting: AddOP creating and settling items, their
// movements, the ledger amounts of foreign-currency items, the discount
// split over tax keys and the failures, on the posting fixture company.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/open_items/open_items.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/tests/posting_support.h"
#include "fixture/company.h"

namespace ledger::test {
namespace {

namespace f = ids::KtFibu;
using ktfibu::CBuchungsAutomat;

// The engine with the per-posting state that AddOP keeps for EndBuchung.
class OpenItemEngine : public CBuchungsAutomat {
public:
    Currency discountPot(int key) const { return discountPots_[key]; }
    Currency discountTotal() const { return discountTotal_; }
    Currency exchangeDifferences() const { return exchangeDiffSum_; }
    char autoTaxKind() const { return autoTaxKind_; }
    char autoTaxSide() const { return autoTaxSide_; }
    tagKDATE taxDate() const { return taxDate_; }
};

// The arguments of AddOP that most calls leave at their defaults.
struct OpArgs {
    const Currency* skonto = nullptr;
    const int* tage = nullptr;
    const Currency* saetze = nullptr;
    const DWORD* inkassoFlags = nullptr;
    int inkassoIdx = 0;
    DWORD opFlags = 0;
    int zediert = 0;
    const tagKDATE* zessionsDatum = nullptr;
    const char* zessionar = nullptr;
    const int* zessionsArt = nullptr;
};

std::string DateText(const tagKDATE& d)
{
    return std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year);
}

class OpenItems : public PostingTest {
protected:
    void TearDown() override
    {
        engine_.Close(false);
        PostingTest::TearDown();
    }

    void open(DWORD flags = ktfibu::kBuchAutoSteuer) { ASSERT_TRUE(engine_.Open(window(), flags)); }

    // A posting of the customer in period 3 (voucher date given), in the
    // voucher currency (-1: the posting currency).
    void begin(int opArt, tagKDATE belegDatum, char stArt = 'U', char stSeite = 'H', int waehrung = -1,
               bool reversal = false)
    {
        ASSERT_TRUE(engine_.BeginBuchung(Period(3), opArt, kCustomer, "B-1", belegDatum, "Test", stArt, stSeite, 1,
                                         waehrung, reversal, 0, 0))
            << engine_.GetErrorText();
    }

    // The lines of a sales invoice: the customer's gross, the revenue's net
    // with its tax under key 1.
    void invoiceLines(const Currency& net, const Currency& tax)
    {
        ASSERT_TRUE(engine_.AddZeile(kCustomer, kRevenue, net + tax, Currency(), 0, Currency(), 1));
        ASSERT_TRUE(engine_.AddZeile(kRevenue, kCustomer, Currency(), net, kKeyOutput19, tax, 1));
    }

    // The lines of an incoming payment of the customer to the bank.
    void paymentLines(const Currency& amount)
    {
        ASSERT_TRUE(engine_.AddZeile(kCustomer, kBank, Currency(), amount, 0, Currency(), 1));
        ASSERT_TRUE(engine_.AddZeile(kBank, kCustomer, amount, Currency(), 0, Currency(), 1));
    }

    bool addOp(int anlegen, int ausgleich, const char* nummer, const Currency& betrag, const OpArgs& a = {})
    {
        return engine_.AddOP(anlegen, ausgleich, nummer, nullptr, betrag, a.skonto, 0, 0, a.tage, a.saetze, nullptr,
                             nullptr, a.inkassoIdx, a.inkassoFlags, nullptr, nullptr, a.opFlags, a.zediert,
                             a.zessionsDatum, a.zessionar, a.zessionsArt);
    }

    // A whole sales invoice with its item; the posting number.
    DWORD postInvoice(const char* nummer, const Currency& net, const Currency& tax, tagKDATE datum = Date(1, 3, kYear),
                      int waehrung = -1)
    {
        begin(kOpArtRA, datum, 'U', 'H', waehrung);
        invoiceLines(net, tax);
        EXPECT_TRUE(addOp(1, 0, nummer, net + tax)) << engine_.GetErrorText();
        const DWORD number = engine_.EndBuchung();
        EXPECT_NE(number, 0u) << engine_.GetErrorText();
        return number;
    }

    static constexpr LONG kOpArtRA = ktfibu::kOpArtRA;
    static constexpr LONG kOpArtZE = ktfibu::kOpArtZE;
    OpenItemEngine engine_;
};

// ------------------------------------------------------------- creating

TEST_F(OpenItems, InvoiceCreatesItemWithItsPotTermsAndFirstMovement)
{
    open();
    begin(kOpArtRA, Date(1, 3, kYear));
    invoiceLines(Amount(100), Amount(19));
    const int tage[3] = {10, 20, 30};
    const Currency saetze[2] = {Amount(3), Amount(2)};
    ASSERT_TRUE(addOp(1, 0, "RE-1", Amount(119), {.tage = tage, .saetze = saetze})) << engine_.GetErrorText();
    const DWORD number = engine_.EndBuchung();
    ASSERT_NE(number, 0u) << engine_.GetErrorText();

    const ItemState item = ReadItem(window(), kCustomer, "RE-1");
    ASSERT_TRUE(item.exists);
    EXPECT_EQ(Text(item.brutto), "119,00");
    EXPECT_EQ(Text(item.rest), "119,00");
    EXPECT_EQ(Text(item.waehrungBrutto), "119,00");
    EXPECT_EQ(Text(item.waehrungRest), "119,00");
    EXPECT_EQ(Text(item.bruttoSumme), "119,00");
    EXPECT_EQ(item.ausgleich, 0);
    EXPECT_EQ(item.anzNeben, 1);
    EXPECT_EQ(item.waehrung, kLedgerCurrency);
    EXPECT_EQ(item.stArt, 'U');
    EXPECT_EQ(item.stSeite, 'H');
    EXPECT_EQ(DateText(item.rgDatum), "1.3.2001");
    EXPECT_EQ(DateText(item.faelligDatum), "31.3.2001");
    EXPECT_EQ(item.topfIdx[0], kKeyOutput19);
    EXPECT_EQ(Text(item.bruttoTopf[0]), "119,00");
    for (int slot = 1; slot < 10; ++slot) EXPECT_EQ(item.topfIdx[slot], -1) << slot;

    const std::vector<MovementState> moves = ReadMovements(window(), kCustomer, "RE-1");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].lfdNr, 1);
    EXPECT_EQ(moves[0].opArt, kOpArtRA);
    EXPECT_EQ(moves[0].buchungsNr, number);
    EXPECT_EQ(moves[0].period, Period(3));
    EXPECT_EQ(Text(moves[0].betrag), "119,00");
    EXPECT_EQ(Text(moves[0].opWaehrungBetrag), "119,00");
    EXPECT_EQ(Text(moves[0].waehrungBetrag), "119,00");

    // Terms and collection data: procedure 0 gives its flags, no assignment.
    qvx::RecordPtr head(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bOpoMain", 3));
    SetFieldValue(head.get(), f::OpMainKonto, kCustomer);
    SetFieldValue(head.get(), f::OpMainNummer, "RE-1");
    ASSERT_TRUE(dbFind(head.get(), f::OpMainMainIndex));
    EXPECT_EQ(qvx::LongField(head.get(), f::OpMainZKDSktTage1), 10);
    EXPECT_EQ(qvx::LongField(head.get(), f::OpMainZKDSktTage3), 30);
    EXPECT_EQ(Text(MoneyOf(head.get(), f::OpMainZKDSktSatz1)), "3,00");
    EXPECT_EQ(ValueOf<DWORD>(head.get(), f::OpMainInkassoFlags), 7u);
    EXPECT_EQ(qvx::LongField(head.get(), f::OpMainZediert), 0);
    EXPECT_EQ(qvx::TextField(head.get(), f::OpMainZessionPart), "");

    EXPECT_EQ(Text(ReadHeader(window(), number).opBetrag), "119,00");
}

// A down-payment invoice marks its item; the assignment is stored only
// with its mark, date, assignee and a mode together.
TEST_F(OpenItems, DownPaymentFlagAndAssignment)
{
    const tagKDATE datum = Date(5, 3, kYear);
    const int silent = 1, unknown = 7;
    struct Case {
        const char* nummer;
        const int* mode;
        const tagKDATE* date;
        LONG zediert, zession;
    } cases[] = {
        {"A-1", &silent, &datum, 1, 1},   // silent assignment stored
        {"A-2", &silent, nullptr, 0, 0},  // no date: nothing stored
        {"A-3", &unknown, &datum, 0, 0},  // unknown mode: none
        {"A-4", nullptr, &datum, 0, 0},   // the company's setting: none
    };
    open();
    for (const Case& c : cases) {
        begin(ktfibu::kOpArtRAA, Date(1, 3, kYear));
        invoiceLines(Amount(100), Amount(19));
        ASSERT_TRUE(addOp(1, 0, c.nummer, Amount(119),
                          {.zediert = 1, .zessionsDatum = c.date, .zessionar = "Bank AG", .zessionsArt = c.mode}))
            << c.nummer << ": " << engine_.GetErrorText();
        ASSERT_NE(engine_.EndBuchung(), 0u) << engine_.GetErrorText();
    }
    ASSERT_TRUE(engine_.Close(true));
    qvx::RecordPtr head(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bOpoMain", 3));
    for (const Case& c : cases) {
        SetFieldValue(head.get(), f::OpMainKonto, kCustomer);
        SetFieldValue(head.get(), f::OpMainNummer, c.nummer);
        ASSERT_TRUE(dbFind(head.get(), f::OpMainMainIndex)) << c.nummer;
        EXPECT_EQ(qvx::LongField(head.get(), f::OPMainFlags), ktfibu::kOpFlagAnzahlung) << c.nummer;
        EXPECT_EQ(qvx::LongField(head.get(), f::OpMainZediert), c.zediert) << c.nummer;
        EXPECT_EQ(qvx::LongField(head.get(), f::OpMainZession), c.zession) << c.nummer;
        EXPECT_EQ(qvx::TextField(head.get(), f::OpMainZessionPart), c.zediert ? "Bank AG" : "") << c.nummer;
    }
}

// The items of a reversal carry the posting's gross negated and the other
// tax side, every item of the posting the same.
TEST_F(OpenItems, ReversalItems)
{
    open();
    begin(kOpArtRA, Date(1, 3, kYear), 'U', 'H', -1, true);
    invoiceLines(Amount(100), Amount(19));
    ASSERT_TRUE(addOp(1, 0, "R-1", Amount(60))) << engine_.GetErrorText();
    ASSERT_TRUE(addOp(1, 0, "R-2", Amount(59))) << engine_.GetErrorText();
    for (const char* nummer : {"R-1", "R-2"}) {
        const ItemState item = ReadItem(window(), kCustomer, nummer);
        EXPECT_EQ(item.stSeite, 'S') << nummer;
        EXPECT_EQ(Text(item.bruttoSumme), "-119,00") << nummer;
        EXPECT_EQ(Text(item.bruttoTopf[0]), "-119,00") << nummer;
    }
    EXPECT_EQ(engine_.autoTaxSide(), 'S');
}

// A payment that creates an item leaves a negative rest; with a discount
// it fails and leaves nothing behind.
TEST_F(OpenItems, PaymentCreatingAnItem)
{
    open();
    begin(kOpArtZE, Date(10, 3, kYear), '-', '-');
    paymentLines(Amount(50));
    ASSERT_TRUE(addOp(1, 0, "ZE-1", Amount(50))) << engine_.GetErrorText();
    const ItemState item = ReadItem(window(), kCustomer, "ZE-1");
    EXPECT_EQ(Text(item.rest), "-50,00");
    EXPECT_EQ(Text(item.waehrungRest), "-50,00");
    EXPECT_EQ(Text(item.brutto), "0,00");
    EXPECT_EQ(item.stArt, 'U');
    EXPECT_EQ(item.stSeite, 'H');
    EXPECT_EQ(engine_.autoTaxKind(), 'U');
    ASSERT_NE(engine_.EndBuchung(), 0u) << engine_.GetErrorText();

    begin(kOpArtZE, Date(10, 3, kYear), '-', '-');
    paymentLines(Amount(50));
    const Currency skonto = Amount(1);
    EXPECT_FALSE(addOp(1, 0, "ZE-2", Amount(50), {.skonto = &skonto}));
    EXPECT_EQ(engine_.GetErrorCode(), ktfibu::kErrDownPaymentDiscount);
    EXPECT_FALSE(ReadItem(window(), kCustomer, "ZE-2").exists);
    EXPECT_TRUE(ReadMovements(window(), kCustomer, "ZE-2").empty());
}

// ------------------------------------------------------------- settling

// The invoice of 119.00 paid with 116.62 and 2.38 discount: the item is
// settled and the discount lies in the pot of key 1 for the discount lines.
TEST_F(OpenItems, DiscountedPaymentSettlesAndSplitsTheDiscount)
{
    open();
    postInvoice("RE-1", Amount(100), Amount(19));
    begin(kOpArtZE, Date(10, 4, kYear), '-', '-');
    paymentLines(Amount(116, 62));
    const Currency skonto = Amount(2, 38);
    ASSERT_TRUE(addOp(0, 0, "RE-1", Amount(116, 62), {.skonto = &skonto})) << engine_.GetErrorText();

    EXPECT_EQ(Text(engine_.discountPot(kKeyOutput19)), "2,38");
    EXPECT_EQ(Text(engine_.discountTotal()), "2,38");
    EXPECT_EQ(engine_.autoTaxKind(), 'U');
    EXPECT_EQ(engine_.autoTaxSide(), 'H');
    EXPECT_EQ(DateText(engine_.taxDate()), "1.3.2001");  // the invoice's date
    const ItemState item = ReadItem(window(), kCustomer, "RE-1");
    EXPECT_EQ(Text(item.rest), "0,00");
    EXPECT_EQ(Text(item.waehrungRest), "0,00");
    EXPECT_EQ(Text(item.skonto), "2,38");
    EXPECT_EQ(item.ausgleich, 1);
    EXPECT_EQ(item.anzNeben, 2);
    const std::vector<MovementState> moves = ReadMovements(window(), kCustomer, "RE-1");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1].lfdNr, 2);
    EXPECT_EQ(moves[1].opArt, kOpArtZE);
    EXPECT_EQ(Text(moves[1].betrag), "116,62");
    EXPECT_EQ(Text(moves[1].skonto), "2,38");
    EXPECT_EQ(Text(moves[1].waehrungSkonto), "2,38");
    EXPECT_EQ(Text(moves[1].opWaehrungSkonto), "2,38");
}

// Part payments: the rest goes down and the item is settled when it
// reaches zero. The settle switch turns what is left into discount in the
// item's currency; the ledger takes it up as a difference.
TEST_F(OpenItems, PartPaymentsAndTheSettleSwitch)
{
    struct Step {
        int ausgleich;
        int betrag;
        const char* rest;
        LONG ausgeglichen;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* lastOpSkonto;
        const char* lastBetrag;
        const char* differences;
    } cases[] = {
        {"50 then 69", {{0, 50, "69,00", 0}, {0, 69, "0,00", 1}}, "0,00", "69,00", "0,00"},
        {"100 settling", {{1, 100, "0,00", 1}}, "19,00", "119,00", "19,00"},
        {"130 overpaid", {{0, 130, "-11,00", 0}}, "0,00", "130,00", "0,00"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        postInvoice(c.name, Amount(100), Amount(19));
        for (const Step& s : c.steps) {
            begin(kOpArtZE, Date(10, 4, kYear), '-', '-');
            paymentLines(Amount(s.betrag));
            ASSERT_TRUE(addOp(0, s.ausgleich, c.name, Amount(s.betrag))) << engine_.GetErrorText();
            const ItemState item = ReadItem(window(), kCustomer, c.name);
            EXPECT_EQ(Text(item.rest), s.rest);
            EXPECT_EQ(Text(item.waehrungRest), s.rest);
            EXPECT_EQ(item.ausgleich, s.ausgeglichen);
            if (&s == &c.steps.back()) {
                EXPECT_EQ(Text(engine_.exchangeDifferences()), c.differences);
                const std::vector<MovementState> moves = ReadMovements(window(), kCustomer, c.name);
                EXPECT_EQ(Text(moves.back().opWaehrungSkonto), c.lastOpSkonto);
                EXPECT_EQ(Text(moves.back().betrag), c.lastBetrag);
            }
            ASSERT_NE(engine_.EndBuchung(), 0u) << engine_.GetErrorText();
        }
    }
}

// An item in dollars, paid in full when the dollar has risen: the ledger
// rest ends at 0 and the difference is the payment movement's.
TEST_F(OpenItems, ForeignCurrencyItemPaidAtAnotherRate)
{
    using qvx::fixture::kDollar;
    open();
    postInvoice("US-1", Amount(100), Amount(19), Date(1, 3, kYear), kDollar);
    const ItemState invoiced = ReadItem(window(), kCustomer, "US-1");
    EXPECT_EQ(invoiced.waehrung, kDollar);
    EXPECT_EQ(Text(invoiced.waehrungBrutto), "119,00");
    EXPECT_EQ(Text(invoiced.brutto), "109,93");  // 119 / 1.0825
    ASSERT_TRUE(engine_.Close(true));

    const double rates[] = {1.0, 0.9312, 1.19};
    const char* const codes[] = {"EUR", "CHF", "USD"};
    ASSERT_TRUE(Currency::SetCurrencies(3, rates, codes, 0, 0));
    open();
    begin(kOpArtZE, Date(10, 4, kYear), '-', '-', kDollar);
    paymentLines(Amount(119));
    ASSERT_TRUE(addOp(0, 0, "US-1", Amount(119))) << engine_.GetErrorText();
    const ItemState paid = ReadItem(window(), kCustomer, "US-1");
    EXPECT_EQ(Text(paid.rest), "0,00");
    EXPECT_EQ(paid.ausgleich, 1);
    const std::vector<MovementState> moves = ReadMovements(window(), kCustomer, "US-1");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(Currency(moves[1].betrag), invoiced.brutto);  // the whole ledger rest
    EXPECT_EQ(Text(moves[1].opWaehrungBetrag), "119,00");
    EXPECT_EQ(Text(engine_.exchangeDifferences()), Text(invoiced.brutto - Amount(100)));  // 119 / 1.19 = 100
}

// Three movements of one posting in dollars: their ledger amounts add up to
// the conversion of their dollar total, not to the sum of three roundings.
TEST_F(OpenItems, LedgerAmountsOfAPostingAddUpToTheConvertedTotal)
{
    using qvx::fixture::kDollar;
    open();
    for (const char* nummer : {"P-1", "P-2", "P-3"}) postInvoice(nummer, Amount(100), Amount(0), Date(1, 3, kYear));
    begin(kOpArtZE, Date(10, 4, kYear), '-', '-', kDollar);
    paymentLines(Amount(3, 3));
    for (const char* nummer : {"P-1", "P-2", "P-3"}) ASSERT_TRUE(addOp(0, 0, nummer, Amount(1, 1))) << nummer;
    Currency sum;
    for (const char* nummer : {"P-1", "P-2", "P-3"}) sum += ReadMovements(window(), kCustomer, nummer).back().betrag;
    Currency total = Amount(3, 3);
    ASSERT_TRUE(total.DoConvert(kDollar, kLedgerCurrency));
    EXPECT_EQ(Text(sum), Text(total));
}

// With the look-up option an invoice for an existing number adds to the
// item and takes this posting's invoice and due date; without it the
// second creation of a number fails.
TEST_F(OpenItems, SecondInvoiceForANumber)
{
    for (DWORD options : {ktfibu::kBuchAutoSteuer, ktfibu::kBuchAutoSteuer | ktfibu::kBuchOpSuchen}) {
        const bool lookUp = (options & ktfibu::kBuchOpSuchen) != 0;
        SCOPED_TRACE(lookUp ? "look-up" : "no look-up");
        const char* nummer = lookUp ? "N-2" : "N-1";
        open(options);
        postInvoice(nummer, Amount(100), Amount(19));
        begin(kOpArtRA, Date(20, 3, kYear));
        invoiceLines(Amount(10), Amount(1, 90));
        const int tage[3] = {0, 0, 14};
        const bool added = addOp(1, 0, nummer, Amount(11, 90), {.tage = tage});
        EXPECT_EQ(added, lookUp) << engine_.GetErrorText();
        const ItemState item = ReadItem(window(), kCustomer, nummer);
        if (lookUp) {
            EXPECT_EQ(Text(item.brutto), "130,90");
            EXPECT_EQ(Text(item.rest), "130,90");
            EXPECT_EQ(Text(item.bruttoSumme), "130,90");
            EXPECT_EQ(Text(item.bruttoTopf[0]), "130,90");
            EXPECT_EQ(item.anzNeben, 2);
            EXPECT_EQ(DateText(item.rgDatum), "20.3.2001");
            EXPECT_EQ(DateText(item.faelligDatum), "3.4.2001");
        } else {
            EXPECT_EQ(engine_.GetErrorCode(), ktfibu::kErrOpNumberTaken);
            EXPECT_EQ(engine_.GetErrorDetail(), nummer);
            EXPECT_EQ(Text(item.brutto), "119,00");
        }
        engine_.Close(false);
    }
}

// ------------------------------------------------------------- tax keys

// An item takes at most ten tax keys: eleven at creation fail with 21, an
// eleventh coming with a later invoice with 24.
TEST_F(OpenItems, AtMostTenTaxKeysPerItem)
{
    auto lines = [&](int firstKey, int count) {
        ASSERT_TRUE(engine_.AddZeile(kCustomer, kRevenue, Amount(count), Currency(), 0, Currency(), 1));
        for (int key = firstKey; key < firstKey + count; ++key)
            ASSERT_TRUE(engine_.AddZeile(kRevenue, kCustomer, Currency(), Amount(1), key, Currency(), 1));
    };
    open();
    begin(kOpArtRA, Date(1, 3, kYear));
    lines(10, 11);
    EXPECT_FALSE(addOp(1, 0, "K-11", Amount(11)));
    EXPECT_EQ(engine_.GetErrorCode(), ktfibu::kErrOpTooManyTaxKinds);
    EXPECT_FALSE(ReadItem(window(), kCustomer, "K-11").exists);
    engine_.Close(false);

    open(ktfibu::kBuchAutoSteuer | ktfibu::kBuchOpSuchen);
    begin(kOpArtRA, Date(1, 3, kYear));
    lines(10, 10);
    ASSERT_TRUE(addOp(1, 0, "K-10", Amount(10))) << engine_.GetErrorText();
    ASSERT_NE(engine_.EndBuchung(), 0u) << engine_.GetErrorText();
    // A credit note (negative amounts) on a key the item holds is taken:
    // keys without a pot and without an amount do not need a free pot.
    begin(kOpArtRA, Date(2, 3, kYear));
    ASSERT_TRUE(engine_.AddZeile(kCustomer, kRevenue, -Amount(1), Currency(), 0, Currency(), 1));
    ASSERT_TRUE(engine_.AddZeile(kRevenue, kCustomer, Currency(), -Amount(1), 12, Currency(), 1));
    ASSERT_TRUE(addOp(1, 0, "K-10", -Amount(1))) << engine_.GetErrorText();
    ASSERT_NE(engine_.EndBuchung(), 0u) << engine_.GetErrorText();
    // An eleventh key is not.
    begin(kOpArtRA, Date(3, 3, kYear));
    lines(30, 1);
    EXPECT_FALSE(addOp(1, 0, "K-10", Amount(1)));
    EXPECT_EQ(engine_.GetErrorCode(), ktfibu::kErrOpTooManyTaxKeys);
    EXPECT_EQ(Text(ReadItem(window(), kCustomer, "K-10").brutto), "9,00");
}

// ------------------------------------------------------------- failures

TEST_F(OpenItems, FailuresNameTheItemAndWriteNothing)
{
    open();
    // A posting without open-item kind.
    begin(0, Date(1, 3, kYear));
    invoiceLines(Amount(100), Amount(19));
    EXPECT_FALSE(addOp(1, 0, "X-1", Amount(119)));
    EXPECT_EQ(engine_.GetErrorText(), "Buchung Fehler Nr 20\nOP (X-1) ohne OP-Art angelegt");
    engine_.Close(false);

    // Settling an item that does not exist.
    open();
    begin(kOpArtZE, Date(1, 3, kYear), '-', '-');
    paymentLines(Amount(10));
    EXPECT_FALSE(addOp(0, 0, "X-2", Amount(10)));
    EXPECT_EQ(engine_.GetErrorText(), "Buchung Fehler Nr 23\nAlt OP (X-2) nicht gefunden");
    engine_.Close(false);

    // The movement cannot be stored (its number is taken by a stray row):
    // the posting cannot be ended, and closing the engine, even asked to
    // commit, takes the item back with the posting.
    qvx::RecordPtr stray(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bOpoSub", 1));
    SetFieldValue(stray.get(), f::OpSubKonto, kCustomer);
    SetFieldValue(stray.get(), f::OpSubNummer, "X-3");
    const LONG one = 1;
    SetFieldValue(stray.get(), f::OpSubLfdNr, &one);
    ASSERT_TRUE(dbStore(stray.get(), f::OpSubMainIndex));
    open();
    begin(kOpArtRA, Date(1, 3, kYear));
    invoiceLines(Amount(100), Amount(19));
    EXPECT_FALSE(addOp(1, 0, "X-3", Amount(119)));
    EXPECT_EQ(engine_.GetErrorCode(), ktfibu::kErrOpMovement);
    EXPECT_EQ(engine_.GetErrorDetail(), "X-3");
    EXPECT_EQ(engine_.EndBuchung(), 0u);
    EXPECT_FALSE(engine_.Close(true));
    EXPECT_FALSE(ReadItem(window(), kCustomer, "X-3").exists);

    // Outside a posting.
    CBuchungsAutomat idle;
    EXPECT_FALSE(idle.AddOP(1, 0, "X-4", nullptr, Amount(1), nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, 0,
                            nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ(idle.GetErrorCode(), ktfibu::kErrOpNoKind);
}

// A failed AddOP takes back its item update too: the item keeps its rest
// when the payment's movement cannot be stored.
TEST_F(OpenItems, FailedSettlementLeavesTheItemAsItWas)
{
    open();
    postInvoice("Y-1", Amount(100), Amount(19));
    ASSERT_TRUE(engine_.Close(true));
    qvx::RecordPtr stray(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bOpoSub", 1));
    const LONG two = 2;
    SetFieldValue(stray.get(), f::OpSubKonto, kCustomer);
    SetFieldValue(stray.get(), f::OpSubNummer, "Y-1");
    SetFieldValue(stray.get(), f::OpSubLfdNr, &two);
    ASSERT_TRUE(dbStore(stray.get(), f::OpSubMainIndex));
    // Movement 2 is taken, so the payment becomes movement 3.
    open();
    begin(kOpArtZE, Date(10, 4, kYear), '-', '-');
    paymentLines(Amount(50));
    ASSERT_TRUE(addOp(0, 0, "Y-1", Amount(50))) << engine_.GetErrorText();
    EXPECT_EQ(ReadMovements(window(), kCustomer, "Y-1").back().lfdNr, 3);
    engine_.Close(false);

    // A row that refuses the update: the item is locked by another record.
    qvx::RecordPtr other(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bOpoMain", 1));
    SetFieldValue(other.get(), f::OpMainKonto, kCustomer);
    SetFieldValue(other.get(), f::OpMainNummer, "Y-1");
    ASSERT_TRUE(dbFind(other.get(), f::OpMainMainIndex));
    ASSERT_TRUE(dbLock(other.get(), 0));
    open();
    begin(kOpArtZE, Date(10, 4, kYear), '-', '-');
    paymentLines(Amount(50));
    EXPECT_FALSE(addOp(0, 0, "Y-1", Amount(50)));
    EXPECT_EQ(engine_.GetErrorCode(), ktfibu::kErrOpUpdate);
    engine_.Close(false);
    dbUnlock(other.get());
    const ItemState item = ReadItem(window(), kCustomer, "Y-1");
    EXPECT_EQ(Text(item.rest), "119,00");
    EXPECT_EQ(item.anzNeben, 1);
}

// Cash-basis taxation: paying the item moves its tax from the not-due to
// the due account inside the payment posting.
TEST_F(OpenItems, PaymentUnderCashBasisTransfersTheTax)
{
    storeYear(kYear, 0, 0, 0, 1);
    open();
    const DWORD invoice = postInvoice("C-1", Amount(100), Amount(19));
    begin(kOpArtZE, Date(10, 4, kYear), '-', '-');
    paymentLines(Amount(119));
    ASSERT_TRUE(addOp(0, 0, "C-1", Amount(119))) << engine_.GetErrorText();
    const DWORD payment = engine_.EndBuchung();
    ASSERT_NE(payment, 0u) << engine_.GetErrorText();
    ASSERT_TRUE(engine_.Close(true));
    bool invoiceNotDue = false;
    for (const LineRow& l : ReadLines(window(), invoice)) invoiceNotDue |= l.konto == kOutputTaxNotDue;
    EXPECT_TRUE(invoiceNotDue);
    std::vector<std::string> transfer;
    for (const LineRow& l : ReadLines(window(), payment))
        if (l.flag == ktfibu::kSubFlagAuto) transfer.push_back(l.konto + " " + Text(l.soll) + " " + Text(l.haben));
    EXPECT_EQ(transfer, (std::vector<std::string>{"S176600 19,00 0,00", "S177600 0,00 19,00"}));
}

}  // namespace
}  // namespace ledger::test
