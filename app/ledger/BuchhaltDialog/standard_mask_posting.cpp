// The standard posting mask: the header checks, the balance check, and the
// posting itself through the flat posting interface of the ledger.
#include <cstdio>
#include <memory>

#include "BuchhaltDialog/last_posting.h"
#include "BuchhaltDialog/ledger_settings.h"
#include "BuchhaltDialog/mask_rules.h"
#include "BuchhaltDialog/module_instance.h"
#include "BuchhaltDialog/posting_list.h"
#include "BuchhaltDialog/standard_mask.h"

#include "BuchhaltDialog/entry_posting.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/open_items/op_assignment.h"
#include "KtFibu/open_items/op_assignment_dialog.h"
#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/postings/standard_texts.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "controls/status_control.h"
#include "dlg/dlg.h"
#include "host/window_services.h"
#include "ids/BuchhaltDialog.h"
#include "ids/Zavi.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace buchhalt {
namespace {

namespace f = ids::BuchhaltDialog;
namespace z = ids::Zavi;

// Takes a filled-in mask to a stored posting. headerChecks completes the header and balanceCheck
// releases the OK button; post repeats the header checks, lets the user settle tax differences and
// open items, asks for confirmation and calls writePosting, which drives the engine from open to
// close. The methods share one record, row_, which readMain and readContra refill, so its fields
// belong to whichever row was read last. Changes to tax or amounts in the rows are followed by
// recomputeSums, so that the kept totals match the rows again.
constexpr UINT kOkCancelBox = 0x21;
constexpr DWORD kManualPosting = 1;  // posting and line flag of postings keyed in a mask

// For these kinds post() uses the voucher number as the open item number when the user has chosen
// none.
bool isInvoiceKind(LONG kind) { return kind == 1 || kind == 3 || kind == 6 || kind == 7 || kind == 8; }

// One line of the posting as it goes to the engine and into the memory.
struct PostingLine {
    // writePosting fills the struct by position, so the order of the fields matters: account,
    // debit, credit, tax key, tax.
    std::string account;
    Currency debit, credit;
    LONG taxKey = 0;
    Currency tax;
};

}  // namespace

// ---------------------------------------------------------------- checks

bool StandardMask::headerChecks()
{
    // The booking type is applied before it is tested. After that the first failing check ends the
    // method, with the focus on the field to correct.
    applyBookingType();
    const auto fail = [this](UINT text, WORD item) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, text);
        DlgItemSetFocus(m_hWnd, item);
        return false;
    };
    if (bookingType_ < 1) return fail(f::sKeineBuchungsart, f::itBuchungsArt);
    if (qvx::trim(headerText(f::itBelegNr)).empty()) return fail(f::sKeineBelegnummer, f::itBelegNr);
    tagKDATE date{};
    // An unreadable date and one with year 0 both count as missing. The fallback is written into
    // the field, not just kept here, because post() and writePosting() read the date from the
    // dialog again.
    if (!DlgGetItemValue(m_hWnd, f::itBelegDatum, QVT_DATE, &date) || date.year == 0) {
        date = PostingDate(mainWindow_);
        if (date.year == 0) return fail(f::sKeinBelegdatum, f::itBelegDatum);
        DlgSetItemValue(m_hWnd, f::itBelegDatum, QVT_DATE, &date);
    }
    // A date the user never left (the first posting of a mask whose period
    // came from elsewhere) settles the period now, as leaving it would.
    periodQuestion();
    // This has to follow the period question, which may still change period_. No text is shown
    // from here when the period is refused; only the focus moves.
    if (!PeriodBookable(m_hWnd, mainWindow_, period_)) {
        DlgItemSetFocus(m_hWnd, f::itPeriode);
        return false;
    }
    if (taxMode_ != 'E' && taxMode_ != 'I' && taxMode_ != '-') return fail(f::sKeineSteuerberechnung, f::itSteuerModus);
    std::string text(qvx::trim(headerText(f::itBuchungstext)));
    std::string standard;
    // An empty text takes the standard text of textNumber_; if that is empty too, the next check
    // refuses the header.
    if (text.empty() && GetBuchTxt(mainWindow_, textNumber_, &standard)) text = standard;
    if (text.empty()) return fail(f::sKeinBuchungstext, f::itBuchungstext);
    // A text that is itself the number of a standard text is replaced by that text. If the number
    // has no text, or an empty one, what the user keyed stays.
    if (const auto number = StandardTextNumber(text);
        number && GetBuchTxt(mainWindow_, *number, &standard) && !standard.empty())
        text = standard;
    // writePosting() reads the text from this field, so the resolved text must be stored there.
    DlgSetItemValue(m_hWnd, f::itBuchungstext, QVT_TEXT, text.c_str());
    return true;
}

bool StandardMask::balanceCheck()
{
    // The comparison below works on the kept totals, so they are brought up to date first.
    recomputeSums();
    Currency difference;
    if (!RowsBalance(taxMode_, mainAmount_, contraAmounts(), &difference)) return false;
    // Exclusive tax with tax on the contra rows but none on the main row: the main row is offered
    // the contra tax plus the remaining difference. With contra tax 19.00 and difference 0.00 that
    // is 19.00. Cancelling the dialog ends the check before the OK button is enabled.
    if (taxMode_ == 'E' && mainTax_ == Currency() && contraTax_ != Currency()) {
        Currency tax = contraTax_ + difference;
        if (!LedgerSetting(mainWindow_, 0, kSettingNoTaxDialog) && !EditTaxAmount(mainWindow_, &tax)) return false;
        if (readMain()) {
            SetFieldValue(row_.get(), f::tDlgSteuerBetrag, &tax.Cy());
            SetFieldValue(row_.get(), f::tDlgTmpSteuerBetrag, &tax.Cy());
            writeMain();
        }
        recomputeSums();
    }
    DlgItemEnable(m_hWnd, f::itBuchenOk, TRUE);
    return true;
}

// ---------------------------------------------------------------- posting

void StandardMask::distributeTaxDifference(const Currency& difference)
{
    // The distribution works on a copy of the contra amounts, which is then written back row by
    // row under the same index. A row that cannot be read is skipped, and the double bound keeps
    // the index inside both the grid and the copy.
    std::vector<ContraAmounts> rows = contraAmounts();
    DistributeTaxDifference(rows, difference, true);
    for (int row = 0; row < contraRows_ && row < static_cast<int>(rows.size()); ++row) {
        if (!readContra(row)) continue;
        setRowAmount(true, rows[row].amount);
        SetFieldValue(row_.get(), f::tDlgSteuerBetrag, &rows[row].tax.Cy());
        SetFieldValue(row_.get(), f::tDlgTmpSteuerBetrag, &rows[row].tax.Cy());
        writeContra(row);
    }
    recomputeSums();
}

bool StandardMask::post()
{
    // From here each step may still refuse, and false means that nothing was posted. Changes
    // already made to the mask, such as a filled-in date or a distributed tax difference, remain.
    if (!headerChecks()) return false;
    tagKDATE date{};
    DlgGetItemValue(m_hWnd, f::itBelegDatum, QVT_DATE, &date);
    const std::string voucher = headerText(f::itBelegNr);
    std::string opNumber;
    // A chosen "*" counts as no choice. With "*", kind 3 and voucher RE-1 the open item number is
    // RE-1; for a kind that is no invoice it stays empty.
    if (!chosenOpNumber_.empty() && chosenOpNumber_ != "*")
        opNumber = chosenOpNumber_;
    else if (isInvoiceKind(opKind_))
        opNumber = voucher;

    if (taxMode_ == 'E') {
        // Main tax 19.00 against contra tax 18.99 gives 0.01. OK and Cancel both lead back to the
        // mask, Distribute spreads the difference over the contra rows, and any other answer posts
        // with the difference left in place.
        const Currency difference = mainTax_ - contraTax_;
        if (difference != Currency()) {
            const int code = ShowTaxDifference(mainWindow_, difference, TaxDifferenceIsLarge(difference, contraRows_));
            if (code == kTaxDiffOk || code == kTaxDiffCancel) return false;
            if (code == kTaxDiffDistribute) distributeTaxDifference(difference);
        }
    }
    // Set ahead of the dialogs below, so the mode is kept as the default even if the user cancels
    // one of them.
    defaultTaxMode_ = taxMode_;

    // Stays null for a booking type without open items; writePosting() accepts that.
    std::unique_ptr<ktfibu::OpZeilen> rows;
    if (opKind_ != 0) {
        if (!readMain()) return false;
        const std::string account = qvx::TextField(row_.get(), f::tDlgKonto);
        Currency amount = mainAmount_;
        // An inclusive amount with the tax on side 'S' gets the main tax added: 100.00 and 19.00
        // make 119.00, and a general reversal turns that into -119.00. The conversion runs on a
        // copy, as the dialog takes the amount in both currencies.
        if (taxMode_ == 'I' && taxSide_ == 'S') amount += mainTax_;
        if (generalReversal_) amount = -amount;
        Currency converted = amount;
        if (voucherCurrency_ != ledgerCurrency_) converted.DoConvert(voucherCurrency_, ledgerCurrency_, &date);
        if (!OPDialog(mainWindow_, static_cast<int>(opKind_), account.c_str(), opNumber.c_str(), date, &amount,
                      voucherCurrency_, &converted, ledgerCurrency_, &rows))
            return false;
    }
    if (!LedgerSetting(mainWindow_, 0, kSettingNoConfirmation) &&
        DLLMsgBox(Instance(), kOkCancelBox, m_hWnd, f::sEingabeBuchen) != IDOK)
        return false;

    std::vector<std::string> numbers;
    if (rows)
        for (const ktfibu::OpZeile& z : *rows) numbers.push_back(z.opNummer);
    if (!writePosting(numbers, rows.get())) return false;
    GlobSetValue(mainWindow_, kGlobBuchPeriode, QVT_PERIODE, &period_);
    // writePosting() has left a contra row in row_, so the main row must be read again before its
    // account and amounts are used.
    readMain();
    // Adding both sides gives the amount whichever side it was keyed on: 119.00 debit and 0.00
    // credit count as 119.00.
    Currency controlled = qvx::MoneyField(row_.get(), f::tDlgSollBetrag) +
                          qvx::MoneyField(row_.get(), f::tDlgHabenBetrag);
    if (voucherCurrency_ != ledgerCurrency_) controlled.DoConvert(voucherCurrency_, ledgerCurrency_, &date);
    tagCY sum = controlled.Cy();
    FibuUpdateKontrollSumme(mainWindow_, qvx::TextField(row_.get(), f::tDlgKonto).c_str(), &sum);
    // The control sum needs the main row, so the mask is cleared only after it. The voucher number
    // survives in the local copy, from which the next number is made.
    reset();
    if (automaticNumbers_) {
        std::string next = voucher;
        IncrementString(next, 1);
        DlgSetItemValue(m_hWnd, f::itBelegNr, QVT_TEXT, next.c_str());
    }
    return true;
}

bool StandardMask::writePosting(const std::vector<std::string>& openItems, const ktfibu::OpZeilen* rows)
{
    tagKDATE date{};
    DlgGetItemValue(m_hWnd, f::itBelegDatum, QVT_DATE, &date);
    const std::string voucher = headerText(f::itBelegNr);
    // The rows are all read before the engine is opened, so an unreadable row ends the posting
    // with nothing to undo.
    if (!readMain()) return false;
    const std::string mainAccount = qvx::TextField(row_.get(), f::tDlgKonto);
    PostingLine mainLine{mainAccount, qvx::MoneyField(row_.get(), f::tDlgSollBetrag),
                         qvx::MoneyField(row_.get(), f::tDlgHabenBetrag), qvx::LongField(row_.get(), f::tDlgSteuerSchl),
                         qvx::MoneyField(row_.get(), f::tDlgSteuerBetrag)};
    std::vector<PostingLine> contra;
    for (int row = 0; row < contraRows_; ++row) {
        if (!readContra(row)) return false;
        PostingLine line{qvx::TextField(row_.get(), f::tDlgGegenKonto), qvx::MoneyField(row_.get(), f::tDlgSollBetrag),
                         qvx::MoneyField(row_.get(), f::tDlgHabenBetrag), qvx::LongField(row_.get(), f::tDlgSteuerSchl),
                         qvx::MoneyField(row_.get(), f::tDlgSteuerBetrag)};
        // Inclusive tax: the engine takes the net amount beside the tax.
        if (taxMode_ == 'I' && mainSideDebit_ && taxSide_ == 'H') line.credit -= line.tax;
        // Only the side opposite the main row is reduced, here and in the line above: a credit of
        // 119.00 with 19.00 tax goes out as 100.00. If the tax lies on the main row's own side,
        // the contra amount stays as keyed.
        if (taxMode_ == 'I' && !mainSideDebit_ && taxSide_ == 'S') line.debit -= line.tax;
        contra.push_back(line);
    }
    // The main line names its contra account only if there is exactly one; several become "*",
    // none an empty text.
    const std::string contraText = contra.size() > 1 ? "*" : contra.empty() ? "" : contra.front().account;
    const std::string text = PostingTextWithItems(headerText(f::itBuchungstext), {date, {}, voucher, period_},
                                                  openItems);

    std::string memo = memo_;
    // Empty notes are skipped and the break goes only between parts, so the memo never starts with
    // a blank line.
    for (const std::string& note : rowNotes_)
        if (!note.empty()) memo += (memo.empty() ? "" : "\r\n") + note;

    HWND status = StatusGetHandle(mainWindow_);
    const LONG total = static_cast<LONG>((rows ? rows->size() + 1 : 1) * contra.size());
    LONG done = 0;
    StatusCompInit(status, Text(f::sBuchenFortschritt).c_str(), 0, total);
    BUCHHANDLE handle = nullptr;
    DWORD number = 0;
    // Each step runs only while ok holds, so the first failure skips the remaining engine calls up
    // to the error query and the close.
    bool ok = BuchungOpen(mainWindow_, ktfibu::kBuchAutoSteuer, &handle) != 0;
    ok = ok && BuchungBeginW(handle, voucherCurrency_, period_, static_cast<int>(opKind_), mainAccount.c_str(),
                             voucher.c_str(), date, text.c_str(), taxKind_, taxSide_, kManualPosting, generalReversal_,
                             carryForward_, 0);
    if (ok && !memo.empty()) ok = BuchungSetMemo(handle, memo.c_str()) != 0;
    // The main line passes a zero tax amount, since the contra lines carry theirs. Negative tax
    // keys go to the engine as 0, while the memory below keeps them unchanged.
    ok = ok && BuchungAddBuchZeile(handle, mainAccount.c_str(), contraText.c_str(), mainLine.debit, mainLine.credit,
                                   std::max<LONG>(mainLine.taxKey, 0), Currency(), kManualPosting);
    for (const PostingLine& line : contra) {
        ok = ok && BuchungAddBuchZeile(handle, line.account.c_str(), mainAccount.c_str(), line.debit, line.credit,
                                       std::max<LONG>(line.taxKey, 0), line.tax, kManualPosting);
        StatusCompUpdate(status, ++done);
    }
    if (rows) {
        const DWORD opFlags = opKind_ == 6 || opKind_ == 7 ? 1 : 0;
        for (const ktfibu::OpZeile& z : *rows) {
            ok = ok && AddOpZeile(handle, z, opFlags);
            StatusCompUpdate(status, ++done);
        }
    }
    ok = ok && BuchungEnd(handle, &number) != 0;
    std::string error;
    // The error text has to be fetched while the handle is still open.
    if (!ok && handle) BuchungGetError(handle, &error);
    StatusCompExit(status);
    // The close stands before ok in the condition so that it also runs after a failure, with 0
    // instead of 1. The posting counts as stored only if the steps and the close both succeeded.
    const bool committed = handle && BuchungClose(handle, ok ? 1 : 0) && ok;
    if (!committed) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, f::sNichtGebucht, error.c_str());
        return false;
    }
    // The memory and the list learn of the posting once it is stored.
    LastBuchSetKopf(static_cast<LONG>(contra.size() + 1), bookingType_, taxMode_, voucher.c_str(), date, text.c_str());
    LastBuchSetZeile(date, 0, mainAccount.c_str(), mainLine.debit, mainLine.credit, mainLine.taxKey, mainLine.tax);
    for (std::size_t k = 0; k < contra.size(); ++k)
        LastBuchSetZeile(date, static_cast<LONG>(k + 1), contra[k].account.c_str(), contra[k].debit, contra[k].credit,
                         contra[k].taxKey, contra[k].tax);
    PostingList().add(number);
    return true;
}

void StandardMask::showControlSum()
{
    tagCY sum{};
    // Without an account the call is used to read: the sum it leaves in the variable is the one
    // displayed.
    FibuUpdateKontrollSumme(mainWindow_, nullptr, &sum);
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(ledgerCurrency_, code);
    char text[128];
    // The text resource is the format and must take two strings, the amount and then the currency
    // code. Longer results are cut to the buffer.
    std::snprintf(text, sizeof text, Text(f::sKontrollsumme).c_str(), Currency(sum).ToStr(2, 1).c_str(), code);
    setStatus(1, text);
}

void StandardMask::toggleAutomaticNumbers()
{
    automaticNumbers_ = !automaticNumbers_;
    // The setting is passed by address as a BOOL, which is wider than the bool member, hence the
    // copy.
    const BOOL on = automaticNumbers_;
    GlobSetValue(mainWindow_, kGlobBelegNrAuto, QVT_BOOL, &on);
    MenuCheckItem(mainWindow_, z::mnuBelegNrAutomatik, on);
}

}  // namespace buchhalt
