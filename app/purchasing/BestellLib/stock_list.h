#pragma once
// The stock list ("Lagerbestand"): the stock-kept articles of a range,
// sorted and grouped in one of five ways, with their stock figures and, on
// request, a stock value per article (mean purchase price or one of the
// three flat sales prices, in the statistics currency; the full value or
// the article's valuation rate of it) with group subtotals and a total.
#include <optional>
#include <string>

#include "utils/currency.h"
#include "win/types.h"

namespace bestelllib {

// Sorts of the list: 0 article group, 1 search tree, 2 article number,
// 3 article name, 4 storage location.
enum StockSort : int { kByGroup = 0, kByTree = 1, kByNumber = 2, kByName = 3, kByStorage = 4 };

// The bounds of the list; an empty text and a storage location -1 are
// open.
struct StockBounds {
    std::string groupFrom, groupTo, artNrFrom, artNrTo;
    LONG storageFrom = -1, storageTo = -1;
};

// The name of a storage location (key description of kind 12); none when
// it has none.
std::optional<std::string> StorageLocationName(HWND mainWindow, LONG number);

// Whether an article (its group, number and storage location) is in the
// bounds: 0 skip it, 1 take it, 2 stop (the sort is past the range).
LONG LagerbestandInRange(const std::string& group, const std::string& artNr, LONG storage, const StockBounds& bounds,
                         int sort);

struct StockListOptions {
    int sort = kByGroup;
    int basis = 0;   // 0 no valuation, 1 mean purchase price, 2-4 flat sales price 1-3
    int factor = 0;  // 0 the valuation rate, 1 the full value
    bool withEmptyStock = false;
    int currency = -1;
};

// The value of a stock at a price per price unit, to cents; with the
// valuation rate the rate's percentage of it.
Currency StockValue(const Currency& price, const Currency& stock, const Currency& priceUnit, bool byRate,
                    const Currency& rate);

// 1 printed, 2 the form cannot be opened or nothing was output, 3 nothing
// selected, 0 its records cannot be made.
LONG PrintLagerbestand(HWND mainWindow, const StockBounds& bounds, const StockListOptions& options);

}  // namespace bestelllib

// The stock list through its dialog "LagerBestand": 1 after a printed list,
// else 0.
LONG LagerbestandEx(HWND mainWindow);
