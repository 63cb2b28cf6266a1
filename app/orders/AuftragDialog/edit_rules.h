#pragma once
// The rules of the editing commands on plain values: the new position
// numbers of the renumbering command and the answer of the check before a
// final invoice is made from an order. No window and no database:
// edit_commands.cpp and final_invoice_check.cpp read the table and the
// tables of the company into these values.
#include <string>
#include <vector>

#include "utils/currency.h"
#include "win/types.h"

namespace auftragdlg {

// ------------------------------------------------------------ renumbering

// One row of the position table as the renumbering sees it.
struct NumberedRow {
    LONG type = 0;       // ABFPosType
    std::string number;  // ABFPosNr
};

// The new position numbers of the rows in table order. Subtotals, page
// breaks and components lose their number; a row without a number keeps
// none. A numbered row takes the next number at the depth of its old one
// (its count of points): the counter is cut back to that depth or given
// new levels that start at 1, then its last number is stepped. So 5, 5.1,
// 5.2, 7 become 1, 1.1, 1.2, 2 and a first row 3.4 becomes 1.1; after 1.9
// comes 1.10.
std::vector<std::string> RenumberPositions(const std::vector<NumberedRow>& rows);

// ------------------------------------------------- final invoice of an order

// The answers of the check before a final invoice: stop, invoice the
// delivered quantities, invoice the ordered quantities, make a delivery
// note over the rest.
inline constexpr LONG kFinalStop = 2, kFinalDelivered = 3003, kFinalOrdered = 3005, kFinalRestNote = 3008;

// A document of the order as the check sees it.
struct OrderDocument {
    LONG flags = 0;          // ABFDocType
    bool posted = false;     // ABFDocBuchungsNr set
};
// An order position's statistics as the check sees them.
struct OrderLine {
    Currency ordered, delivered;
};

// The first document of the order that keeps a final invoice from being
// made: an invoice that moves quantities or reverses one and is not
// posted; -1 when there is none.
int UnpostedInvoiceOf(const std::vector<OrderDocument>& documents);
// Whether a line of the order was not delivered in full, so the user is
// asked how to invoice the rest.
bool OrderHasRest(const std::vector<OrderLine>& lines);

}  // namespace auftragdlg
