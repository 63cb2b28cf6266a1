#pragma once
// The dialog of a new payment or debit proposal: the payment period, the
// account range, the key date, the discount options, the cheque range and
// the currencies; OK lets the proposal builder add the items that are due to
// the proposal list.
#include "win/types.h"

namespace zahlung {

// listKind 1 payments, 0 debits; *count the number of lines added. 1 when a
// proposal was built, 0 when cancelled.
int GetZVorschlag(HWND window, int listKind, int* count);

}  // namespace zahlung
