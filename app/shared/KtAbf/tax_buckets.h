#pragma once
// Tax buckets: the totals of a document per tax key, kept by the caller in
// parallel arrays of ten slots (a key list, first sums, optional second sums
// and rates). Keys fill slots 0, 1, 2 ... in the order they first arrive;
// -1 marks a free slot and ends the list. The caller sets every key to -1
// and every amount to zero before the first booking. An eleventh distinct
// key cannot be booked: the call returns 0 and changes nothing.
//
// AdjustSteuerTopf takes a document-level amount (an end discount, a
// rounding difference) off the buckets in proportion to their weights, so
// that their total falls by exactly the amount rounded to the cent.
#include "utils/currency.h"
#include "win/types.h"

namespace ktabf {

inline constexpr int kTaxBuckets = 10;

struct OrderRounding;

// The spreading of AdjustSteuerTopf; rules null: cent rounding and the
// smallest spreading limit.
void AdjustTaxBuckets(Currency* sums, Currency* weights, Currency amount, const OrderRounding* rules);

}  // namespace ktabf

// Books amount into the bucket of key (a new bucket takes the rate and
// starts at the amount); second sums and rates may be null.
LONG AddSteuerTopf(Currency* sums, Currency* secondSums, Currency* rates, LONG* keys, LONG key, Currency rate,
                   Currency amount);
// Takes amount off the bucket of key (a new bucket starts at -amount).
LONG SubSteuerTopf(Currency* sums, Currency* secondSums, LONG* keys, LONG key, Currency amount);
// Orders the buckets by ascending key, moving the slots of every array
// given; always 1.
LONG SortSteuerTopf(Currency* sums, Currency* secondSums, Currency* rates, LONG* keys);
// Spreads amount over the sums by the weights (null: the sums themselves),
// with the company's rounding when orderRounding is nonzero; always 1.
LONG AdjustSteuerTopf(HWND mainWindow, Currency* sums, Currency* weights, Currency amount, BOOL orderRounding);
