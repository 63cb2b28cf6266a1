#pragma once
// The chart data set of the reports: a report collects its figures point by
// point (a label and one amount per series), then shows them in the chart
// dialog (chart_dialog.h). Amounts are converted from the report's currency
// into the chart's currency as they are added, at the money class's current
// rates.
//
// The calls return 1 for success and 0 for failure; a failed call leaves
// the data set (and the caller's amounts) as they were. Adding the 201st
// point warns once that the chart gets crowded; the point is added all the
// same and no further point is made.
#include "controls/chart_data.h"
#include "utils/currency.h"
#include "win/types.h"

namespace ktutils {

// A data set: the points and texts, and the currencies its amounts are
// converted between (equal: no conversion).
struct GraphData {
    explicit GraphData(int series) : set(series) {}
    qvx::ChartDataSet set;
    int source = 0;
    int target = 0;
};

// The ledger currency of the newest fiscal year (the company's ledger
// currency when there is no year; 0 without either).
int ChartLedgerCurrency(HWND mainWindow);

}  // namespace ktutils

using HGRAPHDATA = ktutils::GraphData*;

// A new data set of `series` amounts per point into *data. Source -1 is the
// ledger currency, target -1 the source; without `convert` the amounts stay
// as added (source = target). Null texts are empty; the title and axis titles
// are cut to 80 characters, the legend names the series separated by ";" or
// "#". 0 for series < 1 or a missing out parameter.
BOOL GraphDataInit(HWND mainWindow, HGRAPHDATA* data, int series, const char* legend, const char* title,
                   const char* xTitle, const char* yTitle, int source, int target, BOOL convert);
// Appends a point: the label (cut to 29 characters) and the set's number of
// amounts, converted into the target currency and written back into
// `amounts`. 0 for a missing data set or amounts, and when an amount cannot
// be converted (message sGrafikUmrechnung; nothing is added).
BOOL GraphAddPoint(HGRAPHDATA data, tagCY* amounts, const char* label);
// Removes every point; a given title replaces the old one. 0 without a set.
BOOL GraphResetData(HGRAPHDATA data, const char* title);
// Frees the data set. 0 without one.
BOOL GraphDataExit(HGRAPHDATA data);
