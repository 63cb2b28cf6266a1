#pragma once
// The records of purchasing: documents (*BestDok), their positions
// (*BestPos), the purchase statistics (*BestStat), the goods-receipt journal
// (*WEBuch, a table of BestellLib's own dictionary) and the position work
// record of the document window ($BESTPosWork: every field of a position,
// then the window's section PosZusatz).
//
// A new document takes its id (BestDocID) from the run time's running number
// and its number from the kind's counter of the order-processing constants,
// both inside the caller's write transaction, so two workstations never get
// the same. Every rewrite raises the document's one-byte change counter
// (255 wraps to 0) and is refused when the stored counter is no longer the
// one the record was read with. A number is unique within its kind only;
// goods receipts taken from a purchase order carry the order's number.
//
// Positions are numbered by BestPosId within their document (key
// BestPosLfdId, unique); BestPosSortId gives the order of the rows.
#include <functional>
#include <string>

#include "KtAbf2/document_records.h"
#include "win/types.h"
#include "wux/record_ptr.h"

struct tagWUXRECORD;

namespace bestelllib {

// Document kinds (BestDocType). Only purchase orders, goods receipts and
// price inquiries are stored as documents; the inventory kinds are counts
// the window writes into the inventory tables.
namespace doc_kind {
inline constexpr LONG kBestellung = 0;
inline constexpr LONG kWareneingang = 1;
inline constexpr LONG kInventur = 2;
inline constexpr LONG kInventurseite = 3;
inline constexpr LONG kPreisanfrage = 4;
}  // namespace doc_kind

// Position types (BestPosType).
namespace pos_type {
inline constexpr LONG kNormal = 0;
inline constexpr LONG kText = 1;
inline constexpr LONG kSeitenwechsel = 2;
inline constexpr LONG kManuell = 3;
}  // namespace pos_type

// Bit 0 of BestPosArtOption: the article keeps stock.
inline constexpr LONG kMitLagerfuehrung = 1;
// The number of a document never stored.
inline constexpr char kNewNumber[] = "*neu*";

// Whether documents of the kind are rows of *BestDok.
bool IsStoredKind(LONG kind);
// The counter of *sABFKons that numbers the kind (FKAbfNrBestellung,
// FKAbfNrPreisanfrage); 0 for a kind without numbers of its own.
WORD NumberCounter(LONG kind);

// ---------------------------------------------------------- records

// The tables of the window's company, opened in the run time's mode (1
// read-write, 3 read only); null when they cannot be.
qvx::RecordPtr OpenDocuments(HWND mainWindow, int mode);
qvx::RecordPtr OpenPositions(HWND mainWindow, int mode);
qvx::RecordPtr OpenStatistics(HWND mainWindow, int mode);
// The journal and the inventory tables (*Inventur, *SeitInv, *SeitIPos,
// *InvFortschritt) are tables of BestellLib's dictionary: open them with its
// Instance().
qvx::RecordPtr OpenJournal(HWND mainWindow, int mode);
// The progress row of the stock-taking (*InvFortschritt).
qvx::RecordPtr OpenInventoryProgress(HWND mainWindow, int mode);
// An empty position work record ($BESTPosWork), bound to no table.
qvx::RecordPtr CreatePositionWork(HWND mainWindow);

// ------------------------------------------------------- documents

// Loads the document with the id; false when there is none.
bool FindDocument(tagWUXRECORD* document, LONG id);
// Loads the document of the kind with the number (of several, the first in
// key order: the goods receipts of an order share its number); false when
// there is none.
bool FindDocumentByNumber(tagWUXRECORD* document, LONG kind, const std::string& number);
// The next number of the kind that no document of the kind carries (looked
// up through `documents`, an open *BestDok record it overwrites), drawn
// from the constants' counter (a *sABFKons record, locked by the caller and
// stored with the transaction), which then holds the number after it. ""
// with the counter unchanged for a kind without numbers or a counter
// without a number at its end. Call inside the write transaction that
// stores the document.
std::string DrawDocumentNumber(tagWUXRECORD* documents, tagWUXRECORD* constants, LONG kind);

// Stores the record as a new document in a transaction level of its own:
// BestDocID takes the next running number (written into the record), the
// change counter starts at 1. False when the store failed (nothing stored,
// the id in the record 0 again).
bool StoreNewDocument(HWND mainWindow, tagWUXRECORD* document);

// kOk, kChanged (changed or deleted by another workstation since it was
// read), kFailed (the database refused: locked, full, ...).
using DocWrite = ktabf2::DocWrite;
// The change counter after `counter`: one byte, 255 wraps to 0.
LONG NextUsageCount(LONG counter);
// Rewrites the document row of the record's BestDocID in a transaction
// level of its own when its stored change counter is still the record's;
// the counter is raised in the record and the row. Nothing is written
// unless kOk.
DocWrite UpdateDocument(HWND mainWindow, tagWUXRECORD* document);

// ------------------------------------------------------- positions

// Loads position posId of document docId; false when there is none.
bool FindPosition(tagWUXRECORD* position, LONG docId, LONG posId);
// The id after the highest position id of the document (1 for none).
LONG NextPositionId(HWND mainWindow, LONG docId);
// Stores the record as a new position (BestPosDocId and BestPosId set by the
// caller); false when it failed, a taken id among the causes.
bool StorePosition(tagWUXRECORD* position);
// Rewrites / deletes the stored position of the record's document and id.
bool UpdatePosition(tagWUXRECORD* position);
bool DeletePosition(tagWUXRECORD* position);

// Visits the positions of the document in the order of their ids
// (BestPosLfdId) / of the rows (BestPosPosNr), each loaded into the record;
// false when the callback stopped the visit. The callback may change and
// store the position it is given, not delete it.
bool VisitPositions(tagWUXRECORD* position, LONG docId, const std::function<bool(tagWUXRECORD*)>& visit);
bool VisitPositionsSorted(tagWUXRECORD* position, LONG docId, const std::function<bool(tagWUXRECORD*)>& visit);

}  // namespace bestelllib
