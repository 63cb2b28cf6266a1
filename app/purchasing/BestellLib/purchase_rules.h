#pragma once
// The rules of purchasing's quantities and values over plain values: what a
// goods receipt takes off the ordered quantities, the outstanding quantity
// of an order position, the net value of a position's price unit, the value
// of a stock movement and the article's mean purchase price. The record
// functions (position_statistics.h, posting.h) read the fields, call these
// and write the results.
//
// Amounts are the run time's Currency; a quantity of zero where one is
// divided by gives a value of zero instead of a division.
#include "utils/currency.h"

namespace bestelllib {

// What is still outstanding of an ordered quantity once `received` has come
// in: never below zero.
Currency Outstanding(const Currency& ordered, const Currency& received);

// The outstanding quantity of an order position after a receipt of
// `quantity` is added (or taken back out with remove), kept between zero
// and the position's ordered quantity.
Currency PositionOutstanding(const Currency& outstanding, const Currency& quantity, const Currency& ordered,
                             bool remove);

// The net value of one price unit of a position: its total less the tax it
// includes (inclusive prices) at `taxRate`, divided by its quantity, times
// the price-unit factor, less the document's end discount in per cent.
Currency NetUnitValue(const Currency& total, const Currency& quantity, bool inclusive, const Currency& taxRate,
                      const Currency& factor, const Currency& endDiscount);

// The value of a stock movement for a change of `change` of a position
// with the total and quantity given: the whole total in full-value mode,
// else the change's share of it in cents, negated when taken out.
Currency MovementValue(const Currency& total, const Currency& change, const Currency& quantity, bool fullValue,
                       bool remove);

// The mean purchase price after a receipt. `change` is the quantity of the
// change, `total` the position's quantity after it, `previousPrice` the net
// unit value the position was received at before, `unitValue` the net
// value of one price unit now (statistics currency), `stockBefore` the stock
// before the change. A change of a position received before takes that
// receipt out at its old value and counts the whole new quantity; a stock
// below zero counts as none. The result is rounded to cents; `counted` is
// the quantity the new value was counted for (negative when taken out).
struct MeanPrice {
    Currency price;
    Currency counted;
};
MeanPrice NewMeanPrice(const Currency& meanPrice, const Currency& stockBefore, const Currency& change,
                       const Currency& total, const Currency& previousPrice, const Currency& unitValue, bool remove);

}  // namespace bestelllib
