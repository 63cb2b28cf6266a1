#pragma once
// An amount as the payment prints and previews show it: two decimals in
// German notation, a blank and the currency's short code ("980,00 EUR").
#include <string>

#include "utils/currency.h"

namespace ktzvk {

std::string CurrencyToStr(const Currency& amount, int currency);

}  // namespace ktzvk
