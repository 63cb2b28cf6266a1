#pragma once
// Collective invoices: the open delivery notes of customers billed
// collectively (PersKtoSammelRg of the invoice recipient) become one
// collective invoice per invoice recipient (the delivery note's different
// invoice recipient, else its customer). Each delivery note opens with a
// text row naming it and its date (and its delivery address when that is
// not the invoice's); its positions follow with the quantity delivered and
// not yet invoiced, priced for that quantity.
//
// Each invoice is made, calculated and stored in one transaction and keeps
// the entry number "*auto*". When printing, it is then numbered, printed
// and, as asked, posted; its delivery notes are marked done (an order whose
// positions are all delivered and invoiced is set done as a whole), and a
// failure there leaves the numbered invoice for completion by hand.
//
// An invoice never mixes currencies: a delivery note in another currency
// than the first delivery note of its invoice is refused with a message.
#include <string>

#include "utils/date.h"
#include "win/types.h"

namespace auftraglib {

// What the dialog "Sammelrechnung" asks.
struct CollectiveSelection {
    std::string fromCustomer = "D000001", toCustomer = "D999999";  // invoice recipients, both included
    tagKDATE fromDate{}, toDate{};  // delivery dates, both included; a null date leaves that end open
    tagKDATE invoiceDate{};
    bool print = false;  // print (and number) each invoice; else create it only
    bool post = false;   // post each printed invoice
};

// What a run did.
struct CollectiveResult {
    bool ran = false;     // the run could begin: its tables and constants were at hand
    int made = 0;         // invoices made
    int errors = 0;       // invoices that failed in part or whole
    bool failed = false;  // the run ended early (set-up, a failed delivery note, a cancel)
};

// The run over the delivery notes with the selection: no dialog, its
// messages and progress window shown. The caller checks the rights.
CollectiveResult MakeCollectiveInvoices(HWND mainWindow, const CollectiveSelection& selection);

// The final report of a run (text of AuftragLib).
std::string CollectiveReport(const CollectiveResult& result);

}  // namespace auftraglib

// The command "Sammelrechnung" of order processing: the dialog, the run
// and its report. 0 when the user cancelled, lacks the right to edit
// documents or the run failed; else nonzero.
LONG GenSammelRg(HWND mainWindow);
