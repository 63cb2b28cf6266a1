#pragma once
// The posting voucher ("Buchungsbeleg") of one posting through the form
// "Buchungsbeleg": the header, one line per posting line with its debit or
// credit account (a line with a debit amount counts as debit), and the
// open-item movements the posting created. Reads only; a table, the form
// job or the form that cannot be opened ends the print silently.
#include "win/types.h"

struct tagWUXRECORD;

// posting: a record on $bBuchung holding the posting.
void FibuBelegDruck(HWND mainWindow, tagWUXRECORD* posting);
