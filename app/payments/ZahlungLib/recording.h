#pragma once
// Posting and recording an executed run: after the user agreed, every
// executed single payment is posted through the ledger's payment postings,
// the run, its single payments and their items are recorded ($BSmlZlg,
// $BZahl, $BOPZahl) and the paid lines leave the proposal list.
//
// All or nothing: the postings, the records and the removal of the lines
// are one transaction. A posting the ledger refuses is shown, written to
// the protocol and rolls everything back, so the list stays as it was and
// the lines can be executed again.
//
// Two workstations may execute the same lines at once: before anything is
// posted, the run takes its lines out of the list and reads each item's open
// amount again, inside the transaction. When another run took a line first
// or an item's open amount changed, nothing is posted and the user is told
// which items.
#include <string>

#include "utils/date.h"
#include "win/types.h"

namespace ktzvk {
class CZahlung;
}

namespace zahlung {

// Shows the protocol and asks whether to post now; nonzero for "Buchen".
int SollJetztGebuchtWerden(HWND window, const std::string& protocol);

struct Buchungslauf {
    LONG hausbank = 0;
    std::string hausbankName;
    int listKind = 1;  // 1 payments, 0 debits
    PERIODE periode = 0;
};
// Asks, posts and records the executed payments of the run; appends to
// the protocol. 1 when everything was posted and recorded; 0 when the user
// declined or a step failed (then nothing changed).
int LaufBuchen(HWND window, ktzvk::CZahlung& run, const Buchungslauf& lauf, std::string* protocol);

}  // namespace zahlung
