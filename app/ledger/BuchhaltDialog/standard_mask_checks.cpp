// The standard posting mask: the checks of the accounts and rows, the tax
// proposals, the sums, the "Ok" test, the period question and the
// open-item look-up.
#include <cstdio>

#include "BuchhaltDialog/entry_posting.h"
#include "BuchhaltDialog/ledger_settings.h"
#include "BuchhaltDialog/mask_rules.h"
#include "BuchhaltDialog/module_instance.h"
#include "BuchhaltDialog/standard_mask.h"
#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/open_items/open_item_browse.h"
#include "KtFibu/open_items/payment_terms.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/postings/standard_texts.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtMain2/account_lookup.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "controls/control.h"
#include "controls/grid_api.h"
#include "dlg/dlg.h"
#include "host/window_services.h"
#include "ids/BuchhaltDialog.h"
#include "ids/Zavi.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace buchhalt {
namespace {

namespace f = ids::BuchhaltDialog;
namespace z = ids::Zavi;

// Counted in characters, not bytes. It is a lower bound only: a longer number passes as complete
// and the look-up decides about it.
constexpr std::size_t kAccountLength = 7;

// The flag goes into the record through a pointer to a short, the underlying type of RowFlag, so
// the int has to be narrowed first.
void setFlag(tagWUXRECORD* r, int flag)
{
    const short value = static_cast<short>(flag);
    SetFieldValue(r, f::tDlgFlag, &value);
}

// An account that is not complete yet: too short or with wildcards.
bool incomplete(const std::string& account)
{
    // A wildcard makes an account incomplete whatever its length: "K12*567" has seven characters
    // and is still not looked up.
    return qvx::utf8Length(account) < kAccountLength || account.find_first_of("*?") != std::string::npos;
}

bool isPerson(const std::string& account) { return !account.empty() && (account[0] == 'K' || account[0] == 'D'); }

bool taxKindFits(char accountTaxKind, char taxKind)
{
    // An account with no tax kind (0 or '-') or with 'B' fits every transaction; otherwise the
    // kinds must be equal, so a 'V' account is refused under 'U'.
    return accountTaxKind == 0 || accountTaxKind == '-' || accountTaxKind == 'B' || accountTaxKind == taxKind;
}

// The grid sounds its bell: a check refused what was keyed.
void beep(HWND grid)
{
    if (qvx::Control* c = qvx::ControlFromWindow(grid)) c->beep();
}

// A copy of the record's values, to restore after reading other rows.
qvx::RecordPtr copyOf(const tagWUXRECORD* record)
{
    // The single record row_ is overwritten by each read of a grid row, so a method that visits
    // other rows in between keeps its own row in such a copy.
    qvx::RecordPtr copy(CreateDuplicateRecord(record));
    if (copy) CopyRecordFields(copy.get(), record);
    return copy;
}

}  // namespace

// ---------------------------------------------------------------- accounts

void StandardMask::setAccountFacts(LONG key, char kind, char taxKind, const Currency& balance, const std::string& name)
{
    // The same key goes into three fields, so right after a check the row's key, its last seen
    // copy and the account's own key agree. Only row_ is changed; the caller still has to write
    // the row to its grid.
    SetFieldValue(row_.get(), f::tDlgSteuerSchl, &key);
    SetFieldValue(row_.get(), f::tDlgTmpSteuerSchl, &key);
    SetFieldValue(row_.get(), f::tDlgKontoArt, &kind);
    SetFieldValue(row_.get(), f::tDlgKontoSteuerArt, &taxKind);
    SetFieldValue(row_.get(), f::tDlgKontoSteuerSchl, &key);
    qvx::SetMoneyField(row_.get(), f::tDlgKontoSaldo, balance);
    SetFieldValue(row_.get(), f::tDlgKontoKurzbez, name.c_str());
}

std::string StandardMask::accountStatus(int flag, bool lookedUp, const Currency& balance)
{
    // The refusals come before the balance, because an account can be found and still be refused
    // for its kind or tax kind. Without a look-up in this check the status is empty.
    if (flag == kRowInvalid) return Text(f::sUngueltigesKonto);
    if (flag == kRowWrongTaxKind) return Text(f::sSteuerartNichtBebuchbar);
    if (!lookedUp) return {};
    char text[96];
    std::snprintf(text, sizeof text, Text(f::sSaldo).c_str(), balance.ToStr(2, 1).c_str());
    return text;
}

// Checks the account in the main row and stores the verdict in the row's flag, which checkRow and
// okTest read later without a new look-up. An account equal to the one last seen is looked up
// again only when forced; otherwise its stored flag stands.
bool StandardMask::checkMainAccount(bool forced)
{
    if (!readMain()) return false;
    int flag = forced ? kRowUnchecked : static_cast<int>(qvx::LongField(row_.get(), f::tDlgFlag));
    const std::string account = qvx::TextField(row_.get(), f::tDlgKonto);
    bool found = false;
    std::string missing;
    Currency balance;
    // Clearing the last seen account makes the next check treat the same number as changed, so a
    // refused entry is looked up again instead of being skipped.
    const auto invalid = [&] {
        SetFieldValue(row_.get(), f::tDlgTmpKonto, "");
        beep(mainGrid());
        flag = kRowInvalid;
    };
    // An empty cell is merely a row without an account and stays silent, while a partial number or
    // a wildcard is refused with the bell. The contra check treats both as no account.
    if (incomplete(account)) {
        if (!account.empty())
            invalid();
        else
            flag = kRowNoAccount;
        SetFieldValue(row_.get(), f::tDlgTmpKonto, "");
    } else if (forced || qvx::compareNoCase(account, qvx::TextField(row_.get(), f::tDlgTmpKonto)) != 0) {
        // An account may stand on one side only, so the contra rows are searched for it first. The
        // search reads them into row_, which is why the main row is copied beforehand.
        bool usedByContra = false;
        const qvx::RecordPtr saved = copyOf(row_.get());
        for (int row = 0; row < contraRows_ && !usedByContra; ++row)
            usedByContra = readContra(row) &&
                           qvx::compareNoCase(qvx::TextField(row_.get(), f::tDlgGegenKonto), account) == 0;
        // The main row has to be back in row_ before anything is set, or the writeMain below would
        // store values of a contra row in the main grid.
        CopyRecordFields(row_.get(), saved.get());
        std::string name;
        char kind = 0, accountTaxKind = 0;
        LONG key = 0, currency = -1;
        if (usedByContra) {
            // No missing account is recorded here: the number exists but is in use on the other
            // side, so refuseMissingAccount stays silent.
            invalid();
        } else if (!GetKontoInfo(mainWindow_, account.c_str(), static_cast<LONG>(PeriodeGetJahr(period_)), &balance,
                                 &name, &kind, &accountTaxKind, &key, &currency, FALSE)) {
            missing = account;
            invalid();
        } else {
            found = true;
            // From here on the account counts as seen, even if its kind is refused below. The
            // contra check compares against mainChecked_, so a contra row cannot take this number
            // either.
            SetFieldValue(row_.get(), f::tDlgTmpKonto, account.c_str());
            mainChecked_ = account;
            // mainKinds_ is a set of letters, the account kinds allowed on the main side. Only
            // accounts of kinds other than 'K' and 'D' then go through the tax kind test.
            if (mainKinds_.find(kind) == std::string::npos) {
                beep(mainGrid());
                flag = kRowInvalid;
            } else if (kind != 'K' && kind != 'D' && (taxKind_ == 'U' || taxKind_ == 'V') &&
                       !taxKindFits(accountTaxKind, taxKind_)) {
                beep(mainGrid());
                flag = kRowWrongTaxKind;
            } else {
                setAccountFacts(key, kind, accountTaxKind, balance, name);
                const bool personMode = (kind == 'K' || kind == 'D') &&
                                        LedgerSetting(mainWindow_, 0, kSettingManualInclExcl) != 1;
                // For these accounts the tax kind field carries a tax mode. 'E', 'I' and '-' are
                // taken over, another letter leaves the mode as it was, and a transaction that is
                // neither 'U' nor 'V' gives '-'. The setting value 1 switches this off.
                if (personMode) {
                    const char mode = (taxKind_ == 'U' || taxKind_ == 'V') ? accountTaxKind : '-';
                    if (mode == 'E' || mode == 'I' || mode == '-') taxMode_ = mode;
                    // Widened through unsigned char so that the LONG cannot become negative; 'E'
                    // is passed as 69.
                    const LONG shown = static_cast<unsigned char>(taxMode_);
                    DlgSetItemValue(m_hWnd, f::itSteuerModus, QVT_LONG, &shown);
                }
                if (currencyFollowsAccount_ && (kind == 'K' || kind == 'D') && currency < 2)
                    applyCurrency(static_cast<int>(currency));
                mainTaxKeySeen_ = key;
                // The main row carries its amount on one side only. The opposite side is cleared
                // together with its last seen copy, so the two agree.
                const WORD other = mainSideDebit_ ? f::tDlgHabenBetrag : f::tDlgSollBetrag;
                const WORD otherSeen = mainSideDebit_ ? f::tDlgTmpHabenBetrag : f::tDlgTmpSollBetrag;
                qvx::SetMoneyField(row_.get(), other, Currency());
                qvx::SetMoneyField(row_.get(), otherSeen, Currency());
                flag = kRowValid;
                // The row has to be in the grid before setColumnTitles runs, because that call
                // proposes the tax of the contra rows anew and reads other rows into row_. The
                // readMain after it brings the main row back.
                writeMain();
                if (personMode) setColumnTitles();
                readMain();
            }
        }
    }
    // The name shown belongs to a valid account only: no name of the
    // account checked before stays beside a number that has none.
    if (flag != kRowValid) SetFieldValue(row_.get(), f::tDlgKontoKurzbez, "");
    setFlag(row_.get(), flag);
    // Written before the sums are formed, since recomputeSums takes the main amount from the grid
    // and not from row_.
    writeMain();
    recomputeSums();
    // Status index 0 is the main row; contra row n has index n + 1.
    setRowStatus(0, accountStatus(flag, found, balance));
    lastAccountFound_ = found;
    missingAccount_ = missing;
    MenuEnableItem(mainWindow_, z::cmdQVX_EditShowKtoAuskunft, found);
    MenuEnableItem(mainWindow_, z::cmdQVX_EditShowOpAuskunft, found && isPerson(account));
    return flag == kRowValid;
}

// The contra counterpart of checkMainAccount. A changed or forced account loses its old amounts
// and tax, gets the facts of the account and, once valid, the open remainder as its amount.
bool StandardMask::checkContraAccount(int row, bool forced)
{
    // A contra proposal that is a full account, without wildcards, forces a fresh check each time
    // and so bypasses the early return for an unchanged account.
    if (!contraProposal_.empty() && contraProposal_.find_first_of("*?") == std::string::npos) forced = true;
    if (!readContra(row)) return false;
    int flag = forced ? kRowUnchecked : static_cast<int>(qvx::LongField(row_.get(), f::tDlgFlag));
    const std::string account = qvx::TextField(row_.get(), f::tDlgGegenKonto);
    bool found = false;
    std::string missing;
    Currency balance;
    if (incomplete(account)) {
        flag = kRowNoAccount;
        SetFieldValue(row_.get(), f::tDlgTmpKonto, "");
    } else {
        // An unchanged account leaves here before anything is written, so amounts and tax already
        // keyed in the row survive.
        if (!forced && qvx::compareNoCase(account, qvx::TextField(row_.get(), f::tDlgTmpKonto)) == 0) return true;
        // Key, tax, amounts, balance and name belonged to the account checked before. They are
        // cleared before the look-up, so a refused account keeps none of them.
        for (WORD id : {WORD(f::tDlgSteuerSchl), WORD(f::tDlgKontoSteuerSchl)}) {
            const LONG zero = 0;
            SetFieldValue(row_.get(), id, &zero);
        }
        for (WORD id :
             {WORD(f::tDlgSteuerBetrag), WORD(f::tDlgSollBetrag), WORD(f::tDlgHabenBetrag), WORD(f::tDlgKontoSaldo)})
            qvx::SetMoneyField(row_.get(), id, Currency());
        SetFieldValue(row_.get(), f::tDlgKontoKurzbez, "");
        std::string name;
        char kind = 0, accountTaxKind = 0;
        LONG key = 0;
        // Compared with the remembered main account rather than the main grid, because reading
        // that grid would overwrite the contra row in row_. A match is refused without a look-up
        // and without being recorded as missing.
        const bool same = qvx::compareNoCase(account, mainChecked_) == 0;
        if (same || !GetKontoInfo(mainWindow_, account.c_str(), static_cast<LONG>(PeriodeGetJahr(period_)), &balance,
                                  &name, &kind, &accountTaxKind, &key, nullptr, FALSE)) {
            if (!same) missing = account;
            SetFieldValue(row_.get(), f::tDlgTmpKonto, "");
            beep(contraGrid());
            flag = kRowInvalid;
        } else {
            found = true;
            SetFieldValue(row_.get(), f::tDlgTmpKonto, account.c_str());
            if (contraKinds_.find(kind) == std::string::npos) {
                beep(contraGrid());
                flag = kRowInvalid;
            } else if ((taxKind_ == 'U' || taxKind_ == 'V') && !taxKindFits(accountTaxKind, taxKind_)) {
                beep(contraGrid());
                flag = kRowWrongTaxKind;
            } else {
                setAccountFacts(key, kind, accountTaxKind, balance, name);
                qvx::SetMoneyField(row_.get(), f::tDlgTmpSollBetrag, qvx::MoneyField(row_.get(), f::tDlgSollBetrag));
                qvx::SetMoneyField(row_.get(), f::tDlgTmpHabenBetrag, qvx::MoneyField(row_.get(), f::tDlgHabenBetrag));
                // Flag and facts must be in the grid before the remainder is proposed:
                // proposeRemainder reads the row back from there, and unwritten values would be
                // lost.
                setFlag(row_.get(), kRowValid);
                writeContra(row);
                if (rowAmount(true) == Currency()) proposeRemainder(row);
                // Fetches the proposed amount and tax into row_, so that the writeContra at the
                // end stores them again and does not replace them with older values.
                readContra(row);
                flag = kRowValid;
            }
        }
    }
    setFlag(row_.get(), flag);
    DlgTableFlush(m_hWnd, f::itGegenZeilen);
    // With the last seen amounts equal to the current ones, amountLeft finds no change until the
    // user types another amount.
    qvx::SetMoneyField(row_.get(), f::tDlgTmpSollBetrag, qvx::MoneyField(row_.get(), f::tDlgSollBetrag));
    qvx::SetMoneyField(row_.get(), f::tDlgTmpHabenBetrag, qvx::MoneyField(row_.get(), f::tDlgHabenBetrag));
    writeContra(row);
    recomputeSums();
    // okTest reads through all rows and leaves another one in row_, so this may only follow the
    // final write of this row.
    updateOk();
    setRowStatus(static_cast<std::size_t>(row + 1), accountStatus(flag, found, balance));
    lastAccountFound_ = found;
    missingAccount_ = missing;
    MenuEnableItem(mainWindow_, z::cmdQVX_EditShowKtoAuskunft, found);
    return flag == kRowValid;
}

// ---------------------------------------------------------------- rows

void StandardMask::refuseMissingAccount(WORD grid, int row, WORD field)
{
    // Only a failed look-up fills missingAccount_. A refused kind, a wrong tax kind or an account
    // used on both sides ends here without a message box.
    if (missingAccount_.empty()) return;
    // An account that is there but locked for postings (the collective
    // accounts of the person groups) is named as locked, not as missing.
    if (GetKontoInfo(mainWindow_, missingAccount_.c_str(), static_cast<LONG>(PeriodeGetJahr(period_)), nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr, TRUE))
        DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, f::sKontoGesperrt);
    else
        ktmain2::ReportMissingAccount(m_hWnd, ktmain2::TypedLedgerNumber(missingAccount_));
    // Cleared once reported, so a further call without a new failed look-up does not repeat the
    // message.
    missingAccount_.clear();
    focusCell(grid, row, field);
}

void StandardMask::rowFailed(bool contra, int row, UINT text, WORD field)
{
    const std::string message = Text(f::sZeileNichtAbgeschlossen) + Text(text);
    // The text is passed as an argument to "%s", so a percent sign in it is not read as a format.
    DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, "%s", message.c_str());
    focusCell(contra ? f::itGegenZeilen : f::itHauptZeile, row, field);
}

// Judges a row by its stored flag and its amount without looking up the account again. With
// messages off it only reports the result, which lets okTest call it after every change.
bool StandardMask::checkRow(bool contra, int row, bool messages)
{
    if (contra ? !readContra(row) : !readMain()) return false;
    const int flag = static_cast<int>(qvx::LongField(row_.get(), f::tDlgFlag));
    const WORD account = accountField(contra);
    UINT text = 0;
    WORD field = account;
    switch (flag) {
    case kRowValid:
        // A valid account is not enough: the amount must differ from zero. If it is zero, the
        // focus goes to the amount cell instead of the account cell.
        if (rowAmount(contra) != Currency()) return true;
        text = amountField(contra) == f::tDlgSollBetrag ? f::sKeinSollbetrag : f::sKeinHabenbetrag;
        field = amountField(contra);
        break;
    case kRowUnchecked: text = f::sKeinGueltigesKonto; break;
    case kRowNoAccount: text = f::sKeinKonto; break;
    case kRowInvalid:
        text = f::sKeinGueltigesKonto;
        // Amounts beside a refused account are removed only when the user is told about it. The
        // silent test must not alter what is keyed.
        if (messages) {
            for (WORD id : {WORD(f::tDlgSollBetrag), WORD(f::tDlgHabenBetrag), WORD(f::tDlgTmpSollBetrag),
                            WORD(f::tDlgTmpHabenBetrag)})
                qvx::SetMoneyField(row_.get(), id, Currency());
            contra ? writeContra(row) : writeMain();
        }
        break;
    default: text = f::sUnbekannterZustand; break;
    }
    if (messages) rowFailed(contra, row, text, field);
    return false;
}

// Finds the rate for a key at the voucher date. It leaves the main row in row_, so a caller
// working on a contra row has to read that row again. On failure the rate stays zero.
bool StandardMask::taxRate(LONG key, bool messages, Currency* rate)
{
    *rate = Currency();
    if (!readMain()) return false;
    const std::string main = qvx::TextField(row_.get(), f::tDlgKonto);
    // A customer's or supplier's tax group translates the key through the
    // tax proposals; without a proposal row the key stands for itself, as
    // everywhere in the ledger.
    if (!main.empty() && (main[0] == 'D' || main[0] == 'K')) {
        LONG proposal = key;
        // The main row's key gives the tax group and the contra row's key is what gets translated;
        // the last number tells the sides apart, 1 for 'D' and 2 for 'K'.
        if (GetStVorschlag(mainWindow_, qvx::LongField(row_.get(), f::tDlgSteuerSchl), key, main[0] == 'D' ? 1 : 2,
                           &proposal))
            key = proposal;
    }
    tagKDATE date{};
    DlgGetItemValue(m_hWnd, f::itBelegDatum, QVT_DATE, &date);
    // A negative key fails without a look-up. Of these, -1 gets a message of its own; any other
    // key without a rate is named in the second message.
    if (key >= 0 && GetStTab(mainWindow_, taxKind_, key, &date, rate, nullptr, nullptr, nullptr, nullptr, nullptr, 0))
        return true;
    if (messages) {
        char text[160];
        if (key == -1)
            std::snprintf(text, sizeof text, Text(f::sStSatzWaehlen).c_str(), taxKind_);
        else
            std::snprintf(text, sizeof text, Text(f::sStSatzFehlt).c_str(), taxKind_, static_cast<int>(key));
        DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, "%s", text);
    }
    return false;
}

// Sets the tax of a contra row from its amount, the tax mode and the rate. It does nothing for
// transactions other than 'U' and 'V' or for a row without an amount; without a rate the user is
// told and the tax stays.
void StandardMask::proposeContraTax(int row)
{
    if (taxKind_ != 'U' && taxKind_ != 'V') return;
    if (!readContra(row) || rowAmount(true) == Currency()) return;
    const LONG key = qvx::LongField(row_.get(), f::tDlgSteuerSchl);
    Currency rate;
    if (!taxRate(key, true, &rate)) return;
    // taxRate has put the main row into row_; without this read the main row's values would be
    // written into the contra grid.
    readContra(row);
    // mainAmount_ and mainTax_ are those of the last recomputeSums, so a changed main row has to
    // be summed before new proposals are made.
    const Currency tax = ProposeContraTax(taxMode_, rate, rowAmount(true),
                                          qvx::MoneyField(row_.get(), f::tDlgSteuerBetrag), contraRows_, mainAmount_,
                                          mainTax_);
    qvx::SetMoneyField(row_.get(), f::tDlgSteuerBetrag, tax);
    // The last seen copy follows, so amountLeft does not take the proposal for a tax the user
    // typed.
    qvx::SetMoneyField(row_.get(), f::tDlgTmpSteuerBetrag, tax);
    writeContra(row);
}

// Fills a contra row with what is still open. The row's own amount counts in contraTotal_, so it
// should be zero in the grid beforehand, as checkContraAccount sees to.
void StandardMask::proposeRemainder(int row)
{
    recomputeSums();
    // With a main amount of 100.00 and a contra total of 60.00, 40.00 goes to OpenRemainder, which
    // splits it into amount and tax.
    const Currency remainder = mainAmount_ - contraTotal_;
    if (!readContra(row)) return;
    Currency rate;
    // The result is ignored on purpose: without a rate the remainder is still proposed, with a
    // rate of zero and no message.
    taxRate(qvx::LongField(row_.get(), f::tDlgSteuerSchl), false, &rate);
    readContra(row);
    const Remainder r = OpenRemainder(taxMode_, taxKind_, rate, remainder);
    setRowAmount(true, r.amount);
    qvx::SetMoneyField(row_.get(), f::tDlgSteuerBetrag, r.tax);
    qvx::SetMoneyField(row_.get(), f::tDlgTmpSteuerBetrag, r.tax);
    writeContra(row);
}

std::vector<ContraAmounts> StandardMask::contraAmounts()
{
    std::vector<ContraAmounts> rows;
    // Leaves the last contra row in row_; recomputeSums puts the caller's row back afterwards.
    for (int row = 0; row < contraRows_; ++row)
        if (readContra(row)) rows.push_back({rowAmount(true), qvx::MoneyField(row_.get(), f::tDlgSteuerBetrag)});
    return rows;
}

// Forms the sums from what the grids hold and keeps the totals for the proposals and the "Ok"
// test. The caller finds row_ unchanged, but values it has not yet written to the grid are not
// counted.
void StandardMask::recomputeSums()
{
    if (!m_hWnd || !row_) return;
    const qvx::RecordPtr saved = copyOf(row_.get());
    if (readMain()) {
        mainAmount_ = rowAmount(false);
        mainTax_ = qvx::MoneyField(row_.get(), f::tDlgSteuerBetrag);
    }
    const MaskSums sums = ComputeSums(taxMode_, mainSideDebit_, mainAmount_, mainTax_, contraAmounts());
    CopyRecordFields(row_.get(), saved.get());
    contraTotal_ = sums.contraTotal;
    contraTax_ = sums.contraTax;
    DlgTableItemSetValue(m_hWnd, f::itSummen, 0, f::tDlgSollSumme, QVT_CURRENCY, &sums.debitSum.Cy());
    DlgTableItemSetValue(m_hWnd, f::itSummen, 0, f::tDlgHabenSumme, QVT_CURRENCY, &sums.creditSum.Cy());
    DlgTableItemSetValue(m_hWnd, f::itSummen, 0, f::tDlgSteuerDiff, QVT_CURRENCY, &sums.taxDifference.Cy());
}

// Tests the totals first and the single rows after that, silently. It leaves another row in row_,
// so callers of updateOk must have written theirs and read it again before further use.
bool StandardMask::okTest()
{
    recomputeSums();
    // Only the contra total and contra tax are handed over; the other three sums stay at zero.
    const MaskSums sums{contraTotal_, contraTax_, {}, {}, {}};
    if (!AmountsAllowOk(taxMode_, mainAmount_, mainTax_, sums, contraRows_)) return false;
    if (!checkRow(false, 0, false) || qvx::trim(headerText(f::itBuchungstext)).empty()) return false;
    for (int row = 0; row < contraRows_; ++row)
        if (!checkRow(true, row, false)) return false;
    return true;
}

void StandardMask::updateOk() { DlgItemEnable(m_hWnd, f::itBuchenOk, okTest()); }

void StandardMask::setColumnTitles()
{
    const bool withTax = taxMode_ == 'I' || taxMode_ == 'E';
    if (withTax)
        DlgSetItemValue(m_hWnd, f::itSteuerDiffText, QVT_TEXT,
                        Text(taxMode_ == 'I' ? f::sStSumme : f::sStDiff).c_str());
    // In mode 'E' the main tax can be keyed, in 'I' it is only shown, and in any other mode the
    // cell is locked and blank.
    setCellState(mainGrid(), 0, f::tDlgSteuerBetrag,
                 taxMode_ == 'E'   ? kCellPassed
                 : taxMode_ == 'I' ? kCellShown
                                   : kCellLocked);
    DlgTableItemSetState(m_hWnd, f::itSummen, 0, f::tDlgSteuerDiff, static_cast<BYTE>(withTax ? kCellSumRow : 0));
    DlgItemShow(m_hWnd, f::itSteuerDiffText, withTax);
    // The tax mode decides how tax follows from an amount, so each contra row gets a new proposal;
    // a row whose key has no rate brings up its message here.
    for (int row = 0; row < contraRows_; ++row) proposeContraTax(row);
    recomputeSums();
}

void StandardMask::checkAllRows()
{
    if (contraRows_ == 0) return;
    // Goes first so that unused rows at the end are not checked. The main account then comes
    // before the contra accounts, because they are compared with the main account last checked.
    removeEmptyTrailingRows();
    checkMainAccount(false);
    for (int row = 0; row < contraRows_; ++row) checkContraAccount(row, false);
    DlgItemSetFocus(m_hWnd, f::itBuchungstext);
    updateOk();
}

// Works backwards and stops at the first row in use, so an empty row between filled ones stays. A
// row holding only the proposed account and no amounts counts as empty.
bool StandardMask::removeEmptyTrailingRows()
{
    bool removed = false;
    while (contraRows_ > 0 && readContra(contraRows_ - 1)) {
        const std::string account = qvx::TextField(row_.get(), f::tDlgGegenKonto);
        const Currency amounts = qvx::MoneyField(row_.get(), f::tDlgSollBetrag) +
                                 qvx::MoneyField(row_.get(), f::tDlgHabenBetrag);
        const bool empty = account.empty() ||
                           (amounts == Currency() && qvx::compareNoCase(account, contraProposal_) == 0);
        if (!empty) break;
        DlgTableDelIndex(m_hWnd, f::itGegenZeilen, contraRows_ - 1);
        --contraRows_;
        // One status entry belongs to the main row: with two contra rows left, three entries
        // remain.
        if (rowStatus_.size() > static_cast<std::size_t>(contraRows_ + 1)) rowStatus_.resize(contraRows_ + 1);
        removed = true;
    }
    if (removed) {
        // Becomes -1 when no contra row is left, the same value as before the first one.
        if (currentContra_ >= contraRows_) currentContra_ = contraRows_ - 1;
        recomputeSums();
    }
    return removed;
}

void StandardMask::amountLeft(bool contra, int row)
{
    if (contra ? !readContra(row) : !readMain()) return;
    const WORD seen = amountField(contra) == f::tDlgSollBetrag ? f::tDlgTmpSollBetrag : f::tDlgTmpHabenBetrag;
    const Currency amount = rowAmount(contra);
    // A new amount on a contra row brings a new tax proposal. The row is written first because
    // proposeContraTax reads it from the grid.
    if (amount != qvx::MoneyField(row_.get(), seen)) {
        qvx::SetMoneyField(row_.get(), seen, amount);
        contra ? writeContra(row) : writeMain();
        if (contra) proposeContraTax(row);
    } else if (qvx::MoneyField(row_.get(), f::tDlgSteuerBetrag) !=
               qvx::MoneyField(row_.get(), f::tDlgTmpSteuerBetrag)) {
        // Only the tax was changed: it is kept as typed and merely noted as seen, without a new
        // proposal.
        qvx::SetMoneyField(row_.get(), f::tDlgTmpSteuerBetrag, qvx::MoneyField(row_.get(), f::tDlgSteuerBetrag));
        contra ? writeContra(row) : writeMain();
    }
    recomputeSums();
}

// ---------------------------------------------------------------- header

void StandardMask::leaveVoucherDate()
{
    tagKDATE date{};
    if (!DlgGetItemValue(m_hWnd, f::itBelegDatum, QVT_DATE, &date) || date.year == 0) {
        // An empty date is filled with the posting date before the period question, which needs a
        // real date to find its period.
        date = PostingDate(mainWindow_);
        DlgSetItemValue(m_hWnd, f::itBelegDatum, QVT_DATE, &date);
    }
    periodQuestion();
}

void StandardMask::leaveText()
{
    const std::string text(qvx::trim(headerText(f::itBuchungstext)));
    std::string standard;
    if (text.empty()) {
        // An empty text takes the standard text of the business transaction's text number; if
        // there is none, the field stays empty.
        if (GetBuchTxt(mainWindow_, textNumber_, &standard) && !standard.empty())
            DlgSetItemValue(m_hWnd, f::itBuchungstext, QVT_TEXT, standard.c_str());
        return;
    }
    // Only the plain decimal form of a number stands for its text here;
    // "012" stays until the posting.
    const auto number = StandardTextNumber(text);
    if (number && std::to_string(*number) == text && GetBuchTxt(mainWindow_, *number, &standard) && !standard.empty())
        DlgSetItemValue(m_hWnd, f::itBuchungstext, QVT_TEXT, standard.c_str());
}

// Takes the period without any test; the callers make sure beforehand that it is open.
void StandardMask::takePeriod(PERIODE periode)
{
    period_ = periode;
    showPeriod();
}

void StandardMask::choosePeriod(PERIODE periode)
{
    // A period no posting can go to is refused at once, not after the
    // whole entry.
    if (!PeriodBookable(m_hWnd, mainWindow_, periode)) {
        // period_ has not changed yet, so this puts the mask's period back over the refused one.
        showPeriod();
        DlgItemSetFocus(m_hWnd, f::itPeriode);
        return;
    }
    takePeriod(periode);
    // The period the user chose stands for the date in the field: leaving
    // the date unchanged keeps it.
    if (!askForPeriod_) {
        DlgGetItemValue(m_hWnd, f::itBelegDatum, QVT_DATE, &rememberedDate_);
        rememberedPeriod_ = period_;
    }
}

void StandardMask::keepPeriodOpen()
{
    PERIODE first = 0, last = 0;
    FibuGetFirstLastBuchPeriode(mainWindow_, &first, &last);
    setPeriodFormat();
    // No period is open at all, so there is nothing to move to and the mask keeps its period.
    if (PeriodeGetPeriode(first) == 0) return;
    // With periods 3 to 9 of a year open, a mask on 2 moves to 3 and one on 11 moves back to 9.
    if (PeriodBefore(period_, first)) takePeriod(first);
    if (PeriodBefore(last, period_)) takePeriod(last);
}

void StandardMask::periodQuestion()
{
    tagKDATE date{};
    if (!DlgGetItemValue(m_hWnd, f::itBelegDatum, QVT_DATE, &date)) return;
    PERIODE datePeriod = 0, first = 0, last = 0;
    DateToPeriode(mainWindow_, &date, &datePeriod);
    FibuGetFirstLastBuchPeriode(mainWindow_, &first, &last);
    const PeriodQuestion question =
        DecidePeriodQuestion(date, datePeriod, period_, first, last, rememberedDate_, rememberedPeriod_, askForPeriod_);
    switch (question) {
    case PeriodQuestion::None: return;
    case PeriodQuestion::ClosedMessage:
        DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, f::sPeriodeNichtBebuchbar);
        // The date is remembered although the period stays, and rememberedPeriod_ is left alone.
        rememberedDate_ = date;
        return;
    case PeriodQuestion::NoYearMessage: {
        char day[32] = "";
        DateToStr(&date, day);
        DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, f::sKeinBuchungsjahr, day,
                  PeriodText(mainWindow_, period_).c_str());
        rememberedDate_ = date;
        return;
    }
    case PeriodQuestion::Ask:
    case PeriodQuestion::Follow:
        // Follow takes the period of the date without asking, because the message box is not
        // reached; Ask needs a Yes.
        if (question == PeriodQuestion::Follow ||
            DLLMsgBox(Instance(), ktutils::kYesNoBox, m_hWnd, f::sPeriodeAnpassen) == IDYES) {
            if (PeriodBefore(datePeriod, first)) {
                DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, f::sPeriodeNichtBebuchbar);
                rememberedDate_ = date;
                return;
            }
            // A date beyond the last open period leaves the period as it is, without a message,
            // unlike one before the first. After a No the period stays too, and date and period
            // are remembered in either case.
            if (!PeriodBefore(last, datePeriod)) takePeriod(datePeriod);
        }
        rememberedPeriod_ = period_;
        rememberedDate_ = date;
        return;
    }
}

// ---------------------------------------------------------------- open items

void StandardMask::openItemLookup(int mode)
{
    if (!m_hWnd) return;
    const BOOL showSettled = LedgerSetting(mainWindow_, 0, kSettingShowSettledItems) != 0 || generalReversal_;
    // Both buffers work in two directions: they carry the search pattern in and the chosen account
    // and item number out.
    char filter[32] = "*";
    char number[32] = "*";
    // Kinds 1, 2 and 6 work with 'K' accounts, 3, 4 and 7 with 'D' accounts. Any other kind, such
    // as 8, browses all in the overview and takes no account over.
    const bool payables = opKind_ == 1 || opKind_ == 2 || opKind_ == 6;
    const bool receivables = opKind_ == 3 || opKind_ == 4 || opKind_ == 7;
    if (mode == 0) {
        readMain();
        mainChecked_ = qvx::TextField(row_.get(), f::tDlgKonto);
        if (isPerson(mainChecked_)) {
            std::snprintf(filter, sizeof filter, "%s", mainChecked_.c_str());
            // Once contra entries exist the list is for information only: no number is taken back
            // and the posting stays untouched. A single contra row without an amount does not
            // count as keyed.
            const bool keyed = contraRows_ > 1 || (contraRows_ == 1 && readContra(0) && rowAmount(true) != Currency());
            if (keyed) {
                BrowseOpoEx(mainWindow_, filter, showSettled, nullptr, FALSE);
                return;
            }
        } else if (opKind_ == 2 || opKind_ == 4) {
            std::snprintf(filter, sizeof filter, "%s", opKind_ == 2 ? "K*" : "D*");
        } else {
            return;
        }
    } else {
        std::snprintf(filter, sizeof filter, "%s", payables ? "K*" : receivables ? "D*" : "*");
    }
    if (!BrowseOpoEx(mainWindow_, filter, showSettled, number, FALSE)) return;
    chosenOpNumber_ = number;
    const std::string account = filter;
    // The item number is already kept at this point, but the account goes into the main row only
    // if its letter fits the side of the transaction.
    if ((!payables && !receivables) || account.empty() || account[0] != (payables ? 'K' : 'D')) return;
    chosenOpAccount_ = account;
    readMain();
    SetFieldValue(row_.get(), f::tDlgKonto, account.c_str());
    writeMain();
    // Forced, because the chosen account may equal the one already seen. It runs before the
    // payment proposal since it can apply the account's currency to the mask.
    checkMainAccount(true);
    tagKDATE date{};
    DlgGetItemValue(m_hWnd, f::itBelegDatum, QVT_DATE, &date);
    const bool invoiceKind = opKind_ == 1 || opKind_ == 3 || opKind_ == 6 || opKind_ == 7 || opKind_ == 8;
    int itemCurrency = 0;
    Currency payment, discount;
    if (!OpCalcZahlVorschlag(mainWindow_, account.c_str(), number, &date, voucherCurrency_, Currency(), invoiceKind,
                             &itemCurrency, &payment, &discount, true)) {
        // Without a payment proposal the account stays and the user keys the amount.
        focusCell(f::itHauptZeile, 0, amountField(false));
        return;
    }
    if (itemCurrency != voucherCurrency_) payment.DoConvert(itemCurrency, voucherCurrency_, &date);
    if (generalReversal_) payment = payment.Abs();
    readMain();
    setRowAmount(false, payment);
    qvx::SetMoneyField(row_.get(), f::tDlgSteuerBetrag, Currency());
    // The last seen amount is set as well, so leaving the cell does not count as a change.
    qvx::SetMoneyField(row_.get(),
                       amountField(false) == f::tDlgSollBetrag ? f::tDlgTmpSollBetrag : f::tDlgTmpHabenBetrag, payment);
    writeMain();
    recomputeSums();
    if (contraRows_ == 0) {
        ClearRecord(row_.get());
        SetFieldValue(row_.get(), f::tDlgGegenKonto, contraProposal_.c_str());
        setRowAmount(true, payment);
        DlgTableAddRecord(m_hWnd, f::itGegenZeilen, row_.get(), -1);
        // Counted before the check, because the sums and the "Ok" test visit only rows below
        // contraRows_.
        ++contraRows_;
        // With a full proposed account the check clears the payment and proposes the open
        // remainder instead; with an empty or wildcard proposal the payment stays in the row and
        // the account is left to the user.
        checkContraAccount(0, true);
    }
    focusCell(f::itGegenZeilen, contraRows_ - 1, f::tDlgGegenKonto);
    updateOk();
}

}  // namespace buchhalt
