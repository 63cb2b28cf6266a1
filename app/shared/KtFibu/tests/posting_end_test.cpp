// Ending a posting (automatic tax, discount and rounding lines, the header
// and the person account's balance), the automatic transfer postings of tax
// keys, the cash-basis tax transfer, and the one-call postings with the
// maintenance operations, on the posting fixture company.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/tests/posting_support.h"

namespace ledger::test {
namespace {

namespace f = ids::KtFibu;
using ktfibu::CBuchungsAutomat;

// The engine with the protected steps the tests drive on their own.
class EndingEngine : public CBuchungsAutomat {
public:
    using CBuchungsAutomat::DoRunden;
    using CBuchungsAutomat::pendingBalances_;
    using CBuchungsAutomat::UmbuchungSteuer;
    using CBuchungsAutomat::UsePotKey;

    // What settling an open item with a cash discount leaves for the
    // automatic lines: the gross discount of the key (ledger currency) and
    // the item's tax kind and side.
    void settleWithDiscount(int key, const Currency& gross, char stArt, char stSeite)
    {
        UsePotKey(key);
        discountPots_[key] += gross;
        discountTotal_ += gross;
        discountPresent_ = 1;
        autoTaxKind_ = stArt;
        autoTaxSide_ = stSeite;
    }
};

// A line as "account counter-account debit credit key tax flag".
std::string Describe(const LineRow& l)
{
    return l.konto + " " + l.gegenKonto + " " + Text(l.soll) + " " + Text(l.haben) + " " + std::to_string(l.stSchl) +
           " " + Text(l.steuer) + " f" + std::to_string(l.flag);
}

std::vector<std::string> Describe(const std::vector<LineRow>& lines)
{
    std::vector<std::string> out;
    for (const LineRow& l : lines) out.push_back(Describe(l));
    return out;
}

// A header as "account counter-account side gross debit credit open-item
// written-debit written-credit tax discount".
std::string Describe(const HeaderRow& h)
{
    std::string out = h.konto + " " + h.gegenKonto + (h.sollKz ? " S" : " H");
    for (const Currency* v :
         {&h.brutto, &h.soll, &h.haben, &h.opBetrag, &h.sollSumme, &h.habenSumme, &h.stSumme, &h.skontoSumme})
        out += " " + Text(*v);
    return out;
}

// A balance of one period as "debit credit".
std::string Describe(const BalanceRow& b) { return b.exists ? Text(b.soll) + " " + Text(b.haben) : "-"; }

class PostingEnd : public PostingTest {
protected:
    void TearDown() override
    {
        engine_.Close(false);
        PostingTest::TearDown();
    }

    void open(DWORD flags = ktfibu::kBuchAutoSteuer) { ASSERT_TRUE(engine_.Open(window(), flags)); }

    // A one-call posting in period 3 of the fixture year, voucher 15.3.2001.
    DWORD post(const char* soll, const char* haben, Currency netto, char stArt = '-', char stSeite = '-', int key = 0,
               Currency steuer = Currency(), int opArt = 0, const char* opNummer = nullptr,
               Currency skonto = Currency(), const char* belegNr = "B-1")
    {
        return engine_.BuchungsSatz(1, -1, Period(3), belegNr, Date(15, 3, kYear), "Test", nullptr, soll, haben, netto,
                                    stArt, stSeite, key, &steuer, opArt, opNummer, &skonto, nullptr, 0, nullptr,
                                    nullptr, nullptr, 0);
    }

    // The balance with what the open engine noted for its commit.
    std::string balance(const char* konto, unsigned period = 3)
    {
        return Describe(BookedBalance(window(), engine_.pendingBalances_, konto, Period(period)));
    }

    // A tax key of the fixture year with a rate, a tax and a discount account.
    void storeKey(char type, LONG number, int rate, const char* tax, const char* discount)
    {
        ktfibu::TaxKeyEntry e = Key(type, number, Date(1, 1, 1990), Currency(rate), tax);
        e.discountAccount = discount;
        StoreTaxKey(window(), e);
    }

    EndingEngine engine_;
};

// ---------------------------------------------------------------- ending

// An invoice of 100.00 net + 19.00 tax, then its payment of 116.62 with
// 2.38 cash discount, both as one-call postings with their open item.
TEST_F(PostingEnd, InvoiceAndDiscountedPaymentAsComputedByHand)
{
    open();
    const DWORD invoice = post(kCustomer, kRevenue, Amount(100), 'U', 'H', kKeyOutput19, Amount(19), 3, "RE-100");
    ASSERT_NE(invoice, 0u) << engine_.GetErrorText();
    const Currency discount = Amount(2, 38);
    const DWORD payment = engine_.BuchungsSatz(1, -1, Period(4), "Z-100", Date(10, 4, kYear), "Zahlung RE-100", nullptr,
                                               kBank, kCustomer, Amount(116, 62), '-', '-', 0, nullptr, 4, "RE-100",
                                               &discount, nullptr, 0, nullptr, nullptr, nullptr, 0);
    ASSERT_NE(payment, 0u) << engine_.GetErrorText();
    ASSERT_TRUE(engine_.Close(true));

    EXPECT_EQ(Describe(ReadHeader(window(), invoice)),
              "D000001 S840000 S 119,00 119,00 0,00 119,00 119,00 119,00 19,00 0,00");
    EXPECT_EQ(Describe(ReadLines(window(), invoice)), (std::vector<std::string>{
                                                          "S140000 S840000 119,00 0,00 0 0,00 f9",
                                                          "S840000 S140000 0,00 100,00 1 19,00 f1",
                                                          "S177600 S140000 0,00 19,00 0 0,00 f2",
                                                      }));

    const HeaderRow p = ReadHeader(window(), payment);
    EXPECT_EQ(Describe(p), "D000001 S120000 H 116,62 0,00 116,62 116,62 119,00 119,00 0,00 2,38");
    EXPECT_EQ(Text(p.whrgDiff), "0,00");
    EXPECT_EQ(Describe(ReadLines(window(), payment)), (std::vector<std::string>{
                                                          "S140000 S120000 0,00 116,62 0 0,00 f9",
                                                          "S120000 S140000 116,62 0,00 0 0,00 f1",
                                                          "S140000 S873600 0,00 2,38 1 0,00 f2",
                                                          "S873600 S140000 2,00 0,00 1 0,38 f2",
                                                          "S177600 S140000 0,38 0,00 0 0,00 f2",
                                                      }));

    struct Expected {
        const char* konto;
        unsigned period;
        const char* balance;
    };
    for (const Expected& e : {Expected{kCustomer, 3, "119,00 0,00"}, Expected{kReceivables, 3, "119,00 0,00"},
                              Expected{kRevenue, 3, "0,00 100,00"}, Expected{kOutputTaxAccount, 3, "0,00 19,00"},
                              Expected{kCustomer, 4, "0,00 119,00"}, Expected{kReceivables, 4, "0,00 119,00"},
                              Expected{kBank, 4, "116,62 0,00"}, Expected{kDiscountGranted, 4, "2,00 0,00"},
                              Expected{kOutputTaxAccount, 4, "0,38 0,00"}, Expected{kRevenue, 4, "0,00 0,00"}})
        EXPECT_EQ(balance(e.konto, e.period), e.balance) << e.konto << " " << e.period;

    const ItemState item = ReadItem(window(), kCustomer, "RE-100");
    ASSERT_TRUE(item.exists);
    EXPECT_EQ(Text(item.brutto), "119,00");
    EXPECT_EQ(Text(item.rest), "0,00");
    EXPECT_EQ(Text(item.skonto), "2,38");
    EXPECT_EQ(item.ausgleich, 1);
    const std::vector<MovementState> moves = ReadMovements(window(), kCustomer, "RE-100");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].buchungsNr, invoice);
    EXPECT_EQ(Text(moves[0].betrag), "119,00");
    EXPECT_EQ(moves[1].buchungsNr, payment);
    EXPECT_EQ(moves[1].opArt, 4);
    EXPECT_EQ(Text(moves[1].betrag), "116,62");
    EXPECT_EQ(Text(moves[1].skonto), "2,38");
}

TEST_F(PostingEnd, InvoiceWritesTaxLineHeaderAndBalances)
{
    storeFixedAccounts(0, "");  // balanced lines in one currency need no rounding account
    open();
    const DWORD nr = post(kCustomer, kRevenue, Amount(100), 'U', 'H', kKeyOutput19, Amount(19));
    ASSERT_NE(nr, 0u) << engine_.GetErrorText();
    ASSERT_TRUE(engine_.Close(true));

    const HeaderRow h = ReadHeader(window(), nr);
    EXPECT_EQ(Describe(h), "D000001 S840000 S 119,00 119,00 0,00 0,00 119,00 119,00 19,00 0,00");
    EXPECT_EQ(Text(h.belegBrutto), "119,00");
    EXPECT_EQ(h.topfIdx[0], kKeyOutput19);
    EXPECT_EQ(Text(h.nettoTopf[0]), "100,00");
    EXPECT_EQ(Text(h.steuerTopf[0]), "19,00");
    for (int i = 1; i < 10; ++i) EXPECT_EQ(h.topfIdx[i], -1) << i;

    EXPECT_EQ(Describe(ReadLines(window(), nr)), (std::vector<std::string>{
                                                     "S140000 S840000 119,00 0,00 0 0,00 f9",
                                                     "S840000 S140000 0,00 100,00 1 19,00 f1",
                                                     "S177600 S140000 0,00 19,00 0 0,00 f2",
                                                 }));
    EXPECT_EQ(balance(kCustomer), "119,00 0,00");
    EXPECT_EQ(balance(kReceivables), "119,00 0,00");
    EXPECT_EQ(balance(kRevenue), "0,00 100,00");
    EXPECT_EQ(balance(kOutputTaxAccount), "0,00 19,00");
}

TEST_F(PostingEnd, WithoutOptionOneNoTaxLineIsWritten)
{
    open(0);
    const DWORD nr = post(kExpense, kSupplier, Amount(100), 'V', 'S', kKeyInput19, Amount(19));
    ASSERT_NE(nr, 0u) << engine_.GetErrorText();
    EXPECT_EQ(Describe(ReadLines(window(), nr)), (std::vector<std::string>{
                                                     "S160000 S420000 0,00 119,00 0 0,00 f9",
                                                     "S420000 S160000 100,00 0,00 9 19,00 f1",
                                                 }));
    EXPECT_EQ(Text(ReadHeader(window(), nr).stSumme), "19,00");
}

// Each failure of EndBuchung leaves the posting open: closing with commit
// then rolls back everything the engine wrote.
TEST_F(PostingEnd, FailuresLeaveThePostingOpenAndRollBack)
{
    struct Case {
        const char* name;
        int code;
        void (*lines)(CBuchungsAutomat&);
    };
    const Case cases[] = {
        {"Soll ungleich Haben", ktfibu::kErrNotBalanced,
         [](CBuchungsAutomat& e) {
             e.AddZeile(kCustomer, kRevenue, Amount(100), Currency(), 0, Currency(), 1);
             e.AddZeile(kRevenue, kCustomer, Currency(), Amount(90), 0, Currency(), 1);
         }},
        {"elf Steuerschlüssel", ktfibu::kErrTooManyNetKeys,
         [](CBuchungsAutomat& e) {
             e.AddZeile(kCustomer, kRevenue, Amount(11), Currency(), 0, Currency(), 1);
             for (int key = 10; key <= 20; ++key)
                 e.AddZeile(kRevenue, kCustomer, Currency(), Amount(1), key, Currency(), 1);
         }},
        {"Steuerschlüssel fehlt", ktfibu::kErrAutoTaxKey,
         [](CBuchungsAutomat& e) {
             e.AddZeile(kCustomer, kRevenue, Amount(101), Currency(), 0, Currency(), 1);
             e.AddZeile(kRevenue, kCustomer, Currency(), Amount(100), 55, Amount(1), 1);
         }},
        {"Nummer belegt", ktfibu::kErrHeaderUpdate,
         [](CBuchungsAutomat& e) {
             e.AddZeile(kCustomer, kRevenue, Amount(100), Currency(), 0, Currency(), 1);
             e.AddZeile(kRevenue, kCustomer, Currency(), Amount(100), 0, Currency(), 1);
             // Another header stored under the open posting's number.
             qvx::RecordPtr other(dbCreateOpenRecord(e.GetWindow(), ktfibu::Instance(), "$bBuchung", 1));
             const DWORD nr = ValueOf<DWORD>(e.GetRecord("$bBuchung"), f::BuchBuchungsNr);
             SetFieldValue(other.get(), f::BuchBuchungsNr, &nr);
             EXPECT_TRUE(dbStore(other.get(), f::BuchBuchungsNr));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        ASSERT_TRUE(engine_.BeginBuchung(Period(3), 0, kCustomer, "B-1", Date(15, 3, kYear), "Test", 'U', 'H', 1, -1,
                                         false, 0, 0));
        c.lines(engine_);
        EXPECT_EQ(engine_.EndBuchung(), 0u);
        EXPECT_EQ(engine_.GetErrorCode(), c.code) << engine_.GetErrorText();
        EXPECT_FALSE(engine_.Close(true));
        EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
        EXPECT_EQ(CountRows(window(), "$bBuchSub"), 0);
        EXPECT_EQ(balance(kCustomer), "-");
    }
}

TEST_F(PostingEnd, DoRundenPutsTheDifferenceIntoTheFirstGreatestPot)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, Currency>> pots;
        Currency total;
        std::vector<std::pair<int, std::string>> expected;
    };
    const Currency third(0, 3333);  // 0.3333
    const Case cases[] = {
        {"drei Drittel", {{1, third}, {2, third}, {3, third}}, Amount(1), {{1, "0,34"}, {2, "0,33"}, {3, "0,33"}}},
        {"größter zuerst",
         {{1, Amount(0, 10)}, {4, Currency(2, 49)}, {7, Currency(2, 49)}},
         Amount(4, 11),
         {{1, "0,10"}, {4, "2,01"}, {7, "2,00"}}},
        {"stimmt schon", {{2, Amount(5)}, {3, Amount(7)}}, Amount(12), {{0, "0,00"}, {2, "5,00"}, {3, "7,00"}}},
        {"nichts über null", {{5, Currency(0, -40)}}, Amount(0, -1), {{0, "-0,01"}, {5, "0,00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Currency pots[ktfibu::kTaxKeyCount];
        for (const auto& [key, value] : c.pots) {
            pots[key] = value;
            engine_.UsePotKey(key);
        }
        engine_.DoRunden(pots, c.total);
        Currency sum;
        for (const Currency& p : pots) sum += p;
        EXPECT_EQ(Text(sum), Text(c.total));
        for (const auto& [key, text] : c.expected) EXPECT_EQ(Text(pots[key]), text) << key;
    }
}

// A payment that settled an item with cash discount: the gross discount on
// the collective account, its net part on the discount account and the tax
// correction on the tax account.
TEST_F(PostingEnd, DiscountLinesSplitTheGrossDiscountByTheKeysRate)
{
    storeKey(ktfibu::kOutputTax, 3, 0, "S179000", kDiscountGranted);
    struct Case {
        const char* name;
        int key;
        unsigned period;
        std::vector<std::string> discountLines;
    };
    const Case cases[] = {
        {"19 %",
         kKeyOutput19,
         3,
         {"S140000 S873600 0,00 11,90 1 0,00 f2", "S873600 S140000 10,00 0,00 1 1,90 f2",
          "S177600 S140000 1,90 0,00 0 0,00 f2"}},
        {"0 %", 3, 4, {"S140000 S873600 0,00 11,90 3 0,00 f2", "S873600 S140000 11,90 0,00 3 0,00 f2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        ASSERT_TRUE(engine_.BeginBuchung(Period(c.period), 4, kCustomer, "Z-1", Date(15, 3, kYear), "Zahlung", '-', '-',
                                         1, -1, false, 0, 0));
        ASSERT_TRUE(engine_.AddZeile(kCustomer, kBank, Currency(), Amount(107, 10), 0, Currency(), 1));
        ASSERT_TRUE(engine_.AddZeile(kBank, kCustomer, Amount(107, 10), Currency(), 0, Currency(), 1));
        engine_.settleWithDiscount(c.key, Amount(11, 90), 'U', 'H');
        const DWORD nr = engine_.EndBuchung();
        ASSERT_NE(nr, 0u) << engine_.GetErrorText();
        ASSERT_TRUE(engine_.Close(true));

        std::vector<std::string> expected{"S140000 S120000 0,00 107,10 0 0,00 f9",
                                          "S120000 S140000 107,10 0,00 0 0,00 f1"};
        expected.insert(expected.end(), c.discountLines.begin(), c.discountLines.end());
        EXPECT_EQ(Describe(ReadLines(window(), nr)), expected);
        const HeaderRow h = ReadHeader(window(), nr);
        EXPECT_EQ(Text(h.skontoSumme), "11,90");
        EXPECT_EQ(Text(h.sollSumme), Text(h.habenSumme));
        // The customer's own balance takes the payment and the discount.
        EXPECT_EQ(balance(kCustomer, c.period), "0,00 119,00");
    }
}

// Voucher amounts in dollars: each line converted on its own, the cents of
// the converted lines no longer balance and a rounding line makes up for it.
TEST_F(PostingEnd, ForeignCurrencyRoundingNeedsTheRoundingAccount)
{
    auto postInDollars = [&] {
        open();
        EXPECT_TRUE(engine_.BeginBuchung(Period(3), 0, kBank, "B-1", Date(15, 3, kYear), "Dollar", '-', '-', 1,
                                         qvx::fixture::kDollar, false, 0, 0));
        EXPECT_TRUE(engine_.AddZeile(kBank, kRevenue, Amount(0, 99), Currency(), 0, Currency(), 1));
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(engine_.AddZeile(kRevenue, kBank, Currency(), Amount(0, 33), 0, Currency(), 1));
        return engine_.EndBuchung();
    };
    const DWORD nr = postInDollars();
    ASSERT_NE(nr, 0u) << engine_.GetErrorText();
    ASSERT_TRUE(engine_.Close(true));
    const std::vector<LineRow> lines = ReadLines(window(), nr);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(Describe(lines.back()), "S213000 S120000 0,00 0,01 0 0,00 f14");
    const HeaderRow h = ReadHeader(window(), nr);
    EXPECT_EQ(Text(h.sollSumme), "0,91");
    EXPECT_EQ(Text(h.habenSumme), "0,91");
    EXPECT_EQ(Text(h.belegBrutto), "0,99");

    storeFixedAccounts(0, "");
    EXPECT_EQ(postInDollars(), 0u);
    EXPECT_EQ(engine_.GetErrorCode(), ktfibu::kErrNoRoundingAccount);
    EXPECT_FALSE(engine_.Close(true));
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 1);
}

// ---------------------------------------------------------------- transfers

// An input-tax key with an automatic transfer posting: the supplier invoice
// on it brings a second posting of its own (flag 17, same voucher number)
// whose accounts and amount follow the key's function; half of the amounts
// are transferred here.
TEST_F(PostingEnd, AutomaticTransferPostingsFollowTheKeysFunction)
{
    const char kTransfer[] = "S178700";
    StoreAccount(window(), {kTransfer, "Umsatzsteuer nach § 13b", 'B'});
    struct Case {
        LONG function;
        int carryForward;
        std::vector<std::string> transferLines;  // empty: no transfer posting
    };
    const Case cases[] = {
        {0,
         0,
         {"S178700 S420000 59,50 0,00 0 0,00 f9", "S420000 S178700 0,00 50,00 10 9,50 f17",
          "S157600 S178700 0,00 9,50 0 0,00 f2"}},
        {1, 0, {"S420000 S157600 9,50 0,00 0 0,00 f9", "S157600 S420000 0,00 9,50 11 0,00 f17"}},
        {2, 0, {"S157600 S178700 50,00 0,00 0 0,00 f9", "S178700 S157600 0,00 50,00 0 0,00 f17"}},
        {3, 0, {}},
        {0, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Funktion " + std::to_string(c.function) + (c.carryForward ? " Saldovortrag" : ""));
        const int key = 10 + static_cast<int>(c.function) + 10 * c.carryForward;
        ktfibu::TaxKeyEntry e = Key(ktfibu::kInputTax, key, Date(1, 1, 1990), Currency(19), kInputTaxAccount);
        e.autoPosting = true;
        e.transferKind = c.function;
        e.transferAccount = kTransfer;
        e.transferShare = Currency(50);
        StoreTaxKey(window(), e);

        open();
        const DWORD nr = engine_.BuchungsSatzDATEV(Period(3), "ER-1", Date(15, 3, kYear), "Eingangsrechnung", kExpense,
                                                   kSupplier, Amount(119), Amount(19), Currency(), 'V', 'S', key, 0,
                                                   c.carryForward, 0, nullptr, -1);
        ASSERT_NE(nr, 0u) << engine_.GetErrorText();
        ASSERT_TRUE(engine_.Close(true));
        const HeaderRow transfer = ReadHeader(window(), nr + 1);
        if (c.transferLines.empty()) {
            EXPECT_EQ(transfer.number, 0u);
            continue;
        }
        EXPECT_EQ(transfer.flag, ktfibu::kSubFlagAutoTransfer);
        EXPECT_EQ(transfer.text, "AutomatikUmbuchung");
        EXPECT_EQ(transfer.belegNr, "ER-1");
        EXPECT_EQ(transfer.period, Period(3));
        EXPECT_EQ(Describe(ReadLines(window(), nr + 1)), c.transferLines);
    }
}

// The transfer posting nests in the outer posting's transaction: rolling
// the outer one back takes it along.
TEST_F(PostingEnd, TransferPostingRollsBackWithTheOuterPosting)
{
    ktfibu::TaxKeyEntry e = Key(ktfibu::kInputTax, 10, Date(1, 1, 1990), Currency(19), kInputTaxAccount);
    e.autoPosting = true;
    e.transferKind = ktfibu::kTransferFromTax;
    e.transferShare = Currency(100);
    StoreTaxKey(window(), e);
    open();
    ASSERT_NE(post(kExpense, kSupplier, Amount(100), 'V', 'S', 10, Amount(19)), 0u) << engine_.GetErrorText();
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 2);
    EXPECT_FALSE(engine_.Close(false));
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
    EXPECT_EQ(CountRows(window(), "$bBuchSub"), 0);
    EXPECT_EQ(CountRows(window(), "*bSalden"), 0);
}

// A transfer posting that cannot be written (its account is missing) fails
// the outer posting instead of leaving the books without it.
TEST_F(PostingEnd, FailedTransferPostingFailsTheOuterPosting)
{
    ktfibu::TaxKeyEntry e = Key(ktfibu::kInputTax, 10, Date(1, 1, 1990), Currency(19), kInputTaxAccount);
    e.autoPosting = true;
    e.transferKind = ktfibu::kTransferFromTotal;
    e.transferAccount = "S999999";
    e.transferShare = Currency(100);
    StoreTaxKey(window(), e);
    open();
    EXPECT_EQ(post(kExpense, kSupplier, Amount(100), 'V', 'S', 10, Amount(19)), 0u);
    EXPECT_EQ(engine_.GetErrorCode(), ktfibu::kErrAutoTransfer);
    EXPECT_EQ(engine_.GetErrorText(), "Buchung Fehler Nr 11\nAutomatische Durchbuchungen können nicht angelegt werden");
    EXPECT_FALSE(engine_.Close(true));
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
}

// ---------------------------------------------------------------- cash basis

// Paying part of an item under cash-basis taxation moves the tax contained
// in the paid part from the not-due to the due tax account; keys whose two
// accounts are the same move nothing.
TEST_F(PostingEnd, CashBasisTaxFollowsThePaidShare)
{
    storeYear(kYear, 0, 0, 0, 1);
    // An output-tax invoice item of 226.00: 119.00 at 19 %, 107.00 at 7 %
    // (whose due and not-due accounts are the same); RE-8 with an unknown key.
    auto storeItem = [&](const char* nummer, LONG firstKey) {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bOpoMain", 1));
        ASSERT_TRUE(r);
        const char stArt = ktfibu::kOutputTax;
        const tagKDATE rgDatum = Date(1, 3, kYear);
        SetFieldValue(r.get(), f::OpMainKonto, kCustomer);
        SetFieldValue(r.get(), f::OpMainNummer, nummer);
        SetFieldValue(r.get(), f::OpMainBuchStArt, &stArt);
        SetFieldValue(r.get(), f::OpMainRgDatum, &rgDatum);
        SetFieldValue(r.get(), f::OpMainBuchBruttoSumme, &Amount(226).Cy());
        const LONG keys[10] = {firstKey, kKeyOutput7, -1, -1, -1, -1, -1, -1, -1, -1};
        SetFieldValue(r.get(), f::OpMainBuchBruttoTopfIdx, keys);
        SetVectorFieldValue(r.get(), f::OpMainBuchBruttoTopf, 0, &Amount(119).Cy());
        SetVectorFieldValue(r.get(), f::OpMainBuchBruttoTopf, 1, &Amount(107).Cy());
        ASSERT_TRUE(dbStore(r.get(), f::OpMainMainIndex));
    };
    storeItem("RE-7", kKeyOutput19);
    storeItem("RE-8", 55);
    open();
    ASSERT_TRUE(engine_.BeginBuchung(Period(3), 4, kCustomer, "Z-7", Date(15, 3, kYear), "Zahlung", '-', '-', 1, -1,
                                     false, 0, 0));
    tagWUXRECORD* item = engine_.GetRecord("$bOpoMain");
    ASSERT_TRUE(item);
    auto findItem = [&](const char* nummer) {
        SetFieldValue(item, f::OpMainKonto, kCustomer);
        SetFieldValue(item, f::OpMainNummer, nummer);
        return dbFind(item, f::OpMainMainIndex) != 0;
    };
    ASSERT_TRUE(findItem("RE-7"));

    EXPECT_TRUE(engine_.UmbuchungSteuer(Amount(113)));
    EXPECT_EQ(Describe(ReadLines(window(), ValueOf<DWORD>(engine_.GetRecord("$bBuchung"), f::BuchBuchungsNr))),
              (std::vector<std::string>{"S176600 S177600 9,50 0,00 0 0,00 f2", "S177600 S176600 0,00 9,50 0 0,00 f2"}));
    EXPECT_EQ(Text(MoneyElement(item, f::OpMainIstSteuerTopf, 0)), "9,50");
    EXPECT_EQ(Text(MoneyElement(item, f::OpMainIstSteuerTopf, 1)), "0,00");
    // A refund moves the tax back.
    EXPECT_TRUE(engine_.UmbuchungSteuer(-Amount(113)));
    EXPECT_EQ(Text(MoneyElement(item, f::OpMainIstSteuerTopf, 0)), "0,00");
    EXPECT_EQ(balance(kOutputTaxNotDue), "9,50 9,50");
    EXPECT_EQ(engine_.GetErrorCode(), ktfibu::kErrNone);

    // A key the tax table does not know cannot move its tax: the posting
    // fails instead of leaving the tax on the not-due account.
    ASSERT_TRUE(findItem("RE-8"));
    EXPECT_FALSE(engine_.UmbuchungSteuer(Amount(113)));
    EXPECT_EQ(engine_.GetErrorCode(), ktfibu::kErrAutoTaxKey);
}

// The same invoice and payment under cash-basis taxation: the invoice's
// tax waits on the not-due account; the payment moves the tax of the paid
// 116.62 (18.62) to the due account and corrects the discount's 0.38 on the
// not-due account, which is then empty.
TEST_F(PostingEnd, CashBasisInvoiceAndPaymentEmptyTheNotDueAccount)
{
    storeYear(kYear, 0, 0, 0, 1);
    open();
    ASSERT_NE(post(kCustomer, kRevenue, Amount(100), 'U', 'H', kKeyOutput19, Amount(19), 3, "RE-200"), 0u)
        << engine_.GetErrorText();
    const Currency discount = Amount(2, 38);
    ASSERT_NE(engine_.BuchungsSatz(1, -1, Period(4), "Z-200", Date(10, 4, kYear), "Zahlung", nullptr, kBank, kCustomer,
                                   Amount(116, 62), '-', '-', 0, nullptr, 4, "RE-200", &discount, nullptr, 0, nullptr,
                                   nullptr, nullptr, 0),
              0u)
        << engine_.GetErrorText();
    ASSERT_TRUE(engine_.Close(true));

    EXPECT_EQ(balance(kOutputTaxNotDue, 3), "0,00 19,00");
    EXPECT_EQ(balance(kOutputTaxNotDue, 4), "19,00 0,00");
    EXPECT_EQ(balance(kOutputTaxAccount, 3), "0,00 0,00");
    EXPECT_EQ(balance(kOutputTaxAccount, 4), "0,00 18,62");
    EXPECT_EQ(balance(kDiscountGranted, 4), "2,00 0,00");
}

// ---------------------------------------------------------------- one call

// Which account carries the posting: the credit account when it is a person
// account or the tax lies on the debit side.
TEST_F(PostingEnd, OneCallPostingChoosesTheHeaderAccount)
{
    struct Case {
        const char* name;
        const char* soll;
        const char* haben;
        char stSeite;
        std::string header;
        std::vector<std::string> lines;
        int error;
    };
    const Case cases[] = {
        {"Kunde im Haben",
         kRevenue,
         kCustomer,
         'S',
         kCustomer,
         {"S140000 S840000 0,00 119,00 0 0,00 f9", "S840000 S140000 100,00 0,00 1 19,00 f1",
          "S177600 S140000 19,00 0,00 0 0,00 f2"},
         0},
        {"Kunde im Soll, Steuer im Haben",
         kCustomer,
         kRevenue,
         'H',
         kCustomer,
         {"S140000 S840000 119,00 0,00 0 0,00 f9", "S840000 S140000 0,00 100,00 1 19,00 f1",
          "S177600 S140000 0,00 19,00 0 0,00 f2"},
         0},
        {"Kunde im Soll, Steuer im Soll", kCustomer, kRevenue, 'S', "", {}, ktfibu::kErrPersonSubLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        const DWORD nr = post(c.soll, c.haben, Amount(100), 'U', c.stSeite, kKeyOutput19, Amount(19));
        EXPECT_EQ(engine_.GetErrorCode(), c.error) << engine_.GetErrorText();
        if (c.error) {
            EXPECT_EQ(nr, 0u);
            EXPECT_EQ(engine_.GetErrorDetail(), kCustomer);
            EXPECT_FALSE(engine_.Close(true));
            continue;
        }
        ASSERT_TRUE(engine_.Close(true));
        EXPECT_EQ(ReadHeader(window(), nr).konto, c.header);
        EXPECT_EQ(Describe(ReadLines(window(), nr)), c.lines);
    }
}

TEST_F(PostingEnd, ChangeBuchungTouchesOnlyTheHeaderTexts)
{
    open();
    const DWORD nr = engine_.BuchungsSatz(1, -1, Period(3), "B-1", Date(15, 3, kYear), "alt", "Notiz", kBank, kRevenue,
                                          Amount(50), '-', '-', 0, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr,
                                          nullptr, nullptr, 7);
    ASSERT_NE(nr, 0u) << engine_.GetErrorText();
    EXPECT_TRUE(engine_.ExistsBuchung(nr));
    EXPECT_FALSE(engine_.ExistsBuchung(nr + 1));

    EXPECT_TRUE(engine_.ChangeBuchung(nr, "B-2", Date(16, 3, kYear), "neu", nullptr, 8));
    HeaderRow h = ReadHeader(window(), nr);
    EXPECT_EQ(h.belegNr, "B-2");
    EXPECT_EQ(h.text, "neu");
    EXPECT_EQ(h.memo, "Notiz");
    EXPECT_EQ(h.paramEx, 8u);
    EXPECT_EQ(Text(h.brutto), "50,00");
    EXPECT_TRUE(engine_.ChangeBuchung(nr, "B-2", Date(16, 3, kYear), "neu", "andere Notiz", 8));
    EXPECT_EQ(ReadHeader(window(), nr).memo, "andere Notiz");
    EXPECT_EQ(ReadLines(window(), nr).size(), 2u);

    EXPECT_FALSE(engine_.ChangeBuchung(nr + 1, "B-3", Date(16, 3, kYear), "x", nullptr, 0));
    EXPECT_EQ(engine_.GetErrorCode(), ktfibu::kErrChangeNotFound);

    // A printed posting stays as printed (a fresh engine: the first error
    // of the failed change would stay).
    ASSERT_TRUE(engine_.Close(true));
    open();
    tagWUXRECORD* header = engine_.GetRecord("$BBUCHUNG");
    ASSERT_TRUE(header);
    ASSERT_TRUE(engine_.ExistsBuchung(nr));
    const LONG printed = 1;
    SetFieldValue(header, f::BuchKtoIsGedruckt, &printed);
    ASSERT_TRUE(dbUpdate(header, f::BuchBuchungsNr));
    EXPECT_FALSE(engine_.ChangeBuchung(nr, "B-5", Date(16, 3, kYear), "x", nullptr, 0));
    EXPECT_EQ(engine_.GetErrorCode(), ktfibu::kErrChangePrinted);
    EXPECT_TRUE(engine_.Close(true));
    EXPECT_EQ(ReadHeader(window(), nr).belegNr, "B-2");
}

// The header record belongs to the open posting until it ends: looking
// another posting up leaves it alone, changing one is refused.
TEST_F(PostingEnd, MaintenanceWhileAPostingIsOpenLeavesItsHeaderAlone)
{
    open();
    const DWORD first = post(kBank, kRevenue, Amount(10));
    ASSERT_NE(first, 0u) << engine_.GetErrorText();
    ASSERT_TRUE(
        engine_.BeginBuchung(Period(3), 0, kBank, "B-2", Date(15, 3, kYear), "zweite", '-', '-', 1, -1, false, 0, 0));
    ASSERT_TRUE(engine_.AddZeile(kBank, kRevenue, Amount(20), Currency(), 0, Currency(), 1));
    EXPECT_TRUE(engine_.ExistsBuchung(first));
    EXPECT_TRUE(engine_.ExistsBuchung(first + 1));  // the open posting's own number
    EXPECT_FALSE(engine_.ExistsBuchung(first + 5));
    EXPECT_FALSE(engine_.ChangeBuchung(first, "B-9", Date(16, 3, kYear), "geändert", nullptr, 0));
    ASSERT_TRUE(engine_.AddZeile(kRevenue, kBank, Currency(), Amount(20), 0, Currency(), 1));
    const DWORD second = engine_.EndBuchung();
    ASSERT_NE(second, 0u) << engine_.GetErrorText();
    EXPECT_NE(second, first);
    ASSERT_TRUE(engine_.Close(true));
    EXPECT_EQ(ReadHeader(window(), first).text, "Test");
    EXPECT_EQ(Text(ReadHeader(window(), first).brutto), "10,00");
    EXPECT_EQ(ReadHeader(window(), second).text, "zweite");
    EXPECT_EQ(Text(ReadHeader(window(), second).brutto), "20,00");
}

TEST_F(PostingEnd, GetRecordFindsTheEnginesRecordsByName)
{
    open();
    EXPECT_TRUE(engine_.GetRecord("*SPERSKTO"));
    EXPECT_NE(engine_.GetRecord("*sPersKto"), engine_.GetRecord("*sSachKto"));
    EXPECT_TRUE(engine_.GetRecord("$bOpoSub"));
    EXPECT_FALSE(engine_.GetRecord("sPersKto"));
    EXPECT_FALSE(engine_.GetRecord(nullptr));
}

}  // namespace
}  // namespace ledger::test
