#pragma once
// The chart of the order intake book and of the daily turnover list: one
// point per day or calendar month with the gross and the net amount of the
// documents of the range, in the statistics currency (the chart converts
// them into the chosen one). The intake counts the orders (kind flag
// "Auftrag" without "Rechnung" and "Lieferschein"); the turnover counts the
// numbered invoices with quantities and takes the numbered cancellation
// invoices off.
#include <string>
#include <vector>

#include "AuftragReport/date_groups.h"
#include "utils/currency.h"
#include "win/types.h"

namespace auftragreport {

enum class ChartVariant { Turnover = 0, Intake = 1 };

struct ChartPoint {
    std::string label;
    Currency gross, net;
};

// The points of the range, in date order.
std::vector<ChartPoint> DateGroupChartPoints(HWND mainWindow, const DateGroupSelection& selection,
                                             ChartVariant variant);

// Shows the chart: 1 shown, 0 failure, 3 no document in the range.
int ShowDateGroupChart(HWND mainWindow, const DateGroupSelection& selection, ChartVariant variant);

}  // namespace auftragreport
