/*
 * Books amounts into tax buckets and spreads a document-level amount over them. Each bucket is one
 * index across the caller's parallel arrays, so booking, sorting and spreading must treat the
 * arrays alike. The used slots have to stay packed at the front, because the search and the sort
 * both stop at the first free key.
 */
#include "KtAbf/tax_buckets.h"

#include <utility>

#include "KtAbf/rounding.h"

namespace ktabf {
namespace {

// The slot of key: its bucket, else the first free slot; -1 when all ten
// hold other keys.
int slotOf(const LONG* keys, LONG key)
{
    // With keys 3, 7, -1, key 7 gives slot 1 and key 9 gives the free slot 2.
    for (int i = 0; i < kTaxBuckets; ++i)
        if (keys[i] == key || keys[i] == -1) return i;
    return -1;
}

Currency total(const Currency* amounts)
{
    Currency sum;
    for (int i = 0; i < kTaxBuckets; ++i) sum += amounts[i];
    return sum;
}

}  // namespace

void AdjustTaxBuckets(Currency* sums, Currency* weights, Currency amount, const OrderRounding* rules)
{
    // Rounded before anything else, as this is the exact sum to take off; 0.004 becomes zero and
    // changes nothing.
    amount.Round(2, 0, 1);
    if (amount == Currency()) return;
    const Currency limit = SpreadingLimit(rules ? rules->sumChoice : 0);
    const bool small = -limit < amount && amount < limit;

    // Weights that total zero are dropped, and are then not updated either.
    if (weights && total(weights) == Currency()) weights = nullptr;
    const Currency base = weights ? total(weights) : total(sums);
    // Buckets that cancel out give no proportion: everything goes to the
    // largest bucket below.
    const Currency ratio = base == Currency() ? Currency() : amount / base;

    // What is still to be taken off. Sums of 33, 33 and 34 with amount 0.10 and no rules give
    // three shares of 0.03; the remaining 0.01 comes off the 34, leaving 33.96. A small amount
    // skips the shares and stays here whole.
    Currency rest = amount;
    Currency largest;
    int largestSlot = 0;
    for (int i = 0; i < kTaxBuckets; ++i) {
        const Currency w = weights ? weights[i] : sums[i];
        if (!small && w != Currency()) {
            Currency share = w * ratio;
            if (rules)
                RoundTax(*rules, share);
            else
                share.Round(2, 0, 1);
            sums[i] -= share;
            if (weights) weights[i] -= share;
            rest -= share;
        }
        // Compares the sums after their share is off, by size without sign; on a tie the earlier
        // slot wins.
        if (sums[i].Abs() > largest) {
            largest = sums[i].Abs();
            largestSlot = i;
        }
    }
    if (rest != Currency()) {
        sums[largestSlot] -= rest;
        if (weights) weights[largestSlot] -= rest;
    }
}

}  // namespace ktabf

LONG AddSteuerTopf(Currency* sums, Currency* secondSums, Currency* rates, LONG* keys, LONG key, Currency rate,
                   Currency amount)
{
    const int slot = ktabf::slotOf(keys, key);
    if (slot < 0) return 0;
    if (keys[slot] == key) {
        sums[slot] += amount;
        if (secondSums) secondSums[slot] += amount;
        return 1;
    }
    keys[slot] = key;
    if (rates) rates[slot] = rate;
    // Assigns rather than adds, so whatever the free slot held does not count.
    sums[slot] = amount;
    if (secondSums) secondSums[slot] = amount;
    return 1;
}

LONG SubSteuerTopf(Currency* sums, Currency* secondSums, LONG* keys, LONG key, Currency amount)
{
    // No rates are passed, so a bucket first opened here leaves its rate slot untouched.
    return AddSteuerTopf(sums, secondSums, nullptr, keys, key, Currency(), -amount);
}

LONG SortSteuerTopf(Currency* sums, Currency* secondSums, Currency* rates, LONG* keys)
{
    for (int i = 0; i < ktabf::kTaxBuckets && keys[i] != -1; ++i)
        for (int j = i + 1; j < ktabf::kTaxBuckets && keys[j] != -1; ++j) {
            if (keys[i] <= keys[j]) continue;
            std::swap(keys[i], keys[j]);
            // Every array given moves with the keys, or amounts and rates would end up under
            // another key.
            for (Currency* a : {sums, secondSums, rates})
                if (a) std::swap(a[i], a[j]);
        }
    return 1;
}

LONG AdjustSteuerTopf(HWND mainWindow, Currency* sums, Currency* weights, Currency amount, BOOL orderRounding)
{
    if (!orderRounding) {
        ktabf::AdjustTaxBuckets(sums, weights, amount, nullptr);
        return 1;
    }
    // When the read fails, sumChoice keeps its default 0, and country 0 matches no case in
    // RoundTax.
    ktabf::OrderRounding rules;
    // Without constants the shares stay unrounded, as ABFRoundSteuer leaves
    // them, and the smallest limit applies.
    if (!ktabf::ReadOrderRounding(mainWindow, &rules)) rules.country = 0;
    ktabf::AdjustTaxBuckets(sums, weights, amount, &rules);
    return 1;
}
