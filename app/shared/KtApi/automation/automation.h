#pragma once
// The automation calls: plain functions through which another program
// creates, opens, fills and stores order-processing documents of the company
// that the running main program has open. A thin layer over the document
// interface of KtAbf2 (document_interface.h): it attaches to the main
// program's window, creates the records a document needs, looks customers,
// articles and positions up by their numbers and passes the calls on.
//
//   QVXABFInitApi
//   QVXCreateABFDocument or QVXOpenABFDocument   -> handle
//   QVXSetABFDocumentKunde, QVXAddABFDocumentPosition, ... on the handle
//   QVXCommitABFDocument | QVXAbortABFDocument | QVXCloseABFDocument
//
// Every call answers nonzero on success and 0 on failure, without a message;
// a handle must not be used after its commit, abort or close, which free it
// with the records this layer made for it. The values a caller passes are
// only ever set into record fields, never into statement text.
#include <cstddef>

#include "KtFibu/postings/flat_posting.h"
#include "utils/currency.h"
#include "win/types.h"

// A document of the automation calls; the caller keeps it opaque.
struct QvxAbfDocument;
using QVXABFHANDLE = QvxAbfDocument*;

// An automation date: days since 30 December 1899, the time of day as the
// fraction.
using QVXDATE = double;

// The main program's window (the top-level window of the main application
// that a host serves) becomes the one all calls work on; 0 when none runs.
LONG QVXABFInitApi();

// The document browse list; on a pick its entry number (7 characters and
// the zero) into entryNumber and its id into *documentId. selection 1 offers,
// 2 orders, 3 delivery notes, 4 invoices; any other value lists every kind.
LONG QVXBrowseABFDocument(char* entryNumber, LONG* documentId, const char* customer, LONG selection);
// The id of the document with the entry number; 0 for a null or empty
// number, one beginning with "*", or none found.
LONG QVXGetABFDocumentId(const char* entryNumber, LONG* documentId);

// A new document of the kind (see ktabf2::doc_kind) for the customer; a
// sourceId names the order it belongs to. orderNumber may be null, reserved
// is not used. 1 with *handle set.
LONG QVXCreateABFDocument(LONG kind, LONG sourceId, const char* orderNumber, const char* customer,
                          const char* project, QVXDATE date, LONG option, LONG withLongTexts, LONG withDimensionTexts,
                          LONG reserved, QVXABFHANDLE* handle);
// The stored document; forChange opens it in a transaction for changes.
LONG QVXOpenABFDocument(LONG documentId, LONG forChange, QVXABFHANDLE* handle);

// The customer's address and conditions into the document.
LONG QVXSetABFDocumentKunde(QVXABFHANDLE handle, const char* customer);
// The price basis of the document and the factors that follow from it;
// 1 at once when the document has that basis already.
LONG QVXSetABFDocumentFaktoren(QVXABFHANDLE handle, LONG priceBasis);

// Positions, as ABFDocAddPosition adds them (kind 0 article, 1 text,
// 2 subtotal, 4 alternative, 5 component).
LONG QVXAddABFDocumentPosition(QVXABFHANDLE handle, LONG referencePosition, LONG kind, const char* positionNumber,
                               const char* article, tagCY quantity, LONG alternativeUnit, const char* longText,
                               const char* dimensionText, LONG* positionId);
// The next position in display order into *positionId (the one reached last
// stays there after the end); 0 after the last.
LONG QVXGetNextABFDocumentPosition(QVXABFHANDLE handle, LONG* positionId);
// The id of the handle's position numbered positionNumber.
LONG QVXGetABFPositionID(QVXABFHANDLE handle, const char* positionNumber, LONG* positionId);
// The article (texts, units, tax, price) of a position, stored with it.
LONG QVXSetABFPositionArtikel(QVXABFHANDLE handle, LONG positionId, const char* article);
// The unit price of a position worked out anew by the price finder
// (priceOption nonzero: from its basis), stored with its total.
LONG QVXCalcABFPositionEPreis(QVXABFHANDLE handle, LONG positionId, LONG priceOption);
// Quantity, unit price and total of a position, taken as they are given.
LONG QVXUpdateABFDocumentPosition(QVXABFHANDLE handle, LONG positionId, tagCY quantity, LONG alternativeUnit,
                                  tagCY unitPrice, tagCY totalPrice);

// Stores the document (calculated, numbered, with statistics and stock).
LONG QVXCommitABFDocument(QVXABFHANDLE handle);
// Discards the changes of a handle opened for change or created.
LONG QVXAbortABFDocument(QVXABFHANDLE handle);
// Releases a handle opened for reading.
LONG QVXCloseABFDocument(QVXABFHANDLE handle);

// The error text of a posting handle into buffer (size at least 128 bytes,
// the text cut to fit): "Unbekannter Fehler" and 0 for a null handle, 0 for
// a buffer too small.
LONG QVXBuchGetError(BUCHHANDLE posting, char* buffer, std::size_t size);
