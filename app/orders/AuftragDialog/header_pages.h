#pragma once
// The rules behind the header pages of the document window that need no
// dialog: the pre-calculation of a document's article positions (purchase
// value, sales value and gross profit of material, working time and
// positions of their own price basis, with tax and end amount), the
// spreading of the document's surcharge rows over the positions they cover,
// the lines of the revenue overview, and the small text and date rules of
// the pages. They work on plain values and records of the positions; the
// dialog (header_pages.cpp) only moves values between its items and them.
//
// Money is the run time's Currency (ten-thousandths); per cents are
// Currency values as well (5 % is 5). Amounts are rounded to cents where a
// step says so, never in between.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace auftragdlg {

inline constexpr int kMetals = 4;
inline constexpr int kPriceGroups = 3;

// One article or manual position as the pre-calculation values it.
struct CalcRow {
    std::string number, group, article;  // ABFPosNr, ABFPosArtGrp, ABFPosArtNr
    Currency purchase;                    // purchase price per price unit
    std::array<Currency, kPriceGroups> flatPrices{};  // flat sales prices per price unit
    std::array<Currency, kPriceGroups> times{};       // working times per price unit
    Currency hiddenMaterial, hiddenTime, visible;     // surcharge per cents covering the row
    Currency discount;                                // effective discount per cent
    bool hasMetal = false;
    std::array<Currency, kMetals> metalShares{};      // weight share per metal, 3 decimals
    std::array<Currency, kMetals> ratesInPrice{};     // metal rates the price holds
    Currency quantity, priceUnit = Currency(1), taxRate, waste = Currency(1);
    bool discountable = false;
    LONG ownPriceBasis = 0, ownTimeBasis = 0;         // 0: the document's
    Currency total;                                   // ABFPosGPreis
};

// A surcharge row of the document, as the surcharge table of the
// pre-calculation page edits it.
struct SurchargeDef {
    LONG kind = 0;             // 0 position number, 1 article group, 2 article number
    std::string from, to;      // range, empty: open
    Currency rate;             // per cent
    LONG flags = 6;            // 1 hidden, 2 on material, 4 on working time
    int row = -1;              // index of the surcharge row among the positions
    Currency taxRate;
};
enum SurchargeFlag : LONG { kSurchargeHidden = 1, kSurchargeOnMaterial = 2, kSurchargeOnTime = 4 };

// What the position rows are read with: the end discount of the conditions
// page, whether the document has a target total, and the constants'
// divisors (price unit by index, metal rate basis; an empty one counts 1
// and 100).
struct CalcRowBasis {
    Currency endDiscount;
    bool targetTotal = false;
    std::function<Currency(LONG priceUnitIndex)> priceUnit;
    std::array<LONG, kMetals> rateBasis{};
};

// The calculation rows of the positions (records of *ABFPos fields, in
// table order): article and manual rows become rows; a subtotal adds its
// per cent to the discountable rows of its block; other kinds are passed.
std::vector<CalcRow> BuildCalcRows(const std::vector<tagWUXRECORD*>& positions, const CalcRowBasis& basis);
// The definition of a surcharge row (kind 6) that is row `row` of the positions.
SurchargeDef SurchargeOf(tagWUXRECORD* position, int row);
// 100 − (100 − p) × (100 − e) ÷ 100, or the one that is set.
Currency CombinedDiscount(const Currency& position, const Currency& end);
// Whether the definition covers the row by its range kind.
bool Covers(const SurchargeDef& def, const CalcRow& row);
// Moves the rates of the old definition out of and of the new one into
// every row either covers (either may be null).
void ApplySurcharge(std::vector<CalcRow>* rows, const SurchargeDef* old, const SurchargeDef* now);

// What the figures are computed with beside the rows.
struct PreCalcBasis {
    LONG priceBasis = 0, timeBasis = 0;        // the document's, as chosen on the pages
    bool metals = false;                       // the constants keep metal rates
    bool showDifference = false;               // "NE-Differenz ausweisen"
    std::array<Currency, kMetals> offerRates{}, invoiceRates{};
    Currency labourRate;                       // labour cost per time unit, document currency
    int documentCurrency = 0;
    int statisticsCurrency = 0;
    std::array<int, kPriceGroups> flatCurrency{};
    std::array<bool, kPriceGroups> flatWithTax{};
    // Price and time factor of a price group of the code table; false
    // when the group is missing (then both count 1).
    std::function<bool(LONG group, Currency* price, Currency* time)> groupFactors;
};

// The figures of the pre-calculation page: rows Material, working time,
// fixed-price positions and sum; columns purchase, sales, gross profit.
enum FigureRow { kMaterial = 0, kWorkingTime = 1, kFixedPrice = 2, kSum = 3, kFigureRows = 4 };
struct PreCalcFigures {
    std::array<Currency, kFigureRows> purchase{}, sales{}, profit{};
    Currency tax, endAmount;
};
PreCalcFigures ComputePreCalcFigures(const std::vector<CalcRow>& rows, const PreCalcBasis& basis);

// One line of the revenue overview of a position (kind 0 or 7) in the
// position's own values.
struct RevenueLine {
    std::string number, article;
    Currency sales, purchase, commission, profit;
};
RevenueLine RevenueOf(tagWUXRECORD* position, const Currency& priceUnit);
// The tab-separated lines of the list: one per position, an empty line,
// and the sum line headed by the sum text.
std::vector<std::string> RevenueListLines(const std::vector<RevenueLine>& lines, const std::string& sumText);

// What the window does after the header dialog, from the header before and
// after it: a new customer, price or time basis, tax kind, metal rates,
// metal-difference option, currency or "Feste Rabatte nicht ausweisen"
// finds the unit prices anew; a changed "Positionen incl. USt." converts
// the prices; a changed currency converts from the old one.
struct HeaderChange {
    bool findPrices = false;
    bool inclusiveChanged = false;
    bool toGross = false;
    LONG previousCurrency = -1;  // -1: unchanged
    bool fixedDiscountsChanged = false;
};
HeaderChange CompareHeaders(tagWUXRECORD* before, tagWUXRECORD* after);

// A contact as the list shows it ("Meier [Telefon]") cut back to the name:
// the blank before the first "[" goes with it. A text that starts with "["
// stays as it is.
std::string ContactName(const std::string& shown);
// The Monday of an ISO week; the null date for week 0.
tagKDATE DateOfWeek(KALWOCHE week);

}  // namespace auftragdlg
