#pragma once
// The year-end closing: carries the closing balances of a fiscal year into
// the first open period of the next year as carry-forward postings (always
// for customers and suppliers when asked, for balance-sheet and financial
// accounts on request), optionally carries the budget into the next year,
// and with "complete" marks the year closed and printed through its last
// period. Without "complete" it is the carry-forward correction of a year
// already closed: it posts only the differences.
//
// Everything of one run lies in one transaction: a refusal, a cancel or a
// failed posting leaves the company as it was, and one information box
// names the step that failed. Because only differences are posted, a
// second run without changes in between posts nothing.
#include "win/types.h"

// 1 when everything was written, else 0.
LONG FibuJahresabschluss(HWND mainWindow, LONG year, BOOL balanceSheet, BOOL persons, BOOL budget,
                         BOOL balanceAsBudget, BOOL complete);

namespace ktfibu {

// Copies the budget of periods 1 to 12 of every account of the year (or,
// with balanceAsBudget, its balances) into the budget of the next year,
// converted into the next year's currency; accounts whose twelve values
// are all zero are passed over. Inside the caller's transaction; false
// when a row could not be written.
bool CarryBudgetForward(HWND mainWindow, LONG year, bool balanceAsBudget);

}  // namespace ktfibu
