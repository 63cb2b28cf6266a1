// The printed form of account numbers.
#include <gtest/gtest.h>

#include "KtUtils/account_display.h"

namespace ktutils_account_display_test {
namespace {

TEST(AccountDisplayNumber, ChartNumbersAndPersonRanges)
{
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"S840000", "8400"},       // the chart's four digits
        {"S002700", "0027"},       // leading zeros belong to the chart's number
        {"S840010", "84001"},      // an own longer account
        {"S840001", "840001"},
        {"S000000", "0000"},
        {"D000002", "10002"},      // customers from 10000
        {"K000001", "70001"},      // suppliers from 70000
        {"D059999", "69999"},
        {"D060000", "D060000"},    // beyond the customer range: as stored
        {"K030000", "K030000"},    // beyond the supplier range
        {"D000000", "D000000"},
        {"M000004", "M000004"},    // employees and addresses as stored
        {"S DIV.", "S DIV."},      // the sundry account
        {"S8400", "S8400"},        // no stored form
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ktutils::AccountDisplayNumber(c.stored), c.shown) << c.stored;
}

}  // namespace
}  // namespace ktutils_account_display_test
