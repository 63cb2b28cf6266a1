#pragma once
// The price items of the article detail dialog and how they follow one
// another when the user types one of them. Unlike the row of the position
// table the dialog always rounds the total by the price steps, finds the
// discount amount anew from the rate after every price change, and
// neither caps the discount at the total nor gives up the price basis when
// a price is typed.
#include <functional>

#include "utils/currency.h"
#include "win/types.h"

namespace auftragdlg {

// The items as they stand in the dialog.
struct DetailPrices {
    Currency price;     // unit price
    Currency quantity;  // the value of the quantity text
    Currency total;     // unit price times quantity per price unit
    Currency rate;      // discount in percent
    Currency amount;    // discount amount, never positive
    Currency end;       // total plus discount
    LONG manual = 0;    // the bits of ABFPosManuell
};

// What a typed item asks of the dialog.
enum class DetailChange {
    kNothing,      // the item says what the others said already
    kItems,        // the other items were computed anew
    kPriceByHand,  // the same, and the unit price now counts as typed
    kReprice,      // the quantity changed: the price is found anew
};

// Rounds an amount to the company's price steps.
using PriceStep = std::function<Currency(const Currency&)>;

// The items after `field` (an ABFPos field id: unit price, total, discount
// rate or amount, quantity text) was typed. divisor: the price unit (empty
// counts as 1); a quantity of 0 counts as 1 wherever it divides or
// multiplies; decimals: those of the quantity.
DetailChange DetailItemTyped(WORD field, DetailPrices& v, const Currency& divisor, int decimals,
                             const PriceStep& priceStep);
// Total, discount amount and end price from unit price, quantity and rate.
void DetailTail(DetailPrices& v, const Currency& divisor, const PriceStep& priceStep);
// The quantity an alternative quantity stands for: divided by the factor
// (an empty factor counts as 1), rounded to the decimals.
Currency QuantityOfAlternative(const Currency& alternative, const Currency& factor, int decimals);
// A unit price of a document whose prices include tax, without the tax at
// the rate; any other price as it is.
Currency NetPrice(const Currency& price, const Currency& taxRate, bool inclusive);

// The calculation page: how the unit price of a row is built from its
// purchase price, material factor, working time and labour rate and metal
// surcharge, and what is left of it after discounts, tax and costs.
struct ArticleCalcInput {
    bool byHand = false;            // the price was entered: the figures end at the row's price
    bool flatPrice = false;         // a price basis 1 to 3: the flat price is the base
    bool metals = false;            // a price basis 4 to 99: the metal surcharge counts
    Currency purchase;              // ABFPosEkPreis
    Currency flat;                  // the flat price, converted, without tax
    Currency factor = Currency(1);  // material factor of the price group
    Currency wasteRate;             // ABFPosVerschnitt, per cent
    Currency labourRate;            // per minute, in the document's currency
    Currency materialSurcharge;     // ABFPosZuschlMat, per cent
    Currency labourSurcharge;       // ABFPosZuschlZeit, per cent
    Currency minutes;               // the working time of the time basis
    Currency metalSurcharge;
    Currency rowPrice;           // the row's unit price (taken when by hand)
    Currency quantity, divisor;  // quantity (0 counts 1) and price unit (empty counts 1)
    Currency discountPercent, surchargePercent, surchargeTax;
    Currency taxRate;
    bool labourCostFactor = false;  // the constants give a labour cost factor
    Currency labourCost;            // that factor, converted
};
struct ArticleCalcFigures {
    Currency material, materialWithSurcharge;  // "* Mat.-Faktor", "+ Mat.-Zuschlag"
    Currency labour, labourWithSurcharge;      // "* Lohnsatz pro min", "+ Lohn-Zuschlag"
    Currency metal;                            // "+NE-Zuschlag"
    Currency unitPrice, total, net, gross;     // "= EPreis" to "+ Steuer"
    Currency valueAdded, valueAddedPercent;    // "Wertschöpfung"
    Currency grossProfit, grossProfitPercent;  // "Roherlös"
    Currency netPercent;                       // "+/- Rabatte": the net against the total
    bool labourShown = false;
};
ArticleCalcFigures ComputeArticleCalc(const ArticleCalcInput& in);

}  // namespace auftragdlg
