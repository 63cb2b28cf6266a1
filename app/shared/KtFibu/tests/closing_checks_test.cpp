// The first open period and the closing and print checks.
#include <gtest/gtest.h>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/tests/closing_support.h"

namespace ledger::test {
namespace {

namespace k = ids::KtrWin;

// The tests start from the two years of ClosingTest, 2000 closed and 2001 partly closed. The
// helpers write marks straight into a year's header row, bypassing the checks, so states can be
// set up in any combination.
class ClosingChecksTest : public ClosingTest {
protected:
    void markDeleted(LONG year)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bFibuHd", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), k::FKopfBuchJahr, &year);
        // The mark is set after dbFind, because finding the row fills the record; the update then
        // keeps the year's other fields.
        ASSERT_TRUE(dbFind(r.get(), k::FKopfBuchJahr));
        const LONG mark = 1;
        SetFieldValue(r.get(), k::FKopfIsDeleted, &mark);
        ASSERT_TRUE(dbUpdate(r.get(), k::FKopfBuchJahr));
    }
    // The variant stays in force for the following calls until it is set again, so a test that
    // switches it has to switch it back where the default matters.
    void setVariant(const char* code) { company().frame().variant_code = code; }
    void storeSheetMarks(LONG year, LONG general, LONG customers, LONG suppliers)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*bFibuHd", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), k::FKopfBuchJahr, &year);
        // The year must already have a header row; this helper changes marks but creates no year.
        ASSERT_TRUE(dbFind(r.get(), k::FKopfBuchJahr));
        SetFieldValue(r.get(), k::FKopfSachKtoBlGedrBis, &general);
        SetFieldValue(r.get(), k::FKopfDebKtoBlGedrBis, &customers);
        SetFieldValue(r.get(), k::FKopfKredKtoBlGedrBis, &suppliers);
        ASSERT_TRUE(dbUpdate(r.get(), k::FKopfBuchJahr));
    }
};

TEST_F(ClosingChecksTest, FirstOpenPeriodFollowsClosingAndJournal)
{
    PERIODE first = 0, last = 0;
    // The first open period is the later of the period after the closed one and the last journal
    // period itself: max(3 + 1, 5) = 5 here, and max(3 + 1, 2) = 4 once the journal mark drops to
    // 2. The year 2000, closed through 13, is passed over.
    ASSERT_EQ(FibuGetFirstLastBuchPeriode(window(), &first, &last), 1);
    EXPECT_EQ(first, MakePeriode(5, 2001));  // closed through 3, journal printed through 5
    EXPECT_EQ(last, MakePeriode(13, 2001));
    LONG year = 0;
    FibuGetBuchJahr(window(), &year);
    EXPECT_EQ(year, 2001);

    storeYear(kYear, kClosedThrough, 2);
    FibuGetFirstLastBuchPeriode(window(), &first, &last);
    EXPECT_EQ(first, MakePeriode(4, 2001));

    setVariant("f");  // twelve periods
    FibuGetFirstLastBuchPeriode(window(), &first, &last);
    EXPECT_EQ(last, MakePeriode(12, 2001));
}

TEST_F(ClosingChecksTest, NoOpenPeriodWhenEveryYearIsClosed)
{
    storeYear(kYear, 13, 13);
    // Started at 1 to show that both outputs are set to 0 even though the call returns 0.
    PERIODE first = 1, last = 1;
    EXPECT_EQ(FibuGetFirstLastBuchPeriode(window(), &first, &last), 0);
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(last, 0u);
    LONG year = -1;
    // Unlike the period query this one still returns 1; only the year 0 tells the caller that
    // nothing is open.
    EXPECT_EQ(FibuGetBuchJahr(window(), &year), 1);
    EXPECT_EQ(year, 0);
}

TEST_F(ClosingChecksTest, DeletedYearsCountOnlyWhereTheVariantHonoursThem)
{
    // With both years marked, the default variant finds no year at all.
    markDeleted(kPreviousYear);
    markDeleted(kYear);
    PERIODE first = 0, last = 0;
    EXPECT_EQ(FibuGetFirstLastBuchPeriode(window(), &first, &last), 0);
    EXPECT_EQ(FibuJahrIsDeleted(window(), kYear), 1);
    // A year without a header row answers like one that is not deleted.
    EXPECT_EQ(FibuJahrIsDeleted(window(), 1999), 0);
    EXPECT_EQ(FibuCanPerAbschluss(window(), kYear, 6, FALSE), 0);

    // Only the variant changes; the marks stay, and the same calls now succeed.
    setVariant("E");  // variant 7 walks deleted years
    EXPECT_EQ(FibuGetFirstLastBuchPeriode(window(), &first, &last), 1);
    EXPECT_EQ(first, MakePeriode(5, 2001));
    // Period 6 is allowed although 2001 is closed only through 3, so periods 4 and 5 need not be
    // closed beforehand.
    EXPECT_EQ(FibuCanPerAbschluss(window(), kYear, 6, FALSE), 1);
}

TEST_F(ClosingChecksTest, PeriodClosingAndJournalChecks)
{
    storeYear(kYear, 5, 5);
    // Both checks run against one state, closed and printed through 5, and differ at that
    // boundary: closing refuses 5 itself, while the journal may be printed again for 5 and is
    // refused only from 4 down. 2002 has no header row, yet the reason given is the unfinished
    // year 2001.
    struct Case {
        const char* variant;
        bool journal;
        LONG year, period;
        const char* reason;  // "" when allowed
    } const cases[] = {
        {"", false, 2001, 6, ""},
        {"", false, 2001, 5, "Die Periode 5 wurde bereits abgeschlossen"},
        {"", false, 2002, 1, "Es müssen erst alle 13 Perioden des Jahres 2001 abgeschlossen werden"},
        {"f", false, 2002, 1, "Es müssen erst alle 12 Perioden des Jahres 2001 abgeschlossen werden"},
        {"", true, 2001, 5, ""},
        {"", true, 2001, 4, "Die Periode 4 wurde bereits gedruckt"},
        {"", true, 2002, 1, "Es müssen erst alle 13 Perioden des Jahres 2001 gedruckt werden"},
        {"f", true, 2002, 1, "Es müssen erst alle 12 Perioden des Jahres 2001 gedruckt werden"},
    };
    for (const Case& c : cases) {
        // Set for every case, so that no case depends on the variant of the one before it.
        setVariant(c.variant);
        const ktfibu::CheckResult r = c.journal ? ktfibu::CheckJournalDruck(window(), c.year, c.period)
                                                : ktfibu::CheckPerAbschluss(window(), c.year, c.period);
        EXPECT_EQ(r.allowed, c.reason[0] == 0) << c.year << "/" << c.period << " " << c.journal;
        EXPECT_EQ(r.reason, c.reason) << c.year << "/" << c.period << " " << c.journal;
    }
    // The last case left the variant with twelve periods.
    setVariant("");
    // The last argument decides whether a refusal is shown: FALSE only returns 0, TRUE also puts
    // up the reason as a message.
    EXPECT_EQ(FibuCanPerAbschluss(window(), 2001, 4, FALSE), 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(FibuCanPerAbschluss(window(), 2001, 4, TRUE), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Die Periode 4 wurde bereits abgeschlossen"});
}

TEST_F(ClosingChecksTest, YearEndCheckCollectsItsReasons)
{
    // 2001 closed through 11, journal and sheets printed through 13 with
    // every closing-period posting printed, 2002 present: one reason.
    storeYear(kYear, 11, 13, 13);
    storeSheetMarks(kYear, 13, 13, 13);
    storeYear(2002);
    // The reasons are appended directly to this heading, so the comparison covers the complete
    // text.
    const std::string heading = "$C$SDer Jahresabschluss für das Jahr 2001 kann nicht durchgeführt werden.\n$F";
    ktfibu::CheckResult r = ktfibu::CheckJahresabschluss(window(), kYear, false);
    EXPECT_FALSE(r.allowed);
    EXPECT_EQ(r.reason, heading + "Es wurden noch nicht alle Buchungsperioden geschlossen");

    // An unprinted posting of period 13 adds its reason as a block of its
    // own.
    StorePosting(window(), 900, MakePeriode(13, 2001), kBank, "offen");
    // Closed through 12 instead of 11, the reason about open periods disappears: for the year end,
    // period 13 may still be open. Only the journal reason is left.
    storeYear(kYear, 12, 13, 13);
    storeSheetMarks(kYear, 13, 13, 13);
    r = ktfibu::CheckJahresabschluss(window(), kYear, false);
    EXPECT_EQ(r.reason, heading + "$cDas Buchungsjournal wurde noch nicht vollständig gedruckt.");
    // The journal mark stands at 13, but the unprinted posting still makes the answer 0.
    EXPECT_EQ(JournalGedruckt(window(), kYear), 0);
    EXPECT_EQ(JournalGedruckt(window(), kPreviousYear), 1);  // no posting in period 13

    // With the correction flag a closed year passes and needs no next year.
    storeYear(kPreviousYear, 13, 13, 13);
    storeSheetMarks(kPreviousYear, 13, 13, 13);
    EXPECT_TRUE(ktfibu::CheckJahresabschluss(window(), kPreviousYear, true).allowed);
    // Without the flag the same year is refused. A closed year, like the missing one below, gives
    // a single reason with no others added to it.
    EXPECT_EQ(ktfibu::CheckJahresabschluss(window(), kPreviousYear, false).reason,
              "$C$SDer Jahresabschluss für das Jahr 2000 kann nicht durchgeführt werden.\n$F"
              "Das Buchungsjahr 2000 ist bereits abgeschlossen");
    EXPECT_EQ(ktfibu::CheckJahresabschluss(window(), 1999, false).reason,
              "$C$SDer Jahresabschluss für das Jahr 1999 kann nicht durchgeführt werden.\n$F"
              "Das Buchungsjahr 1999 ist nicht vorhanden");
}

TEST_F(ClosingChecksTest, PrintMarkQueries)
{
    storeSheetMarks(kYear, 4, 2, 3);
    // The year is passed in and out: 1999 has no header row, so the query moves on to 2000 and
    // writes that year back.
    LONG year = 1999, period = -1;
    EXPECT_EQ(GetLastDruckPeriode(window(), 1, &year, &period), 1);
    EXPECT_EQ(year, kPreviousYear);
    EXPECT_EQ(period, 13);
    // Set again, because the previous call replaced the value.
    year = kYear;
    GetLastDruckPeriode(window(), 1, &year, &period);
    EXPECT_EQ(period, kJournalPrintedThrough);
    // No year follows 2005, so the year stays as passed and the period becomes 0, while the call
    // still returns 1.
    year = 2005;
    EXPECT_EQ(GetLastDruckPeriode(window(), 2, &year, &period), 1);
    EXPECT_EQ(year, 2005);
    EXPECT_EQ(period, 0);

    // The smallest of the three sheet marks counts: min(4, 2, 3) = 2.
    EXPECT_EQ(GetLastKtoBlPeriode(window(), kYear), 2);
    // "D" reads the customers' mark 2 and "S" the general accounts' mark 4. "M" has no mark here
    // and gives period 0 of 2001; a null kind gives period 2.
    EXPECT_EQ(KontenblattGetLastPrintPeriode(window(), kYear, "D"), MakePeriode(2, 2001));
    EXPECT_EQ(KontenblattGetLastPrintPeriode(window(), kYear, "S"), MakePeriode(4, 2001));
    EXPECT_EQ(KontenblattGetLastPrintPeriode(window(), kYear, "M"), MakePeriode(0, 2001));
    EXPECT_EQ(KontenblattGetLastPrintPeriode(window(), kYear, nullptr), MakePeriode(2, 2001));
    markDeleted(kYear);
    // For a deleted year the result is plain 0, not period 0 of that year as for "M" above.
    EXPECT_EQ(KontenblattGetLastPrintPeriode(window(), kYear, "D"), 0u);
    EXPECT_EQ(GetLastKtoBlPeriode(window(), kYear), 0);

    LONG first = 0, closed = 0, printed = 0;
    // The outputs are filled even though the call returns 0.
    EXPECT_EQ(TestFirstBJ(window(), &first, &closed, &printed), 0);  // 2000 is closed
    EXPECT_EQ(first, kPreviousYear);
    EXPECT_EQ(closed, 13);
}

}  // namespace
}  // namespace ledger::test
