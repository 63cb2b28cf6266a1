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

// Two discounts applied one after the other as one rate:
// 100 - (100 - second) x (100 - first) / 100 percent.
Currency CombinedDiscountRate(const Currency& first, const Currency& second);
// The price less two discounts applied one after the other (the combined
// rate above).
Currency LessDiscounts(const Currency& price, const Currency& first, const Currency& second);

// The metal notations of the article (held in the statistics currency) into
// the position's ABFPosNENotierung, in the document currency.
void ArticleMetalNotations(HWND mainWindow, const tagWUXRECORD* article, tagWUXRECORD* position,
                           LONG documentCurrency);

}  // namespace ktabf2

// Fills the position of the document from the article (a *sArtikel record
// positioned on it) and prices it (ABFPosCalcEPreis): texts and units (the
// names of the document's price list when it has a row for the article),
// price unit, purchase price, flat prices, tax kind and key, working times,
// metal data in the document currency, quantity texts and the discount
// tier; the position follows the document's price and time basis. The
// take-over flag (an order taken over from outside) keeps the position's
// first name, decimals, tax kind and price basis. Writes only the position
// record; always 1.
LONG ABFPosSetArtikel(HWND mainWindow, const tagWUXRECORD* document, tagWUXRECORD* position,
                      const tagWUXRECORD* article, LONG takeOver);
