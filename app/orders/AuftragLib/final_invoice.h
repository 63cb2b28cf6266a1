#pragma once
// Final invoices of a project (kind 10): every order line of the project's
// orders, delivery notes and invoices that is not yet invoiced, billed at
// its price, less the down payments the customer made on the project.
//
// The project's documents are read in the order of customer, invoice
// recipient and date; each run of documents of one customer and recipient
// gives one final invoice. A line is billed once: with the quantity still
// open on its order statistics (delivered or ordered, less what was
// invoiced before), and the final invoice's own quantities go into the
// statistics as it is made, so a line reached again through a later
// document of the same order is not billed twice. Earlier invoices stay
// what they are (posted, with their own open items); the down-payment
// requests of the project that were posted and not yet taken into a final
// invoice are deducted with their tax (rows of type 9, revenue group 1000)
// and marked as taken. Posting the final invoice books the offsetting of
// each deducted down payment.
#include <string>
#include <vector>

#include "utils/date.h"
#include "win/types.h"

namespace auftraglib {

// What an order line that was not delivered in full is billed with.
enum class RestQuantities {
    kDelivered,  // what was delivered, less what was invoiced
    kOrdered,    // what was ordered, less what was invoiced
};

// What the project holds before a run: the first invoice with quantities
// (or reversing invoice) that is not posted, which forbids the run, and
// whether an order line is not yet complete, which asks how to bill it.
struct FinalInvoiceCheck {
    bool readable = false;  // the tables could be read
    std::string unpostedInvoice;
    tagKDATE unpostedDate{};
    bool openRest = false;
};
FinalInvoiceCheck CheckProjectForFinalInvoice(HWND mainWindow, const std::string& project);

struct FinalInvoiceRequest {
    std::string project;  // stored form of the number
    tagKDATE date{};      // invoice date
    RestQuantities rest = RestQuantities::kOrdered;
    // Number each final invoice, print it finally (which offers to post
    // it) and mark the documents it took as done; else it stays stored
    // under "*neu*".
    bool print = false;
};

struct FinalInvoiceOutcome {
    int created = 0;
    int errors = 0;
    // The run stopped: cancelled, or a final invoice could not be begun or
    // filled.
    bool aborted = false;
    // The run stopped at a document of another currency (its number).
    bool otherCurrency = false;
    std::string otherCurrencyDocument;
    std::vector<LONG> invoices;  // ids of the final invoices made
};

// Makes the final invoices of the project with a progress window; each in a
// transaction of its own. Failures of single final invoices are shown as
// they happen; the summary is left to CloseFinalInvoiceRun.
FinalInvoiceOutcome MakeFinalInvoices(HWND mainWindow, const FinalInvoiceRequest& request);

// Gives the deduction of the down-payment request (its entry number) back
// when the final invoice that deducted it is deleted, so that a later final
// invoice deducts it again; true also when there is no such request.
bool ReleaseDeductedDownPayment(HWND mainWindow, const std::string& requestNumber);

// The closing message of a run; a run that made final invoices without any
// error sets the project finished (end date today).
void CloseFinalInvoiceRun(HWND mainWindow, const std::string& project, const FinalInvoiceOutcome& outcome);

}  // namespace auftraglib

// The command "Schlussrechnung zum Projekt": needs the rights to edit
// documents and to print them finally; the dialog "SchlRgProj" asks for the
// project and the invoice date ("Ok": print and offer to post, "&Speichern":
// store only), "GenSchlussRg" how to bill lines not delivered in full. 0
// when refused or cancelled, else nonzero unless the run was aborted.
LONG GenSchlussRgFromProjekt(HWND mainWindow);
