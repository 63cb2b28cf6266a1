#pragma once
// When an order is done, and the final number of an invoice. An order is
// done when each of its positions is delivered and invoiced as ordered; its
// documents then carry the done date, and what it still held reserved is
// released. Taking the done state back reserves it again.
#include <vector>

#include "win/types.h"

struct tagWUXRECORD;

namespace auftraglib {

// The ids of the order's documents, newest first.
std::vector<LONG> DocumentsOfOrder(HWND mainWindow, LONG order);

}  // namespace auftraglib

// -1 nothing to do, 0 the order is not complete, 1 it is complete. The
// *ABFPStat record is left where it stood.
LONG IsAuftragReady(tagWUXRECORD* document, tagWUXRECORD* positionStats);
// Sets (set 1) or takes back the done state of the document's order with
// its reservations (*ArtMenge record); with check 1 only when
// IsAuftragReady is not negative. 1 when every update succeeded.
LONG SetAuftragReady(tagWUXRECORD* document, tagWUXRECORD* positionStats, tagWUXRECORD* quantities, BOOL check,
                     BOOL set);
// Gives an unprinted invoice the next invoice number that no document
// carries yet, inside a transaction with the constants locked; other
// documents are left alone (the result is then ABFDocOptGedruckt).
LONG GetRgNr(HWND mainWindow, tagWUXRECORD* document);
