#pragma once
// Fiscal years of the open company: creating the next (or the first) year
// with its taxation method and currency, and the list of the years with
// their periods and print and closing state.
//
// A creation is one transaction of the company database: nothing of it
// stays when the user cancels, a rule refuses the year or a write fails.
// Every refusal is a message box of KtUtils. After the attempt the open
// dialogs are told that fiscal years changed (DlgCustomEvent(main, -1, 0)).
#include <string>
#include <vector>

#include "win/types.h"

namespace ktutils {

// Taxation methods of FKopfIstVersteuerung.
inline constexpr LONG kAccrual = 0;        // Sollversteuerung
inline constexpr LONG kCashOutputTax = 1;  // Istversteuerung, output tax only
inline constexpr LONG kCashAllTax = 2;     // Istversteuerung, output and input tax

// What the year dialog starts from and what the user chose in it.
struct YearChoice {
    bool firstYear = false;  // no header, or every header marked deleted
    LONG year = 0;
    LONG startMonth = 1;       // first-year mode only
    LONG taxation = kAccrual;  // the previous year's method, then the chosen one
    LONG currency = 0;         // 0 national, 1 euro
    LONG country = 49;
};

// The method that the cash-basis choice gives for a country: output and
// input tax in Switzerland (41 and its regions 411 to 413), else output tax.
LONG CashBasisMethod(LONG country);

// Asks with the page "FKonstWizAbwBuJahr" whether the fiscal year is to
// begin in the month (2 to 12) instead of January: true on "Ja", false on
// "Zurück".
bool ConfirmAbweichendesJahr(HWND owner, LONG month);

// Runs the year dialog ("BuJahrMand" in first-year mode, else
// "BuJahrCreate") on choice: its end code, 0 when cancelled.
int RunYearDialog(HWND mainWindow, YearChoice& choice);

// One row of the fiscal-year list: the columns separated by tabs and the
// row's data, (year - 1900) * 16 + period (the year's own row: as period 1).
struct FiscalYearRow {
    std::string text;
    LONG data = 0;
};
// The years not marked deleted in year order, the periods 1 to 13 of the
// expanded year (0: none) below its row.
std::vector<FiscalYearRow> FiscalYearRows(HWND mainWindow, LONG expandedYear);
// The year of a row's data.
constexpr LONG FiscalYearOfRow(LONG data) { return data / 16 + 1900; }
// The data of a year's own row.
constexpr LONG FiscalYearRowData(LONG year) { return (year - 1900) * 16 + 1; }

// The fiscal-year list of a dialog page (a list item): the years and the
// periods of the expanded one. A double click on a row expands its year or
// collapses it; "Neu..." creates the next year and shows it expanded.
class FiscalYearList {
public:
    FiscalYearList(HWND mainWindow, HWND page, WORD list);
    // Fills the list anew: false when the headers cannot be read.
    bool fill();
    // A double click on the row at index.
    void toggle(int index);
    // Creates the year after the selected one (the next year of the
    // company): true when one was created.
    bool createNext();
    // Deletes the year of the selected row through the ledger's year
    // deletion: true when the year was deleted.
    bool deleteSelected();
    // Takes the person accounts' balances over from a company file the user
    // picks (another than the open one) and says how it went: true when
    // taken over.
    bool takeOverBalances();
    LONG expandedYear() const { return expanded_; }

private:
    LONG yearAt(int index) const;

    HWND mainWindow_;
    HWND page_;
    WORD list_;
    LONG expanded_ = 0;
};

}  // namespace ktutils

// Creates the next fiscal year of the open company (the first one when none
// exists): nonzero when a year was created, else 0.
LONG CreateNeuesBuchJahr(HWND mainWindow);
// The same; the two further values are not used (callers carry balances
// forward themselves).
LONG CreateNeuesBuchJahrMitBilanz(HWND mainWindow, LONG, LONG);
// Fills the list item of the dialog with the fiscal-year list: 1, or 0 when
// the headers cannot be read.
LONG FillBuchJahrListFromAbschlWiz(HWND mainWindow, HWND dialog, WORD item, LONG expandedYear);
