#pragma once
// The customer sales list ("Kundenumsatzliste"): the turnover of each
// customer of a number range within a period, from the sales statistics,
// sorted by customer number, short name, turnover or postal code, printed
// through the form "Kundenumsatzliste" or shown as a chart with one bar per
// customer.
#include <string>
#include <vector>

#include "AuftragReport/report_frame.h"

namespace auftragreport {

enum class CustomerSort { kNumber = 0, kShortName = 1, kTurnover = 2, kPostalCode = 3 };

struct CustomerSalesSelection {
    TextRange customers;  // empty bounds: "D000000" to "D999999"
    DateRange period;
    CustomerSort sort = CustomerSort::kNumber;
    int currency = -1;  // the chosen currency
};

// One listed customer: its account data and its turnover in the period
// (statistics currency; the credit limit converted into it).
struct CustomerSales {
    std::string number, shortName, postalCode, town, letterPostalCode, letterTown, representative, invoiceRecipient;
    Currency creditLimit, turnover, discount;
    LONG taxKey = 0, group = 0, priceGroup = 0;
    tagKDATE lastSale{};
};

// The customers (kind D) of the range with statistics rows in the period,
// a customer whose rows sum to zero included, in the order of the sort.
std::vector<CustomerSales> SelectCustomerSales(HWND mainWindow, const CustomerSalesSelection& selection);

Result PrintCustomerSales(HWND mainWindow, const CustomerSalesSelection& selection);
// One bar per customer; sort order 2 in turnover order, the others in
// number order.
Result ChartCustomerSales(HWND mainWindow, const CustomerSalesSelection& selection);

// The command "&Kunden...": its selection dialog.
LONG KundenUmsatzListe(HWND mainWindow);

}  // namespace auftragreport
