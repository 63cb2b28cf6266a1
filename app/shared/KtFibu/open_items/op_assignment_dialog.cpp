// The open-item assignment dialog of the posting masks (OPDialog) and the
// behaviour its payment-workspace variants share.
#include "KtFibu/open_items/op_assignment_dialog.h"

#include <algorithm>
#include <cstdio>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/op_assignment_dialog_p.h"
#include "KtFibu/open_items/open_item_lookups.h"
#include "KtFibu/open_items/payment_terms.h"
#include "KtFibu/records_p.h"
#include "KtMain1/collection.h"
#include "KtMain1/payment_terms.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;
using namespace ktfibu::opdlg;

namespace ktfibu {

namespace {

void setText(tagWUXRECORD* r, WORD id, const std::string& text) { SetFieldValue(r, id, text.c_str()); }
void setMoney(tagWUXRECORD* r, WORD id, const Currency& c) { SetFieldValue(r, id, &c.Cy()); }
// The variable starts at zero, so a field that yields nothing is read as an amount of 0.
Currency moneyOf(const tagWUXRECORD* r, WORD id)
{
    tagCY cy{};
    GetFieldValue(r, id, &cy);
    return Currency(cy);
}

// Fills the grid's record from a row. ShowRow uses it to display a row, takeCells to prepare the
// record before the user's cells are read into it. Collection data and the receivables assignment
// are not written here, so they live only in the row itself.
void writeRow(tagWUXRECORD* r, const OpAssignRow& row)
{
    // The same record serves one row after another; clearing it keeps values of the previous row
    // out of fields that are not set below.
    ClearRecord(r);
    setText(r, f::tOPNummer, row.nummer);
    setMoney(r, f::tOPRgRestBetrag, row.rest);
    setMoney(r, f::tOPZahlBetrag, row.zahl);
    setMoney(r, f::tOPSkontoBetrag, row.skonto);
    setMoney(r, f::tOPBetragNeu, row.neu);
    qvx::SetLongField(r, f::tOPZKD, row.terms.zkd);
    qvx::SetLongField(r, f::tOPAusgleich, row.ausgleich ? 1 : 0);
    qvx::SetLongField(r, f::tOPMahnKz, row.mahnKz);
    setMoney(r, f::tOPRgBetrag, row.rgBetrag);
    qvx::SetLongField(r, f::tOPZKDSktTage1, row.terms.days[0]);
    setMoney(r, f::tOPZKDSktSatz1, row.terms.rates[0]);
    qvx::SetLongField(r, f::tOPZKDSktTage2, row.terms.days[1]);
    setMoney(r, f::tOPZKDSktSatz2, row.terms.rates[1]);
    qvx::SetLongField(r, f::tOPZKDSktTage3, row.terms.days[2]);
    setText(r, f::tOPZKDVertreter, row.vertreter);
    setMoney(r, f::tOPZKDProvision, row.provision);
    SetFieldValue(r, f::tOPRgDatum, &row.rgDatum);
    SetFieldValue(r, f::tOPFlag, &row.flag);
    setText(r, f::tOPRefNr, row.refNr);
    setMoney(r, f::tOPRgBeleg, row.rgBeleg);
    setMoney(r, f::tOPRgRestBeleg, row.restBeleg);
    qvx::SetLongField(r, f::tOPWaehrung, row.waehrung);
}

}  // namespace

// The services are built once, on the first call, and handed out by reference, so a service
// replaced here holds for all dialogs opened later. A service may be empty; the dialog tests for
// that before calling it.
OpAssignmentServices& AssignmentServices()
{
    static OpAssignmentServices services = DefaultAssignmentServices();
    return services;
}

// ------------------------------------------------------------ set-up

bool COPAusgleichDlg::Oeffnen(HWND mainWindow)
{
    mainWindow_ = mainWindow;
    // One record, owned by the dialog, carries rows to and from the grid. It must exist before
    // ShowRow or takeCells runs, hence before any row is loaded.
    row_.reset(CreateRecord(mainWindow, Instance(), 5011));
    if (!row_ || !Open(mainWindow, Instance(), LayoutName())) return false;
    TableClear(kGrid);
    return true;
}

// Needs the window that Oeffnen creates, because it sets column states in the grid, and has to
// come before ZeilenLaden, because looking up items uses the account and posting currency stored
// here.
void COPAusgleichDlg::Initialise(LONG kind, const std::string& konto, const std::string& opNummer,
                                 const tagKDATE& datum, const Currency& betrag, int waehrung)
{
    a_.kind = kind;
    // The account is cut to 9 characters and the item number below to 29, so a longer argument is
    // shortened without a message.
    a_.konto = konto.substr(0, 9);
    opNummer_ = opNummer.substr(0, 29);
    a_.datum = datum;
    a_.betrag = betrag;
    a_.waehrung = waehrung;
    // Column defaults, set before any row exists, hold for every row added.
    for (WORD column : {f::tOPRgBetrag, f::tOPBetragNeu, f::tOPRgRestBetrag})
        TableItemSetState(kGrid, column, kCellDisplay, 0);
    // For payment kinds the reference number is display only; for other kinds the column keeps its
    // default state.
    if (IsAssignPaymentKind(kind)) TableItemSetState(kGrid, f::tOPRefNr, kCellDisplay, 0);
    for (WORD column : {f::tOPNummer, f::tOPZahlBetrag, f::tOPSkontoBetrag})
        TableItemSetState(kGrid, column, kCellInput, 0);
    a_.maxDiscountRate = MaxDiscountRate(mainWindow_);
    // The result is ignored here. Fuellen reads the account again when the dialog starts and is
    // the place that reports a missing one.
    ReadAccountTerms();
    KtSetDlgWaehrung(m_hWnd, waehrung);
}

// Reads terms and collection data of the account into the assignment. Returns false when the table
// cannot be opened or the account is not found; the terms then stay at their defaults, never at
// those of an account read before.
bool COPAusgleichDlg::ReadAccountTerms()
{
    a_.accountTerms = OpKondition{};
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow_, nullptr, "*sPersKto", ktutils::kOpenRead));
    if (!account) return false;
    SetFieldValue(account.get(), k::PersKtoNummer, a_.konto.c_str());
    if (!dbFind(account.get(), k::PersKtoNummer)) return false;
    OpKondition& t = a_.accountTerms;
    t.zkd = qvx::LongField(account.get(), k::PersKtoZKD);
    t.days = {qvx::LongField(account.get(), k::PersKtoSktTage1), qvx::LongField(account.get(), k::PersKtoSktTage2),
              qvx::LongField(account.get(), k::PersKtoSktTage3)};
    t.rates = {moneyOf(account.get(), k::PersKtoSktSatz1), moneyOf(account.get(), k::PersKtoSktSatz2)};
    t.inkassoIdx = qvx::LongField(account.get(), k::PersKtoInkasso);
    t.kredKart = qvx::TextField(account.get(), k::PersKtoKredKte);
    GetFieldValue(account.get(), k::PersKtoKredDat, &t.kredDat);
    CInkasso inkasso(mainWindow_);
    char name[kInkassoNameSize] = {};
    // The account stores only the index of its collection method; the flags have to be fetched
    // separately through that index.
    inkasso.GetInfo(t.inkassoIdx, name, &t.inkassoFlags);
    // Terms that differ from their payment-terms row are the account's own.
    if (t.zkd > 100) {
        t.zkd = 100;
    } else {
        LONG days[3] = {};
        Currency rates[2];
        char zkdName[64] = {};
        // Example: an account with code 5 and 3 per cent in the first period, while row 5 of the
        // table grants 2 per cent, gets code 100, and its own 3 per cent stays in force. If the
        // table row cannot be read, the account's code is kept.
        if (GetZKD(mainWindow_, t.zkd, days, rates, zkdName) &&
            (days[0] != t.days[0] || days[1] != t.days[1] || days[2] != t.days[2] || rates[0] != t.rates[0] ||
             rates[1] != t.rates[1]))
            t.zkd = 100;
    }
    return true;
}

int COPAusgleichDlg::OnInitDialog() { return ItemsInitialisieren(kGrid) ? 1 : 0; }

// Builds the visible state of the dialog: caption, buttons, rows, sums and status, in that order.
// Returns false when Fuellen gives up over a missing account; sums and status are then not shown.
bool COPAusgleichDlg::ItemsInitialisieren(WORD focus)
{
    a_.initialising = true;
    char code[ktutils::kWaehrungCodeSize] = {};
    KtGetWaehrungCode(a_.waehrung, code);
    caption_ = Caption() + " [" + code + "]";
    DlgSetCaption(m_hWnd, caption_.c_str());
    // Without a details service the button would do nothing, since editDetails returns at once, so
    // it is hidden.
    if (!AssignmentServices().details) ShowItem(kEdit, FALSE);
    if (a_.locked) {
        EnableItem(kAccount, FALSE);
        EnableItem(kEdit, FALSE);
    }
    const bool filled = Fuellen(false);
    if (a_.locked) LockRow(0);
    // Must come before SummenAnzeigen, which enables the box again when the rest may go to
    // rounding.
    EnableItem(kRounding, FALSE);
    if (filled) {
        SummenAnzeigen();
        StatusZeile();
    }
    if (filled && focus == kGrid) DlgTableItemSetFocus(m_hWnd, kGrid, 0, f::tOPNummer);
    a_.initialising = false;
    return filled;
}

// Makes sure there is a row to work on: the preselected item if it can be entered, else the rows
// already loaded, else one empty row. With clearFirst everything entered before is dropped.
bool COPAusgleichDlg::Fuellen(bool clearFirst)
{
    if (clearFirst) {
        a_.current = -1;
        a_.rows.clear();
        // The sums go together with the rows. Later recomputations add only changes, so a total
        // left over here would stay in the sums for good.
        a_.zahlSumme = a_.skontoSumme = Currency();
        TableClear(kGrid);
    }
    // When reportMissingAccount_ is off, a missing account is no obstacle: filling goes on with
    // the default terms.
    if (!ReadAccountTerms() && reportMissingAccount_) {
        DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, mainWindow_, f::sOpKontoFehlt, a_.konto.c_str());
        return false;
    }
    SetItemValue(kStatus, QVT_TEXT, "");
    EnableItem(kOk, FALSE);
    // A preselected item already among loaded rows is not added twice.
    const bool loaded = std::any_of(a_.rows.begin(), a_.rows.end(),
                                    [&](const OpAssignRow& r) { return qvx::compareNoCase(r.nummer, opNummer_) == 0; });
    // If the user declines to reopen a settled item, or the item is refused for this kind,
    // OpEintragen returns false and the code below provides an empty row instead.
    if (!opNummer_.empty() && !loaded && OpEintragen(opNummer_, false)) {
        ZeileBerechnen(true, -1);
        return true;
    }
    if (a_.current < 0) {
        AppendEmptyRow();
        a_.current = 0;
    }
    ZeileBerechnen(true, -1);
    return true;
}

// Adds the row to the assignment and the grid but leaves a_.current alone; the callers move it
// themselves.
void COPAusgleichDlg::AppendEmptyRow()
{
    a_.rows.push_back(EmptyRow(a_));
    ShowRow(static_cast<int>(a_.rows.size()) - 1);
}

void COPAusgleichDlg::ZeilenLaden(const OpZeilen& zeilen)
{
    LoadZeilen(a_, zeilen, [this](const std::string& nummer) { return ItemFacts(nummer); });
    TableClear(kGrid);
    for (int i = 0; i < static_cast<int>(a_.rows.size()); ++i) {
        // The grid was just cleared, so index i equals its size each time and ShowRow appends the
        // row.
        ShowRow(i);
        if (a_.locked) LockRow(i);
    }
    SummenAnzeigen();
}

OpZeilen COPAusgleichDlg::ZeilenHolen() const
{
    return RowsToZeilen(a_, KtGetLand(mainWindow_) == ktutils::kOesterreich);
}

// ------------------------------------------------------------ rows

std::optional<OpItemFacts> COPAusgleichDlg::ItemFacts(const std::string& nummer, LONG* flags)
{
    BOOL settled = FALSE;
    OpoDetails d;
    // nullopt tells OpEintragen that the number is unknown, which makes it a new item. In that
    // case `flags` is not written.
    if (!GetOpoEx(mainWindow_, a_.konto.c_str(), nummer.c_str(), &settled, &d)) return std::nullopt;
    OpItemFacts item;
    item.waehrung = d.waehrung;
    // The amounts in the item's currency are kept beside the converted ones below; the status line
    // shows the rest from here, not the rounded one.
    item.rgBeleg = d.waehrungBrutto;
    item.restBeleg = d.waehrungRest;
    // In the posting currency to the cent, as the posting will book them.
    item.rgBetrag = Converted(d.waehrungBrutto, d.waehrung, a_.waehrung);
    item.rgBetrag.Round(2, 0, 1);
    item.rest = Converted(d.waehrungRest, d.waehrung, a_.waehrung);
    item.rest.Round(2, 0, 1);
    item.rgDatum = d.rgDatum;
    item.terms.zkd = d.zkd;
    item.terms.days = d.terms.days;
    item.terms.rates = d.terms.rates;
    item.terms.inkassoFlags = d.inkassoFlags;
    item.terms.kredKart = d.kredKart;
    item.terms.kredDat = d.validThru;
    item.terms.inkassoIdx = d.inkassoIdx;
    item.mahnKz = d.mahnKz;
    item.vertreter = d.vertreter;
    item.provision = d.provision;
    item.refNr = d.refNr;
    item.settled = settled != FALSE;
    if (flags) *flags = d.flags;
    return item;
}

// Enters an item by number, in place of the current row or as a new last row that becomes current.
// A known number gets the payment proposal, an unknown one becomes a new item. Returns false when
// the item is refused or the user declines to reopen it; no new row is stored then.
bool COPAusgleichDlg::OpEintragen(const std::string& nummer, bool replace)
{
    // Without a current row there is nothing to replace, so the item is appended.
    replace = replace && a_.current >= 0;
    if (replace) {
        // Take the row's amounts out of the sums before it is replaced.
        a_.rows[a_.current].zahl = a_.rows[a_.current].skonto = Currency();
        // Example: the sum is 250.00 and the row was counted with 100.00. With its amount set to 0
        // the recomputation brings the sum to 150.00; a new row of 80.00 then gives 230.00.
        // Without this step the 100.00 would stay in the sum, because the new row knows nothing of
        // it.
        ZeileBerechnen(true, a_.current);
    }
    LONG flags = 0;
    OpAssignRow row;
    if (const std::optional<OpItemFacts> item = ItemFacts(nummer, &flags)) {
        // Items with flags set are closed to invoice kinds only; a payment may still be assigned
        // to them.
        if (IsAssignInvoiceKind(a_.kind) && flags != 0) {
            DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, m_hWnd, f::sOpAnlagenOp);
            return false;
        }
        if (item->settled &&
            DLLMsgBox(Instance(), MB_YESNO | MB_ICONQUESTION, mainWindow_, f::sOpWiederOeffnen) != IDYES)
            return false;
        // Has to be set before ProposeAssignment, which decides by this mode whether the posting
        // amount is spread or taken from the items.
        a_.mode = VorschlagsArt();
        const std::string konto = a_.konto;
        const PaymentProposalFn calc = [&](const Currency& available, Currency* zahl, Currency* skonto) {
            // Nothing left proposes nothing (an amount of 0 would ask for
            // the whole rest); a negative one lets a credit note count.
            if (available.Value() == 0) return false;
            int itemCurrency = 0;
            return OpCalcZahlVorschlag(mainWindow_, konto.c_str(), nummer.c_str(), &a_.datum, a_.waehrung, available,
                                       a_.noAutoDiscount, &itemCurrency, zahl, skonto, true) != 0;
        };
        row = ExistingItemRow(nummer, *item, ProposeAssignment(a_, *item, calc));
    } else {
        row = NewItemRow(a_, nummer);
        if (AssignmentInUse()) AssignmentServices().assignReceivables(mainWindow_, a_.datum, row);
    }
    if (replace) {
        a_.rows[a_.current] = row;
    } else {
        a_.rows.push_back(row);
        a_.current = static_cast<int>(a_.rows.size()) - 1;
    }
    // Drawn here even though ZeileBerechnen can draw the row too, as that happens only if the
    // recomputation reports a change.
    ShowRow(a_.current);
    ZeileBerechnen(false, a_.current);
    StatusZeile();
    OkFreigeben(false);
    return true;
}

// Receivables assignment is offered for customers of an Austrian company
// that uses it.
bool COPAusgleichDlg::AssignmentInUse()
{
    // The service is tested first, so a true result also means that assignReceivables can be
    // called.
    return AssignmentServices().assignReceivables && KtGetLand(mainWindow_) == ktutils::kOesterreich &&
           !a_.konto.empty() && a_.konto[0] == 'D' && ReceivablesAssignmentMode(mainWindow_) != 0;
}

// Brings one row of the assignment into the grid, overwriting an existing grid row or appending
// one. The row must already be in a_.rows; an index outside it throws.
void COPAusgleichDlg::ShowRow(int index)
{
    const OpAssignRow& row = a_.rows.at(index);
    writeRow(row_.get(), row);
    if (index < TableGetSizeOf()) {
        TableSetRecord(kGrid, row_.get(), index);
    } else {
        TableAddRecord(kGrid, row_.get(), -1);
    }
    const bool payment = IsAssignPaymentKind(a_.kind);
    const BYTE editable = a_.locked ? kCellReadOnly : kCellEditable;
    // This state depends on the row's settled mark and flag, which change with edits, so it is set
    // anew at each display. Column defaults could not express it.
    TableItemSetState(kGrid, f::tOPAusgleich, SettleCellReadOnly(a_, row) ? kCellReadOnly : editable, index);
    TableItemSetState(kGrid, f::tOPZKD, payment ? kCellReadOnly : editable, index);
    // A new item has no discount to pay.
    if (payment && row.flag == kRowNew) TableItemSetState(kGrid, f::tOPSkontoBetrag, kCellDisplay, index);
}

int COPAusgleichDlg::TableGetSizeOf() { return DlgTableGetSize(m_hWnd, kGrid); }

// Locks by counting through the column ids, so it covers whatever ids lie between the number and
// the last assignment column. A new column is locked only if its id falls into this range.
void COPAusgleichDlg::LockRow(int index)
{
    for (WORD column = f::tOPNummer; column <= f::tOPZessionPart; ++column)
        TableItemSetState(kGrid, column, kCellReadOnly, index);
}

// Takes what the user may have typed in the row into the assignment.
void COPAusgleichDlg::takeCells(int index)
{
    if (index < 0 || index >= static_cast<int>(a_.rows.size())) return;
    OpAssignRow& row = a_.rows[index];
    // The record is filled from the row before the grid is read, so a field the grid does not
    // deliver keeps the row's present value.
    writeRow(row_.get(), row);
    // If the grid has no such record, the row stays untouched.
    if (TableGetRecord(kGrid, row_.get(), index) < 0) return;
    // Trimming makes a number of nothing but blanks an empty one, and OnExit removes such rows.
    // Rest, new rest and invoice amount are not read back, as the user cannot edit them.
    row.nummer = std::string(qvx::trim(qvx::TextField(row_.get(), f::tOPNummer)));
    row.zahl = moneyOf(row_.get(), f::tOPZahlBetrag);
    row.skonto = moneyOf(row_.get(), f::tOPSkontoBetrag);
    row.terms.zkd = qvx::LongField(row_.get(), f::tOPZKD);
    row.ausgleich = qvx::LongField(row_.get(), f::tOPAusgleich) != 0;
    row.mahnKz = qvx::LongField(row_.get(), f::tOPMahnKz);
    row.refNr = qvx::TextField(row_.get(), f::tOPRefNr);
}

// Recomputes a row and refreshes grid, sums and status if amounts changed. A negative index means
// the current row. Returns false only for a discount above the limit; `silent` suppresses the
// message, not the result. An index without a row counts as fine.
bool COPAusgleichDlg::ZeileBerechnen(bool silent, int index)
{
    if (index < 0) index = a_.current;
    if (index < 0 || index >= static_cast<int>(a_.rows.size())) return true;
    const OpRecalcResult result = RecalcRow(a_, index);
    // The limit may be dereferenced here because without one a discount is never reported as too
    // high.
    if (result.discountTooHigh && !silent)
        DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, mainWindow_, f::sOpSkontoZuHoch,
                  detail::AmountText(*a_.maxDiscountRate).c_str());
    if (result.changed) {
        ShowRow(index);
        SummenAnzeigen();
        StatusZeile();
    }
    return !result.discountTooHigh;
}

void COPAusgleichDlg::deleteRow(int index)
{
    // While this flag is set OnExit does nothing, so leaving a cell during the removal cannot copy
    // grid cells into a row whose index has already shifted.
    deleting_ = true;
    // The assignment and the grid must lose the same index, or later edits would land in the wrong
    // row.
    DeleteRow(a_, index);
    DlgTableDelIndex(m_hWnd, kGrid, index);
    SummenAnzeigen();
    deleting_ = false;
}

// ------------------------------------------------------------ checks and sums

bool COPAusgleichDlg::ZeilePruefen(bool messages)
{
    // Without a valid current row the check fails, which also keeps OnTableNewRow from adding a
    // row.
    if (a_.current < 0 || a_.current >= static_cast<int>(a_.rows.size())) return false;
    const OpRowCheck check = CheckRow(a_, a_.rows[a_.current]);
    if (check.ok()) return true;
    if (messages) showRowError(check);
    return false;
}

void COPAusgleichDlg::showRowError(const OpRowCheck& check)
{
    const std::string text = Text(f::sOpZeileNichtAbgeschlossen) + Text(check.message);
    // The text goes through "%s" so that a per cent sign in a message is not taken for a format.
    DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, mainWindow_, "%s", text.c_str());
    DlgTableItemSetFocus(m_hWnd, kGrid, a_.current, check.item);
}

bool COPAusgleichDlg::AlleZeilenPruefen(bool messages)
{
    // ZeilePruefen looks at the current row, so the loop moves a_.current along. It is restored
    // only when all rows pass; after a failure it stays on the failing row, the one showRowError
    // puts the focus on. Stopping there also limits the user to one message at a time.
    const int current = a_.current;
    for (int i = static_cast<int>(a_.rows.size()) - 1; i >= 0; --i) {
        a_.current = i;
        if (!ZeilePruefen(messages)) return false;
    }
    a_.current = current;
    return true;
}

bool COPAusgleichDlg::RoundingTicked()
{
    LONG state = 0;
    // If the box cannot be read, it counts as not ticked.
    return GetItemValue(kRounding, QVT_LONG, &state) && state != 0;
}

// Decides whether OK is enabled and returns the answer, so callers can close the dialog on it.
// Example: for a posting of 100.00 with rows of 99.99, OK stays off until the rounding box is
// ticked, even when all rows pass. With `messages` the user is told about the failing row, but not
// about a difference in the amount.
bool COPAusgleichDlg::OkFreigeben(bool messages)
{
    const bool allowed = !a_.rows.empty() && AlleZeilenPruefen(messages) &&
                         (a_.zahlSumme == a_.betrag || RoundingTicked());
    EnableItem(kOk, allowed);
    return allowed;
}

void COPAusgleichDlg::SummenAnzeigen()
{
    const bool enabled = RoundingBoxEnabled(a_);
    // The tick is removed before OkFreigeben reads it at the end. Otherwise a tick set for an
    // earlier, smaller rest would go on allowing OK.
    if (!enabled) CheckButton(kRounding, FALSE);
    EnableItem(kRounding, enabled);
    SetItemValue(kSum, QVT_TEXT, detail::AmountText(a_.zahlSumme).c_str());
    SetItemValue(kRest, QVT_TEXT, detail::AmountText(AssignmentRest(a_)).c_str());
    SetItemValue(kDiscountSum, QVT_TEXT, detail::AmountText(a_.skontoSumme).c_str());
    OkFreigeben(false);
}

void COPAusgleichDlg::StatusZeile()
{
    std::string status;
    if (a_.current >= 0 && a_.current < static_cast<int>(a_.rows.size())) {
        const OpAssignRow& row = a_.rows[a_.current];
        if (row.flag != kRowEmpty && !row.nummer.empty()) {
            Currency amount;
            // An existing item shows its open rest in its own currency. A new item shows the
            // assigned amount for invoice kinds and 0 for the others, since a new item has no rest
            // yet.
            if (row.flag == kRowExisting)
                amount = row.restBeleg;
            else if (IsAssignInvoiceKind(a_.kind))
                amount = row.zahl;
            OpoTerms terms;
            terms.days = row.terms.days;
            terms.rates = row.terms.rates;
            std::string info;
            OpoMakeZahlInfoStringEx(row.waehrung, amount, row.rgDatum, terms, &info);
            const std::string prefix = row.flag == kRowNew ? Text(f::sOpNeu) : "";
            char head[96] = {};
            // Prefix and number go through the format into a fixed buffer, where a long result is
            // cut off; the payment text is appended afterwards and is not limited by it.
            std::snprintf(head, sizeof head, Text(f::sOpStatusZeile).c_str(), prefix.c_str(), row.nummer.c_str());
            status = std::string(head) + info;
        }
    }
    // Set in any case, so moving to an empty row clears the text of the previous one.
    SetItemValue(kStatus, QVT_TEXT, status.c_str());
}

// ------------------------------------------------------------ events

int COPAusgleichDlg::OnClick(tagDLGEVENTPARAMS* p)
{
    switch (p->nItemID) {
    case kGrid: {
        int index = DlgTableGetCurIndex(m_hWnd, kGrid);
        const int current = a_.current;
        // A row left without a number goes, unless it is the first.
        if (current > 0 && current < static_cast<int>(a_.rows.size()) && a_.rows[current].nummer.empty() &&
            index != current) {
            deleteRow(current);
            // Rows below the deleted one move up. Example: row 2 is empty and the user clicks row
            // 4; after row 2 is gone, the clicked row has index 3.
            if (index >= current) --index;
        }
        // Assigned after the deletion, because DeleteRow moves a_.current itself.
        a_.current = index;
        StatusZeile();
        return 1;
    }
    case kEdit: editDetails(); return 1;
    case kOk:
        // The checks run once more with messages, so a row that fails now is named and gets the
        // focus instead of the dialog closing.
        if (OkFreigeben(true)) End(1);
        return 1;
    case kRounding: OkFreigeben(false); return 1;
    default: return 0;
    }
}

int COPAusgleichDlg::OnFocus(tagDLGEVENTPARAMS*)
{
    // Follows up a number cell that was just left. If the number is still the one last counted,
    // resolveNumber does nothing, so the repeated call does not enter the item twice.
    if (numberLeft_) resolveNumber(false);
    return 0;
}

int COPAusgleichDlg::OnExit(tagDLGEVENTPARAMS* p)
{
    // Only cells of grid rows matter here; leaving any other control is passed on with 0.
    if (p->hItem != GetItem(kGrid) || p->nRow < 0) return 0;
    numberLeft_ = false;
    if (deleting_) return 1;
    a_.current = p->nRow;
    // The typed values must be in the row before the branches below, which work on a_.rows and
    // redraw the grid from it.
    takeCells(p->nRow);
    switch (p->nItemID) {
    case f::tOPNummer:
        // Clearing the number removes the row, unless it is the last one remaining: the grid keeps
        // at least one row to type in.
        if (a_.rows[a_.current].nummer.empty() && a_.rows.size() > 1) {
            deleteRow(a_.current);
            // After the deletion a_.current may be negative, which would turn into a huge row
            // number as a WORD.
            DlgTableItemPostSetFocus(m_hWnd, kGrid, static_cast<WORD>(std::max(a_.current, 0)), f::tOPNummer);
        } else {
            resolveNumber(false);
            numberLeft_ = true;
        }
        return 1;
    case f::tOPZahlBetrag:
    case f::tOPSkontoBetrag: ZeileBerechnen(false, a_.current); return 1;
    case f::tOPAusgleich: settleTicked(); return 1;
    case f::tOPZKD: termsChanged(); return 1;
    default: ShowRow(a_.current); return 1;
    }
}

void COPAusgleichDlg::resolveNumber(bool force)
{
    if (a_.current < 0 || a_.current >= static_cast<int>(a_.rows.size())) return;
    const OpAssignRow& row = a_.rows[a_.current];
    // Leaving the cell without a change must not replace the row, as that would overwrite amounts
    // the user has edited with a fresh proposal. Upper and lower case count as equal; `force`
    // skips this test.
    if (!force && qvx::compareNoCase(row.nummer, row.tmpNummer) == 0) return;
    // A copy is needed: `row` refers into a_.rows, and OpEintragen overwrites that very element
    // while it still works with the number.
    const std::string nummer = row.nummer;
    if (!OpEintragen(nummer, true)) {
        // A refused item leaves the row as it was.
        a_.rows[a_.current].nummer = a_.rows[a_.current].tmpNummer;
        ShowRow(a_.current);
    }
}

// A settled mark the user sets is accepted only for a difference that
// currency conversion left over; clearing it is always accepted.
void COPAusgleichDlg::settleTicked()
{
    OpAssignRow& row = a_.rows[a_.current];
    // Clearing the mark needs no question, but the sums are shown again because the rounding box
    // depends on how many rows are settled.
    if (!row.ausgleich) {
        ShowRow(a_.current);
        SummenAnzeigen();
        return;
    }
    bool allowed = false;
    // With no currency conversion behind the item there can be no conversion difference, so the
    // user is not asked and the mark is refused. Otherwise each step allows one cent: with two
    // steps a difference of 0.02 can still be offered.
    if (const int steps = CurrencySteps(mainWindow_, a_.konto, row.nummer, a_.waehrung); steps > 0) {
        if (const std::optional<Currency> difference = SettlementDifference(a_, row, steps))
            allowed = DLLMsgBox(Instance(), MB_OKCANCEL | MB_ICONQUESTION, m_hWnd, f::sOpRundungsdifferenz,
                                detail::AmountText(*difference).c_str()) == IDOK;
    }
    if (!allowed) {
        DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, m_hWnd, f::sOpKeineRundungsdifferenz);
        row.ausgleich = false;
    } else {
        // The accepted difference closes the item, so no new rest may remain on it.
        row.neu = Currency();
    }
    ShowRow(a_.current);
    SummenAnzeigen();
}

// A payment-terms code of the table takes that row's terms; any other code
// the account's own terms as code 100.
void COPAusgleichDlg::termsChanged()
{
    OpAssignRow& row = a_.rows[a_.current];
    const LONG code = row.terms.zkd;
    // An unchanged code leaves days and rates alone, so merely passing through the cell does not
    // reset them.
    if (code != row.tmpZkd) {
        if (code >= 0 && code < 100) {
            LONG days[3] = {};
            Currency rates[2];
            char name[64] = {};
            if (!GetZKD(mainWindow_, code, days, rates, name)) {
                // The table has no such row: the previous code comes back and its terms stay as
                // they are.
                row.terms.zkd = row.tmpZkd;
                ShowRow(a_.current);
                return;
            }
            row.terms.days = {days[0], days[1], days[2]};
            row.terms.rates = {rates[0], rates[1]};
        } else {
            const OpKondition own = a_.accountTerms;
            row.terms.days = own.days;
            row.terms.rates = own.rates;
            // Example: a typed 250 takes days and rates of the account and is stored as 100. The
            // remembered code below becomes 100 as well, so the next exit sees no change.
            row.terms.zkd = 100;
        }
        row.tmpZkd = row.terms.zkd;
    }
    ShowRow(a_.current);
    StatusZeile();
}

int COPAusgleichDlg::OnLookup(tagDLGEVENTPARAMS* p)
{
    if (p->nItemID != f::tOPNummer) return 0;
    chooseItems();
    return 1;
}

// The details of the current row: terms, dunning code, reference number
// and assignment come back into the row (the invoice date stays).
void COPAusgleichDlg::editDetails()
{
    if (!AssignmentServices().details || a_.current < 0 || a_.current >= static_cast<int>(a_.rows.size())) return;
    // The details work on a copy, so cancelling them leaves the row as it was.
    OpAssignRow row = a_.rows[a_.current];
    if (!AssignmentServices().details(m_hWnd, a_.konto, row, row.flag == kRowExisting)) return;
    OpAssignRow& target = a_.rows[a_.current];
    // For this kind only vertreter and provision come back and the terms stay; for the others it
    // is the reverse.
    if (a_.kind == kOpArtZE) {
        target.vertreter = row.vertreter;
        target.provision = row.provision;
    } else {
        target.terms = row.terms;
    }
    target.refNr = row.refNr;
    target.mahnKz = row.mahnKz;
    target.zediert = row.zediert;
    target.zessionDate = row.zessionDate;
    target.zessionPart = row.zessionPart;
    ShowRow(a_.current);
    StatusZeile();
}

// The items chosen in the item list go into the grid: the first one into
// the current row, the others into new rows; items already in the grid are
// skipped. While earlier items are proposed, the credit notes chosen after
// them count as available.
void COPAusgleichDlg::chooseItems()
{
    const auto& choose = AssignmentServices().chooseItems;
    if (!choose) return;
    const std::string start = a_.current >= 0 ? a_.rows[a_.current].nummer : "";
    std::vector<std::pair<std::string, std::string>> chosen;
    // Cancelling the list or choosing nothing ends here, before anything in the assignment has
    // changed.
    if (!choose(m_hWnd, a_.konto, a_.betrag.Value() < 0, a_.kind == kOpArtRE, start, &chosen) || chosen.empty()) return;
    const int n = static_cast<int>(a_.rows.size());
    std::vector<Currency> rests;
    for (const auto& [konto, nummer] : chosen) {
        OpoDetails d;
        // An item that cannot be read adds a 0 rather than being skipped, so that rests[i] always
        // belongs to chosen[i] in the loop below.
        rests.push_back(GetOpoEx(mainWindow_, konto.c_str(), nummer.c_str(), nullptr, &d) ? d.waehrungRest
                                                                                          : Currency());
    }
    const int target = a_.current;  // the row the first item goes into
    bool targetFilled = false;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        // All items must belong to the account of the first. At the first one that does not, the
        // loop stops; items entered before it remain.
        if (chosen[i].first != chosen[0].first) {
            DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, GetItem(kGrid), f::sOpKontenUngleich);
            break;
        }
        // ItemFacts looks items up under a_.konto, so the account has to be set before
        // OpEintragen.
        a_.konto = chosen[i].first;
        bool duplicate = false;
        // The current row is left out of the comparison for the first item, because choosing the
        // same number again for that row is a replacement, not a duplicate.
        for (int j = 0; j < n && !duplicate; ++j)
            duplicate = !(i == 0 && j == target) && qvx::compareNoCase(a_.rows[j].nummer, chosen[i].second) == 0;
        if (duplicate) continue;
        // The first item replaces the current row; when it was already in
        // the grid, the next one fills the row if it is still empty.
        const bool replace = !targetFilled && target >= 0 && target < n && (i == 0 || a_.rows[target].nummer.empty());
        a_.current = replace ? target : a_.current;
        // Example: with rests of 100, -30 and -20 the credit notes still to come are 50 for the
        // first item, 20 for the second and 0 for the third. Each credit note stops counting as a
        // prospect once its own turn comes.
        a_.gutschriften = CreditTotal(std::vector<Currency>(rests.begin() + i + 1, rests.end()));
        if (OpEintragen(chosen[i].second, replace) && replace) targetFilled = true;
    }
    // Back to zero, or an item typed in later would be proposed as if credit notes were still to
    // follow.
    a_.gutschriften = Currency();
    a_.current = static_cast<int>(a_.rows.size()) - 1;
    // Since only changes are added to the sums, going over all rows again does not count any
    // amount twice.
    for (int i = 0; i < static_cast<int>(a_.rows.size()); ++i) ZeileBerechnen(false, i);
    DlgTableItemPostSetFocus(m_hWnd, kGrid, static_cast<WORD>(std::max(a_.current, 0)), f::tOPNummer);
}

// Decides whether the grid may open another row. It returns 1 without adding one when the dialog
// is locked, the current row is not the last, or that row is incomplete.
int COPAusgleichDlg::OnTableNewRow(tagDLGEVENTPARAMS*)
{
    if (a_.locked || a_.current != static_cast<int>(a_.rows.size()) - 1) return 1;
    if (!ZeilePruefen(false)) return 1;
    // Once the amount is fully assigned no further row is needed, so the dialog closes as with OK.
    if (OkFreigeben(false)) {
        End(1);
        return 1;
    }
    AppendEmptyRow();
    // Set after the append and independent of the value before, as the checks in OkFreigeben can
    // move a_.current.
    a_.current = static_cast<int>(a_.rows.size()) - 1;
    return 0;
}

int COPAusgleichDlg::OnCancel(tagDLGEVENTPARAMS*)
{
    // Ending with 0 makes OPDialog return 0 and leave the caller's list as it was.
    if (DLLMsgBox(Instance(), MB_OKCANCEL | MB_ICONQUESTION, m_hWnd, f::sOpEingabenVerwerfen) == IDOK) End(0);
    return 1;
}

}  // namespace ktfibu

using namespace ktfibu;

// Runs the assignment for one posting and returns 1 only after OK. `zeilen` works both ways: a
// list it holds is loaded first, and after OK it is replaced by the new rows. It may be null; a
// missing amount counts as 0, and missing texts as empty.
int OPDialog(HWND mainWindow, int kind, const char* konto, const char* opNummer, tagKDATE datum, const Currency* betrag,
             int waehrung, const Currency* /*betrag2*/, int /*wert2*/, std::unique_ptr<OpZeilen>* zeilen)
{
    std::unique_ptr<COPAusgleichDlg> dialog;
    // Kinds 1, 3, 6, 7 and 8 get the invoice dialog. All others, not just the payment kinds 2, 4
    // and 9, get the payment dialog, matching the way CheckRow divides them.
    if (IsAssignInvoiceKind(kind))
        dialog = std::make_unique<COPRechnungDlg>();
    else
        dialog = std::make_unique<COPZahlungDlg>();
    if (!dialog->Oeffnen(mainWindow)) return 0;
    dialog->Initialise(kind, konto ? konto : "", opNummer ? opNummer : "", datum, betrag ? *betrag : Currency(),
                       waehrung);
    // Loaded before Run, so that Fuellen finds the rows and does not add a preselected item that
    // is already among them.
    if (zeilen && *zeilen) dialog->ZeilenLaden(**zeilen);
    if (!dialog->Run()) return 0;
    if (zeilen) *zeilen = std::make_unique<OpZeilen>(dialog->ZeilenHolen());
    return 1;
}
