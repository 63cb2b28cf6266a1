#pragma once
// Rules of deleting and purging order-processing documents that work on
// plain values: which number range a document draws from, whether a deleted
// number may be issued again, how long a document must be kept, and when the
// positions of an order are all delivered and invoiced.
//
// Invoice numbers are never issued twice: the invoice range is neither given
// back when its newest invoice is deleted nor reset by the housekeeping run;
// the deleted number stays a gap, which the caller writes to the log.
// Invoices and every other document that reaches the ledger are kept for
// ten years after the end of the calendar year of their date; a purge leaves
// them in place until then.
#include <cstdint>
#include <string>
#include <vector>

#include "utils/date.h"
#include "win/types.h"

namespace auftraglib {

// The field of the order-processing constants holding the next number of
// the document kind's range (a field id of *sABFKons).
WORD NumberRangeField(LONG visType);
// Whether the range is the one of invoices (kinds other than offer, order,
// delivery note, pro-forma invoice and down-payment request).
bool IsInvoiceRange(LONG visType);

// The range's next number after a document numbered `deleted` was removed:
// `deleted` when it was the last one issued (it counted up by one gives
// `next`, compared without regard to case) and the range is not the
// invoices'; else `next` unchanged.
std::string NumberAfterDeletion(LONG visType, const std::string& deleted, const std::string& next);
// Whether deleting `deleted` leaves a gap in the invoice numbers: an
// invoice-range document that had drawn a real number.
bool LeavesInvoiceGap(LONG visType, const std::string& deleted);


// Whether the document must be kept for the ledger: an invoice, a reversing
// document, a document of an invoice kind or a down-payment request, or one
// that was posted.
bool IsLedgerDocument(LONG visType, LONG typeFlags, bool posted);
constexpr int kLedgerRetentionYears = 10;
// The last day of the retention of a document of that date: 31.12. of the
// date's year plus the years.
tagKDATE RetentionEnd(const tagKDATE& date, int years);
// Whether a purge may remove the document today.
bool MayPurge(LONG visType, LONG typeFlags, bool posted, const tagKDATE& date, const tagKDATE& today);

// Quantities of one order position's statistics row.
struct OrderedQuantities {
    std::int64_t ordered = 0, delivered = 0, invoiced = 0;  // ten-thousandths
};
// Whether the position still waits for a delivery or an invoice.
bool IsPositionOpen(const OrderedQuantities& q);
// The reservation an order position still holds: ordered less delivered,
// none when more was delivered.
std::int64_t OpenReservation(const OrderedQuantities& q);

}  // namespace auftraglib
