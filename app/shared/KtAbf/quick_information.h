#pragma once
// The quick information ("Schnellauskunft"): one business partner and one
// article answered at a glance, in sales mode (a customer: sales prices,
// sales turnover, open items) or purchasing mode (a supplier: its purchase
// price, purchase turnover, open orders). Nothing is stored apart from the
// notes of the partner and of the article.
//
// The price calculations are plain functions: the sales price of a flat
// price group or a price list for a quantity, less its discount and the
// quantity tier's discount, less the tax a gross price contains, with the
// tax and gross amount at the article's rate; and the supplier's purchase
// price less the supplier's and the discount group's discounts (which
// compound). A page whose data is missing refuses with its message.
#include <optional>
#include <string>

#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktabf {

struct PriceResult {
    Currency net, vat, gross;
};

// One sales price as it is calculated.
struct SalesPriceInput {
    Currency price;
    Currency discount;  // per cent
    Currency tier;      // per cent, added to the discount
    Currency quantity;
    Currency priceUnit;                 // the amount is divided by it unless 0
    std::optional<Currency> grossRate;  // the price contains tax at this rate
    Currency vatRate;                   // the rate of the tax shown
};
PriceResult CalcSalesPrice(const SalesPriceInput& in);

// price x quantity / price unit, less the supplier's discount, less the
// discount group's rate of what is left.
PriceResult CalcPurchasePrice(const Currency& price, const Currency& quantity, const Currency& priceUnit,
                              const Currency& supplierDiscount, const Currency& groupRate, const Currency& vatRate);

// The price a customer of the price group buys at: 1 to 3 for the flat
// prices, 500 + n for price list n (groups 501 to 999), else the first flat
// price.
LONG PriceChoiceOfGroup(LONG priceGroup);

// Where the price of a choice comes from.
struct SalesPriceSource {
    Currency price, discount;
    bool tiers = false;  // the quantity tiers apply
    bool gross = false;  // the price contains tax
    LONG currency = 0;
};
// The flat price (1-3) or the price list (500 + n, n 0..300) of the article:
// a list without the article takes the list's standard flat price; a list
// that does not exist gives 0. Nullopt for a choice outside those.
std::optional<SalesPriceSource> SalesPriceOf(HWND mainWindow, const tagWUXRECORD* article, LONG choice);

// The tax rate of the article for the partner's tax key (1 without a
// partner), from today's proposal of the sales (3) or purchasing (4) kind.
Currency ArticleTaxRate(HWND mainWindow, LONG partnerTaxKey, LONG articleTaxKey, bool sales);

// The sales price of the article for the choice and quantity, with the
// tier discount it took (nullopt for an unknown choice).
struct QuickSalesPrice {
    SalesPriceSource source;
    Currency tier;
    PriceResult result;
};
std::optional<QuickSalesPrice> QuickSalesPriceOf(HWND mainWindow, const tagWUXRECORD* article, LONG choice,
                                                 const Currency& quantity, const Currency& vatRate);

// The read-only overview of a purchasing document ("BestDocView"), which
// the document engine above this library registers: main window, *BestDok
// record on the document, take-over switch, out end code.
inline constexpr char kViewerLibrary[] = "KtAbf2";
inline constexpr char kViewBestDocumentExport[] = "ViewBestDocument";
using ViewBestDocumentProc = LONG (*)(HWND mainWindow, tagWUXRECORD* document, LONG takeOver, LONG* endCode);

}  // namespace ktabf

// The quick information on the main window; numbers are texts or null.
// 0 when the arguments do not fit (a supplier in sales mode, a customer in
// purchasing mode or beside a supplier) or the dialog cannot be built;
// else the dialog's end code.
LONG PreisSchnellauskunft(HWND mainWindow, const char* customer, const char* supplier, const char* article,
                          BOOL salesMode);
