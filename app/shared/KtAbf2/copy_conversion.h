#pragma once
// The prices of a position copied from a document in one currency into a
// document in another: purchase price, unit price and internal unit price
// converted, the total recomputed from the converted unit price. Discounts,
// totals after discount, flat prices and metal rates stay as they are; the
// caller recalculates the document afterwards.
#include "KtAbf/rounding.h"
#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktabf2 {

// The total of a position: unit price × quantity, divided by the price-unit
// divisor when it is not empty, rounded as a unit price (price steps, then
// the amount rounding).
Currency CopyTotal(const ktabf::OrderRounding& rules, const Currency& unitPrice, const Currency& quantity,
                   const Currency& divisor);

// The divisor of a position's price unit (ABFPosPreisEinheit) from the
// order-processing constants: an index outside 0 to 9 counts as 0, a unit
// the constants do not hold as none (empty: no division).
Currency PriceUnitDivisor(const tagWUXRECORD* constants, LONG index);

}  // namespace ktabf2

// Converts the prices of the *ABFPos record from currency `from` to `to`
// (equal currencies convert nothing) and recomputes ABFPosGPreis; works on
// the record's main window. 1; 0, the position unchanged, when the
// order-processing constants cannot be read.
LONG ConvertCopy(tagWUXRECORD* position, LONG from, LONG to);
