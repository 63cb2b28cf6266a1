// The rules of an instalment plan: equal instalments of a total, the last
// one taking what the cut leaves, due a month apart on the same day of the
// month or the month's last day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuftragLib/instalments.h"
#include "utils/currency.h"
#include "utils/date.h"

namespace instalments_test {
namespace {

std::string dateText(const tagKDATE& d)
{
    char text[16] = {};
    DateToStr(&d, text);
    return text;
}

tagKDATE date(int day, int month, int year)
{
    return {static_cast<BYTE>(day), static_cast<BYTE>(month), static_cast<WORD>(year)};
}

TEST(Instalments, EqualInstalmentsLeaveTheRestToTheLast)
{
    const struct {
        int total, fraction, count;  // fraction in ten-thousandths
        std::vector<std::string> amounts;
    } cases[] = {
        {90, 0, 3, {"30,00", "30,00", "30,00"}},
        {100, 0, 3, {"33,33", "33,33", "33,34"}},
        {107, 1000, 1, {"107,10"}},
        {0, 500, 4, {"0,01", "0,01", "0,01", "0,02"}},
        {10, 0, 0, {}},
    };
    for (const auto& c : cases) {
        const Currency total(c.total, c.fraction);
        const std::vector<auftraglib::Instalment> rows = auftraglib::EqualInstalments(total, c.count, date(15, 3, 2027));
        std::vector<std::string> amounts;
        for (const auto& row : rows) amounts.push_back(row.amount.ToStr(2, 0));
        EXPECT_EQ(amounts, c.amounts) << c.total << " in " << c.count;
        EXPECT_EQ(auftraglib::UnscheduledRest(total, rows), c.count ? Currency() : total) << c.total;
    }
}

TEST(Instalments, DueDatesFollowMonthByMonth)
{
    const struct {
        tagKDATE first;
        int months;
        const char* due;
    } cases[] = {
        {date(31, 1, 2027), 1, "28.02.2027"},  // February lacks the 31st
        {date(31, 1, 2028), 1, "29.02.2028"},  // leap year
        {date(31, 1, 2027), 2, "31.03.2027"},  // the day comes back
        {date(30, 11, 2027), 1, "30.12.2027"},
        {date(15, 12, 2027), 1, "15.01.2028"},  // into the next year
        {date(15, 3, 2027), 0, "15.03.2027"},
        {date(1, 1, 2027), 25, "01.02.2029"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dateText(auftraglib::DueMonthsAfter(c.first, c.months)), c.due)
            << dateText(c.first) << " + " << c.months;

    const std::vector<auftraglib::Instalment> rows =
        auftraglib::EqualInstalments(Currency(90), 3, date(31, 1, 2027));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(dateText(rows[0].due), "31.01.2027");
    EXPECT_EQ(dateText(rows[1].due), "28.02.2027");
    EXPECT_EQ(dateText(rows[2].due), "31.03.2027");
}

}  // namespace
}  // namespace instalments_test
