// Posting the cash book to the ledger: line by line with a failure that
// keeps the lines before it, deleted and changed lines, a period whose
// journal is printed, the cash balance that may not go negative, and taking
// the postings back.
#include "KasseLib/posting.h"

#include <functional>
#include <memory>
#include <utility>

#include "KasseLib/balances.h"
#include "KasseLib/tests/cash_book_support.h"
#include "KtFibu/closing/balance_rebuild.h"
#include "dlg/dlg_driver.h"
#include "utils/progress.h"

namespace kasse::test {
namespace {

using ledger::test::ReadHeader;

class Posting : public CashBookTest {
protected:
    void SetUp() override
    {
        CashBookTest::SetUp();
        storeRegister(2, "Nebenkasse", "", 1000);
        // A register with an opening balance, so that payments can go out.
        setOpening(500);
    }
    void setOpening(int amount)
    {
        KassenDaten d;
        GetKasseDaten(&d);
        d.eroeffBestand = Amount(amount);
        SetKasseDaten(d);
    }
    LONG run(BuchungsZaehler* c = nullptr, LONG onlyDeleted = 0)
    {
        return KabuBuchen(window(), 1, 1, 0, onlyDeleted, c);
    }
    DWORD postedCount() { return static_cast<DWORD>(ledger::test::CountRows(window(), "$bBuchung")); }
};

TEST_F(Posting, FailureAtTheTenthLineKeepsTheNineBeforeAndLeavesTheRest)
{
    for (LONG i = 1; i <= 9; ++i) store(line(i, 10 * static_cast<int>(i)));
    KassenZeile bad = line(10, 100);
    bad.sachKto = "S999999";  // no such account: the engine refuses the line
    bad.verarb = kFehlerhaft;
    bad.buchNr = 77;
    store(bad);
    store(line(11, 110));
    store(line(12, 120));
    BuchungsZaehler c;
    EXPECT_EQ(run(&c), 1);
    EXPECT_EQ(c.gebucht, 9);
    EXPECT_EQ(c.fehlerhaft, 1);
    const std::vector<KassenZeile> after = lines();
    ASSERT_EQ(after.size(), 12u);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(after[i].verarb, kGebucht);
        const auto header = ReadHeader(window(), after[i].buchNr);
        EXPECT_EQ(header.number, after[i].buchNr) << "the posting is committed";
        EXPECT_EQ(header.belegNr, after[i].belegNr);
        EXPECT_EQ(header.konto, kKasse);
        EXPECT_EQ(header.flag, kBuchFlagKasse);
    }
    EXPECT_EQ(after[9].verarb, kFehlerhaft);
    EXPECT_EQ(after[9].buchNr, 77u) << "the failing line keeps its old number";
    for (int i = 10; i < 12; ++i) {
        EXPECT_EQ(after[i].verarb, kNeu) << "the run stops at the failure";
        EXPECT_EQ(after[i].buchNr, 0u);
    }
    EXPECT_EQ(postedCount(), 9u) << "nothing of the failing line stays in the ledger";
    // The nine committed lines carry their balances, though the run ended
    // in a failure.
    bool read = false;
    EXPECT_EQ(ktfibu::AccountsOffTheirPostings(window(), kYear, &read), std::vector<std::string>{});
    EXPECT_TRUE(read);
    const auto messages = shown();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Buchung Fehler"), std::string::npos) << messages[0];

    // Corrected, the line posts in the next run and the rest stay as they are.
    KassenZeile fixed = after[9];
    fixed.sachKto = ledger::test::kRevenue;
    ZeilenCursor cursor(window(), kRegister, Period(3));
    KassenZeile z;
    for (bool ok = cursor.first(&z); ok; ok = cursor.next(&z)) {
        if (z.lfdNr == 10) {
            ASSERT_TRUE(cursor.update(fixed));
        }
    }
    EXPECT_EQ(run(&c), 1);
    EXPECT_EQ(c.gebucht, 3);
    EXPECT_EQ(postedCount(), 12u);
    std::vector<DWORD> numbers;
    for (const KassenZeile& done : lines()) {
        EXPECT_EQ(done.verarb, kGebucht);
        numbers.push_back(done.buchNr);
    }
    // The number the failing line had taken went back with it.
    EXPECT_EQ(numbers.back() - numbers.front(), 11u);
    EXPECT_EQ(ktfibu::AccountsOffTheirPostings(window(), kYear, &read), std::vector<std::string>{});
}

// A progress presenter that first runs `vorher` when the run opens its
// progress window: between the run's read of the lines and its work.
class BeimOeffnen : public qvx::ProgressPresenter {
public:
    explicit BeimOeffnen(std::function<void()> vorher) : vorher_(std::move(vorher)) { qvx::SetProgressPresenter(this); }
    ~BeimOeffnen() override { qvx::SetProgressPresenter(nullptr); }
    std::unique_ptr<qvx::ProgressView> open(const qvx::ProgressState& state) override
    {
        if (vorher_) std::exchange(vorher_, nullptr)();
        return qvx::HeadlessProgress().open(state);
    }
    void setWaitCursor(bool on) override { qvx::HeadlessProgress().setWaitCursor(on); }

private:
    std::function<void()> vorher_;
};

// A line changed after the run read it posts as it is stored when the run
// comes to it, with the lines before and after it.
TEST_F(Posting, ALineChangedAfterTheReadPostsAsStored)
{
    for (LONG i = 1; i <= 3; ++i) store(line(i, 10 * static_cast<int>(i)));
    BeimOeffnen aendern([this] {
        ZeilenCursor cursor(window(), kRegister, Period(3));
        KassenZeile z;
        ASSERT_TRUE(cursor.seek(line(2, 20), &z));
        z.buchText = "Nachgetragen";
        z.einnahme = Amount(77);
        ASSERT_TRUE(cursor.update(z));
    });
    BuchungsZaehler c;
    EXPECT_EQ(run(&c), 1);
    EXPECT_EQ(c.gebucht, 3);
    const std::vector<KassenZeile> after = lines();
    ASSERT_EQ(after.size(), 3u);
    for (const KassenZeile& z : after) EXPECT_EQ(z.verarb, kGebucht) << z.lfdNr;
    const auto changed = ReadHeader(window(), after[1].buchNr);
    EXPECT_EQ(changed.text, "Nachgetragen");
    EXPECT_EQ(changed.brutto, Amount(77));
    EXPECT_EQ(ReadHeader(window(), after[2].buchNr).brutto, Amount(30));
}

TEST_F(Posting, ReceiptsAndPaymentsPostAgainstTheCashAccount)
{
    store(line(1, 119));
    store(line(2, 50, false));
    EXPECT_EQ(run(), 1);
    const std::vector<KassenZeile> after = lines();
    const auto receipt = ReadHeader(window(), after[0].buchNr);
    EXPECT_EQ(receipt.konto, kKasse);
    EXPECT_EQ(receipt.gegenKonto, ledger::test::kRevenue);
    EXPECT_EQ(receipt.brutto, Amount(119));
    // The payment debits the expense and credits the cash account.
    Currency expenseDebit, cashCredit;
    for (const auto& l : ledger::test::ReadLines(window(), after[1].buchNr)) {
        if (l.konto == ledger::test::kExpense) expenseDebit += l.soll;
        if (l.konto == kKasse) cashCredit += l.haben;
    }
    EXPECT_EQ(expenseDebit, Amount(50));
    EXPECT_EQ(cashCredit, Amount(50));
}

// A line with output tax: its amount contains the tax, the cash account
// gets the whole amount, revenue the net and the tax account the tax.
TEST_F(Posting, ALineWithTaxPostsItsAmountAsGross)
{
    KassenZeile z = line(1, 119);
    z.stArt = 'U';
    z.stSchl = ledger::test::kKeyOutput19;
    KabuSteuerBerechnen(window(), &z);
    EXPECT_EQ(z.stBetrag, Amount(19));
    store(z);
    EXPECT_EQ(run(), 1);
    const auto after = lines();
    Currency cash, revenue, tax;
    for (const auto& l : ledger::test::ReadLines(window(), after[0].buchNr)) {
        if (l.konto == kKasse) cash += l.soll;
        if (l.konto == ledger::test::kRevenue) revenue += l.haben;
        if (l.konto == ledger::test::kOutputTaxAccount) tax += l.haben;
    }
    EXPECT_EQ(cash, Amount(119));
    EXPECT_EQ(revenue, Amount(100));
    EXPECT_EQ(tax, Amount(19));
}

// A receipt that pays a customer's invoice through its split row posts as
// a payment of the open item against the cash account.
TEST_F(Posting, SplitLinePaysTheOpenItem)
{
    KassenZeile z;
    invoiceAndSplitReceipt("RE-1", 1, &z);
    store(z);

    BuchungsZaehler c;
    EXPECT_EQ(run(&c), 1);
    EXPECT_EQ(c.gebucht, 1);
    const KassenZeile after = lines()[0];
    EXPECT_EQ(after.verarb, kGebucht);
    const auto header = ReadHeader(window(), after.buchNr);
    EXPECT_EQ(header.number, after.buchNr);
    EXPECT_EQ(header.flag, kBuchFlagKasse);
    EXPECT_EQ(header.belegNr, "B1");
    EXPECT_EQ(ledger::test::ReadItem(window(), ledger::test::kCustomer, "RE-1").rest, Currency())
        << "the invoice is paid";
}

TEST_F(Posting, DeletedAndChangedLines)
{
    for (LONG i = 1; i <= 3; ++i) store(line(i, 20));
    ASSERT_EQ(run(), 1);
    std::vector<KassenZeile> posted = lines();
    const DWORD first = posted[0].buchNr, second = posted[1].buchNr;

    ZeilenCursor cursor(window(), kRegister, Period(3));
    KassenZeile z;
    for (bool ok = cursor.first(&z); ok; ok = cursor.next(&z)) {
        if (z.lfdNr == 1) z.verarb = kGeloescht;
        if (z.lfdNr == 2) {
            z.verarb = kGeaendert;
            z.buchText = "Barverkauf Markt";
        }
        ASSERT_TRUE(cursor.update(z));
    }
    BuchungsZaehler c;
    EXPECT_EQ(run(&c), 1);
    EXPECT_EQ(c.geloescht, 1);
    EXPECT_EQ(c.aktualisiert, 1);
    EXPECT_EQ(c.verarbeitet(), 2);
    EXPECT_EQ(ReadHeader(window(), first).number, 0u) << "the deleted line's posting is gone";
    EXPECT_EQ(ReadHeader(window(), second).text, "Barverkauf Markt");
    const std::vector<KassenZeile> after = lines();
    ASSERT_EQ(after.size(), 2u) << "the deleted line is gone";
    EXPECT_EQ(after[0].verarb, kGebucht);
    EXPECT_EQ(after[0].buchNr, second);
}

TEST_F(Posting, DeletedLineSharingItsNumberKeepsThePosting)
{
    store(line(1, 20));
    ASSERT_EQ(run(), 1);
    KassenZeile copy = lines()[0];
    copy.lfdNr = 2;
    copy.verarb = kGeloescht;
    store(copy);
    BuchungsZaehler c;
    EXPECT_EQ(run(&c), 1);
    EXPECT_EQ(c.geloescht, 1);
    EXPECT_EQ(ReadHeader(window(), copy.buchNr).number, copy.buchNr);
    EXPECT_EQ(lines().size(), 1u);
}

TEST_F(Posting, OnlyDeletedLeavesTheOthers)
{
    store(line(1, 20));
    KassenZeile gone = line(2, 30);
    gone.verarb = kGeloescht;
    store(gone);
    BuchungsZaehler c;
    EXPECT_EQ(run(&c, 1), 1);
    EXPECT_EQ(c.geloescht, 1);
    EXPECT_EQ(c.gebucht, 0);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].verarb, kNeu);
}

TEST_F(Posting, NothingPostsWithoutCashAccountOrLedger)
{
    store(line(1, 20));
    ASSERT_EQ(KasseAuswaehlen(window(), 2, Period(3)), 1);
    KassenZeile other = line(1, 20);
    other.kasseNr = 2;
    store(other);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(postedCount(), 0u);
    EXPECT_EQ(ReadZeilen(window(), 2, Period(3))[0].verarb, kNeu);
}

TEST_F(Posting, CashBalanceNeverGoesNegative)
{
    store(line(1, 600, false));
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(shown(), std::vector<std::string>{"Achtung:\nEs kann nicht gebucht werden,\nda der Kassenbestand "
                                                "unterschritten wird!"});
    EXPECT_EQ(postedCount(), 0u);
    EXPECT_EQ(lines()[0].verarb, kNeu);
    // A register that may go negative posts it.
    storeRegister(3, "Handkasse", "S100001", 0, 1);
    ledger::test::StoreAccount(window(), {"S100001", "Handkasse", 'F'});
    ASSERT_EQ(KasseAuswaehlen(window(), 3, Period(3)), 1);
    KassenZeile z = line(1, 600, false);
    z.kasseNr = 3;
    store(z);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(ReadZeilen(window(), 3, Period(3))[0].verarb, kGebucht);
}

// The journal of period 3 is printed: unposted lines move to period 4 behind
// the lines there, or are deleted; changed lines block the run.
TEST_F(Posting, PrintedJournalMovesTheLinesOn)
{
    storeYear(kYear, 0, 3);
    store(line(1, 20));
    store(line(2, 30));
    KassenZeile later = line(5, 40, true, 4);
    store(later);
    for (const bool transfer : {true, false}) {
        SCOPED_TRACE(transfer);
        qvx::ScriptDialog("ASKBUCH", [transfer](qvx::DlgDriver& d) {
            EXPECT_EQ(d.checked(3004), 1) << "moving on is proposed";
            if (!transfer) {
                EXPECT_TRUE(d.click(3005));
            }
            EXPECT_TRUE(d.ok());
        });
        if (!transfer) {
            store(line(1, 20));
        }
        KasseAuswaehlen(window(), kRegister, Period(3));
        EXPECT_EQ(KabuBuchen(window(), 0, 1, 0, 0), 1);
        EXPECT_TRUE(lines(3).empty());
        EXPECT_EQ(postedCount(), 0u);
    }
    const std::vector<KassenZeile> moved = lines(4);
    ASSERT_EQ(moved.size(), 3u) << "the deleted choice dropped its line";
    EXPECT_EQ(moved[1].lfdNr, 6);
    EXPECT_EQ(moved[2].lfdNr, 7);
    EXPECT_EQ(moved[1].belegNr, "B1");

    // A changed line in the printed period blocks the run.
    KassenZeile changed = line(1, 20);
    changed.verarb = kGeaendert;
    store(changed);
    EXPECT_EQ(KabuBuchen(window(), 0, 1, 0, 0), 1);
    const auto messages = shown();
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("Buchungsjournal bereits gedruckt"), std::string::npos);
    EXPECT_EQ(lines(3).size(), 1u);
}

TEST_F(Posting, ReversalTakesThePostingsBack)
{
    store(line(1, 20));
    store(line(2, 30));
    KassenZeile taken = line(3, 40);
    taken.verarb = kUebernommen;
    taken.buchNr = 4711;
    store(taken);
    ASSERT_EQ(run(), 1);
    std::vector<KassenZeile> posted = lines();
    ASSERT_EQ(postedCount(), 2u);
    // One posting is already gone from the ledger.
    BUCHHANDLE h = nullptr;
    ASSERT_EQ(BuchungOpen(window(), 1, &h), 1);
    ASSERT_TRUE(BuchungRemove(h, posted[1].buchNr, Period(3)));
    ASSERT_EQ(BuchungClose(h, 1), 1);

    BuchungsZaehler c;
    EXPECT_EQ(UnBuchKabu(window(), &c), 1);
    EXPECT_EQ(c.gebucht, 2);
    EXPECT_EQ(c.fehlerhaft, 0);
    EXPECT_EQ(postedCount(), 0u);
    const std::vector<KassenZeile> after = lines();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(after[i].verarb, kNeu);
        EXPECT_EQ(after[i].buchNr, 0u);
    }
    EXPECT_EQ(after[2].verarb, kUebernommen);
    EXPECT_EQ(after[2].buchNr, 4711u);
}

TEST_F(Posting, ResultDialogShowsTheCounters)
{
    qvx::ScriptDialog("DlgInfo", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(20608), "3");
        EXPECT_EQ(d.text(20609), "1");
        EXPECT_EQ(d.text(20610), "2");
        EXPECT_EQ(d.text(20611), "6");
        EXPECT_EQ(d.text(20612), "0");
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(ShowBuchInfo(window(), 3, 1, 2, 0), 1);
}

}  // namespace
}  // namespace kasse::test
