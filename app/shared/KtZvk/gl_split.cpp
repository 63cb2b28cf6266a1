// The G/L split dialog.
#include "KtZvk/gl_split.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtMain2/ledger_account_lookup.h"
#include "KtMain2/ledger_accounts.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/record_text.h"
#include "controls/grid_api.h"
#include "dlg/cdlg.h"
#include "ids/KtZvk.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace ktzvk {

namespace z = ids::KtZvk;

namespace {

// The grid is addressed by the id of its account column, so kGrid and z::tKonto are the same
// number in different roles.
constexpr WORD kGrid = z::tKonto;
constexpr WORD kOk = z::itSachOk;
constexpr WORD kStatus = z::itSachStatus;
constexpr BYTE kReadOnly = 6, kEditable = 21, kClosed = 2;
constexpr char kStandardArten[] = "FEBA";
// The same four kinds as kStandardArten in another order. checkRow only searches its list for a
// letter, so the order has no effect there.
constexpr char kLookupArten[] = "FBEA";

bool isZero(const Currency& c) { return c.Value() == 0; }

// Opened, filled by prepare() and then run, in that order. Cell events pass through OnExit, which
// normalises the amounts, has checkRow fill the name and tax cells, and refreshes the sums. The
// payment itself is untouched until ok() has accepted the rows and rebuilds it from them.
class SachListeDlg : public CDlg {
public:
    SachListeDlg(HWND window, ZvkEinzelZahlung& payment, const tagKDATE& postingDate)
        : window_(window), payment_(payment), postingDate_(postingDate)
    {
    }

    bool prepare();
    int OnInitDialog() override
    {
        DlgItemSetFocus(m_hWnd, z::itSachText);
        // OK starts disabled. OnExit enables it when an account passes checkRow or a non-zero
        // amount is entered.
        EnableItem(kOk, FALSE);
        return 0;
    }
    int OnClick(tagDLGEVENTPARAMS* p) override;
    int OnExit(tagDLGEVENTPARAMS* p) override;
    int OnLookup(tagDLGEVENTPARAMS* p) override;
    int OnTableNewRow(tagDLGEVENTPARAMS* p) override;
    int OnOk() override { return ok() ? 0 : 1; }

private:
    tagWUXRECORD* row() { return row_.get(); }
    // Loads the grid row into the one record that all methods share. Whatever was read or changed
    // there before is lost unless writeRow stored it first.
    bool readRow(int index) { return DlgTableGetRecord(m_hWnd, kGrid, row(), index) >= 0; }
    void writeRow(int index) { DlgTableSetRecord(m_hWnd, kGrid, row(), index); }
    int addRow(const std::string& account, const Currency& debit, const Currency& credit);
    int current() const { return DlgTableGetCurIndex(m_hWnd, kGrid); }
    void status(const std::string& text) { SetItemValue(kStatus, QVT_TEXT, text.c_str()); }
    // These kinds decide both what checkRow accepts and what the account cell completes, so the
    // two stay in step.
    std::string kinds() const { return payment_.kabuMode ? payment_.kabuKontenArten : kStandardArten; }
    // Name, tax key, tax amount and tax kind of the row; 0 when its account
    // is of a kind not accepted.
    int checkRow(int index);
    void updateSums();
    void deleteRows();
    bool ok();
    void focusAccount(int index) { DlgTableItemPostSetFocus(m_hWnd, kGrid, static_cast<WORD>(index), z::tKonto); }

    HWND window_;
    ZvkEinzelZahlung& payment_;
    tagKDATE postingDate_;
    qvx::RecordPtr row_;
    Currency betrag_;
    char seite_ = 0;  // 'H' only credit, 'S' only debit, 0 both
};

// Clears the shared record, then appends at the end and returns the new row's index. The name and
// tax cells stay empty until checkRow runs on that index.
int SachListeDlg::addRow(const std::string& account, const Currency& debit, const Currency& credit)
{
    ClearRecord(row());
    SetzeText(row(), z::tKonto, account);
    qvx::SetMoneyField(row(), z::tSachSoll, debit);
    qvx::SetMoneyField(row(), z::tSachHaben, credit);
    return DlgTableAddRecord(m_hWnd, kGrid, row(), -1);
}

// Needs the open window, since it sets cell states and adds rows. It gives false when the row
// record cannot be created, and then the dialog must not be run.
bool SachListeDlg::prepare()
{
    row_.reset(CreateRecord(window_, Instance(), 5006));
    if (!row_) return false;
    char code[ktutils::kWaehrungCodeSize] = {};
    if (!KtGetWaehrungCode(payment_.waehrung, code) || !*code) std::strcpy(code, "XXX");
    DlgSetCaption(m_hWnd, (Text(z::sSachSplitTitel) + " [" + code + "]").c_str());
    // Kept as a value of its own, so the total that the rows are measured against does not move
    // while they are edited.
    betrag_ = *payment_.GetBuchungsBetrag();

    // In this status the entry columns are read-only, seite_ stays 0, and neither an empty input
    // row nor account completion is added. The loop must come before the side is chosen below,
    // because it would reopen the column closed there.
    const bool fixed = payment_.status == kStatusBereit;
    for (WORD column : {z::tKonto, z::tSachSoll, z::tSachHaben})
        TableItemSetState(kGrid, column, fixed ? kReadOnly : kEditable, 0);
    if (!fixed) {
        // The first match wins: an amount of 119 or kabuMode 1 leaves only credit open, even when
        // kabuMode 1 meets a negative amount. A zero amount without either mode leaves both
        // columns open.
        if (betrag_.Value() > 0 || payment_.kabuMode == 1) {
            TableItemSetState(kGrid, z::tSachSoll, kClosed, 0);
            seite_ = 'H';
        } else if (betrag_.Value() < 0 || payment_.kabuMode == 2) {
            TableItemSetState(kGrid, z::tSachHaben, kClosed, 0);
            seite_ = 'S';
        }
    }
    for (WORD column : {z::tKontoKurzbez, z::tSteuerSchl, z::tSteuerBetrag})
        TableItemSetState(kGrid, column, kReadOnly, 0);
    ShowItem(z::itSachMemo, FALSE);
    // A total of at most one ten-thousandth counts as no given amount and is hidden. updateSums
    // uses the same limit to leave out the message about an open rest.
    if (betrag_.Abs().Value() <= 1)
        ShowItem(z::tSachBetrag, FALSE);
    else
        SetItemValue(z::tSachBetrag, QVT_CURRENCY, betrag_.CyPtr());
    SetItemValue(z::itSachText, QVT_TEXT, payment_.buchText.c_str());

    for (const auto& item : payment_.Items()) {
        const Currency amount = item->brutto;
        // An item's positive amount is a credit and its negative one a debit, the reverse of what
        // ok() does. With seite_ 'H' an item of -10 stays a credit of -10 because the debit column
        // is closed; with both sides open it shows as a debit of 10.
        Currency debit, credit;
        if (seite_ == 'H')
            credit = amount;
        else if (seite_ == 'S')
            debit = -amount;
        else if (amount.Value() > 0)
            credit = amount;
        else
            debit = -amount;
        checkRow(addRow(item->direktKonto, debit, credit));
    }
    if (!fixed) {
        addRow("", Currency(), Currency());
        // The cell (there once the grid has a row) completes only accounts
        // the row check accepts: of its kinds and not locked.
        DlgTableSetMiniBrowser(m_hWnd, kGrid, z::tKonto, new ktmain2::CMiniBrowserSachKto(window_, kinds()));
    }
    updateSums();
    return true;
}

// Works on the row as stored in the grid, so callers must writeRow their changes first. A negative
// index means the current row. Only an existing account of a refused kind gives 0; an unreadable
// row or an unknown account gives 1.
int SachListeDlg::checkRow(int index)
{
    if (index < 0) index = current();
    if (!readRow(index)) return 1;
    const std::string account = qvx::TextField(row(), z::tKonto);
    std::string name;
    char kind = 0, taxKind = 0;
    LONG taxKey = 0;
    bool exists = false;
    // Accounts that do not begin with 'S' are not looked up and are handled like unknown ones.
    // When the first lookup fails, the second differs in its last flag and finds locked accounts,
    // so that the user is told the reason.
    if (!account.empty() && account[0] == 'S') {
        exists = GetKontoInfo(window_, account.c_str(), 0, nullptr, &name, &kind, &taxKind, &taxKey, nullptr, FALSE);
        if (!exists && GetKontoInfo(window_, account.c_str(), 0, nullptr, &name, nullptr, nullptr, nullptr, nullptr, TRUE))
            status(Text(z::sSachGesperrt));
    }
    const Currency debit = qvx::MoneyField(row(), z::tSachSoll), credit = qvx::MoneyField(row(), z::tSachHaben);
    if (exists) {
        if (kinds().find(kind) == std::string::npos) {
            status(Text(z::sSachKontenart));
            focusAccount(index);
            // Leaves without writeRow, so the grid keeps the row's earlier name and tax cells.
            return 0;
        }
        SetzeText(row(), z::tKontoKurzbez, name);
    } else {
        // A fresh row without amounts must not be marked invalid. The tax cells are reset in
        // either case, or a tax left from the previous account would be taken over by ok().
        if (!isZero(debit) || !isZero(credit)) {
            SetzeText(row(), z::tKontoKurzbez, Text(z::sSachUngueltig));
            focusAccount(index);
        }
        qvx::SetLongField(row(), z::tSteuerSchl, 0);
        qvx::SetMoneyField(row(), z::tSteuerBetrag, Currency());
        SetzeText(row(), z::tSteuerSeite, "");
        writeRow(index);
        return 1;
    }
    Currency tax;
    char side = 0;
    if (taxKey != 0) {
        // The filled column decides the side: a debit amount gives 'V', a credit amount 'U'. An
        // account whose kind is 'B' or blank takes that side, while any other kind of the account
        // stands.
        const Currency amount = isZero(debit) ? credit : debit;
        side = isZero(debit) ? 'U' : 'V';
        if (taxKind == 'B' || taxKind == 0 || taxKind == ' ') taxKind = side;
        const tagKDATE valuta = payment_.valuta.value_or(postingDate_);
        Currency rate;
        // The rate is the one valid on the value date, or on the posting date when the payment has
        // none. If there is no entry for that day, today's is tried.
        if (!GetStTab(window_, taxKind, taxKey, &valuta, &rate, nullptr, nullptr, nullptr, nullptr, nullptr, 0)) {
            tagKDATE today{};
            GetCurDate(&today);
            GetStTab(window_, taxKind, taxKey, &today, &rate, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
        }
        tax = amount.GetPercent(rate, 0);
        tax.Round(2, 0, 1);
    }
    qvx::SetLongField(row(), z::tSteuerSchl, taxKey);
    qvx::SetMoneyField(row(), z::tSteuerBetrag, tax);
    // Without a tax key the account's own kind is stored, or '-' when it has none. ok() leaves
    // rows with '-' out of its comparison of tax kinds.
    SetzeText(row(), z::tSteuerSeite, taxKey ? std::string(1, taxKind) : std::string(1, taxKind ? taxKind : '-'));
    writeRow(index);
    return 1;
}

// Reads every row into the shared record, so a changed row has to be written back before the call,
// and row() holds another row afterwards.
void SachListeDlg::updateSums()
{
    Currency debit, credit;
    for (int i = 0; i < DlgTableGetSize(m_hWnd, kGrid); ++i) {
        if (!readRow(i)) continue;
        debit += qvx::MoneyField(row(), z::tSachSoll);
        credit += qvx::MoneyField(row(), z::tSachHaben);
    }
    SetItemValue(z::tSumSoll, QVT_CURRENCY, debit.CyPtr());
    SetItemValue(z::tSumHaben, QVT_CURRENCY, credit.CyPtr());
    // Debits add to what is open and credits use it up: a total of 100 with credits of 60 and 30
    // leaves 10, and a total of -50 with a debit of 50 leaves 0. The status line is set on each
    // call, which also removes an older message.
    Currency rest = betrag_ + debit - credit;
    SetItemValue(z::tSachRest, QVT_CURRENCY, rest.CyPtr());
    status(!isZero(rest) && betrag_.Abs().Value() > 1 ? Text(z::sSachRestOffen) : std::string());
}

int SachListeDlg::OnExit(tagDLGEVENTPARAMS* p)
{
    if (p->hItem != GetItem(kGrid) || p->nRow < 0) return 0;
    if (!readRow(p->nRow)) return 1;
    if (p->nItemID == z::tKonto) {
        // Leaving an empty account cell changes nothing, neither the row nor the state of OK.
        if (qvx::TextField(row(), z::tKonto).empty()) return 1;
        const int accepted = checkRow(p->nRow);
        EnableItem(kOk, accepted ? TRUE : FALSE);
        return 1;
    }
    if (p->nItemID != z::tSachSoll && p->nItemID != z::tSachHaben) return 0;
    const bool creditCell = p->nItemID == z::tSachHaben;
    const WORD own = creditCell ? z::tSachHaben : z::tSachSoll;
    const WORD other = creditCell ? z::tSachSoll : z::tSachHaben;
    Currency value = qvx::MoneyField(row(), own);
    // A row carries one side, so a positive entry clears the other column.
    if (value.Value() > 0) qvx::SetMoneyField(row(), other, Currency());
    if (!isZero(value)) EnableItem(kOk, TRUE);
    // With both sides open, -25 typed as debit becomes 25 in credit. With a fixed side the other
    // column is closed, so the negative amount stays where it was typed.
    if (value.Value() < 0 && seite_ == 0) {
        qvx::SetMoneyField(row(), other, -value);
        qvx::SetMoneyField(row(), own, Currency());
    }
    // checkRow and updateSums read from the grid, so the record must be stored before them. The
    // check also recomputes the tax for the new amount.
    writeRow(p->nRow);
    checkRow(p->nRow);
    updateSums();
    return 1;
}

int SachListeDlg::OnLookup(tagDLGEVENTPARAMS* p)
{
    if (p->hItem != GetItem(kGrid) || p->nItemID != z::tKonto) return 0;
    const int index = p->nRow >= 0 ? p->nRow : current();
    if (!readRow(index)) return 1;
    // Trailing zeros are cut to widen the search: "S120000" looks for "S12". One character always
    // remains, and an empty cell searches with "*".
    std::string search = qvx::TextField(row(), z::tKonto);
    while (search.size() > 1 && search.back() == '0') search.pop_back();
    if (search.empty()) search = "*";
    qvx::RecordPtr account(dbCreateOpenRecord(window_, nullptr, "*sSachKto", ktutils::kOpenRead));
    if (!account) return 1;
    const LONG chosen = payment_.kabuMode ? BrowseSachKtoExEx(window_, account.get(), search.c_str(),
                                                              payment_.kabuKontenArten.c_str(), payment_.stArt, 0, 0,
                                                              FALSE)
                                          : BrowseSachKto(window_, account.get(), search.c_str(), kLookupArten);
    // Without a choice the row stays as it was. Otherwise the number goes into the grid first,
    // since checkRow reads it from there.
    if (chosen) {
        SetzeText(row(), z::tKonto, qvx::TextField(account.get(), ids::KtrWin::SachKtoNummer));
        writeRow(index);
        checkRow(index);
        updateSums();
    }
    return 1;
}

// What happens depends on the last row: with an amount a new row is appended, with only an account
// the focus goes to its amount cell, and when it is empty the entry counts as finished and ok() is
// tried.
int SachListeDlg::OnTableNewRow(tagDLGEVENTPARAMS*)
{
    const int last = DlgTableGetSize(m_hWnd, kGrid) - 1;
    if (last < 0 || !readRow(last)) return 1;
    if (!isZero(qvx::MoneyField(row(), z::tSachSoll)) || !isZero(qvx::MoneyField(row(), z::tSachHaben))) {
        focusAccount(addRow("", Currency(), Currency()));
    } else if (!qvx::TextField(row(), z::tKonto).empty()) {
        DlgTableItemPostSetFocus(m_hWnd, kGrid, static_cast<WORD>(last), seite_ == 'H' ? z::tSachHaben : z::tSachSoll);
    } else if (ok()) {
        End(1);
    }
    return 1;
}

int SachListeDlg::OnClick(tagDLGEVENTPARAMS* p)
{
    if (p->nItemID == kOk) {
        // DoSachListenDialog takes the result 1 as confirmed, so End(1) may follow only a
        // successful ok().
        if (ok()) End(1);
        return 1;
    }
    if (p->nItemID == z::itSachLoeschen) {
        deleteRows();
        return 1;
    }
    return 0;
}

void SachListeDlg::deleteRows()
{
    const int size = DlgTableGetSize(m_hWnd, kGrid);
    if (size <= 0) return;
    // A negative selection count would turn into a huge vector size, hence the limit at 0.
    std::vector<LONG> rows(static_cast<std::size_t>(std::max<LONG>(DlgTableGetSelCount(m_hWnd, kGrid), 0)));
    if (!rows.empty()) {
        DlgTableGetSel(m_hWnd, kGrid, static_cast<int>(rows.size()), rows.data());
        const int answer = rows.size() == 1
                               ? DLLMsgBox(Instance(), ktutils::kOkCancelBox, m_hWnd, z::sSachZeileLoeschen)
                               : DLLMsgBox(Instance(), ktutils::kOkCancelBox, m_hWnd, z::sSachZeilenLoeschen,
                                           static_cast<int>(rows.size()));
        if (answer != 1) return;
    } else {
        // Without a selection the current row is deleted without a question. If there is no
        // current row, the negative index is skipped below.
        rows.push_back(current());
    }
    // Sorting through reverse iterators puts the highest index first. Deleting rows 2 and 5 in
    // rising order would move row 5 to 4 before its turn and remove the wrong one.
    std::sort(rows.rbegin(), rows.rend());
    for (LONG index : rows)
        if (index >= 0) DlgTableDelIndex(m_hWnd, kGrid, static_cast<int>(index));
    // The grid never stays empty, so there is always a row to type into.
    if (DlgTableGetSize(m_hWnd, kGrid) == 0) addRow("", Currency(), Currency());
    updateSums();
}

// Works in two steps: every row is checked and copied into splits, and only then is the payment
// cleared and rebuilt. A false return therefore leaves the payment unchanged. An open rest does
// not stop it; that is only reported by updateSums.
bool SachListeDlg::ok()
{
    char common = '-';
    struct Split {
        std::string account;
        Currency amount, tax;
        LONG taxKey;
    };
    std::vector<Split> splits;
    for (int i = 0; i < DlgTableGetSize(m_hWnd, kGrid); ++i) {
        if (!readRow(i)) continue;
        const std::string kindText = qvx::TextField(row(), z::tSteuerSeite);
        const char kind = kindText.empty() ? '-' : kindText[0];
        const Currency tax = qvx::MoneyField(row(), z::tSteuerBetrag);
        if (kind != '-') {
            // The first row with a kind sets the common one. After 'V', a row of kind 'U' with a
            // tax of 3.80 is refused, while one with zero tax passes, as does a pairing with 'B'.
            if (common == '-')
                common = kind;
            else if (!isZero(tax) && kind != common && kind != 'B' && common != 'B') {
                DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, z::sSachSteuerarten);
                EnableItem(kOk, FALSE);
                return false;
            }
        }
        const std::string account = qvx::TextField(row(), z::tKonto);
        const Currency debit = qvx::MoneyField(row(), z::tSachSoll), credit = qvx::MoneyField(row(), z::tSachHaben);
        if (isZero(debit) && isZero(credit)) {
            // The empty input row at the end is skipped; an account without an amount is refused.
            if (account.empty()) continue;
            DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, z::sSachOhneBetrag);
            EnableItem(kOk, FALSE);
            return false;
        }
        // Credit keeps its sign and debit is negated, so a debit of 50 becomes -50, which
        // prepare() turns back into a debit.
        splits.push_back({account, isZero(credit) ? -debit : credit, tax, qvx::LongField(row(), z::tSteuerSchl)});
    }

    // The payment keeps account, currency and value date; its items are the rows.
    const std::string konto = payment_.personKonto;
    const int waehrung = payment_.waehrung;
    const auto valuta = payment_.valuta;
    char text[64] = {};
    GetItemValue(z::itSachText, QVT_TEXT, text, sizeof text);
    // This clears the payment, so the fields to keep are copied before it and restored after it.
    payment_.CleanEinzelZahlung();
    payment_.posten.clear();
    payment_.personKonto = konto;
    payment_.waehrung = waehrung;
    payment_.valuta = valuta;
    payment_.buchText = text;
    for (const Split& split : splits) {
        auto item = std::make_unique<ktfibu::CZOP>();
        item->konto = konto;
        // prepare() fills the account cell from direktKonto when the dialog is opened again on
        // this payment.
        item->direktKonto = item->nummer = split.account;
        item->brutto = split.amount;
        item->steuer = split.tax;
        item->stSchl = static_cast<int>(split.taxKey);
        item->waehrung = waehrung;
        payment_.AddOP(std::move(item));
        // Each split adds one entry to posten as well as one item, so both lists have the same
        // length and order.
        ZvkPosten posten;
        posten.belegWaehrung = posten.zahlWaehrung = waehrung;
        posten.zahlBetrag = split.amount;
        payment_.posten.push_back(posten);
    }
    if (common != '-') {
        payment_.stArt = common;
        // The side comes from the amount after all new items were added, so this has to stay
        // behind the loop. A zero amount gives 'S'.
        payment_.stSeite = payment_.GetBuchungsBetrag()->Value() > 0 ? 'H' : 'S';
    }
    return true;
}

}  // namespace

int DoSachListenDialog(HWND window, ZvkEinzelZahlung* payment, const tagKDATE& postingDate)
{
    if (!payment) return 0;
    SachListeDlg dialog(window, *payment, postingDate);
    if (!dialog.Open(window, Instance(), "SachListe") || !dialog.prepare()) return 0;
    return dialog.Run() == 1 ? 1 : 0;
}

int ValidSachKto(const char* account)
{
    // The length is tested first, so the loop stays inside the text. "S123456" is valid; "S12345"
    // and "s123456" are not.
    if (!account || std::strlen(account) != 7 || account[0] != 'S') return 0;
    for (int i = 1; i < 7; ++i)
        if (account[i] < '0' || account[i] > '9') return 0;
    return 1;
}

}  // namespace ktzvk
