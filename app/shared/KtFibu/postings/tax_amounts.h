#pragma once
// The tax arithmetic of postings: the tax of a net amount, the tax contained
// in a gross amount and the split of either into net, tax and gross, each
// amount in whole cents. All in the run time's exact Currency: the tax is
// rounded once (commercially, halves away from zero) and the third amount
// is derived by addition or subtraction, so net + tax == gross always holds
// to the ten-thousandth. Rates are per cent (19 % = Currency(19)).
#include "utils/currency.h"

namespace ktfibu {

struct TaxSplit {
    Currency net, tax, gross;
};

// An amount rounded to whole cents.
Currency RoundToCents(Currency amount);
// rate per cent of the net amount.
Currency TaxOfNet(const Currency& net, const Currency& rate);
// The tax contained in a gross amount at the rate: gross x rate / (100 + rate).
Currency TaxInGross(const Currency& gross, const Currency& rate);
TaxSplit SplitNet(const Currency& net, const Currency& rate);
TaxSplit SplitGross(const Currency& gross, const Currency& rate);

}  // namespace ktfibu
