// Periods of a fiscal year that starts in July, and the fiscal-year queries
// on the fixture company's headers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "KtUtils/context.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "fixture/company.h"
#include "ids/KtrWin.h"
#include "utils/settingsfile.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

using namespace qvx;
using qvx::fixture::FixtureCompany;
namespace k = ids::KtrWin;

namespace {

// First day of the company's first fiscal year. July is period 1, so January to June are periods 7
// to 12 and belong to the year that began in the previous calendar year.
constexpr tagKDATE kJuly2000{1, 7, 2000};

std::string text(const tagKDATE& d)
{
    return std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year);
}

TEST(Periods, DatesGiveThePeriodOfTheFiscalYear)
{
    // The return value only tells whether the date lies on or after the start; period and year are
    // filled in either way. March 2001 is the ninth month counted from July and gives 9/2000;
    // March 2000 gives 9/1999 with FALSE. Two-digit years are completed: 5 becomes 2005, 85
    // becomes 1985.
    struct Case {
        tagKDATE date;
        unsigned period;
        unsigned year;
        BOOL onOrAfterStart;
    } const cases[] = {
        {{15, 3, 2001}, 9, 2000, 1}, {{15, 7, 2001}, 1, 2001, 1}, {{30, 6, 2001}, 12, 2000, 1},
        {{15, 3, 2000}, 9, 1999, 0}, {{1, 7, 2000}, 1, 2000, 1},  {{31, 12, 1999}, 6, 1999, 0},
        {{15, 8, 5}, 2, 2005, 1},    {{15, 8, 85}, 2, 1985, 0},   {{15, 3, 1999}, 9, 1998, 0},
        {{30, 6, 2000}, 12, 1999, 0}, {{15, 3, 85}, 9, 1984, 0},
    };
    for (const Case& c : cases) {
        PERIODE p = 0;
        EXPECT_EQ(ktutils::PeriodOfDate(kJuly2000, c.date, &p), c.onOrAfterStart) << text(c.date);
        EXPECT_EQ(PeriodeGetPeriode(p), c.period) << text(c.date);
        EXPECT_EQ(PeriodeGetJahr(p), c.year) << text(c.date);
    }
}

TEST(Periods, PeriodsGiveTheirFirstDayAndTheirName)
{
    // Period 7 of 2000 begins on 1 January 2001, as the fiscal year runs over the turn of the
    // year. Period 13 is the closing period and gives the last day of the year instead of a first
    // day. The last case has a two-digit year: 9/5 is March 2006.
    struct Case {
        unsigned period;
        unsigned year;
        tagKDATE date;
        const char* name;
    } const cases[] = {
        {1, 2000, {1, 7, 2000}, "Juli 2000"},       {6, 2000, {1, 12, 2000}, "Dezember 2000"},
        {7, 2000, {1, 1, 2001}, "Januar 2001"},     {12, 2000, {1, 6, 2001}, "Juni 2001"},
        {13, 2000, {30, 6, 2001}, "Abschluß 2000"}, {9, 5, {1, 3, 2006}, "März 2006"},
    };
    for (const Case& c : cases) {
        tagKDATE d{};
        ASSERT_TRUE(ktutils::FirstDayOfPeriod(kJuly2000, MakePeriode(c.period, c.year), &d)) << c.period;
        EXPECT_EQ(text(d), text(c.date)) << c.period;
        char name[32] = {};
        ASSERT_TRUE(ktutils::PeriodText(kJuly2000, MakePeriode(c.period, c.year), name, sizeof name));
        EXPECT_STREQ(name, c.name);
    }
    tagKDATE d{};
    // 13 is the highest period; 14 is refused.
    EXPECT_FALSE(ktutils::FirstDayOfPeriod(kJuly2000, MakePeriode(14, 2000), &d));
    // A calendar year closes on 31 December.
    ASSERT_TRUE(ktutils::FirstDayOfPeriod({1, 1, 2026}, MakePeriode(13, 2026), &d));
    EXPECT_EQ(text(d), "31.12.2026");
}

// The fixture company with a first fiscal year from July 2000 and the given
// headers: year, closed up to, deleted.
class FiscalYearsTest : public ::testing::Test {
protected:
    // One row of bFibuHd. The members are LONG because headers() hands their addresses to
    // SetFieldValue.
    struct Header {
        LONG year;
        LONG closedUpTo;
        LONG deleted;
    };

    // The settings path is set before KtStart, so the context starts on this test's own file. The
    // start date is then written through the company constants, and the fixture's own headers are
    // deleted, so that the queries see just the years a test adds.
    void SetUp() override
    {
        SetSettingsPath(company_.folder() + "/settings.ini");
        ASSERT_TRUE(KtStart(company_.window(), FALSE, FALSE));
        tagWUXRECORD* fkonst = nullptr;
        ASSERT_TRUE(KtGetFKonst(company_.window(), &fkonst, TRUE));
        SetFieldValue(fkonst, k::FKonstAnfBuchJahr, &kJuly2000);
        ASSERT_TRUE(KtUpdate(company_.window()));
        ASSERT_TRUE(dbCommandSQL(company_.window(), "DELETE * FROM bFibuHd"));
    }
    void TearDown() override
    {
        KtStop(company_.window(), FALSE);
        SetSettingsPath("");
    }

    // Adds one row per header and empties the shared record before each, so that no field carries
    // over from the year before.
    void headers(std::initializer_list<Header> list)
    {
        RecordPtr r(dbCreateOpenRecord(company_.window(), nullptr, "*bFibuHd", 1));
        ASSERT_TRUE(r);
        for (const Header& h : list) {
            ClearRecord(r.get());
            SetFieldValue(r.get(), k::FKopfBuchJahr, &h.year);
            SetFieldValue(r.get(), k::FKopfAbgMonat, &h.closedUpTo);
            SetFieldValue(r.get(), k::FKopfIsDeleted, &h.deleted);
            ASSERT_TRUE(dbStore(r.get(), k::FKopfBuchJahr));
        }
    }
    HWND window() { return company_.window(); }

    // Built with the test object, so the window already exists in SetUp, and destroyed only after
    // TearDown has stopped the context.
    FixtureCompany company_{{.libraries = {"KtUtils"}}};
};

TEST_F(FiscalYearsTest, ConvertsWithTheCompanysStartMonth)
{
    PERIODE p = 0;
    const tagKDATE march{15, 3, 2001};
    ASSERT_TRUE(DateToPeriode(window(), &march, &p));
    EXPECT_EQ(p, MakePeriode(9, 2000));
    tagKDATE d{};
    ASSERT_TRUE(PeriodeToDate(window(), MakePeriode(13, 2000), &d));
    EXPECT_EQ(text(d), "30.6.2001");
    char name[32] = {};
    ASSERT_TRUE(PeriodeToStr(window(), MakePeriode(7, 2000), name, sizeof name));
    EXPECT_STREQ(name, "Januar 2001");
    // Without a context there are no company constants.
    KtStop(window(), FALSE);
    // The same date was converted above, so the failure comes from the stopped context alone.
    EXPECT_FALSE(DateToPeriode(window(), &march, &p));
}

TEST_F(FiscalYearsTest, DeletedYearsCountOnlyOutsideVariantsFiveAndSeven)
{
    // The deleted years lie at both ends and in the middle. Without them the years run from 2001
    // to 2003; counted in, they run from 2000 to 2004.
    headers({{2000, 13, 1}, {2001, 13, 0}, {2002, 5, 1}, {2003, 4, 0}, {2004, 0, 1}});
    LONG first = 0, last = 0;
    ASSERT_TRUE(FibuGetFirstLastJahr(window(), &first, &last));
    EXPECT_EQ(first, 2001);
    EXPECT_EQ(last, 2003);

    // The walk stops at the deleted year 2002.
    PERIODE from = 0, to = 0;
    ASSERT_TRUE(FibuGetFirstLastAbgPeriode(window(), nullptr, &from, &to));
    EXPECT_EQ(from, MakePeriode(1, 2001));
    EXPECT_EQ(to, MakePeriode(13, 2001));
    // Starting the walk at a deleted year finds nothing, so the call fails.
    const LONG deleted = 2002;
    EXPECT_FALSE(FibuGetFirstLastAbgPeriode(window(), &deleted, &from, &to));

    PERIODE closed = 0;
    ASSERT_TRUE(FibuGetLastAbgBuchJahr(window(), &closed));
    EXPECT_EQ(closed, MakePeriode(13, 2001));

    // The deleted years count from here on. The walk now begins in 2000 and passes 2002 although
    // that year is closed only up to 5; 2003 gives the end with period 4, as 2004 has no closed
    // period.
    company_.frame().variant_code = "5";
    ASSERT_TRUE(FibuGetFirstLastJahr(window(), &first, &last));
    EXPECT_EQ(first, 2000);
    EXPECT_EQ(last, 2004);
    ASSERT_TRUE(FibuGetFirstLastAbgPeriode(window(), nullptr, &from, &to));
    EXPECT_EQ(from, MakePeriode(1, 2000));
    EXPECT_EQ(to, MakePeriode(4, 2003));
}

TEST_F(FiscalYearsTest, AYearIsFullyClosedAtTwelveInVariantFiveElseAtThirteen)
{
    headers({{2010, 12, 0}, {2011, 3, 0}});
    PERIODE closed = 0;
    // Even when it fails, the call fills in a period: 2010 is closed only up to 12, so the result
    // is period 13 of 2009, the year before the first header.
    EXPECT_FALSE(FibuGetLastAbgBuchJahr(window(), &closed));
    EXPECT_EQ(closed, MakePeriode(13, 2009));
    // With this code 12 periods are enough, so 2010 counts as closed and the result carries period
    // 12 instead of 13. 2011, closed up to 3, is not full under either rule.
    company_.frame().variant_code = "F";
    ASSERT_TRUE(FibuGetLastAbgBuchJahr(window(), &closed));
    EXPECT_EQ(closed, MakePeriode(12, 2010));
}

}  // namespace
