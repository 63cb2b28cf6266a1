#pragma once
// Charts of the evaluation lists: the user picks a definition row in a list
// and sees how its year value divides among its direct child rows (stock
// chart, pie or bars) or its value period by period next to its budget
// (movement chart). Values are the sums of the accounts whose evaluation
// code begins with the row's code (a sum reference takes the referenced
// code's accounts instead), in the ledger currency of the year. Reads only.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

inline constexpr int kChartPeriods = 13;

// The accounts found for a code in one pass: how many, their year values
// and their per-period values and budgets.
struct ChartAccounts {
    int count = 0;
    std::optional<Currency> year;
    std::array<Currency, kChartPeriods> periods{}, budget{};
};

// Adds the accounts whose first (pass 1) or second (pass 2) evaluation code
// begins with the code and that have balances in the year; a G code is only
// searched in pass 1, a W code only in pass 2. For B and A codes an account
// counts under the code its year value's sign selects. The number of
// accounts added.
int CollectChartAccounts(HWND mainWindow, const std::string& code, int pass, LONG year, int valueKind,
                         ChartAccounts& into);

// A slice of the stock chart: a direct child row with accounts.
struct StockSlice {
    std::string code, text;
    Currency value;
};
// The children of the row with values, in code order, and their total.
std::vector<StockSlice> StockChartSlices(HWND mainWindow, const std::string& code, LONG year, int valueKind,
                                         Currency* total);

// The text shortened for a chart: from n characters on it is cut at the
// first blank at or after position n (or kept whole) and "..." appended.
std::string CutChartText(const std::string& text, std::size_t n);

}  // namespace ktfibu

// Lets the user pick a row of the lists (bits 1 balance sheet, 2 profit and
// loss, 4 BWA) and charts it for the fiscal year of the start period with
// the value kind (1 opening, 2 movement, 3 closing values); the end period
// and the comparison are accepted and not used. 0 when the list cannot be
// opened, else 1 after it was closed.
int FibuBilanzGrafik(HWND mainWindow, PERIODE start, PERIODE end, int valueKind, int lists, int comparison);
