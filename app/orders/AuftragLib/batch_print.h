#pragma once
// Batch printing of the print queue (*ABFStapl): the dialog "StapelDruck"
// asks which kinds of queued documents and which date range to print,
// shows how many of each kind are queued, then prints the matching
// documents for good one after the other (only the first one with the print
// dialog, the others on the same printer and form variant), asks once
// whether they are to be posted and on Yes posts them, records their
// correspondence and takes them out of the queue.
//
// Pro-forma invoices, cash sales, final invoices, supplementary orders,
// down-payment requests and reports of work are never printed by the batch
// and stay queued. A queued id whose document is gone is dropped.
#include <array>

#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace auftraglib {

// The check boxes of the dialog, in their order.
enum BatchBox {
    kBatchOffers,
    kBatchOrders,
    kBatchDeliveryNotes,
    kBatchInvoices,       // invoices, also those that are the delivery note
    kBatchCollective,     // collective invoices
    kBatchCreditNotes,    // credit notes and cancellation invoices
    kBatchBoxCount
};
// The box that selects documents of the kind; -1 for kinds the batch
// never prints.
int BatchBoxOfKind(LONG kind);

struct BatchSelection {
    std::array<bool, kBatchBoxCount> boxes{};
    tagKDATE from{}, to{};  // the null date leaves that end open
};
// Whether the batch takes a document of the kind and date.
bool BatchSelects(const BatchSelection& selection, LONG kind, const tagKDATE& date);

// The correspondence code of a document the batch posted; 0 for kinds that
// record none.
LONG BatchCorrespondenceCode(LONG kind);

// What one run of the batch works with; the steps below get it standing on
// the document.
struct BatchRun {
    HWND mainWindow = nullptr;
    tagWUXRECORD* document = nullptr;         // *ABFDok, read-write, on the document
    tagWUXRECORD* positions = nullptr;        // *ABFPos, read
    tagWUXRECORD* personAccounts = nullptr;   // *sPersKto, read
    tagWUXRECORD* keyDescriptions = nullptr;  // *sSchlbez, read
    bool first = true;                        // no document printed yet
    LONG firstKind = 0;                       // the kind of the first one printed
};
// Printing and posting one queued document; true on success.
struct BatchSteps {
    bool (*print)(BatchRun& run) = nullptr;
    bool (*post)(BatchRun& run) = nullptr;
};

// The final print of the run's document through the document print run:
// an invoice without its number numbered first, the first document of the
// run with the print dialog and the others in its form variant without
// asking, the transfer form after it where the company wants one. True
// when the job was output; the document's printed mark is left alone.
bool PrintFinal(BatchRun& run);

// The dialog and, after Ok, the batch with the steps given: the result of
// the batch's last step (1 or 0), 0 when the dialog was cancelled or could
// not be opened. Needs the order-processing right to print for good.
LONG RunStapeldruck(HWND mainWindow, const BatchSteps& steps);

}  // namespace auftraglib

// The batch print of the order-processing module: RunStapeldruck with the
// document print and posting.
LONG StapeldruckDlg(HWND mainWindow);
