// The workspace window: what leaving a cell of the grid does, and the lookup
// key on the account and item cells.
#include <algorithm>

#include "KtFibu/open_items/open_item_browse.h"
#include "KtFibu/open_items/open_item_lookups.h"
#include "KtMain2/account_lookup.h"
#include "KtMain2/ledger_accounts.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/context.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/payment_types.h"
#include "ZahlungDialog/module_instance.h"
#include "ZahlungDialog/workspace.h"
#include "ZahlungLib/euro.h"
#include "ZahlungLib/payment_classes.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "ids/KtZvk.h"
#include "ids/KtrWin.h"
#include "ids/ZahlungDialog.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace zvkdlg {

namespace d = ids::ZahlungDialog;
namespace z = ids::KtZvk;

namespace {

// Discount rate in percent above which discountLeft asks for confirmation. The comparison is
// strict, so exactly 3 passes without a question and 3.01 asks.
const Currency kDreiProzent(3);

// Turns a date into a day number, so that a term in days can be added to it and compared with
// today.
long julian(const tagKDATE& date) { return DateToJulian(&date); }

}  // namespace

// Compares through the shared record row(), so on return it holds whichever line was read last,
// not line index. A caller must call readRow(index) before it touches row() again, and must write
// pending changes first. The line itself is skipped, and lines that cannot be read count as no
// match.
bool Workspace::duplicateItem(int index, const std::string& account, const std::string& item)
{
    for (int i = 0; i < rows(); ++i) {
        if (i == index || !readRow(i)) continue;
        if (qvx::TextField(row(), z::tDlgKonto) == account && qvx::TextField(row(), z::tDlgOpNr) == item) return true;
    }
    return false;
}

// Remembers the discount as it stood on entering the cell and re-arms the 3 percent question.
// discountLeft compares against this value, so a high discount that was already there does not
// prompt again when the user only passes through.
int Workspace::OnFocus(tagDLGEVENTPARAMS* p)
{
    if (p->hItem != GetItem(kListenGrid) || p->nItemID != z::tDlgSkontoSatz || !readRow(p->nRow)) return 0;
    discountAtFocus_ = qvx::MoneyField(row(), z::tDlgSkontoSatz);
    question3Confirmed_ = false;
    return 0;
}

// Loads the line into row() and hands it to the handler of the column; accountLeft, discountLeft
// and classLeft use that record without reading it first. The tDlgTmp fields hold the last
// accepted values, so the account, item, amount and class handlers run only after a real change. A
// handled column answers 1 even when nothing changed, any other 0.
int Workspace::OnExit(tagDLGEVENTPARAMS* p)
{
    if (p->hItem != GetItem(kListenGrid) || p->nRow < 0 || !readRow(p->nRow)) return 0;
    switch (p->nItemID) {
    case z::tDlgKonto:
        if (qvx::TextField(row(), z::tDlgKonto) != qvx::TextField(row(), z::tDlgTmpKonto)) accountLeft(p->nRow);
        return 1;
    case z::tDlgOpNr:
        if (qvx::TextField(row(), z::tDlgOpNr) != qvx::TextField(row(), z::tDlgTmpOpNr)) itemLeft(p->nRow);
        return 1;
    case z::tDlgSkontoSatz: discountLeft(p->nRow); return 1;
    case z::tDlgZahlBetrag:
        if (qvx::MoneyField(row(), z::tDlgZahlBetrag) != qvx::MoneyField(row(), z::tDlgTmpZahlBetrag)) {
            // An amount typed by hand only marks the line and updates its totals; discount and
            // rate are not derived back from it.
            qvx::SetLongField(row(), z::tDlgFlag, 1);
            writeRow(p->nRow);
            updateRowTotals(p->nRow);
        }
        return 1;
    case z::tDlgZahlArt:
        if (qvx::LongField(row(), z::tDlgZahlArt) != qvx::LongField(row(), z::tDlgTmpZahlArt)) classLeft(p->nRow);
        return 1;
    case z::tDlgWaehrungNr: updateRowTotals(p->nRow); return 1;
    default: return 0;
    }
}

// The line after a new account or item: filled from the item, its "Z"
// marker, marked as changed by the user.
void Workspace::lineChanged(int index)
{
    // fillFromItem writes the line itself, and the helpers share row(), so the line is read again
    // below before the mark is set. Setting the mark on a stale record could write old values or
    // another line's values over this one.
    fillFromItem(index, true);
    markZ(index);
    if (readRow(index)) {
        qvx::SetLongField(row(), z::tDlgFlag, 1);
        writeRow(index);
    }
    refreshStatus();
}

// Resets what depends on the account: short name, class, currency and cell states. Then
// lineChanged looks the item up again under the new account, which also clears the amounts of the
// old one.
void Workspace::accountLeft(int index)
{
    std::string account = qvx::TextField(row(), z::tDlgKonto);
    if (accountText(&account, index)) SetFieldValue(row(), z::tDlgKonto, account.c_str());
    SetFieldValue(row(), z::tDlgKurzBez, ktmain2::PersKtoKurzbez(mainWindow_, account).c_str());
    const LONG klasse = kind_ ? zahlung::kKlasseZahlen : zahlung::kKlasseEinziehen;
    // The class and its tDlgTmpZahlArt copy are set together, so that OnExit does not take this
    // default for a user's change when the class cell is left.
    qvx::SetLongField(row(), z::tDlgZahlArt, klasse);
    qvx::SetLongField(row(), z::tDlgTmpZahlArt, klasse);
    qvx::SetLongField(row(), z::tDlgVZ, archiveHasText(account) ? 1 : 0);
    LONG waehrung = zahlung::kEuro;
    // The line starts in kEuro if AlteWaehrungInEuro holds, otherwise in the ledger currency. All
    // three currency fields start equal; fillFromItem may later let them differ.
    if (!zahlung::AlteWaehrungInEuro(mainWindow_)) FibuGetInfo(mainWindow_, 0, ktutils::kInfoLedgerCurrency, &waehrung);
    qvx::SetLongField(row(), z::tDlgWaehrungNr, waehrung);
    qvx::SetLongField(row(), z::tDlgTmpWaehrungNr, waehrung);
    qvx::SetLongField(row(), z::tDlgOrgWaehrungNr, waehrung);
    // Addresses and staff have no open items, so the item's cells are locked for them. For other
    // accounts this is only a first setting: fillFromItem, reached through lineChanged, locks the
    // three cells again if it finds no open item.
    const bool ohneOp = IstAdresseOderMitarbeiter(account);
    for (WORD field : {z::tDlgOpDatum, z::tDlgOpRestBetrag, z::tDlgSkontoSatz})
        setState(index, field, ohneOp ? kZelleNurLesen : kZelleEditierbar);
    const std::string item = qvx::TextField(row(), z::tDlgOpNr);
    if (ohneOp && IstSachkontoText(item)) SetFieldValue(row(), z::tDlgSachKonto, item.c_str());
    SetFieldValue(row(), z::tDlgKonto, account.c_str());
    SetFieldValue(row(), z::tDlgTmpKonto, account.c_str());
    // Must come before lineChanged, because fillFromItem reads the line back from the grid and
    // would lose everything set only in row().
    writeRow(index);
    lineChanged(index);
}

// Checks the item text by account kind, then passes the line on to lineChanged. A person account
// must not repeat an item of another line, an address or staff line needs a text starting with S,
// and every account that is not a person account needs one that accountText accepts. With
// noCheckManOP_ set, all of this is skipped, including the rewriting of the text by accountText.
// False means refused, with the focus sent back to the cell.
bool Workspace::itemLeft(int index)
{
    const std::string account = qvx::TextField(row(), z::tDlgKonto);
    std::string item = qvx::TextField(row(), z::tDlgOpNr);
    if (!noCheckManOP_) {
        // Refuses the entry: true blanks the cell, false leaves the text standing for correction,
        // as for a duplicate. tDlgTmpOpNr is not touched, so the refused text is not recorded as
        // accepted.
        const auto refuseItem = [&](bool empty) {
            if (empty) {
                SetFieldValue(row(), z::tDlgOpNr, "");
                writeRow(index);
            }
            DlgTableItemPostSetFocus(m_hWnd, kListenGrid, static_cast<WORD>(index), z::tDlgOpNr);
            return false;
        };
        if (IstPersonenkonto(account) && duplicateItem(index, account, item)) {
            readRow(index);
            Message(mainWindow_, ktutils::kInfoBox, Text(d::sOpDoppelt));
            return refuseItem(false);
        }
        // duplicateItem has moved row() to other lines, so this line is loaded again before
        // anything is written.
        readRow(index);
        if (IstAdresseOderMitarbeiter(account) && (item.empty() || (item[0] != 'S' && item[0] != 's'))) {
            Message(mainWindow_, ktutils::kInfoBox, Text(d::sKeinSachkonto));
            return refuseItem(true);
        }
        if (!IstPersonenkonto(account) && !accountText(&item, index)) return refuseItem(true);
        if (!IstPersonenkonto(account)) SetFieldValue(row(), z::tDlgOpNr, item.c_str());
        writeRow(index);
    }
    lineChanged(index);
    return true;
}

// Clears the fields taken from the old item, looks the new one up and proposes an amount. With
// changed true the payment and discount are zeroed first, so the proposal is made afresh; with
// false an amount already entered survives, because the proposal is made only where the amount is
// zero.
void Workspace::fillFromItem(int index, bool changed)
{
    if (!readRow(index)) return;
    const std::string account = qvx::TextField(row(), z::tDlgKonto);
    const std::string item = qvx::TextField(row(), z::tDlgOpNr);
    SetFieldValue(row(), z::tDlgTmpOpNr, item.c_str());
    if (IstSachkontoText(item) && !IstPersonenkonto(account)) SetFieldValue(row(), z::tDlgSachKonto, item.c_str());
    SetFieldValue(row(), z::tDlgOpRefNr, "");
    ClearField(row(), z::tDlgOpDatum);
    qvx::SetMoneyField(row(), z::tDlgOpRestBetrag, Currency());
    if (changed) {
        qvx::SetMoneyField(row(), z::tDlgZahlBetrag, Currency());
        qvx::SetMoneyField(row(), z::tDlgTmpSkontoBetrag, Currency());
        qvx::SetMoneyField(row(), z::tDlgSkontoSatz, Currency());
    }
    ktfibu::OpoDetails op;
    BOOL settled = FALSE;
    const bool found = !account.empty() && !item.empty() && IstPersonenkonto(account) &&
                       GetOpoEx(mainWindow_, account.c_str(), item.c_str(), &settled, &op);
    if (found) {
        // The shadow currency stays the one the totals hold the line in.
        for (WORD field : {z::tDlgOrgWaehrungNr, z::tDlgWaehrungNr}) qvx::SetLongField(row(), field, op.waehrung);
        SetFieldValue(row(), z::tDlgOpRefNr, op.refNr.c_str());
        SetFieldValue(row(), z::tDlgOpDatum, &op.faelligDatum);
        Currency rest = op.waehrungRest;
        if (qvx::MoneyField(row(), z::tDlgZahlBetrag).Value() == 0 && rest.Value() != 0) {
            tagKDATE today{};
            GetCurDate(&today);
            const long rg = julian(op.rgDatum), heute = julian(today);
            // The rate stays zero when no term applies. A term of 0 days counts as unused, and the
            // last day still counts. With an invoice on day 100 and terms of 10 and 30 days, day
            // 110 gets the first rate, day 115 the second and day 131 none.
            Currency rate;
            if (op.terms.days[0] > 0 && rg + op.terms.days[0] >= heute)
                rate = op.terms.rates[0];
            else if (op.terms.days[1] > 0 && rg + op.terms.days[1] >= heute)
                rate = op.terms.rates[1];
            // An open 1000.00 at 2 percent gives a discount of 20.00 and an amount of 980.00.
            // Rounding the discount before subtracting keeps amount plus discount equal to the
            // open rest.
            Currency discount = rest.GetPercent(rate, 1);
            discount.Round(2, 0);
            Currency amount = rest - discount;
            // An account of the opposite side, K in the debit list or D in the payment list,
            // counts against the list. Amount, rest and discount change sign together, so 1000, 20
            // and 980 become -1000, -20 and -980, while the rate stays positive.
            const bool negate = (kind_ == zahlung::kLastschriftliste && account[0] == 'K') ||
                                (kind_ == zahlung::kZahlungsliste && account[0] == 'D');
            if (negate) amount = -amount, rest = -rest, discount = -discount;
            if (op.waehrung == zahlung::kAlteWaehrung && zahlung::AlteWaehrungInEuro(mainWindow_)) {
                // Only the amount to pay is converted. Rest and discount stay in the item's
                // currency, and tDlgOrgWaehrungNr keeps its number, which discountLeft needs to
                // repeat the conversion.
                amount = zahlung::InEuro(amount, zahlung::kAlteWaehrung);
                qvx::SetLongField(row(), z::tDlgWaehrungNr, zahlung::kEuro);
            }
            qvx::SetMoneyField(row(), z::tDlgZahlBetrag, amount);
            // The visible cell holds a rate or an amount depending on percent_, while the two
            // tDlgTmp fields hold both forms. discountLeft compares the cell with the form that is
            // being shown.
            qvx::SetMoneyField(row(), z::tDlgSkontoSatz, percent_ ? rate : discount);
            qvx::SetMoneyField(row(), z::tDlgTmpSkontoBetrag, discount);
            qvx::SetMoneyField(row(), z::tDlgTmpSkontoSatz, rate);
        }
        qvx::SetMoneyField(row(), z::tDlgOpRestBetrag, rest);
        const LONG yes = 1;
        SetFieldValue(row(), z::tDlgHasOP, &yes);
        writeRow(index);
        setState(index, z::tDlgWaehrungNr, kZelleNurLesen);
        setState(index, z::tDlgSkontoSatz, kZelleEditierbar);
    } else {
        writeRow(index);
        for (WORD field : {z::tDlgSkontoSatz, z::tDlgOpDatum, z::tDlgOpRestBetrag}) setState(index, field, kZelleNurLesen);
    }
    updateRowTotals(index);
}

// Derives rate, discount and payment from the one value typed. On a rest of 1000.00, 2 in percent
// mode gives a discount of 20.00, and 20.00 in amount mode gives a rate of 20 * 100 / 1000 = 2;
// both pay 980.00. An unchanged value returns early and so keeps an amount entered by hand.
void Workspace::discountLeft(int index)
{
    const Currency value = qvx::MoneyField(row(), z::tDlgSkontoSatz);
    const Currency stored = qvx::MoneyField(row(), percent_ ? z::tDlgTmpSkontoSatz : z::tDlgTmpSkontoBetrag);
    if (value == stored) return;
    const Currency rest = qvx::MoneyField(row(), z::tDlgOpRestBetrag);
    Currency rate, discount;
    if (percent_) {
        rate = value;
        discount = rest.GetPercent(rate, 1);
        discount.Round(2, 0);
    } else {
        discount = value;
        // A zero rest would divide by zero, so the rate is then taken as zero. With a negative
        // rest and a negative discount the signs cancel and the rate comes out positive.
        rate = rest.Value() != 0 ? value * Currency(100) / rest : Currency();
    }
    if (rate.Value() < 0) {
        rate = discount = Currency();
        qvx::SetMoneyField(row(), z::tDlgSkontoSatz, Currency());
    }
    if (value != discountAtFocus_ && !question3Confirmed_ && rate > kDreiProzent) {
        if (Message(mainWindow_, ktutils::kYesNoBox, Formatted(d::sSkontoUeber3)) != IDYES) {
            readRow(index);
            qvx::SetMoneyField(row(), z::tDlgSkontoSatz, Currency());
            writeRow(index);
            return;
        }
        question3Confirmed_ = true;
        // Row() is shared and may have been used while the question was open, so the line is
        // loaded again. Rate and discount are locals and survive this.
        readRow(index);
    }
    qvx::SetMoneyField(row(), z::tDlgTmpSkontoSatz, rate);
    Currency amount = rest - discount;
    // Tests the item's own currency, not tDlgWaehrungNr, which fillFromItem may already have
    // switched to kEuro. The new amount is computed from the unconverted rest and so needs
    // converting again.
    if (qvx::LongField(row(), z::tDlgOrgWaehrungNr) == zahlung::kAlteWaehrung &&
        zahlung::AlteWaehrungInEuro(mainWindow_))
        amount = zahlung::InEuro(amount, zahlung::kAlteWaehrung);
    qvx::SetMoneyField(row(), z::tDlgZahlBetrag, amount);
    qvx::SetMoneyField(row(), z::tDlgTmpSkontoBetrag, discount);
    qvx::SetLongField(row(), z::tDlgFlag, 1);
    writeRow(index);
    updateRowTotals(index);
}

// The payment list pays by transfer or cheque, the debit list collects.
bool Workspace::classOffered(LONG klasse) const
{
    const std::vector<LONG> offered = ktzvk::ZKlassen(kind_ ? 2 : 1);
    return std::find(offered.begin(), offered.end(), klasse) != offered.end();
}

// A class the list does not offer is put back to the last accepted one, with no other effect. An
// accepted class becomes the new tDlgTmpZahlArt, and all totals are recomputed rather than just
// those of this line.
void Workspace::classLeft(int index)
{
    if (!classOffered(qvx::LongField(row(), z::tDlgZahlArt))) {
        qvx::SetLongField(row(), z::tDlgZahlArt, qvx::LongField(row(), z::tDlgTmpZahlArt));
        writeRow(index);
        return;
    }
    qvx::SetLongField(row(), z::tDlgVZ, archiveHasText(qvx::TextField(row(), z::tDlgTmpKonto)) ? 1 : 0);
    qvx::SetLongField(row(), z::tDlgTmpZahlArt, qvx::LongField(row(), z::tDlgZahlArt));
    qvx::SetLongField(row(), z::tDlgFlag, 1);
    writeRow(index);
    markZ(index);
    recomputeTotals();
    refreshStatus();
}

int Workspace::OnLookup(tagDLGEVENTPARAMS* p)
{
    if (p->hItem != GetItem(kListenGrid)) return 0;
    // An event without a row applies to the current line.
    const int index = p->nRow >= 0 ? p->nRow : current();
    if (!readRow(index)) return 1;
    if (p->nItemID == z::tDlgKonto) {
        std::string text = qvx::TextField(row(), z::tDlgKonto);
        char kind = kind_ ? 'K' : 'D';
        // A leading A, D, K or M selects the kind of account to browse, with A browsed as R; only
        // a digit after it makes the text an account number. Other text gets the list's own
        // letter: in the payment list "Huber" becomes "KHuber" and an empty cell "K".
        if (!text.empty() && std::string("ADKM").find(static_cast<char>(std::toupper(text[0]))) != std::string::npos) {
            const char letter = static_cast<char>(std::toupper(text[0]));
            kind = letter == 'A' ? 'R' : letter;
            if (text.size() > 1 && std::isdigit(static_cast<unsigned char>(text[1])))
                text = ktmain2::StoredAccountNumber(text, letter);
        } else {
            text = std::string(1, kind) + text;
        }
        qvx::RecordPtr person(CreateRecord(mainWindow_, nullptr, "*sPersKto"));
        if (person && BrowsePersKto(mainWindow_, person.get(), text.c_str(), kind)) {
            readRow(index);
            const std::string number = qvx::TextField(person.get(), ids::KtrWin::PersKtoNummer);
            SetFieldValue(row(), z::tDlgKonto, number.c_str());
            SetFieldValue(row(), z::tDlgTmpKonto, number.c_str());
            SetFieldValue(row(), z::tDlgKurzBez, qvx::TextField(person.get(), ids::KtrWin::PersKtoKurzbez).c_str());
            qvx::SetLongField(row(), z::tDlgFlag, 1);
            writeRow(index);
            refreshStatus();
        }
        return 1;
    }
    // The look-up key on the class steps to the next class the list offers.
    if (p->nItemID == z::tDlgZahlArt) {
        const std::vector<LONG> offered = ktzvk::ZKlassen(kind_ ? 2 : 1);
        auto at = std::find(offered.begin(), offered.end(), qvx::LongField(row(), z::tDlgZahlArt));
        // Wraps around: with 2, 4 and 7 offered, 4 goes to 7 and 7 to 2, and a class not in the
        // list goes to the first. It relies on ZKlassen returning at least one class. classLeft
        // then accepts the step as if it had been typed.
        qvx::SetLongField(row(), z::tDlgZahlArt, at == offered.end() || at + 1 == offered.end() ? offered[0] : *(at + 1));
        writeRow(index);
        classLeft(index);
        return 1;
    }
    if (p->nItemID != z::tDlgOpNr) return 0;
    const std::string account = qvx::TextField(row(), z::tDlgKonto);
    if (IstPersonenkonto(account)) {
        char konto[16] = {}, nummer[32] = {};
        std::snprintf(konto, sizeof konto, "%s", account.c_str());
        std::snprintf(nummer, sizeof nummer, "%s", "*");
        if (!BrowseOpoEx(mainWindow_, konto, FALSE, nummer, FALSE)) return 1;
        readRow(index);
        // Nothing has been written yet, so refusing a duplicate leaves the line as it was.
        if (!noCheckManOP_ && duplicateItem(index, account, nummer)) {
            Message(mainWindow_, ktutils::kInfoBox, Text(d::sOpDoppelt));
            return 1;
        }
        readRow(index);
        SetFieldValue(row(), z::tDlgOpNr, nummer);
        writeRow(index);
        fillFromItem(index, true);
        markZ(index);
        return 1;
    }
    qvx::RecordPtr ledger(dbCreateOpenRecord(mainWindow_, nullptr, "*sSachKto", ktutils::kOpenRead));
    if (ledger && BrowseSachKto(mainWindow_, ledger.get(), "*", "ABEF")) {
        readRow(index);
        // Only the visible cell is set. tDlgTmpOpNr keeps the old text, so leaving the cell with a
        // different account runs itemLeft and its checks.
        SetFieldValue(row(), z::tDlgOpNr, qvx::TextField(ledger.get(), ids::KtrWin::SachKtoNummer).c_str());
        writeRow(index);
    }
    return 1;
}

}  // namespace zvkdlg
