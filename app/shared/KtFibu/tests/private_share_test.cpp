// Private-share postings of the expense accounts.
#include "KtFibu/postings/private_share.h"

#include <gtest/gtest.h>

#include "KtFibu/tests/posting_support.h"
#include "KtUtils/ledger_info.h"
#include "utils/msgbox.h"

namespace {

using namespace ledger::test;
namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

constexpr char kPrivateExpense[] = "S4500";
constexpr char kPrivateExpense2[] = "S4600";
constexpr char kPrivateCollective[] = "S189000";    // fixed account of the private shares
constexpr char kPrivateShareAccount[] = "S882000";  // private-share account of input-tax key 9
// Stored in both kinds without a private-share account, so a share under this key cannot be
// posted.
constexpr int kPrivateKeyNoAccount = 8;

// Expense accounts are stored by each test itself. Tests of the posting alone call run(); those
// that go through PrivAnteilBuchen must store the year's state first, because that entry checks
// it.
class PrivateShareTest : public PostingTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the block below looks up an input key 9 valid from
        // 1.1.1990 and fails if it is not there yet.
        PostingTest::SetUp();
        for (const AccountRow& a : {AccountRow{kPrivateCollective, "Privatentnahmen", 'B'},
                                    AccountRow{kPrivateShareAccount, "Unentgeltliche Wertabgaben", 'E', false, 'U'}})
            StoreAccount(window(), a);
        // Key 9 of both kinds: the shares post with output tax on the input
        // key's number.
        ktfibu::TaxKeyEntry v9 = Key(ktfibu::kInputTax, kKeyInput19, Date(1, 1, 1990), Currency(19), kInputTaxAccount);
        // Only the input entry names the private-share account; the output entry of the same
        // number brings the output-tax account. A share under key 9 needs both.
        v9.privateAccount = kPrivateShareAccount;
        {
            // The existing entry is deleted before its replacement is stored. The lookup uses
            // type, number and valid-from date, so a different date in the new entry would miss
            // the old one and stop the set-up.
            qvx::RecordPtr keys(dbCreateOpenRecord(window(), ktfibu::Instance(), "$sStTab", 1));
            ASSERT_TRUE(ktfibu::FindTaxKey(keys.get(), v9.type, v9.number, v9.validFrom));
            ASSERT_TRUE(dbDeleteCurr(keys.get()));
        }
        StoreTaxKey(window(), v9);
        StoreTaxKey(window(), Key(ktfibu::kOutputTax, kKeyInput19, Date(1, 1, 1990), Currency(19), kOutputTaxAccount));
        StoreTaxKey(window(),
                    Key(ktfibu::kInputTax, kPrivateKeyNoAccount, Date(1, 1, 1990), Currency(7), kInputTaxAccount));
        StoreTaxKey(window(),
                    Key(ktfibu::kOutputTax, kPrivateKeyNoAccount, Date(1, 1, 1990), Currency(7), kOutputTax7));
        // The fixed accounts are kept in a row of year 0. The year is set as the search value, the
        // row is found, and only then is the collective account changed and written back.
        qvx::RecordPtr fixed(dbCreateOpenRecord(window(), ktfibu::Instance(), "$sFestKto", 1));
        const LONG year = 0;
        SetFieldValue(fixed.get(), f::FestJahr, &year);
        ASSERT_TRUE(dbFind(fixed.get(), f::FestJahr));
        SetFieldValue(fixed.get(), f::FestPrivatAnteil, kPrivateCollective);
        ASSERT_TRUE(dbUpdate(fixed.get(), f::FestJahr));
    }

    // An expense account with a private share, and its movement of the year.
    void storeExpense(const char* konto, int percent, LONG key, Currency movement)
    {
        // The account is created first and then found again by number, because the share, its
        // setting and the tax key are written straight to the record's fields.
        StoreAccount(window(), {konto, "Kfz-Kosten", 'A', false, 'V'});
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sSachKto", 1));
        SetFieldValue(r.get(), k::SachKtoNummer, konto);
        ASSERT_TRUE(dbFind(r.get(), k::SachKtoNummer));
        // The percentage is stored as a currency value: 30 goes in as 30.00, not as 0.30.
        const tagCY share = Currency(percent).Cy();
        const LONG setting = 1;
        SetFieldValue(r.get(), k::SachKtoPrivatAnteil, &share);
        SetFieldValue(r.get(), k::SachKtoSelbstbehalt, &setting);
        SetFieldValue(r.get(), k::SachKtoStSchl, &key);
        ASSERT_TRUE(dbUpdate(r.get(), k::SachKtoNummer));
        // A zero movement stops here, after the share has been saved: the account then defines a
        // private share but has no turnover to take it from.
        if (movement == Currency()) return;
        ktfibu::CBuchungsAutomat engine;
        ASSERT_TRUE(engine.Open(window(), 0));
        // Debits the expense account and credits the bank in period 3 without tax, so the whole
        // movement is the base of the share. A failed ASSERT in this helper leaves only the
        // helper, not the calling test.
        ASSERT_NE(
            engine.BuchungsSatz(1, -1, Period(3), "B-1", Date(15, 3, kYear), "Kosten", nullptr, konto, kBank, movement,
                                '-', '-', 0, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0),
            0u)
            << engine.GetErrorText();
        ASSERT_TRUE(engine.Close(true));
    }

    // Returns -1 when the preparation refuses, otherwise the result of the posting: 1 when the
    // shares were posted, 0 when one failed. The year's closing and print state is not checked on
    // this path.
    int run()
    {
        ktfibu::PrivateShareRun r;
        if (!ktfibu::PreparePrivateShareRun(window(), kYear, &r)) return -1;
        return ktfibu::PostAccountShares(window(), r);
    }
};

// 30 % of 1,000.00 posts 300.00 + 57.00 tax from the private collective
// account to the key's private-share account in period 13 under PA13/1, and
// lists the posting; an account without movement in the year posts nothing.
TEST_F(PrivateShareTest, ShareOfTheYearsMovementsIsPostedWithTaxAndListed)
{
    EXPECT_EQ(DoExistPrivatanteil(window()), 0);
    storeExpense(kPrivateExpense, 30, kKeyInput19, Amount(1000));
    // This account has a 50 % share but no turnover, so the run below may add one header only, the
    // one for S4500.
    storeExpense(kPrivateExpense2, 50, kKeyInput19, Currency());
    EXPECT_EQ(DoExistPrivatanteil(window()), 1);
    // Counted after the expenses are stored, because the movement of 1,000.00 has written a header
    // of its own.
    const long headers = CountRows(window(), "$bBuchung");

    ASSERT_EQ(run(), 1);
    ASSERT_EQ(CountRows(window(), "$bBuchung"), headers + 1);
    qvx::RecordPtr list(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bPrAntBuch", 3));
    // The first row is read and the next read must fail, which proves that exactly one posting is
    // listed. Its number leads to the header checked below.
    ASSERT_TRUE(dbGetFirst(list.get(), f::PrAntBuchungsNr));
    EXPECT_EQ(qvx::TextField(list.get(), f::PrAntAufwKtoNr), kPrivateExpense);
    EXPECT_EQ(ValueOf<DWORD>(list.get(), f::PrAntPeriode), Period(13));
    const DWORD nr = ValueOf<DWORD>(list.get(), f::PrAntBuchungsNr);
    EXPECT_FALSE(dbGetNext(list.get(), f::PrAntBuchungsNr));

    const HeaderRow h = ReadHeader(window(), nr);
    EXPECT_EQ(h.belegNr, "PA13/1");
    EXPECT_EQ(h.text, "PA Kto. S4500");
    EXPECT_EQ(h.flag, 2u);
    EXPECT_EQ(h.period, Period(13));
    EXPECT_EQ(Text(h.brutto), "357,00");
    EXPECT_EQ(Text(h.stSumme), "57,00");
    // The gross amount is debited to the collective account, and net and tax are credited apart:
    // 300.00 + 57.00 = 357.00, so the posting balances.
    EXPECT_EQ(Text(ReadBalance(window(), kPrivateCollective, Period(13)).soll), "357,00");
    EXPECT_EQ(Text(ReadBalance(window(), kPrivateShareAccount, Period(13)).haben), "300,00");
    EXPECT_EQ(Text(ReadBalance(window(), kOutputTaxAccount, Period(13)).haben), "57,00");
}

// A share that cannot be posted (its key names no private-share account)
// takes the shares posted before it in the run back too, after a notice.
TEST_F(PrivateShareTest, FailedShareLeavesNoPostingOfTheRun)
{
    storeExpense(kPrivateExpense, 30, kKeyInput19, Amount(1000));
    // The share would be 50 % of 200.00, but key 8 offers no account to credit it to. S4500 could
    // be posted on its own, so the unchanged counts below show that the run stands or falls as a
    // whole.
    storeExpense(kPrivateExpense2, 50, kPrivateKeyNoAccount, Amount(200));
    const long headers = CountRows(window(), "$bBuchung"), lines = CountRows(window(), "$bBuchSub");

    // 0 and not -1: the preparation succeeded and the failure came while posting.
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(Messages().size(), 1u);
    // Finding the text at position 0 makes this a check of the beginning only; the rest of the
    // notice is left open.
    EXPECT_EQ(Messages()[0].rfind("Buchungsfehler Buchung Fehler Nr", 0), 0u) << Messages()[0];
    EXPECT_EQ(CountRows(window(), "$bBuchung"), headers);
    EXPECT_EQ(CountRows(window(), "$bBuchSub"), lines);
    EXPECT_EQ(CountRows(window(), "$bPrAntBuch"), 0);
}

// Without a private collective account in the fixed accounts the run does
// not start; the year's mark is set and cleared by year.
TEST_F(PrivateShareTest, RunNeedsTheCollectiveAccountAndTheMarkNeedsTheYear)
{
    qvx::RecordPtr fixed(dbCreateOpenRecord(window(), ktfibu::Instance(), "$sFestKto", 1));
    const LONG year = 0;
    SetFieldValue(fixed.get(), f::FestJahr, &year);
    ASSERT_TRUE(dbFind(fixed.get(), f::FestJahr));
    // Empties the account that SetUp stored, so the preparation has no collective account and
    // run() gives -1 before anything is posted.
    SetFieldValue(fixed.get(), f::FestPrivatAnteil, "");
    ASSERT_TRUE(dbUpdate(fixed.get(), f::FestJahr));
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"Es ist kein Konto für die Privatanteile in den Festkonten angegeben!"}));

    EXPECT_EQ(SetKopfPrivatGebucht(window(), kYear, 1), 1);
    qvx::RecordPtr header(dbCreateOpenRecord(window(), nullptr, "*bFibuHd", 3));
    ASSERT_TRUE(ktutils::FindFiscalYear(header.get(), kYear));
    EXPECT_EQ(qvx::LongField(header.get(), k::FKopfPrivatGebucht), 1);
    // No fiscal year 1999 is stored, so there is no header to mark and the call returns 0.
    EXPECT_EQ(SetKopfPrivatGebucht(window(), 1999, 1), 0);
}

// The private-share mark of the fiscal year.
LONG PrivateShareMark(HWND window)
{
    // Opens the header anew on each call, so the value is the one stored by then. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    qvx::RecordPtr header(dbCreateOpenRecord(window, nullptr, "*bFibuHd", 3));
    EXPECT_TRUE(ktutils::FindFiscalYear(header.get(), kYear));
    return qvx::LongField(header.get(), k::FKopfPrivatGebucht);
}

// The year's state before the run: who refuses, with which notice, and
// whether a final print is confirmed. Nothing is posted when refused.
TEST_F(PrivateShareTest, PostingTheSharesChecksTheYearFirst)
{
    struct Case {
        LONG closed, journal, sheets;
        int answer;  // to the print questions; 0: none asked
        int result;
        std::vector<std::string> messages;
    };
    const std::string done = "Privatanteile wurden erfolgreich gebucht.";
    const std::string journal = "Das Buchungsjournal wurde schon endgültig gedruckt.";
    const std::string sheets = "Die Kontenblätter wurden schon endgültig gedruckt.";
    // The shares go to period 13, so exactly 12 periods must be closed: 11 are too few, and with
    // 13 the posting is refused as well.
    const Case cases[] = {
        {0, 0, 0, 0, 0, {"Es wurden noch nicht alle Buchungsperioden geschlossen"}},
        {11, 0, 0, 0, 0, {"Es wurden noch nicht alle Buchungsperioden geschlossen"}},
        {13, 0, 0, 0, 0, {"Das Buchungsjahr 2002 ist nicht vorhanden"}},
        {12, 13, 0, IDCANCEL, 0, {journal}},
        {12, 0, 13, IDCANCEL, 0, {sheets}},
        {12, 13, 13, IDOK, 1, {journal, sheets, done}},
        {12, 0, 0, 0, 1, {done}},
    };
    storeExpense(kPrivateExpense, 30, kKeyInput19, Amount(1000));
    const long headers = CountRows(window(), "$bBuchung");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "closed " << c.closed << " journal " << c.journal << " sheets "
                                        << c.sheets);
        // Storing the year also clears its mark, so each case starts unmarked whatever the case
        // before it did.
        storeYear(kYear, c.closed, c.journal, c.sheets);
        qvx::HeadlessMessages().reset();
        if (c.answer) qvx::HeadlessMessages().answer(c.answer);
        // The OK case has both journal and sheets printed and is asked twice, so it needs a second
        // answer. A cancel ends the posting at its first question.
        if (c.answer == IDOK) qvx::HeadlessMessages().answer(c.answer);
        EXPECT_EQ(PrivAnteilBuchen(window()), c.result);
        EXPECT_EQ(Messages(), c.messages);
        // The result serves as return value, number of new headers and mark at once. This holds
        // because a single account has a share; a second one with turnover would add another
        // header.
        EXPECT_EQ(CountRows(window(), "$bBuchung"), headers + c.result);
        EXPECT_EQ(PrivateShareMark(window()), c.result);
        if (c.result) {
            storeYear(kYear, 12);  // a final print would stop the reset
            ASSERT_EQ(PrivAnteilReset(window()), 1);
            EXPECT_EQ(CountRows(window(), "$bBuchung"), headers);
        }
    }
}

// Without private shares nothing is asked or posted.
TEST_F(PrivateShareTest, NoSharesDefinedIsANotice)
{
    // Twelve closed periods and no final print let the year pass, so the missing shares are the
    // only reason to refuse.
    storeYear(kYear, 12);
    ASSERT_TRUE(Messages().empty());
    EXPECT_EQ(PrivAnteilBuchen(window()), 0);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Sie haben keine Privatanteile festgelegt!"}));
}

// The reset deletes the listed postings with their rows, takes every
// balance back and clears the mark; a second reset finds nothing and says
// so; a finally printed journal stops it.
TEST_F(PrivateShareTest, ResetTakesTheRunBack)
{
    storeExpense(kPrivateExpense, 30, kKeyInput19, Amount(1000));
    // 10 % of 500.00 gives 50.00 + 9.50 tax, a second listed posting beside the 357.00 of the
    // first account.
    storeExpense(kPrivateExpense2, 10, kKeyInput19, Amount(500));
    storeYear(kYear, 12);
    // Reads the three accounts a share touches anew on each call and joins their period 13
    // balances into one text, so before and after compare in one step.
    auto balances = [&] {
        std::string s;
        for (const char* konto : {kPrivateCollective, kPrivateShareAccount, kOutputTaxAccount})
            s += Text(ReadBalance(window(), konto, Period(13)).saldo) + " ";
        return s;
    };
    const std::string before = balances();
    const long headers = CountRows(window(), "$bBuchung"), lines = CountRows(window(), "$bBuchSub");
    ASSERT_EQ(PrivAnteilBuchen(window()), 1);
    ASSERT_EQ(CountRows(window(), "$bPrAntBuch"), 2);
    EXPECT_EQ(Text(ReadBalance(window(), kPrivateCollective, Period(13)).soll), "416,50");  // 357.00 + 59.50

    qvx::HeadlessMessages().reset();
    EXPECT_EQ(PrivAnteilReset(window()), 1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Privatanteile wurden zurückgesetzt"}));
    EXPECT_EQ(CountRows(window(), "$bBuchung"), headers);
    EXPECT_EQ(CountRows(window(), "$bBuchSub"), lines);
    EXPECT_EQ(CountRows(window(), "$bPrAntBuch"), 0);
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(PrivateShareMark(window()), 0);

    qvx::HeadlessMessages().reset();
    // The first reset cleared the mark, so it is set again by hand while the list is empty. The
    // reset still returns 1 and clears the mark.
    SetKopfPrivatGebucht(window(), kYear, 1);
    EXPECT_EQ(PrivAnteilReset(window()), 1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Es wurden keine Buchungen von Privatanteilen gefunden!"}));
    EXPECT_EQ(PrivateShareMark(window()), 0);

    qvx::HeadlessMessages().reset();
    ASSERT_EQ(PrivAnteilBuchen(window()), 1);
    storeYear(kYear, 12, 13);
    SetKopfPrivatGebucht(window(), kYear, 1);  // storing the year cleared it
    qvx::HeadlessMessages().reset();
    EXPECT_EQ(PrivAnteilReset(window()), 0);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Das Buchungsjournal wurde schon endgültig gedruckt."}));
    // A refused reset changes nothing: both listed postings and the mark stay.
    EXPECT_EQ(CountRows(window(), "$bPrAntBuch"), 2);
    EXPECT_EQ(PrivateShareMark(window()), 1);
}

}  // namespace
