// The standard posting mask: opening and initialisation, the reset for a
// new posting, the business transaction, and the dispatch of the events.
#include "BuchhaltDialog/standard_mask.h"

#include "BuchhaltDialog/entry_posting.h"

#include "BuchhaltDialog/last_posting.h"
#include "BuchhaltDialog/ledger_menu.h"
#include "BuchhaltDialog/ledger_settings.h"
#include "BuchhaltDialog/mask_rules.h"
#include "BuchhaltDialog/module_instance.h"
#include "BuchhaltDialog/posting_list.h"
#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/postings/booking_types.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/postings/standard_texts.h"
#include "KtFibu2/ledger_dialogs.h"
#include "KtMain2/account_lookup.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/entry.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "controls/control_messages.h"
#include "controls/edit_control.h"
#include "controls/grid_api.h"
#include "controls/grid_types.h"
#include "controls/toolbar_control.h"
#include "controls/treeview.h"
#include "host/text_services.h"
#include "host/window_services.h"
#include "ids/BuchhaltDialog.h"
#include "ids/KtrWin.h"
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

// Kinds other than 'D' and 'K' share the last format. applyBookingType() passes 'S' when the
// transaction names no kinds, so an empty list ends there too.
const char* mainAccountFormat(char kind)
{
    if (kind == 'D') return "$SU$FK$L[7]$C[D#]$PD$SB";
    if (kind == 'K') return "$SU$FK$L[7]$C[K#]$PK$SB";
    return "$SU$FK$L[7]$C[S#]$PS$SB";
}

// A quick look-up of accounts of the kinds for the grid's account cell,
// which takes it over; null when the cell has no edit control.
CMiniBrowserKonto* attachCompleter(HWND grid, WORD field, const char* kinds)
{
    auto* completer = new CMiniBrowserKonto;
    completer->SetKontoArt(kinds);
    return DlgTableSetMiniBrowser(grid, 0, field, completer) ? completer : nullptr;
}

}  // namespace

// One mask serves the whole process. It is built at the first call, and its members outlast each
// closing, so open() and reset() have to put back whatever must not carry over.
StandardMask& TheStandardMask()
{
    static StandardMask mask;
    return mask;
}

// ---------------------------------------------------------------- opening

bool StandardMask::open(HWND mainWindow)
{
    mainWindow_ = mainWindow;
    // Both records come before the dialog, because the event handlers use header_ and row_ without
    // testing them for null.
    header_.reset(CreateRecord(mainWindow, Instance(), 5005));
    row_.reset(CreateRecord(mainWindow, Instance(), 5006));
    // Tells the first reset() to propose a voucher number and date. That reset() clears it, so
    // later ones keep the user's values.
    firstPreparation_ = true;
    // The mask lives as long as the library: a new opening starts from the
    // stored business transaction, not from the one of the last session.
    bookingType_ = 0;
    if (!header_ || !row_ || !Open(mainWindow, Instance(), "DLGBUCH")) return false;
    // The mask grows with the window from its anchor: the text and the
    // grids stretch, the buttons move with the edges.
    DlgItemShow(m_hWnd, f::itAnker, FALSE);
    DlgAutoSizeBegin(m_hWnd, f::itAnker);
    return true;
}

void StandardMask::close()
{
    // Without a window there is nothing to keep: a failed open() has already set bookingType_ to
    // 0. initialise() reads the stored transaction back as the one to start with.
    if (m_hWnd) {
        GlobSetValue(mainWindow_, kGlobBuchPeriode, QVT_PERIODE, &period_);
        GlobSetValue(mainWindow_, kGlobLastGevo, QVT_LONG, &bookingType_);
    }
    Close();
    // The grid cells took the completers over when they were attached, so the pointers are only
    // dropped here, not deleted.
    mainCompleter_ = contraCompleter_ = nullptr;
    header_.reset();
    row_.reset();
}

int StandardMask::OnCustomEvent(tagDLGEVENTPARAMS* p)
{
    // The setup hangs on this one custom event, not on open(), and other custom events pass
    // without effect.
    if (p->lParam == 0 && p->lParam2 == 1) initialise();
    return 0;
}

void StandardMask::initialise()
{
    if (!mainGrid() || !contraGrid()) return;
    currencyFollowsAccount_ = LedgerSetting(mainWindow_, 0, kSettingCurrencyFromAccount) != 0;
    BOOL automatic = TRUE;
    // A setting that cannot be read counts as switched on.
    if (!GlobGetValue(mainWindow_, kGlobBelegNrAuto, QVT_BOOL, "1", &automatic)) automatic = TRUE;
    automaticNumbers_ = automatic != 0;
    MenuCheckItem(mainWindow_, z::mnuBelegNrAutomatik, automaticNumbers_);
    MenuCheckItem(mainWindow_, z::mnuLetzteBuchung, PostingList().isVisible());
    MenuCheckItem(mainWindow_, z::cmdExpertMode, FALSE);
    InitFibuMenu(mainWindow_, 0);
    defaultTaxMode_ = 'E';

    FillComboBuchArt(mainWindow_, m_hWnd, f::itBuchungsArt, GetModuleRights(mainWindow_, 1));
    LONG type = 1;
    // A missing or impossible number, such as the 0 stored when no transaction was in force,
    // becomes transaction 1. It travels in header_, where reset() finds it while bookingType_ is
    // still 0.
    if (!GlobGetValue(mainWindow_, kGlobLastGevo, QVT_LONG, "1", &type) || type < 1) type = 1;
    SetFieldValue(header_.get(), f::tDlgBuchungsArt, &type);

    PERIODE periode = 0;
    // The last posting's period has precedence; the ledger's posting period stands in when there
    // is no last posting to ask.
    if (!FibuGetLast(mainWindow_, nullptr, &periode, nullptr, nullptr, FALSE))
        FibuGetBuchPeriode(mainWindow_, &periode);
    PERIODE first = 0, last = 0;
    FibuGetFirstLastBuchPeriode(mainWindow_, &first, &last);
    const unsigned month = PeriodeGetPeriode(periode);
    // Period numbers 1 to 13 are accepted. With a number of 0 or 14 the mask starts in the first
    // posting period instead, unless that one has number 0 itself.
    if (PeriodeGetPeriode(first) != 0 && (month < 1 || month > 13)) periode = first;
    period_ = periode;
    keepPeriodOpen();
    showPeriod();

    tagWUXRECORD* constants = nullptr;
    voucherCurrency_ = 0;
    if (KtGetFKonst(mainWindow_, &constants, FALSE) && constants)
        voucherCurrency_ = static_cast<int>(qvx::LongField(constants, ids::KtrWin::FKonstFibuWaehrung));
    FillComboWaehrung(mainWindow_, m_hWnd, f::itWaehrung, voucherCurrency_, FALSE, nullptr);
    // Has to follow showPeriod(): a negative currency is replaced by ledgerCurrency_, which is set
    // there.
    applyCurrency(voucherCurrency_);
    if (KtGetLand(mainWindow_) == ktutils::kSchweiz) DlgItemEnable(m_hWnd, f::itWaehrung, FALSE);

    for (WORD field : {WORD(f::tDlgKonto), WORD(f::tDlgSollBetrag), WORD(f::tDlgHabenBetrag)})
        setCellState(mainGrid(), 0, field, kCellStop);
    for (WORD field : {WORD(f::tDlgGegenKonto), WORD(f::tDlgSollBetrag), WORD(f::tDlgHabenBetrag)})
        setCellState(contraGrid(), 0, field, kCellStop);
    // The row's check state and the copies as last seen are columns the
    // user never sees; Tab passes them by.
    for (WORD field = f::tDlgFlag; field <= f::tDlgTmpSteuerBetrag; ++field) {
        setCellState(mainGrid(), 0, field, kCellHidden);
        setCellState(contraGrid(), 0, field, kCellHidden);
    }
    for (WORD field :
         {WORD(f::tDlgSummeText), WORD(f::tDlgSollSumme), WORD(f::tDlgHabenSumme), WORD(f::tDlgSteuerDiff)})
        DlgTableItemSetState(m_hWnd, f::itSummen, 0, field, kCellSumRow);
    // These kinds are only the starting set. applyBookingType() narrows both completers to the
    // kinds of the transaction chosen.
    mainCompleter_ = attachCompleter(mainGrid(), f::tDlgKonto, "DKFABEVWT");
    contraCompleter_ = attachCompleter(contraGrid(), f::tDlgGegenKonto, "FABEVWT");
    // Comes last because it runs applyBookingType(), which sets up the completers and overrides
    // some of the cell states given above.
    reset();
}

void StandardMask::setPeriodFormat()
{
    PERIODE first = 0, last = 0;
    FibuGetFirstLastBuchPeriode(mainWindow_, &first, &last);
    // A first period with number 0 means there is nothing to choose from, so the field is locked
    // and keeps its present format.
    if (PeriodeGetPeriode(first) == 0) {
        DlgItemEnable(m_hWnd, f::itPeriode, FALSE);
        return;
    }
    DlgItemEnable(m_hWnd, f::itPeriode, TRUE);
    // The field takes any period: one outside the open periods is refused
    // with words when it is left (choosePeriod), never moved silently into
    // the range.
    const LONG variant = KtGetAppType(mainWindow_);
    const bool twelve = variant == ktutils::kVariantStart || variant == ktutils::kVariantOffice;
    DlgItemSetFormat(m_hWnd, f::itPeriode, twelve ? "$SS$FP12" : "$SS$FP");
}

void StandardMask::showPeriod()
{
    DlgSetItemValue(m_hWnd, f::itPeriode, QVT_PERIODE, &period_);
    char text[64] = "";
    PeriodeToStr(mainWindow_, period_, text, sizeof text);
    DlgSetItemValue(m_hWnd, f::itPeriodeText, QVT_TEXT, text);
    // The ledger currency is a setting of the period's year, with the voucher currency as
    // fallback. It is read only here, so a change of period_ has to be followed by this method.
    ledgerCurrency_ = static_cast<int>(
        LedgerSetting(mainWindow_, static_cast<LONG>(PeriodeGetJahr(period_)), kSettingYearCurrency, voucherCurrency_));
}

void StandardMask::applyCurrency(int currency)
{
    // A negative currency asks for the ledger currency of the period's year.
    if (currency < 0) currency = ledgerCurrency_;
    voucherCurrency_ = currency;
    const LONG value = currency;
    DlgSetItemValue(m_hWnd, f::itWaehrung, QVT_LONG, &value);
    KtSetDlgWaehrung(m_hWnd, currency);
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(currency, code);
    char text[64];
    // The total row's label is built from a resource text with the currency code put in, so it
    // must be rewritten whenever the currency changes. A label longer than 63 characters is cut.
    std::snprintf(text, sizeof text, Text(f::sSummeWaehrung).c_str(), code);
    DlgTableItemSetValue(m_hWnd, f::itSummen, 0, f::tDlgSummeText, QVT_TEXT, text);
}

// ---------------------------------------------------------------- a new posting

void StandardMask::startPosting()
{
    mainTaxKeySeen_ = -1;
    focusInContra_ = false;
    chosenOpNumber_.clear();
    chosenOpAccount_.clear();
    // A new posting checks its main account afresh, also when it is the
    // account of the posting before.
    mainChecked_.clear();
    // With 0 in force, applyBookingType() sees even the same transaction number as a change and
    // sets the mask up again. Callers that still need the old number must save it before this
    // call.
    bookingType_ = 0;
    memo_.clear();
    ShowMemoButton(mainWindow_, false);
    rowNotes_.clear();
    rowStatus_.clear();
    // Passing the currency in force changes no value; it writes the currency field and the total
    // row's label afresh.
    applyCurrency(voucherCurrency_);
    currentContra_ = -1;

    ClearRecord(row_.get());
    const char none = '-';
    const LONG noKey = -1;
    const short unchecked = kRowUnchecked;
    SetFieldValue(row_.get(), f::tDlgKontoSteuerArt, &none);
    SetFieldValue(row_.get(), f::tDlgTmpSteuerSchl, &noKey);
    SetFieldValue(row_.get(), f::tDlgFlag, &unchecked);
    // The main row is a fixed single row, so it is overwritten with the cleared record, while the
    // contra rows are removed altogether.
    writeMain();
    DlgTableClear(m_hWnd, f::itGegenZeilen);
    // The count has to go to 0 together with the grid's rows, since readContra() and
    // setCellState() judge row numbers by it.
    contraRows_ = 0;
    recomputeSums();
    setStatus(0, "");
    setStatus(2, "");
    BOOL ask = FALSE;
    // The question is asked only when the setting can be read and is on.
    askForPeriod_ = RegistryGetValue(mainWindow_, "Profile", "FrageNachPeriodenWechsel", &ask, QVT_BOOL, 0) && ask;
}

void StandardMask::reset()
{
    // Tab from the header enters the main row at its account, as at the
    // first posting, not in the cell the last posting left.
    DlgTableEndEdit(m_hWnd, f::itHauptZeile, TRUE);
    DlgItemSetFormat(m_hWnd, f::tDlgKonto, "$SU$FK$L[7]$C[DKS#]$PS$SB");
    setCellState(mainGrid(), 0, f::tDlgKonto, kCellStop);
    DlgSetItemValue(m_hWnd, f::itBuchungstext, QVT_TEXT, "");
    // Must be read before startPosting(), which sets bookingType_ to 0. After a posting of
    // transaction 4 the 4 is kept and applied again below; on the first run bookingType_ is 0 and
    // the number comes from header_.
    const LONG remembered = bookingType_ ? bookingType_ : qvx::LongField(header_.get(), f::tDlgBuchungsArt);
    startPosting();
    setCellState(mainGrid(), 0, f::tDlgSteuerSchl, kCellPassed);
    setCellState(mainGrid(), 0, f::tDlgSteuerBetrag, kCellDisplay);
    // Starts from the mode last chosen for taxed postings. fillTaxModes() turns it into '-' when
    // the transaction carries no tax.
    taxMode_ = defaultTaxMode_;
    keepPeriodOpen();
    // The next voucher keeps the date of the last one, as bookkeepers key a
    // pile of vouchers of one day; a new mask starts with the posting date.
    tagKDATE date{};
    // On the first run the field is not even read. Later an unreadable or empty date, seen by its
    // year 0, also falls back to the posting date.
    if (firstPreparation_ || !DlgGetItemValue(m_hWnd, f::itBelegDatum, QVT_DATE, &date) || date.year == 0)
        date = PostingDate(mainWindow_);
    if (firstPreparation_) {
        // The first number proposed is the one after the last posting's; without a last number the
        // field is emptied. Later runs leave the voucher number field alone.
        std::string number;
        if (FibuGetLast(mainWindow_, nullptr, nullptr, &number, nullptr, TRUE) && !number.empty())
            IncrementString(number, 1);
        DlgSetItemValue(m_hWnd, f::itBelegNr, QVT_TEXT, number.c_str());
        rememberedDate_ = date;
        DateToPeriode(mainWindow_, &date, &rememberedPeriod_);
        // A period that does not fit the date was chosen by nobody: the
        // first leave of the date, or the posting, settles it.
        if (rememberedPeriod_ != period_) rememberedPeriod_ = kNoPeriodAgreed;
    }
    SetFieldValue(header_.get(), f::tDlgBuchungsArt, &remembered);
    // The field has to show the number before applyBookingType() runs, because that method reads
    // it from the window and not from header_.
    DlgSetField(m_hWnd, f::itBuchungsArt, header_.get(), f::tDlgBuchungsArt);
    DlgSetItemValue(m_hWnd, f::itBelegDatum, QVT_DATE, &date);
    showControlSum();
    MenuEnableItem(mainWindow_, z::cmdQVX_EditShowKtoAuskunft, FALSE);
    MenuEnableItem(mainWindow_, z::cmdQVX_EditShowOpAuskunft, FALSE);
    MenuEnableItem(mainWindow_, z::mnuOpUebersicht, TRUE);
    lastAccountFound_ = false;
    applyBookingType();
    DlgItemEnable(m_hWnd, f::itBuchenOk, FALSE);
    // OnTableNewRow() locks the transaction as soon as a contra row exists; here the rows are gone
    // and it may be chosen again.
    DlgItemEnable(m_hWnd, f::itBuchungsArt, TRUE);
    DlgItemSetFocus(m_hWnd, f::itBuchungsArt);
    firstPreparation_ = false;
}

// ---------------------------------------------------------------- business transaction

void StandardMask::applyBookingType()
{
    LONG number = 0;
    DlgGetItemValue(m_hWnd, f::itBuchungsArt, QVT_LONG, &number);
    // An empty or invalid entry falls back to the transaction in force, which the comparison below
    // then treats as unchanged.
    if (number < 1) {
        number = bookingType_;
        DlgSetItemValue(m_hWnd, f::itBuchungsArt, QVT_LONG, &number);
    }
    const bool getLast = LedgerSetting(mainWindow_, 0, kSettingTakeLastPosting) != 0;
    // An unchanged number must not go through the setup below, which clears the rows: merely
    // passing through the field would lose the entries. At most the last posting is recalled into
    // a main row that has no account yet.
    if (number == bookingType_) {
        if (getLast && readMain() && qvx::TextField(row_.get(), f::tDlgKonto).empty()) recallLine(0);
        return;
    }
    LONG opKind = 0, textNumber = 0;
    char taxKind = '-', taxSide = '-', side = 'S';
    BOOL carryForward = FALSE, reversal = FALSE;
    std::string debitKinds, creditKinds, account, contraAccount;
    if (!GetBuchArt(mainWindow_, number, &opKind, &taxKind, &taxSide, &carryForward, &reversal, &side, &debitKinds,
                    &creditKinds, &textNumber, &account, &contraAccount)) {
        // No such business transaction (none defined yet): nothing to tax;
        // the header check names the missing transaction.
        taxKind_ = '-';
        fillTaxModes(taxKind_);
        setColumnTitles();
        // bookingType_ keeps its old value and the rows stay, so leaving the field again with this
        // number repeats the look-up.
        return;
    }
    DlgListClear(m_hWnd, f::itSteuerModus);
    DlgTableClear(m_hWnd, f::itGegenZeilen);
    contraRows_ = 0;
    // Runs before the members are filled because it sets bookingType_ to 0. recallLine() further
    // down compares against the new number and would find no match if the order were reversed.
    startPosting();
    bookingType_ = number;
    opKind_ = opKind;
    taxKind_ = taxKind ? taxKind : '-';
    taxSide_ = taxSide ? taxSide : '-';
    carryForward_ = carryForward;
    generalReversal_ = reversal;
    textNumber_ = textNumber;
    // The side decides which kinds belong to which grid. With 'S' the main row takes the debit
    // kinds and the contra rows the credit kinds; with any other side the two are swapped.
    mainSideDebit_ = side == 'S';
    mainKinds_ = mainSideDebit_ ? debitKinds : creditKinds;
    contraKinds_ = mainSideDebit_ ? creditKinds : debitKinds;
    const char firstKind = mainKinds_.empty() ? 'S' : mainKinds_[0];
    DlgItemSetFormat(m_hWnd, f::tDlgKonto, mainAccountFormat(firstKind));
    // Comes before the account proposal below, so that an account recalled from the last posting
    // wins over the transaction's own.
    if (getLast) recallLine(0);

    fillTaxModes(taxKind_);
    // Only tax kinds 'U' and 'V' open the tax cells; with any other kind, the key and tax cells of
    // both grids are locked.
    const bool withTax = taxKind_ == 'U' || taxKind_ == 'V';
    setCellState(mainGrid(), 0, f::tDlgSteuerSchl, withTax ? kCellPassed : kCellLocked);
    if (!withTax) setCellState(mainGrid(), 0, f::tDlgSteuerBetrag, kCellLocked);
    // Depends on mainSideDebit_ set above. With the main row on debit, it accepts only
    // tDlgSollBetrag and the contra rows only tDlgHabenBetrag; the opposite cell is locked in each
    // grid, so a row cannot carry both sides.
    const WORD mainAmount = amountField(false), mainOther = mainSideDebit_ ? f::tDlgHabenBetrag : f::tDlgSollBetrag;
    setCellState(mainGrid(), 0, mainAmount, kCellStop);
    setCellState(mainGrid(), 0, mainOther, kCellLocked);
    setCellState(contraGrid(), 0, mainOther, kCellStop);
    setCellState(contraGrid(), 0, mainAmount, kCellLocked);
    setCellState(contraGrid(), 0, f::tDlgSteuerSchl, withTax ? kCellPassed : kCellLocked);
    setCellState(contraGrid(), 0, f::tDlgSteuerBetrag, withTax ? kCellPassed : kCellLocked);
    accountProposal_ = account;
    contraProposal_ = contraAccount;
    // The list entries carry the mode's character as their value, so the field is set with the
    // character code. fillTaxModes() has to come first: it fills the list and may change taxMode_.
    const LONG mode = static_cast<unsigned char>(taxMode_);
    DlgSetItemValue(m_hWnd, f::itSteuerModus, QVT_LONG, &mode);

    std::string text;
    // When the transaction has no text to offer, the posting text already in the field stays.
    if (GetBuchTxt(mainWindow_, textNumber_, &text)) DlgSetItemValue(m_hWnd, f::itBuchungstext, QVT_TEXT, text.c_str());
    // The proposal fills an empty account only. It is written without a check here; OnExit() runs
    // checkMainAccount() after this method when the account is not empty.
    if (readMain() && qvx::TextField(row_.get(), f::tDlgKonto).empty() && !accountProposal_.empty()) {
        std::string name;
        FindKontoKurzBez(mainWindow_, firstKind == 'K' || firstKind == 'D', accountProposal_.c_str(), &name);
        SetFieldValue(row_.get(), f::tDlgKonto, accountProposal_.c_str());
        SetFieldValue(row_.get(), f::tDlgKontoKurzbez, name.c_str());
        writeMain();
    }
    if (mainCompleter_) {
        // The completer's default is a customer, a supplier or the ledger: a first kind such as
        // 'F' defaults to 'S', though the full list of kinds is still allowed.
        mainCompleter_->SetDefaultKontoArt(firstKind == 'K' || firstKind == 'D' ? firstKind : 'S');
        mainCompleter_->SetKontoArt(mainKinds_.c_str());
        mainCompleter_->SetNurFavoriten(TRUE);
    }
    if (contraCompleter_) {
        contraCompleter_->SetStArt(taxKind_);
        contraCompleter_->SetKontoArt(contraKinds_.c_str());
        contraCompleter_->SetNurFavoriten(TRUE);
    }
    setCellState(mainGrid(), 0, f::tDlgKontoKurzbez, kCellShown);
    setCellState(contraGrid(), 0, f::tDlgKontoKurzbez, kCellShown);
    MenuEnableItem(mainWindow_, z::cmdQVX_EditShowKtoAuskunft, FALSE);
    MenuEnableItem(mainWindow_, z::cmdQVX_EditShowOpAuskunft, FALSE);
    setColumnTitles();
}

void StandardMask::fillTaxModes(char taxKind)
{
    DlgListClear(m_hWnd, f::itSteuerModus);
    if (taxKind == 'U' || taxKind == 'V') {
        DlgListAddString(m_hWnd, f::itSteuerModus, Text(taxKind == 'U' ? f::sInklUSt : f::sInklVSt).c_str(), 'I');
        DlgListAddString(m_hWnd, f::itSteuerModus, Text(taxKind == 'U' ? f::sExklUSt : f::sExklVSt).c_str(), 'E');
        // Returning from a transaction without tax, '-' would not be in the list, so the last
        // default is taken. The next line catches whatever else is not offered: for instance '-'
        // becomes 'I' if that is the default, otherwise 'E'.
        if (taxMode_ == '-') taxMode_ = defaultTaxMode_;
        if (taxMode_ != 'E' && taxMode_ != 'I') taxMode_ = 'E';
    } else {
        DlgListAddString(m_hWnd, f::itSteuerModus, Text(f::sKeineSteuer).c_str(), '-');
        taxMode_ = '-';
    }
}

// The line of the last posting into the main row (0) or a new contra row,
// when the memory holds a posting of the booking type in force.
void StandardMask::recallLine(int line)
{
    LONG type = 0;
    // Lines of another transaction could have the wrong sides and account kinds, so nothing is
    // recalled unless the remembered posting has the type in force.
    if (!LastBuchGetKopf(&type, nullptr, nullptr, nullptr, nullptr) || type != bookingType_) return;
    tagKDATE date{};
    std::string account;
    Currency debit, credit, tax;
    LONG key = 0;
    if (!LastBuchGetZeile(&date, line, &account, &debit, &credit, &key, &tax)) return;
    const bool contra = line > 0;
    const int row = contra ? line - 1 : 0;
    if (contra ? !readContra(row) : !readMain()) return;
    SetFieldValue(row_.get(), accountField(contra), account.c_str());
    // Only the main row takes over the amounts and the voucher date. A contra row gets account and
    // tax key, and its amount stays as it was.
    if (!contra) {
        SetFieldValue(row_.get(), f::tDlgSollBetrag, &debit.Cy());
        SetFieldValue(row_.get(), f::tDlgHabenBetrag, &credit.Cy());
        DlgSetItemValue(m_hWnd, f::itBelegDatum, QVT_DATE, &date);
    }
    const Currency zero;
    const short unchecked = kRowUnchecked;
    SetFieldValue(row_.get(), f::tDlgKontoSteuerSchl, &key);
    // The remembered tax is not carried over: the row starts with zero tax and as unchecked, so
    // that nothing counts as verified from the last posting.
    SetFieldValue(row_.get(), f::tDlgSteuerBetrag, &zero.Cy());
    SetFieldValue(row_.get(), f::tDlgFlag, &unchecked);
    contra ? writeContra(row) : writeMain();
}

void StandardMask::businessTransactionTree()
{
    HWND dialog = DlgOpen(mainWindow_, Instance(), "GEVOTREE", 0);
    if (!dialog) return;
    HWND tree = DlgGetItem(dialog, f::itGevoBaum);
    FillGevoTree(mainWindow_, tree);
    if (HTREEITEM first = TreeViewGetFirstItem(tree)) {
        TreeViewSetCurSel(tree, first);
        // Button 1 is enabled only once an entry is there to take, either this first one or one
        // clicked later.
        DlgItemEnable(dialog, 1, TRUE);
    }
    // The handler captures nothing and reaches the dialog through the event's hDlg. A double click
    // selects and closes in one go.
    DlgOnEvent(dialog, f::itGevoBaum, DLGEVENT_CLICK | DLGEVENT_DBLCLICK, [](int event, tagDLGEVENTPARAMS* p, LPARAM) {
        DlgItemEnable(p->hDlg, 1, TRUE);
        if (event == DLGEVENT_DBLCLICK) DlgEnd(p->hDlg, 6);
        return 1;
    });
    if (DlgDo(dialog)) {
        // The tree is read before DlgClose() takes the dialog away. An entry whose number is not
        // above 0 leaves the field unchanged.
        HTREEITEM chosen = TreeViewGetCurSel(tree);
        const LONG number = chosen ? static_cast<LONG>(TreeViewGetItemData(tree, chosen)) : 0;
        if (number > 0) DlgSetItemValue(m_hWnd, f::itBuchungsArt, QVT_LONG, &number);
    }
    DlgClose(dialog);
    // So far only the field is filled. The number takes effect when the focus leaves the field and
    // OnExit() calls applyBookingType().
    DlgItemSetFocus(m_hWnd, f::itBuchungsArt);
}

void StandardMask::discard()
{
    // Both the cancel button and OnCancel() end here, and any answer but Yes keeps the entries.
    if (DLLMsgBox(Instance(), ktutils::kYesNoBox, m_hWnd, f::sVerwerfen) != IDYES) return;
    reset();
}

// ---------------------------------------------------------------- memo

void StandardMask::editMemo() { EditPostingMemo(mainWindow_, &memo_); }

// ---------------------------------------------------------------- events

int StandardMask::OnClick(tagDLGEVENTPARAMS* p)
{
    switch (p->nItemID) {
    case 2: discard(); return 1;
    case f::itBuchenOk:
    case f::cmdBuchen:
        // Nothing is posted unless balanceCheck() agrees; the same pair guards the posting
        // triggered from OnTableNewRow().
        if (balanceCheck()) post();
        return 1;
    case f::itGevo:
    case f::cmdGevoBaum: businessTransactionTree(); return 1;
    case f::cmdErsteZeile: DlgTableScroll(m_hWnd, f::itGegenZeilen, 6, 0); return 1;
    case f::cmdLetzteZeile: DlgTableScroll(m_hWnd, f::itGegenZeilen, 7, 0); return 1;
    case f::cmdZeilenPruefen: checkAllRows(); return 1;
    case f::cmdPeriode: DlgItemSetFocus(m_hWnd, f::itPeriode); return 1;
    case f::itSteuerModus: {
        LONG mode = 0;
        DlgGetItemValue(m_hWnd, f::itSteuerModus, QVT_LONG, &mode);
        // With no mode selected, or the mode already in force, the method stops here, so a click
        // that changes nothing does not wipe the main row's tax.
        if (!mode || static_cast<char>(mode) == taxMode_) return 1;
        taxMode_ = static_cast<char>(mode);
        if (readMain()) {
            const Currency zero;
            SetFieldValue(row_.get(), f::tDlgSteuerBetrag, &zero.Cy());
            writeMain();
        }
        // The tax entered belonged to the old mode. It is cleared in the grid row and in this
        // member alike, so the two do not disagree.
        mainTax_ = Currency();
        setColumnTitles();
        updateOk();
        return 1;
    }
    case f::itWaehrung: {
        LONG currency = 0;
        if (DlgGetItemValue(m_hWnd, f::itWaehrung, QVT_LONG, &currency)) applyCurrency(static_cast<int>(currency));
        return 1;
    }
    case z::mnuOpUebersicht: openItemLookup(1); return 1;
    case z::mnuOpUmbuchung: ktfibu2::OPUmbuchungsWizard2(mainWindow_); return 1;
    case z::mnuLetzteBuchung:
        PostingList().toggle();
        // The check mark is taken from the window's actual state after the toggle, not from an
        // assumed one.
        MenuCheckItem(mainWindow_, z::mnuLetzteBuchung, PostingList().isVisible());
        return 1;
    case z::mnuBelegNrAutomatik: toggleAutomaticNumbers(); return 1;
    default: return 0;
    }
}

int StandardMask::OnFocus(tagDLGEVENTPARAMS* p)
{
    if (p->hDlg != p->hFrame) return 0;
    const bool contra = p->hItem == contraGrid();
    if (!contra && p->hItem != mainGrid()) return 0;
    // Notes and status texts share one numbering: the main row is 0 and contra row r is r + 1, so
    // contra row 2 uses entry 3.
    const std::size_t index = contra ? static_cast<std::size_t>(p->nRow + 1) : 0;
    if (contra) {
        currentContra_ = p->nRow;
        // Moving to an earlier row drops empty rows at the end. Entering the last row must not do
        // so, since it may be the one just added and still waiting for its account.
        if (p->nRow != contraRows_ - 1) removeEmptyTrailingRows();
    } else {
        currentContra_ = -1;
        if (contraRows_ > 0) removeEmptyTrailingRows();
    }
    focusInContra_ = contra;
    // The lists grow only as far as a text was set, so a row beyond their end shows an empty text.
    setStatus(2, index < rowNotes_.size() ? rowNotes_[index] : "");
    setStatus(0, index < rowStatus_.size() ? rowStatus_[index] : "");
    return 0;
}

int StandardMask::OnExit(tagDLGEVENTPARAMS* p)
{
    const bool contraGridItem = p->hItem == contraGrid(), mainGridItem = p->hItem == mainGrid();
    if (mainGridItem || contraGridItem) {
        const int row = contraGridItem ? p->nRow : 0;
        switch (p->nItemID) {
        case f::tDlgKonto:
            // The check runs only when the account differs, ignoring case, from the one last
            // checked. Tabbing through the cell therefore does not repeat it, nor any message it
            // brings.
            if (readMain() && qvx::compareNoCase(qvx::TextField(row_.get(), f::tDlgKonto), mainChecked_) != 0) {
                checkMainAccount(true);
                refuseMissingAccount(f::itHauptZeile, 0, f::tDlgKonto);
            }
            break;
        case f::tDlgGegenKonto:
            // Each contra row keeps the account last seen in its own hidden column, whereas the
            // single main row uses the member mainChecked_.
            if (readContra(row) && qvx::compareNoCase(qvx::TextField(row_.get(), f::tDlgGegenKonto),
                                                      qvx::TextField(row_.get(), f::tDlgTmpKonto)) != 0) {
                checkContraAccount(row, true);
                refuseMissingAccount(f::itGegenZeilen, row, f::tDlgGegenKonto);
            }
            break;
        case f::tDlgSollBetrag:
        case f::tDlgHabenBetrag: amountLeft(contraGridItem, row); break;
        case f::tDlgSteuerSchl:
            if (contraGridItem ? !readContra(row) : !readMain()) break;
            if (contraGridItem) {
                const LONG key = qvx::LongField(row_.get(), f::tDlgSteuerSchl);
                // A new tax is proposed only for a changed key. The key is stored as seen and
                // written back first, so leaving the cell again with the same key does not propose
                // over a tax typed in the meantime.
                if (key != qvx::LongField(row_.get(), f::tDlgTmpSteuerSchl)) {
                    SetFieldValue(row_.get(), f::tDlgTmpSteuerSchl, &key);
                    writeContra(row);
                    proposeContraTax(row);
                    recomputeSums();
                }
            } else {
                mainTaxKeySeen_ = qvx::LongField(row_.get(), f::tDlgSteuerSchl);
            }
            break;
        // A tax typed by hand stays as it is; only the sums follow it.
        case f::tDlgSteuerBetrag: recomputeSums(); break;
        default: break;
        }
        updateOk();
        return 0;
    }
    switch (p->nItemID) {
    case f::itBuchungsArt: {
        applyBookingType();
        // Setting up the transaction may have recalled or proposed an account and changed the
        // allowed kinds, so the main account is checked against the new rules.
        if (readMain() && !qvx::TextField(row_.get(), f::tDlgKonto).empty()) checkMainAccount(true);
        break;
    }
    case f::itBelegNr:
        if (qvx::trim(headerText(f::itBelegNr)).empty()) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, f::sKeineBelegnummer);
            DlgItemSetFocus(m_hWnd, f::itBelegNr);
        }
        break;
    case f::itBelegDatum: leaveVoucherDate(); break;
    case f::itSteuerModus: {
        LONG mode = 0;
        DlgGetItemValue(m_hWnd, f::itSteuerModus, QVT_LONG, &mode);
        // A mode chosen here also becomes the default for the following postings, except '-',
        // which would otherwise carry over to taxed ones. The rows are checked again because their
        // taxes were worked out under the old mode.
        if (mode && static_cast<char>(mode) != taxMode_) {
            taxMode_ = static_cast<char>(mode);
            if (taxMode_ != '-') defaultTaxMode_ = taxMode_;
            checkAllRows();
        }
        break;
    }
    case f::itBuchungstext: leaveText(); break;
    case f::itPeriode: {
        PERIODE periode = 0;
        // An empty or unchanged period is passed over; a new one goes through choosePeriod() and
        // is not assigned here.
        if (DlgGetItemValue(m_hWnd, f::itPeriode, QVT_PERIODE, &periode) && periode && periode != period_)
            choosePeriod(periode);
        break;
    }
    default: break;
    }
    updateOk();
    return 0;
}

int StandardMask::OnLookup(tagDLGEVENTPARAMS* p)
{
    if (p->nItemID == f::itBuchungstext) {
        std::string text = headerText(f::itBuchungstext);
        LONG number = 0;
        if (BrowseBuchTxt(mainWindow_, &text, &number, TRUE))
            DlgSetItemValue(m_hWnd, f::itBuchungstext, QVT_TEXT, text.c_str());
        return 1;
    }
    const bool contra = p->hItem == contraGrid();
    if (!contra && p->hItem != mainGrid()) return 0;
    const int row = contra ? p->nRow : 0;
    if (p->nItemID == f::tDlgKonto || p->nItemID == f::tDlgGegenKonto) {
        if (contra ? !readContra(row) : !readMain()) return 1;
        // The look-up gets the cell's present account in this buffer and returns the choice in it.
        // An account longer than 15 characters would be cut.
        char account[16] = "";
        std::snprintf(account, sizeof account, "%s", qvx::TextField(row_.get(), accountField(contra)).c_str());
        const std::string& kinds = contra ? contraKinds_ : mainKinds_;
        if (!BrowseKtoEx(mainWindow_, kinds.empty() ? 'S' : kinds[0], account, taxKind_)) return 1;
        SetFieldValue(row_.get(), accountField(contra), account);
        contra ? writeContra(row) : writeMain();
        // The choice is checked at once, without waiting for the cell to be left. The row has to
        // be written back first, as the check methods are told only which row to look at.
        contra ? checkContraAccount(row, true) : checkMainAccount(true);
        updateOk();
        return 1;
    }
    if (p->nItemID == f::tDlgSollBetrag || p->nItemID == f::tDlgHabenBetrag || p->nItemID == f::tDlgSteuerBetrag) {
        std::string note;
        if (KtWaehrungsRechner(p->hItem, p->nItemID, voucherCurrency_, &note)) {
            setStatus(2, note);
            // Kept under the row's number as well as shown, so OnFocus() can bring the note back
            // when the user returns to the row.
            setRowNote(contra ? static_cast<std::size_t>(row + 1) : 0, note);
            ShowMemoButton(mainWindow_, false);
        }
        return 1;
    }
    return 0;
}

int StandardMask::OnTableNewRow(tagDLGEVENTPARAMS* p)
{
    const bool fromMain = p->hItem == mainGrid();
    if (p->hItem != contraGrid() && !fromMain) return 0;
    // Once contra rows exist, a new-row request from the main row adds nothing.
    if (fromMain && contraRows_ > 0) return 0;
    // No contra row is opened, and nothing is posted, before the header and the main row have
    // passed their checks.
    if (!headerChecks() || !checkRow(false, 0, true)) return 1;
    if (contraRows_ > 0) {
        // If empty rows were removed, the request ends by placing the focus on the last row left,
        // or on the main row when none is. Otherwise each request would add another blank row.
        if (removeEmptyTrailingRows()) {
            if (contraRows_ > 0)
                focusCell(f::itGegenZeilen, contraRows_ - 1, f::tDlgGegenKonto);
            else
                focusCell(f::itHauptZeile, 0, f::tDlgKonto);
            return 1;
        }
        for (int row = 0; row < contraRows_; ++row)
            if (!checkRow(true, row, true)) return 1;
        // Judged only after each contra row has passed its check. When the rows already balance,
        // the request means the posting is complete, so it is posted instead of getting another
        // row.
        if (RowsBalance(taxMode_, mainAmount_, contraAmounts(), nullptr)) {
            if (balanceCheck()) post();
            return 1;
        }
    }
    std::string name;
    FindKontoKurzBez(mainWindow_, FALSE, contraProposal_.c_str(), &name);
    ClearRecord(row_.get());
    // No key seen yet. Were it 0, a row with tax key 0 would look unchanged in OnExit(), and
    // proposeContraTax() would be skipped.
    const LONG noKey = -1;
    const char none = '-';
    SetFieldValue(row_.get(), f::tDlgGegenKonto, contraProposal_.c_str());
    SetFieldValue(row_.get(), f::tDlgKontoKurzbez, name.c_str());
    SetFieldValue(row_.get(), f::tDlgTmpSteuerSchl, &noKey);
    SetFieldValue(row_.get(), f::tDlgKontoSteuerArt, &none);
    DlgTableAddRecord(m_hWnd, f::itGegenZeilen, row_.get(), -1);
    ++contraRows_;
    focusInContra_ = true;
    currentContra_ = contraRows_ - 1;
    if (LedgerSetting(mainWindow_, 0, kSettingTakeLastPosting)) recallLine(contraRows_);
    // Changing the transaction would clear the rows just entered, so it stays locked until
    // reset().
    DlgItemEnable(m_hWnd, f::itBuchungsArt, FALSE);
    // From the main row the focus has to change grids, which is done here and reported as handled.
    // Within the contra grid, 0 leaves the rest to the grid.
    if (fromMain) {
        focusCell(f::itGegenZeilen, currentContra_, f::tDlgGegenKonto);
        return 1;
    }
    return 0;
}

// Cancelling does not close the mask; it offers to discard the posting and start a new one.
int StandardMask::OnCancel(tagDLGEVENTPARAMS*)
{
    discard();
    return 1;
}

// ---------------------------------------------------------------- grids

HWND StandardMask::mainGrid() const { return m_hWnd ? DlgGetItem(m_hWnd, f::itHauptZeile) : nullptr; }
HWND StandardMask::contraGrid() const { return m_hWnd ? DlgGetItem(m_hWnd, f::itGegenZeilen) : nullptr; }

// row_ is one buffer shared by the main row and all contra rows. Each read overwrites it, so
// changes must be written back before another row is read or a method that reads rows is called.
bool StandardMask::readMain() { return DlgTableGetRecord(m_hWnd, f::itHauptZeile, row_.get(), 0) >= 0; }
void StandardMask::writeMain() { DlgTableSetRecord(m_hWnd, f::itHauptZeile, row_.get(), 0); }

bool StandardMask::readContra(int row)
{
    // The range check also covers currentContra_ being -1 while the focus is in the main row, and
    // row numbers left over after rows were removed.
    return row >= 0 && row < contraRows_ && DlgTableGetRecord(m_hWnd, f::itGegenZeilen, row_.get(), row) >= 0;
}

void StandardMask::writeContra(int row) { DlgTableSetRecord(m_hWnd, f::itGegenZeilen, row_.get(), row); }

WORD StandardMask::amountField(bool contra) const
{
    // The contra rows stand on the side opposite the main row. With the main row on debit, false
    // gives tDlgSollBetrag and true tDlgHabenBetrag; with the main row on credit it is the
    // reverse.
    return mainSideDebit_ != contra ? f::tDlgSollBetrag : f::tDlgHabenBetrag;
}

WORD StandardMask::accountField(bool contra) const { return contra ? f::tDlgGegenKonto : f::tDlgKonto; }

// Works on whatever row was read last, so the flag has to match the grid that row came from.
Currency StandardMask::rowAmount(bool contra) const { return qvx::MoneyField(row_.get(), amountField(contra)); }

void StandardMask::setRowAmount(bool contra, const Currency& amount)
{
    qvx::SetMoneyField(row_.get(), amountField(contra), amount);
}

// The row number counts only for the main grid. For the contra grid it is ignored and the whole
// column gets the state.
void StandardMask::setCellState(HWND grid, int row, WORD field, int state)
{
    if (!grid) return;
    const WORD item = grid == mainGrid() ? f::itHauptZeile : f::itGegenZeilen;
    // For the contra rows the state is also the default of rows added later.
    if (item == f::itGegenZeilen) {
        for (int r = 0; r < contraRows_; ++r)
            DlgTableItemSetState(m_hWnd, item, static_cast<WORD>(r), field, static_cast<BYTE>(state));
        DlgTableItemSetState(m_hWnd, item, static_cast<WORD>(contraRows_), field, static_cast<BYTE>(state));
        return;
    }
    DlgTableItemSetState(m_hWnd, item, static_cast<WORD>(row), field, static_cast<BYTE>(state));
}

void StandardMask::focusCell(WORD grid, int row, WORD field) { DlgTableItemSetFocus(m_hWnd, grid, row, field); }

std::string StandardMask::headerText(WORD item)
{
    // Longer entries are cut at 299 characters.
    char text[300] = "";
    DlgGetItemValue(m_hWnd, item, QVT_TEXT, text, sizeof text);
    return text;
}

void StandardMask::setStatus(int pane, const std::string& text) { StatusSetText(mainWindow_, pane, text.c_str()); }

void StandardMask::setRowStatus(std::size_t index, const std::string& text)
{
    // Growing the list gives the rows skipped over empty texts. Unlike setRowNote(), this method
    // also shows the text at once, so it suits the row being worked on.
    if (rowStatus_.size() <= index) rowStatus_.resize(index + 1);
    rowStatus_[index] = text;
    setStatus(0, text);
}

void StandardMask::setRowNote(std::size_t index, const std::string& text)
{
    if (rowNotes_.size() <= index) rowNotes_.resize(index + 1);
    rowNotes_[index] = text;
}

std::string StandardMask::focusedAccount()
{
    // If the contra row is gone or cannot be read, the main account is the answer, and an empty
    // text if that fails too. The call overwrites row_.
    if (focusInContra_ && currentContra_ >= 0 && readContra(currentContra_))
        return qvx::TextField(row_.get(), f::tDlgGegenKonto);
    return readMain() ? qvx::TextField(row_.get(), f::tDlgKonto) : std::string();
}

}  // namespace buchhalt
