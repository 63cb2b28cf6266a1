#pragma once
// The posting list: the headers of the postings of the first open fiscal
// year and later, newest first. A user with the right to change postings
// opens one posting in a small edit dialog (voucher number and date, DATEV
// date, text and memo; the amount and the lines shown), reverses it there
// and deletes selected postings; a user without it only looks. A posting
// printed in the journal or on an account sheet is shown locked and
// nothing of it is stored.
//
// Storing the edit runs in one transaction: a failed find or update stores
// nothing. Deleting and reversing go through the ledger's own deletion
// (posting_delete.h) and reversal (reversal.h), each all or nothing.
#include <string>

#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

// One line of a posting as the edit dialog's line list shows it: account,
// debit, credit, tax key, origin, contra account, voucher amount and its
// currency, separated by tab characters. Zero amounts show blank; a
// contra account starting with '*' shows as the split mark.
std::string PostingLineText(const tagWUXRECORD* line);

// Whether a carry-forward posting of the period may be deleted: only in
// the first fiscal year, and only while the year before the first open one
// is not marked deleted. Other postings always pass here.
bool MayDeleteCarryForward(HWND mainWindow, PERIODE periode);

}  // namespace ktfibu

// The list; the chosen posting's number and period into the outputs (both
// may be null). changeRight nonzero: the user may change, reverse and
// delete postings. 0 when the list cannot be opened, else the list's
// result.
LONG BrowseBuchung(HWND mainWindow, DWORD* number, PERIODE* periode, int changeRight);
// Whether a posting of the number exists (the period is not needed: numbers
// are unique).
LONG BuchungExist(HWND mainWindow, DWORD number, PERIODE periode);
// 1 when the text holds '*' or '?', else 0 (also for a null or empty text).
LONG HasWildcards(const char* text);
