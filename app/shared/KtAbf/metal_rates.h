#pragma once
// The quotations of the four non-ferrous metals (global table sNEKurs): one
// row per date with the price of 100 kg of each metal in one currency. The
// rates valid on a date are those of the newest row dated on or before it.
// The browse list enters, prints and charts them; a changed currency of a
// stored row converts its rates at today's rates after a question.
#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

// 1 and the date of the newest rate on or before *date (today when null);
// 0 when there is none or the table cannot be read.
LONG NEKursGetDate(HWND mainWindow, tagKDATE* date);
// The four rates valid on *date (required) with their date and currency; 0
// with zero rates, today and currency 0 when there is none.
LONG NEKursGetKurs(HWND mainWindow, tagCY* rates, tagKDATE* date, LONG* currency);
// Converts the four rates from one currency into another at today's rates;
// always 1.
LONG ConvertNEKurs(tagCY* rates, LONG from, LONG to);
// The browse list; with a date it starts there and writes the chosen
// rate's date back. Nonzero when a rate was chosen.
LONG BrowseNEKurs(HWND mainWindow, tagKDATE* date, tagKDATE* unused);

namespace ktabf {

// What one metal adds to a price held at the rate `notation`: weight x
// (rate - notation) / rateBase (100 when empty), per baseQuantity when one
// is given; nothing when the document has no rate for the metal, whose
// price is then not known rather than zero. Unrounded.
Currency MetalSurcharge(Currency weight, Currency rate, Currency notation, Currency rateBase, Currency baseQuantity);

// The list print of the rates from "from" to "to" with the change of each
// rate against the row before; 1 printed, 0 no rows or no form.
LONG PrintMetalRates(HWND mainWindow, const tagKDATE& from, const tagKDATE& to);
// The list without a date, as the master-data menus open it.
LONG BrowseMetalRates(HWND mainWindow);

}  // namespace ktabf
