#pragma once
// Deleting a fiscal year, or parts of its data: its budget values, its
// carry-forward postings, its movement data (postings, lines, open-item
// movements, balance figures) or the year as a whole. Only the oldest or
// the latest year may be touched, the oldest only as a whole and only when
// the year after it is fully closed. A deletion runs in one transaction:
// a refusal, a cancel or a failure leaves the company as it was. Every
// finished deletion of carry-forwards, movements or a whole year is
// written to the company's database protocol.
//
// A year deleted as a whole keeps its header with the deletion mark (the
// product variants 5 and 7, which ignore the mark, delete the header).
#include "win/types.h"

struct tagWUXRECORD;

// 1 when the year may be deleted; with show, a refusal is shown.
LONG CanFibuDelBuchJahr(HWND mainWindow, LONG year, LONG first, LONG last, BOOL show);
// The delete dialog for the year; header: a record of the caller on
// *bFibuHd or null. 1 only when the whole year was deleted.
LONG FibuDelBuchJahr(HWND mainWindow, tagWUXRECORD* header, LONG year);
// Deletes what the flags name (whole: everything of the year); header as
// above. 1 when done; a failure shows why and that the year could not be
// deleted.
LONG DeleteBuchungsJahr(HWND mainWindow, tagWUXRECORD* header, LONG year, BOOL budget, BOOL carryForwards,
                        BOOL movements, BOOL whole);
// 0 when the latest year with a deletion mark is the year before the
// given one or later, else 1 (also when no year carries a mark).
LONG CheckWithDeletedBuchJahr(HWND mainWindow, LONG year);
