#pragma once
// Reversal postings: a posting that may no longer be deleted is cancelled by
// a new posting that repeats its header and lines with negated amounts and
// takes back its open-item movements, so that balances, tax and open items
// return to their state before it. A second function reverses, in one
// posting, the monthly depreciation accrual postings of a fiscal year.
#include "KtFibu/postings/flat_posting.h"
#include "KtUtils/periods.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

// Number of accrual postings of a fiscal year (one a period).
inline constexpr int kAccrualSlots = 13;

using ktutils::PeriodsOfYear;

// The first period of the company that is still open for postings (after
// the closed and the journal-printed ones); false (and 0) when every
// existing year is closed.
bool FirstOpenPeriod(HWND mainWindow, PERIODE* periode);

}  // namespace ktfibu

// Reverses the posting on which the open header record ($bBuchung) stands:
// in its own period when that is open, else in the first open period. All
// or nothing in one transaction; the engine reports its own errors. 1 when
// the reversal was committed; the header record then holds its header.
int FibuStornoBuchung(HWND mainWindow, tagWUXRECORD* bBuchung);

// Reverses the accrual postings (0 for an empty slot) as one posting of the
// period through the open handle, which has no posting begun: the accrual
// account (the ledger constants' accrual account, which the caller passes)
// gets the net of all lines, every other account the negation of its own.
// The reversal's number into *stornoNr (0 when nothing was posted). 1 when
// posted or nothing was to reverse; 0 on failure with the error left in the
// engine.
int StornoAfAAbgr(HWND mainWindow, PERIODE periode, BUCHHANDLE handle, const char* accrualAccount,
                  const DWORD buchungsNr[ktfibu::kAccrualSlots], DWORD* stornoNr);
