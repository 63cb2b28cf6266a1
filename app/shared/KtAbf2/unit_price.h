#pragma once
// Unit-price finding of a document position: the price of the position's
// price basis (a flat sales price, a price group calculated from the
// purchase price, a price list, or the price as entered), its discounts
// (the basis discount, the quantity tier, the document's hidden discounts),
// its tax key and rate, and the totals. The position is held as plain
// values, so the finder works on any position record and is tested without
// one.
//
// Nothing is reported: missing constants, key descriptions, price-list
// rows, tiers or tax rates leave the values they give at zero or as stored.
// All amounts found are in the document currency.
#include <array>
#include <memory>
#include <string>

#include "KtAbf2/document_kinds.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace ktabf2 {

// A price basis of -1: the price stands as entered.
inline constexpr LONG kBasisAsEntered = -1;
// Bases 500 to 800 name the price lists 0 to 300.
inline constexpr LONG kPriceListBasis = 500;

// What the finder reads of a position and what it writes.
struct PricedPosition {
    LONG type = 0;
    std::string article;
    LONG priceBasis = 0;  // 0: the document's
    LONG timeBasis = 0;   // 0: the document's
    LONG manual = 0;      // pos_manual bits
    Currency purchasePrice;
    Currency priceFactor;
    Currency timeFactor;
    Currency waste;  // percent added to the purchase price
    Currency materialSurcharge;
    Currency timeSurcharge;
    std::array<Currency, 3> times{};
    std::array<Currency, 3> flatPrices{};
    std::array<Currency, 3> flatDiscounts{};
    std::array<Currency, 4> metalWeight{};
    std::array<Currency, 4> metalNotation{};
    std::array<Currency, 4> metalBaseQuantity{};
    LONG discountTier = 0;
    LONG articleOptions = 0;
    LONG taxKind = 0;  // of the article
    LONG taxKey = 0;
    LONG priceUnit = 0;  // index of the constants' price-unit divisors
    std::string quantityText;

    // Found (internalPrice is also read: the stored price of bases without
    // a source).
    Currency internalPrice;
    Currency internalDiscount;
    Currency visibleDiscount;
    Currency tierDiscount;
    Currency taxRate;
    Currency unitPrice;
    Currency quantity;
    Currency total;
    Currency discount;  // negative
    Currency totalAfterDiscount;
};

// What the finder reads of the document.
struct PricingDocument {
    LONG currency = 0;
    LONG customerTaxKind = 0;
    LONG priceBasis = 0;
    LONG timeBasis = 0;
    Currency priceFactor;  // the customer's factors
    Currency timeFactor;
    bool inclusive = false;      // position prices include tax
    bool hideDiscounts = false;  // fixed discounts folded into the unit price
    bool metalDifference = false;
    std::array<Currency, 4> metalRates{};
    std::array<Currency, 4> offerMetalRates{};
    tagKDATE date{};
};

// What the finder reads of the company's tables, each look-up done once
// while the object lives: the order-processing constants, the tax-key
// proposals and tax rates, the price lists and their article rows, the
// pricing groups' factors and the discount tiers. A recalculation keeps one
// for its run over the positions; none outlives its run, since another
// workstation may change prices meanwhile.
class PricingLookups {
public:
    explicit PricingLookups(HWND mainWindow);
    ~PricingLookups();
    PricingLookups(const PricingLookups&) = delete;
    PricingLookups& operator=(const PricingLookups&) = delete;

    // The output tax rate of the key at the date; 0 for a key the ledger
    // does not know.
    Currency taxRate(LONG key, const tagKDATE& date);

    struct Tables;  // what has been read
    Tables& tables();

private:
    std::unique_ptr<Tables> tables_;
};

// How the finder runs: recalculate takes the price anew from its basis
// (else the stored internal price and discounts stay); previousCurrency
// (not -1) is the currency the position's prices were held in before the
// document currency changed; internalToVisible shows a stored internal
// discount as the visible one; lookups (when set) holds what the run has
// read so far, else each position reads anew.
struct PricingRun {
    bool recalculate = true;
    LONG previousCurrency = -1;
    bool internalToVisible = false;
    PricingLookups* lookups = nullptr;
};

// The price calculated from the purchase price: material (purchase price x
// price factor x waste, plus the material surcharge) and labour (working
// time x time factor, plus the labour surcharge), each rounded to the cent,
// plus the metal surcharges at the document's rates (rates[i] per base[i]
// units, base 100 when empty), rounded to the cent at the end.
Currency CalculatedPrice(const PricedPosition& position, int timeIndex, const std::array<Currency, 4>& rates,
                         const std::array<Currency, 4>& rateBases);

// Prices the position: returns false, leaving it unchanged, for positions
// of types other than article, alternative, component and manual ones.
bool FindUnitPrice(HWND mainWindow, const PricingDocument& document, PricedPosition& position,
                   const PricingRun& run = {});

}  // namespace ktabf2
