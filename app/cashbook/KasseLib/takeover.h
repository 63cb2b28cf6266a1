#pragma once
// The cash sales that order processing posts leave a row in the transfer
// table tKasTrans for the cash book of the register on the order-processing
// cash account. Order processing does not write such rows yet, and its
// constants do not yet name the voucher type of cash sales: the take-over
// finds the rows of the register's currency and reports how many wait.
#include "KasseLib/registers.h"
#include "win/types.h"

// The rows waiting for the register's currency into *wartend (may be null).
// 1 when nothing waits; 0 when rows wait, which cannot be taken over yet and
// stay in the table.
LONG InsertAbfBuchungen(HWND mainWindow, const kasse::KassenDaten* kasse, LONG* wartend = nullptr);
