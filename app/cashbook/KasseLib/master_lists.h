#pragma once
// The printed master lists of the cash book: the cash registers with their
// current balances and the voucher types, both in number order through the
// form runtime.
#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

// The register's balance over all its lines: the opening balance plus the
// receipts less the payments of every line not deleted.
Currency KasseGesamtBestand(HWND mainWindow, LONG nummer, const Currency& eroeffBestand);
// Prints the register list after the user's selection; 1 printed, 0 when
// cancelled or failed (the failure shown).
LONG KassenListeDrucken(HWND mainWindow);
// The same for the voucher types; the record, when given, is the list's.
LONG BelegartenListeDrucken(HWND mainWindow, tagWUXRECORD* record);
