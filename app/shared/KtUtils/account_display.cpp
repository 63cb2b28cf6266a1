/*
 * Turns a stored account into the number a printed list shows. The kind letter picks the rule, and
 * whatever fits no rule comes back unchanged.
 */
#include "KtUtils/account_display.h"

#include <algorithm>
#include <cstdio>

namespace ktutils {
namespace {

constexpr std::size_t kStoredDigits = 6;
constexpr std::size_t kChartDigits = 4;
// The limits keep the two ranges apart: customers end at 10000 + 59999 = 69999, right below the
// first supplier, and suppliers end at 99999.
constexpr long kCustomerBase = 10000, kSupplierBase = 70000;
constexpr long kCustomerLimit = 59999, kSupplierLimit = 29999;

bool allDigits(std::string_view t)
{
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string AccountDisplayNumber(std::string_view stored)
{
    if (stored.size() != kStoredDigits + 1 || !allDigits(stored.substr(1))) return std::string(stored);
    const std::string_view digits = stored.substr(1);
    switch (stored[0]) {
    case 'S': {
        // The chart's number was filled with zeros on the right.
        std::size_t end = digits.find_last_not_of('0') + 1;
        // "840000" is cut to "84" and widened to "8400"; "840010" gives "84001", and six zeros
        // give "0000".
        return std::string(digits.substr(0, std::max(end, kChartDigits)));
    }
    case 'D':
    case 'K': {
        const long number = std::stol(std::string(digits));
        const bool customer = stored[0] == 'D';
        if (number < 1 || number > (customer ? kCustomerLimit : kSupplierLimit)) return std::string(stored);
        return std::to_string((customer ? kCustomerBase : kSupplierBase) + number);
    }
    default: return std::string(stored);
    }
}

}  // namespace ktutils
