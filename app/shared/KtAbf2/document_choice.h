#pragma once
// The choice list of order-processing documents: every document of the
// company, or those of one customer, narrowed to one group (offers, open
// orders, delivery notes, invoices, reversing documents, numbered
// invoices). The rule that sorts a document into a group works on plain
// values, so that the list and its tests share it.
#include <string>

#include "win/types.h"

struct tagWUXRECORD;

namespace ktabf2 {

// The groups of the list; any other value shows every document.
enum DocumentGroup : LONG {
    kAllDocuments = 0,
    kOffers = 1,
    kOpenOrders = 2,
    kDeliveryNotes = 3,
    kInvoices = 4,
    kReversals = 5,
    kNumberedInvoices = 6,
};

// What the group looks at of a document.
struct DocumentFacts {
    LONG visType = 0;    // ABFDocVisType
    LONG flags = 0;      // ABFDocType
    bool done = false;   // ABFDocFertigDatum filled
    std::string number;  // ABFDocErfNr
};
bool DocumentInGroup(LONG group, const DocumentFacts& document);

}  // namespace ktabf2

// Lets the user choose a document (an *ABFDok record of the caller's, which
// then holds it) of the customer (null or "": all) in the group. The list's
// end code: 0 when cancelled or the list cannot be opened, nonzero when a
// document was chosen.
LONG BrowseABFDocument(HWND window, tagWUXRECORD* document, const char* customer, LONG group);
