#pragma once
// The account balance list ("Saldenliste"): carry-forward, debit, credit
// and balance of every account with a balance row, printed through the form
// "Saldenliste" in up to five sections (suppliers, customers, then all
// general accounts or separately the profit-and-loss, balance-sheet and
// short-evaluation accounts). Person accounts get a total line per account
// group at the end of each fiscal year; general accounts optional subtotals
// whenever a chosen digit of the number changes.
//
// The information print sums the period slots of the balances; the final
// print shows the values the last final account-sheet print recorded, in
// the year's posting currency (asked to switch when another was requested;
// Cancel prints nothing). Setup failures return 0 silently; nothing to
// print shows an information box. Reads only.
#include "utils/date.h"
#include "win/types.h"

// Section bits.
enum : LONG {
    kSaldenGuV = 1,
    kSaldenBilanz = 2,
    kSaldenLieferanten = 4,
    kSaldenKunden = 8,
    kSaldenBwa = 16,
    kSaldenSachkonten = kSaldenGuV | kSaldenBilanz | kSaldenBwa,
};

// 1 when at least one section printed a line. selection: when not empty,
// only general accounts with that selection mark (case ignored); subtotal
// digit n > 0: subtotal when the n-th digit after the letter changes; sort
// 1 by number, else by name; printCurrency: currency index of an
// information print.
LONG KontenSaldenListe(HWND mainWindow, PERIODE first, PERIODE last, LONG sections, LONG customerGroupFrom,
                       LONG customerGroupTo, LONG supplierGroupFrom, LONG supplierGroupTo, const char* selection,
                       LONG subtotalDigit, LONG sort, BOOL info, LONG printCurrency);
