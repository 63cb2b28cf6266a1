#pragma once
// The final number of an invoice. An invoice carries a provisional entry
// number ("*neu*") until it is printed for good; then it draws the next free
// number of the invoice range (R000001, R000002, ...) from the
// order-processing constants. The number is drawn inside the write
// transaction that stores the document, with the constants read again there,
// so two workstations never get the same number, and a number once stored is
// never given back.
#include <string>

#include "win/types.h"

struct tagWUXRECORD;

namespace auftraglib {

// The first number from the constants' invoice counter (FKAbfNrRechnung) on
// that no document carries yet; the counter in the record is set to the
// number after it. Runs inside the caller's transaction with the constants
// locked. "" when the whole range is taken.
std::string DrawInvoiceNumber(HWND mainWindow, tagWUXRECORD* constants);

}  // namespace auftraglib

// Gives an invoice that is not posted its final entry number and the payment
// reference of its open item (a document paid by card keeps the approval
// number as its reference), stores it, carries the number into the
// document's stock movements and advances the invoice counter, all in one
// transaction. 1 when the
// document has its final number (newly drawn, or printed for good before);
// 0 for a posted document, a document that is no invoice, or a failure,
// which leaves the document and the counter as they were.
LONG SetRechnungNr(HWND window, tagWUXRECORD* document);
