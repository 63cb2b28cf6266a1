// The assignment dialogs of a single payment of the payment workspace and
// of a cash entry: the payment's items become rows, and on OK the rows
// replace the payment's items.
#include <algorithm>

#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/op_assignment_dialog.h"
#include "KtFibu/open_items/op_assignment_dialog_p.h"
#include "KtFibu/open_items/open_item_lookups.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;
using namespace ktfibu::opdlg;

namespace ktfibu {

namespace {

// Turns a payment's open items into dialog rows and, once the dialog ends with OK, writes the rows
// back in place of those items. Both entry functions at the end open the dialog, initialise it
// from the payment, load the rows and run it; the payment is changed only after Run succeeds.
// Whether an amount was given steers both dialogs: with one, the assigned sum has to match it or
// rounding be ticked, without one the rows determine it. The cash dialog also lets the account be
// changed while it is not locked, which fills the rows anew.
constexpr LONG kPaymentKind = kOpArtZA;

// Cuts at the first CR or LF; without one, find_first_of gives npos and substr returns the whole
// text. "Rent\r\nMay" becomes "Rent".
std::string firstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

bool hasWildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

// The account's payment-terms code, for items that no longer exist.
LONG accountZkd(HWND mainWindow, const std::string& konto)
{
    // The result is 0 both when the table cannot be opened and when the account is not found.
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
    if (!account) return 0;
    SetFieldValue(account.get(), k::PersKtoNummer, konto.c_str());
    return dbFind(account.get(), k::PersKtoNummer) ? qvx::LongField(account.get(), k::PersKtoZKD) : 0;
}

// The rows of the payment's open items (items posted straight to an
// account are no rows).
OpZeilen rowsOfPayment(HWND mainWindow, const CEinzelZahlung& zahlung)
{
    OpZeilen rows;
    for (const auto& item : zahlung.Items()) {
        // Skipping these loses nothing, because rowsIntoPayment puts them back from the payment
        // itself.
        if (!item->direktKonto.empty()) continue;
        OpZeile row;
        row.opNummer = item->nummer;
        row.betrag = item->brutto;
        row.skonto = item->skonto;
        row.ausgleich = item->ausgleich != 0;
        row.refNr = item->refNr;
        row.flag = kRowExisting;
        OpoDetails d;
        // A row counts as existing until this look-up fails; then it is marked new and takes its
        // terms from the account instead of the item.
        if (GetOpoEx(mainWindow, zahlung.personKonto.c_str(), item->nummer.c_str(), nullptr, &d)) {
            row.kondition.zkd = d.zkd;
            row.mahnKz = d.mahnKz;
        } else {
            row.kondition.zkd = accountZkd(mainWindow, zahlung.personKonto);
            row.flag = kRowNew;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The rows become the payment's open items; items posted straight to an
// account stay, and so do the payment's amount and texts.
void rowsIntoPayment(const std::string& konto, CEinzelZahlung& zahlung, const OpZeilen& rows)
{
    // Copied before the items are taken out and put back at the end, so that exchanging them
    // leaves the amount as it was.
    const Currency amount = *zahlung.GetBetrag();
    std::vector<std::unique_ptr<CZOP>> kept = zahlung.TakeItems();
    zahlung.personKonto = konto;
    for (const OpZeile& row : rows) {
        auto item = std::make_unique<CZOP>();
        item->konto = konto;
        item->nummer = row.opNummer;
        item->refNr = row.refNr;
        item->brutto = row.betrag;
        item->skonto = row.skonto;
        item->waehrung = zahlung.waehrung;
        item->ausgleich = row.ausgleich ? 1 : 0;
        zahlung.AddOP(std::move(item));
    }
    // The direct postings end up behind the new rows; the former open items are not added again
    // and are destroyed with this vector.
    for (auto& item : kept)
        if (!item->direktKonto.empty()) zahlung.AddOP(std::move(item));
    zahlung.SetBetrag(amount);
}

tagKDATE paymentDate(const CEinzelZahlung& zahlung)
{
    // The document date wins; today's date stands in only when the payment has none.
    if (zahlung.belegDatum) return *zahlung.belegDatum;
    tagKDATE today{};
    GetCurDate(&today);
    return today;
}

}  // namespace

// ------------------------------------------------------------ single payment

bool CEinzelZahlungOPDlg::Oeffnen(HWND mainWindow)
{
    if (!COPAusgleichDlg::Oeffnen(mainWindow)) return false;
    TableItemSetState(kGrid, f::tOPZKD, kCellReadOnly, 0);
    TableItemSetState(kGrid, f::tOPMahnKz, kCellReadOnly, 0);
    return true;
}

int CEinzelZahlungOPDlg::OnInitDialog()
{
    ShowItem(kEdit, FALSE);
    return ItemsInitialisieren(kGrid) ? 1 : 0;
}

void CEinzelZahlungOPDlg::ZeilenLaden(const OpZeilen& zeilen)
{
    // The base class has to load the rows first, since the status line and the OK check work on
    // them.
    COPAusgleichDlg::ZeilenLaden(zeilen);
    StatusZeile();
    OkFreigeben(true);
}

bool CEinzelZahlungOPDlg::Fuellen(bool clearFirst)
{
    if (!amountGiven_) {
        for (WORD item : {kRest, kRounding, WORD{3009}}) ShowItem(item, FALSE);
    }
    // A tick left from the previous filling would let OkFreigeben accept a difference in the new
    // rows.
    if (clearFirst) CheckButton(kRounding, FALSE);
    if (!COPAusgleichDlg::Fuellen(clearFirst)) return false;
    SummenAnzeigen();
    return true;
}

bool CEinzelZahlungOPDlg::OkFreigeben(bool messages)
{
    // With no rows the check is skipped by short-circuit, so OK is refused without any message.
    bool allowed = !a_.rows.empty() && AlleZeilenPruefen(messages);
    // With 100.00 given and 98.00 assigned, OK stays disabled until rounding is ticked; without a
    // given amount the sum is not compared.
    if (allowed && amountGiven_) allowed = a_.zahlSumme == a_.betrag || RoundingTicked();
    // A locked dialog keeps OK disabled, yet the return value still tells whether the rows
    // themselves pass.
    EnableItem(kOk, !a_.locked && allowed);
    return allowed;
}

int CEinzelZahlungOPDlg::OnTableNewRow(tagDLGEVENTPARAMS* p)
{
    if (amountGiven_) return COPAusgleichDlg::OnTableNewRow(p);
    // A row is appended only from the last one, and only if that row is valid: with three rows,
    // current must be 2 and becomes 3.
    if (a_.locked || a_.current != static_cast<int>(a_.rows.size()) - 1 || !ZeilePruefen(false)) return 1;
    AppendEmptyRow();
    a_.current = static_cast<int>(a_.rows.size()) - 1;
    return 0;
}

// ------------------------------------------------------------ cash book

int CKaBuOPZahlungDlg::OnInitDialog()
{
    ShowItem(kEdit, FALSE);
    const char kind = a_.konto.empty() ? 0 : a_.konto[0];
    if (kind != 'D' && kind != 'K' && kind != 'S') {
        // This text holds a wildcard, so leaving the field unchanged opens the account browser
        // through OnExit.
        SetItemValue(kAccount, QVT_TEXT, "D*");
        LockRow(0);
        return 0;
    }
    // OnExit falls back to this account when the field is left blank.
    lastAccount_ = a_.konto;
    reportMissingAccount_ = false;
    SetItemValue(kAccount, QVT_TEXT, a_.konto.c_str());
    ItemsInitialisieren(kAccount);
    if (a_.locked) DlgSetCaption(m_hWnd, (caption_ + Text(f::sOpInfo)).c_str());
    LockRow(0);
    EnableItem(kAccount, !a_.locked);
    EnableItem(kEdit, FALSE);
    return 1;
}

// The look-up key on the account: "S DIV." (the cash book's collective
// entry) and a blank text start from the account the entry came with.
bool CKaBuOPZahlungDlg::lookupAccount(tagDLGEVENTPARAMS* p)
{
    char typed[64] = {};
    GetItemValue(kAccount, QVT_TEXT, typed, sizeof typed);
    std::string text(qvx::trim(typed));
    const bool fromOpening = openingAccount_.empty() || openingAccount_[0] != 'S';
    // With opening account "D10001", the text "S DIV." is replaced by "D10001"; if the opening
    // account begins with S, the typed text stays.
    if ((fromOpening && text.find("S DIV.") != std::string::npos) || text.empty()) text = openingAccount_;
    a_.konto = text;
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow_, nullptr, "*sPersKto", ktutils::kOpenRead));
    if (account && BrowsePersKtoReadOnly(p->hDlg, account.get(), text.c_str(), text.empty() ? 'D' : text[0]) == 1)
        a_.konto = qvx::TextField(account.get(), k::PersKtoNummer);
    SetItemValue(kAccount, QVT_TEXT, a_.konto.c_str());
    // Without a selection a_.konto keeps the search text, so a cancelled "D*" gives false. Plain
    // text gives true even though it was not looked up here.
    return !hasWildcard(a_.konto);
}

int CKaBuOPZahlungDlg::OnLookup(tagDLGEVENTPARAMS* p)
{
    if (p->nItemID != kAccount) return COPAusgleichDlg::OnLookup(p);
    if (!lookupAccount(p)) DlgTableItemPostSetFocus(m_hWnd, kAccount, 0, 0);
    return 1;
}

void CKaBuOPZahlungDlg::accountInvalid()
{
    // The rows are locked but the account field is enabled, so that another account can be
    // entered.
    LockRow(0);
    EnableItem(kAccount, TRUE);
    SetItemValue(kStatus, QVT_TEXT, Text(f::sOpKontoUngueltig).c_str());
}

int CKaBuOPZahlungDlg::OnExit(tagDLGEVENTPARAMS* p)
{
    if (p->nItemID != kAccount || p->hItem == GetItem(kGrid)) return COPAusgleichDlg::OnExit(p);
    // A locked entry keeps its account and rows, whatever the field holds.
    if (a_.locked) return 1;
    char typed[64] = {};
    GetItemValue(kAccount, QVT_TEXT, typed, sizeof typed);
    std::string text(qvx::trim(typed));
    if (text.empty()) text = lastAccount_;
    bool found = false;
    if (hasWildcard(text)) {
        found = lookupAccount(p);
    } else {
        qvx::RecordPtr account(dbCreateOpenRecord(mainWindow_, nullptr, "*sPersKto", ktutils::kOpenRead));
        SetFieldValue(account.get(), k::PersKtoNummer, text.c_str());
        found = account && dbFind(account.get(), k::PersKtoNummer);
        if (found) a_.konto = text;
    }
    if (found) {
        // Only an accepted account becomes the new fallback; after a failed search the earlier one
        // remains.
        lastAccount_ = a_.konto;
        SetItemValue(kAccount, QVT_TEXT, a_.konto.c_str());
        TableItemSetState(kGrid, f::tOPNummer, kCellInput, DlgTableGetSize(m_hWnd, kGrid));
    }
    // Cleared before Fuellen, which hides the rest and rounding items when no amount is given;
    // OkFreigeben then stops comparing sums.
    amountGiven_ = false;
    if (!Fuellen(true)) return 1;
    // Comes after the refill so that its lock and status text are the last to be set.
    if (!found) accountInvalid();
    return 1;
}

}  // namespace ktfibu

using namespace ktfibu;

int ZVKOPDialog(HWND mainWindow, CEinzelZahlung* zahlung)
{
    if (!zahlung) return 0;
    CZVKOPZahlungDlg dialog;
    if (!dialog.Oeffnen(mainWindow)) return 0;
    const OpZeilen rows = rowsOfPayment(mainWindow, *zahlung);
    const std::string konto = zahlung->personKonto;
    dialog.Initialise(kPaymentKind, konto, "", paymentDate(*zahlung), *zahlung->GetBetrag(), zahlung->waehrung);
    // An amount of zero means that none was given.
    const bool amountGiven = zahlung->GetBetrag()->Value() != 0;
    dialog.SetAmountGiven(amountGiven);
    dialog.SetItemValue(kPurpose, QVT_TEXT, firstLine(zahlung->buchText).c_str());
    dialog.ZeilenLaden(rows);
    if (!dialog.Run()) return 0;
    rowsIntoPayment(konto, *zahlung, dialog.ZeilenHolen());
    // rowsIntoPayment has just restored the old zero amount, so the assigned sum must be set after
    // it.
    if (!amountGiven) zahlung->SetBetrag(dialog.Assignment().zahlSumme);
    return 1;
}

int KaBuOPDialog(HWND mainWindow, const tagKDATE* datum, CEinzelZahlung* zahlung)
{
    if (!zahlung || !datum) return 0;
    CKaBuOPZahlungDlg dialog;
    if (!dialog.Oeffnen(mainWindow)) return 0;
    const OpZeilen rows = rowsOfPayment(mainWindow, *zahlung);
    dialog.Initialise(kPaymentKind, zahlung->personKonto, "", *datum, *zahlung->GetBetrag(), zahlung->waehrung);
    const bool amountGiven = zahlung->GetBetrag()->Value() != 0;
    dialog.SetAmountGiven(amountGiven);
    // A cash entry that already has an amount is opened locked; only one without an amount can be
    // assigned here.
    dialog.SetLocked(amountGiven);
    dialog.ZeilenLaden(rows);
    dialog.SetOpeningAccount(zahlung->personKonto);
    if (!dialog.Run()) return 0;
    // Read from the dialog and not from the payment, because the user may have chosen another
    // account.
    const std::string konto = dialog.Assignment().konto;
    rowsIntoPayment(konto, *zahlung, dialog.ZeilenHolen());
    // Must follow rowsIntoPayment, which would otherwise put the old amount back over the assigned
    // sum.
    zahlung->SetBetrag(dialog.Assignment().zahlSumme);
    zahlung->personKonto = konto;
    return 1;
}
