#pragma once
// The purchase prices of a supplier's articles (*ArtLief) when the
// supplier's currency changes: after the user agreed, every price of the
// supplier is converted from the old to the new currency of the company's
// currency list at today's rates, rounded to the cent, in one transaction.
#include "win/types.h"

namespace ktmain2 {

// States of a conversion: declined by the user, failed (rolled back), or
// nothing to convert.
inline constexpr LONG kPriceConversionDeclined = 0;
inline constexpr LONG kPriceConversionFailed = 1;
inline constexpr LONG kPriceConversionNothingToDo = 2;

// Nonzero when the supplier may take the new currency: the prices were
// converted, or there is nothing to convert (state 2: same currency, no
// article table or no rows of the supplier). 0 with state 0 when the user
// declined and 1 when the conversion failed (no row changed). Without ask
// the prices are converted without the question (the quick change, whose
// user agreed to the whole run).
LONG ConvertSupplierPurchasePrices(HWND mainWindow, HWND dialog, const char* supplier, LONG from, LONG to, LONG* state,
                                   bool ask = true);

}  // namespace ktmain2
