#pragma once
// The arithmetic of the special rows of the position table on plain
// values: the sums and the discount of a subtotal row, the running totals
// a changed row carries into the subtotal below it and into the header
// while the user types, the prices a main position takes from its
// bill-of-materials components, and the covered surcharges that reach a
// position. No window and no database: pos_rows.cpp reads the rows of the
// table into these values and writes the results back.
//
// Amounts are exact (Currency). The running totals only keep the figures
// shown while typing current; the next full recalculation of the document
// replaces them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "KtAbf/rounding.h"
#include "utils/currency.h"
#include "win/types.h"

namespace auftragdlg {

// ------------------------------------------------------------- subtotals

// One row of the position table as the subtotals see it.
struct RowValue {
    LONG type = 0;              // ABFPosType
    Currency value;             // ABFPosGPreis + ABFPosRabatt
    bool discountable = false;  // bit 2 of ABFPosArtOption
    Currency taxRate;           // ABFPosUStSatz
};

// What a subtotal row keeps of its block in ABFPosVkPreis 0 to 2.
struct SubtotalSums {
    Currency total;         // the counted rows of the block
    Currency discountable;  // their discountable part (also ABFPosEPreis)
    Currency tax;           // the tax contained in or added to the discountable part
};

// The discount of a subtotal row.
struct SubtotalDiscount {
    Currency percent;  // ABFPosMenge, ABFPosMengeStr and ABFPosSummeAlt
    Currency value;    // ABFPosGPreis and ABFPosVkRabatt [1]: the discount, negative
    Currency tax;      // ABFPosVkRabatt [2]: its tax share, negative
    Currency target;   // ABFPosGPVorgabe: the block after the discount when given as an amount, else empty
};

// Normal, surcharge and manual rows count in a subtotal.
bool CountsInSubtotal(LONG type);
// The tax of an amount at the rate: contained in it with inclusive prices,
// added on top otherwise.
Currency TaxOf(const Currency& amount, const Currency& rate, bool inclusive);

// The sums of the block that the subtotal in row closes: the counted rows
// between the previous subtotal (or the first row) and it. A subtotal
// directly below another sums nothing.
SubtotalSums SumBlock(const std::vector<RowValue>& rows, int row, bool inclusive);
// The first subtotal row below the row; -1 when there is none.
int NextSubtotal(const std::vector<RowValue>& rows, int row);

// The discount of the percent on the block: the percent of the
// discountable part, rounded by the amount rounding of the constants (none
// without them), and the same percent of its tax.
SubtotalDiscount DiscountAtPercent(const SubtotalSums& sums, const Currency& percent,
                                   const ktabf::OrderRounding* rounding);
// The discount given as an amount typed into the subtotal row (its sign
// does not count): rounded, turned into a percent of the discountable part
// (two decimals), its tax share in proportion. Without a discountable part
// the amount is empty. Nothing (std::nullopt) when the percent differs
// from the one applied last by less than 1.
std::optional<SubtotalDiscount> DiscountFromAmount(const SubtotalSums& sums, const Currency& amount,
                                                   const Currency& lastPercent, const ktabf::OrderRounding* rounding);

// The texts of the status bar for a subtotal: the labels followed by the
// block total, the discount and the block after the discount, each with
// two decimals.
struct SubtotalLabels {
    std::string sum, discount, subtotal;  // "Summe: ", "Rabatt: ", "Zw.-Summe: "
};
std::vector<std::string> SubtotalStatus(const SubtotalLabels& labels, const SubtotalSums& sums,
                                        const SubtotalDiscount& discount);

// -------------------------------------------------------- running totals

// The three totals of the header while typing.
struct HeaderTotals {
    Currency discount;  // ABFDocRabatt, negative
    Currency tax;       // ABFDocSteuer
    Currency total;     // ABFDocSumme
};

// Carries the change of a counted row's value into the subtotal below it:
// the block total, with a discountable row also the discountable part and
// its tax; the discount is recomputed at the subtotal's percent. Returns
// the change of the subtotal's (negative) discount.
Currency CarryIntoSubtotal(SubtotalSums& sums, SubtotalDiscount& discount, const Currency& change, bool discountable,
                           const Currency& taxRate, bool inclusive, const ktabf::OrderRounding* rounding);

// Moves the header totals by a change of the document's net value: the
// final discount at its percent (on discountable changes only), the tax
// the change brings (taxOf, contained or on top as inclusive says) and the
// end amount.
void MoveHeaderTotals(HeaderTotals& totals, const Currency& change, bool discountable, const Currency& finalPercent,
                      bool inclusive, const std::function<Currency(const Currency&)>& taxOf);

// -------------------------------------------------- bill-of-materials rows

// One row as a main position and its components see it.
struct ComponentValue {
    LONG type = 0;           // ABFPosType
    Currency unitPrice;      // ABFPosEPreis
    Currency purchasePrice;  // ABFPosEkPreis
    Currency quantity;       // ABFPosMenge: per unit of the main position
    Currency divisor;        // the divisor of its price unit; empty: none
};

// The row a component row belongs to: the nearest row above it that is no
// component; the row itself when it is none; -1 when there is no such row.
int MainRowOf(const std::vector<LONG>& types, int row);

// The unit and purchase price of a main position from its components (the
// rows of kind 5 that directly follow it): each price times the quantity,
// divided by the price-unit divisor.
struct ComponentPrices {
    Currency unitPrice, purchasePrice;
};
ComponentPrices SumComponents(const std::vector<ComponentValue>& rows, int main);

// Whether the row or the main position it belongs to can be exploded: a
// normal position with at least one component row below it.
bool ExplodableRow(const std::vector<LONG>& types, int row);

// The position numbers of the count components of an exploded main
// position: the main number with ".1" appended (a number of 9 characters
// or more as it is), counted up by one from component to component
// ("10" gives "10.1", "10.2", ...). A number that no longer fits the
// position number (10 characters) stays.
std::vector<std::string> ExplodedNumbers(const std::string& mainNumber, int count);

// --------------------------------------------------------------- surcharges

// A surcharge row (kind 6) as the rows it covers see it.
struct SurchargeValue {
    std::string range;   // ABFPosName2: the encoded range
    LONG rangeKind = 0;  // ABFPosNKS
    LONG flags = 0;      // ABFPosFlag: 1 covered, 2 on material, 4 on working time
    Currency percent;    // ABFPosMenge
};
// The keys of a position by which surcharge ranges find it.
struct PositionKeys {
    std::string posNr, articleGroup, articleNr;
};
// The percentages of the covered surcharges whose range reaches the
// position, on material and on working time.
struct SurchargePercents {
    Currency material, time;
};
SurchargePercents SumCoveredSurcharges(const std::vector<SurchargeValue>& surcharges, const PositionKeys& position);

}  // namespace auftragdlg
