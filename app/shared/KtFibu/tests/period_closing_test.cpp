// The period closing and its carry-forward correction.
#include <gtest/gtest.h>

#include "KtFibu/closing/period_closing.h"
#include "KtFibu/tests/closing_support.h"
#include "ids/KasseLib.h"
#include "utils/msgbox.h"
#include "utils/progress.h"

namespace ledger::test {
namespace {

namespace k = ids::KtrWin;
namespace f = ids::KtFibu;

// This account is of person type 'M'. Only the refusal test stores it, because the closing cannot
// post a correction for such an account and must fail as a whole.
constexpr char kEmployee[] = "M000001";

// Each test starts from the same books for 2000 and 2001. The supplier's carry-forward is wrong by
// 100.00, the customer's is right and the bank's is missing altogether. A closing therefore has
// one posting to make without the balance sheet flag and two with it. Tests that store other
// balances do so on top of these rows.
class PeriodClosingTest : public ClosingTest {
protected:
    void SetUp() override
    {
        ClosingTest::SetUp();
        // The supplier closed 2000 at -500.00; 2001 carries -400.00 forward.
        storeBalance(kSupplier, kPreviousYear, k::SaldenSaldo, 4, Currency(-300));
        // The closing balance of a year is the sum over its periods, 13 included: -300.00 in
        // period 4 and -200.00 here make the -500.00. A correction that left out period 13 would
        // see only -300.00.
        storeBalance(kSupplier, kPreviousYear, k::SaldenSaldo, 13, Currency(-200));
        storeCarryForward(kSupplier, Currency(-400));
        // The customer's carry-forward is right; the bank's is missing.
        storeBalance(kCustomer, kPreviousYear, k::SaldenSaldo, 12, Currency(250));
        storeCarryForward(kCustomer, Currency(250));
        // No storeCarryForward follows for the bank, so 2001 opens at 0.00 against 1000.00. This
        // gap shows whether the balance sheet flag is honoured.
        storeBalance(kBank, kPreviousYear, k::SaldenSaldo, 12, Currency(1000));
        // The collective accounts carry what their persons carry.
        storeBalance(kPayables, kPreviousYear, k::SaldenSaldo, 13, Currency(-500));
        // Payables is 100.00 short, just like its supplier. The supplier's correction has a line
        // on this account, so no separate posting for payables is expected even with the flag set.
        storeCarryForward(kPayables, Currency(-400));
        storeBalance(kReceivables, kPreviousYear, k::SaldenSaldo, 12, Currency(250));
        storeCarryForward(kReceivables, Currency(250));
    }

    // A carry-forward of 2001 as the engine keeps it: in the carry-forward
    // and in the balance of period 1.
    void storeCarryForward(const char* konto, const Currency& amount)
    {
        storeBalance(konto, kYear, k::SaldenVortrag, 1, amount);
        storeBalance(konto, kYear, k::SaldenSaldo, 1, amount);
    }

    // The carry-forward postings in the period, by account.
    std::vector<HeaderRow> carryForwards(PERIODE period)
    {
        // Walks the whole posting table and reads each header again by its number, since the
        // filter needs the period and the carry-forward mark. The result follows the order of
        // BuchMainIndex. It is empty when nothing matches and also when the table does not open.
        std::vector<HeaderRow> rows;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bBuchung", 3));
        if (!r) return rows;
        for (BOOL ok = dbGetFirst(r.get(), f::BuchMainIndex); ok; ok = dbGetNext(r.get(), f::BuchMainIndex)) {
            const HeaderRow h = ReadHeader(window(), ktfibu::detail::ValueOf<DWORD>(r.get(), f::BuchBuchungsNr));
            if (h.period == period && h.svBuchung) rows.push_back(h);
        }
        return rows;
    }
};

TEST_F(PeriodClosingTest, ClosingPostsTheSupplierDifferenceAndMovesTheClosedMonth)
{
    // The fourth argument is the balance sheet flag, here 0. A return of 1 means the period was
    // closed, and the messages are printed if it was not.
    ASSERT_EQ(FibuPeriodenabschluss(window(), kYear, 6, 0, 0, 0), 1) << testing::PrintToString(Messages());
    EXPECT_EQ(closedThrough(kYear), 6);
    // The correction is posted in the period being closed, 6, although the difference dates from
    // the start of the year.
    const std::vector<HeaderRow> postings = carryForwards(Period(6));
    ASSERT_EQ(postings.size(), 1u);  // the customer is right, the bank needs the flag
    const HeaderRow& h = postings[0];
    EXPECT_EQ(h.konto, kSupplier);
    EXPECT_EQ(h.belegNr, "Saldovortrag");
    EXPECT_EQ(h.text, "Saldovortragsbuchung");
    EXPECT_EQ(h.stArt, '-');
    const std::vector<LineRow> lines = ReadLines(window(), h.number);
    ASSERT_EQ(lines.size(), 2u);
    // The header names the supplier, but the lines run over the collective account. -500.00 less
    // the stored -400.00 leaves -100.00, so payables is credited with 100.00 and the carry-forward
    // account for suppliers is debited with the same amount.
    EXPECT_EQ(lines[0].konto, kPayables);  // the supplier's collective account
    EXPECT_EQ(lines[0].gegenKonto, kSVSuppliers);
    EXPECT_EQ(Text(lines[0].haben), "100,00");
    EXPECT_EQ(Text(lines[0].soll), "0,00");
    EXPECT_EQ(lines[1].konto, kSVSuppliers);
    EXPECT_EQ(Text(lines[1].soll), "100,00");
    EXPECT_EQ(Text(yearSum(kSupplier, kYear, k::SaldenVortrag)), "-500,00");
    // The correction belongs to the carry-forward column, where -400.00 and -100.00 make -500.00.
    // Debit and credit turnover of the supplier must stay at zero, or the correction would count
    // as business of the year.
    EXPECT_EQ(Text(yearSum(kSupplier, kYear, k::SaldenSoll)), "0,00");
    EXPECT_EQ(Text(yearSum(kSupplier, kYear, k::SaldenHaben)), "0,00");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PeriodClosingTest, BalanceSheetAccountsOnRequest)
{
    ASSERT_EQ(FibuPeriodenabschluss(window(), kYear, 6, 1, 0, 0), 1) << testing::PrintToString(Messages());
    std::vector<std::string> accounts;
    for (const HeaderRow& h : carryForwards(Period(6))) accounts.push_back(h.konto);
    EXPECT_EQ(accounts, (std::vector<std::string>{kSupplier, kBank}));
    EXPECT_EQ(Text(yearSum(kBank, kYear, k::SaldenVortrag)), "1000,00");
    // A second closing finds nothing left to correct.
    ASSERT_EQ(FibuPeriodenabschluss(window(), kYear, 7, 1, 0, 0), 1);
    // Only postings of period 7 are looked at, so the two made in period 6 do not disturb the
    // check.
    EXPECT_TRUE(carryForwards(Period(7)).empty());
}

TEST_F(PeriodClosingTest, WithoutPreviousYearOnlyTheClosedMonthMoves)
{
    qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bFibuHd", 1));
    ASSERT_TRUE(r);
    LONG year = kPreviousYear;
    // The key is set first because dbFind searches by the value in the record. The deletion mark
    // is set only after the row has been found, and dbUpdate then writes it back.
    SetFieldValue(r.get(), k::FKopfBuchJahr, &year);
    ASSERT_TRUE(dbFind(r.get(), k::FKopfBuchJahr));
    const LONG deleted = 1;
    SetFieldValue(r.get(), k::FKopfIsDeleted, &deleted);
    ASSERT_TRUE(dbUpdate(r.get(), k::FKopfBuchJahr));
    // With the flag set, the supplier and the bank would both be corrected if 2000 still counted.
    // Its balance rows are still stored, so it is the mark on the year's header that rules them
    // out.
    ASSERT_EQ(FibuPeriodenabschluss(window(), kYear, 6, 1, 0, 0), 1);
    EXPECT_EQ(closedThrough(kYear), 6);
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
}

TEST_F(PeriodClosingTest, RefusalsCancelsAndFailuresLeaveEveryTableAsItWas)
{
    storePerson(kEmployee, 'M', 1);
    // A closing balance of 50.00 without a carry-forward in 2001 forces a correction for the
    // employee. The account stays in the books for all five cases; the other four expect a
    // different message because they end before the correction reaches it.
    storeBalance(kEmployee, kPreviousYear, k::SaldenSaldo, 13, Currency(50));
    // Taken after the last row is stored and compared after every case. Whatever a run wrote
    // before it failed or was cancelled must be undone for the two to match.
    const auto before = ClosingTablesFingerprint(window());
    struct Case {
        const char* what;
        LONG year, period;
        int cancelAfter;  // -1: no cancel
        const char* message;
    } const cases[] = {
        {"employee account", kYear, 6, -1, "Die Saldovortragskorrektur konnte nicht gebucht werden"},
        {"cancel at the start", kYear, 6, 0, "Der Periodeabschluß wurde abgebrochen"},
        {"cancel before the correction", kYear, 6, 1, "Der Periodeabschluß wurde abgebrochen"},
        {"periods closed", kYear, 3, -1, "Die gewählten Perioden sind bereits abgeschlossen"},
        {"year missing", 2003, 1, -1, "Das Buchungsjahr 2003 ist nicht vorhanden"},
    };
    for (const Case& c : cases) {
        // Messages and the cancel setting outlive a run. Without both resets a case would also see
        // the message of the case before it or inherit its cancel.
        qvx::HeadlessMessages().reset();
        qvx::HeadlessProgress().reset();
        if (c.cancelAfter >= 0) qvx::HeadlessProgress().cancelAfter(c.cancelAfter);
        EXPECT_EQ(FibuPeriodenabschluss(window(), c.year, c.period, 1, 0, 0), 0) << c.what;
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.what;
        EXPECT_EQ(ClosingTablesFingerprint(window()), before) << c.what;
    }
}

TEST_F(PeriodClosingTest, UnpostedCashBookRowsAreAskedAbout)
{
    qvx::RecordPtr row(dbCreateOpenRecord(window(), ModuleFind("KasseLib"), "$tKasBuch", 1));
    ASSERT_TRUE(row);
    // One record serves for four rows, as each dbStore adds another with the period just set.
    // Periods 2, 5 and 6 lie within a closing through 6 and give the 3 in the question; the row in
    // period 7 must not be counted.
    for (unsigned period : {2u, 5u, 6u, 7u}) {
        const PERIODE p = Period(period);
        SetFieldValue(row.get(), ids::KasseLib::KbTmpBuchPer, &p);
        ASSERT_TRUE(dbStore(row.get(), ids::KasseLib::KbSchluessel1));
    }
    const auto before = ClosingTablesFingerprint(window());
    // Yes means the user wants to post the cash book first, so the closing stops with 0 and
    // changes nothing. No, further down, closes period 6 with the rows still unposted.
    qvx::HeadlessMessages().answer(IDYES);
    EXPECT_EQ(FibuPeriodenabschluss(window(), kYear, 6, 0, 0, 0), 0);
    ASSERT_EQ(qvx::HeadlessMessages().shown().size(), 1u);
    EXPECT_EQ(Messages()[0],
              "Es gibt bis Periode 6/2001 noch 3 ungebuchte Kassenbucheinträge.\nWollen Sie diese erst buchen?");
    EXPECT_EQ(ClosingTablesFingerprint(window()), before);

    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_EQ(FibuPeriodenabschluss(window(), kYear, 6, 0, 0, 0), 1);
    EXPECT_EQ(closedThrough(kYear), 6);
}

TEST_F(PeriodClosingTest, TwelvePeriodVariantsCorrectTheNextYearWhenClosingTwelve)
{
    // In this variant period 12 ends the year, so closing it also brings the carry-forward of the
    // following year up to date. The variant has to be in place before the closing runs.
    company().frame().variant_code = "E";  // twelve periods a year
    storeYear(2002, 2, 4);                 // its journal printed through 4: period 3 takes no postings
    storeBalance(kSupplier, kPreviousYear, k::SaldenSaldo, 4, Currency(-500));
    // The supplier's 2000 balance now sits in period 4 alone and still totals -500.00. Setting
    // period 13 to zero takes away the -200.00 from SetUp, which would otherwise make it -700.00.
    storeBalance(kSupplier, kPreviousYear, k::SaldenSaldo, 13, Currency());
    // This turnover makes 2001 close at -580.00: -400.00 carried forward, -100.00 from the
    // correction and these -80.00.
    storeBalance(kSupplier, kYear, k::SaldenSaldo, 7, Currency(-80));
    ASSERT_EQ(FibuPeriodenabschluss(window(), kYear, 12, 0, 0, 0), 1) << testing::PrintToString(Messages());
    // 2001 gets the supplier's -100.00; 2002 carries 2001's closing balances
    // forward in its first open period, 4: the supplier's -580.00 and the
    // customer's 250.00.
    EXPECT_EQ(carryForwards(Period(12)).size(), 1u);
    std::vector<std::string> accounts;
    for (const HeaderRow& h : carryForwards(MakePeriode(4, 2002))) accounts.push_back(h.konto);
    EXPECT_EQ(accounts, (std::vector<std::string>{kCustomer, kSupplier}));
    EXPECT_EQ(Text(yearSum(kSupplier, 2002, k::SaldenVortrag)), "-580,00");
    EXPECT_EQ(Text(yearSum(kCustomer, 2002, k::SaldenVortrag)), "250,00");
}

TEST_F(PeriodClosingTest, PreviousYearInAnotherCurrencyIsConvertedFirst)
{
    namespace k = ids::KtrWin;
    qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bFibuHd", 1));
    ASSERT_TRUE(r);
    LONG year = kPreviousYear;
    SetFieldValue(r.get(), k::FKopfBuchJahr, &year);
    ASSERT_TRUE(dbFind(r.get(), k::FKopfBuchJahr));
    const LONG francs = qvx::fixture::kFranken;
    // Changing the currency on the year's header gives every balance of 2000 a new meaning, the
    // customer's 250.00 included. That is why only the supplier is checked below.
    SetFieldValue(r.get(), k::FKopfBuchWaehrung, &francs);
    ASSERT_TRUE(dbUpdate(r.get(), k::FKopfBuchJahr));
    // -465.60 francs are -500.00 euros at 0.9312 francs a euro.
    storeBalance(kSupplier, kPreviousYear, k::SaldenSaldo, 4, Currency(-465.6));
    // The -200.00 from SetUp would count as francs too: -665.60 francs would convert to about
    // -714.78 euros instead of -500.00.
    storeBalance(kSupplier, kPreviousYear, k::SaldenSaldo, 13, Currency());
    ASSERT_EQ(FibuPeriodenabschluss(window(), kYear, 6, 0, 0, 0), 1);
    // Without the conversion the carry-forward would end at -465.60.
    EXPECT_EQ(Text(yearSum(kSupplier, kYear, k::SaldenVortrag)), "-500,00");
}

}  // namespace
}  // namespace ledger::test
