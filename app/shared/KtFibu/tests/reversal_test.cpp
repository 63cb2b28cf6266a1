// Reversal postings: the reversal takes back every balance and open-item
// rest of the posting it reverses; the accrual reversal sums the accrual
// lines per account.
#include "KtFibu/postings/reversal.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/tests/posting_support.h"

namespace {

using namespace ledger::test;
namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

// Every balance row as "debit/credit" per period (rows without movement left
// out, so a row that a posting created and its reversal emptied compares
// equal to no row), and the rest of every open item.
struct ReversalLedgerState {
    std::map<std::string, std::string> balances;
    std::map<std::string, std::string> rests;
    bool operator==(const ReversalLedgerState&) const = default;
};

std::string ReversalBalanceValues(const tagWUXRECORD* r, bool* moved)
{
    std::string text;
    for (int i = 0; i < 13; ++i) {
        const Currency soll = MoneyElement(r, k::SaldenSoll, i), haben = MoneyElement(r, k::SaldenHaben, i);
        if (soll != Currency() || haben != Currency()) *moved = true;
        text += Text(soll) + "/" + Text(haben) + " ";
    }
    return text;
}

ReversalLedgerState ReadReversalState(HWND window)
{
    ReversalLedgerState s;
    qvx::RecordPtr b(dbCreateOpenRecord(window, nullptr, "*bSalden", 3));
    for (BOOL ok = dbGetFirst(b.get(), k::SaldenMainIndex); ok; ok = dbGetNext(b.get(), k::SaldenMainIndex)) {
        bool moved = false;
        const std::string values = ReversalBalanceValues(b.get(), &moved);
        if (moved)
            s.balances[qvx::TextField(b.get(), k::SaldenKonto) + " " +
                       std::to_string(qvx::LongField(b.get(), k::SaldenJahr))] = values;
    }
    qvx::RecordPtr o(dbCreateOpenRecord(window, ktfibu::Instance(), "$bOpoMain", 3));
    for (BOOL ok = dbGetFirst(o.get(), f::OpMainMainIndex); ok; ok = dbGetNext(o.get(), f::OpMainMainIndex)) {
        const Currency rest = MoneyOf(o.get(), f::OpMainRestBetrag);
        if (rest != Currency())
            s.rests[qvx::TextField(o.get(), f::OpMainKonto) + " " + qvx::TextField(o.get(), f::OpMainNummer)] = Text(
                rest);
    }
    return s;
}

std::string ReversedLineText(const LineRow& l)
{
    return l.konto + " " + Text(l.soll) + " " + Text(l.haben) + " " + std::to_string(l.stSchl) + " " + Text(l.steuer) +
           " f" + std::to_string(l.flag);
}

std::vector<std::string> ReversedLineTexts(const std::vector<LineRow>& lines)
{
    std::vector<std::string> out;
    for (const LineRow& l : lines) out.push_back(ReversedLineText(l));
    return out;
}

class ReversalTest : public PostingTest {
protected:
    // One committed posting in period 3 (or the given one); its number.
    DWORD post(const char* soll, const char* haben, Currency netto, char stArt, char stSeite, int key, Currency steuer,
               int opArt, const char* opNummer, unsigned period = 3, Currency skonto = Currency())
    {
        ktfibu::CBuchungsAutomat engine;
        EXPECT_TRUE(engine.Open(window(), ktfibu::kBuchAutoSteuer));
        const DWORD nr = engine.BuchungsSatz(1, -1, Period(period), "RE-1", Date(15, 3, kYear), "Rechnung", nullptr,
                                             soll, haben, netto, stArt, stSeite, key, &steuer, opArt, opNummer, &skonto,
                                             nullptr, 0, nullptr, nullptr, nullptr, 0);
        EXPECT_NE(nr, 0u) << engine.GetErrorText();
        EXPECT_TRUE(engine.Close(true));
        return nr;
    }
    DWORD invoice() { return post(kCustomer, kRevenue, Amount(100), 'U', 'H', kKeyOutput19, Amount(19), 3, "RE-1"); }

    // Reverses the posting through a header record standing on it; the
    // number the record holds afterwards (0 when the reversal failed).
    DWORD reverse(DWORD nr)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bBuchung", 1));
        EXPECT_TRUE(r);
        SetFieldValue(r.get(), f::BuchBuchungsNr, &nr);
        EXPECT_TRUE(dbFind(r.get(), f::BuchBuchungsNr));
        if (!FibuStornoBuchung(window(), r.get())) return 0;
        return ValueOf<DWORD>(r.get(), f::BuchBuchungsNr);
    }
};

// An invoice with its open item: the reversal repeats the header, negates
// the lines (the tax line written again by the engine, once) and brings the
// item's rest and every balance back to where they were.
TEST_F(ReversalTest, InvoiceReversedInItsOpenPeriodRestoresEverything)
{
    const ReversalLedgerState before = ReadReversalState(window());
    const DWORD nr = invoice();
    ASSERT_NE(ReadReversalState(window()), before);

    const DWORD storno = reverse(nr);
    ASSERT_NE(storno, 0u);
    ASSERT_NE(storno, nr);
    const HeaderRow h = ReadHeader(window(), storno);
    EXPECT_EQ(h.period, Period(3));
    EXPECT_EQ(h.text, "Storno Rechnung");
    EXPECT_EQ(h.flag, 1u);
    EXPECT_EQ(h.konto, kCustomer);
    EXPECT_EQ(h.belegNr, "RE-1");
    EXPECT_EQ(h.opArt, 3);
    EXPECT_EQ((std::pair{h.stArt, h.stSeite}), (std::pair{'U', 'H'}));
    EXPECT_EQ(ReversedLineTexts(ReadLines(window(), storno)), (std::vector<std::string>{
                                                                  "S140000 -119,00 0,00 0 0,00 f9",
                                                                  "S840000 0,00 -100,00 1 -19,00 f1",
                                                                  "S177600 0,00 -19,00 0 0,00 f2",
                                                              }));
    EXPECT_EQ(ReadReversalState(window()), before);
    const ItemState item = ReadItem(window(), kCustomer, "RE-1");
    EXPECT_TRUE(item.exists);
    EXPECT_EQ(Text(item.rest), "0,00");
    ASSERT_EQ(ReadMovements(window(), kCustomer, "RE-1").size(), 2u);
    EXPECT_EQ(Text(ReadMovements(window(), kCustomer, "RE-1")[1].betrag), "-119,00");
}

// Reversing a payment with discount gives the item its rest back, and the
// discount lines with their tax go back too.
TEST_F(ReversalTest, PaymentReversalRestoresTheItemsRest)
{
    invoice();
    const ReversalLedgerState before = ReadReversalState(window());
    EXPECT_EQ(before.rests.at("D000001 RE-1"), "119,00");
    const DWORD payment = post(kBank, kCustomer, Amount(116, 62), '-', '-', 0, Currency(), 4, "RE-1", 4, Amount(2, 38));
    EXPECT_EQ(ReadReversalState(window()).rests.count("D000001 RE-1"), 0u);

    ASSERT_NE(reverse(payment), 0u);
    EXPECT_EQ(ReadReversalState(window()), before);
}

// A posting of a closed period is reversed in the first open period; over
// the year every account nets to zero again.
TEST_F(ReversalTest, PostingOfAClosedPeriodIsReversedInTheFirstOpenPeriod)
{
    const DWORD nr = post(kExpense, kBank, Amount(50), '-', '-', 0, Currency(), 0, nullptr);
    storeYear(kYear, 4);
    const DWORD storno = reverse(nr);
    ASSERT_NE(storno, 0u);
    EXPECT_EQ(ReadHeader(window(), storno).period, Period(5));
    // The source turnover stays in period 3, its negation lands in period 5.
    EXPECT_EQ(Text(ReadBalance(window(), kExpense, Period(3)).soll), "50,00");
    EXPECT_EQ(Text(ReadBalance(window(), kExpense, Period(5)).soll), "-50,00");
    EXPECT_EQ(Text(ReadBalance(window(), kBank, Period(5)).haben), "-50,00");
}

// A reversal that fails half-way (its revenue line names an account that no
// longer exists, after the header and the first line were written) writes
// nothing at all, shows the engine's error and returns 0; so does a company
// without an open period.
TEST_F(ReversalTest, FailedReversalLeavesNothingBehind)
{
    const DWORD nr = invoice();
    {
        qvx::RecordPtr account(dbCreateOpenRecord(window(), nullptr, "*sSachKto", 1));
        SetFieldValue(account.get(), k::SachKtoNummer, kRevenue);
        ASSERT_TRUE(dbDelete(account.get(), k::SachKtoNummer));
    }
    const ReversalLedgerState before = ReadReversalState(window());
    const long headers = CountRows(window(), "$bBuchung"), lines = CountRows(window(), "$bBuchSub"),
               movements = CountRows(window(), "$bOpoSub");

    EXPECT_EQ(reverse(nr), 0u);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(kRevenue), std::string::npos) << Messages()[0];
    storeYear(kYear, 13);
    EXPECT_EQ(reverse(nr), 0u);

    EXPECT_EQ(ReadReversalState(window()), before);
    EXPECT_EQ(CountRows(window(), "$bBuchung"), headers);
    EXPECT_EQ(CountRows(window(), "$bBuchSub"), lines);
    EXPECT_EQ(CountRows(window(), "$bOpoSub"), movements);
}

// ---------------------------------------------------------------- accruals

constexpr char kReversalAccrual[] = "S098000";  // accrual account of the depreciation
constexpr char kReversalDepreciation[] = "S480000";
constexpr char kReversalDepreciation2[] = "S482000";

class AccrualReversalTest : public ReversalTest {
protected:
    void SetUp() override
    {
        ReversalTest::SetUp();
        for (const AccountRow& a :
             {AccountRow{kReversalAccrual, "Abgrenzung AfA", 'B'}, AccountRow{kReversalDepreciation, "AfA", 'A'},
              AccountRow{kReversalDepreciation2, "AfA GWG", 'A'}})
            StoreAccount(window(), a);
    }
    // One monthly accrual: debit each depreciation account, credit the
    // accrual account.
    DWORD accrual(unsigned period, Currency first, Currency second)
    {
        ktfibu::CBuchungsAutomat engine;
        EXPECT_TRUE(engine.Open(window(), 0));
        EXPECT_TRUE(engine.BeginBuchung(Period(period), 0, kReversalAccrual, "AfA", Date(1, period, kYear),
                                        "Abgrenzung", '-', '-', 13, -1, false, 0, 0));
        EXPECT_TRUE(engine.AddZeile(kReversalAccrual, nullptr, Currency(), first + second, 0, Currency(), 13));
        EXPECT_TRUE(engine.AddZeile(kReversalDepreciation, kReversalAccrual, first, Currency(), 0, Currency(), 13));
        if (second != Currency()) {
            EXPECT_TRUE(
                engine.AddZeile(kReversalDepreciation2, kReversalAccrual, second, Currency(), 0, Currency(), 13));
        }
        const DWORD nr = engine.EndBuchung();
        EXPECT_NE(nr, 0u) << engine.GetErrorText();
        EXPECT_TRUE(engine.Close(true));
        return nr;
    }
    // Runs the reversal in period 13 through a handle of its own.
    int reverseAccruals(const DWORD (&numbers)[ktfibu::kAccrualSlots], DWORD* nr,
                        const char* account = kReversalAccrual)
    {
        BUCHHANDLE handle = nullptr;
        EXPECT_TRUE(BuchungOpen(window(), 0, &handle));
        const int result = StornoAfAAbgr(window(), Period(13), handle, account, numbers, nr);
        EXPECT_EQ(BuchungClose(handle, result), result);
        return result;
    }
};

// Two accruals summed per account: one posting of period 13 that takes the
// totals back, the accrual account's line first.
TEST_F(AccrualReversalTest, AccrualsAreReversedAsOnePostingPerAccountTotal)
{
    DWORD numbers[ktfibu::kAccrualSlots] = {};
    numbers[0] = accrual(1, Amount(100), Amount(20));
    numbers[5] = accrual(6, Amount(100), Currency());
    DWORD nr = 0;
    ASSERT_EQ(reverseAccruals(numbers, &nr), 1);
    ASSERT_NE(nr, 0u);
    const HeaderRow h = ReadHeader(window(), nr);
    EXPECT_EQ(h.belegNr, "Storno AfA13");
    EXPECT_EQ(h.text, "Storno der AfA-Abgrenzungsbuchung");
    EXPECT_EQ(h.flag, 13u);
    EXPECT_EQ(h.period, Period(13));
    EXPECT_EQ(ReversedLineTexts(ReadLines(window(), nr)), (std::vector<std::string>{
                                                              "S098000 220,00 0,00 0 0,00 f9",
                                                              "S480000 0,00 200,00 0 0,00 f13",
                                                              "S482000 0,00 20,00 0 0,00 f13",
                                                          }));
}

// Nothing to reverse: 1 without a posting. An accrual account that none of
// the lines names: 0, and the handle's transaction rolls back.
TEST_F(AccrualReversalTest, EmptySlotsPostNothingAndAForeignAccrualAccountFails)
{
    const DWORD empty[ktfibu::kAccrualSlots] = {};
    const long headers = CountRows(window(), "$bBuchung");
    DWORD nr = 7;
    EXPECT_EQ(reverseAccruals(empty, &nr), 1);
    EXPECT_EQ(nr, 0u);
    EXPECT_EQ(CountRows(window(), "$bBuchung"), headers);

    DWORD numbers[ktfibu::kAccrualSlots] = {};
    numbers[2] = accrual(3, Amount(10), Currency());
    EXPECT_EQ(reverseAccruals(numbers, &nr, kBank), 0);
    EXPECT_EQ(CountRows(window(), "$bBuchung"), headers + 1);
}

}  // namespace
