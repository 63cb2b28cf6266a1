#pragma once
// What the dialogs of the purchasing lists share: the currency list preset
// with the ledger currency of the posting date's year, and the look-ups of
// supplier and article bounds.
#include <optional>

#include "utils/date.h"
#include "win/types.h"

namespace bestelllib {

// Fills the dialog's currency list and chooses the ledger currency of the
// year of the current posting date (none when it cannot be read).
void FillPostingYearCurrency(HWND mainWindow, HWND dialog, WORD item);
// Opens the supplier browse list (accounts of kind 'K') or the article
// browse list at the item's text and puts the chosen number into the item.
void LookUpSupplier(HWND mainWindow, HWND dialog, WORD item);
void LookUpArticle(HWND mainWindow, HWND dialog, WORD item);
// The date of a date item; none when it is empty or no valid date.
std::optional<tagKDATE> ItemDate(HWND dialog, WORD item);

}  // namespace bestelllib
