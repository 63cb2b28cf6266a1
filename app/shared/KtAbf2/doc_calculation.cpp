/*
 * Turns a document's positions into surcharge amounts, discounts, net and tax per tax key, and
 * posting amounts. Pass 1 collects the visible surcharge rows, pass 2 sums what they apply to, and
 * pass 3 prices them and adds positions to parallel arrays in which slot i belongs to keys_[i].
 * Subtotal rows discount what the block arrays gathered since the last one; Finish takes the final
 * discount and turns the document arrays into net and tax. SetBuchBetrag then draws these arrays
 * down position by position, and RundungsRest hands out what remains.
 */
#include "KtAbf2/doc_calculation.h"

#include <algorithm>

#include "KtAbf/article_record.h"
#include "KtAbf/metal_rates.h"
#include "KtAbf/surcharges.h"
#include "KtAbf2/document_kinds.h"

namespace ktabf2 {
// Helpers of this file only; named, since the library is built in batches.
namespace calc {

constexpr int kBuckets = ktabf::kTaxBuckets;
// The tax bucket functions get bare array pointers without a length, so both constants must agree.
static_assert(kBuckets == kDocTaxBuckets);

const Currency kHundred(100);

bool isZero(const Currency& value) { return value == Currency(); }

Currency sumOf(const BucketAmounts& amounts)
{
    Currency sum;
    for (const Currency& a : amounts) sum += a;
    return sum;
}

Currency cents(Currency value)
{
    value.Round(2, 0, 1);
    return value;
}

}  // namespace calc

DocCalculation::DocCalculation(const CalcDocument& document, const CalcSettings& settings)
    : settings_(settings),
      flags_(document.flags),
      inclusive_(document.inclusive),
      finalInvoice_(document.kind == doc_kind::kSchlussrechnung),
      currency_(document.currency),
      metalRates_(document.metalRates)
{
    // Slots fill from the front and kNoTaxKey ends the used ones; bucketOf, closeTotals and
    // RundungsRest stop at the first such slot. A rest position of -1 marks a bucket without a
    // candidate.
    keys_.fill(kNoTaxKey);
    restPositions_.fill(-1);
}

bool DocCalculation::earnsCommission() const
{
    return DocEarnsCommission(flags_);
}

int DocCalculation::bucketOf(LONG key) const
{
    for (int i = 0; i < calc::kBuckets && keys_[i] != kNoTaxKey; ++i)
        if (keys_[i] == key) return i;
    return -1;
}

Currency DocCalculation::taxOf(const Currency& amount, const Currency& rate) const
{
    // Mode 0 takes the tax contained in a gross amount, mode 1 the tax on top of a net one: at 19
    // percent, 119.00 gross contains 19.00 and 100.00 net bears 19.00.
    return amount.GetPercent(rate, inclusive_ ? 0 : 1);
}

void DocCalculation::roundAmount(Currency& amount, bool unitPrice) const
{
    if (settings_.rounds) ktabf::RoundAmount(settings_.rounding, amount, unitPrice);
}

void DocCalculation::clearBlock()
{
    blockSums_ = {};
    blockDiscountable_ = {};
    blockDiscountableTax_ = Currency();
}

// The counter moves on even when the answer is false, so after pass 3 NextPosition meets its
// default case and refuses further positions.
bool DocCalculation::NextPass() { return ++pass_ <= 3; }

bool DocCalculation::NextPosition(CalcPosition& p)
{
    switch (pass_) {
    case 1:
        // Surcharges are gathered before a base is summed, because a surcharge row may cover
        // positions that stand before or after it.
        if (p.type == pos_type::kZuschlag && !(p.flags & kPosFlagVerdeckt)) collectSurcharge(p);
        return true;
    case 2:
        if (!surcharges_.empty() && (p.type == pos_type::kNormal || p.type == pos_type::kManuell))
            addToSurchargeBases(p);
        return true;
    case 3: return sumPosition(p);
    default: return false;
    }
}

void DocCalculation::collectSurcharge(const CalcPosition& p)
{
    Surcharge s;
    s.number = p.number;
    s.orderId = p.orderId;
    s.kind = p.rangeKind;
    ktabf::DecodeRange(p.range, &s.from, &s.to);
    surcharges_.push_back(std::move(s));
}

void DocCalculation::addToSurchargeBases(const CalcPosition& p)
{
    // The discount is negative, so a total of 200.00 with -10.00 adds 190.00. The loop does not
    // stop at a match: one position counts towards every surcharge of its order whose range holds
    // it.
    const Currency amount = p.total + p.discount;
    for (auto s = surcharges_.rbegin(); s != surcharges_.rend(); ++s) {
        if (s->orderId != p.orderId) continue;
        const std::string* value = s->kind == ktabf::kZuschlPosition  ? &p.posNr
                                   : s->kind == ktabf::kZuschlGruppe  ? &p.articleGroup
                                   : s->kind == ktabf::kZuschlArtikel ? &p.articleNr
                                                                      : nullptr;
        if (!value) continue;
        if (!InSurchargeRange(s->from, s->to, s->kind, *value)) continue;
        s->base += amount;
    }
}

bool DocCalculation::sumPosition(CalcPosition& p)
{
    // Each order's positions in a collective invoice form blocks of their own.
    if (p.orderId != p.docId && p.orderId != currentOrder_) {
        clearBlock();
        currentOrder_ = p.orderId;
    }
    switch (p.type) {
    case pos_type::kZuschlag:
        if (p.flags & kPosFlagVerdeckt) return true;
        return priceSurcharge(p);
    case pos_type::kNormal:
    case pos_type::kManuell: return addToBuckets(p);
    case pos_type::kZwischensumme: closeBlock(p); return true;
    default: return true;
    }
}

bool DocCalculation::priceSurcharge(CalcPosition& p)
{
    const auto s = std::find_if(surcharges_.begin(), surcharges_.end(),
                                [&](const Surcharge& e) { return e.number == p.number; });
    if (s == surcharges_.end()) return true;
    p.unitPrice = s->base;
    // A base of 500.00 at 4 percent gives 20.00. With 20.00 stored, a new 20.80 lies within the
    // limit of 1 and the stored amount stays, while 21.50 replaces it.
    Currency amount = s->base.GetPercent(p.quantity, 1);
    // A stored amount that the new one hardly moves stays as the user saw it.
    if (!calc::isZero(p.total) && (p.total.Abs() - amount.Abs()).Abs() <= Currency(1)) amount = p.total;
    roundAmount(amount, true);
    p.total = amount;
    return addToBuckets(p);
}

bool DocCalculation::addToBuckets(const CalcPosition& p)
{
    const Currency amount = p.total + p.discount;
    if (!AddSteuerTopf(docSums_.data(), blockSums_.data(), rates_.data(), keys_.data(), p.taxKey, p.taxRate, amount))
        return false;
    if (p.options & ktabf::kOptionDiscount) {
        // The key has its slot by now, so this call cannot run out of slots and its result is not
        // tested.
        AddSteuerTopf(docDiscountable_.data(), blockDiscountable_.data(), nullptr, keys_.data(), p.taxKey, p.taxRate,
                      amount);
        blockDiscountableTax_ += taxOf(amount, p.taxRate);
    }
    return true;
}

void DocCalculation::closeBlock(CalcPosition& p)
{
    // A total of 1000.00 with 800.00 discountable leaves 200.00 fixed. A target of 900.00 asks
    // 700.00 of the discountable part, which makes 12.5 percent and a discount of -100.00. Without
    // a usable target, a quantity of 10 percent gives 720.00 and -80.00.
    const Currency total = calc::sumOf(blockSums_);
    const Currency discountable = calc::sumOf(blockDiscountable_);
    const Currency fixed = total - discountable;
    p.flatPrices = {total, discountable, blockDiscountableTax_};
    p.unitPrice = discountable;

    Currency newValue;
    if (!calc::isZero(p.target) && p.target <= total && p.target >= fixed && !calc::isZero(discountable)) {
        // The target is the block's new total: the discountable part makes
        // up what the fixed part leaves of it.
        newValue = p.target - fixed;
        p.quantity = calc::cents(calc::kHundred - calc::kHundred * newValue / discountable);
    } else {
        newValue = discountable - discountable.GetPercent(p.quantity, 1);
        roundAmount(newValue, false);
        p.target = Currency();
    }
    const Currency discount = newValue - discountable;
    p.flatDiscounts[1] = discount;
    p.total = discount;
    // The tax share follows the block's average rate: with 152.00 tax on 800.00, a discount of
    // -100.00 carries -19.00. A zero sum is caught first because it is the divisor.
    p.flatDiscounts[2] = calc::isZero(discountable) ? Currency()
                                                    : calc::cents(discount * blockDiscountableTax_ / discountable);

    // The discount leaves the buckets in proportion to their discountable sums.
    BucketAmounts spread = blockDiscountable_;
    // The discount is negated because AdjustTaxBuckets takes the amount to remove. It works on a
    // copy, and the difference is the bucket's share: 600.00 and 200.00 bear a discount of 100.00
    // as 75.00 and 25.00.
    ktabf::AdjustTaxBuckets(spread.data(), nullptr, -discount, nullptr);
    for (int i = 0; i < calc::kBuckets; ++i) {
        const Currency share = blockDiscountable_[i] - spread[i];
        docSums_[i] -= share;
        docDiscountable_[i] -= share;
    }
    clearBlock();
}

FinishNote DocCalculation::Finish(CalcDocument& document)
{
    FinishNote note = FinishNote::None;
    // closeTotals subtracts the block arrays as down payments, so positions after the last
    // subtotal must be cleared out of them first. On a second call they hold the deductions of
    // NextRechnung and must stay, and the final discount must not be taken twice.
    if (!finished_) {
        note = finalDiscount(document);
        clearBlock();
    }
    sortBuckets();
    closeTotals(document);
    return note;
}

FinishNote DocCalculation::finalDiscount(CalcDocument& d)
{
    const Currency total = calc::sumOf(docSums_);
    const Currency discountable = calc::sumOf(docDiscountable_);
    const Currency fixed = total - discountable;
    FinishNote note = FinishNote::None;
    bool apply = true;
    const auto reset = [&](FinishNote why) {
        note = why;
        d.target = Currency();
        d.discountPercent = Currency();
    };

    // Even a full discount leaves the fixed part standing, so a target below it cannot be reached.
    if (!calc::isZero(d.target) && d.target < fixed) {
        // A down-payment request keeps what it was given and is not discounted.
        if (d.kind == doc_kind::kAkontoforderung)
            apply = false;
        else
            reset(FinishNote::TargetBelowFixed);
    } else if (!calc::isZero(d.target) && calc::isZero(discountable)) {
        reset(FinishNote::TargetWithoutDiscount);
    } else if (!calc::isZero(d.target)) {
        // The target is the net end amount: the discount takes what lies
        // above it off the discountable part.
        d.discountPercent = calc::isZero(total) ? calc::kHundred
                                                : calc::kHundred - calc::kHundred * (d.target - fixed) / discountable;
    }

    Currency discount;
    if (apply && !calc::isZero(d.discountPercent)) {
        if (!calc::isZero(discountable)) {
            discount = discountable.GetPercent(d.discountPercent, 1);
            roundAmount(discount, false);
        } else if (!calc::isZero(d.endAmount) && d.kind != doc_kind::kAkontoforderung) {
            // The percent is reset only when the document already has an end amount; with an end
            // amount of zero it stays and the discount is simply zero.
            reset(FinishNote::PercentWithoutDiscount);
        }
    }
    if (apply) d.discount = -discount;
    if (calc::isZero(discount)) return note;

    ktabf::OrderRounding rules = settings_.rounding;
    // Without constants the shares stay unrounded, as the tax rounding leaves them.
    if (!settings_.rounds) rules.country = 0;
    ktabf::AdjustTaxBuckets(docSums_.data(), docDiscountable_.data(), discount, &rules);
    // Kept only when a discount was really taken, so that posting otherwise adds no final percent.
    finalPercent_ = effectivePercent_ = d.discountPercent;
    return note;
}

void DocCalculation::sortBuckets()
{
    // Both calls see the same keys, so they order the slots alike.
    BucketKeys blockKeys = keys_;
    // Keys are reordered along with the amounts, so the block arrays get a copy. Sorting keys_
    // itself here would leave the next call with keys already in order and the document sums in
    // their old slots.
    SortSteuerTopf(blockSums_.data(), blockDiscountable_.data(), nullptr, blockKeys.data());
    SortSteuerTopf(docSums_.data(), docDiscountable_.data(), rates_.data(), keys_.data());
}

void DocCalculation::closeTotals(CalcDocument& d)
{
    Currency net, tax, gross;
    for (int i = 0; i < calc::kBuckets && keys_[i] != kNoTaxKey; ++i) {
        // On the first finish the tax replaces the discountable sum, which is no longer needed.
        // With inclusive prices the bucket gives up its tax, 119.00 becoming 100.00 and 19.00. A
        // second finish must not tax the nets again.
        if (!finished_) {
            Currency t = taxOf(docSums_[i], rates_[i]);
            if (settings_.rounds) ktabf::RoundTax(settings_.rounding, t);
            docDiscountable_[i] = t;
            if (inclusive_) docSums_[i] -= t;
        }
        // Down payments lower net and tax but not the posting gross: 1000.00 and 190.00 with
        // 100.00 and 19.00 deducted give 900.00 and 171.00, an end amount of 1071.00 and a posting
        // gross of 1190.00.
        net += docSums_[i] - blockSums_[i];
        gross += docSums_[i] + docDiscountable_[i];
        tax += docDiscountable_[i] - blockDiscountable_[i];
    }
    d.postingGross = gross;
    d.taxes = docDiscountable_;
    d.rates = rates_;
    d.keys = keys_;
    d.nets = docSums_;
    d.net = net;
    d.tax = tax;
    d.endAmount = net + tax;
    largestNets_ = {};
    restPositions_.fill(-1);
    finished_ = true;
}

bool DocCalculation::NextRechnung(CalcPosition& row, const CalcDocument& deducted)
{
    if (!finished_) return false;
    if (deducted.kind != doc_kind::kAkontoforderung) {
        // An earlier invoice comes off the document's own nets and taxes, so it lowers the posting
        // gross too. Tax keys this document does not use are passed over.
        for (int i = 0; i < calc::kBuckets && deducted.keys[i] >= 0; ++i) {
            const int b = bucketOf(deducted.keys[i]);
            if (b < 0) continue;
            docSums_[b] -= deducted.nets[i];
            docDiscountable_[b] -= deducted.taxes[i];
        }
        return true;
    }
    Currency amount = deducted.received;
    if (calc::isZero(amount)) return true;
    if (deducted.currency != currency_) amount.DoConvert(int(deducted.currency), int(currency_));
    amount = calc::cents(amount);
    // The received amount is gross and is split by the request's first rate: 119.00 at 19 percent
    // gives 19.00 tax. The net is the remainder, so both add up to the amount.
    const Currency tax = calc::cents(amount.GetPercent(deducted.rates[0], 0));
    const Currency net = amount - tax;
    const LONG key = deducted.keys[0];
    if (!AddSteuerTopf(blockSums_.data(), nullptr, rates_.data(), keys_.data(), key, deducted.rates[0], net))
        return false;
    AddSteuerTopf(blockDiscountable_.data(), nullptr, nullptr, keys_.data(), key, deducted.rates[0], tax);
    row.postNet = net;
    row.postTax = tax;
    return true;
}

Currency DocCalculation::purchaseCost(const CalcPosition& p, Currency quantity, const PostingInput& input) const
{
    // A price of 10.00 with 5 percent waste becomes 10.50; without metal, 200 pieces at a price
    // unit of 100 cost 21.00. The price unit is a divisor and must not be zero.
    Currency price = p.purchasePrice + p.purchasePrice.GetPercent(p.waste, 1);
    for (size_t m = 0; m < metalRates_.size(); ++m)
        price += calc::cents(ktabf::MetalSurcharge(p.metalWeight[m], metalRates_[m], p.metalNotation[m],
                                                   settings_.metalBase[m], p.metalBaseQuantity[m]));
    return price * quantity / input.priceUnit;
}

void DocCalculation::takeFromBucket(int bucket, LONG number, const Currency& net, const Currency& tax)
{
    if (bucket < 0) return;
    // Visited from the last position down, so among equal nets the highest
    // number keeps the rest.
    if (net > largestNets_[bucket]) {
        largestNets_[bucket] = net;
        restPositions_[bucket] = number;
    }
    // The arrays stop being the document's totals once posting begins; closeTotals has copied
    // those into the document before.
    docSums_[bucket] -= net;
    docDiscountable_[bucket] -= tax;
}

void DocCalculation::SetBuchBetrag(CalcPosition& p, const PostingInput& input)
{
    switch (p.type) {
    case pos_type::kNormal:
    case pos_type::kManuell: {
        Currency net = p.totalNet;
        Currency quantity = p.quantity;
        // A final invoice posts what earlier invoices left open: of 10 pieces with a net of
        // 500.00, 4 already invoiced leave 6 pieces and 300.00.
        if (finalInvoice_ && !calc::isZero(p.invoiced) && !calc::isZero(p.quantity)) {
            quantity = p.quantity - p.invoiced;
            net = calc::cents(net * quantity / p.quantity);
        }
        const Currency cost = purchaseCost(p, quantity, input);
        if (p.options & ktabf::kOptionDiscount) net -= net.GetPercent(effectivePercent_, 1);
        net = calc::cents(net);
        const int b = bucketOf(p.taxKey);
        // This tax is rounded per position, while the bucket's was computed on its sum, so the two
        // can differ by cents. RundungsRest reports the difference.
        const Currency tax = b < 0 ? Currency() : calc::cents(net.GetPercent(rates_[b], inclusive_ ? 0 : 1));
        if (inclusive_) net -= tax;
        p.postNet = net;
        p.postTax = tax;
        p.grossProfit = net - cost;
        takeFromBucket(b, p.number, net, tax);
        p.hasCommission = input.commissionable && earnsCommission();
        p.commission = p.hasCommission ? net.GetPercent(input.commissionRate, 1) : Currency();
        return;
    }
    case pos_type::kZuschlag: {
        // A hidden surcharge lives inside the unit prices and was never summed.
        if (p.flags & kPosFlagVerdeckt) {
            p.postNet = p.postTax = Currency();
            return;
        }
        Currency net = p.total;
        const int b = bucketOf(p.taxKey);
        const Currency tax = b < 0 ? Currency() : calc::cents(net.GetPercent(rates_[b], inclusive_ ? 0 : 1));
        if (inclusive_) net -= tax;
        p.postNet = net;
        p.postTax = tax;
        p.grossProfit = net;
        takeFromBucket(b, p.number, net, tax);
        return;
    }
    // A subtotal stands below its positions, so on the way from last to first it sets the percent
    // for those visited next. A final 2 percent and a block's 10 are added to 12.
    case pos_type::kZwischensumme: effectivePercent_ = finalPercent_ + p.quantity; return;
    // What NextRechnung wrote into a row of this type stays.
    case pos_type::kBerechnet: return;
    default: p.postNet = p.postTax = Currency(); return;
    }
}

bool DocCalculation::RundungsRest(LONG* position, Currency* net, Currency* tax)
{
    for (int i = 0; i < calc::kBuckets && keys_[i] != kNoTaxKey; ++i) {
        if (restPositions_[i] == -1) continue;
        const LONG number = restPositions_[i];
        // Cleared before the amounts are tested, so a bucket is reported at most once and the
        // caller's loop ends.
        restPositions_[i] = -1;
        if (calc::isZero(docSums_[i]) && calc::isZero(docDiscountable_[i])) continue;
        *position = number;
        *net = docSums_[i];
        *tax = docDiscountable_[i];
        return true;
    }
    return false;
}

}  // namespace ktabf2
