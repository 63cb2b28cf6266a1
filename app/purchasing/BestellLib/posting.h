#pragma once
// Posting a goods receipt that was printed for good: each normal or manual
// position gets its row of the purchase statistics (*BestStat, the position
// keeps its number), the supplier articles their last purchase prices (when
// the order-processing constants ask for it), the supplier the date of its
// last turnover, the goods-receipt journal (*WEBuch) one row for the
// receipt, and the document its posted mark. Purchasing posts nothing into
// the ledger.
//
// Posting a receipt again rewrites its statistics rows in place, adds rows
// for new positions, deletes the rows of positions that have gone and sets
// the journal row back to not printed.
//
// The posting context lives between BuchDocOpen and BuchDocClose, one at a
// time per process. BuchSingleDoc runs the whole posting in one transaction
// level of the window: a failure leaves nothing of it written. Callers of
// BuchDoc hold the transaction themselves. Messages of a failed posting are
// shown by BuchDocClose, after the caller's transaction level has ended.
#include "win/types.h"

struct tagWUXRECORD;

namespace bestelllib {

class Notices;

// Posts the goods receipt whose BestDocID is in the record (a *BestDok
// record of the caller, open read-write) and stores it with its posted
// mark. 1 when posted; 0 with nothing written.
LONG BuchSingleDoc(HWND window, tagWUXRECORD* document);
// Opens the posting context for the window and the caller's document
// record; 0 when a record cannot be opened or a context is open already.
LONG BuchDocOpen(HWND window, tagWUXRECORD* document);
// Posts the context's document (as loaded in its record), setting its
// posted mark in the record only. 1 or 0.
LONG BuchDoc();
// Closes the context, shows the messages of a failed posting and returns 1
// when ok is nonzero, else 0.
LONG BuchDocClose(LONG ok);

// The statistics row of one position (add 1: written, add 0: deleted), on
// open *BestPos, *ArtLief (may be null when removing) and *BestStat
// records; removing leaves the position record alone. 1 or 0.
LONG UpdateBestStat(tagWUXRECORD* document, tagWUXRECORD* position, tagWUXRECORD* supplierArticles,
                    tagWUXRECORD* statistics, int add);
// The journal row of the receipt and, adding, the supplier's date of last
// turnover (*sPersKto, may be null when removing). Removing fails when the
// receipt has no journal row. The error box of a failed write is shown at
// once, or gathered in `notices`. 1 or 0.
LONG UpdateWEBuch(tagWUXRECORD* document, tagWUXRECORD* persons, tagWUXRECORD* journal, int add,
                  Notices* notices = nullptr);

}  // namespace bestelllib
