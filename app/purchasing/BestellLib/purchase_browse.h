#pragma once
// The browse list of purchasing documents ("DocLoad"): the document window
// loads a document from it, takes an order as the base of a goods receipt
// or a price inquiry as the base of an order, or loads a document as a
// copy. The full list shows every document with its view modes (orders,
// receipts, price inquiries, all; the mode is kept for the next run),
// printing and deletion; the plain choice list only what the purpose
// allows. A document is taken only with the right of its kind (purchasing
// rights 1 price inquiries, 2 orders, 4 goods receipts).
#include "win/types.h"

struct tagWUXRECORD;

// document: a *BestDok record, which receives the chosen row; supplier:
// only that supplier's documents (null or "": all); kind: the caller's
// document kind on entry, the kind to work in on return; newDocument: 1
// when the row is the base of a new document (or a copy), 0 when it is
// loaded; fullList: the full list. 0 when cancelled, 1 when a document was
// taken (also for a new delivery, 2037, and a copy, 2038).
LONG BrowseBestellung(HWND mainWindow, tagWUXRECORD* document, const char* supplier, LONG* kind, LONG* newDocument,
                      BOOL fullList);
