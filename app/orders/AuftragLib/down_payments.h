#pragma once
// Down-payment requests: the overview that shows the amount claimed and
// the payment received, records a payment with its date, and posts it to
// the ledger. The money arrives on a cash or bank account and is held on
// the down-payment account of the request's tax key, with the output tax
// on it; the final invoice later deducts what was paid.
//
// A request keeps its payment in document fields: ABFDocTermin the payment
// date, ABFDocRoherloes the amount paid so far (ABFDocSumme is the claim),
// ABFDocBuchungsNr and ABFDocOptGebucht the last payment posting; every
// payment posting also gets a row of *AcontoBuchung.
#include <string>

#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace auftraglib {

// The payment's tax at the rate (in per cent) that it contains, rounded to
// cents; the net is the payment less it.
Currency DownPaymentTax(const Currency& payment, const Currency& rate);
// The tax key of the request (its first tax bucket).
LONG RequestTaxKey(const tagWUXRECORD* request);
// Why the account cannot receive a payment: the text id of "Ungültiges
// Sachkonto" (empty or unknown) or of "Konto ist kein Kassen- oder
// Bankkonto" (not of kind "F"); 0 for a cash or bank account.
UINT DownPaymentAccountProblem(HWND window, const std::string& account);
// Posts the payment of the request (see AcontoBuch) from the account with
// the voucher number; the message boxes name what failed. True when
// committed, false with nothing stored.
bool PostDownPayment(HWND window, tagWUXRECORD* request, const Currency& payment, const std::string& account,
                     const std::string& voucher);

// ------------------------------------------------------------ requests

// What the documents of an order or project come to when a new request is
// proposed: ordered, delivered, invoiced (invoices that move quantities),
// and the earlier requests that no invoice has taken up yet.
struct DownPaymentBasis {
    Currency ordered, delivered, invoiced, earlier;
};
// Counts one document of the type flags with its total (in the request's
// currency) in; a reversing document counts negative. Documents are counted
// in date order: an invoice takes up the earlier requests up to the sum
// invoiced so far.
void AddToDownPaymentBasis(DownPaymentBasis& basis, LONG typeFlags, const Currency& total);
// The amount proposed for a new request: what was delivered and neither
// invoiced nor requested before, cut to whole hundreds; 0 when nothing is.
Currency ProposedDownPayment(const DownPaymentBasis& basis);

enum class BasisRead { kFound, kNone, kNoTable };
// Counts in every document of the request's order and project (of the
// whole project when the request has no order) but the request itself,
// each converted into the request's currency on today's rates.
BasisRead ReadDownPaymentBasis(HWND window, const tagWUXRECORD* request, DownPaymentBasis* basis);

// Puts the gross amount and the tax key into the request: its only tax
// bucket with the key's rate at the request's date and the tax the amount
// contains, its net and tax totals. False (the request unchanged) when the
// key has no rate at that date.
bool SetDownPaymentAmount(HWND window, tagWUXRECORD* request, const Currency& amount, LONG taxKey);
// Stores the request: a new one (ABFDocId 0) gets its id, the first free
// entry number of the down-payment counter and its open-item reference; a
// stored one is rewritten. Runs in a transaction of its own, or inside the
// caller's when `inCallersTransaction`. False with the reason in *error
// (may be empty) and the request as it came (a new one stays new).
bool StoreDownPaymentRequest(HWND window, tagWUXRECORD* request, bool inCallersTransaction, std::string* error);

}  // namespace auftraglib

// The overview "AcontoView" of the request whose ABFDocId the record holds.
// A payment entered there is stored only when it was posted: the user is
// asked, and AcontoBuch posts it and stores the request with it. 1 when the
// overview ran, 0 when the request cannot be read again or the dialog
// cannot be opened.
LONG AcontoView(HWND window, tagWUXRECORD* request);
// Posts one payment of the request (an *ABFDok record open for writing and
// standing on the request, whose ABFDocTermin holds the payment date and
// whose ABFDocRoherloes already counts the payment) after the dialog
// "AcontoBuch" asked for the cash or bank account and the voucher number.
// The posting, its *AcontoBuchung row and the request with its posting
// marks are stored in one transaction. Needs the right to print finally
// (order processing, right 2). 1 when committed; 0 (nothing stored) when
// cancelled or refused.
LONG AcontoBuch(HWND window, tagWUXRECORD* request, const Currency& payment);
