#pragma once
// An amount in German words, as cheques print it: the long form writes the
// whole units together ("eintausendzweihundertvierunddreißig"), the short
// form names the digits one by one ("Eins Zwei Drei Vier ").
#include <string>

#include "utils/currency.h"

namespace ktzvk {

// The whole units of the amount (its absolute value, cents dropped).
std::string BetragInWorten(const Currency& amount, bool longForm);

}  // namespace ktzvk
