#pragma once
// The dialog side of the currency list (currencies.h): currency lists of
// any dialog or table cell, the currency table dialog "WaehrungEx" in which
// the user keeps the company's currencies and rates, and the currency
// calculator "WaehrungsRechner" that converts a field's amount from another
// currency.
//
// The table is checked whole before anything is written: a refused table
// shows its message (the dialog stays open) and leaves the stored table,
// the in-memory list and the money class's rates as they were. A table that
// passes is written in one transaction and loaded again.
#include <cstddef>
#include <string>
#include <vector>

#include "KtUtils/currencies.h"
#include "utils/currency.h"
#include "win/types.h"

namespace ktutils {

// The entries of the list shown in list controls: all entries, or only the
// national currency and the euro.
inline constexpr LONG kExtraEntryData = 32767;  // item data of the extra text
inline constexpr int kMaxCurrencyRows = 20;
// Rates above this many units per reference unit are not supported.
inline constexpr double kMaxCurrencyRate = 100000.0;

// The verdict on the rows of the table dialog: message 0 when they form a
// list, which then is rows [0, count); else the string id of the refusal and
// the code it names.
struct CurrencyTableCheck {
    UINT message = 0;
    std::string code;
    std::size_t count = 0;
};

// The list ends at the first empty code followed by an empty code (or the
// last row); a gap before filled rows, a row without name, a code twice and
// a rate outside (0, 100000] are refused, in this order for each row.
CurrencyTableCheck CheckCurrencyRows(const std::vector<CurrencyRow>& rows);

// Writes the rows as the company's table $Waehrung (the row numbered
// `reference` becomes the reference currency) in one transaction, then loads
// the list again. False when the table could not be written: nothing changed.
bool StoreCurrencyTable(HWND mainWindow, const std::vector<CurrencyRow>& rows, int reference);

// The tool-tip text of an amount in a currency: "1.234,56 EUR".
std::string CurrencyToolTip(const tagCY& amount, int currency);

}  // namespace ktutils

// Fills a currency list control of a dialog and selects the index, else the
// control's current value, else the company's ledger currency. In Switzerland the list holds "SFR" alone and is
// hidden. The extra text, when given, comes first (item data 32767). 1.
int FillComboWaehrung(HWND mainWindow, HWND dialog, WORD control, int index, BOOL withName, const char* extra);
int FillComboWaehrungEx(HWND mainWindow, HWND dialog, WORD control, bool all, int index, BOOL withName,
                        const char* extra);

// Runs the currency table dialog; 1 when it ended with OK (the table was
// stored), else 0.
int KtBrowseWaehrung(HWND mainWindow);

// Runs the currency calculator on the amount of the field (a dialog control,
// or the current row of the dialog's table grid that shows the field) in currency `index`; 1 when
// the user took the converted amount over (written back into the field, and
// its tool-tip text into *toolTip when given), 0 when cancelled.
int KtWaehrungsRechner(HWND dialog, WORD control, int index, std::string* toolTip);
