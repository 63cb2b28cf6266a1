#pragma once
// Rebuilding the balances of a fiscal year from its postings: every
// posting and posting line of the year is summed per account and period,
// and the sums replace the carry-forwards, debits, credits and balances of
// the year's balance rows in one transaction. A person account receives a
// posting's header amount as the posting engine books it (the header side
// with the discount, minus the rounding difference); every other account
// its lines. Budgets, print fields and other years stay as they are; an
// account left without postings in the year keeps its row with empty
// figures.
#include <string>
#include <vector>

#include "win/types.h"

// Asks for the year (first to last fiscal year, the last proposed) and
// rebuilds it: the result of FibuRebuildSalden, 0 when cancelled or when
// the company has no fiscal year.
LONG FibuRebuildSaldenDlg(HWND mainWindow);
// Rebuilds the year: 1 when rebuilt and committed, else 0 (the old figures
// stay). Ends with a message box that tells which.
LONG FibuRebuildSalden(HWND mainWindow, LONG year);

namespace ktfibu {

// The rebuild inside the caller's transaction and without the closing
// message: false when it failed or the user cancelled its progress window.
bool RebuildYearBalances(HWND mainWindow, LONG year);

// The accounts (in number order) whose balance rows of the year differ from
// what the year's postings give: carry-forwards, debits and credits of any
// period, or a row missing for an account with postings. Empty also when
// the postings could not be read (ok then false).
std::vector<std::string> AccountsOffTheirPostings(HWND mainWindow, LONG year, bool* ok = nullptr);

}  // namespace ktfibu
