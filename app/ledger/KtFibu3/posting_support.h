#pragma once
// What every posting of the fixed assets reads of the ledger: today's date,
// the posting currency of the year, the accounts of the ledger constants,
// and the message of a failed posting.
#include <string>

#include "utils/date.h"
#include "win/types.h"

namespace ktfibu3 {

tagKDATE Today();
// The posting currency of the current fiscal year.
int PostingCurrency(HWND window);
// A number of the ledger information of the year (0 when it has none).
LONG LedgerNumber(HWND window, LONG year, int item);
// An account of the ledger constants by its information item ("" when unset).
std::string LedgerAccount(HWND window, int item);
// "Buchungsfehler %s" with the engine's reason.
void ShowPostingError(HWND window, const std::string& reason);

}  // namespace ktfibu3
