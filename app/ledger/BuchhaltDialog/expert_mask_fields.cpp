// The expert posting mask's fields: entering and leaving them, the account
// displays and balances, splitting a side, the business transaction, tax
// key and tax, and the look-ups.
#include <cctype>

#include "BuchhaltDialog/entry_posting.h"
#include "BuchhaltDialog/expert_accounts.h"
#include "BuchhaltDialog/expert_mask_p.h"
#include "BuchhaltDialog/ledger_settings.h"
#include "BuchhaltDialog/module_instance.h"
#include "BuchhaltDialog/split_mask.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/postings/balances.h"
#include "KtFibu/postings/standard_texts.h"
#include "KtMain2/account_lookup.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/ledger_accounts.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "host/window_services.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace buchhalt {

using namespace exp_ids;
namespace b = ids::BuchhaltDialog;

namespace {

// Ledger kinds offered when the debit side is split. 'V', the kind refreshDisplay refuses, is not
// among them.
constexpr char kAnyLedgerKinds[] = "ABFEWT";
constexpr char kNoValue[] = "--------";

// An empty text is not a number, which keeps textLeft from converting one.
bool digitsOnly(const std::string& text)
{
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// "S480000" looks up from "S48": the trailing zeros are cut.
std::string withoutTrailingZeros(std::string text)
{
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    return text;
}

}  // namespace

// Returns the field trimmed, so one holding just blanks counts as empty in the checks below.
std::string CExpMask::text(WORD item)
{
    char buffer[DLG_TEXT_SIZE] = "";
    GetItemValue(item, QVT_TEXT, buffer, sizeof buffer);
    return std::string(qvx::trim(buffer));
}

void CExpMask::setText(WORD item, const std::string& value) { SetItemValue(item, QVT_TEXT, value.c_str()); }

Currency CExpMask::money(WORD item)
{
    tagCY value{};
    GetItemValue(item, QVT_CURRENCY, &value);
    return Currency(value);
}

void CExpMask::setMoney(WORD item, const Currency& value) { SetItemValue(item, QVT_CURRENCY, &value.Cy()); }

// Besides switching the item, it keeps a flag for the OK and the two split buttons, because
// OnClick must refuse their keyboard commands while the button is off. Switching these three with
// EnableItem directly would leave the flag behind.
void CExpMask::enable(WORD item, bool on)
{
    EnableItem(item, on ? TRUE : FALSE);
    if (item == b::itExpOk) okEnabled_ = on;
    if (item == b::itSollSplitt) debitSplitEnabled_ = on;
    if (item == b::itHabenSplitt) creditSplitEnabled_ = on;
}

// The field that gives the debit side: the revenue key in the
// income-surplus mode.
WORD CExpMask::debitField() const { return entry_.incomeSurplus() ? kEurKonto : kSoll; }

// Amounts and the credit account need the debit account first.
bool CExpMask::requireDebit()
{
    // The debit field is tested in both modes, as it holds the revenue key's account when hidden.
    // The focus goes to debitField(), the one the user can see.
    if (!text(kSoll).empty()) return true;
    focus(debitField());
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, b::sErstSollkonto);
    return false;
}

int CExpMask::OnFocus(tagDLGEVENTPARAMS* p)
{
    // Account information is off by default and comes back only when an account field with content
    // is entered. For the revenue key list the account is read from the hidden debit field.
    MenuEnableItem(mainWindow_, kCmdAccountInfo, FALSE);
    const WORD id = p->nItemID;
    if (id == kSoll || id == kEurKonto || id == kHaben) {
        currentAccount_ = text(id == kHaben ? kHaben : kSoll);
        MenuEnableItem(mainWindow_, kCmdAccountInfo, !currentAccount_.empty());
    }
    // The result is not needed: when the debit account is missing, requireDebit has already moved
    // the focus away.
    if (id == kHaben || id == kBrutto || id == kStSchl) requireDebit();
    return 0;
}

int CExpMask::OnExit(tagDLGEVENTPARAMS* p)
{
    PERIODE periode = 0;
    GetItemValue(kPeriode, QVT_PERIODE, &periode);
    switch (p->nItemID) {
    case kBelegNr:
        if (text(kBelegNr).empty()) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, b::sKeineBelegnummer);
            focus(kBelegNr);
        }
        return 1;
    case kDatum: {
        tagKDATE date{};
        // An empty or yearless date is replaced by the ledger's posting date. It has to be written
        // into the field before periodQuestion(), which reads the date from there.
        if (!GetItemValue(kDatum, QVT_DATE, &date) || !date.year) {
            date = PostingDate(mainWindow_);
            SetItemValue(kDatum, QVT_DATE, &date);
        }
        entry_.posting().belegDatum = date;
        periodQuestion();
        return 1;
    }
    case kText: textLeft(); return 1;
    case kPeriode:
        if (periode && periode != entry_.posting().periode) {
            if (!PeriodBookable(mainWindow_, mainWindow_, periode)) {
                // A period that cannot be booked is replaced by the one the posting still holds,
                // so field and posting never part. PeriodBookable has already told the user why.
                const PERIODE kept = entry_.posting().periode;
                SetItemValue(kPeriode, QVT_PERIODE, &kept);
                focus(kPeriode);
                return 1;
            }
            setPeriod(periode);
            // The period the user chose stands for the date in the field.
            if (!askPeriod_) {
                GetItemValue(kDatum, QVT_DATE, &rememberedDate_);
                rememberedPeriod_ = periode;
            }
        }
        return 1;
    case kSoll: debitLeft(); return 1;
    case kHaben: creditLeft(); return 1;
    case kBrutto: grossLeft(); return 1;
    default: return 0;
    }
}

void CExpMask::textLeft()
{
    std::string value = text(kText);
    // A text of digits is taken as the number of a standard text: "12" becomes standard text 12,
    // or stays "12" when there is none.
    if (digitsOnly(value)) {
        std::string standard;
        if (GetBuchTxt(mainWindow_, std::stol(value), &standard)) value = standard;
    }
    setText(kText, value);
    entry_.posting().text = value;
}

void CExpMask::grossLeft()
{
    ExpertPosting& p = entry_.posting();
    // With a split side the gross amount comes from the posting, and showTax writes it into the
    // field, so the field is not read back. An unchanged amount also ends here, which leaves the
    // tax as it stands.
    if (p.split) return;
    const Currency gross = money(kBrutto);
    if (gross == p.brutto) return;
    p.brutto = gross;
    entry_.workOutTax(false);
    showTax();
}

void CExpMask::taxKeyChosen()
{
    const int index = DlgListGetCurIndex(m_hWnd, kStSchl);
    if (index < 0) return;
    const LONG key = DlgListGetItemData(m_hWnd, kStSchl, index);
    ExpertPosting& p = entry_.posting();
    // Choosing the key already in force does not work the tax out again.
    if (key == p.stSchl) return;
    p.stSchl = key;
    entry_.workOutTax(false);
    showTax();
}

void CExpMask::showTax()
{
    const ExpertPosting& p = entry_.posting();
    setMoney(kSteuer, p.steuer);
    if (p.split) setMoney(kBrutto, p.brutto);
}

// A split posting takes the keys of its lines: the key list has none then.
void CExpMask::showTaxKey()
{
    const ExpertPosting& p = entry_.posting();
    lock(kStSchl, p.split);
    DlgListSetCurIndex(m_hWnd, kStSchl, p.split ? -1 : DlgListFindIndex(m_hWnd, kStSchl, p.stSchl));
}

// The business transaction's tax kind, its text and the tax keys.
void CExpMask::transactionFound()
{
    const ExpertPosting& p = entry_.posting();
    // 'U' shows as turnover tax and 'V' as input tax; every other tax kind shows as none.
    const UINT kind = p.stArt == 'U' ? b::sUmsatzsteuer : p.stArt == 'V' ? b::sVorsteuer : b::sKeineSteuerart;
    setText(b::itExpSteuerArt, Text(kind));
    setText(kText, p.text);
    // Filling the list anew loses the selection, so showTaxKey() has to come after it.
    FillComboSchlbez(mainWindow_, m_hWnd, kStSchl, ktmain2::kSteuerSachkonten, FALSE, nullptr);
    showTaxKey();
}

void CExpMask::showBalance(bool debit)
{
    const WORD field = debit ? b::itSollSaldo : b::itHabenSaldo;
    const ExpertPosting& p = entry_.posting();
    const std::string account = text(debit ? kSoll : kHaben);
    Currency balance;
    // There is no single balance for a split side, so the field stays blank, as it does for an
    // empty account or one without a balance.
    if (account.empty() || account == kSplitWord ||
        !GetSaldo(mainWindow_, nullptr, account.c_str(), p.periode, &balance)) {
        setText(field, "");
        return;
    }
    // The balance is converted from ledger to voucher currency, the opposite direction of
    // showControlSum, so that it can be compared with the amount being typed.
    if (p.belegWaehrung != p.waehrung) balance.DoConvert(p.waehrung, p.belegWaehrung);
    setText(field, balance.ToStr(2, 1));
}

// Carries one account field into the posting and shows its name. True means the side can be used:
// a person, a ledger account open for posting, or a split side with confirmed lines. The callers
// decide from it whether posting is allowed.
bool CExpMask::refreshDisplay(bool debit)
{
    ExpertPosting& p = entry_.posting();
    const WORD field = debit ? kSoll : kHaben;
    const WORD name = debit ? b::itSollName : b::itHabenName;
    const WORD balance = debit ? b::itSollSaldo : b::itHabenSaldo;
    const char side = debit ? 'S' : 'H';
    const std::string account = text(field);
    // For an expense the two sides change places: the debit field then fills kontoB and the credit
    // field kontoA. Otherwise debit goes to kontoA and credit to kontoB.
    const bool swapped = entry_.incomeSurplus() && entry_.expense();
    (debit != swapped ? p.kontoA : p.kontoB) = account;
    // Replacing the split word on the split side by another text ends the split, and its lines are
    // dropped so that they cannot be posted with an ordinary account.
    if (p.split && p.splitSeite == side && account != kSplitWord) {
        p.split = false;
        p.splitSeite = 0;
        p.lines.clear();
    }
    if (account == kSplitWord) {
        // The split word alone is not enough: without a split in progress the side does not count
        // as filled.
        if (!p.split) return false;
        p.splitSeite = side;
        setText(name, Text(b::sSplittbuchung));
        setText(balance, "");
        return true;
    }
    // Asked for only after the account was stored above, so that the menu item follows the new
    // main account. It also stays off while no business transaction is known.
    const std::string main = entry_.mainAccount();
    MenuEnableItem(mainWindow_, kCmdOpInfo, IsPersonAccountText(main) && p.buchArt != 0);
    auto clearName = [&] {
        setText(name, kNoValue);
        setText(balance, kNoValue);
    };
    if (account.empty()) {
        clearName();
        return false;
    }
    if (IsPersonAccountText(account)) {
        const PersonFacts person = FindPerson(mainWindow_, account);
        // The person's tax group is kept apart from stSchl, as it feeds the split mask. An unknown
        // person sets it to 0.
        p.persStSchl = person.taxKey;
        setText(name, person.found ? person.name : kNoValue);
        // The voucher currency follows the person only with the setting on and a currency index
        // below 2; index 2 or higher leaves it unchanged.
        if (person.found && currencyFollowsAccount_ && person.currency < 2)
            setVoucherCurrency(static_cast<int>(person.currency));
        return true;
    }
    const AccountFacts facts = FactsOf(mainWindow_, account);
    UINT refusal = 0;
    if (!facts.found)
        refusal = 0;
    else if (facts.kind == 'V')
        refusal = b::sSaldovortragskonto;
    else if (facts.blocked)
        refusal = b::sKontoGesperrt;
    // A missing account gets no message here, since takeAccount reports it when the field is left.
    // The two refusals do, and the tax key is cleared so that none remains from an earlier
    // account.
    if (!facts.found || refusal) {
        if (refusal) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, refusal);
        p.stSchl = 0;
        clearName();
        return false;
    }
    p.stSchl = facts.taxKey;
    setText(name, facts.name);
    return true;
}

// Opens the split mask for one side; true when the user confirmed lines.
bool CExpMask::runSplitMask(bool debit, const std::string& kinds, char mainKind)
{
    ExpertPosting& p = entry_.posting();
    // The exact split word replaces whatever was typed, so "sdiv" becomes "SDIV". refreshDisplay
    // and showBalance compare for equality and would not recognise the other spelling.
    setText(debit ? kSoll : kHaben, kSplitWord);
    p.split = true;
    p.splitSeite = debit ? 'S' : 'H';
    SplitInfo info;
    info.kinds = kinds;
    info.mainKind = mainKind;
    info.personTaxKey = p.persStSchl;
    info.date = p.belegDatum;
    info.currency = p.belegWaehrung;
    info.taxMode = p.splitTaxMode;
    // Without allowed kinds the split mask is not opened at all, and the side is emptied as if the
    // user had cancelled. On confirmation the tax mode is kept in the posting, so the next opening
    // starts with it.
    if (!kinds.empty() && InitSplittMaskDlg(mainWindow_, &p.lines, &info)) {
        p.splitTaxMode = info.taxMode;
        p.splitPersonKind = mainKind;
        return true;
    }
    p.split = false;
    p.splitSeite = 0;
    p.lines.clear();
    setText(debit ? kSoll : kHaben, "");
    focus(debit ? kSoll : kHaben);
    return false;
}

bool CExpMask::takeAccount(WORD field)
{
    const std::string typed = text(field);
    // Empty fields and the split word pass unchecked; debitLeft and creditLeft deal with them.
    if (typed.empty() || HoldsSplitWord(typed)) return true;
    const std::string stored = ktmain2::StoredAccountNumber(typed);
    const std::string account = stored.empty() ? typed : stored;
    // Persons are looked up with FindPerson because FactsOf reports them as found without reading
    // a row. A text that is neither person nor ledger account counts as missing.
    const bool exists = IsPersonAccountText(account)   ? FindPerson(mainWindow_, account).found
                         : IsLedgerAccountText(account) ? FactsOf(mainWindow_, account).found
                                                        : false;
    if (!exists) {
        ktmain2::ReportMissingAccount(mainWindow_, typed);
        focus(field);
        return false;
    }
    if (account != typed) setText(field, account);
    return true;
}

void CExpMask::debitLeft()
{
    ExpertPosting& p = entry_.posting();
    if (!takeAccount(kSoll)) return;
    const std::string account = text(kSoll);
    if (entry_.incomeSurplus()) currentAccount_ = account;
    if (account.empty()) return;
    // The split mask opens only when no split is in progress, so leaving the field again does not
    // bring it up a second time. After confirmation the field is locked and the credit split
    // button goes off, as one posting can split one side only.
    if (account != p.kontoA && HoldsSplitWord(account) && !p.split) {
        if (!runSplitMask(true, kAnyLedgerKinds, 0)) return;
        lock(kSoll, true);
        enable(b::itHabenSplitt, false);
        focus(kHaben);
        entry_.workOutTax(true);
        showTax();
    }
    if (!refreshDisplay(true) && !entry_.incomeSurplus()) p.kontoA.clear();
    showBalance(true);
    // A credit account already entered is checked again, because the business transaction depends
    // on both accounts.
    if (!text(kHaben).empty()) creditLeft();
}

void CExpMask::creditLeft()
{
    ExpertPosting& p = entry_.posting();
    // The account is looked up only once a debit account exists; without one the method ends below
    // and leaves the text alone.
    if (!text(kSoll).empty() && !takeAccount(kHaben)) return;
    const std::string credit = text(kHaben);
    const std::string debit = text(kSoll);
    if (credit.empty() || debit.empty()) return;
    if (credit == debit) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, b::sGleicheKonten);
        setText(kHaben, "");
        return;
    }
    if (HoldsSplitWord(credit) && !p.split) {
        // In income-surplus mode the credit side cannot be split, so the word is removed.
        if (entry_.incomeSurplus()) {
            setText(kHaben, "");
            return;
        }
        std::string kinds;
        p.split = true;
        p.splitSeite = 'H';
        // When no kinds can be found the text is emptied on purpose: runSplitMask then refuses and
        // takes back the split marks set just above.
        if (!entry_.allowedContraKinds(debit, &kinds)) kinds.clear();
        const char mainKind = IsPersonAccountText(debit) ? qvx::asciiUpper(debit[0]) : 0;
        if (!runSplitMask(false, kinds, mainKind)) return;
        lock(kHaben, true);
        enable(b::itSollSplitt, false);
        focus(kText);
    }
    showBalance(false);
    // Two accounts without a business transaction cannot be posted: the OK button goes off and the
    // credit account is cleared for a new choice.
    if (!entry_.findBusinessTransaction(text(kSoll), text(kHaben))) {
        enable(b::itExpOk, false);
        setText(kHaben, "");
        return;
    }
    transactionFound();
    // The order counts: refreshDisplay sets the tax key from the credit account, proposeTaxKey
    // then works on the posting, and showTaxKey selects the result in the list transactionFound
    // has filled. OK comes on only when the credit account was accepted.
    const bool shown = refreshDisplay(false);
    if (!shown && !entry_.incomeSurplus()) p.kontoB.clear();
    if (shown) {
        entry_.proposeTaxKey();
        showTaxKey();
        enable(b::itExpOk, true);
    }
    entry_.workOutTax(true);
    showTax();
}

// The split buttons: the debit side over any general-ledger kinds, the
// credit side over the kinds business transactions allow opposite the
// debit account.
void CExpMask::splitCommand(bool debit)
{
    ExpertPosting& p = entry_.posting();
    const WORD field = debit ? kSoll : kHaben;
    const WORD otherButton = debit ? b::itHabenSplitt : b::itSollSplitt;
    if (debit) {
        // The button of the side being split stays on, so pressing it again opens the split mask
        // with the lines already entered.
        if (runSplitMask(true, kAnyLedgerKinds, 0)) {
            lock(kSoll, true);
            enable(otherButton, false);
            focus(kHaben);
            entry_.workOutTax(true);
            showTax();
            refreshDisplay(true);
            return;
        }
    } else {
        const std::string account = text(kSoll);
        std::string kinds;
        p.split = true;
        p.splitSeite = 'H';
        if (!entry_.allowedContraKinds(account, &kinds)) kinds.clear();
        const char mainKind = IsPersonAccountText(account) ? qvx::asciiUpper(account[0]) : 0;
        if (runSplitMask(false, kinds, mainKind)) {
            // The split word takes the place of the credit account here, so the transaction is
            // found from the debit account and the split.
            if (entry_.findBusinessTransaction(account, kSplitWord)) {
                transactionFound();
                lock(kHaben, true);
                focus(kText);
                enable(otherButton, false);
                enable(b::itExpOk, true);
                entry_.workOutTax(true);
                showTax();
                refreshDisplay(false);
                return;
            }
            enable(b::itExpOk, false);
            focus(kHaben);
            return;
        }
    }
    // Reached when the split mask was not confirmed. The side returns to an empty, unlocked field
    // and the other button comes on again, so cancelling a reopened split also undoes the earlier
    // one.
    p.split = false;
    p.splitSeite = 0;
    p.lines.clear();
    setText(field, "");
    enable(otherButton, true);
    lock(field, false);
    focus(field);
}

void CExpMask::incomeExpenseChosen()
{
    ExpertPosting& p = entry_.posting();
    entry_.setExpense(DlgListGetCurIndex(m_hWnd, kEurArt) == 1);
    // The fields keep their accounts but trade places in the posting, so both are cleared and
    // stored anew through refreshDisplay. The transaction is searched again only when both sides
    // are filled.
    p.kontoA.clear();
    p.kontoB.clear();
    refreshDisplay(true);
    refreshDisplay(false);
    if (!p.kontoA.empty() && !p.kontoB.empty() && entry_.findBusinessTransaction(text(kSoll), text(kHaben)))
        transactionFound();
}

// The revenue key's collective account is the debit account of the
// income-surplus mode.
void CExpMask::revenueKeyChosen()
{
    const int index = DlgListGetCurIndex(m_hWnd, kEurKonto);
    const std::string account = index < 0
                                    ? std::string()
                                    : RevenueKeyAccount(mainWindow_, DlgListGetItemData(m_hWnd, kEurKonto, index));
    setText(kSoll, account);
    // A key without a collective account is deselected, so the list does not show a choice that
    // has no debit account behind it.
    if (account.empty()) {
        DlgListSetCurIndex(m_hWnd, kEurKonto, -1);
        return;
    }
    // The hidden field is not left by the user, so the handling of a typed debit account is called
    // directly.
    debitLeft();
}

void CExpMask::lookupAccount(bool debit)
{
    const WORD field = debit ? kSoll : kHaben;
    const std::string typed = withoutTrailingZeros(text(field));
    std::string kinds = "*";
    // The credit look-up offers only what may stand opposite the debit account; when that cannot
    // be told, no list opens.
    if (!debit && !entry_.allowedContraKinds(text(kSoll), &kinds)) return;
    if (kinds.empty()) return;
    char personKind = 0;
    if (IsPersonAccountText(typed))
        personKind = qvx::asciiUpper(typed[0]);
    else if (!debit && !IsLedgerAccountText(typed))
        personKind = kinds.find('D') != std::string::npos ? 'D' : kinds.find('K') != std::string::npos ? 'K' : 0;
    std::string chosen;
    if (personKind) {
        qvx::RecordPtr r(dbCreateOpenRecord(mainWindow_, nullptr, "*sPersKto", ktutils::kOpenRead));
        // Result 1 means a row was chosen, and the record then holds it, so the number is read
        // from there.
        if (r && BrowsePersKto(mainWindow_, r.get(), typed.c_str(), personKind) == 1)
            chosen = qvx::TextField(r.get(), ids::KtrWin::PersKtoNummer);
    } else {
        qvx::RecordPtr r(dbCreateOpenRecord(mainWindow_, nullptr, "*sSachKto", ktutils::kOpenRead));
        if (r && BrowseSachKto(mainWindow_, r.get(), typed.c_str(), kinds.c_str()) == 1)
            chosen = qvx::TextField(r.get(), ids::KtrWin::SachKtoNummer);
    }
    if (chosen.empty()) return;
    setText(field, chosen);
    // The chosen account takes the same path as a typed one, including the checks and the search
    // for the transaction.
    debit ? debitLeft() : creditLeft();
}

int CExpMask::OnLookup(tagDLGEVENTPARAMS* p)
{
    const WORD id = p->nItemID;
    // On a field holding the split word the look-up key acts like leaving the field, which opens
    // the split mask if no split is in progress.
    if ((id == kSoll || id == kHaben) && HoldsSplitWord(text(id))) {
        if (id == kHaben && entry_.incomeSurplus()) {
            setText(kHaben, "");
            return 1;
        }
        id == kSoll ? debitLeft() : creditLeft();
        return 1;
    }
    if (id == kSoll || id == kHaben) {
        lookupAccount(id == kSoll);
        return 1;
    }
    if (id == kText) {
        std::string chosen = text(kText);
        LONG number = 0;
        if (BrowseBuchTxt(mainWindow_, &chosen, &number, TRUE)) {
            setText(kText, chosen);
            entry_.posting().text = chosen;
        }
        return 1;
    }
    if (id == kBrutto) {
        std::string tip;
        if (KtWaehrungsRechner(m_hWnd, kBrutto, entry_.posting().belegWaehrung, &tip)) {
            StatusSetText(mainWindow_, 2, tip.c_str());
            // The calculator's amount is taken over at once, so the tax is right before the user
            // leaves the field.
            grossLeft();
        }
        return 1;
    }
    return 0;
}

}  // namespace buchhalt
