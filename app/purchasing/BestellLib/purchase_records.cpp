/*
 * Finds, numbers, stores, rewrites and deletes purchasing documents and their positions through
 * records supplied by the caller. The lookups write their search key into the record before they
 * ask the database, so those fields change even when nothing is found. Drawing a number and
 * storing the document are separate calls that belong in one transaction of the caller. Visits
 * collect the position ids first and then load the rows one by one.
 */
#include "BestellLib/purchase_records.h"

#include <cstdint>
#include <vector>

#include "BestellLib/module_instance.h"
#include "BestellLib/queries.h"
#include "KtAbf2/document_interface.h"
#include "db/db.h"
#include "db/transaction_level.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace bestelllib {
namespace {

// The returned pointer takes ownership of the record. The instance selects the dictionary: null
// for the shared tables, Instance() for BestellLib's own.
qvx::RecordPtr open(HWND mainWindow, HINSTANCE instance, const char* table, int mode)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, instance, table, mode));
}

}  // namespace

bool IsStoredKind(LONG kind)
{
    return kind == doc_kind::kBestellung || kind == doc_kind::kWareneingang || kind == doc_kind::kPreisanfrage;
}

WORD NumberCounter(LONG kind)
{
    if (kind == doc_kind::kBestellung) return k::FKAbfNrBestellung;
    if (kind == doc_kind::kPreisanfrage) return k::FKAbfNrPreisanfrage;
    // DrawDocumentNumber takes 0 as "no counter" and gives up without touching the constants.
    return 0;
}

qvx::RecordPtr OpenDocuments(HWND mainWindow, int mode) { return open(mainWindow, nullptr, "*BestDok", mode); }
qvx::RecordPtr OpenPositions(HWND mainWindow, int mode) { return open(mainWindow, nullptr, "*BestPos", mode); }
qvx::RecordPtr OpenStatistics(HWND mainWindow, int mode) { return open(mainWindow, nullptr, "*BestStat", mode); }
qvx::RecordPtr OpenJournal(HWND mainWindow, int mode) { return open(mainWindow, Instance(), "*WEBuch", mode); }
qvx::RecordPtr OpenInventoryProgress(HWND mainWindow, int mode)
{
    return open(mainWindow, Instance(), "*InvFortschritt", mode);
}

qvx::RecordPtr CreatePositionWork(HWND mainWindow)
{
    return qvx::RecordPtr(CreateRecord(mainWindow, Instance(), "$BESTPosWork"));
}

bool FindDocument(tagWUXRECORD* document, LONG id)
{
    qvx::SetLongField(document, k::BestDocID, id);
    // Ids of 0 or less, as on a document not stored yet, are turned down without a database call.
    return id > 0 && dbFind(document, k::BestDocID);
}

bool FindDocumentByNumber(tagWUXRECORD* document, LONG kind, const std::string& number)
{
    // Clearing first keeps values of an earlier document out of the search. The record loses its
    // content even when the number is empty.
    ClearRecord(document);
    SetFieldValue(document, k::BestDocErfNr, number.c_str());
    qvx::SetLongField(document, k::BestDocType, kind);
    return !number.empty() && dbFind(document, k::BestDocErfNrKey);
}

std::string DrawDocumentNumber(tagWUXRECORD* documents, tagWUXRECORD* constants, LONG kind)
{
    const WORD counter = NumberCounter(kind);
    if (counter == 0) return "";
    std::string number = qvx::TextField(constants, counter);
    // Tries numbers until one is free. With the counter at B7 and B7 already used, the next round
    // finds B8 free, returns it and leaves B9 in the constants.
    for (;;) {
        const std::string next = ktabf2::NextEntryCounter(number);
        // A counter that cannot advance would repeat the same number forever, so this is tested
        // before the lookup and before anything is written.
        if (next == number) return "";
        if (!FindDocumentByNumber(documents, kind, number)) {
            SetFieldValue(constants, counter, next.c_str());
            return number;
        }
        number = next;
    }
}

bool StoreNewDocument(HWND mainWindow, tagWUXRECORD* document)
{
    // Drops an id the record may still carry from an earlier load.
    qvx::SetLongField(document, k::BestDocID, 0);
    const bool stored = qvx::InTransactionLevel(mainWindow, [&] {
        if (!dbTakeNumbers(document)) return false;
        qvx::SetLongField(document, k::BestDocUsageCount, 1);
        return dbStore(document, k::BestDocID) != FALSE;
    });
    // Undoing the transaction does not reset the record in memory, so the id taken inside it is
    // cleared by hand.
    if (!stored) qvx::SetLongField(document, k::BestDocID, 0);
    return stored;
}

// The 8 must match the one UpdateDocument passes, or the two would wrap at different values.
LONG NextUsageCount(LONG counter) { return ktabf2::NextChangeCount(counter, 8); }

DocWrite UpdateDocument(HWND mainWindow, tagWUXRECORD* document)
{
    return ktabf2::UpdateVersionedRow(mainWindow, document, {k::BestDocID, k::BestDocUsageCount, sql::kDokZaehler, 8});
}

bool FindPosition(tagWUXRECORD* position, LONG docId, LONG posId)
{
    qvx::SetLongField(position, k::BestPosDocId, docId);
    qvx::SetLongField(position, k::BestPosId, posId);
    return dbFind(position, k::BestPosLfdId) != FALSE;
}

LONG NextPositionId(HWND mainWindow, LONG docId)
{
    // Stays 0 for a document without positions, which makes the first id 1. Gaps are not filled:
    // ids 1, 2 and 7 give 8.
    std::int64_t highest = 0;
    dbGetNumberFromSQLEx(mainWindow, sql::kHoechstePosition, {qvx::SqlValue(docId)}, &highest);
    return LONG(highest) + 1;
}

bool StorePosition(tagWUXRECORD* position) { return dbStore(position, k::BestPosLfdId) != FALSE; }

bool UpdatePosition(tagWUXRECORD* position)
{
    // The stored row is looked up by key first; when it is gone, the update is skipped and the
    // result is false.
    return dbKeyFind(position, k::BestPosLfdId) && dbUpdate(position, k::BestPosLfdId);
}

bool DeletePosition(tagWUXRECORD* position)
{
    // The delete works on the row the key search has just found, so the two calls must stay in
    // this order.
    return dbKeyFind(position, k::BestPosLfdId) && dbDeleteCurr(position, k::BestPosLfdId);
}

namespace {

// The ids of the document's positions in the order of the key, read before
// any is visited, so that a visit may change what the key orders by.
std::vector<LONG> positionIds(tagWUXRECORD* position, LONG docId, WORD key)
{
    std::vector<LONG> ids;
    ClearRecord(position);
    qvx::SetLongField(position, k::BestPosDocId, docId);
    // Starts at the document's first entry in the key and stops at the first row of another
    // document, so the key must sort by document before anything else.
    for (BOOL on = dbFindGreaterEq(position, key); on && qvx::LongField(position, k::BestPosDocId) == docId;
         on = dbGetNext(position, key))
        ids.push_back(qvx::LongField(position, k::BestPosId));
    return ids;
}

bool visitIds(tagWUXRECORD* position, LONG docId, WORD key, const std::function<bool(tagWUXRECORD*)>& visit)
{
    // An id whose row can no longer be loaded is passed over and does not end the visit; only the
    // callback's false does.
    for (LONG id : positionIds(position, docId, key))
        if (FindPosition(position, docId, id) && !visit(position)) return false;
    return true;
}

}  // namespace

bool VisitPositions(tagWUXRECORD* position, LONG docId, const std::function<bool(tagWUXRECORD*)>& visit)
{
    return visitIds(position, docId, k::BestPosLfdId, visit);
}

bool VisitPositionsSorted(tagWUXRECORD* position, LONG docId, const std::function<bool(tagWUXRECORD*)>& visit)
{
    return visitIds(position, docId, k::BestPosPosNr, visit);
}

}  // namespace bestelllib
