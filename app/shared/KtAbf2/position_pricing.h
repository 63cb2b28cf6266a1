#pragma once
// The unit-price finder on a document's records: the position record is
// read into plain values, priced (unit_price.h) and the values found are
// written back into it. Only the position record changes; the caller
// stores it.
#include "KtAbf2/unit_price.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktabf2 {

// The values of the document and of the position the finder reads.
PricingDocument PricingDocumentOf(const tagWUXRECORD* document);
PricedPosition PricedPositionOf(const tagWUXRECORD* position);
// Writes what the finder sets into the position record.
void WritePricedPosition(const PricedPosition& priced, tagWUXRECORD* position);
// Prices the position record of the document as the run says: false, the
// record unchanged, for a position type that has no price.
bool PricePosition(HWND mainWindow, const tagWUXRECORD* document, tagWUXRECORD* position, const PricingRun& run);

}  // namespace ktabf2

// Prices the position of the document: 1, or 0 for a position type that
// has no price (the record is then unchanged). Recalculating takes the
// price anew from its basis; a previous currency (not -1) converts the
// purchase price and a price as entered from it; internalToVisible shows
// a stored internal discount as the visible one.
LONG ABFPosCalcEPreisExExEx(HWND mainWindow, const tagWUXRECORD* document, tagWUXRECORD* position, LONG recalculate,
                            LONG previousCurrency, LONG internalToVisible);
// The same without showing the internal discount.
LONG ABFPosCalcEPreisExEx(HWND mainWindow, const tagWUXRECORD* document, tagWUXRECORD* position, LONG recalculate,
                          LONG previousCurrency);
// The same with the prices in the document currency already.
LONG ABFPosCalcEPreisEx(HWND mainWindow, const tagWUXRECORD* document, tagWUXRECORD* position, LONG recalculate);
// Recalculates the position's price.
LONG ABFPosCalcEPreis(HWND mainWindow, const tagWUXRECORD* document, tagWUXRECORD* position);
