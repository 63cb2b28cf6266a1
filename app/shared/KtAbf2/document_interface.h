#pragma once
// The programmatic document interface: one document (*ABFDok with its
// *ABFPos rows) wrapped in a handle, for callers that create or change
// documents without the document window (the automation interface, the
// collective invoice).
//
//   ABFDocCreate / ABFDocOpen  ->  ABFDocAddPosition, ABFDocUpdatePosition…,
//   ABFDocGetPosition  ->  ABFDocCommit(Ex)  or  ABFDocAbort (ABFDocClose
//   after a read-only open)
//
// The caller owns the document and position records; the handle opens them
// and the companion tables, and closes them when it is freed. Creating,
// opening for change and committing need the order-processing right to edit
// documents (module 2, right 1).
//
// Everything a handle changes runs in one transaction of the window, begun
// by create (or by an open for change) and ended by commit or abort. The new
// document id, its placeholder row and its entry number are all taken inside
// that transaction, whose write lock keeps two workstations from drawing the
// same id or number; a rolled-back commit gives its number back with the
// rest. Every function returns 1 on success and 0 on failure; a failure
// leaves the transaction open for the caller to abort, except in create and
// open (which clean up themselves) and commit (which aborts itself and
// always frees the handle).
//
// Every commit raises the document's use counter (ABFDocUsageCount) by one
// and refuses a document whose stored counter is no longer the one read when
// the handle took it: somebody else stored it in between.
#include <functional>
#include <string>

#include "utils/currency.h"
#include "utils/date.h"
#include "utils/progress.h"
#include "win/types.h"

struct tagWUXRECORD;
struct ABFDocHandle;

// A new document of kind 0-6 (offer … cancellation invoice), a cash sale
// (8, its own order) or a down-payment request (12, of an order) for the
// customer, belonging to the order document orderId (0: the document is its
// own order; an invoice, kind 3, needs one). internal 0 marks the document
// "extern". On success *handle holds the handle, the caller's document
// record the new ABFDocId, kind, flags and date and the customer's data,
// and the placeholder row "* TMP *" stands in the transaction.
LONG ABFDocCreate(HWND window, tagWUXRECORD* document, tagWUXRECORD* position, LONG kind, LONG orderId,
                  const char* customer, const tagKDATE* date, LONG internal, ABFDocHandle** handle);
// The document whose ABFDocId the record holds, loaded into the record;
// with change the tables open for writing inside a new transaction.
LONG ABFDocOpen(HWND window, tagWUXRECORD* document, tagWUXRECORD* position, LONG change, ABFDocHandle** handle);
// Steps through the positions in display order (ABFPosSortKey): 1 while the
// position record holds the next one of the document, 0 at the end.
LONG ABFDocGetPosition(ABFDocHandle* handle);
// Appends a position and stores it. With orderPosition the position of the
// order is taken over (only in documents made of an order: no offer, no
// order); without, a free position of the type (0 article, 4 alternative,
// 5 component: the article must exist; 1 text; 2 subtotal, quantity = its
// discount per cent), allowed only in offers and orders. quantity is read
// (and, for an article in its alternative unit, given back in the main
// unit); positionNumber, longText and dimensionText may be null.
LONG ABFDocAddPosition(ABFDocHandle* handle, LONG orderPosition, LONG type, const char* positionNumber,
                       const char* article, const char* longText, const char* dimensionText, tagCY* quantity,
                       LONG alternativeUnit, LONG* positionId);
// Changes the quantity (and, with the Ex forms, its unit or prices) of one
// position; the old quantity and posting amount are noted for the
// statistics of the commit. A given unit price and/or total replaces the
// position's; with neither the total follows the quantity.
LONG ABFDocUpdatePosition(ABFDocHandle* handle, LONG positionId, tagCY quantity);
LONG ABFDocUpdatePositionEx(ABFDocHandle* handle, LONG positionId, tagCY quantity, LONG alternativeUnit);
LONG ABFDocUpdatePosition2(ABFDocHandle* handle, LONG positionId, tagCY quantity, LONG alternativeUnit,
                           const tagCY* unitPrice, const tagCY* totalPrice);
// Calculates the document, gives a created one its entry number, moves
// statistics, stock and project sums and commits. The progress window
// "Vorgang durchrechnen" is opened here with show (or progress is reset);
// its cancel fails the commit. documentId and entryNumber (8 bytes) may be
// null. Frees the handle on every path.
LONG ABFDocCommit(ABFDocHandle* handle, HDLGCOMP progress, LONG* documentId, char* entryNumber);
LONG ABFDocCommitEx(ABFDocHandle* handle, HDLGCOMP progress, LONG show, LONG* documentId, char* entryNumber);
// Rolls the handle's transaction back and frees it; 0 for a null handle.
LONG ABFDocAbort(ABFDocHandle* handle);
// Frees the handle without touching the transaction (after a read-only
// open).
LONG ABFDocClose(ABFDocHandle* handle);

// The customer's data (the account record positioned on it) into the
// document record.
LONG ABFDocSetKunde(HWND window, tagWUXRECORD* document, tagWUXRECORD* customer);
// Price and time factor of the document from its price basis (4 and up).
LONG ABFDocSetFaktoren(HWND window, tagWUXRECORD* document);

namespace ktabf2 {

// The position's total scaled to its new quantity (ABFPosMenge) from the
// quantity and total it held, rounded as a document sum, and its discount
// and total after discount following the total. A position that held no
// quantity keeps its total.
void ScalePositionTotal(HWND window, tagWUXRECORD* position, const Currency& oldQuantity, const Currency& oldTotal);

// The calculation of a stored document (ABFDocId of the record) over its
// positions 1..count: the three passes, the finish into the document
// record, the posting amounts and the rounding rests, each position stored
// again. `step` (may be empty) is asked after every position of a pass and
// stops the calculation with false. False on failure; the document record
// is not stored.
bool CalculateDocument(HWND window, tagWUXRECORD* document, tagWUXRECORD* position, LONG count,
                       const std::function<bool()>& step);

// The entry-number counter after drawing the number it holds: the number
// at its end raised by one, and a text grown beyond seven characters losing
// its second ("A999999" gives "A000000").
std::string NextEntryCounter(const std::string& counter);

}  // namespace ktabf2
