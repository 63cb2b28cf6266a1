#pragma once
// The open-item assignment dialogs: which open items a posting line of a
// person account creates, increases or settles (OPDialog, for the posting
// masks), and which items a single payment of the payment workspace or a
// cash entry pays (ZVKOPDialog, KaBuOPDialog). The rules live in
// op_assignment.h; the dialogs read the items, show the rows and hand them
// back. All three are modal and answer 1 after OK, 0 otherwise; on 0 the
// caller's data stay as they were.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KtFibu/open_items/op_assignment.h"
#include "KtFibu/postings/payments.h"

namespace ktfibu {

// Dialogs of the open-item browse and details that the assignment calls.
// They start out as this library's own (DefaultAssignmentServices); a test
// may replace one, and while one is empty the dialog leaves its button or
// look-up out.
struct OpAssignmentServices {
    // The details of the row's item (terms, dunning code, reference number,
    // assignment); true when the user confirmed them into the row.
    std::function<bool(HWND owner, const std::string& konto, OpAssignRow& row, bool existing)> details;
    // The items the user chose in the account's item list, as (account,
    // number); false when cancelled.
    std::function<bool(HWND owner, const std::string& konto, bool negative, bool purchase, const std::string& start,
                       std::vector<std::pair<std::string, std::string>>* chosen)>
        chooseItems;
    // The receivables assignment of a new customer item (Austria); true
    // when the user assigned it, with flag, date and partner in the row.
    std::function<bool(HWND mainWindow, const tagKDATE& datum, OpAssignRow& row)> assignReceivables;
};
OpAssignmentServices& AssignmentServices();
OpAssignmentServices DefaultAssignmentServices();

}  // namespace ktfibu

// kind: the posting's open-item kind; opNummer (may be null or empty) starts
// the dialog with that item, or a new item of that number. The second
// amount and value are kept for the caller's sake and not used. A list in
// *zeilen is shown again; on OK *zeilen receives the new list.
int OPDialog(HWND mainWindow, int kind, const char* konto, const char* opNummer, tagKDATE datum, const Currency* betrag,
             int waehrung, const Currency* betrag2, int wert2, std::unique_ptr<ktfibu::OpZeilen>* zeilen);

// The items of one single payment; on OK they replace the payment's items,
// and a payment without an amount takes the sum of the rows.
int ZVKOPDialog(HWND mainWindow, ktfibu::CEinzelZahlung* zahlung);

// The items of one cash entry of that date. An entry with an amount is only
// shown (" - Info"); without one the user chooses the account and the
// items, and the entry takes the account and the sum of the rows.
int KaBuOPDialog(HWND mainWindow, const tagKDATE* datum, ktfibu::CEinzelZahlung* zahlung);
