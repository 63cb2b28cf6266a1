#pragma once
// The rules by which a stored document moves order statistics, stock and
// reservations, on plain values. Storing a document (add and remove mode)
// and the rebuild of the consistency check both take them from here, so
// that the rebuild writes the rows the stores wrote.
//
// Reservation: an order position holds open what it ordered and was not yet
// delivered, never less than nothing: max(0, ordered - delivered). A store
// moves the article's reservation by the change of that open quantity, so
// a delivery of 5 against an order of 3 releases 3, and an over-delivered
// order never frees what other orders hold.
#include "utils/currency.h"
#include "win/types.h"

namespace ktabf2 {

// Which quantities of the order statistics a document of these flags moves.
struct StatColumns {
    bool ordered = false;
    bool delivered = false;
    bool invoiced = false;
};
StatColumns StatColumnsFor(LONG flags);

// Whether a position of this type in a document of these flags moves
// anything at all (quantities or stock): types 0, 5 and 7 of documents that
// move quantities or reverse.
bool MovesQuantities(LONG flags, LONG positionType);
// Whether it moves the order statistics: types 0 and 7, and not for
// reversing documents unless back-calculated.
bool MovesOrderStatistics(LONG flags, LONG positionType);
// An order proper (reserves what it orders).
bool IsReservingOrder(LONG flags);
// A document that takes goods out of stock (or back in when reversing).
bool IsDelivery(LONG flags);
bool IsReversal(LONG flags);
// A delivery that draws on an order's reservation (neither independent nor
// a return).
bool ReleasesReservation(LONG flags);
// The stock-movement kind of a delivery: 4 "Rücklieferung" when reversing,
// else 2 "Lieferung".
LONG MovementKind(LONG flags);

// The open quantity an order position reserves.
Currency OpenReservation(const Currency& ordered, const Currency& delivered);

// The quantity and value one store adds for a position (already signed):
// q = (quantity - invoiced before) - old quantity, rounded to the
// position's decimals; value = posting net - old posting net; both negated
// for reversing documents in add mode and for ordinary ones in remove mode
// (remove mode takes the whole stored quantity and value out).
struct PositionDelta {
    Currency quantity;
    Currency value;
};
PositionDelta PositionDeltaFor(LONG flags, bool add, const Currency& quantity, const Currency& invoicedBefore,
                               LONG decimals, const Currency& postingNet, const Currency& oldQuantity,
                               const Currency& oldPostingNet);

}  // namespace ktabf2
