#pragma once
// Setting the article of a document position: what the position takes over
// from the article master and the purchase price it is calculated from.
#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktabf2 {

// The purchase price of the article (a *sArtikel record positioned on it)
// in the document currency: the standard supplier's price of the article,
// less the supplier's discount and the rate of its discount group (one
// after the other) when the constants say so, in the supplier's currency;
// without a standard supplier or a row of the article for it, the
// article's average purchase price in the statistics currency. Converted
// at today's rates.
Currency ArticlePurchasePrice(HWND mainWindow, const tagWUXRECORD* article, LONG documentCurrency);

// The price less two discounts applied one after the other: the combined
// rate is 100 - (100 - second) x (100 - first) / 100 percent.
Currency LessDiscounts(const Currency& price, const Currency& first, const Currency& second);

}  // namespace ktabf2
