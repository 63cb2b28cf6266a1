#pragma once
// Amounts in files of other programs and in exchange files. Each reader of
// outside files splits an amount as its format writes it (sign, separator)
// and reads its digits here, so that no amount is wrapped, cut or read as
// another number.
#include <cstddef>
#include <string_view>

#include "utils/currency.h"

namespace qvx {

// How the digits of an amount read.
enum class AmountDigits { Ok, Malformed, TooLarge };

// The amount from its whole digits and its decimal digits, read exactly:
// Malformed when the whole part is empty, a part holds anything but the
// digits 0-9 or there are more than maxDecimals (at most four) decimals;
// TooLarge beyond what the amount type holds (with two decimals
// 922337203685477,58, kMaxCents). out is set only on Ok.
AmountDigits ReadAmountDigits(std::string_view whole, std::string_view decimals, std::size_t maxDecimals, tagCY& out);

}  // namespace qvx
