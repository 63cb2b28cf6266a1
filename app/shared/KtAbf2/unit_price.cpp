#include "KtAbf2/unit_price.h"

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
constexpr LONG kLastPricingList = 300;
constexpr int kPricingUnits = 10;

// The order-processing constants as the finder needs them.
struct PriceConstants {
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
    LONG value = 0;
    GetVectorFieldValue(record, vector, i, &value);
    return value;
}

PriceConstants readPriceConstants(HWND mainWindow)
{
    PriceConstants c;
    tagWUXRECORD* record = nullptr;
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
    c.roundUnitPrice = qvx::LongField(record, k::FKAbfRundungArt) == 1;
    ktabf::ReadOrderRounding(mainWindow, &c.rounding);
    return c;
}

// Where the price of the basis came from.
struct BasisPrice {
    Currency price;
    Currency discount;
    bool tiers = false;
    bool gross = false;
    LONG currency = -1;  // -1: already in the document currency
    bool calculated = false;
};

bool isPricedPositionType(LONG type)
{
    return type == pos_type::kNormal || type == pos_type::kAlternativ || type == pos_type::kStueckliste ||
           type == pos_type::kManuell;
}
bool isFlatPriceBasis(LONG basis) { return basis >= 1 && basis <= 3; }
bool isGroupPriceBasis(LONG basis) { return basis >= 4 && basis <= 99; }
bool isListPriceBasis(LONG basis) { return basis >= kPriceListBasis && basis <= kPriceListBasis + kLastPricingList; }

void convertPrice(Currency& amount, LONG from, LONG to, const tagKDATE& date)
{
    if (from != to) amount.DoConvert(int(from), int(to), &date);
}

Currency percentOfPrice(const Currency& amount, const Currency& rate) { return amount * rate / 100; }

Currency roundedPrice(Currency amount)
{
    amount.Round(2, 0, 1);
    return amount;
}

// The tax key of an article's tax kind for a customer's tax kind. Without a
// stored proposal the tax kind is the key, as the ledger proposes it: key 0
// would leave the positions of a new company without tax.
LONG articleTaxKey(HWND mainWindow, LONG customerKind, LONG articleKind)
{
    return ktfibu::ProposedTaxKey(mainWindow, ktfibu::kProposalCustomerArticle, customerKind, articleKind);
}

Currency taxRateAt(HWND mainWindow, LONG key, const tagKDATE& date)
{
    Currency rate;
    if (!GetUStSatz(mainWindow, key, &date, &rate)) return Currency();
    return rate;
}

// The material and time factors of the position's own price basis.
void setPositionFactors(HWND mainWindow, const PricingDocument& document, PricedPosition& position)
{
    const LONG basis = position.priceBasis;
    if (basis < 0) return;
    if (basis == 0) {
        position.priceFactor = document.priceFactor;
        position.timeFactor = document.timeFactor;
    } else if (isFlatPriceBasis(basis)) {
        position.priceFactor = Currency(1);
        position.timeFactor = Currency(1);
    } else {
        GetSchlBezFaktor(mainWindow, kPricingGroupKind, basis, &position.priceFactor, &position.timeFactor);
    }
}

BasisPrice flatBasisPrice(const PriceConstants& c, const PricedPosition& position, LONG number)
{
    BasisPrice found;
    const int i = int(number - 1);
    found.price = position.flatPrices[i];
    found.discount = position.flatDiscounts[i];
    if (c.record) {
        found.tiers = c.flatTiers[i];
        found.gross = c.flatGross[i];
        found.currency = c.flatCurrency[i];
    }
    return found;
}

// The price of a price list; the stored price when the list or the
// article's row and the list's default flat price are missing.
BasisPrice listBasisPrice(HWND mainWindow, const PriceConstants& c, const PricedPosition& position, LONG basis)
{
    BasisPrice found;
    found.price = position.internalPrice;
    ktabf::PriceList list;
    if (!ktabf::ReadPriceList(mainWindow, basis - kPriceListBasis, &list)) return found;
    ktabf::ListPrice row;
    if (ktabf::FindListPrice(mainWindow, list.number, position.article, &row)) {
        found.price = row.price;
        found.discount = row.discount;
        found.currency = list.currency;
    } else if (isFlatPriceBasis(list.standardPrice)) {
        found = flatBasisPrice(c, position, list.standardPrice);
    } else {
        return found;
    }
    found.tiers = list.tiers;
    found.gross = list.gross;
    return found;
}

// Without recalculating, only the flags of the basis are read.
BasisPrice storedBasisPrice(HWND mainWindow, const PriceConstants& c, const PricedPosition& position, LONG basis)
{
    BasisPrice found;
    found.price = position.internalPrice;
    if (isFlatPriceBasis(basis) && c.record && !(position.manual & pos_manual::kEPreis)) {
        found.tiers = c.flatTiers[basis - 1];
        found.gross = c.flatGross[basis - 1];
    } else if (isListPriceBasis(basis)) {
        ktabf::PriceList list;
        if (ktabf::ReadPriceList(mainWindow, basis - kPriceListBasis, &list)) {
            found.tiers = list.tiers;
            found.gross = list.gross;
        }
    }
    return found;
}

int workingTimeIndex(const PricingDocument& document, PricedPosition& position)
{
    const LONG t = position.timeBasis ? position.timeBasis : document.timeBasis;
    if (t < 0 || t > 3) {
        position.timeBasis = 0;
        return 0;
    }
    return t == 0 ? 0 : int(t - 1);
}

BasisPrice priceOfBasis(HWND mainWindow, const PriceConstants& c, const PricingDocument& document,
                        PricedPosition& position, const PricingRun& run, LONG basis)
{
    if (!run.recalculate) return storedBasisPrice(mainWindow, c, position, basis);
    BasisPrice found;
    found.price = position.internalPrice;
    if (basis == kBasisAsEntered || (position.manual & pos_manual::kEPreis)) {
        // A price entered stays, in the document's new currency when that
        // changed.
        if (run.previousCurrency != -1)
            convertPrice(found.price, run.previousCurrency, document.currency, document.date);
    } else if (isGroupPriceBasis(basis)) {
        const int t = workingTimeIndex(document, position);
        setPositionFactors(mainWindow, document, position);
        const auto& rates = document.metalDifference ? document.metalRates : document.offerMetalRates;
        found.price = CalculatedPrice(position, t, rates, c.rateBases);
        found.calculated = true;
    } else if (isFlatPriceBasis(basis)) {
        found = flatBasisPrice(c, position, basis);
    } else if (isListPriceBasis(basis)) {
        found = listBasisPrice(mainWindow, c, position, basis);
    }
    if (found.currency != -1) convertPrice(found.price, found.currency, document.currency, document.date);
    return found;
}

Currency tierDiscountOf(HWND mainWindow, const PricedPosition& position, const BasisPrice& found, LONG basis,
                        const PricingRun& run)
{
    const bool noTiers = found.calculated || basis == kBasisAsEntered || (position.manual & pos_manual::kEPreis);
    if (!run.recalculate || noTiers || !found.tiers || !position.discountTier) return Currency();
    tagCY rate{};
    if (!GetStaffelRabatt(mainWindow, position.discountTier, position.quantity, &rate)) return Currency();
    return Currency(rate);
}

void setPositionDiscounts(const PricingDocument& document, PricedPosition& position, const PricingRun& run, LONG basis,
                          const Currency& basisDiscount, const Currency& tier)
{
    const bool manual = position.manual & pos_manual::kRabatt;
    if (!run.recalculate) {
        if (run.internalToVisible && position.internalDiscount != Currency()) {
            position.visibleDiscount = position.internalDiscount;
            position.internalDiscount = Currency();
        }
    } else if (basis == kBasisAsEntered) {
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
        position.internalDiscount = Currency();
        position.tierDiscount = tier;
    }
    if (!(position.articleOptions & ktabf::kOptionDiscount)) {
        position.visibleDiscount = Currency();
        position.internalDiscount = Currency();
        position.tierDiscount = Currency();
    }
}

// The tax key and rate of the position; the price given in the basis's
// tax becomes a price in the document's (net, or gross when inclusive).
Currency applyPositionTax(HWND mainWindow, const PriceConstants& c, const PricingDocument& document,
                          PricedPosition& position, const PricingRun& run, LONG basis, const BasisPrice& found)
{
    Currency price = found.price;
    if (found.calculated) {
        position.taxRate = taxRateAt(mainWindow, position.taxKey, document.date);
        if (document.inclusive) price += percentOfPrice(price, position.taxRate);
        return price;
    }
    if (position.internalDiscount != Currency()) price -= percentOfPrice(price, position.internalDiscount);
    if (position.taxKind == c.taxFreeKind) {
        position.taxRate = Currency();
        return price;
    }
    const LONG basisKey = found.gross ? articleTaxKey(mainWindow, c.grossKind, position.taxKind) : 0;
    const bool keep = (position.manual & pos_manual::kSteuer) || (run.recalculate && basis == kBasisAsEntered);
    if (!keep) position.taxKey = articleTaxKey(mainWindow, document.customerTaxKind, position.taxKind);
    const LONG documentKey = position.taxKey;
    if (!document.inclusive || basisKey != documentKey) {
        const Currency rate = taxRateAt(mainWindow, basisKey, document.date);
        if (rate != Currency()) price -= price * rate / (Currency(100) + rate);
    }
    if (!keep) position.taxRate = taxRateAt(mainWindow, documentKey, document.date);
    if (document.inclusive && basisKey != documentKey) price += percentOfPrice(price, position.taxRate);
    return price;
}

// The divisor of the position's price unit; empty when there is none.
Currency priceUnitDivisor(const PriceConstants& c, LONG index)
{
    if (!c.record) return Currency(1);
    tagCY unit{};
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
    if (c.roundUnitPrice)
        roundByPriceSteps(c, price);
    else
        price.Round(2, 0, 1);
    position.unitPrice = price;
    Currency total = price * position.quantity;
    const Currency divisor = priceUnitDivisor(c, position.priceUnit);
    if (divisor != Currency()) total = total / divisor;
    const auto roundTotal = [&](Currency& amount) {
        if (c.roundUnitPrice)
            amount.Round(2, 0, 1);
        else
            roundByPriceSteps(c, amount);
    };
    roundTotal(total);
    position.total = total;
    position.discount = roundedPrice(-percentOfPrice(total, position.visibleDiscount));
    Currency end = total + position.discount;
    roundTotal(end);
    position.totalAfterDiscount = end;
}

Currency quantityOfText(const std::string& text)
{
    tagCY value{};
    if (!atocurr(text.c_str(), &value, 0)) return Currency();
    return Currency(value);
}

}  // namespace

Currency CalculatedPrice(const PricedPosition& position, int timeIndex, const std::array<Currency, 4>& rates,
                         const std::array<Currency, 4>& rateBases)
{
    const Currency factor = position.priceFactor * (Currency(100) + position.waste) / 100;
    Currency material = roundedPrice(position.purchasePrice * factor);
    material = roundedPrice(material + percentOfPrice(material, position.materialSurcharge));
    Currency labour = position.times[timeIndex] * position.timeFactor;
    labour = roundedPrice(labour + percentOfPrice(labour, position.timeSurcharge));
    Currency price = material + labour;
    for (size_t i = 0; i < 4; ++i)
        price += ktabf::MetalSurcharge(position.metalWeight[i], rates[i], position.metalNotation[i], rateBases[i],
                                       position.metalBaseQuantity[i]);
    return roundedPrice(price);
}

bool FindUnitPrice(HWND mainWindow, const PricingDocument& document, PricedPosition& position, const PricingRun& run)
{
    if (!isPricedPositionType(position.type)) return false;
    const PriceConstants c = readPriceConstants(mainWindow);
    if (run.recalculate && run.previousCurrency != -1)
        convertPrice(position.purchasePrice, run.previousCurrency, document.currency, document.date);
    const LONG basis = position.priceBasis ? position.priceBasis : document.priceBasis ? document.priceBasis : 1;
    // The tier follows the quantity as entered.
    position.quantity = quantityOfText(position.quantityText);

    const BasisPrice found = priceOfBasis(mainWindow, c, document, position, run, basis);
    position.internalPrice = found.price;
    const Currency tier = tierDiscountOf(mainWindow, position, found, basis, run);
    setPositionDiscounts(document, position, run, basis, found.discount, tier);
    const Currency price = applyPositionTax(mainWindow, c, document, position, run, basis, found);
    setPositionTotals(c, position, price);
    return true;
}

}  // namespace ktabf2
