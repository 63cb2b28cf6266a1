#pragma once
// Deleting purchasing's movement data ("Bewegungsdaten löschen"): completed
// documents and price inquiries up to a date, the printed goods-receipt
// journal up to a date, and as a re-initialisation all documents with their
// number ranges, the running inventory, all stock movements, the purchase
// statistics, the stock figures and the suppliers' date of last turnover,
// as chosen in the dialog "DelBew"; then the consistency check.
//
// Each phase is a transaction of its own: a failed phase rolls back whole
// and leaves the phases before it. The goods-receipt journal is a record
// the law keeps for ten years: its printed rows go only once their
// retention ended, whatever date was chosen.
#include "win/types.h"

// 1 when the chosen deletions succeeded (the last phase that reports a
// result decides), 0 when the user cancelled, a table could not be opened
// or that phase failed.
LONG DeleteBewegung(HWND mainWindow);
