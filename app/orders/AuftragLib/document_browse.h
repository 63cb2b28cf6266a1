#pragma once
// The lists through which the user picks an order-processing document: to
// load it into the document window, to choose the order or invoice a new
// document refers to, or to choose the document a follow-up document is
// made of. From the list a document is also viewed, printed, deleted, set
// done or not done, and loaded as a copy. The list narrows the documents by
// kind, state and customer; the load list remembers its kind and state
// filters for the next time.
#include <string>
#include <vector>

#include "db/value.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace auftraglib::browse {

// The kinds the list can be narrowed to.
enum KindFilter : LONG {
    kAllKinds = 0,
    kOffers = 1,
    kOrders = 2,
    kDeliveryNotes = 3,
    kInvoices = 4,
    kReversals = 5,
    kReferenceInvoices = 6,  // invoices a new document may refer to
    kDownPayments = 7,
};
// The states the list can be narrowed to.
enum StateFilter : LONG { kAnyState = 0, kDone = 1, kNotDone = 2 };

// The condition on *ABFDok rows for the filters and the customer (empty:
// every customer), with its bound values; an empty condition shows all.
struct RowCondition {
    std::string text;
    std::vector<qvx::SqlValue> params;
};
RowCondition ConditionOf(LONG kind, LONG state, const std::string& customer);

// What the list tells its caller besides the chosen document: the type
// flags of the document to be made (0: none), whether it is made from the
// chosen one, whether it continues the chosen one's order, and whether the
// chosen one is loaded as a copy.
struct Outcome {
    LONG flags = 0;
    LONG derive = 0;
    LONG followUp = 0;
    LONG asCopy = 0;
};
// The outcome of a list that ended with the command (1: chosen as it is;
// the continue-to and load-as-copy commands) on a document of the type
// flags; `in` holds the values the caller handed in.
Outcome OutcomeOf(int endCode, LONG chosenType, const Outcome& in);

}  // namespace auftraglib::browse

// Lets the user choose a document into the caller's *ABFDok record.
// customer (null or ""): all customers, else only that customer's
// documents. flags in: what the caller asks for (1 offer, 2 order, 4
// invoice, 8 delivery note), out: the type flags of the document to make or
// 0; derive in: nonzero for the list of documents to make another of, out:
// 1 to make a new document of the chosen one; followUp out: 1 to continue
// the chosen one's order; asCopy out: 1 to load the chosen one as a copy.
// 1 when a document was chosen, 0 when the list was cancelled or could not
// be opened.
LONG BrowseDocumentEx(HWND mainWindow, tagWUXRECORD* document, const char* customer, LONG* flags, LONG* derive,
                      LONG* followUp, LONG* asCopy);
// The same without the load-as-copy answer.
LONG BrowseDocument(HWND mainWindow, tagWUXRECORD* document, const char* customer, LONG* flags, LONG* derive,
                    LONG* followUp);
