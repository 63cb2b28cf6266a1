#pragma once
// Posting a finished document (invoice, credit note, cancellation, cash
// sale, collective or final invoice) to the ledger, and reversing it.
//
// One posting of the posting engine carries the receivable line on the
// customer's account, the revenue lines per revenue group and tax key, the
// open item of the document and any immediate payment; around it the
// sales statistics of the positions, the customer's date of last sale, the
// invoice-out journal (*RABuch), the daily turnover list (*TUBuch) and the
// posting marks of the document are written. Without a ledger link (the
// company builds no revenue accounts from revenue groups) or with a total
// of zero, everything but the ledger posting is done.
#include <string>

#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;
namespace ktfibu {
class CBuchungsAutomat;
}

// What BuchDoc works on; the caller opens the records and, with the ledger
// flag set, the posting handle (BuchungOpen) and closes both afterwards.
struct BuchDocContext {
    HWND window = nullptr;
    ktfibu::CBuchungsAutomat* handle = nullptr;  // used only with `ledger` set
    tagWUXRECORD* document = nullptr;            // *ABFDok on the document
    tagWUXRECORD* positions = nullptr;           // *ABFPos, read-write
    tagWUXRECORD* articleStatistics = nullptr;   // *ArtStat, read-write
    tagWUXRECORD* documentStatistics = nullptr;  // *AbfStat, read-write
    tagWUXRECORD* personAccounts = nullptr;      // *sPersKto, read-write
    tagWUXRECORD* keyDescriptions = nullptr;     // *sSchlbez, read
    tagWUXRECORD* invoiceJournal = nullptr;      // *RABuch, read-write
    tagWUXRECORD* dailyTurnover = nullptr;       // *TUBuch, read-write
    PERIODE firstPeriod = 0;                     // first period that may be posted
    PERIODE lastPeriod = 0;                      // last period that may be posted
    int ledger = 0;                              // nonzero: write a ledger posting
    tagWUXRECORD* collection = nullptr;          // $tABFInkasso of the cash-sale dialog, or null
    tagWUXRECORD* installments = nullptr;        // *ABFTZ, read
};

// Posts the document in the record (its key fields are used to read it
// again) and stores it; `collection` is the record of the collection dialog
// and required for a document settled at once. 1 when posted and stored;
// the record then also carries the finished mark and date, which the
// caller stores. 0 on failure, with everything of the posting rolled back.
LONG BuchSingleDoc(HWND window, tagWUXRECORD* document, tagWUXRECORD* collection);
// The posting proper for a prepared context (collective and final invoices
// call it with their own handle). Sets the posting marks in the document
// record without storing it. 1 or 0.
LONG BuchDoc(BuchDocContext* context);
// Undoes what BuchSingleDoc wrote for the document, in one transaction, so
// that it can be edited again. 1 when reversed or never posted, else 0
// with nothing changed.
LONG UnBuchSingleDoc(HWND window, tagWUXRECORD* document);

namespace auftraglib {

// How the open item of an invoice is to be numbered when its entry number
// already names an open item of the customer.
struct OpChoice {
    std::string number;         // the open-item number the posting books
    bool existed = false;       // an item of the entry number existed
    bool bookExisting = false;  // the user kept that item
    bool changeTerms = false;   // ... and asked for the document's terms
};

// The open-item reference of the document: its entry number, or for a
// credit note or cancellation the number of the invoice it refers to.
std::string DocumentOpenItemReference(tagWUXRECORD* document);
// Before the posting begins (invoices only): looks for an open item of the
// entry number on the customer account and lets the user choose between
// booking onto it and a new number (the dialog "OpVergabe"). The choice
// holds the reference when there is none. false when the user cancelled
// the dialog: the document is then not posted.
bool ChooseOpenItemNumber(const BuchDocContext& context, OpChoice* choice);
// After the posting lines: the document's open item (or its instalments),
// or for a credit note the reduction of the invoice's item. false fails
// the posting.
bool BookDocumentOpenItem(const BuchDocContext& context, const OpChoice& choice);
// After BuchungEnd: the web-shop direct debit and the immediate payment of
// a document settled at once (cash with its cash-book hand-over row,
// cheque). Writes the payment posting numbers into the document record.
// false fails the posting.
bool BookImmediatePayments(const BuchDocContext& context, DWORD postingNumber, const OpChoice& choice);

}  // namespace auftraglib
