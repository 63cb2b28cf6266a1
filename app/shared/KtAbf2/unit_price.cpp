/*
 * Prices one order position: FindUnitPrice turns the position's stored data, the document's
 * settings and the run's switches into a unit price, discounts, tax and totals, written back into
 * the position. Control runs in a fixed order: choose the price basis, fetch or calculate the
 * basis price, settle the discounts, apply tax, then round and total. Each step reads fields the
 * previous one wrote, so the steps can't be swapped. Stored data comes through a table of look-ups
 * that fills itself on first use and can be shared by the positions of one run. Two modes exist:
 * recalculating fetches the price anew, while the other mode starts from the internal price
 * already in the position.
 */
#include "KtAbf2/unit_price.h"

#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "KtAbf/article_record.h"
#include "KtAbf/discount_tiers.h"
#include "KtAbf/metal_rates.h"
#include "KtAbf/price_lists.h"
#include "KtAbf/rounding.h"
#include "KtFibu/postings/standard_texts.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtMain1/order_combos.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/context.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace ktabf2 {
namespace {

constexpr LONG kPricingGroupKind = 10;
// Highest list number that isListPriceBasis accepts above kPriceListBasis.
constexpr LONG kLastPricingList = 300;
// Price unit indexes run from 0 to 9; priceUnitDivisor falls back to element 0 outside that range.
constexpr int kPricingUnits = 10;

// The order-processing constants as the finder needs them.
struct PriceConstants {
    // Null means the constants could not be read. It is borrowed, not owned, and priceUnitDivisor
    // reads it again later, so it must stay valid as long as this struct is in use.
    const tagWUXRECORD* record = nullptr;
    std::array<bool, 3> flatTiers{};
    std::array<bool, 3> flatGross{};
    std::array<LONG, 3> flatCurrency{};
    LONG grossKind = 0;  // the customer tax kind gross prices are given in
    LONG taxFreeKind = 0;
    bool roundUnitPrice = false;  // else the total is roundedPrice by the steps
    std::array<Currency, 4> rateBases{};
    ktabf::OrderRounding rounding;
};

LONG constantsElement(const tagWUXRECORD* record, WORD vector, int i)
{
    // Preset to 0, so an element the call leaves unwritten counts as false or zero.
    LONG value = 0;
    GetVectorFieldValue(record, vector, i, &value);
    return value;
}

PriceConstants readPriceConstants(HWND mainWindow)
{
    PriceConstants c;
    tagWUXRECORD* record = nullptr;
    // Returning the defaults leaves record null. Later steps test that and fall back to no tiers,
    // no currency conversion, a divisor of 1 and plain rounding.
    if (!KtGetFKAbf(mainWindow, &record, FALSE) || !record) return c;
    c.record = record;
    for (int i = 0; i < 3; ++i) {
        c.flatTiers[i] = constantsElement(record, k::FKAbfVKStaffel, i) != 0;
        c.flatGross[i] = constantsElement(record, k::FKAbfUSTPauschal, i) != 0;
        c.flatCurrency[i] = constantsElement(record, k::FKAbfCurrencyIdx, i);
    }
    for (int i = 0; i < 4; ++i) c.rateBases[i] = Currency(int(constantsElement(record, k::FKAbfNEKursBasis, i)));
    c.grossKind = qvx::LongField(record, k::FKAbfBruttoAuf);
    c.taxFreeKind = qvx::LongField(record, k::FKAbfStFrei);
    // Only the value 1 selects rounding of the unit price by steps; any other value moves the step
    // rounding to the totals.
    c.roundUnitPrice = qvx::LongField(record, k::FKAbfRundungArt) == 1;
    ktabf::ReadOrderRounding(mainWindow, &c.rounding);
    return c;
}

}  // namespace

// What a run has read: each look-up is kept with the arguments it was
// made with, a missing row as well as a found one.
struct PricingLookups::Tables {
    explicit Tables(HWND window) : mainWindow(window) {}

    const PriceConstants& constants()
    {
        // Filled once and not replaced, so the reference FindUnitPrice holds through a whole
        // position stays valid. A failed read is kept as well.
        if (!constants_) constants_ = readPriceConstants(mainWindow);
        return *constants_;
    }
    // The tax key of an article's tax kind for a customer's tax kind.
    // Without a stored proposal the tax kind is the key, as the ledger
    // proposes it: key 0 would leave the positions of a new company
    // without tax.
    LONG taxKey(LONG customerKind, LONG articleKind)
    {
        const auto at = std::make_pair(customerKind, articleKind);
        auto found = taxKeys_.find(at);
        if (found == taxKeys_.end())
            found = taxKeys_
                        .emplace(at, ktfibu::ProposedTaxKey(mainWindow, ktfibu::kProposalCustomerArticle,
                                                            customerKind, articleKind))
                        .first;
        return found->second;
    }
    Currency taxRate(LONG key, const tagKDATE& date)
    {
        // The date is split into its parts because the tuple supplies the ordering that the map
        // needs.
        const auto at = std::make_tuple(key, date.year, date.month, date.day);
        auto found = taxRates_.find(at);
        if (found == taxRates_.end()) {
            Currency rate;
            // A failed look-up counts as a rate of zero, which applyPositionTax treats as nothing
            // to take off. The zero is cached like a real rate.
            if (!GetUStSatz(mainWindow, key, &date, &rate)) rate = Currency();
            found = taxRates_.emplace(at, rate).first;
        }
        return found->second;
    }
    // The price list of that number; null when there is none.
    const ktabf::PriceList* priceList(LONG number)
    {
        auto found = priceLists_.find(number);
        if (found == priceLists_.end()) {
            ktabf::PriceList list;
            // The optional separates a list that was looked up and is missing from one not yet
            // looked up, so a missing list is not read again for each position.
            std::optional<ktabf::PriceList> read;
            if (ktabf::ReadPriceList(mainWindow, number, &list)) read = list;
            found = priceLists_.emplace(number, read).first;
        }
        // The pointer leads into the map node. Later insertions into a std::map don't move nodes,
        // which lets listBasisPrice keep it while it looks up the article's row; a container that
        // relocates its elements would break this.
        return found->second ? &*found->second : nullptr;
    }
    // The article's row in the list; null when it has none.
    const ktabf::ListPrice* listPrice(LONG list, const std::string& article)
    {
        const auto at = std::make_pair(list, article);
        auto found = listPrices_.find(at);
        if (found == listPrices_.end()) {
            ktabf::ListPrice row;
            std::optional<ktabf::ListPrice> read;
            if (ktabf::FindListPrice(mainWindow, list, article, &row)) read = row;
            found = listPrices_.emplace(at, read).first;
        }
        return found->second ? &*found->second : nullptr;
    }
    // The material and time factors of a pricing group (1 and 1 when the
    // group is missing).
    const std::pair<Currency, Currency>& groupFactors(LONG group)
    {
        auto found = groupFactors_.find(group);
        if (found == groupFactors_.end()) {
            std::pair<Currency, Currency> factors;
            GetSchlBezFaktor(mainWindow, kPricingGroupKind, group, &factors.first, &factors.second);
            found = groupFactors_.emplace(group, factors).first;
        }
        return found->second;
    }
    // The rate of the discount tier for the quantity; empty when the tier
    // is missing.
    std::optional<Currency> tierRate(LONG tier, const Currency& quantity)
    {
        // The quantity takes part as its raw integer value, so equal amounts match exactly and
        // each different quantity gets its own entry.
        const auto at = std::make_pair(tier, quantity.Value());
        auto found = tierRates_.find(at);
        if (found == tierRates_.end()) {
            tagCY rate{};
            std::optional<Currency> read;
            if (GetStaffelRabatt(mainWindow, tier, quantity, &rate)) read = Currency(rate);
            found = tierRates_.emplace(at, read).first;
        }
        return found->second;
    }

    HWND mainWindow;

private:
    std::optional<PriceConstants> constants_;
    std::map<std::pair<LONG, LONG>, LONG> taxKeys_;
    std::map<std::tuple<LONG, WORD, BYTE, BYTE>, Currency> taxRates_;
    std::map<LONG, std::optional<ktabf::PriceList>> priceLists_;
    std::map<std::pair<LONG, std::string>, std::optional<ktabf::ListPrice>> listPrices_;
    std::map<LONG, std::pair<Currency, Currency>> groupFactors_;
    std::map<std::pair<LONG, std::int64_t>, std::optional<Currency>> tierRates_;
};

namespace {

using Tables = PricingLookups::Tables;

// Where the price of the basis came from.
struct BasisPrice {
    Currency price;
    Currency discount;
    bool tiers = false;
    // The price includes tax at the key found for the constants' gross customer kind, which
    // applyPositionTax may have to take out.
    bool gross = false;
    LONG currency = -1;  // -1: already in the document currency
    // Set for a price built from material, labour and metal. It gets no tier discount and takes
    // the short path through the tax step.
    bool calculated = false;
};

bool isPricedPositionType(LONG type)
{
    // Positions of any other type make FindUnitPrice return false before anything in them is
    // changed.
    return type == pos_type::kNormal || type == pos_type::kAlternativ || type == pos_type::kStueckliste ||
           type == pos_type::kManuell;
}
bool isFlatPriceBasis(LONG basis) { return basis >= 1 && basis <= 3; }
bool isGroupPriceBasis(LONG basis) { return basis >= 4 && basis <= 99; }
// The list number is the distance from kPriceListBasis, so kPriceListBasis + 7 means list 7. Both
// ends, 0 and 300, are accepted.
bool isListPriceBasis(LONG basis) { return basis >= kPriceListBasis && basis <= kPriceListBasis + kLastPricingList; }

void convertPrice(Currency& amount, LONG from, LONG to, const tagKDATE& date)
{
    // Callers must filter out -1 first: it would differ from the target currency and be passed on
    // as a real one. Equal currencies skip the call and leave the amount untouched.
    if (from != to) amount.DoConvert(int(from), int(to), &date);
}

Currency percentOfPrice(const Currency& amount, const Currency& rate) { return amount * rate / 100; }

Currency roundedPrice(Currency amount)
{
    amount.Round(2, 0, 1);
    return amount;
}

// The material and time factors of the position's own price basis.
void setPositionFactors(Tables& t, const PricingDocument& document, PricedPosition& position)
{
    // The position's own basis is used here, not the effective one: 0 means the position inherits
    // its basis, and then the document's factors apply.
    const LONG basis = position.priceBasis;
    if (basis < 0) return;
    if (basis == 0) {
        position.priceFactor = document.priceFactor;
        position.timeFactor = document.timeFactor;
    } else if (isFlatPriceBasis(basis)) {
        position.priceFactor = Currency(1);
        position.timeFactor = Currency(1);
    } else {
        std::tie(position.priceFactor, position.timeFactor) = t.groupFactors(basis);
    }
}

BasisPrice flatBasisPrice(const PriceConstants& c, const PricedPosition& position, LONG number)
{
    BasisPrice found;
    // The number must be from 1 to 3, since it indexes the arrays without a check; callers test
    // isFlatPriceBasis first.
    const int i = int(number - 1);
    found.price = position.flatPrices[i];
    found.discount = position.flatDiscounts[i];
    // Without constants the currency stays -1, so priceOfBasis takes the flat price as being in
    // the document currency.
    if (c.record) {
        found.tiers = c.flatTiers[i];
        found.gross = c.flatGross[i];
        found.currency = c.flatCurrency[i];
    }
    return found;
}

// The price of a price list; the stored price when the list or the
// article's row and the list's default flat price are missing.
BasisPrice listBasisPrice(Tables& t, const PricedPosition& position, LONG basis)
{
    BasisPrice found;
    found.price = position.internalPrice;
    const ktabf::PriceList* list = t.priceList(basis - kPriceListBasis);
    if (!list) return found;
    if (const ktabf::ListPrice* row = t.listPrice(list->number, position.article)) {
        found.price = row->price;
        found.discount = row->discount;
        found.currency = list->currency;
    } else if (isFlatPriceBasis(list->standardPrice)) {
        // The fallback replaces price, discount and currency together, so the price is converted
        // from the flat price's currency and not from the list's.
        found = flatBasisPrice(t.constants(), position, list->standardPrice);
    } else {
        return found;
    }
    // Tiers and tax inclusion follow the list even when the price came from a flat price, so these
    // lines must stay after the fallback.
    found.tiers = list->tiers;
    found.gross = list->gross;
    return found;
}

// Without recalculating, only the flags of the basis are read.
BasisPrice storedBasisPrice(Tables& t, const PricedPosition& position, LONG basis)
{
    BasisPrice found;
    // The internal price was stored in document currency, so currency stays at -1 and no second
    // conversion happens.
    found.price = position.internalPrice;
    const PriceConstants& c = t.constants();
    if (isFlatPriceBasis(basis) && c.record && !(position.manual & pos_manual::kEPreis)) {
        found.tiers = c.flatTiers[basis - 1];
        found.gross = c.flatGross[basis - 1];
    } else if (isListPriceBasis(basis)) {
        if (const ktabf::PriceList* list = t.priceList(basis - kPriceListBasis)) {
            found.tiers = list->tiers;
            found.gross = list->gross;
        }
    }
    return found;
}

int workingTimeIndex(const PricingDocument& document, PricedPosition& position)
{
    // A position value of 0 defers to the document. Values 1 to 3 become indexes 0 to 2, and 0 in
    // both places gives index 0.
    const LONG t = position.timeBasis ? position.timeBasis : document.timeBasis;
    if (t < 0 || t > 3) {
        // A value out of range is also cleared in the position, so the position changes although
        // this looks like a plain query.
        position.timeBasis = 0;
        return 0;
    }
    return t == 0 ? 0 : int(t - 1);
}

BasisPrice priceOfBasis(Tables& t, const PricingDocument& document, PricedPosition& position, const PricingRun& run,
                        LONG basis)
{
    if (!run.recalculate) return storedBasisPrice(t, position, basis);
    BasisPrice found;
    found.price = position.internalPrice;
    // Tested before the basis ranges, so a price entered by hand wins over a group, flat or list
    // basis.
    if (basis == kBasisAsEntered || (position.manual & pos_manual::kEPreis)) {
        // A price entered stays, in the document's new currency when that
        // changed.
        if (run.previousCurrency != -1)
            convertPrice(found.price, run.previousCurrency, document.currency, document.date);
    } else if (isGroupPriceBasis(basis)) {
        const int timeIndex = workingTimeIndex(document, position);
        // Must run before CalculatedPrice, which reads the price and time factors this call stores
        // in the position.
        setPositionFactors(t, document, position);
        const auto& rates = document.metalDifference ? document.metalRates : document.offerMetalRates;
        found.price = CalculatedPrice(position, timeIndex, rates, t.constants().rateBases);
        found.calculated = true;
    } else if (isFlatPriceBasis(basis)) {
        found = flatBasisPrice(t.constants(), position, basis);
    } else if (isListPriceBasis(basis)) {
        found = listBasisPrice(t, position, basis);
    }
    // Entered and calculated prices still have -1 here and are skipped; only flat and list prices
    // that name a currency are converted.
    if (found.currency != -1) convertPrice(found.price, found.currency, document.currency, document.date);
    return found;
}

Currency tierDiscountOf(Tables& t, const PricedPosition& position, const BasisPrice& found, LONG basis,
                        const PricingRun& run)
{
    // Entered and calculated prices get no tier discount, whatever tier the position names.
    const bool noTiers = found.calculated || basis == kBasisAsEntered || (position.manual & pos_manual::kEPreis);
    if (!run.recalculate || noTiers || !found.tiers || !position.discountTier) return Currency();
    // A tier that cannot be found gives no discount instead of failing the position.
    return t.tierRate(position.discountTier, position.quantity).value_or(Currency());
}

void setPositionDiscounts(const PricingDocument& document, PricedPosition& position, const PricingRun& run, LONG basis,
                          const Currency& basisDiscount, const Currency& tier)
{
    // Settles where a discount shows up. An internal discount is later taken off the unit price by
    // applyPositionTax, while a visible one becomes a separate amount in setPositionTotals. A
    // price of 100 with a basis discount of 5 and a tier of 3 gives a unit price of 92 when
    // discounts are hidden, or 100 with a visible 8 percent otherwise, before tax and rounding.
    const bool manual = position.manual & pos_manual::kRabatt;
    if (!run.recalculate) {
        // The discount is moved, not copied: left in both fields it would be deducted once from
        // the unit price and again from the total.
        if (run.internalToVisible && position.internalDiscount != Currency()) {
            position.visibleDiscount = position.internalDiscount;
            position.internalDiscount = Currency();
        }
    } else if (basis == kBasisAsEntered) {
        // The visible discount is left alone, because an entered price keeps the discount entered
        // with it.
        position.internalDiscount = Currency();
        position.tierDiscount = Currency();
    } else if (document.hideDiscounts) {
        position.internalDiscount = (manual ? position.visibleDiscount : basisDiscount) + tier;
        position.visibleDiscount = Currency();
        position.tierDiscount = tier;
    } else {
        if (!manual)
            position.visibleDiscount = basisDiscount + tier;
        else if (run.internalToVisible && position.internalDiscount != Currency())
            position.visibleDiscount = position.internalDiscount;
        // Cleared after the move above, so that applyPositionTax doesn't also lower the unit
        // price.
        position.internalDiscount = Currency();
        position.tierDiscount = tier;
    }
    // Comes last so that it overrides every branch above: an article without the discount option
    // ends with all three discounts at zero.
    if (!(position.articleOptions & ktabf::kOptionDiscount)) {
        position.visibleDiscount = Currency();
        position.internalDiscount = Currency();
        position.tierDiscount = Currency();
    }
}

// The tax key and rate of the position; the price given in the basis's
// tax becomes a price in the document's (net, or gross when inclusive).
Currency applyPositionTax(Tables& t, const PricingDocument& document, PricedPosition& position, const PricingRun& run,
                          LONG basis, const BasisPrice& found)
{
    const PriceConstants& c = t.constants();
    Currency price = found.price;
    // A calculated price carries no tax, so nothing has to be taken out; an inclusive document
    // just adds it, 100 at 19 percent becoming 119.
    if (found.calculated) {
        position.taxRate = t.taxRate(position.taxKey, document.date);
        if (document.inclusive) price += percentOfPrice(price, position.taxRate);
        return price;
    }
    // Relies on setPositionDiscounts having run already.
    if (position.internalDiscount != Currency()) price -= percentOfPrice(price, position.internalDiscount);
    if (position.taxKind == c.taxFreeKind) {
        position.taxRate = Currency();
        return price;
    }
    // Key 0 stands for a basis price without tax.
    const LONG basisKey = found.gross ? t.taxKey(c.grossKind, position.taxKind) : 0;
    // A tax key set by hand, or one on an entered price being recalculated, keeps both its key and
    // its rate.
    const bool keep = (position.manual & pos_manual::kSteuer) || (run.recalculate && basis == kBasisAsEntered);
    if (!keep) position.taxKey = t.taxKey(document.customerTaxKind, position.taxKind);
    const LONG documentKey = position.taxKey;
    // When an inclusive document and the basis share a key, the gross price is already right and
    // stays untouched, which avoids rounding it through net and back.
    if (!document.inclusive || basisKey != documentKey) {
        const Currency rate = t.taxRate(basisKey, document.date);
        // Takes the tax out of a gross price: 119 at 19 percent gives 119 * 19 / 119 = 19, leaving
        // 100.
        if (rate != Currency()) price -= price * rate / (Currency(100) + rate);
    }
    // The rate must be set before the next line adds it. With a gross basis at 19 percent and an
    // inclusive document at 7 percent, 119 first becomes 100 and then 107.
    if (!keep) position.taxRate = t.taxRate(documentKey, document.date);
    if (document.inclusive && basisKey != documentKey) price += percentOfPrice(price, position.taxRate);
    return price;
}

// The divisor of the position's price unit; empty when there is none.
Currency priceUnitDivisor(const PriceConstants& c, LONG index)
{
    if (!c.record) return Currency(1);
    tagCY unit{};
    // An index out of range uses the first unit. A failed read returns zero, which
    // setPositionTotals takes as a sign not to divide.
    if (!ktmain1::PriceUnitValue(c.record, index >= 0 && index < kPricingUnits ? int(index) : 0, unit))
        return Currency();
    return Currency(unit);
}

void roundByPriceSteps(const PriceConstants& c, Currency& amount)
{
    if (c.record)
        ktabf::RoundAmount(c.rounding, amount, true);
    else
        amount.Round(2, 0, 1);
}

void setPositionTotals(const PriceConstants& c, PricedPosition& position, Currency price)
{
    // Exactly one side is rounded by the configured steps: the unit price when roundUnitPrice is
    // set, otherwise the totals. The other side gets the plain rounding.
    if (c.roundUnitPrice)
        roundByPriceSteps(c, price);
    else
        price.Round(2, 0, 1);
    position.unitPrice = price;
    // The total is built from the rounded unit price, so it agrees with the price stored in the
    // position.
    Currency total = price * position.quantity;
    const Currency divisor = priceUnitDivisor(c, position.priceUnit);
    // For a price of 250 per 100 pieces and a quantity of 40, 10000 / 100 gives 100.
    if (divisor != Currency()) total = total / divisor;
    const auto roundTotal = [&](Currency& amount) {
        if (c.roundUnitPrice)
            amount.Round(2, 0, 1);
        else
            roundByPriceSteps(c, amount);
    };
    roundTotal(total);
    position.total = total;
    // Stored as a negative amount and therefore added below: a total of 200 with 5 percent gives
    // -10 and an end amount of 190.
    position.discount = roundedPrice(-percentOfPrice(total, position.visibleDiscount));
    Currency end = total + position.discount;
    roundTotal(end);
    position.totalAfterDiscount = end;
}

Currency quantityOfText(const std::string& text)
{
    tagCY value{};
    // Text that cannot be read as a number counts as quantity 0, so the position's total becomes
    // zero too.
    if (!atocurr(text.c_str(), &value, 0)) return Currency();
    return Currency(value);
}

}  // namespace

Currency CalculatedPrice(const PricedPosition& position, int timeIndex, const std::array<Currency, 4>& rates,
                         const std::array<Currency, 4>& rateBases)
{
    // Waste raises the material share only. A price factor of 1.2 with 5 percent waste gives 1.26,
    // so a purchase price of 10 becomes 12.60.
    const Currency factor = position.priceFactor * (Currency(100) + position.waste) / 100;
    Currency material = roundedPrice(position.purchasePrice * factor);
    // The surcharge applies to the already rounded material: 12.60 plus 10 percent is 13.86.
    // Merging the two roundings into one could change existing prices by small amounts.
    material = roundedPrice(material + percentOfPrice(material, position.materialSurcharge));
    // The index must come from workingTimeIndex, which keeps it between 0 and 2; it is not checked
    // here.
    Currency labour = position.times[timeIndex] * position.timeFactor;
    labour = roundedPrice(labour + percentOfPrice(labour, position.timeSurcharge));
    Currency price = material + labour;
    // The four metals are matched by position, so weights, rates, notations, rate bases and base
    // quantities must share the same order.
    for (size_t i = 0; i < 4; ++i)
        price += ktabf::MetalSurcharge(position.metalWeight[i], rates[i], position.metalNotation[i], rateBases[i],
                                       position.metalBaseQuantity[i]);
    return roundedPrice(price);
}

PricingLookups::PricingLookups(HWND mainWindow) : tables_(std::make_unique<Tables>(mainWindow)) {}

// Defined here because Tables is a complete type only in this file, and destroying the object it
// owns needs the complete type.
PricingLookups::~PricingLookups() = default;

PricingLookups::Tables& PricingLookups::tables() { return *tables_; }

// Uses the same cache as the pricing itself, so a caller sees the rate the positions were priced
// with.
Currency PricingLookups::taxRate(LONG key, const tagKDATE& date) { return tables_->taxRate(key, date); }

bool FindUnitPrice(HWND mainWindow, const PricingDocument& document, PricedPosition& position, const PricingRun& run)
{
    if (!isPricedPositionType(position.type)) return false;
    // Without the run's look-ups the position reads what it needs itself.
    std::optional<PricingLookups> own;
    // With look-ups supplied by the run, the window they were created with is used and mainWindow
    // is ignored. Shared look-ups don't notice stored data that changes after the first read.
    PricingLookups& lookups = run.lookups ? *run.lookups : own.emplace(mainWindow);
    Tables& t = lookups.tables();
    const PriceConstants& c = t.constants();
    // Must come before the basis price, since a calculated price starts from the purchase price.
    // It converts in place, so running a position twice with the same previous currency would
    // convert it twice.
    if (run.recalculate && run.previousCurrency != -1)
        convertPrice(position.purchasePrice, run.previousCurrency, document.currency, document.date);
    // The position's basis wins, then the document's; when both are 0, the first flat price is
    // used.
    const LONG basis = position.priceBasis ? position.priceBasis : document.priceBasis ? document.priceBasis : 1;
    // The tier follows the quantity as entered.
    position.quantity = quantityOfText(position.quantityText);

    const BasisPrice found = priceOfBasis(t, document, position, run, basis);
    // Stored in document currency but before discounts and tax, because a later run without
    // recalculating starts from it and applies those steps again.
    position.internalPrice = found.price;
    const Currency tier = tierDiscountOf(t, position, found, basis, run);
    setPositionDiscounts(document, position, run, basis, found.discount, tier);
    const Currency price = applyPositionTax(t, document, position, run, basis, found);
    setPositionTotals(c, position, price);
    return true;
}

}  // namespace ktabf2
