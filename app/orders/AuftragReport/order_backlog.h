#pragma once
// The order backlog ("Auftragsbestand"): every position of an open order
// that is not yet delivered and invoiced in full, with the ordered value
// and the values still to deliver and to invoice, sorted and totalled by
// order number, customer, delivery week, delivery date or article.
//
// An open order is a document with the kind flag "Auftrag", none of
// "Angebot", "Rechnung", "Lieferschein" and "Storno", and no completion
// date; its positions are the order statistics (ABFPStat) of its order id.
// Every range is open on an empty side. The list writes nothing.
#include <optional>
#include <string>
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace auftragreport {

enum class BacklogSort { Order = 0, Customer = 1, Week = 2, Date = 3, Article = 4 };

struct BacklogSelection {
    BacklogSort sort = BacklogSort::Order;
    std::string customerFrom, customerTo, articleFrom, articleTo, agentFrom, agentTo;
    std::optional<KALWOCHE> weekFrom, weekTo;  // all sorts but the delivery date
    std::optional<tagKDATE> dateFrom, dateTo;  // the sort by delivery date
    int currency = -1;
};

// One listed position with its order.
struct BacklogLine {
    LONG docId = 0;
    std::string erfNr, orderNr, customer, customerName, agent, agentName;
    tagKDATE date{}, deliveryDate{};
    KALWOCHE week = 0;
    LONG positionId = 0;
    std::string article, name1, name2, unit;
    LONG decimals = 2;
    Currency ordered, toDeliver, toInvoice;            // quantities
    Currency value, valueToDeliver, valueToInvoice;  // values as the statistics keep them
};

// The lines of the selection in the order of its sort.
std::vector<BacklogLine> SelectBacklog(HWND mainWindow, const BacklogSelection& selection);

// 1 printed, 0 failure, 2 the form cannot be opened, 3 no position.
int PrintBacklog(HWND mainWindow, const BacklogSelection& selection);

// A point of the chart: the ordered value and the values still to deliver
// and to invoice of an order, a delivery week or an article (by the sort;
// the sort by delivery date has no chart).
struct BacklogPoint {
    std::string label;
    Currency value, toDeliver, toInvoice;
};
std::vector<BacklogPoint> BacklogChartPoints(HWND mainWindow, const BacklogSelection& selection);
// The chart's title: "Auftragsbestandsliste " and the first of the
// customer, representative and article ranges that has a bound, else
// " (Alle)".
std::string BacklogChartTitle(const BacklogSelection& selection);
// 1 shown, 0 failure (also for the sort by delivery date), 3 no position.
int ShowBacklogChart(HWND mainWindow, const BacklogSelection& selection);

}  // namespace auftragreport

// The command "Auftragsbestand..." (its dialog "PrintAuftragbestand").
LONG AuftragsBestandCommand(HWND mainWindow);
