/*
 * Moves sales documents and their positions between the database and the caller's record,
 * unpacking range and tax fields into plain structures and packing them again. Lookups fill the
 * key fields of the caller's record first, so even a failed one changes that record. Document
 * writes run in a transaction level of their own: a new row gets its id there, a rewrite locks the
 * row, compares change counters and only then updates. Position writes make no such comparison.
 * The two visits load one position after another into the same record, so a callback must copy
 * what it wants to keep.
 */
#include "KtAbf2/document_records.h"

#include "KtAbf/surcharges.h"
#include "KtAbf2/document_interface.h"
#include "KtAbf2/module_instance.h"
#include "KtAbf2/queries.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "db/transaction_level.h"
#include "ids/KtAbf2.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace ktabf2 {

namespace k = ids::KtrWin;
namespace s = ids::KtAbf2;

// ------------------------------------------------------------ kinds

WORD DocKindCounter(LONG kind)
{
    switch (kind) {
    case doc_kind::kAngebot: return k::FKAbfNrAngebot;
    case doc_kind::kAuftrag:
    case doc_kind::kNachtragsauftrag: return k::FKAbfNrAuftrag;
    case doc_kind::kLieferschein: return k::FKAbfNrLS;
    case doc_kind::kProformarechnung: return k::FKAbfNrProforma;
    default: return 0;
    }
}

// ------------------------------------------- surcharge rows (type 6)

SurchargeRange ReadSurchargeRange(const tagWUXRECORD* surcharge)
{
    SurchargeRange range;
    range.orderId = qvx::LongField(surcharge, k::ABFPosAuftragId);
    range.kind = qvx::LongField(surcharge, k::ABFPosNKS);
    ktabf::DecodeRange(qvx::TextField(surcharge, k::ABFPosName2), &range.from, &range.to);
    return range;
}

void WriteSurchargeRange(tagWUXRECORD* surcharge, const SurchargeRange& range)
{
    qvx::SetLongField(surcharge, k::ABFPosNKS, range.kind);
    SetFieldValue(surcharge, k::ABFPosName2, ktabf::EncodeRange(range.from, range.to).c_str());
}

bool SurchargeCovers(const SurchargeRange& range, const tagWUXRECORD* position)
{
    // The bounds say nothing about the order, so without this test a range with two empty bounds
    // would cover the positions of every order.
    if (qvx::LongField(position, k::ABFPosAuftragId) != range.orderId) return false;
    WORD field = 0;
    switch (range.kind) {
    case ktabf::kZuschlPosition: field = k::ABFPosNr; break;
    case ktabf::kZuschlGruppe: field = k::ABFPosArtGrp; break;
    case ktabf::kZuschlArtikel: field = k::ABFPosArtNr; break;
    default: return false;
    }
    // With kZuschlPosition and bounds "2" to "10", position "9" is covered because digit groups
    // compare as numbers; compared as text it would fall outside.
    return InSurchargeRange(range.from, range.to, range.kind, qvx::TextField(position, field));
}

// ------------------------------------------------------ tax buckets

DocTaxBuckets ReadTaxBuckets(const tagWUXRECORD* document)
{
    DocTaxBuckets b;
    for (int i = 0; i < kDocTaxBuckets; ++i) {
        // Zeroed anew for each bucket, so a value that is not delivered reads as zero and not as
        // the amount of the bucket before.
        tagCY rate{}, net{}, tax{};
        GetVectorFieldValue(document, k::ABFDocIndexSteuer, i, &b.keys[i]);
        GetVectorFieldValue(document, k::ABFDocSteuerSatz, i, &rate);
        GetVectorFieldValue(document, k::ABFDocSummeNetto, i, &net);
        GetVectorFieldValue(document, k::ABFDocSummeSteuer, i, &tax);
        b.rates[i] = Currency(rate);
        b.net[i] = Currency(net);
        b.tax[i] = Currency(tax);
    }
    return b;
}

void WriteTaxBuckets(tagWUXRECORD* document, const DocTaxBuckets& b)
{
    // Writes the free slots too: when a list gets shorter, the old keys behind it are overwritten
    // with kNoTaxKey and cannot lengthen it.
    for (int i = 0; i < kDocTaxBuckets; ++i) {
        const tagCY rate = b.rates[i].Cy(), net = b.net[i].Cy(), tax = b.tax[i].Cy();
        SetVectorFieldValue(document, k::ABFDocIndexSteuer, i, &b.keys[i]);
        SetVectorFieldValue(document, k::ABFDocSteuerSatz, i, &rate);
        SetVectorFieldValue(document, k::ABFDocSummeNetto, i, &net);
        SetVectorFieldValue(document, k::ABFDocSummeSteuer, i, &tax);
    }
}

// ---------------------------------------------------------- records

qvx::RecordPtr OpenDocuments(HWND mainWindow, int mode)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, nullptr, "*ABFDok", mode));
}

qvx::RecordPtr OpenPositions(HWND mainWindow, int mode)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, nullptr, "*ABFPos", mode));
}

bool FindDocument(tagWUXRECORD* document, LONG id)
{
    qvx::SetLongField(document, k::ABFDocId, id);
    return id > 0 && dbFind(document, k::ABFDocId);
}

bool FindDocumentByErfNr(tagWUXRECORD* document, const std::string& erfNr)
{
    // Clearing leaves the id part of the key at its lowest, so the search lands on the lowest id
    // with this number. If no document has the number, it lands on a higher one, hence the
    // comparison at the end.
    ClearRecord(document);
    SetFieldValue(document, k::ABFDocErfNr, erfNr.c_str());
    return !erfNr.empty() && dbFindGreaterEq(document, k::ABFDocErfNrIdKey) &&
           qvx::TextField(document, k::ABFDocErfNr) == erfNr;
}

std::string DrawFreeEntryNumber(tagWUXRECORD* documents, tagWUXRECORD* constants, WORD counter)
{
    // With the counter at 7 and documents 7 and 8 present, the loop passes both, returns 9 and
    // leaves 10 in the constants record. Only the record is changed here; storing it is up to the
    // caller.
    std::string number = qvx::TextField(constants, counter);
    for (;;) {
        const std::string next = NextEntryCounter(number);
        // Tested before the search, because a number that cannot be raised would be tried forever
        // once a document carries it.
        if (next == number) return "";
        if (!FindDocumentByErfNr(documents, number)) {
            SetFieldValue(constants, counter, next.c_str());
            return number;
        }
        number = next;
    }
}

bool StoreNewDocument(HWND mainWindow, tagWUXRECORD* document)
{
    const LONG order = qvx::LongField(document, k::ABFDocAuftragId);
    qvx::SetLongField(document, k::ABFDocId, 0);
    const bool stored = qvx::InTransactionLevel(mainWindow, [&] {
        if (!dbTakeNumbers(document)) return false;
        // Possible only after dbTakeNumbers, which supplies the id that becomes the order id.
        if (order == 0) qvx::SetLongField(document, k::ABFDocAuftragId, qvx::LongField(document, k::ABFDocId));
        qvx::SetLongField(document, k::ABFDocUsageCount, 1);
        return dbStore(document, k::ABFDocId) != FALSE;
    });
    // Puts the order back as well as the id: otherwise a second attempt would find the id of the
    // failed one as its order and not become its own.
    if (!stored) {
        qvx::SetLongField(document, k::ABFDocId, 0);
        qvx::SetLongField(document, k::ABFDocAuftragId, order);
    }
    return stored;
}

LONG NextChangeCount(LONG counter, int bits)
{
    if (bits == 8) return (counter + 1) & 0xFF;
    // The limit is tested before adding, since overflow of a signed number is undefined.
    return counter == 0x7FFFFFFF ? 1 : counter + 1;
}

DocWrite UpdateVersionedRow(HWND mainWindow, tagWUXRECORD* row, const ChangeCounter& c)
{
    const LONG id = qvx::LongField(row, c.idField);
    LONG counter = qvx::LongField(row, c.counterField);
    // Brings the value into the range 0 to 255 that NextChangeCount yields; a byte read as -1 then
    // compares as 255.
    if (c.bits == 8) counter &= 0xFF;
    DocWrite result = DocWrite::kFailed;
    const bool kept = qvx::InTransactionLevel(mainWindow, [&] {
        // The row locked first: another workstation's rewrite either ended
        // before (and its counter shows) or waits for this transaction.
        if (!dbKeyFind(row, c.idField)) {
            result = DocWrite::kChanged;
            return false;
        }
        // Without the lock there is nothing to give back, so this leaves directly and the result
        // stays kFailed.
        if (!dbLock(row, 100)) return false;
        // A refused rewrite gives its lock back, or the record would keep
        // the row from every other record.
        const auto refuse = [&](DocWrite why) {
            dbUnlock(row);
            result = why;
            return false;
        };
        std::int64_t stored = 0;
        if (!dbGetNumberFromSQLEx(mainWindow, c.storedCounter, {qvx::SqlValue(id)}, &stored))
            return refuse(DocWrite::kFailed);
        // If two workstations read counter 5 and the first one writes 6, the second finds 6 here
        // against its own 5 and is refused.
        if (stored != counter) return refuse(DocWrite::kChanged);
        // Raised before the update because dbUpdate writes the record's fields; a failed update
        // puts the old value back.
        qvx::SetLongField(row, c.counterField, NextChangeCount(counter, c.bits));
        if (!dbUpdate(row, c.idField)) {
            qvx::SetLongField(row, c.counterField, counter);
            return refuse(DocWrite::kFailed);
        }
        result = DocWrite::kOk;
        return true;
    });
    // The update went through but the transaction level did not hold. The row still has the old
    // counter, so the record must too, or the next attempt would be refused as kChanged.
    if (result == DocWrite::kOk && !kept) {
        qvx::SetLongField(row, c.counterField, counter);
        result = DocWrite::kFailed;
    }
    return result;
}

DocWrite UpdateDocument(HWND mainWindow, tagWUXRECORD* document)
{
    return UpdateVersionedRow(mainWindow, document, {k::ABFDocId, k::ABFDocUsageCount, sql::kDokZaehler, 32});
}

std::string DocWriteMessage(DocWrite result, const tagWUXRECORD* document)
{
    if (result == DocWrite::kOk) return "";
    const std::string number = qvx::TextField(document, k::ABFDocErfNr);
    return ktutils::FormatText(Instance(), result == DocWrite::kChanged ? s::sDokGeaendert : s::sDokNichtGespeichert,
                               number.c_str());
}

bool FindPosition(tagWUXRECORD* position, LONG docId, LONG posId)
{
    qvx::SetLongField(position, k::ABFPosDocId, docId);
    qvx::SetLongField(position, k::ABFPosId, posId);
    return dbFind(position, k::ABFPosIdKey) != FALSE;
}

bool StorePosition(tagWUXRECORD* position) { return dbStore(position, k::ABFPosIdKey) != FALSE; }

bool UpdatePosition(tagWUXRECORD* position)
{
    return dbKeyFind(position, k::ABFPosIdKey) && dbUpdate(position, k::ABFPosIdKey);
}

bool DeletePositions(HWND mainWindow, LONG docId)
{
    return dbCommandSQL(mainWindow, sql::kPositionenLoeschen, {qvx::SqlValue(docId)}) != FALSE;
}

bool VisitPositions(tagWUXRECORD* position, LONG docId, LONG count, const std::function<bool(tagWUXRECORD*)>& visit)
{
    for (LONG id = 1; id <= count; ++id)
        if (!FindPosition(position, docId, id) || !visit(position)) return false;
    return true;
}

bool VisitPositionsSorted(tagWUXRECORD* position, LONG docId, const std::function<bool(tagWUXRECORD*)>& visit)
{
    ClearRecord(position);
    qvx::SetLongField(position, k::ABFPosDocId, docId);
    // The cleared record starts the search at the document's lowest sort id. The key runs on into
    // the next document, so the document id is checked on each row.
    for (BOOL on = dbFindGreaterEq(position, k::ABFPosSortKey);
         on && qvx::LongField(position, k::ABFPosDocId) == docId; on = dbGetNext(position, k::ABFPosSortKey))
        if (!visit(position)) return false;
    return true;
}

}  // namespace ktabf2
