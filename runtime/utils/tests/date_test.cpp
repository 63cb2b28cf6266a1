/*
 * Checks the reading, writing and day-number arithmetic of dates, and the same for month names,
 * periods, calendar weeks, times and tree values. Most tests walk a table of inputs with expected
 * results, and several feed the written text back to the reader to see that nothing is lost. The
 * fixed day and the international settings are state shared with the code under test: SetUp pins
 * the day, tests may change the settings, and TearDown runs afterwards. Refused input matters as
 * much as accepted input, so output variables are often prefilled to show what a failure leaves in
 * them.
 */
#include <gtest/gtest.h>

#include <string>

#include "utils/date.h"
#include "utils/intl.h"

namespace {

// Takes day, month, year in that order and narrows them without a check. Impossible dates such as
// D(31, 2, 2001) or D(0, 0, 0) are therefore built as written, which the tests of refusal and
// roll-over need.
tagKDATE D(int day, int month, int year)
{
    return tagKDATE{static_cast<BYTE>(day), static_cast<BYTE>(month), static_cast<WORD>(year)};
}

bool same(const tagKDATE& a, const tagKDATE& b)
{
    return a.day == b.day && a.month == b.month && a.year == b.year;
}

// Writes the plain numbers for failure messages. Unlike DateToStr it does not depend on the
// settings and also shows impossible dates, for example 31.2.2001.
std::string show(const tagKDATE& d)
{
    return std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year);
}

// Today is fixed to 15 June 2024 so that texts without a year are reproducible.
class DateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tagKDATE today = D(15, 6, 2024);
        qvx::setFixedNow(&today);
    }
    void TearDown() override
    {
        // Runs even after an ASSERT has ended a test early, so one test's settings do not reach
        // the next.
        qvx::setFixedNow(nullptr);
        SetIntl(nullptr);
    }
};

}  // namespace

TEST_F(DateTest, KnownDayNumbers)
{
    // The pairs around the end of February fix the century rule: 28 February and 1 March 1900 are
    // one number apart, as in 2100, while 29 February 2000 has a number of its own, 2451545 + 59 =
    // 2451604.
    struct Case {
        tagKDATE date;
        DWORD julian;
    } cases[] = {
        {D(1, 1, 1), 1721426},        {D(28, 2, 1900), 2415079}, {D(1, 3, 1900), 2415080},
        {D(1, 1, 1970), 2440588},     {D(1, 1, 2000), 2451545},  {D(29, 2, 2000), 2451604},
        {D(29, 2, 2024), 2460370},    {D(28, 2, 2100), 2488128}, {D(1, 3, 2100), 2488129},
        {D(31, 12, 9999), 5373484},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateToJulian(&c.date), c.julian) << show(c.date);
        tagKDATE back;
        ASSERT_TRUE(JulianToDate(&back, c.julian));
        EXPECT_TRUE(same(back, c.date)) << show(back);
    }
}

TEST_F(DateTest, EveryDayOfTwoCenturiesRoundTrips)
{
    // 1899 to 2101 takes in the leap-year rules of 1900, 2000 and 2100.
    tagKDATE first = D(1, 1, 1899), prev{};
    int feb29 = 0;
    // The bound is only a backstop: 203 * 366 is more days than the years 1899 to 2101 hold, so
    // the loop ends at the break on 1 January 2102.
    for (DWORD jd = DateToJulian(&first); jd <= DateToJulian(&first) + 203 * 366; ++jd) {
        tagKDATE d;
        ASSERT_TRUE(JulianToDate(&d, jd));
        if (d.year > 2101) break;
        ASSERT_TRUE(DateIsValid(&d)) << show(d);
        ASSERT_EQ(DateToJulian(&d), jd) << show(d);
        // Year 0 in prev marks the first pass, which has no day before it to compare with.
        if (prev.year) {
            ASSERT_EQ(DateCmp(&prev, &d), -1) << show(d);
        }
        if (d.day == 29 && d.month == 2) {
            ++feb29;
            EXPECT_NE(d.year, 1900);
            EXPECT_NE(d.year, 2100);
        }
        prev = d;
    }
    // One leap day in four years from 1904 to 2096 gives (2096 - 1904) / 4 + 1 = 49; 1900 and 2100
    // add none.
    EXPECT_EQ(feb29, 49);  // 1904 ... 2096, 2000 included
}

TEST_F(DateTest, ImpossibleDaysRollOverThroughDayNumbers)
{
    struct Case {
        tagKDATE in, out;
    } cases[] = {
        {D(31, 2, 2001), D(3, 3, 2001)},   // one month after 31 January
        {D(30, 2, 2000), D(1, 3, 2000)},
        {D(29, 2, 1900), D(1, 3, 1900)},
        {D(0, 3, 2024), D(29, 2, 2024)},   // day 0: last day of the month before
        {D(0, 1, 2001), D(31, 12, 2000)},
        {D(32, 12, 2024), D(1, 1, 2025)},
    };
    // DateToJulian counts days on from the start of the month without asking whether the month has
    // that many. 31 February 2001 lies three days after the 28th and comes back as 3 March.
    for (const auto& c : cases) {
        tagKDATE d;
        ASSERT_TRUE(JulianToDate(&d, DateToJulian(&c.in))) << show(c.in);
        EXPECT_TRUE(same(d, c.out)) << show(c.in) << " -> " << show(d);
    }
    // Last day of a fiscal year from July 2000: the day before 1 July 2001.
    tagKDATE start = D(1, 7, 2001), last;
    ASSERT_TRUE(JulianToDate(&last, DateToJulian(&start) - 1));
    EXPECT_TRUE(same(last, D(30, 6, 2001)));
}

TEST_F(DateTest, DayNumbersRefuseWhatIsNoDate)
{
    // Zero is the answer for "no date". A month outside 1 to 12 or a year 0 is refused here,
    // whereas day 0 of a real month rolls back as shown above.
    tagKDATE bad[] = {D(0, 0, 0), D(1, 13, 2024), D(1, 0, 2024), D(1, 1, 0)};
    for (const auto& d : bad) EXPECT_EQ(DateToJulian(&d), 0u) << show(d);
    // Starts as a real date so that the clearing on failure can be seen.
    tagKDATE out = D(1, 1, 2000);
    EXPECT_FALSE(JulianToDate(&out, 0));
    EXPECT_TRUE(same(out, D(0, 0, 0)));
    EXPECT_FALSE(JulianToDate(&out, 5373485));  // after 9999
}

TEST_F(DateTest, ReadsTypedDates)
{
    // Missing parts come from the fixed day, so "7" is 7 June 2024 and "15.3" gets the year 2024.
    // Two-digit years up to 69 fall in the 2000s, from 70 in the 1900s. Without separators the
    // number of digits decides: four for day and month, six with a short year, eight with a full
    // one.
    struct Case {
        const char* text;
        tagKDATE date;
    } cases[] = {
        {"15.03.2024", D(15, 3, 2024)}, {" 1.2.2024 ", D(1, 2, 2024)},
        {"15.3.24", D(15, 3, 2024)},    {"1.1.69", D(1, 1, 2069)},
        {"1.1.70", D(1, 1, 1970)},      {"31.12.99", D(31, 12, 1999)},
        {"15.03.", D(15, 3, 2024)},     {"15.3", D(15, 3, 2024)},
        {"7", D(7, 6, 2024)},           {"1503", D(15, 3, 2024)},
        {"150324", D(15, 3, 2024)},     {"15032024", D(15, 3, 2024)},
        {"311299", D(31, 12, 1999)},    {"29.02.2024", D(29, 2, 2024)},
        {"29.2.2000", D(29, 2, 2000)},  {"15/3/2024", D(15, 3, 2024)},
        {"15-3-2024", D(15, 3, 2024)},
    };
    for (const auto& c : cases) {
        tagKDATE d;
        EXPECT_TRUE(StrToDate(c.text, &d)) << c.text;
        EXPECT_TRUE(same(d, c.date)) << c.text << " -> " << show(d);
    }
}

TEST_F(DateTest, RefusesTextsThatNameNoDate)
{
    // Typed days do not roll over, unlike those given to DateToJulian. A lone "32" is read as a
    // day and June has none, five digits fit no layout, and "311399" names month 13.
    const char* bad[] = {"31.02.2024", "29.02.2023", "29.2.1900", "29.2.2100", "31.04.2024",
                         "1.13.2024",  "0.1.2024",   "32",        "1.1.024",   "1..2024",
                         ".1.2024",    "12345",      "abc",       "",          "1.2.3.4",
                         "15.03.2024x", "1.1.0000",  "311399"};
    for (const char* text : bad) {
        tagKDATE d = D(1, 1, 2000);
        EXPECT_FALSE(StrToDate(text, &d)) << text;
        EXPECT_TRUE(same(d, D(0, 0, 0))) << text;
    }
    tagKDATE d;
    EXPECT_FALSE(StrToDate(nullptr, &d));
}

TEST_F(DateTest, ReadsOtherOrdersAndSeparators)
{
    // Order 0 is month first, 1 day first, 2 year first. A separator of 0 leaves the choice to the
    // text, while a given one must match. The empty date in refused rows is what the output must
    // then hold.
    struct Case {
        const char* text;
        int order;
        char sep;
        bool ok;
        tagKDATE date;
    } cases[] = {
        {"03/15/2024", 0, 0, true, D(15, 3, 2024)},   // month-day-year
        {"03152024", 0, 0, true, D(15, 3, 2024)},
        {"15/03/2024", 0, 0, false, {}},
        {"2024-03-15", 2, '-', true, D(15, 3, 2024)}, // year-month-day with "-"
        {"20240315", 2, 0, true, D(15, 3, 2024)},
        {"2024.03.15", 2, '-', false, {}},            // other separator than asked
        {"01.02.03", 1, 0, true, D(1, 2, 2003)},
        {"1.2.2024", 3, 0, false, {}},                // unknown order
    };
    for (const auto& c : cases) {
        tagKDATE d;
        EXPECT_EQ(StrToDateEx(c.text, &d, c.order, c.sep) != 0, c.ok) << c.text;
        EXPECT_TRUE(same(d, c.date)) << c.text << " -> " << show(d);
    }
}

TEST_F(DateTest, WritesDatesInTheOrderOfTheSettings)
{
    tagKDATE d = D(5, 3, 2024);
    char buf[DATE_TEXT_SIZE];
    ASSERT_TRUE(DateToStr(&d, buf));
    EXPECT_STREQ(buf, "05.03.2024");

    // The null date and an impossible one both give an empty text, so the return value alone tells
    // them apart.
    tagKDATE null{};
    EXPECT_TRUE(DateToStr(&null, buf));
    EXPECT_STREQ(buf, "");
    tagKDATE impossible = D(31, 2, 2024);
    EXPECT_FALSE(DateToStr(&impossible, buf));
    EXPECT_STREQ(buf, "");
    // The date takes ten characters, so with the terminator it needs eleven bytes.
    char small[10];
    EXPECT_FALSE(DateToStr(&d, small));

    tagINTL us = *GetIntl();
    us.iDate = 0;
    us.sDate = '/';
    ASSERT_TRUE(SetIntl(&us));
    ASSERT_TRUE(DateToStr(&d, buf));
    EXPECT_STREQ(buf, "03/05/2024");
    // Reading follows the same settings as writing: "03/05/2024" must come back as 5 March, not 3
    // May.
    tagKDATE back;
    ASSERT_TRUE(StrToDate(buf, &back));
    EXPECT_TRUE(same(back, d));

    tagINTL iso = *GetIntl();
    iso.iDate = 2;
    iso.sDate = '-';
    ASSERT_TRUE(SetIntl(&iso));
    ASSERT_TRUE(DateToStr(&d, buf));
    EXPECT_STREQ(buf, "2024-03-05");
}

TEST_F(DateTest, GermanDefaultsAndRefusedSettings)
{
    const tagINTL* intl = GetIntl();
    EXPECT_EQ(intl->iCountry, 49);
    EXPECT_EQ(intl->iDate, 1);
    EXPECT_EQ(intl->iCurrDigits, 2);
    EXPECT_EQ(intl->sDecimal, ',');
    EXPECT_EQ(intl->sThousand, '.');
    EXPECT_EQ(intl->sDate, '.');
    EXPECT_STREQ(intl->sCurrency, "€");

    tagINTL bad = *intl;
    bad.sDecimal = '.';  // equal to the thousands separator
    EXPECT_FALSE(SetIntl(&bad));
    // Starting again from the valid settings leaves one wrong field per attempt, so a refusal can
    // be put down to that field.
    bad = *intl;
    bad.iDate = 3;
    EXPECT_FALSE(SetIntl(&bad));
    bad = *intl;
    bad.sDate = '5';
    EXPECT_FALSE(SetIntl(&bad));
    // A refused call must leave the settings in force as they were.
    EXPECT_EQ(GetIntl()->sDecimal, ',');
}

TEST_F(DateTest, MonthNames)
{
    char buf[MONTHNAME_TEXT_SIZE];
    const char* longNames[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    for (int m = 1; m <= 12; ++m) {
        ASSERT_TRUE(GetLongMonName(m, buf));
        EXPECT_STREQ(buf, longNames[m - 1]);
    }
    // The short name is cut after three characters, not three bytes: "ä" takes two bytes in UTF-8,
    // so a cut by bytes would lose the "r".
    ASSERT_TRUE(GetMonName(3, buf));
    EXPECT_STREQ(buf, "Mär");
    EXPECT_FALSE(GetLongMonName(0, buf));
    EXPECT_STREQ(buf, "");
    EXPECT_FALSE(GetLongMonName(13, buf));
    char tiny[4];
    EXPECT_FALSE(GetLongMonName(3, tiny));  // "März" needs 6 bytes
}

TEST_F(DateTest, PeriodTexts)
{
    char buf[PERIODE_TEXT_SIZE];
    for (unsigned year : {1999u, 2000u, 2024u})
        for (unsigned p = 1; p <= 13; ++p) {
            ASSERT_TRUE(periodetoa(MakePeriode(p, year), buf));
            PERIODE back = 0;
            ASSERT_TRUE(atoperiode(buf, &back)) << buf;
            EXPECT_EQ(back, MakePeriode(p, year)) << buf;
        }
    ASSERT_TRUE(periodetoa(MakePeriode(13, 2024), buf));
    EXPECT_STREQ(buf, "13/2024");
    EXPECT_EQ(PeriodeGetPeriode(MakePeriode(13, 2024)), 13u);
    EXPECT_EQ(PeriodeGetJahr(MakePeriode(13, 2024)), 2024u);
    // Periods are compared as plain numbers, so the year has to weigh more than the period:
    // 13/2023 comes before 1/2024.
    EXPECT_LT(MakePeriode(13, 2023), MakePeriode(1, 2024));
    EXPECT_TRUE(periodetoa(0, buf));
    EXPECT_STREQ(buf, "");
    EXPECT_FALSE(periodetoa(MakePeriode(14, 2024), buf));

    // A lone "3" is accepted with year 0, and period 0 is readable too. Short years follow the
    // same split as dates, 85 becoming 1985 and 24 becoming 2024.
    struct Case {
        const char* text;
        bool ok;
        PERIODE p;
    } cases[] = {
        {"3/2024", true, MakePeriode(3, 2024)}, {"3/24", true, MakePeriode(3, 2024)},
        {"3/85", true, MakePeriode(3, 1985)},   {"032024", true, MakePeriode(3, 2024)},
        {"0324", true, MakePeriode(3, 2024)},   {"3", true, MakePeriode(3, 0)},
        {"0/2024", true, MakePeriode(0, 2024)}, {"14/2024", false, 0},
        {"3/202", false, 0},                    {"3//2024", false, 0},
        {"", false, 0},                         {"x/2024", false, 0},
    };
    for (const auto& c : cases) {
        // An arbitrary start value shows that a refused text sets the period to 0.
        PERIODE p = 77;
        EXPECT_EQ(atoperiode(c.text, &p) != 0, c.ok) << c.text;
        EXPECT_EQ(p, c.p) << c.text;
    }
}

TEST_F(DateTest, CalendarWeeks)
{
    // Weeks belong to the year that holds their Thursday. 1 January 2021 was a Friday and so
    // counts to week 53 of 2020, while Tuesday 31 December 2024 already lies in week 1 of 2025.
    struct Case {
        tagKDATE date;
        KALWOCHE week;
    } cases[] = {
        {D(1, 1, 2021), MakeKW(53, 2020)},  {D(4, 1, 2021), MakeKW(1, 2021)},
        {D(31, 12, 2024), MakeKW(1, 2025)}, {D(29, 12, 2008), MakeKW(1, 2009)},
        {D(15, 6, 2024), MakeKW(24, 2024)}, {D(3, 1, 2010), MakeKW(53, 2009)},
    };
    for (const auto& c : cases) EXPECT_EQ(DateToKW(&c.date), c.week) << show(c.date);
    tagKDATE bad = D(30, 2, 2024);
    EXPECT_EQ(DateToKW(&bad), 0u);

    EXPECT_EQ(qvx::isoWeeksInYear(2020), 53);
    EXPECT_EQ(qvx::isoWeeksInYear(2021), 52);
    KALWOCHE w = 0;
    EXPECT_TRUE(atokw("53/2020", &w));
    EXPECT_EQ(w, MakeKW(53, 2020));
    EXPECT_FALSE(atokw("53/2021", &w));  // 2021 has no week 53
    EXPECT_FALSE(atokw("54/2020", &w));
    char buf[KW_TEXT_SIZE];
    ASSERT_TRUE(kwtoa(MakeKW(7, 2024), buf));
    EXPECT_STREQ(buf, "07/2024");
}

TEST_F(DateTest, Times)
{
    // Without separators four digits are hours and minutes, six include seconds, and three are
    // refused as ambiguous. A lone "7" is a full hour.
    struct Case {
        const char* text;
        bool ok;
        int h, m, s;
    } cases[] = {
        {"8:30", true, 8, 30, 0},  {"08:30:15", true, 8, 30, 15}, {"0830", true, 8, 30, 0},
        {"083015", true, 8, 30, 15}, {"23.59", true, 23, 59, 0},  {"7", true, 7, 0, 0},
        {"24:00", false, 0, 0, 0}, {"12:60", false, 0, 0, 0},     {"12:30:60", false, 0, 0, 0},
        {"123", false, 0, 0, 0},   {"12:3a", false, 0, 0, 0},     {"", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Ones in the fields reveal whether a refused text really clears hour, minute and second.
        tagKTIME t{1, 1, 1, 1};
        EXPECT_EQ(StrToTime(c.text, &t) != 0, c.ok) << c.text;
        EXPECT_EQ(t.hour, c.h) << c.text;
        EXPECT_EQ(t.minute, c.m) << c.text;
        EXPECT_EQ(t.second, c.s) << c.text;
    }
    tagKTIME t{9, 5, 7, 0};
    char buf[TIME_TEXT_SIZE];
    ASSERT_TRUE(TimeToStr(&t, buf));
    EXPECT_STREQ(buf, "09:05:07");
    tagKTIME bad{25, 0, 0, 0};
    EXPECT_FALSE(TimeToStr(&bad, buf));
}

TEST_F(DateTest, TreeValues)
{
    tagTREEVAL v;
    // The first number goes to the highest index and later ones downwards; a trailing point adds
    // no level.
    ASSERT_TRUE(atotreeval("01.02.", &v));
    EXPECT_EQ(v.level[9], 1);
    EXPECT_EQ(v.level[8], 2);
    EXPECT_EQ(v.level[7], 0);
    char buf[TREEVAL_TEXT_SIZE];
    ASSERT_TRUE(treevaltoa(&v, buf));
    EXPECT_STREQ(buf, "01.02");

    // Ten numbers fill all levels, the last landing in level[0]. The zero in second place must
    // survive as "00", since only zeros after the last used level are dropped from the text.
    ASSERT_TRUE(atotreeval("1.0.3.4.5.6.7.8.9.4095", &v));
    EXPECT_EQ(v.level[0], 4095);
    ASSERT_TRUE(treevaltoa(&v, buf));
    EXPECT_STREQ(buf, "01.00.03.04.05.06.07.08.09.4095");
    tagTREEVAL back;
    ASSERT_TRUE(atotreeval(buf, &back));
    EXPECT_EQ(memcmp(&back, &v, sizeof v), 0);

    // A value of zeros is written as an empty text, but the empty text is refused on reading, so
    // this one does not round-trip.
    tagTREEVAL null{};
    ASSERT_TRUE(treevaltoa(&null, buf));
    EXPECT_STREQ(buf, "");
    for (const char* bad : {"1.2.3.4.5.6.7.8.9.10.11", "1..2", "70000", "a.b", ""})
        EXPECT_FALSE(atotreeval(bad, &v)) << bad;
    char small[4];
    ASSERT_TRUE(atotreeval("1.2", &v));
    EXPECT_FALSE(treevaltoa(&v, small));
}
