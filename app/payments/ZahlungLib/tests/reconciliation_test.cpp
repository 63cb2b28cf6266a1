// The statement reconciliation's lines: matching statement lines with the
// executed payments, reading an MT940 statement of the house bank, the kept
// lines of a house bank, and posting (all or nothing; a line once read is
// never offered again).
#include "ZahlungLib/reconciliation.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/tests/test_support.h"
#include "KtZvk/online_banking.h"
#include "KtZvk/tests/zvk_fixture.h"
#include "KtZvk/payment_constants.h"
#include "KtZvk/references.h"
#include "KtZvk/vesr.h"
#include "ZahlungLib/collective_order.h"
#include "ZahlungLib/executed_payments.h"
#include "ZahlungLib/statement_date.h"
#include "dlg/dlg_driver.h"
#include "ZahlungLib/tests/payment_support.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/registry.h"

namespace zahlung::test {
namespace {

namespace l = ids::ZahlungLib;

class Reconciliation : public PaymentTest {
protected:
    void SetUp() override
    {
        PaymentTest::SetUp();
        KtInitWaehrung(window());
        for (const char* t : {"$Abgleich", "$Abgl_OP", "$ZAbglDat"})
            qvx::RecordPtr(dbCreateOpenRecord(window(), Instance(), t, ktutils::kOpenReadWrite));
        ASSERT_TRUE(ktzvk::HausbankLesen(window(), 1, &bank_));
    }

    // An executed single payment as the execution records it.
    LONG executed(const char* amount, tagKDATE date, const char* title = "Überweisung", LONG klasse = 2,
                  LONG run = 0)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), Instance(), "$BZahl", ktutils::kOpenReadWrite));
        EXPECT_TRUE(r);
        ClearRecord(r.get());
        qvx::SetMoneyField(r.get(), l::BZZKontoBetrag, money(amount));
        qvx::SetMoneyField(r.get(), l::BZZBETRAG, money(amount));
        SetFieldValue(r.get(), l::BZZDatum, &date);
        SetFieldValue(r.get(), l::BZZZArtTitel, title);
        SetFieldValue(r.get(), l::BZZPersKto, kSupplier);
        qvx::SetLongField(r.get(), l::BZZZArt, klasse);
        qvx::SetLongField(r.get(), l::BZZHausBank, 1);
        qvx::SetLongField(r.get(), l::BZZITranNr, run);
        EXPECT_TRUE(dbStore(r.get(), l::BZZOPIndex));
        return qvx::LongField(r.get(), l::BZZOPIndex);
    }

    static Currency money(const char* units) { return Currency(std::atoi(units)); }

    AbglZeile line(const char* amount, tagKDATE date, const char* account = "K??????")
    {
        AbglZeile z;
        z.setBetrag(money(amount));
        z.wert = date;
        z.konto = account;
        z.waehrung = kLedgerCurrency;
        z.opRefNr = z.vzweck = "RE-1 Lieferant Müller";
        return z;
    }

    // A statement of the house bank from 5000,00 on 9 March, with the
    // movements (":61:" and ":86:" lines) to the closing balance, in a file.
    static std::string statementFile(const char* name, const std::string& movements, const char* closing)
    {
        const std::string file = ktutils::test::PicturePath(name, "abgleich");
        EXPECT_TRUE(qvx::WriteFileAtomically(file,
                                             "70050000\r\n1234567890\r\n\r\n:20:STARTUMS\r\n:25:70050000/1234567890\r\n"
                                             ":28C:7/1\r\n:60F:C010309EUR5000,00\r\n" +
                                                 movements + ":62F:C010310EUR" + closing + "\r\n",
                                             0600));
        return file;
    }

    AbglKopf kopf()
    {
        AbglKopf k;
        k.hausbank = 1;
        k.auszugNr = "7";
        k.datum = Date(10, 3, kYear);
        k.periode = Period(3);
        return k;
    }

    ktzvk::HausbankDaten bank_;
};

// The day window (4 days: the value date and three days before or after,
// as a bank may carry a file out before its processing date), the kind of
// payment and collective payments decide the account of a line.
TEST_F(Reconciliation, StatementLinesFindTheExecutedPayments)
{
    executed("-980", Date(7, 3, kYear));
    executed("-500", Date(6, 3, kYear));
    executed("-300", Date(9, 3, kYear), "Lastschrift", 1);
    executed("-300", Date(9, 3, kYear), "Überweisung", 2);
    const LONG cheque = executed("-250", Date(10, 3, kYear), "Scheck");
    {
        qvx::RecordPtr bop(dbCreateOpenRecord(window(), Instance(), "$BOPZahl", ktutils::kOpenReadWrite));
        ClearRecord(bop.get());
        SetFieldValue(bop.get(), l::BZKonto, kSupplier);
        SetFieldValue(bop.get(), l::BZOpNr, "RE-9");
        qvx::SetMoneyField(bop.get(), l::BZBetrag, Currency(250));
        qvx::SetLongField(bop.get(), l::BZOPIndex, cheque);
        ASSERT_TRUE(dbStore(bop.get(), l::BZIndex));
        qvx::RecordPtr sammler(dbCreateOpenRecord(window(), Instance(), "$BSmlZlg", ktutils::kOpenReadWrite));
        ClearRecord(sammler.get());
        qvx::SetMoneyField(sammler.get(), l::BSZSumme, money("-1200"));
        const auto d = Date(8, 3, kYear);
        SetFieldValue(sammler.get(), l::BSZDatum, &d);
        ASSERT_TRUE(dbStore(sammler.get(), l::BSZITranNr));
    }
    struct Case {
        const char* amount;
        tagKDATE wert;
        const char* account;
        char mark;
    } cases[] = {
        {"-980", Date(10, 3, kYear), kTransit, '!'},    // executed 3 days before
        {"-500", Date(10, 3, kYear), "K??????", '?'},   // 4 days before: outside
        {"-980", Date(4, 3, kYear), kTransit, '!'},     // processing date 3 days after
        {"-980", Date(3, 3, kYear), "K??????", '?'},    // 4 days after: outside
        {"-300", Date(10, 3, kYear), "*", '?'},         // a debit and a transfer
        {"-250", Date(10, 3, kYear), kChequeCreditor, '!'},
        {"-1200", Date(10, 3, kYear), kTransit, '!'},   // a collective payment
        {"980", Date(10, 3, kYear), "K??????", '?'},    // the sign counts
    };
    for (const Case& c : cases) {
        AbglZeile z = line(c.amount, c.wert);
        Zuordnen(window(), z, bank_, TageDelta(window()));
        z.buchen = Buchungsmarke(window(), z, z.buchen == '!' ? '!' : '-');
        EXPECT_EQ(z.konto, c.account) << c.amount;
        EXPECT_EQ(z.buchen, c.mark) << c.amount;
        if (z.konto == kChequeCreditor) {
            ASSERT_TRUE(z.zahlung) << "the cheque's items come with it";
            ASSERT_EQ(z.zahlung->Items().size(), 1u);
            EXPECT_EQ(z.zahlung->Items().front()->nummer, "RE-9");
        }
    }
    LONG delta = 0;
    ASSERT_TRUE(RegistryGetValue(window(), "Profile", "Tage-Delta", &delta, QVT_LONG, 0));
    EXPECT_EQ(delta, 4) << "the default is written back";
}

// Of several collective payments of a line's sum the latest in the day
// window is taken, and of those of one day the run recorded first.
TEST_F(Reconciliation, ALineTakesTheLatestCollectivePaymentOfItsSum)
{
    std::vector<LONG> runs;
    {
        qvx::RecordPtr sammler(dbCreateOpenRecord(window(), Instance(), "$BSmlZlg", ktutils::kOpenReadWrite));
        const struct {
            tagKDATE datum;
            const char* konto;
        } rows[] = {{Date(7, 3, kYear), "S100000"},
                    {Date(8, 3, kYear), "S110000"},
                    {Date(8, 3, kYear), "S120000"},
                    {Date(5, 3, kYear), "S130000"}};
        for (const auto& r : rows) {
            ClearRecord(sammler.get());
            qvx::SetMoneyField(sammler.get(), l::BSZSumme, money("-700"));
            SetFieldValue(sammler.get(), l::BSZDatum, &r.datum);
            SetFieldValue(sammler.get(), l::BSZBUCHKONTO, r.konto);
            ASSERT_TRUE(dbStore(sammler.get(), l::BSZITranNr));
            runs.push_back(qvx::LongField(sammler.get(), l::BSZITranNr));
        }
    }
    struct Case {
        tagKDATE wert;
        const char* account;
        std::size_t run;
    } cases[] = {
        {Date(10, 3, kYear), "S110000", 1},  // 8 March twice: the first recorded
        {Date(4, 3, kYear), "S100000", 0},   // the 8th lies after the window
        {Date(12, 3, kYear), "K??????", 9},  // none within 3 days
    };
    for (const Case& c : cases) {
        AbglZeile z = line("-700", c.wert);
        Zuordnen(window(), z, bank_, TageDelta(window()));
        EXPECT_EQ(z.konto, c.account) << c.wert.day;
        EXPECT_EQ(z.sammelIndex, c.run < runs.size() ? runs[c.run] : 0) << c.wert.day;
    }
}

TEST_F(Reconciliation, PersonAccountsAreALetterAndSixDigits)
{
    for (const auto& [text, valid] : std::initializer_list<std::pair<const char*, int>>{
             {"D000001", 1}, {"K123456", 1}, {"M000001", 1}, {"A000001", 1}, {"S120000", 0}, {"K12345", 0},
             {"K1234567", 0}, {"K12345X", 0}, {"", 0}})
        EXPECT_EQ(ValidPersKto(text), valid) << text;
}

// Kept lines stay with their house bank and keep their open items.
TEST_F(Reconciliation, KeptLinesComeBackForTheirHouseBankOnly)
{
    AbglZeile mit = line("-100", Date(5, 3, kYear), kSupplier);
    mit.status = kAbglZurueck;
    mit.zahlung = std::make_unique<ktfibu::CEinzelZahlung>();
    for (const char* nummer : {"RE-1", "RE-2"}) {
        auto item = std::make_unique<ktfibu::CZOP>();
        item->nummer = nummer;
        item->brutto = Currency(50);
        mit.zahlung->AddOP(std::move(item));
    }
    *mit.zahlung->GetBuchungsBetrag() = Currency(100);
    AbglZeile ohne = line("20", Date(6, 3, kYear), kRevenue);
    ASSERT_TRUE(ZurueckgestellteSpeichern(window(), 1, {&mit, &ohne}));
    AbglZeile andere = line("5", Date(6, 3, kYear), kRevenue);
    ASSERT_TRUE(ZurueckgestellteSpeichern(window(), 2, {&andere}));

    std::vector<AbglZeile> back;
    ASSERT_TRUE(ZurueckgestellteLesen(window(), 1, &back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].konto, kSupplier);
    ASSERT_TRUE(back[0].zahlung);
    ASSERT_EQ(back[0].zahlung->Items().size(), 2u);
    EXPECT_EQ(back[0].zahlung->Items()[1]->nummer, "RE-2");
    EXPECT_EQ(back[0].buchen, '-') << "kept back by the user";
    EXPECT_EQ(back[1].konto, kRevenue);
    EXPECT_FALSE(back[1].zahlung);
    EXPECT_EQ(back[1].buchen, '!');

    // Storing again replaces the bank's lines and their items, nothing else.
    ASSERT_TRUE(ZurueckgestellteSpeichern(window(), 1, {&ohne}));
    EXPECT_EQ(rows("$Abgl_OP", Instance()), 0);
    EXPECT_EQ(rows("$Abgleich", Instance()), 2);
}

// An MT940 statement the user picks for a house bank without online banking:
// the line of the payment executed three days before is matched, posting it
// books the money in transit against the bank and marks the payment posted;
// the same file read again offers nothing.
TEST_F(Reconciliation, AStatementIsReadMatchedAndPostedOnce)
{
    const LONG index = executed("-980", Date(7, 3, kYear));
    const std::string file = statementFile("auszug.sta",
                                           ":61:0103100310D980,00NTRFNONREF\r\n:86:020?20RE-1 Lieferant\r\n"
                                           ":61:0103100310C119,00NTRFNONREF\r\n:86:051?20Zinsen\r\n",
                                           "4139,00");

    AbglKopf k = kopf();
    std::vector<AbglZeile> lines;
    std::string log;
    qvx::HeadlessFiles().pick(file);
    ASSERT_EQ(AuszugEinlesen(window(), &k, &lines, &log), 2) << log;
    EXPECT_EQ(k.anfangsbestand.ToStr(2, 0), "5000,00");
    EXPECT_FALSE(k.auszugNr.empty());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].konto, kTransit);
    EXPECT_EQ(lines[0].waehrung, kLedgerCurrency);
    EXPECT_EQ(qvx::HeadlessMessages().shown().back().plain, "Es wurden 2 Belege übernommen");
    EXPECT_EQ(lines[0].zahlIndex, index);
    EXPECT_EQ(lines[0].buchen, '-') << "a read line waits for the user";
    EXPECT_EQ(lines[0].eingelesen, kAbglEingelesen);
    EXPECT_EQ(lines[1].konto.substr(1), "??????");
    EXPECT_EQ(lines[1].buchen, '?');

    // The user posts the matched line and keeps the other.
    lines[0].status &= ~kAbglZurueck;
    lines[0].buchen = Buchungsmarke(window(), lines[0], '!');
    ASSERT_EQ(lines[0].buchen, '!');
    const Currency bankBefore = ReadBalance(window(), kBank, Period(3)).saldo;
    AbglErgebnis result;
    ASSERT_EQ(AbgleichBuchen(window(), k, lines, &result), 1);
    EXPECT_EQ(result.sach, 1);
    EXPECT_EQ(result.zurueck, 1);
    EXPECT_TRUE(result.gebucht);
    EXPECT_EQ((bankBefore - ReadBalance(window(), kBank, Period(3)).saldo).ToStr(2, 0), "980,00");
    EXPECT_EQ(ReadBalance(window(), kTransit, Period(3)).saldo.ToStr(2, 0), "980,00");
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT BZZVerbucht FROM BZahl WHERE BZZOPIndex = ?", {index}), 1);
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT COUNT(*) FROM ZAbglDat WHERE AZ_BankNr = ? AND AZNr = ?", {1, k.auszugNr}),
              1);
    std::vector<AbglZeile> kept;
    ASSERT_TRUE(ZurueckgestellteLesen(window(), 1, &kept));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].opRefNr, lines[1].opRefNr);

    std::vector<AbglZeile> again;
    qvx::HeadlessFiles().pick(file);
    EXPECT_EQ(AuszugEinlesen(window(), &k, &again, &log), 0) << "no line of the statement comes twice";
    EXPECT_TRUE(again.empty());
    qvx::HeadlessFiles().reset();
}

// The user stops the inserting after the first line: that line is kept for
// the house bank at once, and the statement read again into the grid
// brings the other two, no line twice.
TEST_F(Reconciliation, AStoppedReadingLeavesTheRestForTheNextReading)
{
    const std::string file = statementFile("gestoppt.sta",
                                           ":61:0103100310D980,00NTRFNONREF\r\n:86:020?20RE-1 Lieferant\r\n"
                                           ":61:0103100310C119,00NTRFNONREF\r\n:86:051?20Zinsen\r\n"
                                           ":61:0103100310D14,50NTRFNONREF\r\n:86:020?20Porto\r\n",
                                           "4124,50");
    // The grid of one dialog, read into twice.
    std::vector<AbglZeile> lines;
    auto read = [&, k = kopf()]() mutable {
        std::string log;
        qvx::HeadlessFiles().pick(file);
        const int added = AuszugEinlesen(window(), &k, &lines, &log);
        qvx::HeadlessFiles().reset();
        return added;
    };
    qvx::HeadlessProgress().cancelAfter(2);  // asked before each line
    ASSERT_EQ(read(), 1);
    qvx::HeadlessProgress().reset();
    EXPECT_EQ(rows("$Abgleich", Instance()), 1);
    ASSERT_EQ(read(), 2);
    std::vector<std::string> purposes;
    for (const AbglZeile& z : lines) purposes.push_back(z.vzweck);
    EXPECT_EQ(purposes, (std::vector<std::string>{"RE-1 Lieferant\n", "Zinsen\n", "Porto\n"}));
    std::vector<AbglZeile> kept;
    ASSERT_TRUE(ZurueckgestellteLesen(window(), 1, &kept));
    EXPECT_EQ(kept.size(), 3u);
}

// The ledger refuses the second line (an unknown currency): the first
// line's posting, the kept lines and the marks are rolled back with it.
TEST_F(Reconciliation, ARefusedPostingLeavesNothingBehind)
{
    const LONG index = executed("-980", Date(7, 3, kYear));
    std::vector<AbglZeile> lines;
    lines.push_back(line("-980", Date(10, 3, kYear), kTransit));
    lines.back().zahlIndex = index;
    lines.push_back(line("-10", Date(10, 3, kYear), kExpense));
    lines.back().waehrung = 77;
    lines.push_back(line("-5", Date(10, 3, kYear), kExpense));
    lines.back().status = kAbglZurueck;
    for (AbglZeile& z : lines) z.buchen = Buchungsmarke(window(), z, '!');
    ASSERT_EQ(lines[1].buchen, '!');
    const long postings = CountRows(window(), "$bBuchung");
    AbglErgebnis result;
    EXPECT_EQ(AbgleichBuchen(window(), kopf(), lines, &result), 0);
    EXPECT_EQ(CountRows(window(), "$bBuchung"), postings);
    EXPECT_EQ(ReadBalance(window(), kTransit, Period(3)).saldo.Value(), 0);
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT BZZVerbucht FROM BZahl WHERE BZZOPIndex = ?", {index}), 0);
    EXPECT_EQ(rows("$Abgleich", Instance()), 0);
    EXPECT_EQ(rows("$ZAbglDat", Instance()), 0);
    ASSERT_FALSE(qvx::HeadlessMessages().shown().empty());
    EXPECT_NE(qvx::HeadlessMessages().shown().back().plain.find("es wurde nichts gebucht"), std::string::npos);
}

// A VESR credit whose reference names a customer's item comes with that
// item, so that posting it settles the item.
TEST_F(Reconciliation, AVesrCreditComesWithTheItemOfItsReference)
{
    masterdata::test::ChangeHouseBank(
        window(), 1, [](tagWUXRECORD* r) { qvx::SetLongField(r, ids::KtrWin::HBZArten, 1 << (ktzvk::kZArtVESR - 1)); });
    const std::string reference = ktzvk::GenOPRefNr(ktzvk::kFussVesr27, "D000123", "R004711", "010012345", {});
    ASSERT_EQ(reference.size(), 27u);
    std::string credit = "002010012345" + reference + "0000015000" + std::string(10, '0') + "270301270302270303" +
                         "MF12345670" + std::string(9, '0') + "0000";
    std::string total = "999010012345" + std::string(27, '0') + "000000015000000000000001270304";
    credit.resize(128, ' ');
    total.resize(128, ' ');
    const std::string file = ktutils::test::PicturePath("GUTSCHR.V11", "abgleich");
    ASSERT_TRUE(qvx::WriteFileAtomically(file, credit + total, 0600));

    AbglKopf k = kopf();
    std::vector<AbglZeile> lines;
    std::string log;
    qvx::HeadlessFiles().pick(file);
    ASSERT_EQ(AuszugEinlesen(window(), &k, &lines, &log), 1) << log;
    qvx::HeadlessFiles().reset();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].konto, "D000123");
    ASSERT_TRUE(lines[0].zahlung);
    ASSERT_EQ(lines[0].zahlung->Items().size(), 1u);
    EXPECT_EQ(lines[0].zahlung->Items()[0]->nummer, "R004711");
    EXPECT_EQ(lines[0].buchen, '-') << "postable, waiting for the user";
}

// Lines that cannot be posted are kept, a grid of one empty line closes,
// an empty grid does not.
TEST_F(Reconciliation, LinesThatCannotBePostedAreKept)
{
    std::vector<AbglZeile> lines;
    lines.push_back(line("-100", Date(10, 3, kYear), kSupplier));  // no open items
    lines.back().buchen = '!';
    lines.push_back(line("-100", Date(10, 3, kYear), kBank));  // the bank's own account
    lines.back().buchen = '!';
    lines.push_back(line("0", Date(10, 3, kYear), ""));
    AbglErgebnis result;
    ASSERT_EQ(AbgleichBuchen(window(), kopf(), lines, &result), 1);
    EXPECT_EQ(result.autom, 1);
    EXPECT_EQ(result.zurueck, 1);
    EXPECT_FALSE(result.gebucht);
    EXPECT_EQ(rows("$Abgleich", Instance()), 2);

    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT tZAStatus FROM Abgleich WHERE tZAKonto = ?", {kBank}),
              kAbglStatusZurueckgestellt)
        << "kept back at the posting, it comes back kept back";

    std::vector<AbglZeile> empty;
    EXPECT_EQ(AbgleichBuchen(window(), kopf(), empty, &result), 0);
    EXPECT_EQ(qvx::HeadlessMessages().shown().back().plain, "Es wurden keine Buchungen ausgeführt.");
    std::vector<AbglZeile> one;
    one.push_back(line("0", Date(10, 3, kYear), ""));
    EXPECT_EQ(AbgleichBuchen(window(), kopf(), one, &result), 1);
}


// Under cash-basis taxation an open item the ledger lacks cannot be paid
// (its tax would go unposted); an item chosen on two lines is posted on
// neither. Such lines are kept back and said so.
TEST_F(Reconciliation, ItemsTheLedgerLacksOrChosenTwiceAreKeptBack)
{
    storeYear(kYear, 0, 0, 0, ktfibu::kCashBasisInputToo);
    postInvoice("RE-1", Currency(50));
    const auto withItem = [this](const char* amount, const char* nummer) {
        AbglZeile z = line(amount, Date(10, 3, kYear), kSupplier);
        z.zahlung = std::make_unique<ktfibu::CEinzelZahlung>();
        z.zahlung->personKonto = kSupplier;
        auto item = std::make_unique<ktfibu::CZOP>();
        item->konto = kSupplier;
        item->nummer = nummer;
        item->brutto = -money(amount);
        z.zahlung->AddOP(std::move(item));
        z.buchen = Buchungsmarke(window(), z, '!');
        return z;
    };
    std::vector<AbglZeile> lines;
    lines.push_back(withItem("-100", "RE-404"));
    lines.push_back(withItem("-50", "RE-1"));
    lines.push_back(withItem("-50", "RE-1"));
    for (const AbglZeile& z : lines) ASSERT_EQ(z.buchen, '!');
    const long postings = CountRows(window(), "$bBuchung");
    AbglErgebnis result;
    ASSERT_EQ(AbgleichBuchen(window(), kopf(), lines, &result), 1);
    EXPECT_EQ(result.autom, 3);
    EXPECT_EQ(result.op, 0);
    EXPECT_EQ(CountRows(window(), "$bBuchung"), postings);
    EXPECT_EQ(rows("$Abgleich", Instance()), 3);
    std::vector<std::string> shown;
    for (const auto& m : qvx::HeadlessMessages().shown()) shown.push_back(m.plain);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Der OP RE-1 wurde schon ausgewählt."), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(),
                        "Zu 1 Buchung(en) wurde(n) noch kein(e) OP('s) angelegt.\nBei Istversteuerung kann daher "
                        "keine Steuer gebucht werden.\nDie Buchung(en) wurde(n) zurückgestellt."),
              shown.end());
}

// A transfer run posts on the bank's own account: its statement line only
// confirms the payment, nothing is posted a second time. Until a statement
// confirms it, the payment is not part of the statement's opening balance
// (the statement brings it as its line).
TEST_F(Reconciliation, ATransferPostedOnTheBankIsConfirmedNotPostedAgain)
{
    qvx::RecordPtr sammler(dbCreateOpenRecord(window(), Instance(), "$BSmlZlg", ktutils::kOpenReadWrite));
    ClearRecord(sammler.get());
    SetFieldValue(sammler.get(), l::BSZBUCHKONTO, kBank);
    qvx::SetMoneyField(sammler.get(), l::BSZSumme, money("-980"));
    ASSERT_TRUE(dbStore(sammler.get(), l::BSZITranNr));
    const LONG run = qvx::LongField(sammler.get(), l::BSZITranNr);
    const LONG index = executed("-980", Date(8, 3, kYear), "Überweisung", 2, run);
    executed("-70", Date(2, 4, kYear), "Überweisung", 2, run);  // after the statement's month
    {
        // The execution's posting: the expense paid from the bank.
        BUCHHANDLE h = nullptr;
        ASSERT_TRUE(BuchungOpen(window(), ktfibu::kBuchAutoSteuer, &h));
        DWORD number = 0;
        const tagCY net = Currency(980).Cy(), tax{};
        ASSERT_TRUE(BuchungWriteSingleSatz(h, &number, 1, Period(3), "Z-1", Date(8, 3, kYear), "Zahlung", nullptr,
                                           kExpense, kBank, net, '-', 'S', 0, &tax, 0, nullptr, nullptr, nullptr, 0,
                                           nullptr, nullptr, nullptr, 0, -1));
        ASSERT_TRUE(BuchungClose(h, 1));
    }
    // The books start with the fiscal year, so that dates have periods.
    ASSERT_TRUE(KtStart(window(), FALSE, FALSE));
    tagWUXRECORD* constants = nullptr;
    ASSERT_TRUE(KtGetFKonst(window(), &constants, TRUE));
    const tagKDATE start = Date(1, 1, kYear);
    SetFieldValue(constants, ids::KtrWin::FKonstAnfBuchJahr, &start);
    ASSERT_TRUE(KtUpdate(window()));
    Currency saldo;
    ASSERT_TRUE(ktzvk::HausbankGetSaldo(window(), 1, Date(10, 3, kYear), &saldo, -1));
    ASSERT_EQ(saldo.ToStr(2, 0), "-980,00");
    EXPECT_EQ(Anfangsbestand(window(), 1, Date(10, 3, kYear)).ToStr(2, 0), "0,00");

    std::vector<AbglZeile> lines;
    lines.push_back(line("-980", Date(10, 3, kYear)));
    Zuordnen(window(), lines[0], bank_, TageDelta(window()));
    EXPECT_EQ(lines[0].konto, kBank);
    lines[0].buchen = Buchungsmarke(window(), lines[0], '!');
    ASSERT_EQ(lines[0].buchen, '!');
    const long postings = CountRows(window(), "$bBuchung");
    AbglErgebnis result;
    ASSERT_EQ(AbgleichBuchen(window(), kopf(), lines, &result), 1);
    EXPECT_EQ(result.bestaetigt, 1);
    EXPECT_EQ(CountRows(window(), "$bBuchung"), postings);
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT BZZVerbucht FROM BZahl WHERE BZZOPIndex = ?", {index}), 1);
    EXPECT_EQ(rows("$Abgleich", Instance()), 0);
    EXPECT_EQ(Anfangsbestand(window(), 1, Date(10, 3, kYear)).ToStr(2, 0), "-980,00") << "confirmed by the statement";
    KtStop(window(), FALSE);
}

TEST_F(Reconciliation, TheNextStatementNumberCountsItsLastDigitsOn)
{
    for (const auto& [last, next] : std::initializer_list<std::pair<const char*, const char*>>{
             {"", "1"}, {"7", "8"}, {"9", "10"}, {"A-09", "A-10"}, {"12/1", "12/2"}, {"X", "X1"}})
        EXPECT_EQ(NaechsteAuszugNr(last), next) << last;
}

// "Liste der Zahlungen": the recorded payments from the chosen date, with
// positive amounts; a date after the last payment prints nothing.
TEST_F(Reconciliation, ThePaymentListPrintsPaymentsWithPositiveAmounts)
{
    executed("-980", Date(7, 3, kYear));
    executed("-45", Date(9, 3, kYear), "Lastschrift", 1);
    {
        ktutils::test::PicturedPrint print("liste_der_zahlungen", "zahlung");
        qvx::ScriptDialog("ZReport", [](qvx::DlgDriver& d) {
            EXPECT_EQ(d.caption(), "Liste der Zahlungen");
            EXPECT_TRUE(d.enter(l::ZREPDatum, "01.03.2001")) << d.error();
            EXPECT_TRUE(d.ok()) << d.error();
        });
        EXPECT_EQ(ZReport(window(), 2), 1);
    }
    const std::string pdf =
        ktzvk::test::PdfText(ktutils::test::PicturePath("liste_der_zahlungen.pdf", "zahlung"));
    EXPECT_NE(pdf.find("Liste der Zahlungen"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("980,00"), std::string::npos) << pdf;
    EXPECT_EQ(pdf.find("-980"), std::string::npos) << pdf;
    EXPECT_EQ(pdf.find("45,00"), std::string::npos) << "debits are not payments\n" << pdf;

    qvx::ScriptDialog("ZReport", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(l::ZREPDatum, "01.04.2001")) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
    });
    EXPECT_EQ(ZReport(window(), 2), 0);
    EXPECT_EQ(qvx::HeadlessMessages().shown().back().plain,
              "Im angegebenen Zeitraum wurden keine Bankaufträge gebucht.");
}

// The date of the next statement query: read by its digits, written as
// eight digits; an empty date changes nothing.
TEST_F(Reconciliation, TheStatementDateIsKeptAsEightDigits)
{
    const auto stored = [this] {
        char text[REGISTRY_TEXT_SIZE] = "";
        RegistryGetValue(window(), "Profile", "ALTES MT940StartDatum", text, QVT_TEXT, 0, sizeof text);
        return std::string(text);
    };
    RegistrySetValue(window(), "Profile", "ALTES MT940StartDatum", "01.02.2001", QVT_TEXT, 0);
    qvx::ScriptDialog("AbglDat", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.caption(), "Einlesedatum ändern");
        EXPECT_TRUE(d.ok()) << d.error();
    });
    EXPECT_EQ(DlgGetAuszugDatum(window(), -1), 1);
    EXPECT_EQ(stored(), "01022001");
    qvx::ScriptDialog("AbglDat", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(l::AbglDatDatum, "")) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
    });
    EXPECT_EQ(DlgGetAuszugDatum(window(), -1), 1);
    EXPECT_EQ(stored(), "01022001");
    qvx::ScriptDialog("AbglDat", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.cancel()) << d.error(); });
    EXPECT_EQ(DlgGetAuszugDatum(window(), -1), 0);
}

// Taking executed payments over: a single payment makes its run partly
// taken over, after which the run as a whole is refused; once all its
// payments are taken, the run counts as taken over; nothing is taken twice;
// leaving the reconciliation forgets the marks.
TEST_F(Reconciliation, ExecutedPaymentsAreTakenOverOnce)
{
    qvx::RecordPtr sammler(dbCreateOpenRecord(window(), Instance(), "$BSmlZlg", ktutils::kOpenReadWrite));
    ClearRecord(sammler.get());
    qvx::SetMoneyField(sammler.get(), l::BSZSumme, money("300"));  // the run's sum, as the execution keeps it
    SetFieldValue(sammler.get(), l::BSZBUCHKONTO, kTransit);
    ASSERT_TRUE(dbStore(sammler.get(), l::BSZITranNr));
    const LONG run = qvx::LongField(sammler.get(), l::BSZITranNr);
    executed("-100", Date(7, 3, kYear), "Überweisung", 2, run);
    executed("-200", Date(7, 3, kYear), "Überweisung", 2, run);

    std::vector<Ausgefuehrt> entries = AusgefuehrteZahlungen(window(), 1, false);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].sammler);
    EXPECT_EQ(entries[1].text.substr(0, 29), "   An: K000001 / -100,00 EUR ") << entries[1].text;
    EXPECT_EQ(entries[1].details, (std::vector<std::string>{"VZ: ", "OP: ", "Bank:  ", "Konto: "}));
    AbglZeile z;
    ASSERT_TRUE(Uebernehmen(window(), entries[1], &z));
    EXPECT_EQ(z.konto, kTransit);
    EXPECT_EQ(z.ausgang.ToStr(2, 0), "100,00");
    EXPECT_EQ(z.zahlIndex, entries[1].index);

    entries = AusgefuehrteZahlungen(window(), 1, false);
    EXPECT_TRUE(entries[0].teilweise);
    EXPECT_EQ(entries[1].text.substr(0, 1), "~");
    AbglZeile refused;
    EXPECT_FALSE(Uebernehmen(window(), entries[0], &refused));
    EXPECT_EQ(qvx::HeadlessMessages().shown().back().plain,
              "Diese Sammelbuchung kann nicht mehr übernommen werden,\nda mindestens eine Buchung schon übernommen wurde.");
    EXPECT_FALSE(Uebernehmen(window(), entries[1], &refused));
    EXPECT_EQ(qvx::HeadlessMessages().shown().back().plain, "Diese Zeile wurde schon übernommen.");
    ASSERT_TRUE(Uebernehmen(window(), entries[2], &z));
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT BSZUebernommen FROM BSmlZlg WHERE BSZITranNr = ?", {run}), 1);

    UebernahmenVergessen(window());
    entries = AusgefuehrteZahlungen(window(), 1, false);
    for (const Ausgefuehrt& e : entries) EXPECT_FALSE(e.uebernommen || e.teilweise) << e.text;
    ASSERT_TRUE(Uebernehmen(window(), entries[0], &z));
    EXPECT_EQ(z.sammelIndex, run);
    EXPECT_EQ(z.ausgang.ToStr(2, 0), "300,00");

    // Payments of runs recorded without an account: a cheque goes against
    // the cheque creditor, a transfer through the money in transit, a debit
    // has none.
    executed("-50", Date(8, 3, kYear), "Scheck", 2, 0);
    executed("-60", Date(8, 3, kYear), "Überweisung", 2, 0);
    executed("70", Date(8, 3, kYear), "Lastschrift", 1, 0);
    entries = AusgefuehrteZahlungen(window(), 1, true);
    std::vector<std::string> accounts;
    for (const Ausgefuehrt& e : entries) {
        if (e.lauf != 0) continue;
        AbglZeile taken;
        ASSERT_TRUE(Uebernehmen(window(), e, &taken)) << e.text;
        accounts.push_back(taken.konto);
    }
    EXPECT_EQ(accounts, (std::vector<std::string>{kChequeCreditor, kTransit, ""}));
}

// Deleting a run removes its collective payment, its payments and their
// open items, nothing of another run; a single payment is never deleted
// from the tables. Runs posted as a whole are left out of the unreconciled.
TEST_F(Reconciliation, DeletingARunRemovesItAndNothingElse)
{
    std::vector<LONG> runs;
    for (const char* summe : {"100", "200"}) {
        qvx::RecordPtr sammler(dbCreateOpenRecord(window(), Instance(), "$BSmlZlg", ktutils::kOpenReadWrite));
        ClearRecord(sammler.get());
        qvx::SetMoneyField(sammler.get(), l::BSZSumme, money(summe));
        ASSERT_TRUE(dbStore(sammler.get(), l::BSZITranNr));
        runs.push_back(qvx::LongField(sammler.get(), l::BSZITranNr));
        const LONG index = executed((std::string("-") + summe).c_str(), Date(7, 3, kYear), "Überweisung", 2, runs.back());
        qvx::RecordPtr bop(dbCreateOpenRecord(window(), Instance(), "$BOPZahl", ktutils::kOpenReadWrite));
        ClearRecord(bop.get());
        SetFieldValue(bop.get(), l::BZKonto, kSupplier);
        SetFieldValue(bop.get(), l::BZOpNr, summe);
        qvx::SetLongField(bop.get(), l::BZOPIndex, index);
        ASSERT_TRUE(dbStore(bop.get(), l::BZIndex));
    }
    std::vector<Ausgefuehrt> entries = AusgefuehrteZahlungen(window(), 1, false);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].details[1], "OP: 100");
    EXPECT_EQ(entries[2].betrag.ToStr(2, 0), "-200,00") << "a run has the sign of its payments";
    EXPECT_FALSE(LaufLoeschen(window(), entries[1])) << "a single payment";
    EXPECT_EQ(rows("$BZahl", Instance()), 2);
    // Deleting a run of transfers takes the right to execute payments.
    const DWORD rights = GetModuleRights(window(), 5), onlyDebits = rights & ~DWORD{1};
    ASSERT_TRUE(SetModuleRights(window(), 5, &onlyDebits));
    EXPECT_FALSE(LaufLoeschen(window(), entries[0])) << "without the right";
    EXPECT_EQ(rows("$BSmlZlg", Instance()), 2);
    ASSERT_TRUE(SetModuleRights(window(), 5, &rights));
    ASSERT_TRUE(LaufLoeschen(window(), entries[0]));
    EXPECT_EQ(rows("$BSmlZlg", Instance()), 1);
    EXPECT_EQ(rows("$BZahl", Instance()), 1);
    EXPECT_EQ(rows("$BOPZahl", Instance()), 1);
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT COUNT(*) FROM BOPZahl WHERE BZOpNr = '200'"), 1);

    ASSERT_TRUE(dbCommandSQL(window(), "UPDATE BSmlZlg SET BSZVerbucht = 1"));
    ASSERT_TRUE(dbCommandSQL(window(), "UPDATE BZahl SET BZZVerbucht = 0"));
    EXPECT_EQ(AusgefuehrteZahlungen(window(), 1, false).size(), 2u);
    EXPECT_TRUE(AusgefuehrteZahlungen(window(), 1, true).empty()) << "the run was posted as a whole";
}

// A statement line of the supplier gets its invoice through the open-item
// assignment and is posted with it: the item is settled. The same item on a
// second line is refused and that line gets no list.
TEST_F(Reconciliation, ALineAssignedToAnOpenItemSettlesIt)
{
    namespace f = ids::KtFibu;
    postInvoice("RE-1", Currency(1000));
    std::vector<AbglZeile> lines;
    lines.push_back(line("-980", Date(10, 3, kYear), kSupplier));
    lines.push_back(line("-980", Date(10, 3, kYear), kSupplier));
    EXPECT_EQ(Buchungsmarke(window(), lines[0], '!'), '?') << "a supplier line without items";

    const auto chooseInvoice = [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enterCell(f::tOPNummer, 0, f::tOPNummer, "RE-1")) << d.error();
        EXPECT_EQ(d.cellText(f::tOPNummer, 0, f::tOPZahlBetrag), "980,00");
        EXPECT_TRUE(d.click(3005));
    };
    qvx::ScriptDialog("ZVKOpZahlung", chooseInvoice);
    ASSERT_EQ(OpAufteilung(window(), lines, 0, kopf()), 1);
    ASSERT_TRUE(lines[0].zahlung);
    ASSERT_EQ(lines[0].zahlung->Items().size(), 1u);
    EXPECT_EQ(lines[0].zahlung->Items()[0]->nummer, "RE-1");
    EXPECT_EQ(lines[0].betrag(), money("-980"));
    EXPECT_EQ(lines[0].buchen, '!');

    qvx::ScriptDialog("ZVKOpZahlung", chooseInvoice);
    EXPECT_EQ(OpAufteilung(window(), lines, 1, kopf()), 0);
    EXPECT_EQ(qvx::HeadlessMessages().shown().back().plain, "Der OP RE-1 wurde schon ausgewählt.");
    EXPECT_FALSE(lines[1].zahlung);
    EXPECT_EQ(lines[1].buchen, '?');

    AbglErgebnis result;
    ASSERT_EQ(AbgleichBuchen(window(), kopf(), lines, &result), 1);
    EXPECT_EQ(result.op, 1);
    EXPECT_EQ(result.zurueck, 1);
    const ItemState item = ReadItem(window(), kSupplier, "RE-1");
    ASSERT_TRUE(item.exists);
    EXPECT_EQ(item.rest.Value(), 0);
    EXPECT_EQ(item.skonto.ToStr(2, 0), "20,00");
    EXPECT_EQ((ReadBalance(window(), kBank, Period(3)).saldo).ToStr(2, 0), "-980,00");

    // The kept second line holds no list; the item is not offered twice
    // through a kept line either.
    std::vector<AbglZeile> kept;
    ASSERT_TRUE(ZurueckgestellteLesen(window(), 1, &kept));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_FALSE(kept[0].zahlung);
}

// A line split over a general-ledger account becomes "S DIV." and posts
// the split against the bank; a cancelled split leaves the line unpostable.
TEST_F(Reconciliation, ALineSplitOverLedgerAccountsIsPostedWithItsSplit)
{
    namespace z = ids::KtZvk;
    std::vector<AbglZeile> lines;
    lines.push_back(line("-100", Date(10, 3, kYear), "S DIV."));
    EXPECT_EQ(Buchungsmarke(window(), lines[0], '!'), '?') << "no split yet";
    qvx::ScriptDialog("SachListe", [](qvx::DlgDriver& d) { d.cancel(); });
    EXPECT_EQ(SachAufteilung(window(), lines[0], kopf()), 0);
    EXPECT_FALSE(lines[0].zahlung);
    EXPECT_EQ(lines[0].buchen, '?');

    qvx::ScriptDialog("SachListe", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enterCell(z::tKonto, 0, z::tKonto, kExpense)) << d.error();
        EXPECT_TRUE(d.enterCell(z::tKonto, 0, z::tSachSoll, "100")) << d.error();
        EXPECT_TRUE(d.click(z::itSachOk)) << d.error();
    });
    ASSERT_EQ(SachAufteilung(window(), lines[0], kopf()), 1);
    EXPECT_EQ(lines[0].konto, "S DIV.");
    ASSERT_TRUE(lines[0].zahlung);
    EXPECT_EQ(lines[0].buchen, '!');

    const Currency bankBefore = ReadBalance(window(), kBank, Period(3)).saldo;
    const Currency expenseBefore = ReadBalance(window(), kExpense, Period(3)).saldo;
    AbglErgebnis result;
    ASSERT_EQ(AbgleichBuchen(window(), kopf(), lines, &result), 1);
    EXPECT_EQ(result.sach, 1);
    EXPECT_EQ((bankBefore - ReadBalance(window(), kBank, Period(3)).saldo).ToStr(2, 0), "100,00");
    EXPECT_EQ((ReadBalance(window(), kExpense, Period(3)).saldo - expenseBefore).ToStr(2, 0), "100,00");
}

}  // namespace
}  // namespace zahlung::test
