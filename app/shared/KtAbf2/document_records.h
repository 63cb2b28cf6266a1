#pragma once
// The record services of the documents (*ABFDok) and their positions
// (*ABFPos): what a kind, a flag set and a position type mean, the encoded
// fields of surcharge rows and the tax buckets, and the reading and writing
// of the rows.
//
// A new document takes its id (ABFDocId) from the run time's running number
// inside the write transaction, so two workstations never get the same id;
// a document made without an order is its own order. Every rewrite of a
// document raises its change counter (ABFDocUsageCount, 32 bits) and is
// refused when the stored counter is no longer the one the record was read
// with: another workstation changed the document in between.
//
// Positions are numbered 1..ABFDocPosCount (ABFPosId, key ABFPosIdKey); the
// calculation and the statistics visit them in that order, display and print
// in the order of ABFPosSortId (ABFPosSortKey).
#include <array>
#include <functional>
#include <string>

#include "KtAbf/tax_buckets.h"
#include "KtAbf2/document_kinds.h"
#include "utils/currency.h"
#include "win/types.h"
#include "wux/record_ptr.h"

struct tagWUXRECORD;

namespace ktabf2 {

// The counter of the order-processing constants (*sABFKons) that gives a new
// document of the kind its entry number (FKAbfNrAngebot, FKAbfNrAuftrag,
// FKAbfNrLS, FKAbfNrProforma; a supplementary order counts as an order); 0
// for the other kinds (invoice-type kinds get "*neu*", the others no number
// from the engine).
WORD DocKindCounter(LONG kind);

// ------------------------------------------- surcharge rows (type 6)

// The positions a surcharge row covers: those of its order
// (ABFPosAuftragId) whose position number, article group or article number
// (kind ktabf::kZuschlPosition, kZuschlGruppe, kZuschlArtikel, kept in
// ABFPosNKS) lies between "from" and "to"; an empty bound is open.
struct SurchargeRange {
    LONG orderId = 0;
    LONG kind = 0;
    std::string from, to;
};
SurchargeRange ReadSurchargeRange(const tagWUXRECORD* surcharge);
// Writes kind and bounds into the surcharge row (ABFPosNKS, ABFPosName2);
// the order id stays the row's own.
void WriteSurchargeRange(tagWUXRECORD* surcharge, const SurchargeRange& range);
// Whether the range covers the position (its order id and the field the
// kind names, InSurchargeRange); a range of an unknown kind covers nothing.
bool SurchargeCovers(const SurchargeRange& range, const tagWUXRECORD* position);

// ------------------------------------------------------ tax buckets

// The tax buckets of a document (ABFDocIndexSteuer, ABFDocSteuerSatz,
// ABFDocSummeNetto, ABFDocSummeSteuer): key, rate, net and tax per bucket,
// in the order of the ktabf tax-bucket functions (key -1: free, ends the
// list).
struct DocTaxBuckets {
    std::array<LONG, kDocTaxBuckets> keys;
    std::array<Currency, kDocTaxBuckets> rates, net, tax;
    DocTaxBuckets() { keys.fill(kNoTaxKey); }  // all free
};
static_assert(kDocTaxBuckets == ktabf::kTaxBuckets);
DocTaxBuckets ReadTaxBuckets(const tagWUXRECORD* document);
void WriteTaxBuckets(tagWUXRECORD* document, const DocTaxBuckets& buckets);

// ---------------------------------------------------------- records

// The document and position tables of the window's company, opened in the
// run time's mode (1 read-write, 3 read only); null when they cannot be.
qvx::RecordPtr OpenDocuments(HWND mainWindow, int mode);
qvx::RecordPtr OpenPositions(HWND mainWindow, int mode);

// Loads the document with the id / the entry number (ABFDocErfNr; of two
// documents with one number the one with the lower id) into the record;
// false when there is none.
bool FindDocument(tagWUXRECORD* document, LONG id);
bool FindDocumentByErfNr(tagWUXRECORD* document, const std::string& erfNr);
// The first value of the constants' entry-number counter (field `counter`
// of *sABFKons) that no document carries, read through `documents` (an
// open *ABFDok record); the counter then holds the value after it. "" with
// the counter unchanged when it has no number at its end to raise.
std::string DrawFreeEntryNumber(tagWUXRECORD* documents, tagWUXRECORD* constants, WORD counter);

// Stores the record as a new document in a transaction level of its own:
// ABFDocId takes the next running number (written into the record), a
// document without order (ABFDocAuftragId 0) becomes its own order, the
// change counter starts at 1. False when the store failed (nothing stored).
bool StoreNewDocument(HWND mainWindow, tagWUXRECORD* document);

enum class DocWrite {
    kOk,
    kChanged,  // changed or deleted by another workstation since it was read
    kFailed,   // the database refused (locked, full, ...)
};
// Rewrites the document row of the record's ABFDocId in a transaction level
// of its own, when its stored change counter is still the record's; the
// counter is raised in the record and the row. Nothing is written unless
// kOk.
DocWrite UpdateDocument(HWND mainWindow, tagWUXRECORD* document);

// The change counter of a kind of document row: the id field that keys the
// row, the counter field, the statement that reads the stored counter of an
// id, and the counter's width in bits as the stored files keep it (8: one
// byte, 255 wraps to 0; 32: past 0x7FFFFFFF it starts again at 1, never at
// the 0 of a row not yet stored).
struct ChangeCounter {
    WORD idField = 0;
    WORD counterField = 0;
    const char* storedCounter = "";
    int bits = 32;
};
// The counter after `counter` in the width.
LONG NextChangeCount(LONG counter, int bits);
// The versioned rewrite of a document row (UpdateDocument of sales and of
// purchasing): in a transaction level of its own the row of the record's id
// is locked, its stored counter compared with the record's (kChanged when
// another workstation raised it or deleted the row), the counter raised in
// the record and the row written. Anything but kOk leaves the row and the
// record's counter as they were.
DocWrite UpdateVersionedRow(HWND mainWindow, tagWUXRECORD* row, const ChangeCounter& counter);
// The German message for a refused rewrite of the document (kChanged or
// kFailed), with its entry number.
std::string DocWriteMessage(DocWrite result, const tagWUXRECORD* document);

// Loads position posId of document docId; false when there is none.
bool FindPosition(tagWUXRECORD* position, LONG docId, LONG posId);
// Stores the record as a new position row (its ABFPosDocId and ABFPosId set
// by the caller); false when it failed, a taken number among the causes.
bool StorePosition(tagWUXRECORD* position);
// Rewrites the stored position of the record's document and number.
bool UpdatePosition(tagWUXRECORD* position);
// Deletes every position of the document.
bool DeletePositions(HWND mainWindow, LONG docId);

// Visits positions 1..count of the document by number, each loaded into the
// record; the visit stops when the callback returns false. False when a
// number is missing or the callback stopped the visit.
bool VisitPositions(tagWUXRECORD* position, LONG docId, LONG count,
                    const std::function<bool(tagWUXRECORD*)>& visit);
// Visits the positions of the document in display order (ABFPosSortId);
// false when the callback stopped the visit.
bool VisitPositionsSorted(tagWUXRECORD* position, LONG docId, const std::function<bool(tagWUXRECORD*)>& visit);

}  // namespace ktabf2
