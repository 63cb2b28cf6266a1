#pragma once
// The G/L split of a single payment: the user spreads the payment's amount
// over G/L accounts row by row; each row shows the account's name, tax key
// and the tax its amount contains, and the remaining amount is kept up to
// date. OK replaces the payment's items by one item per G/L account; a
// cancelled dialog leaves the payment as it was.
#include "KtZvk/payment_run.h"
#include "utils/date.h"
#include "win/types.h"

namespace ktzvk {

// 1 when the user confirmed (the payment then holds the split); 0 when
// cancelled, without a payment or when the dialog cannot be prepared.
int DoSachListenDialog(HWND window, ZvkEinzelZahlung* payment, const tagKDATE& postingDate);
// 1 for "S" followed by six digits, else 0.
int ValidSachKto(const char* account);

}  // namespace ktzvk
