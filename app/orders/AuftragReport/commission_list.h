#pragma once
// The commission list ("Provisionsabrechnung"): the commissions the
// document calculation stored in the positions of the invoices and
// cancellation invoices of a range of fiscal periods, converted into the
// chosen currency, merged per representative, customer, order, invoice and
// article, with whether the invoice's open item is settled ("Ja", "Nein",
// "???" without one), printed at one of four levels of detail with totals
// per invoice (or order), customer, representative and overall. Whether an
// invoice is paid is shown only; it changes no amount. The list writes
// nothing.
#include <optional>
#include <string>
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace auftragreport {

enum class CommissionDetail { Agent = 0, Customer = 1, Invoice = 2, Article = 3 };

struct CommissionSelection {
    std::optional<PERIODE> periodFrom, periodTo;  // none: open on that side
    std::string agentFrom, agentTo, customerFrom, customerTo;
    CommissionDetail detail = CommissionDetail::Agent;
    bool pageBreakPerAgent = false;
    int currency = -1;
};

// Whether the invoice's open item is settled.
enum class Paid { No = 0, Yes = 1, NoOpenItem = 2 };

// One merged row: a representative's commission on an article of an invoice.
struct CommissionRow {
    std::string agent, customer, order, invoice, article, name, quantityText;
    tagKDATE date{};
    Currency quantity, net, gross, tax, commission;
    LONG decimals = 0;
    Paid paid = Paid::NoOpenItem;
    LONG docId = 0;
};

// The rows of the selection in the order representative, customer, order,
// invoice, article. A cancellation invoice counts negative (its quantity
// does not); a position without commission is left out.
std::vector<CommissionRow> CollectCommissions(HWND mainWindow, const CommissionSelection& selection);

// 1 printed, 0 failure, 2 the form cannot be opened, 3 no row, 4 the user
// stopped the print in its progress window (nothing is output).
int PrintCommissions(HWND mainWindow, const CommissionSelection& selection);

}  // namespace auftragreport

// The command "Provisionsabrechnung..." (its dialog "Provision"); always 1.
LONG ProvisionslisteCommand(HWND mainWindow);
