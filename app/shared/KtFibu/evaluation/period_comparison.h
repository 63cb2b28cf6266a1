#pragma once
// The period comparison of the general accounts: for each account a value
// of one period range and one of another (each the budget, the balance or
// the turnover; the ranges may lie in different fiscal years), their
// difference and the difference in percent, subtotals when a chosen digit
// of the account number changes and a final total. Reads only.
#include <optional>
#include <string>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

// What a range's value is.
enum ComparisonValueKind : int { kVglBudget = 0, kVglSaldo = 1, kVglUmsatz = 2 };
// Which accounts are printed.
enum ComparisonSelection : int { kVglAlleKonten = 0, kVglGuVKonten = 1, kVglBilanzKonten = 2 };

struct ComparisonRange {
    PERIODE from = 0, to = 0;
    int kind = kVglSaldo;
};

struct PeriodComparisonChoices {
    int selection = kVglAlleKonten;
    ComparisonRange first, second;
    int subtotalPosition = 0;  // character of the account number (1: first digit); 0 no subtotals
    int printCurrency = 0;
};

// The account's value over the range, in the company's ledger currency;
// nothing when it has no balances row in any year of the range.
// balances: a record open on *bSalden.
std::optional<Currency> RangeValue(HWND mainWindow, tagWUXRECORD* balances, const std::string& account,
                                   const ComparisonRange& range);
// Whether the account (a *sSachKto row) is printed with the selection.
bool PassesSelection(const tagWUXRECORD* account, int selection);
// 100 x difference / |base|; nothing when the base is empty or zero.
std::optional<Currency> DiffPercent(const std::optional<Currency>& base, const Currency& difference);

// Prints the comparison; false (after the no-data message where it
// applies) when the dialog stays open.
bool PrintPeriodComparison(HWND mainWindow, const PeriodComparisonChoices& choices);

}  // namespace ktfibu

// The dialog "Periodenvergleich": 1 when it ended after a printed list, 0
// when it could not be opened or was left with "Abbrechen".
int PeriodenVergleich(HWND mainWindow);
