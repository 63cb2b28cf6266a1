#pragma once
// Money rounding of order processing and purchasing by the company's
// order-processing constants: unit prices by up to three price tiers, every
// amount by the chosen rounding step ("0,01" to "5,00"), tax amounts by the
// rules of the company's country. The rules are read once into a plain
// struct, so the rounding itself needs no database and no window.
#include "utils/currency.h"
#include "win/types.h"

namespace ktabf {

// The rounding settings of a company.
struct OrderRounding {
    Currency tierLimit1;  // FKAbfRundenBis1: unit prices up to it round by step1
    Currency tierStep1;   // FKAbfRundung1
    Currency tierLimit2;  // FKAbfRundenBis2
    Currency tierStep2;   // FKAbfRundung2
    Currency tierStep3;   // FKAbfRundung3: above limit 2
    LONG sumChoice = 0;   // FKABFRundungSumme, 0 "0,01" to 8 "5,00"
    LONG country = 49;    // telephone code of the company's country
};

// The settings of the company on the main window; false when the
// order-processing constants cannot be read.
bool ReadOrderRounding(HWND mainWindow, OrderRounding* rules);

// Rounds an amount; with unitPrice the price tiers apply first (an amount
// equal to a limit belongs to the lower tier; a zero step skips the tier).
void RoundAmount(const OrderRounding& rules, Currency& amount, bool unitPrice);
// Rounds a tax amount: Switzerland to 0.05 from choice "0,05", Austria to
// 0.1 from choice "0,10", Germany always to the cent; other countries not.
void RoundTax(const OrderRounding& rules, Currency& tax);
// How far a document-level amount must reach before it is spread over the
// tax buckets: about one and a half steps of the amount rounding.
Currency SpreadingLimit(LONG sumChoice);

}  // namespace ktabf

// Rounds *amount in place by the company's settings; 1 always (unchanged
// when the constants cannot be read).
LONG ABFRoundSumme(HWND mainWindow, tagCY* amount, BOOL unitPrice);
// Rounds the tax amount in place; 0 (unchanged) when the constants cannot
// be read, else 1.
LONG ABFRoundSteuer(HWND mainWindow, tagCY* tax);
