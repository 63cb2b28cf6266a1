#pragma once
// The open-item tax journal: the unsettled items of customers (output tax)
// or suppliers (input tax), each split by the tax keys of the posting that
// created it into invoice, paid and open shares and the tax still contained
// in the open share.
#include "utils/date.h"
#include "win/types.h"

// Kind of journal: both (output tax, then input tax), input tax only,
// output tax only.
enum : int { kOpJournalAlle = 0, kOpJournalVorsteuer = 1, kOpJournalUmsatzsteuer = 2 };

// The items whose first movement lies in the periods first..last. Currency
// is the index the amounts print in. True when a journal was printed.
BOOL DruckOPJournal(HWND mainWindow, int kind, PERIODE first, PERIODE last, int currency);
// The items whose invoice date lies in first..last (both included).
BOOL DruckOPJournal(HWND mainWindow, int kind, const tagKDATE* first, const tagKDATE* last, int currency);
