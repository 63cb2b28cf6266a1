#pragma once
// The counter account of a cash-book line. A voucher type names it, or
// leaves it open: "S DIV." spreads the line over several general-ledger
// accounts (the split-list dialog of the payment transactions), a pattern
// such as "S*" lets the user choose a general-ledger account ("DLGSACH"),
// "D*" or "K*" a customer or supplier ("DLGDK"); a person account on a
// register that posts into the ledger settles open items (the open-item
// assignment of the ledger). A posted line only shows what it has.
//
// The results: nonzero when the line changed (or, for the account
// dialogs, when it keeps an account after a cancel).
#include <string>

#include "KasseLib/lines.h"
#include "win/types.h"

namespace kabu {

// Checks a counter account for the side of the line: 0 when it may be
// used, else the string of the message (an expense account for a receipt,
// a revenue account for a payment, unknown or empty).
UINT GegenkontoFehler(HWND mainWindow, const std::string& konto, bool einnahme, bool person);

}  // namespace kabu

// The sub-dialog for the line by the first letter of the voucher type's
// account (see above); with immer the account dialog opens also for an
// account without pattern.
LONG KabuGegenkontoDetail(HWND mainWindow, const std::string& belegartKonto, kasse::KassenZeile* zeile, LONG immer);
// The general-ledger account dialog: *konto in the voucher type's account
// (or the line's), out the chosen one.
LONG KabuSachKontoDialog(HWND mainWindow, std::string* konto, const kasse::KassenZeile& zeile,
                         const std::string& belegartKonto);
// The same for a customer or supplier.
LONG KabuPersKontoDialog(HWND mainWindow, std::string* konto, const kasse::KassenZeile& zeile,
                         const std::string& belegartKonto);
