#pragma once
// Reconciling the current register's cash book with the ledger: postings
// made directly on the cash account in the ledger come into the cash book
// as lines taken over ('-', read-only), lines whose posting was deleted in
// the ledger are deleted or set back to not posted, and the register's
// opening balance can be aligned with the ledger's opening balance of the
// cash account. Every step reports what it did; a refusal changes nothing.
#include <string>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

// The reconciliation dialog ("FIBUFRAGE") and run for the cash account;
// nonzero when the user confirmed and the run went through (the window
// then reloads), 0 when it did not start or was cancelled.
LONG KabuFibuAbgleich(HWND mainWindow, const std::string& kasseKonto);
// The ledger's opening balance of the account for the opening period: the
// carry-forwards of the opening year from the opening period on, else the
// balance up to the period before it. 1 when one of them could be read.
LONG KabuFibuAnfangssaldo(HWND mainWindow, const std::string& konto, PERIODE eroeffnung, Currency* saldo);
