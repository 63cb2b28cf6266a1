// Account balances per period as the posting engine moves them, and the
// look-ups of a balance and of the carry-forwards, on the fixture company.
#include <gtest/gtest.h>

#include <string>

#include "KtFibu/postings/balances.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtFibu/tests/open_items_support.h"
#include "ids/KtrWin.h"

namespace ledger::test {
namespace {

namespace k = ids::KtrWin;
using ktfibu::kBalancePeriods;

// Runs UpdateSaldo, GetSaldo and GetSaldoVortrag against the fixture's database and compares the
// results with amounts worked out by hand. The fixture keeps one writable *bSalden record open,
// and post() sends its updates through it. stored() and posted() open a record of their own for
// each call, so they see the row in the table and not what the shared record holds in memory.
// Amounts are compared as formatted text with two decimals, and a dash in each slot means that no
// row was found.
struct Slots {
    std::string vortrag, soll, haben, saldo;
    bool operator==(const Slots&) const = default;
};

// Lets a failed EXPECT_EQ print both sets of amounts in readable form, since gtest uses a stream
// operator when the type has one.
std::ostream& operator<<(std::ostream& out, const Slots& s)
{
    return out << "V " << s.vortrag << " S " << s.soll << " H " << s.haben << " = " << s.saldo;
}

class Balances : public LedgerTest {
protected:
    // The base set-up has to run first because the record is opened on its window. A failed
    // assertion here keeps the test body from running with a null record.
    void SetUp() override
    {
        LedgerTest::SetUp();
        record_.reset(dbCreateOpenRecord(window(), nullptr, "*bSalden", 1));
        ASSERT_TRUE(record_);
    }
    // Takes amounts as text and hands back the result of UpdateSaldo, so a test can assert a
    // refusal as well as a success. With negate set, the same arguments take an earlier posting
    // out again.
    int post(const char* konto, unsigned period, const char* soll, const char* haben, bool vortrag = false,
             bool negate = false, unsigned year = 2025)
    {
        return UpdateSaldo(record_.get(), konto, MakePeriode(period, year), Money(soll).Cy(), Money(haben).Cy(),
                           vortrag, negate);
    }
    // The slot of the period in the stored row ("-" when there is no row).
    Slots stored(const char* konto, unsigned period, LONG year = 2025)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bSalden", 3));
        SetFieldValue(r.get(), k::SaldenKonto, konto);
        // The field is set through a pointer to a LONG, which is why year is a LONG here and not
        // unsigned as in post().
        SetFieldValue(r.get(), k::SaldenJahr, &year);
        if (!dbFind(r.get(), k::SaldenMainIndex)) return {"-", "-", "-", "-"};
        auto at = [&](WORD field) {
            tagCY v{};
            // Periods count from 1 and vector elements from 0, so period 3 reads element 2. Period
            // 0 would ask for element -1 and must not be passed.
            GetVectorFieldValue(r.get(), field, static_cast<int>(period) - 1, &v);
            return Currency(v).ToStr(2, 0);
        };
        return {at(k::SaldenVortrag), at(k::SaldenSoll), at(k::SaldenHaben), at(k::SaldenSaldo)};
    }
    LONG posted(const char* konto, LONG year = 2025)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bSalden", 3));
        SetFieldValue(r.get(), k::SaldenKonto, konto);
        SetFieldValue(r.get(), k::SaldenJahr, &year);
        // Stays -1 when no row is found, which keeps a missing row apart from any mark of 0 or 1.
        LONG mark = -1;
        if (dbFind(r.get(), k::SaldenMainIndex)) GetFieldValue(r.get(), k::SaldenHasBuchung, &mark);
        return mark;
    }

    qvx::RecordPtr record_;
};

TEST_F(Balances, TheFirstPostingCreatesTheRowAndEachPostingMovesItsPeriod)
{
    EXPECT_EQ(stored("S8400", 3), (Slots{"-", "-", "-", "-"}));
    ASSERT_TRUE(post("S8400", 3, "0", "100,00"));
    EXPECT_EQ(posted("S8400"), 1);
    EXPECT_EQ(stored("S8400", 3), (Slots{"0,00", "0,00", "100,00", "-100,00"}));
    EXPECT_EQ(stored("S8400", 2), (Slots{"0,00", "0,00", "0,00", "0,00"}));
    ASSERT_TRUE(post("S8400", 3, "20,00", "5,55"));
    // The second posting adds to the first: debit 0 + 20,00, credit 100,00 + 5,55 = 105,55, and
    // the balance is 20,00 - 105,55 = -85,55.
    EXPECT_EQ(stored("S8400", 3), (Slots{"0,00", "20,00", "105,55", "-85,55"}));
    // The closing period and another year have slots and rows of their own.
    ASSERT_TRUE(post("S8400", 13, "1,00", "0"));
    ASSERT_TRUE(post("S8400", 3, "7,00", "0", false, false, 2026));
    EXPECT_EQ(stored("S8400", 13), (Slots{"0,00", "1,00", "0,00", "1,00"}));
    EXPECT_EQ(stored("S8400", 3, 2026), (Slots{"0,00", "7,00", "0,00", "7,00"}));
    EXPECT_EQ(stored("S8400", 3), (Slots{"0,00", "20,00", "105,55", "-85,55"}));
}

TEST_F(Balances, ACarryForwardGoesIntoVortragAndSaldoOnly)
{
    ASSERT_TRUE(post("S1200", 1, "100,00", "0", true));
    ASSERT_TRUE(post("S1200", 1, "0", "30,00", true));
    // 100,00 debit less 30,00 credit leaves a carry-forward of 70,00, while the debit and credit
    // slots stay at zero.
    EXPECT_EQ(stored("S1200", 1), (Slots{"70,00", "0,00", "0,00", "70,00"}));
}

TEST_F(Balances, DeletingAPostingBringsEveryVectorBack)
{
    ASSERT_TRUE(post("D10000", 4, "119,00", "0"));
    ASSERT_TRUE(post("S1200", 4, "50,00", "0", true));
    // Both snapshots hold non-zero amounts, so an undo that merely cleared the slots would not
    // match them.
    const Slots before = stored("D10000", 4), carried = stored("S1200", 4);
    ASSERT_TRUE(post("D10000", 4, "30,00", "116,62"));
    ASSERT_TRUE(post("S1200", 4, "10,00", "0", true));
    ASSERT_TRUE(post("D10000", 4, "30,00", "116,62", false, true));
    ASSERT_TRUE(post("S1200", 4, "10,00", "0", true, true));
    EXPECT_EQ(stored("D10000", 4), before);
    EXPECT_EQ(stored("S1200", 4), carried);
}

TEST_F(Balances, AnUpdateThatCannotBeMadeChangesNothing)
{
    ASSERT_TRUE(post("S8400", 5, "10,00", "0"));
    const Slots before = stored("S8400", 5);
    EXPECT_FALSE(post("S8400", 0, "1,00", "0"));
    EXPECT_FALSE(post("S8400", 14, "1,00", "0"));
    EXPECT_FALSE(post("", 5, "1,00", "0"));
    EXPECT_FALSE(UpdateSaldo(nullptr, "S8400", MakePeriode(5, 2025), Money("1,00").Cy(), {}, FALSE, FALSE));
    // An amount that would leave the money range.
    const tagCY huge{INT64_MAX - 5};
    // The period already holds 10,00, which is 100000 in the ten-thousandths tagCY counts in, so
    // adding a value 5 below the maximum overflows.
    EXPECT_FALSE(UpdateSaldo(record_.get(), "S8400", MakePeriode(5, 2025), huge, {}, FALSE, FALSE));
    // INT64_MIN has no positive counterpart in 64 bits, so negating it already leaves the range
    // before anything is added.
    EXPECT_FALSE(UpdateSaldo(record_.get(), "S8400", MakePeriode(5, 2025), tagCY{INT64_MIN}, {}, FALSE, TRUE));
    EXPECT_EQ(stored("S8400", 5), before);
    EXPECT_EQ(stored("S8400", 1), (Slots{"0,00", "0,00", "0,00", "0,00"}));

    // A record that may not write: neither the update nor a new row is made.
    qvx::RecordPtr readOnly(dbCreateOpenRecord(window(), nullptr, "*bSalden", 3));
    EXPECT_FALSE(UpdateSaldo(readOnly.get(), "S8400", MakePeriode(5, 2025), Money("1,00").Cy(), {}, FALSE, FALSE));
    EXPECT_FALSE(UpdateSaldo(readOnly.get(), "S7000", MakePeriode(5, 2025), Money("1,00").Cy(), {}, FALSE, FALSE));
    EXPECT_EQ(stored("S8400", 5), before);
    EXPECT_EQ(stored("S7000", 5), (Slots{"-", "-", "-", "-"}));
}

TEST_F(Balances, TheUpdatesBelongToTheCallersTransaction)
{
    ASSERT_TRUE(post("S8400", 6, "10,00", "0"));
    ASSERT_TRUE(dbBeginTrans(window()));
    ASSERT_TRUE(post("S8400", 6, "5,00", "0"));
    ASSERT_TRUE(post("S1400", 6, "0", "5,00"));
    ASSERT_TRUE(dbAbortTrans(window()));
    EXPECT_EQ(stored("S8400", 6), (Slots{"0,00", "10,00", "0,00", "10,00"}));
    // The row for S1400 was first created inside the transaction, so the abort removes the whole
    // row and not just its amounts.
    EXPECT_EQ(stored("S1400", 6), (Slots{"-", "-", "-", "-"}));
}

TEST_F(Balances, TheBalanceAddsThePeriodsUpToTheOneAsked)
{
    ASSERT_TRUE(post("S1400", 1, "500,00", "0", true));
    // Each period gains 10,00 - 1,00 = 9,00 on top of the 500,00 carried into period 1, so period
    // 12 gives 500 + 12 * 9 = 608,00. Period 0 comes before the carry-forward and gives zero.
    for (unsigned period = 1; period <= kBalancePeriods; ++period) ASSERT_TRUE(post("S1400", period, "10,00", "1,00"));

    const struct {
        unsigned period;
        const char* saldo;
    } cases[] = {{0, "0,00"}, {1, "509,00"}, {2, "518,00"}, {12, "608,00"}, {13, "617,00"}};
    for (const auto& c : cases) {
        // Starts at a non-zero amount so that a look-up which leaves the result untouched is
        // noticed.
        Currency saldo = Money("1,00");
        EXPECT_EQ(GetSaldo(window(), nullptr, "S1400", MakePeriode(c.period, 2025), &saldo), 1) << c.period;
        EXPECT_EQ(saldo.ToStr(2, 0), c.saldo) << c.period;
        // The caller's record gives the same.
        EXPECT_EQ(GetSaldo(window(), record_.get(), "S1400", MakePeriode(c.period, 2025), &saldo), 1);
        EXPECT_EQ(saldo.ToStr(2, 0), c.saldo) << c.period;
    }
    Currency saldo = Money("1,00");
    // Without a row for the year the look-up returns 0 and still clears the caller's amount.
    EXPECT_EQ(GetSaldo(window(), nullptr, "S1400", MakePeriode(5, 2024), &saldo), 0);
    EXPECT_EQ(saldo, Currency());
    EXPECT_EQ(GetSaldo(window(), nullptr, "S9999", MakePeriode(5, 2025), &saldo), 0);
}

TEST_F(Balances, TheCarryForwardIsReadPerPeriodOrCumulated)
{
    ASSERT_TRUE(post("S1400", 1, "500,00", "0", true));
    ASSERT_TRUE(post("S1400", 3, "0", "20,00", true));
    // An ordinary posting in the same period as a carry-forward; its 99,00 must not show up in any
    // of the results below.
    ASSERT_TRUE(post("S1400", 3, "99,00", "0"));

    const struct {
        unsigned period;
        BOOL cumulative;
        // Period 0 depends on the mode: read singly it gives the 500,00 of period 1, cumulated it
        // gives zero. Cumulated to period 3 the result is 500,00 - 20,00 = 480,00, and it stays
        // there up to period 13.
        const char* vortrag;
    } cases[] = {{0, FALSE, "500,00"}, {1, FALSE, "500,00"}, {2, FALSE, "0,00"},  {3, FALSE, "-20,00"},
                 {0, TRUE, "0,00"},    {1, TRUE, "500,00"},  {3, TRUE, "480,00"}, {13, TRUE, "480,00"}};
    for (const auto& c : cases) {
        Currency vortrag = Money("1,00");
        EXPECT_EQ(GetSaldoVortrag(window(), nullptr, "S1400", MakePeriode(c.period, 2025), &vortrag, c.cumulative), 1);
        EXPECT_EQ(vortrag.ToStr(2, 0), c.vortrag) << c.period << (c.cumulative ? " kumuliert" : "");
    }
    // No row: 1 with an empty result.
    Currency vortrag = Money("1,00");
    // Differs from GetSaldo, which returns 0 for an account without a row, so callers cannot use
    // this return value to tell whether a row exists.
    EXPECT_EQ(GetSaldoVortrag(window(), nullptr, "S9999", MakePeriode(3, 2025), &vortrag, TRUE), 1);
    EXPECT_EQ(vortrag, Currency());
}

}  // namespace
}  // namespace ledger::test
