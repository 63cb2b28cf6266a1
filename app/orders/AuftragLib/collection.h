#pragma once
// Collecting the payment of a cash sale at its final print: the dialog
// "Inkasso" takes how much is given in cash and by cheque (each in its own
// currency) and by card, shows the change, and on Ok marks the document as
// settled at once and leaves the amounts in a collection record ($tABFInkasso)
// for the posting. A card number is kept masked (its last four digits only)
// in the record and the document; it is never shown or logged in full.
#include <string>

#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace auftraglib {

// The amount converted from one currency of the company's list into another
// at the current rates; unchanged for the same currency.
Currency CollectionConverted(const Currency& amount, int from, int to);
// The change for the customer: what is given (cash and cheque converted
// into the document currency, and the card amount) less what is due.
// Negative while the payment is short.
Currency CollectionChange(const Currency& due, const Currency& cash, const Currency& cheque, const Currency& card);

enum class CollectionProblem {
    kNone,
    kNotBalanced,     // less given than due
    kCardIncomplete,  // a card amount without card number or valid thru
};
CollectionProblem CheckCollection(const Currency& change, const Currency& card, const std::string& cardNumber,
                                  bool validThruGiven);

// The card number as kept: blanks and dashes left out, every character but
// the last four shown as "*" (at most twelve of them). Four characters or
// fewer stay as they are.
std::string MaskCardNumber(const std::string& number);

}  // namespace auftraglib

// The dialog "Inkasso" for the document (a cash sale) and the collection
// record the caller created ($tABFInkasso of this module). Nonzero when the
// user confirmed with Ok: the record then holds the amounts (the change
// stored negative), the document its masked card data, the approval number
// as its payment reference, the settled mark and no discount terms. 0 when
// the dialog was cancelled, could not be opened or a record is missing; the
// document is then marked not settled and keeps its discount terms.
LONG InkassoDlg(HWND window, tagWUXRECORD* document, tagWUXRECORD* collection);
