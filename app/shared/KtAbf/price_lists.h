#pragma once
// Price lists: named lists (key descriptions of kind 20), each in one
// currency, that give articles a price and a discount of their own
// (*ArtPreis). A list names which of the article's three flat prices is
// shown beside the list price ("Standardpreise"); that flat price also sets
// the list's tax kind and currency. Changing the currency of a stored list
// converts its prices after a question; deleting a list deletes its prices.
#include <string>

#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;
struct tagFORMSTRUCT;
using HFORM = tagFORMSTRUCT*;

namespace ktabf {

// A price list (key description of kind 20) as prices are found by it.
struct PriceList {
    LONG number = 0;
    std::string name;
    LONG standardPrice = 0;  // the flat price (1 to 3) shown beside it
    LONG currency = 0;
    bool tiers = false;  // discount tiers apply to its prices
    bool gross = false;  // its prices include tax
};
// The list of that number; false when there is none.
bool ReadPriceList(HWND mainWindow, LONG number, PriceList* list);

// The row of an article in a price list (*ArtPreis).
struct ListPrice {
    Currency price;
    Currency discount;
    std::string name1;
    std::string name2;
};
// The article's row in the list; false when it has none.
bool FindListPrice(HWND mainWindow, LONG list, const std::string& article, ListPrice* price);

// The list of the price lists without a choice, as the master-data menus
// open it.
LONG BrowsePriceLists(HWND mainWindow);

// What the print of the price lists covers: the lists from..to (to 0: all
// from "from" on), with or without their article prices, shown in a
// currency of the company.
struct PriceListPrint {
    LONG from = 1;
    LONG to = 99;
    bool articles = true;
    LONG currency = 0;
};
// Prints the lists ("Preislisten"); the prices are converted from each
// list's currency at today's rates (not stored). 1 when printed; 0 with
// "Es sind keine Daten vorhanden!" when no list lies in the range, or with
// the print error on failure.
LONG PrintPriceLists(HWND mainWindow, const PriceListPrint& what);

// The lists' prints of this module share their form's shape: a header
// (block 1), two blocks bound to records (2 and 3) and a footer (block 4).
// Opens the form of that name in the form library of the module.
bool OpenListForm(HFORM form, const char* name, tagWUXRECORD* second, tagWUXRECORD* third);
// Ends a list print: footer and output when a form was opened, then
// "Es sind keine Daten vorhanden!" when nothing was printed, or the print
// error on failure. 1 when printed.
LONG FinishListPrint(HWND mainWindow, HFORM form, bool started, bool ok);

}  // namespace ktabf

// The list of the price lists with their edit page. Nonzero when one was
// chosen; its number then goes to *list (when given).
LONG BrowsePreisListen(HWND mainWindow, LONG* list);
// The article prices of one price list with their edit page; the record
// (or null) receives the chosen row.
LONG BrowsePreisListe(HWND mainWindow, LONG list, tagWUXRECORD* price);
// Fills the combo with the price lists (their names, data the number) after
// an entry "(keine)" with data 0; 0 when the table cannot be read.
LONG FillComboPreisListen(HWND mainWindow, HWND dialog, WORD item);
