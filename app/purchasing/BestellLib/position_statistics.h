#pragma once
// What a purchasing position moves elsewhere, adding it or taking it back
// out: a purchase order's stock-kept positions the article's ordered
// quantity; a goods receipt the ordered quantity and the outstanding
// quantity of the order it was taken from, the stock, the stock movement
// (*artbeweg, type 0 "Lagereingang": one row per article, date, supplier and
// delivery note), the supplier article's purchase price and the article's
// mean purchase price. A price inquiry moves nothing. A stock-kept article
// without quantities row gets one when a position adds to it.
//
// The callers open the records and hold the transaction; these functions
// never begin, end or abort one. A failure shows its error box and returns
// 0, and the caller rolls back: rows already written in the call stay
// written until then. Callers inside a transaction pass `notices` to have
// the boxes gathered there instead, and show them once it has ended.
//
// Taking a receipt back out gives the order back exactly what the receipt
// took off it: the ordered quantity rises by the part of the receipt that
// was outstanding before it, once.
#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace bestelllib {

class Notices;

// One position, adding (remove 0) or taking out (remove 1):
// constants: the *sABFKons record; document and position: the document
// (*BestDok) and the position (a *BestPos or $BESTPosWork record), as
// stored or to be stored; quantities (*ArtMenge) and movements (*artbeweg)
// open read-write; articles (*sArtikel, read-write) or null: the mean price
// is left alone; supplierArticles (*ArtLief, read-write) or null: the
// supplier's purchase price is left alone; kind: 0 changes only the
// ordered quantity (a purchase order), any other value runs the receipt;
// *quantity: the change (positive adds); total and previousPrice: the
// position's quantity after the change and its net unit value before, for
// the mean price; stillOutstanding (may be null): set to 0 when the order
// position received still has an outstanding quantity; fullValue: the
// movement row takes the position's whole quantity and value instead of
// adding the change. 1 when done or nothing to do, 0 on failure.
LONG DoPosStatEx(tagWUXRECORD* constants, tagWUXRECORD* document, tagWUXRECORD* position, tagWUXRECORD* quantities,
                 tagWUXRECORD* movements, tagWUXRECORD* articles, tagWUXRECORD* supplierArticles, LONG kind,
                 Currency* quantity, const Currency* total, const Currency* previousPrice, LONG* stillOutstanding,
                 LONG remove, LONG fullValue, Notices* notices = nullptr);
// DoPosStatEx for a change that is the position's whole quantity (a new
// position, or one taken out whole), adding to the movement row.
LONG DoPosStat(tagWUXRECORD* constants, tagWUXRECORD* document, tagWUXRECORD* position, tagWUXRECORD* quantities,
               tagWUXRECORD* movements, tagWUXRECORD* articles, tagWUXRECORD* supplierArticles, LONG kind,
               Currency* quantity, LONG* stillOutstanding, LONG remove, Notices* notices = nullptr);

}  // namespace bestelllib
