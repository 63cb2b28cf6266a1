#pragma once
// Deleting order-processing documents. A deletion backs out everything the
// document left behind — its ledger postings with the invoice journal and
// the daily turnover list, down-payment postings, order statistics, stock,
// reservations and movements, project sums, the print queue and the done
// state of the delivery notes a collective invoice took in — in one
// transaction of the company; any failure rolls back all of it. A purge
// removes rows without backing anything out.
//
// Invoices and the other documents that reach the ledger are kept for the
// legal retention period: a purge leaves them in place until it ends, and a
// single deletion that would only remove such a document (an invoice
// already printed in the invoice journal) is refused. An invoice number is
// never issued twice: deleting the newest invoice leaves a gap in the
// numbers, written to the program log; the numbers of the other ranges
// come back when their newest document is deleted.
#include "utils/date.h"
#include "utils/progress.h"
#include "wux/record_ptr.h"
#include "win/types.h"



namespace auftraglib {

// One deletion run, shared by every document deleted in it.
struct DocDeleteContext {
    HWND mainWindow = nullptr;
    qvx::RecordPtr documents;           // *ABFDok, on the document being deleted
    tagWUXRECORD* document = nullptr;   // documents.get()
    tagWUXRECORD* constants = nullptr;  // *sABFKons, locked; null in a purge run
    qvx::RecordPtr positions, positionStats, articleStats, articles, quantities, movements, projects, salesStats;
    PERIODE firstPeriod = 0, lastPeriod = 0;  // open for posting, with the ledger link
    bool purge = false;                       // once set, it stays set for the run
    bool ledger = false;                      // documents are posted to the ledger
    tagKDATE today{};
};

// The run's tables (a purge run opens only those it writes) and an *ABFDok
// record; false when one cannot be opened.
bool OpenDeletionTables(DocDeleteContext& context);
// The ledger link, its open periods and today's date.
void SetUpDeletionLedger(DocDeleteContext& context);
// Whether a purge may remove the document today.
bool MayPurgeDocument(const tagWUXRECORD* document, const tagKDATE& today);

}  // namespace auftraglib

// Deletes the document (asking first unless purge), an order without
// delivery or invoice flags with all documents of the order. 1 deleted.
LONG DeleteDocument(HWND mainWindow, tagWUXRECORD* document, BOOL purge);
// Purges the documents dated on or before the cutoff: offers, done orders
// with their documents, all others, as chosen. Ledger documents still
// within their retention are kept (an order with such a document is kept
// whole); *kept (may be null) counts them. 1 when the run was committed.
LONG DeleteAllDocuments(HWND mainWindow, HDLGCOMP progress, BOOL offers, BOOL doneOrders, BOOL others,
                        const tagKDATE& cutoff, LONG* kept = nullptr);
// Deletes the context's current document inside the caller's transaction;
// *noticeShown is set when the user was already told why it failed.
LONG DeleteCurrDoc(auftraglib::DocDeleteContext* context, BOOL* noticeShown);
