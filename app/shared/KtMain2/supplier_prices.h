#pragma once
// The purchase prices of a supplier's articles when the supplier's currency
// changes. The article-supplier rows (*ArtLief) belong to the article
// management; until a company has them there is nothing to convert.
#include "win/types.h"

namespace ktmain2 {

// States of a conversion: declined by the user, failed (rolled back), or
// nothing to convert.
inline constexpr LONG kPriceConversionDeclined = 0;
inline constexpr LONG kPriceConversionFailed = 1;
inline constexpr LONG kPriceConversionNothingToDo = 2;

// The converter of the article management: converts the supplier's rows
// from one currency index to the other in one transaction, asking the user
// first; sets the state as above and answers nonzero on success.
using PurchasePriceConverter = LONG (*)(HWND mainWindow, HWND dialog, const char* supplier, LONG from, LONG to,
                                        LONG* state);
void SetPurchasePriceConverter(PurchasePriceConverter converter);

// Nonzero when the supplier may take the new currency: the prices were
// converted, or there is nothing to convert (state 2). 0 with state 0 when
// the user declined and 1 when the conversion failed.
LONG ConvertSupplierPurchasePrices(HWND mainWindow, HWND dialog, const char* supplier, LONG from, LONG to, LONG* state);

}  // namespace ktmain2
