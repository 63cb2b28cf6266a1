#pragma once
// The EU sales list ("Zusammenfassende Meldung") of a calendar quarter or
// year: one line per customer of another EU state with a VAT
// identification number, the taxable amount taken from the customer's
// open-item movements (invoices less discounts, carry-forwards left out) in
// whole units, and optionally a cover sheet with the page count. Reads only.
#include <optional>
#include <string>

#include "utils/currency.h"
#include "win/types.h"

namespace ktfibu {

// The period argument: quarters 1 to 4 or the whole year.
inline constexpr int kEuWholeYear = 5;

// The state code and number of a customer's VAT identification number when
// it may be reported: two capital letters, then a number that reads as a
// non-zero integer from its first or second character (so "ATU12345678"
// passes as well as "FR12345678901"); nothing otherwise.
struct VatId {
    std::string state, number;
};
std::optional<VatId> ReportableVatId(const std::string& id);

// Whether the first day of the movement's period (13 counts as 12) lies in
// the calendar year and the quarter (or the whole year).
bool InReportPeriod(HWND mainWindow, PERIODE periode, int period, int year);

// The amount of a line: rounded down to whole units, commercially for an
// Austrian company.
Currency ReportAmount(Currency amount, bool austrian);

}  // namespace ktfibu

// The tax adviser named on the cover sheet.
struct EuAdviser {
    const char* name1 = nullptr;
    const char* name2 = nullptr;
    const char* street = nullptr;
    const char* place = nullptr;  // postcode and place
    const char* telephone = nullptr;
};

// Prints the list of customers (kind 2; any other kind: suppliers) for the
// quarter 1 to 4 or the year (5), marked as a correction when corrected,
// with the cover sheet on request; amounts in the print currency. 0 when
// there was no line to print (after the message), else 1 (also when the
// print dialog was cancelled).
int EGListen(HWND mainWindow, int kind, int period, int year, int corrected, int withCover, const EuAdviser& adviser,
             int printCurrency);
// Prints the cover sheet alone, without page count; 1.
int EGDeckblatt(HWND mainWindow, int period, int year, int corrected, const EuAdviser& adviser, int printCurrency);
