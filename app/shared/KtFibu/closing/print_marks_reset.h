#pragma once
// Taking back the marks that final prints and closings leave on a fiscal
// year: the journal marks (header counters, posting marks and numbers),
// the account-sheet marks (header marks, posting and line marks, the print
// state of the balances) and the closed periods. For Austrian companies the
// rows the final prints wrote into their run tables go as well.
//
// Each reset is one transaction: a refusal or a failure changes nothing and
// shows one information box naming the year. A finished reset is written to
// the company's database protocol. Results are 1 (done) or 0.
//
// The resets follow the order of the prints: the journal cannot be reset
// while account sheets of the year are printed (from a period: at or after
// it), and the whole-year journal and account-sheet resets are refused while
// a period of the year is closed. Reopening periods has no such guard; the
// caller resets closing, account sheets, journal in that order.
#include "win/types.h"

LONG BuchJournalReset(HWND mainWindow, LONG year);
// The journal of the periods first to last; the journal counts as printed
// through first - 1 afterwards.
LONG BuchJournalResetPeriode(HWND mainWindow, LONG year, LONG first, LONG last);
LONG KontenBlaetterReset(HWND mainWindow, LONG year);
// The account sheets of the periods first to last; the print amounts of the
// balances go only when first is 1.
LONG KontenBlaetterResetPeriode(HWND mainWindow, LONG year, LONG first, LONG last);
// Reopens every period of the year.
LONG BuchJahrReset(HWND mainWindow, LONG year);
// Reopens the periods from first on.
LONG BuchJahrResetPeriode(HWND mainWindow, LONG year, LONG first);
