#pragma once
// Deleting a purchasing document after the user confirmed it: every
// position is taken back out of the ordered quantities, stock, movements
// and purchase statistics (position_statistics.h, posting.h), a deleted
// purchase order's goods receipts lose their link to it, a goods receipt's
// order is no longer delivered, the journal row of a posted receipt goes,
// and the number comes back when it was the last one given. All of it in
// one transaction of the window, with the order-processing constants
// locked: a refusal or failure leaves everything as it was.
//
// A goods receipt printed in the goods-receipt journal or in the stock
// movement protocol is refused.
#include "win/types.h"

struct tagWUXRECORD;

namespace bestelllib {

// Deletes the document whose BestDocID is in the record (a *BestDok record
// of the caller). 1 when deleted; 0 when the user declined or the deletion
// was refused or failed (after its message).
LONG DeleteDocument(HWND window, tagWUXRECORD* document);

}  // namespace bestelllib
