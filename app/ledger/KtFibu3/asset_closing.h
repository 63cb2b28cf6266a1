#pragma once
// The fixed assets' side of the fiscal year: the depreciation accrual
// postings during the year, the year-end closing of the assets and its
// resets.
//
// Accruals: the depreciation of every asset whose life includes the year is
// credited to its asset account against the ledger constants' accrual
// account, one posting per open period (monthly accruals) or one in period
// 13. The posting numbers are kept per year in *AbgrBuch, what each asset
// contributed in its CAfA/CAfA12 fields.
//
// Closing: the year's accruals are reversed, each asset's depreciation of
// the year is posted against its expense account, an asset moved to another
// asset account during the year has its opening book value re-posted, and
// the assets and their history entries of the year are marked closed.
//
// Every run is all or nothing: the deletions, the asset fields and the
// postings of one run are committed together, or none of them stays.
#include "utils/date.h"
#include "win/types.h"

// Rebuilds the accrual postings of the year of `from` from that period on
// (the first open period). Nonzero on success, also when nothing was to
// post; 0 on failure, after the engine's reason was shown.
int BuchenAfAAbgrenzung(HWND window, PERIODE from);
// 1 while the year's accruals stand unreversed (or were never posted);
// 0 once the closing recorded their reversal.
int AfABuchungenZurueckgesetzt(HWND window, LONG year);

// Closes the fixed assets of the year for depreciation: 1 when the whole
// year was closed, 0 otherwise (nothing of the run stays).
int AnlJahresAbschluss(HWND window, LONG year);
// Undoes the closing of the year (next nonzero: of the year after it); the
// accrual postings stay. 1, or 0 when a table cannot be opened or the reset
// failed (then nothing was changed).
int AnbuRuecksetzenBJ(HWND window, LONG year, int next);
// Undoes closing and accruals of the year together. 1, or 0 as above.
int AnbuRuecksetzenOhne(HWND window, LONG year);
