#pragma once
// From 2002 the old national currency (currency 0) is no longer paid in
// outside Switzerland: the lines of the proposal list show and pay its
// amounts in the euro (currency 1). Swiss companies keep their francs.
#include "utils/currency.h"
#include "win/types.h"

namespace zahlung {

inline constexpr int kAlteWaehrung = 0;
inline constexpr int kEuro = 1;

// True when amounts in currency 0 are paid in the euro: today's year is
// 2002 or later, the company is not Swiss and its currency 1 is the euro.
bool AlteWaehrungInEuro(HWND window);
// The amount converted from the currency into the euro at the company's
// rates, rounded to cents; unchanged when it already is in the euro.
Currency InEuro(Currency betrag, int waehrung);

}  // namespace zahlung
