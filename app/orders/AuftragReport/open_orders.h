#pragma once
// The open orders ("Offene Aufträge"): the orders not yet finished with
// their value and the value still to be delivered and to be invoiced, in
// entry-number order or by customer with customer subtotals, printed
// through the form "Offene Aufträge" or charted per order or customer.
#include <string>
#include <vector>

#include "AuftragReport/report_frame.h"

namespace auftragreport {

enum class OpenOrderSort { kEntryNumber = 0, kCustomer = 1 };

struct OpenOrderSelection {
    TextRange customers, representatives;
    OpenOrderSort sort = OpenOrderSort::kEntryNumber;
    int currency = -1;
};

// One open order, its amounts in the statistics currency.
struct OpenOrder {
    std::string number;  // the order number, else the entry number
    tagKDATE date{};
    std::string customer, shortName, representative;
    Currency net, total;           // ABFDocNetto, ABFDocSumme
    Currency delivered, invoiced;  // the values of its position statistics
    // The remaining values of the value (net for the list, total for the
    // chart): still to be delivered, and still to be invoiced, which an
    // over-delivery raises by its excess.
    Currency toDeliver(const Currency& value) const { return value - delivered; }
    Currency toInvoice(const Currency& value) const;
};

// The orders (type with "Auftrag", without "Rechnung", not finished) of the
// ranges, in the order of the sort: by document type and entry number, or
// by customer, order number and date.
std::vector<OpenOrder> SelectOpenOrders(HWND mainWindow, const OpenOrderSelection& selection);

Result PrintOpenOrders(HWND mainWindow, const OpenOrderSelection& selection);
Result ChartOpenOrders(HWND mainWindow, const OpenOrderSelection& selection);
// The chart's title: the first range with a bound (customers, then
// representatives), or " (Alle)".
std::string OpenOrdersChartTitle(const OpenOrderSelection& selection);

// The command "&Offene Aufträge...".
LONG OffeneAuftraege(HWND mainWindow);

}  // namespace auftragreport
