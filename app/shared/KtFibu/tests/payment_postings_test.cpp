// Payment postings of the payment run, the statement reconciliation and the
// cash book, on the posting fixture company: open-item and direct
// postings, cheques, voucher numbers and texts, and that a failed payment
// is never committed.
#include "KtFibu/postings/payment_postings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KtFibu/open_items/open_items.h"
#include "KtFibu/tests/posting_support.h"
#include "utils/registry.h"
#include "utils/values.h"

namespace ledger::test {
namespace {

constexpr char kInterim[] = "S136000";         // account 1: interim account of the payments
constexpr char kTransit[] = "S136100";         // account 3: money in transit
constexpr char kChequeCreditor[] = "K000009";  // account 4

// "konto gegenKonto soll haben key tax" of each line.
std::vector<std::string> PayLines(HWND window, DWORD number)
{
    std::vector<std::string> out;
    for (const LineRow& l : ReadLines(window, number))
        out.push_back(l.konto + " " + l.gegenKonto + " " + Text(l.soll) + " " + Text(l.haben) + " " +
                      std::to_string(l.stSchl) + " " + Text(l.steuer));
    return out;
}

std::unique_ptr<ktfibu::CZOP> PayItem(const char* nummer, Currency brutto, const char* direkt = "",
                                      Currency steuer = Currency(), int key = 0)
{
    auto item = std::make_unique<ktfibu::CZOP>();
    item->nummer = nummer;
    item->direktKonto = direkt;
    item->brutto = brutto;
    item->steuer = steuer;
    item->stSchl = key;
    item->ausgleich = 1;
    item->waehrung = kLedgerCurrency;
    item->text = std::string("Posten ") + nummer;
    return item;
}

class PaymentPostings : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        StoreAccount(window(), {kInterim, "Zahlungsverkehr", 'F'});
        StoreAccount(window(), {kTransit, "Geldtransit", 'F'});
        storePerson(kChequeCreditor, 'K', 1);
        setLogLevel(2);
    }

    void TearDown() override
    {
        RegistrySetValue(window(), "Globals", "Log-Level", nullptr, QVT_LONG, 1);
        PostingTest::TearDown();
    }

    // A house bank posting in the ledger currency.
    void storeHouseBank(LONG number)
    {
        masterdata::test::StoreHouseBankOf(window(), number, "Hausbank", "1234567890", "70050000", 0);
        masterdata::test::ChangeHouseBank(
            window(), number, [](tagWUXRECORD* r) { qvx::SetLongField(r, ids::KtrWin::HBWhrgNr, kLedgerCurrency); });
    }

    void setLogLevel(LONG level) { RegistrySetValue(window(), "Globals", "Log-Level", &level, QVT_LONG, 1); }

    // A posting committed at once: a tax-free invoice (key 0) with its item
    // on the person account (a supplier's from the expense account, a
    // customer's to the revenue account).
    void postInvoice(const char* konto, const char* nummer, Currency amount)
    {
        ktfibu::CBuchungsAutomat engine;
        ASSERT_TRUE(engine.Open(window(), ktfibu::kBuchAutoSteuer));
        const bool supplier = konto[0] == 'K';
        ASSERT_NE(
            engine.BuchungsSatz(1, -1, Period(3), nummer, Date(1, 3, kYear), "Rechnung", nullptr,
                                supplier ? kExpense : konto, supplier ? konto : kRevenue, amount, supplier ? 'V' : 'U',
                                supplier ? 'S' : 'H', 0, nullptr, supplier ? ktfibu::kOpArtRE : ktfibu::kOpArtRA,
                                nummer, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0),
            0u)
            << engine.GetErrorText();
        ASSERT_TRUE(engine.Close(true));
    }

    void init(ktfibu::CZVKBuchung& object, int zahlArt, int richtung, const char* prefix, unsigned period = 3)
    {
        ASSERT_EQ(object.Init(window(), kInterim, kBank, kTransit, kChequeCreditor, Date(5, period, kYear),
                              Period(period), zahlArt, richtung, prefix, &log_),
                  1);
    }

    static ktfibu::CEinzelZahlung payment(const char* person, int richtung = 2)
    {
        ktfibu::CEinzelZahlung z;
        z.personKonto = person;
        z.richtung = richtung;
        z.waehrung = kLedgerCurrency;
        return z;
    }

    std::string log_;
};

// An outgoing payment of the payment run to the supplier settles its
// invoice item: the
// supplier's collective account against the bank, one movement, the
// posting number handed back and the line logged.
TEST_F(PaymentPostings, OutgoingPaymentSettlesTheSupplierItem)
{
    postInvoice(kSupplier, "R1", Amount(100));
    storeHouseBank(1);
    ktfibu::CZVKZahlBuchung object;
    object.SetHausbank(1);
    init(object, 1, 2, "UE");
    ktfibu::CEinzelZahlung z = payment(kSupplier);
    z.memo = "Lauf 1";
    z.AddOP(PayItem("R1", Amount(100)));
    ASSERT_EQ(object.BuchIt(&z), 1) << object.GetBuchError();
    ASSERT_EQ(object.Ende(), 1);

    const HeaderRow h = ReadHeader(window(), z.GetBuchNr(1));
    ASSERT_NE(h.number, 0u);
    EXPECT_EQ(h.konto, kSupplier);
    EXPECT_EQ(h.opArt, ktfibu::kOpArtZA);
    EXPECT_EQ(h.generalUm, 0);
    EXPECT_EQ(h.flag, ktfibu::kBuchFlagZvk);
    EXPECT_EQ(h.belegNr, "UE,O:R1");
    EXPECT_EQ(h.text, "Posten R1 OP:R1");
    EXPECT_EQ(h.memo, "Lauf 1");
    EXPECT_EQ(PayLines(window(), h.number),
              (std::vector<std::string>{"S160000 S120000 100,00 0,00 0 0,00", "S120000 S160000 0,00 100,00 0 0,00"}));
    EXPECT_EQ(Text(ReadItem(window(), kSupplier, "R1").rest), "0,00");
    EXPECT_EQ(ReadMovements(window(), kSupplier, "R1").size(), 2u);
    EXPECT_EQ(z.Items()[0]->gebucht, 1);
    EXPECT_EQ(log_, "Buchung OP-Nr -: S120000 an K000001\n");
}

// The open-item kind and reversal by direction and person account; the
// bank account by payment type.
TEST_F(PaymentPostings, KindReversalAndBankAccountOfAPayment)
{
    struct Case {
        int richtung;
        const char* person;
        int zahlArt;
        LONG opArt;
        LONG umkehr;
        const char* bank;
    };
    const Case cases[] = {
        {2, kSupplier, 1, ktfibu::kOpArtZA, 0, kBank},     // paid to a supplier
        {1, kSupplier, 1, ktfibu::kOpArtZA, 1, kBank},     // received from a supplier
        {1, kCustomer, 3, ktfibu::kOpArtZE, 0, kTransit},  // direct debit from a customer
        {2, kCustomer, 1, ktfibu::kOpArtZE, 1, kBank},     // paid back to a customer
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string nummer = "N" + std::to_string(++n);
        postInvoice(c.person, nummer.c_str(), Amount(50));
        ktfibu::CZVKBuchung object;
        init(object, c.zahlArt, c.richtung, "ZV");
        ktfibu::CEinzelZahlung z = payment(c.person, c.richtung);
        z.AddOP(PayItem(nummer.c_str(), Amount(50)));
        z.BetragskorrekturRueckzahlung();  // as the payment run does
        z.Items()[0]->ausgleich = 0;       // a refund does not settle the invoice
        ASSERT_EQ(object.BuchIt(&z), 1) << nummer << object.GetBuchError();
        ASSERT_EQ(object.Ende(), 1);
        const HeaderRow h = ReadHeader(window(), z.GetBuchNr(1));
        EXPECT_EQ(h.opArt, c.opArt) << nummer;
        EXPECT_EQ(h.generalUm, c.umkehr) << nummer;
        const std::vector<LineRow> lines = ReadLines(window(), h.number);
        ASSERT_EQ(lines.size(), 2u) << nummer << "\n" << testing::PrintToString(PayLines(window(), h.number));
        EXPECT_EQ(lines[1].konto, c.bank) << nummer;
    }
}

// Statement mode posts the amount positive, negative for a line that the
// statement marks as a reversal (whose item is negative too).
TEST_F(PaymentPostings, StatementModeSignOfTheAmount)
{
    for (const bool storno : {false, true}) {
        ktfibu::CZVKAbglBuchung object;
        object.SetZahlungsrichtung(ktfibu::kZahlungsrichtungAuszug);
        object.SetAuszugNr(storno ? "8" : "7");
        init(object, 1, 2, "AZ");
        ktfibu::CEinzelZahlung z = payment(kSupplier);
        z.AddOP(PayItem(storno ? "S2" : "S1", storno ? -Amount(80) : Amount(80)));
        *z.GetBuchungsBetrag() = -Amount(80);
        z.storno = storno;
        ASSERT_EQ(object.BuchIt(&z), 1) << object.GetBuchError();
        ASSERT_EQ(object.Ende(), 1);
        const std::vector<LineRow> lines = ReadLines(window(), z.GetBuchNr(1));
        ASSERT_EQ(lines.size(), 2u) << testing::PrintToString(PayLines(window(), z.GetBuchNr(1)));
        EXPECT_EQ(Text(lines[0].soll), storno ? "-80,00" : "80,00");
    }
}

// Voucher numbers and texts of the payment run and of the statement
// reconciliation.
TEST_F(PaymentPostings, VoucherNumbersAndTexts)
{
    {
        ktfibu::CZVKBuchung object;
        init(object, 1, 2, "UE");
        ktfibu::CEinzelZahlung z = payment(kSupplier);
        z.AddOP(PayItem("R1", Amount(1)));
        z.AddOP(PayItem("R2", Amount(1)));
        z.AddOP(PayItem("R-LANGE-NUMMER-17", Amount(1)));  // would not fit: skipped
        z.AddOP(PayItem("R3", Amount(1)));
        object.GenTextUndNummer(&z);
        EXPECT_EQ(object.BelegNr(), "UE,O:R1,R2,R3");
        z.belegNr = "EIGEN-1";
        z.buchText = "Miete Mai";
        object.GenTextUndNummer(&z);
        EXPECT_EQ(object.BelegNr(), "EIGEN-1");
        EXPECT_EQ(object.Text(), "Miete Mai");
    }
    {
        ktfibu::CZVKBuchung object;
        init(object, 1, 2, "SC");
        ktfibu::CEinzelZahlung z = payment(kSupplier);
        z.scheckNr = "4711";
        z.buchText = "ignored";
        z.AddOP(PayItem("R1", Amount(1)));
        object.GenTextUndNummer(&z);
        EXPECT_EQ(object.BelegNr(), "SC 4711");
        EXPECT_EQ(object.Text(), "SC. an K000001(S.Nr. 4711)");
        object.genText = 0;
        z.scheckNr.clear();
        object.GenTextUndNummer(&z);
        EXPECT_EQ(object.Text(), "SC. an K000001(S.Nr. 4711)");  // left to the caller
    }
    {
        ktfibu::CZVKAbglBuchung object;
        EXPECT_EQ(object.SetAuszugNr("12"), 1);
        EXPECT_EQ(object.SetAuszugNr(std::string(20, '9').c_str()), 0);
        EXPECT_EQ(object.SetIndividuellerBuchText(std::string(256, 'x').c_str()), 0);
        EXPECT_EQ(object.SetIndividuellerBuchText(std::string(255, 'x').c_str()), 1);
        EXPECT_EQ(object.SetIndividuellerBuchText("Miete"), 1);
        init(object, 1, 2, "AZ");
        ktfibu::CEinzelZahlung z = payment(kSupplier);
        z.AddOP(PayItem("R7", Amount(30)));
        object.GenTextUndNummer(&z);
        EXPECT_EQ(object.BelegNr(), "AZ 12");
        EXPECT_EQ(object.Text(), "Auszug Nr.12 Miete");
        // The open-item posting still lists the items.
        postInvoice(kSupplier, "R7", Amount(30));
        ASSERT_EQ(object.BuchIt(&z), 1) << object.GetBuchError();
        ASSERT_EQ(object.Ende(), 1);
        EXPECT_EQ(ReadHeader(window(), z.GetBuchNr(1)).text, "Auszug Nr.12 Miete OP:R7");
    }
}

// A cheque: the payment against the interim account, then a posting from
// the interim account to the cheque creditor whose item is named by the
// cheque number and the items.
TEST_F(PaymentPostings, ChequePaymentPostsTheChequeCreditor)
{
    postInvoice(kSupplier, "R1", Amount(100));
    ktfibu::CZVKBuchung object;
    init(object, ktfibu::kZahlArtScheck, 2, "SC");
    ktfibu::CEinzelZahlung z = payment(kSupplier);
    z.scheckNr = "4711";
    z.AddOP(PayItem("R1", Amount(100)));
    ASSERT_EQ(object.BuchIt(&z), 1) << object.GetBuchError();
    ASSERT_EQ(object.Ende(), 1);

    EXPECT_EQ(PayLines(window(), z.GetBuchNr(1)),
              (std::vector<std::string>{"S160000 S136000 100,00 0,00 0 0,00", "S136000 S160000 0,00 100,00 0 0,00"}));
    const HeaderRow cheque = ReadHeader(window(), z.GetBuchNr(2));
    ASSERT_NE(cheque.number, 0u);
    EXPECT_NE(cheque.number, z.GetBuchNr(1));
    EXPECT_EQ(cheque.konto, kChequeCreditor);
    EXPECT_EQ(cheque.opArt, ktfibu::kOpArtRE);
    const ItemState item = ReadItem(window(), kChequeCreditor, "4711,OP:R1");
    ASSERT_TRUE(item.exists);
    EXPECT_EQ(Text(item.rest), "100,00");
    EXPECT_EQ(Text(ReadBalance(window(), kInterim, Period(3)).saldo), "0,00");
    EXPECT_NE(log_.find("Buchung OP-Nr -: S136000 an K000009\n"), std::string::npos) << log_;
}

// Items with a direct account: the bank against "*" for several of them,
// each item's net with its tax key, the tax lines from the keys.
TEST_F(PaymentPostings, DirectPostingWithTax)
{
    ktfibu::CZVKBuchung object;
    init(object, 1, 1, "KA");
    ktfibu::CEinzelZahlung z = payment(kCustomer, 1);
    z.stArt = 'U';
    z.stSeite = 'H';
    z.AddOP(PayItem("", Amount(119), kRevenue, Amount(19), kKeyOutput19));
    z.AddOP(PayItem("", Amount(107), kRevenue7, Amount(7), kKeyOutput7));
    ASSERT_EQ(object.BuchIt(&z), 1) << object.GetBuchError();
    ASSERT_EQ(object.Ende(), 1);

    const HeaderRow h = ReadHeader(window(), z.GetBuchNr(1));
    EXPECT_EQ(h.konto, kBank);
    EXPECT_EQ(h.opArt, 0);
    EXPECT_EQ(PayLines(window(), h.number), (std::vector<std::string>{
                                                "S120000 * 226,00 0,00 0 0,00",
                                                "S840000 S120000 0,00 100,00 1 19,00",
                                                "S830000 S120000 0,00 100,00 2 7,00",
                                                "S177600 S120000 0,00 19,00 0 0,00",
                                                "S177100 S120000 0,00 7,00 0 0,00",
                                            }));
    EXPECT_EQ(Text(ReadBalance(window(), kBank, Period(3)).soll), "226,00");
}

// The state of the ledger tables that a payment touches.
struct PayTables {
    long headers, lines, items, movements;
    std::string bank, rest1, rest2;
    bool operator==(const PayTables&) const = default;
};

// A payment that fails leaves nothing behind, even when its first posting
// was written: the payments around it still commit. A run whose last
// payment failed is not committed at all.
TEST_F(PaymentPostings, AFailedPaymentIsNeverCommitted)
{
    postInvoice(kSupplier, "R1", Amount(100));
    postInvoice(kSupplier, "R2", Amount(60));
    storeYear(kYear, 3);  // period 3 closed
    auto tables = [&] {
        return PayTables{CountRows(window(), "$bBuchung"),
                         CountRows(window(), "$bBuchSub"),
                         CountRows(window(), "$bOpoMain"),
                         CountRows(window(), "$bOpoSub"),
                         Text(ReadBalance(window(), kBank, Period(4)).saldo),
                         Text(ReadItem(window(), kSupplier, "R1").rest),
                         Text(ReadItem(window(), kSupplier, "R2").rest)};
    };
    const PayTables before = tables();

    ktfibu::CZVKBuchung object;
    init(object, 1, 2, "UE", 4);
    ktfibu::CEinzelZahlung closed = payment(kSupplier);
    closed.periode = Period(3);
    closed.AddOP(PayItem("R1", Amount(100)));
    EXPECT_EQ(object.BuchIt(&closed), 0);
    EXPECT_NE(object.GetBuchError().find("Buchung Fehler Nr 50"), std::string::npos) << object.GetBuchError();
    // The open-item posting is written, the direct line's account is missing.
    ktfibu::CEinzelZahlung half = payment(kSupplier);
    half.AddOP(PayItem("R1", Amount(100)));
    half.AddOP(PayItem("", -Amount(5), "S999999"));
    EXPECT_EQ(object.BuchIt(&half), 0);
    EXPECT_EQ(half.GetBuchNr(1), 0u);
    EXPECT_EQ(half.Items()[0]->gebucht, 0);
    EXPECT_EQ(tables(), before);
    ktfibu::CEinzelZahlung good = payment(kSupplier);
    good.AddOP(PayItem("R2", Amount(60)));
    EXPECT_EQ(object.BuchIt(&good), 1) << object.GetBuchError();
    EXPECT_EQ(object.Ende(), 1);
    EXPECT_TRUE(Messages().empty());
    PayTables after = before;
    after.headers += 1;
    after.lines += 2;
    after.movements += 1;
    after.bank = "-60,00";
    after.rest2 = "0,00";
    EXPECT_EQ(tables(), after);
    EXPECT_EQ(object.BuchIt(&good), 0);  // closed

    ktfibu::CZVKBuchung last;
    init(last, 1, 2, "UE", 4);
    ktfibu::CEinzelZahlung paid = payment(kSupplier);
    paid.AddOP(PayItem("R1", Amount(100)));
    EXPECT_EQ(last.BuchIt(&paid), 1) << last.GetBuchError();
    EXPECT_EQ(last.BuchIt(&closed), 0);
    EXPECT_EQ(last.Ende(), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Buchung Fehler Nr 50"), std::string::npos) << Messages()[0];
    EXPECT_EQ(tables(), after);
}

// A payment holding both kinds: one posting per kind, each with the amount
// of its own items.
TEST_F(PaymentPostings, MixedPaymentPostsEachKindOnce)
{
    postInvoice(kSupplier, "R1", Amount(100));
    ktfibu::CZVKBuchung object;
    init(object, 1, 2, "UE");
    ktfibu::CEinzelZahlung z = payment(kSupplier);
    z.AddOP(PayItem("R1", Amount(100)));
    z.AddOP(PayItem("", -Amount(20), kExpense));
    const long before = CountRows(window(), "$bBuchung");
    ASSERT_EQ(object.BuchIt(&z), 1) << object.GetBuchError();
    ASSERT_EQ(object.Ende(), 1);
    EXPECT_EQ(CountRows(window(), "$bBuchung"), before + 2);
    EXPECT_EQ(Text(ReadItem(window(), kSupplier, "R1").rest), "0,00");
    EXPECT_EQ(Text(ReadBalance(window(), kBank, Period(3)).haben), "120,00");
    EXPECT_EQ(Text(ReadBalance(window(), kExpense, Period(3)).soll), "120,00");  // invoice 100 + direct 20
}

// The payment run converts into the house bank's currency; a house bank
// that does not exist posts nothing. A repayment negates its items.
TEST_F(PaymentPostings, HouseBankAndRepayment)
{
    storeHouseBank(1);
    int currency = -5;
    EXPECT_FALSE(ktfibu::HausbankGetWaehrung(window(), 9, &currency));
    EXPECT_EQ(currency, -5);
    EXPECT_TRUE(ktfibu::HausbankGetWaehrung(window(), 1, &currency));
    EXPECT_EQ(currency, kLedgerCurrency);

    postInvoice(kSupplier, "R1", Amount(40));
    const long before = CountRows(window(), "$bBuchung");
    ktfibu::CZVKZahlBuchung object;
    object.SetHausbank(9);
    init(object, 1, 2, "UE");
    ktfibu::CEinzelZahlung z = payment(kSupplier);
    z.AddOP(PayItem("R1", Amount(40)));
    EXPECT_EQ(object.BuchIt(&z), 0);
    EXPECT_EQ(object.GetBuchError(), "Die Hausbank 9 ist nicht vorhanden");
    object.SetHausbank(1);
    ASSERT_EQ(object.BuchIt(&z), 1) << object.GetBuchError();
    ASSERT_EQ(object.Ende(), 1);
    EXPECT_EQ(CountRows(window(), "$bBuchung"), before + 1);

    // Items keep their currency until they are added; the payment converts
    // them all (the fixture's dollar is 1.0825 to the euro).
    ktfibu::CEinzelZahlung foreign = payment(kSupplier);
    auto dollars = PayItem("D1", Amount(108, 25));
    dollars->waehrung = qvx::fixture::kDollar;
    foreign.AddOP(std::move(dollars));
    foreign.AddOP(PayItem("E1", Amount(100)));
    EXPECT_EQ(Text(*foreign.GetBetrag()), "200,00");
    foreign.Convert(qvx::fixture::kDollar);
    EXPECT_EQ(foreign.waehrung, qvx::fixture::kDollar);
    EXPECT_EQ(Text(foreign.Items()[0]->brutto), "108,25");
    EXPECT_EQ(Text(foreign.Items()[1]->brutto), "108,25");
    EXPECT_EQ(Text(*foreign.GetBuchungsBetrag()), "216,50");

    ktfibu::CEinzelZahlung back = payment(kCustomer, 2);
    back.AddOP(PayItem("G1", Amount(10)));
    back.BetragskorrekturRueckzahlung();
    EXPECT_EQ(Text(back.Items()[0]->brutto), "-10,00");
    ktfibu::CEinzelZahlung paid = payment(kSupplier, 2);
    paid.AddOP(PayItem("G2", Amount(10)));
    paid.BetragskorrekturRueckzahlung();
    EXPECT_EQ(Text(paid.Items()[0]->brutto), "10,00");
}

// The conversion keeps the amount before as the voucher amount, and marks
// an item settled whose payment and discount leave less than 0.02 of the
// remainder the run read, also across currencies (the fixture's dollar is
// 1.0825 to the euro); a partly paid item and a G/L line stay unmarked.
TEST_F(PaymentPostings, ConversionKeepsTheVoucherAmountAndMarksSettledItemsAndCleaningKeepsIt)
{
    ktfibu::CEinzelZahlung z = payment(kSupplier);
    struct Line {
        const char* number;
        Currency paid, discount, open;
        int openCurrency;
        const char* direct;
    };
    for (const Line& l : {Line{"R1", Amount(95), Amount(4, 99), Amount(100), kLedgerCurrency, ""},
                          Line{"R2", Amount(60), Amount(0), Amount(100), kLedgerCurrency, ""},
                          Line{"D1", Amount(100), Amount(0), Amount(108, 25), qvx::fixture::kDollar, ""},
                          Line{"G1", Amount(20), Amount(0), Amount(20), kLedgerCurrency, kExpense}}) {
        auto item = PayItem(l.number, l.paid, l.direct);
        item->skonto = l.discount;
        item->ausgleich = 0;  // as the payment run hands it over
        item->offen = l.open;
        item->opWaehrung = l.openCurrency;
        z.AddOP(std::move(item));
    }
    z.Convert(kLedgerCurrency);
    EXPECT_EQ(Text(z.belegBetrag), "275,00");
    EXPECT_EQ(z.belegWaehrung, kLedgerCurrency);
    std::vector<int> marks;
    for (const auto& item : z.Items()) marks.push_back(item->ausgleich);
    EXPECT_EQ(marks, (std::vector<int>{1, 0, 1, 0}));

    z.Convert(qvx::fixture::kDollar);
    EXPECT_EQ(Text(z.belegBetrag), "275,00") << "the amount before this conversion";
    EXPECT_EQ(z.belegWaehrung, kLedgerCurrency);
    EXPECT_EQ(z.waehrung, qvx::fixture::kDollar);

    // Cleaned for the next use, the payment keeps its currency, voucher
    // amount and direction.
    z.CleanEinzelZahlung();
    EXPECT_TRUE(z.Items().empty());
    EXPECT_EQ(z.personKonto, "");
    EXPECT_EQ(Text(*z.GetBetrag()), "0,00");
    EXPECT_EQ(z.waehrung, qvx::fixture::kDollar);
    EXPECT_EQ(Text(z.belegBetrag), "275,00");
    EXPECT_EQ(z.richtung, 2);
}

// The log takes lines up to the "Log-Level" setting; a missing setting is
// written back as 1.
TEST_F(PaymentPostings, LogWriterFollowsTheLogLevel)
{
    std::string text;
    ktfibu::CLogWriter none;
    EXPECT_FALSE(none.Write("x", 1));
    RegistrySetValue(window(), "Globals", "Log-Level", nullptr, QVT_LONG, 1);
    ktfibu::CLogWriter writer;
    writer.Set(window(), &text);
    EXPECT_TRUE(writer.Write("eins ", 1));
    EXPECT_FALSE(writer.Write("zwei ", 2));
    EXPECT_EQ(text, "eins ");
    LONG stored = 0;
    EXPECT_TRUE(RegistryGetValue(window(), "Globals", "Log-Level", &stored, QVT_LONG, 1));
    EXPECT_EQ(stored, 1);
}

}  // namespace
}  // namespace ledger::test
