#pragma once
// The rules of the open-item assignment: which open items a posting creates,
// increases or settles, how the posting amount is spread over them, how a
// row's discount, new rest and settled mark follow when the user edits it,
// when the rest may go to the rounding account, which rows may be saved and
// when OK is allowed.
//
// Everything here works on plain values: the assignment (posting amount,
// date, kind, sums) and its rows, all amounts exact `Currency` in the
// posting currency unless a name says otherwise. Nothing reads the database
// or shows anything; the dialogs (op_assignment_dialog.h) read the items,
// call these rules and show their answers.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "KtFibu/open_items/open_items.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace ktfibu {

// Kinds whose amount is added to the item (1, 3, 6, 7, 8) and kinds that
// pay it (2, 4, 9). A rule of one group never applies to another kind
// (such as 5, the cash discount).
bool IsAssignInvoiceKind(LONG kind);
bool IsAssignPaymentKind(LONG kind);

// Payment terms and collection data of one item (tagOPKONDITION).
struct OpKondition {
    LONG zkd = 0;  // 0..99 a row of the payment-terms table, 100 terms of the account or item
    std::array<LONG, 3> days{};
    std::array<Currency, 2> rates{};  // per cent
    DWORD inkassoFlags = 0;
    std::string kredKart;
    PERIODE kredDat = 0;
    LONG inkassoIdx = 0;
};

// The marks of a row: a new item, an existing item, a row without an item.
inline constexpr char kRowNew = 'n';
inline constexpr char kRowExisting = 'o';
inline constexpr char kRowEmpty = '?';

// One row handed to the posting (tagOPZEILE): what BuchungAddOp takes for
// one open item.
struct OpZeile {
    std::string opNummer;
    Currency betrag;  // payment or invoice amount
    Currency skonto;  // payment kinds only, else 0
    bool ausgleich = false;
    OpKondition kondition;  // zkd -1 stands for terms held with the item
    LONG mahnKz = 0;
    std::string vertreter;
    Currency provision;
    char flag = kRowEmpty;
    std::string refNr;
    bool zediert = false;  // receivables assignment, Austria only
    tagKDATE zessionDate{};
    std::string zessionPart;
};
using OpZeilen = std::vector<OpZeile>;

// One grid row of the assignment. `tmp…` hold what was last counted into
// the sums, so a recomputation adds only the change.
struct OpAssignRow {
    std::string nummer;
    Currency rest;    // rest of the item ("OP-Betrag alt")
    Currency zahl;    // amount this posting assigns
    Currency skonto;  // cash discount
    Currency neu;     // rest after this posting
    bool ausgleich = false;
    LONG mahnKz = 0;
    Currency rgBetrag;  // invoice amount of the item
    OpKondition terms;
    std::string vertreter;
    Currency provision;
    tagKDATE rgDatum{};
    char flag = kRowEmpty;
    std::string tmpNummer;
    Currency tmpZahl;
    Currency tmpSkonto;
    std::string refNr;
    LONG tmpZkd = 0;
    LONG waehrung = 0;   // the item's currency
    Currency rgBeleg;    // invoice amount in the item's currency
    Currency restBeleg;  // rest in the item's currency
    bool zediert = false;
    tagKDATE zessionDate{};
    std::string zessionPart;
};

// Proposal modes: the posting amount is given and spread over the rows, or
// the amount is taken from the rows.
inline constexpr int kProposeSpread = 2;
inline constexpr int kProposeFromRows = 1;

// The assignment of one posting.
struct OpAssignment {
    LONG kind = 0;
    std::string konto;
    tagKDATE datum{};  // posting date
    Currency betrag;   // posting amount
    int waehrung = 0;  // posting currency
    int mode = kProposeSpread;
    Currency zahlSumme;     // the rows' amounts
    Currency skontoSumme;   // the rows' discounts
    Currency gutschriften;  // credit notes still to come in a multiple selection (positive)
    OpKondition accountTerms;
    bool noAutoDiscount = false;
    bool initialising = false;
    bool locked = false;
    std::optional<Currency> maxDiscountRate;  // the company's limit in per cent, when set
    std::vector<OpAssignRow> rows;
    int current = -1;
};

// ------------------------------------------------------------ proposal

// What the proposal needs of an existing item.
struct OpItemFacts {
    Currency rest;       // in the posting currency
    Currency rgBetrag;   // in the posting currency
    Currency rgBeleg;    // in the item's currency
    Currency restBeleg;  // in the item's currency
    int waehrung = 0;
    tagKDATE rgDatum{};
    OpKondition terms;
    LONG mahnKz = 0;
    std::string vertreter;
    Currency provision;
    std::string refNr;
    bool settled = false;  // marked settled (the user agreed to reopen it)
};

struct OpProposal {
    Currency zahl;
    Currency skonto;
    bool ausgleich = false;
};

// The payment proposal for the available amount (posting currency): amount
// and discount in the item's currency; false when there is none.
using PaymentProposalFn = std::function<bool(const Currency& available, Currency* zahl, Currency* skonto)>;

// The discount rate the terms grant a payment on `datum` for an invoice of
// `rgDatum`: the first rate within the first period, the second within the
// second, else 0.
Currency DiscountRateAt(const OpKondition& terms, const tagKDATE& rgDatum, const tagKDATE& datum);

// Proposes amount, discount and settled mark of an existing item under the
// assignment's mode and kind. `calc` serves spread payments of zero or more.
OpProposal ProposeAssignment(const OpAssignment& a, const OpItemFacts& item, const PaymentProposalFn& calc);

// Converts between currencies, swapping a kept conversion back exactly.
Currency Converted(Currency amount, int from, int to);

// ------------------------------------------------------------ recomputation

struct OpRecalcResult {
    bool changed = false;          // amount or discount counted anew
    bool discountTooHigh = false;  // the discount passes the company's limit
};

// Recomputes row `index` (-1: the current row) after an edit: counts the
// change of amount and discount into the sums, derives the discount of a
// payment from the terms, the new rest and the settled mark.
OpRecalcResult RecalcRow(OpAssignment& a, int index);

// Whether the row's discount passes the company's maximum rate of its
// invoice amount (never without an invoice amount or a limit).
bool DiscountAboveLimit(const OpAssignRow& row, const std::optional<Currency>& maxRate);

// Posting amount less the rows' amounts.
Currency AssignmentRest(const OpAssignment& a);
// The rounding box may be ticked: a rest other than zero of at most one
// cent per settled row.
bool RoundingBoxEnabled(const OpAssignment& a);

// Whether the settled cell of a row is shown only (settled, new or locked).
bool SettleCellReadOnly(const OpAssignment& a, const OpAssignRow& row);

// ------------------------------------------------------------ checks

// A failed row check: the message (string id) and the cell to go to.
struct OpRowCheck {
    WORD message = 0;
    WORD item = 0;
    bool ok() const { return message == 0 && item == 0; }
};

// The check of one row: invoice kinds check the invoice layout's rules,
// every other kind those of a payment.
OpRowCheck CheckRow(const OpAssignment& a, const OpAssignRow& row);
// The first failing row from the last to the first; nullopt when all pass.
std::optional<int> FirstFailingRow(const OpAssignment& a);

// OK needs rows that all pass and, when the amount must be met, a payment
// sum equal to the posting amount or the rounding box ticked.
bool OkAllowed(const OpAssignment& a, bool roundingTicked, bool amountMustMatch = true);

// The difference a manual settlement leaves, when it may be posted as a
// rounding difference: `currencySteps` counts the conversions behind the
// item (1 when its currency differs from the posting currency, plus one per
// movement in another currency); each allows one cent.
std::optional<Currency> SettlementDifference(const OpAssignment& a, const OpAssignRow& row, int currencySteps);

// ------------------------------------------------------------ rows

// An empty row dated on the posting date with the account's terms.
OpAssignRow EmptyRow(const OpAssignment& a);
// A new item of that number: the rest of the posting amount, the account's
// terms, the posting currency and date.
OpAssignRow NewItemRow(const OpAssignment& a, const std::string& nummer);
// An existing item with the proposal applied.
OpAssignRow ExistingItemRow(const std::string& nummer, const OpItemFacts& item, const OpProposal& proposal);

// Removes row `index` after taking its amounts out of the sums; the current
// row moves up with it.
void DeleteRow(OpAssignment& a, int index);

// The credit total of items given by their rests (item currency): the
// negated sum of the negative rests.
Currency CreditTotal(const std::vector<Currency>& rests);

// The rows to hand back: rows without a number are dropped, terms of 101
// and above are stored as -1, the assignment fields kept only in Austria.
OpZeilen RowsToZeilen(const OpAssignment& a, bool austria);
// The facts of an existing item by number, for rows loaded again; nullopt
// when the item does not exist.
using ItemFactsFn = std::function<std::optional<OpItemFacts>(const std::string& nummer)>;

// Rows from a handed-back list: each existing item's invoice amount and
// rest read again (`facts` may be empty), each row counted into the sums
// as loaded. The last row becomes current.
void LoadZeilen(OpAssignment& a, const OpZeilen& zeilen, const ItemFactsFn& facts);

}  // namespace ktfibu
