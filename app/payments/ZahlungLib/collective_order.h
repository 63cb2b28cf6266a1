#pragma once
// The prints of an execution through the form runtime: the bank collective
// order of an executed run (every executed single payment with its
// recipient, bank, items, purpose text and total, and the run's totals) and
// the execution protocol with the data of a house bank; and the list of the
// recorded payments or debits.
#include <string>

#include "win/types.h"

namespace ktzvk {
class CZahlung;
}

namespace zahlung {

// Nonzero when printed; 0 for no run or when the form could not print.
int PrintBSammler(HWND window, ktzvk::CZahlung* run);
// 1 printed, 0 not printed, 2 the form could not be opened.
int ProtokollDrucken(HWND window, LONG houseBank, const std::string& protocol);

// The payments (kind 2) or debits (kind 1) recorded from a date the user
// chooses, printed as "Liste der Zahlungen" or "Liste der Lastschriften"
// (payments with positive amounts). The print's result; 0 when cancelled,
// when nothing was recorded (the user is told) or the print failed.
int ZReport(HWND window, int kind);

}  // namespace zahlung
