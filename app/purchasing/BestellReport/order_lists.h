#pragma once
// The ordered stock ("Bestellbestand": the positions of purchase orders with
// outstanding quantities, by order or by article) and the open purchase
// orders ("Offene Bestellungen": the undelivered orders with their order
// and outstanding values), both printed in the chosen currency.
#include <string>

#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace bestellreport {

struct OrderListSelection {
    int sort = 0;  // ordered stock: 0 number, 1 supplier, 2 delivery date, 3 article; open orders: 0 to 2
    std::string supplierFrom, supplierTo, articleFrom, articleTo;
    int currency = -1;
};

// The value of a position in the currency: its total converted from the
// document's currency, without the tax it contains for an inclusive
// document.
Currency PositionValue(const tagWUXRECORD* document, const tagWUXRECORD* position, int currency);
// The outstanding part of a value: value x outstanding / quantity, to cents.
Currency OutstandingValue(const Currency& value, const Currency& outstanding, const Currency& quantity);

// 1 printed, 2 the form cannot be opened, 3 nothing selected, 0 a failure.
LONG PrintOrderedStock(HWND mainWindow, const OrderListSelection& selection);
LONG PrintOpenOrders(HWND mainWindow, const OrderListSelection& selection);

}  // namespace bestellreport

// The commands "Bestellbestand..." (dialog "BestBestand") and
// "Bestellungen..." (dialog "OffBest"): 1 when a list was printed.
LONG Bestellbestand(HWND mainWindow);
LONG Bestellungen(HWND mainWindow);
